// Defaults and the settings commands: a fresh state and restore-defaults give the
// documented defaults, restore-defaults keeps the start-up values, the limiting-magnitude
// accelerators pick their table entries, and the menu checks follow the flags in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pm/win/menu.h"
#include "shell/program_state.h"
#include "shell/settings_commands.h"
#include "shell/settings_record.h"

namespace vespra::shell {
namespace {

// Compares ProgramState with one table of expected defaults, used both for a newly built state and
// for one that restore_defaults has reset. For the second case scrambled_state first moves the
// settings away from their defaults, since a reset that did nothing would otherwise pass. The
// remaining tests drive the commands around these settings: the magnitude accelerators, the menu
// checks derived from the flags, and the restore command with its refusal during drawing. A new
// setting with a default needs an entry in the table and, if the scrambling does not reach it, a
// line there.
struct Default {
    const char* name;
    double expected;
    // A plain function pointer suffices because the lambdas capture nothing; reading through
    // double lets flags, integers and reals share one table, with false as 0 and true as 1.
    double (*read)(const ProgramState&);
};

// The member name serves twice, as text for the failure message and as the field to read, so the
// two cannot drift apart. DEFAULT(x_sign, 1) becomes an entry named "x_sign" that expects 1 and
// reads s.x_sign.
#define DEFAULT(member, value) \
    Default { #member, value, [](const ProgramState& s) { return static_cast<double>(s.member); } }

// The default of every numeric setting and flag that restore-defaults sets.
const Default numeric_defaults[] = {
    DEFAULT(rectangular_chart, 0), DEFAULT(chart_unmirrored, 1), DEFAULT(x_sign, 1),
    DEFAULT(chart_inverted, 0), DEFAULT(y_sign, -1), DEFAULT(spectral_colours, 0),
    DEFAULT(invert_overlay_colour, 0), DEFAULT(cross_wire, 0), DEFAULT(coordinate_lines, 1),
    DEFAULT(coordinate_lines_kind, 1), DEFAULT(grid_spacing, 2),
    DEFAULT(include_solar_system, 1), DEFAULT(include_deep_sky, 1), DEFAULT(highlight_photos, 1),
    DEFAULT(milky_way, 0), DEFAULT(plot_default_orb, 0), DEFAULT(plot_default_dta, 0),
    DEFAULT(show_user_orb, 0), DEFAULT(show_user_dta, 0),
    DEFAULT(planet_names, 0), DEFAULT(star_common_names, 0), DEFAULT(star_bayer, 0),
    DEFAULT(star_flamsteed, 0), DEFAULT(star_catalogue_numbers, 0), DEFAULT(deep_sky_names, 0),
    DEFAULT(deep_sky_catalogue_names, 0), DEFAULT(constellation_lines, 0),
    DEFAULT(constellation_boundaries, 0), DEFAULT(constellation_full_names, 0),
    DEFAULT(constellation_abbreviations, 0),
    DEFAULT(db_yale, 1), DEFAULT(db_sao, 0), DEFAULT(db_star1, 0), DEFAULT(db_star2, 0),
    DEFAULT(db_star3, 0), DEFAULT(db_ngc, 1), DEFAULT(db_deepsky1, 0), DEFAULT(db_deepsky2, 0),
    DEFAULT(db_deepsky3, 0), DEFAULT(star_limit_mag100, 500), DEFAULT(bright_limit_on, 0),
    DEFAULT(bright_limit_mag100, -200), DEFAULT(dso_galaxies, 1), DEFAULT(dso_nebulae, 1),
    DEFAULT(dso_open_clusters, 1), DEFAULT(dso_globular_clusters, 1), DEFAULT(dso_asterisms, 1),
    DEFAULT(dso_dark_nebulae, 0), DEFAULT(dso_unknown_magnitude, 0), DEFAULT(dso_unknown_type, 0),
    DEFAULT(background_colour, 9), DEFAULT(sky_colour, -1), DEFAULT(twilight_on, 0),
    DEFAULT(height_m, 0.0), DEFAULT(temperature_c, 10.0), DEFAULT(pressure_mbar, 1013.3),
    DEFAULT(apparent_places, 0), DEFAULT(proper_motion, 0), DEFAULT(epoch_jd, 2451545.0),
    DEFAULT(epoch_is_chart_date, 0), DEFAULT(precess_to_epoch, 0),
    DEFAULT(simulation_on, 0), DEFAULT(sim_force_twilight, 1), DEFAULT(sim_mode, 804),
    DEFAULT(sim_cycles, 96), DEFAULT(sim_direction, 1), DEFAULT(sim_spare, 500),
    DEFAULT(sim_step_days, 0), DEFAULT(sim_step_hours, 0), DEFAULT(sim_step_minutes, 15),
    DEFAULT(zoom_animation_on, 0), DEFAULT(zoom_auto_start, 0), DEFAULT(zoom_demo_mode, 0),
    DEFAULT(zoom_keep_trails, 0), DEFAULT(zoom_factor, 2), DEFAULT(zoom_steps, 5),
    DEFAULT(zoom_mode, 827), DEFAULT(zoom_mag_step10, 0),
    DEFAULT(skip_solar_system, 0), DEFAULT(skip_stars, 0), DEFAULT(skip_deep_sky, 0),
    DEFAULT(full_search, 0), DEFAULT(use_search_radius, 0), DEFAULT(print_queued, 751),
    DEFAULT(print_colour_mode, 753), DEFAULT(ephemeris_interval_days, 1.0),
    DEFAULT(ephemeris_points, 7), DEFAULT(ephemeris_on, 0),
    DEFAULT(printer_props_size, 0), DEFAULT(printer_selected, 0),
    DEFAULT(save_window_pos, 0), DEFAULT(reserved_0ac, 0), DEFAULT(disable_ready_tune, 0),
    DEFAULT(position_indication, 1), DEFAULT(comet_pointer, 0),
    DEFAULT(suppress_interim_refresh, 0), DEFAULT(hide_frame_controls, 0),
    DEFAULT(dst_minutes, 0.0), DEFAULT(lock_date_time, 0), DEFAULT(title_shows_time, 0),
    DEFAULT(auto_refresh, 0), DEFAULT(lock_on_planet, 0),
};
#undef DEFAULT

// Covers what the numeric table cannot: texts and arrays. Doubles are compared exactly, since a
// default is assigned and not computed; the text in when tells which caller failed.
void expect_defaults(const ProgramState& s, const std::string& when) {
    for (const Default& d : numeric_defaults) EXPECT_EQ(d.read(s), d.expected) << d.name << ", " << when;
    EXPECT_EQ(s.epoch_name, "J2000") << when;
    EXPECT_EQ(s.search_radius_text, "02:00:00") << when;
    EXPECT_EQ(s.user_orb_file, "") << when;
    EXPECT_EQ(s.user_dta_file, "") << when;
    EXPECT_EQ(s.printer_queue.view(), "") << when;
    EXPECT_EQ(s.printer_driver.view(), "") << when;
    EXPECT_EQ(s.printer_description.view(), "") << when;
    EXPECT_EQ(s.editor_name.view(), "E.EXE") << when;
    for (std::size_t k = 0; k < s.ephemeris_objects.size(); ++k) EXPECT_EQ(s.ephemeris_objects[k], 0) << k;
    // Entry 16 is the one toolbar icon that is off by default.
    for (std::size_t n = 0; n < s.toolbar_icons.size(); ++n)
        EXPECT_EQ(s.toolbar_icons[n], n == 16 ? 0 : 1) << "toolbar entry " << n << ", " << when;
    // Entry i holds (i + 1) * 100 up to entry 19 with 2000; the last, 2999, breaks the step, so
    // the table cannot be replaced by a formula without a special case.
    const std::int16_t table[] = {100,  200,  300,  400,  500,  600,  700,  800,  900,  1000, 1100,
                                  1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000, 2999};
    for (std::size_t i = 0; i < 21; ++i) EXPECT_EQ(s.limit_mag_table[i], table[i]) << i << ", " << when;
}

// The values checked after expect_defaults are kept out of it because restore_defaults must not
// touch several of them, such as city_index and autostart_view; in the shared helper they would
// fail after a restore.
TEST(Defaults, AFreshStateHoldsTheDefaultsAndStartUpValues) {
    auto s = std::make_unique<ProgramState>();
    expect_defaults(*s, "fresh state");
    EXPECT_EQ(s->city_index, 0);
    EXPECT_EQ(s->twilight_depression, 0);
    EXPECT_FALSE(s->autostart_on);
    EXPECT_EQ(s->autostart_view, 1021);
    EXPECT_TRUE(s->show_toolbar);
    EXPECT_EQ(s->auto_refresh_minutes, 0);
    EXPECT_EQ(s->plot_command, 1021);
    EXPECT_EQ(s->plot_busy, 0);
    EXPECT_TRUE(s->profile_missing);
}

// A state in which every persisted field differs from its default, and the other
// settings too.
std::unique_ptr<ProgramState> scrambled_state() {
    // The order matters: the record is decoded first and the single fields are assigned
    // afterwards, so decoding cannot overwrite them.
    auto s = std::make_unique<ProgramState>();
    SettingsRecord r{};
    // A non-zero fill moves fields whose default is zero; flags that default to true need the
    // explicit false further down.
    r.fill(0xA5);
    r[0] = 0x90;
    r[1] = 0x01;
    for (std::size_t i = 0x1a0; i < 0x280; ++i) r[i] = 'Q';  // texts without a NUL
    decode_settings_record(r, *s);
    // Flags whose default is set, and the start-up toolbar visibility, the other way round.
    s->chart_unmirrored = s->coordinate_lines = s->include_solar_system = false;
    s->include_deep_sky = s->highlight_photos = s->db_yale = s->db_ngc = false;
    s->dso_galaxies = s->dso_nebulae = s->dso_open_clusters = false;
    s->dso_globular_clusters = s->dso_asterisms = s->sim_force_twilight = false;
    s->position_indication = s->show_toolbar = false;
    s->show_user_orb = s->show_user_dta = true;
    s->user_orb_file = "/tmp/c.ORB";
    s->user_dta_file = "/tmp/c.DTA";
    s->bright_limit_on = true;
    s->bright_limit_mag100 = 300;
    s->apparent_places = s->proper_motion = s->epoch_is_chart_date = s->precess_to_epoch = true;
    s->epoch_name = "B1950";
    s->epoch_jd = 2433282.4235;
    s->skip_solar_system = s->skip_stars = s->skip_deep_sky = true;
    s->full_search = s->use_search_radius = true;
    s->search_radius_text = "01:00:00";
    s->print_queued = 752;
    s->print_colour_mode = 754;
    s->ephemeris_interval_days = 3.5;
    s->ephemeris_points = 99;
    s->ephemeris_on = 1;
    s->ephemeris_objects[4] = 1;
    s->printer_selected = true;
    s->lock_on_planet = true;
    // Only the last entry is known to be changed here, from 2999 to 3000, so a restore that
    // forgets the end of the table is caught.
    s->limit_mag_table[20] = 3000;
    return s;
}

// The first loop is a check on the test itself: it stops at a field that scrambled_state left at
// its default, because restoring that field would prove nothing. A new table entry that fails here
// needs a line in scrambled_state, not a change to restore_defaults.
TEST(Defaults, RestoreDefaultsResetsEverySettingThatHasADefault) {
    auto s = scrambled_state();
    for (const Default& d : numeric_defaults) ASSERT_NE(d.read(*s), d.expected) << d.name << " not scrambled";
    ASSERT_NE(s->printer_queue.view(), "");
    restore_defaults(*s);
    expect_defaults(*s, "after restore_defaults");
}

// scrambled_state gives equal states on each call, so the second one serves as the untouched
// reference for the first.
TEST(Defaults, RestoreDefaultsKeepsTheStartUpValuesAndTheObservation) {
    auto s = scrambled_state();
    const auto kept = scrambled_state();
    // Set on s alone, after the reference was made, so these four are compared with literals below
    // and not with kept.
    s->city_name = "Bern";
    s->chart_jd = 2460000.5;
    s->plot_command = 1015;
    s->region_set = true;
    restore_defaults(*s);
    EXPECT_EQ(s->city_index, kept->city_index);
    EXPECT_EQ(s->twilight_depression, kept->twilight_depression);
    EXPECT_EQ(s->autostart_on, kept->autostart_on);
    EXPECT_EQ(s->autostart_view, kept->autostart_view);
    EXPECT_EQ(s->show_toolbar, kept->show_toolbar);
    EXPECT_EQ(s->auto_refresh_minutes, kept->auto_refresh_minutes);
    EXPECT_EQ(s->window_x, kept->window_x);
    EXPECT_EQ(s->window_y, kept->window_y);
    EXPECT_EQ(s->window_cx, kept->window_cx);
    EXPECT_EQ(s->window_cy, kept->window_cy);
    // The scrambled values really differ from the fresh ones, so keeping them shows.
    EXPECT_NE(kept->city_index, 0);
    // Without these checks a reset to the fresh value would go unnoticed wherever kept happened to
    // hold that same value.
    EXPECT_NE(kept->autostart_view, 1021);
    EXPECT_TRUE(kept->autostart_on);
    EXPECT_FALSE(kept->show_toolbar);
    // Not settings at all.
    EXPECT_EQ(s->city_name, "Bern");
    EXPECT_EQ(s->chart_jd, 2460000.5);
    EXPECT_EQ(s->plot_command, 1015);
    EXPECT_TRUE(s->region_set);
}

// The cases follow entry = command - 41: 41 takes entry 0 with 100, 50 takes entry 9 with 1000,
// and 60 takes entry 19 with 2000. The last table entry, 2999, has no accelerator, since 61 is
// refused.
TEST(LimitMagCommands, SetTheLimitFromTheTableWithoutOtherChanges) {
    struct Case {
        int command;  // accelerator
        std::int16_t mag100;
    };
    const Case cases[] = {{41, 100},  /* Ctrl+1 */ {45, 500},   {49, 900},  /* Ctrl+9 */
                          {50, 1000}, /* Ctrl+0 */ {51, 1100},  /* Shift+1 */
                          {59, 1900}, {60, 2000}, /* Shift+0 */};
    for (const Case& c : cases) {
        auto s = std::make_unique<ProgramState>();
        EXPECT_TRUE(set_limit_mag_from_command(*s, c.command)) << c.command;
        EXPECT_EQ(s->star_limit_mag100, c.mag100) << c.command;
        // sim_spare has the same default as the star limit, 500, and must not move along with it.
        EXPECT_EQ(s->sim_spare, 500) << c.command;
    }
    // 40 and 61 are the neighbours of the accepted range 41 to 60. The limit starts at 777, which
    // is not in the table, so even a wrongly chosen entry would show as a change.
    for (int other : {0, 40, 61, 64, 1021}) {
        auto s = std::make_unique<ProgramState>();
        s->star_limit_mag100 = 777;
        EXPECT_FALSE(set_limit_mag_from_command(*s, other)) << other;
        EXPECT_EQ(s->star_limit_mag100, 777) << other;
    }
}

TEST(MenuChecks, FollowTheFlagsInTheirOrder) {
    auto s = std::make_unique<ProgramState>();
    // A pattern that differs from the defaults in several places.
    s->disable_ready_tune = true;
    // Changed flags go both ways, some on and some off, so a sync that could only set checks, or
    // only clear them, would fail.
    s->include_deep_sky = false;
    s->comet_pointer = true;
    s->show_user_dta = true;
    s->zoom_animation_on = true;
    s->show_toolbar = false;
    pm::RecordingMenu menu;
    sync_menu_checks(*s, menu);
    // The list holds every id the sync touches, cleared ones included, and is compared as a
    // sequence: moving a call in sync_menu_checks fails here even when the final checks are right.
    const std::vector<int> order = {63, 1023, 1025, 1022, 561, 15, 1024, 71, 75,
                                    89, 86,   90,   698,  694, 618, 95, 2001};
    EXPECT_EQ(menu.checked_ids_in_order(), order);
    // Runs parallel to order, one state for each id: the first, 63, is on and the second, 1023, is
    // off. An id added to one list needs its state at the same position in the other.
    const std::vector<bool> on = {true, false, true, true, true, false, true, false, false,
                                  true, false, false, false, true, false, false, false};
    for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(menu.is_checked(order[i]), on[i]) << order[i];
}

// Each busy value gets its own state and menu, so no outcome leaks into the next round. The limit
// of 900 and the Milky Way flag both differ from their defaults, which makes a restore visible as
// 500 and a cleared check.
TEST(RestoreDefaultsCommand, IsRefusedOnlyWhileAChartIsBeingDrawn) {
    for (std::int16_t busy : {plot_none_yet, plot_drawing, plot_ended, plot_stopped_animation}) {
        auto s = std::make_unique<ProgramState>();
        s->plot_busy = busy;
        s->star_limit_mag100 = 900;
        s->milky_way = true;
        pm::RecordingMenu menu;
        const auto outcome = restore_defaults_command(*s, menu);
        if (busy == plot_drawing) {
            EXPECT_EQ(outcome, RestoreDefaultsOutcome::refused_plot_busy);
            EXPECT_EQ(s->star_limit_mag100, 900);
            // A refusal must come before any change: the limit stays at 900 and the menu receives
            // no call at all.
            EXPECT_TRUE(menu.calls.empty());
        } else {
            EXPECT_EQ(outcome, RestoreDefaultsOutcome::restored) << busy;
            EXPECT_EQ(s->star_limit_mag100, 500) << busy;
            // 17 is the length of the order list in the MenuChecks test, so a restore syncs the
            // whole menu and not just the items that changed; both places change together.
            EXPECT_EQ(menu.checked_ids_in_order().size(), 17u) << busy;
            EXPECT_FALSE(menu.is_checked(71)) << busy;  // the Milky Way check follows
        }
    }
}

}  // namespace
}  // namespace vespra::shell
