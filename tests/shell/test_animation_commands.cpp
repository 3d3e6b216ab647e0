// The animation commands and dialogs against the recording fakes: switching simulation and
// zoom animation (mutual exclusion, check marks, message 268, lock-on), zooming with and
// without animation (the field limits), the zoom menu texts, dialogs 800 and 820 (their
// values, the photographic step, the cycle check with message 254, message 265, Cancel,
// the ephemerides button and `sim_dialog_open`), and the status lines.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "astro/constants.h"
#include "astro/julian_day.h"
#include "chart/animation_loop.h"
#include "chart/star_plotting.h"
#include "pm/dos/file_search.h"
#include "pm/win/recording_dialog.h"
#include "resources/dialogs_animation.h"
#include "shell/animation_commands.h"
#include "shell/animation_dialogs.h"
#include "shell/command_registry.h"
#include "shell/desktop.h"

namespace vespra::shell {
namespace {

// Dispatches commands by number through the registry against a plain ProgramState, then reads the
// outcome back from the state and from the recorders that stand in for menu, message boxes, tones
// and posted commands. A modal dialog is played by ScriptedDialogs: the test's function runs while
// the dispatched command is still waiting for the dialog, so checks inside it see the values being
// edited, and checks after the dispatch see what closing left behind. Scripts must therefore be
// stored before the command is run. The status-line test needs none of this and calls the
// formatting functions directly.
constexpr double deg = astro::degrees_to_radians;

class NoHost final : public DesktopHost {
public:
    bool start_plot(std::uint16_t) override { return false; }
    void show_title(std::string_view) override {}
    void post_close() override {}
    void quit() override {}
    void set_chart_pointer(bool) override {}
    void make_square() override {}
    void record_window_placement() override {}
    void focus_chart() override {}
};

// Runs each modal dialog in a RecordingDialog and lets the test act in it.
class ScriptedDialogs final : public pm::DialogRunner {
public:
    using Script = std::function<void(pm::RecordingDialog&, pm::DialogLogic&)>;
    // The id is noted before the script runs, so a dialog opened from within another is listed
    // after its parent. The logic is opened first, which lets the script check the initial control
    // values.
    int run_modal(const pm::DialogTemplate& layout, pm::DialogLogic& logic, pm::WindowId) override {
        opened.push_back(layout.id);
        pm::RecordingDialog dialog(layout);
        dialog.open(logic);
        // Looked up with find because operator[] would insert an empty function for an unknown id,
        // and calling that throws std::bad_function_call.
        const auto it = scripts.find(layout.id);
        if (it != scripts.end()) it->second(dialog, logic);
        // A dialog that nobody dismissed, such as 820 in the menu text test, which has no script,
        // ends with DID_ERROR, which is neither OK nor Cancel.
        return dialog.dismissed() ? dialog.result() : pm::DID_ERROR;
    }
    pm::WindowId open_modeless(const pm::DialogTemplate&, pm::DialogLogic&, pm::WindowId) override { return 0; }
    void close_modeless(pm::WindowId) override {}
    std::map<int, Script> scripts;
    std::vector<int> opened;
};

struct Fixture {
    ProgramState state;
    pm::RecordingMessageBoxes messages;
    pm::RecordingTones tones;
    pm::RecordingMenu menu;
    pm::RecordingCommandPoster commands;
    pm::RecordingTimers timers;
    pm::RecordingHelp help;
    ScriptedDialogs dialogs;
    // Members are built in declaration order: the recorders must stand above services, and state,
    // services, host, session and files above context, since they are handed over here.
    pm::WindowServices services{messages, tones, menu, commands, timers, dialogs, help, 1};
    NoHost host;
    PlotSession session;
    pm::FileSearch files{std::vector<std::filesystem::path>{}};
    DesktopContext context{state, services, host, session, files, {}};
    CommandRegistry registry;
    Fixture() { register_desktop_commands(registry); }
    DispatchResult run(int id) { return registry.dispatch(context, id); }
};

TEST(AnimationCommands, SimulationAndZoomAnimationExcludeEachOther) {
    Fixture f;
    f.state.auto_refresh = true;
    f.state.zoom_animation_on = true;
    f.run(cmd_enable_simulation);
    EXPECT_TRUE(f.state.simulation_on);
    EXPECT_FALSE(f.state.zoom_animation_on);
    EXPECT_TRUE(f.menu.is_checked(698));
    EXPECT_FALSE(f.menu.is_checked(694));
    EXPECT_EQ(f.messages.ids(), std::vector<int>{msg_auto_refresh_and_simulation});
    EXPECT_TRUE(f.messages.shown[0].tone);

    f.run(cmd_enable_zoom_animation);
    EXPECT_TRUE(f.state.zoom_animation_on);
    EXPECT_FALSE(f.state.simulation_on);
    EXPECT_TRUE(f.menu.is_checked(694));
    EXPECT_FALSE(f.menu.is_checked(698));

    // Switching the simulation off also ends the lock on a body.
    f.run(cmd_enable_simulation);
    f.state.lock_on_planet = true;
    f.run(cmd_enable_simulation);
    EXPECT_FALSE(f.state.simulation_on);
    EXPECT_FALSE(f.state.lock_on_planet);
    f.run(cmd_enable_zoom_animation);
    f.run(cmd_enable_zoom_animation);
    EXPECT_FALSE(f.state.zoom_animation_on);
    // Two in all: the zoom command adds none although auto_refresh is still set, and switching the
    // simulation off adds none either.
    EXPECT_EQ(f.messages.ids().size(), 2u);  // 268 once more, when switched on again

    // Refused while a chart is drawn.
    f.state.plot_busy = plot_drawing;
    for (int id : {698, 694, 699, 695, 68, 67})
        EXPECT_EQ(f.run(id), DispatchResult::refused_busy) << id;
    EXPECT_TRUE(f.dialogs.opened.empty());
}

// A plain zoom divides the chart's field by the factor for 68 and multiplies it for 67, then
// clamps the result. With animation on, the region keeps the current field and zoom_command
// remembers the direction, because the animated plot starts from that field and steps towards the
// target.
TEST(AnimationCommands, ZoomMakesTheChartTheRegionAndKeepsTheFieldLimits) {
    struct Row {
        bool animation;
        int command;
        unsigned factor;
        double field_rad;
        double region_field_rad;
        std::int16_t zoom_command;
    };
    // Row 1: 60 arcseconds / 100 = 0.6 arcseconds, raised to the smallest field. Row 2: 200
    // degrees * 2 = 400, cut to the largest. Row 3: 40 / 4 = 10 degrees, inside the limits. The
    // last two keep 40 degrees.
    const Row rows[] = {
        {false, 68, 100, 60.0 * astro::arcseconds_to_radians, chart::zoom_smallest_field_rad, 0},
        {false, 67, 2, 200.0 * deg, chart::zoom_largest_field_rad, 0},
        {false, 68, 4, 40.0 * deg, 10.0 * deg, 0},
        {true, 68, 4, 40.0 * deg, 40.0 * deg, 68},
        {true, 67, 3, 40.0 * deg, 40.0 * deg, 67},
    };
    for (const Row& row : rows) {
        Fixture f;
        f.state.zoom_animation_on = row.animation;
        f.state.zoom_factor = static_cast<std::uint16_t>(row.factor);
        // Set beforehand so that the false expected below must come from the zoom command, whose
        // region centre is given in right ascension and declination.
        f.state.region_alt_az = true;
        f.state.chart_geometry.field_size = row.field_rad;
        f.state.chart_geometry.centre_ra = (5.0 + 35.0 / 60.0 + 17.4 / 3600.0) * astro::hours_to_radians;
        f.state.chart_geometry.centre_dec = -(5.0 + 23.0 / 60.0 + 28.0 / 3600.0) * deg;
        EXPECT_EQ(f.run(row.command), DispatchResult::done);
        EXPECT_EQ(f.commands.posted, std::vector<int>{1018});
        EXPECT_EQ(f.state.plot_command, 1018);
        EXPECT_TRUE(f.state.region_set);
        EXPECT_FALSE(f.state.region_alt_az);
        EXPECT_NEAR(f.state.region_field, row.region_field_rad, 1e-15) << row.factor;
        EXPECT_EQ(f.state.zoom_command, row.zoom_command);
        // The ratio is the full factor even where the field was clamped: row 1 still gives 100.
        EXPECT_EQ(f.state.zoom_ratio, static_cast<double>(row.factor));
        EXPECT_EQ(f.state.region_ra_text, "5:35:17");
        EXPECT_EQ(f.state.region_dec_text, "-5:23:28");
    }
}

TEST(AnimationCommands, ZoomMenuTextsCarryTheFactorAndDemo) {
    Fixture f;
    f.state.zoom_factor = 7;
    write_zoom_menu_texts(f.state, f.menu);
    EXPECT_EQ(f.menu.text(68), "Zoom I~n (field 7 times smaller)\tCtrl+'-'");
    EXPECT_EQ(f.menu.text(67), "Zoom O~ut (field 7 times larger)\tCtrl+'+'");
    EXPECT_EQ(f.menu.text(694), "Enable zoom-~animation \tCtrl+A");
    f.state.zoom_demo_mode = true;
    f.state.zoom_factor = 12;
    // Command 695 rewrites them as the dialog opens.
    f.run(cmd_zoom_animation_control);
    // No script is stored for 820, so it is neither confirmed nor cancelled; the new texts below
    // therefore do not depend on OK.
    EXPECT_EQ(f.dialogs.opened, std::vector<int>{820});
    EXPECT_EQ(f.menu.text(694), "Enable zoom-~animation DEMO\tCtrl+A");
    EXPECT_EQ(f.menu.text(68), "Zoom I~n (field 12 times smaller)\tCtrl+'-'");
}

// The controls write into the state at once rather than on OK, as the checks after the clicks
// show. Cancel must therefore put back the values held when the dialog opened.
TEST(SimulationDialog, ValuesPhotographicStepAndCancel) {
    Fixture f;
    ProgramState& s = f.state;
    // Each start value differs from what the script sets later, so a field that Cancel missed
    // would show.
    s.sim_mode = chart::sim_mode_full_refresh;
    s.sim_direction = -1;
    s.sim_force_twilight = false;
    s.sim_step_days = 2;
    s.sim_step_hours = 3;
    s.sim_step_minutes = 40;
    s.sim_cycles = 96;
    f.dialogs.scripts[800] = [&](pm::RecordingDialog& d, pm::DialogLogic& logic) {
        EXPECT_TRUE(d.is_checked(804));
        EXPECT_FALSE(d.is_checked(805));
        EXPECT_TRUE(d.is_checked(802));
        EXPECT_FALSE(d.is_checked(801));
        EXPECT_EQ(d.spin_value(806), 2);
        EXPECT_EQ(d.spin_limits(806), (std::pair<int, int>{0, 365}));
        EXPECT_EQ(d.spin_limits(807), (std::pair<int, int>{0, 23}));
        EXPECT_EQ(d.spin_limits(808), (std::pair<int, int>{0, 59}));
        EXPECT_EQ(d.item_text(810), "96");
        // Four characters are enough for 1440, the largest accepted count, but still let 1441
        // through to the check on OK.
        EXPECT_EQ(d.text_limit(810), 4);
        EXPECT_TRUE(s.sim_dialog_open);
        // Enabled although sim_dialog_open is already true here: the button must be decided from
        // the flag's value before this dialog sets it.
        EXPECT_TRUE(d.is_enabled(767));
        // Photographic exposure: the step becomes 5 minutes, days and hours set or not.
        d.click(logic, 805);
        EXPECT_EQ(s.sim_mode, chart::sim_mode_photographic);
        EXPECT_EQ(s.sim_step_days, 0);
        EXPECT_EQ(s.sim_step_hours, 0);
        EXPECT_EQ(s.sim_step_minutes, 5);
        EXPECT_EQ(d.spin_value(808), 5);
        d.click(logic, 802);
        EXPECT_EQ(s.sim_direction, +1);
        d.click(logic, 801);
        EXPECT_TRUE(s.sim_force_twilight);
        d.spin(logic, 807, 9);
        EXPECT_EQ(s.sim_step_hours, 9);
        d.type(logic, 810, "12");
        d.click(logic, pm::DID_CANCEL);
    };
    EXPECT_EQ(f.run(cmd_simulation_control), DispatchResult::done);
    EXPECT_EQ(s.sim_mode, chart::sim_mode_full_refresh);
    EXPECT_EQ(s.sim_direction, -1);
    EXPECT_FALSE(s.sim_force_twilight);
    EXPECT_EQ(s.sim_step_days, 2);
    EXPECT_EQ(s.sim_step_hours, 3);
    EXPECT_EQ(s.sim_step_minutes, 40);
    EXPECT_EQ(s.sim_cycles, 96);
    EXPECT_FALSE(s.sim_dialog_open);
}

TEST(SimulationDialog, CycleCountIsCheckedOnOk) {
    Fixture f;
    f.dialogs.scripts[800] = [&](pm::RecordingDialog& d, pm::DialogLogic& logic) {
        // One above the upper limit, a negative number, no number at all and an empty field: each
        // must keep the dialog open and put the focus back on the entry.
        for (const char* bad : {"1441", "-1", "abc", ""}) {
            d.type(logic, 810, bad);
            d.click(logic, pm::DID_OK);
            EXPECT_FALSE(d.dismissed()) << bad;
            EXPECT_EQ(d.focus(), 810);
        }
        d.type(logic, 810, "1440");
        d.spin(logic, 806, 1);
        d.click(logic, pm::DID_OK);
        EXPECT_TRUE(d.dismissed());
    };
    f.run(cmd_simulation_control);
    // Round brackets make four copies, one per bad entry; braces would give a list of two numbers,
    // 4 and the message id.
    EXPECT_EQ(f.messages.ids(), (std::vector<int>(4, msg_cycle_count_range)));
    EXPECT_EQ(f.tones.alarms(), (std::vector<pm::Tone>(4, pm::Tone::note)));
    EXPECT_EQ(f.state.sim_cycles, 1440);
    EXPECT_EQ(f.state.sim_step_days, 1);
    EXPECT_FALSE(f.state.sim_dialog_open);
}

TEST(SimulationDialog, TheEphemeridesButtonOpensDialog766WhichDoesNotOfferThisOneAgain) {
    Fixture f;
    bool simulation_button_enabled = true;
    f.dialogs.scripts[800] = [&](pm::RecordingDialog& d, pm::DialogLogic& logic) {
        // Dialog 766 runs to its end inside this click, so the OK that follows belongs to 800
        // again.
        d.click(logic, 767);
        d.click(logic, pm::DID_OK);
    };
    f.dialogs.scripts[766] = [&](pm::RecordingDialog& d, pm::DialogLogic& logic) {
        simulation_button_enabled = d.is_enabled(699);
        d.click(logic, pm::DID_CANCEL);
    };
    f.run(cmd_simulation_control);
    EXPECT_EQ(f.dialogs.opened, (std::vector<int>{800, 766}));
    EXPECT_FALSE(simulation_button_enabled);
    EXPECT_FALSE(f.state.sim_dialog_open);

    // Opened from within dialog 766 (the flag is set), 767 is disabled.
    pm::RecordingDialog d(resources::simulation_control_dialog());
    SimulationDialog nested(f.state, f.services, [] {});
    // Set between construction and opening: the button turns out disabled, so the flag is read
    // when the dialog opens and not in the constructor.
    f.state.sim_dialog_open = true;
    d.open(nested);
    EXPECT_FALSE(d.is_enabled(767));
}

TEST(ZoomAnimationDialog, ValuesTrailsMessage265AndCancel) {
    Fixture f;
    ProgramState& s = f.state;
    s.zoom_factor = 5;
    s.zoom_steps = 8;
    s.zoom_mag_step10 = 30;
    s.zoom_mode = chart::zoom_mode_full_refresh;
    s.auto_refresh = true;
    f.dialogs.scripts[820] = [&](pm::RecordingDialog& d, pm::DialogLogic& logic) {
        EXPECT_EQ(d.spin_value(823), 5);
        EXPECT_EQ(d.spin_limits(823), (std::pair<int, int>{2, 100}));
        EXPECT_EQ(d.spin_value(821), 8);
        EXPECT_EQ(d.spin_limits(821), (std::pair<int, int>{1, 100}));
        // The spin button shows a tenth of the stored value: 30 appears as 3, and setting 7
        // further down stores 70.
        EXPECT_EQ(d.spin_value(822), 3);
        EXPECT_EQ(d.spin_limits(822), (std::pair<int, int>{0, 20}));
        EXPECT_TRUE(d.is_checked(827));
        EXPECT_FALSE(d.is_enabled(829));
        d.click(logic, 828);
        EXPECT_EQ(s.zoom_mode, chart::zoom_mode_photographic);
        EXPECT_TRUE(d.is_enabled(829));
        d.click(logic, 829);
        EXPECT_TRUE(s.zoom_keep_trails);
        d.click(logic, 827);
        EXPECT_FALSE(d.is_enabled(829));
        // Auto-start and demo mode while auto-refresh is on: message 265 each time one is
        // switched on.
        d.click(logic, 824);
        // 824 on, 825 on, 825 off: the first two each bring a message and the last none, which
        // makes the two expected after the dialog.
        d.click(logic, 825);
        d.click(logic, 825);
        EXPECT_TRUE(s.zoom_auto_start);
        EXPECT_FALSE(s.zoom_demo_mode);
        d.spin(logic, 822, 7);
        EXPECT_EQ(s.zoom_mag_step10, 70);
        d.spin(logic, 823, 40);
        d.click(logic, pm::DID_CANCEL);
    };
    f.run(cmd_zoom_animation_control);
    EXPECT_EQ(f.messages.ids(), (std::vector<int>{msg_auto_refresh_and_zoom, msg_auto_refresh_and_zoom}));
    EXPECT_EQ(s.zoom_factor, 5);
    EXPECT_EQ(s.zoom_mag_step10, 30);
    EXPECT_EQ(s.zoom_mode, chart::zoom_mode_full_refresh);
    EXPECT_FALSE(s.zoom_keep_trails);
    EXPECT_FALSE(s.zoom_auto_start);

    // OK keeps the values and rewrites the zoom menu texts.
    f.dialogs.scripts[820] = [&](pm::RecordingDialog& d, pm::DialogLogic& logic) {
        d.spin(logic, 823, 40);
        d.spin(logic, 821, 12);
        d.click(logic, pm::DID_OK);
    };
    f.run(cmd_zoom_animation_control);
    EXPECT_EQ(s.zoom_factor, 40);
    EXPECT_EQ(s.zoom_steps, 12);
    EXPECT_EQ(f.menu.text(68), "Zoom I~n (field 40 times smaller)\tCtrl+'-'");
}

TEST(AnimationStatusLines, SimulationAndZoom) {
    ProgramState s;
    // One hour of time lag and 60 minutes of summer time together put local time two hours ahead:
    // 21:00 UT becomes 23:00.
    s.time_lag_days = 1.0 / 24.0;
    s.dst_minutes = 60.0;
    chart::AnimationFrameInfo sim;
    sim.simulation = true;
    // 2024 January 15 (a Monday), 21:00:00 UT, in floating point a hair before the second.
    sim.chart_jd = astro::julian_day_from_date(2024, 1, 15, 21, 0, 0) - 1e-9;
    sim.cycle_counter = 17;
    EXPECT_EQ(simulation_status_line(s, sim),
              "UT: 21:00:00, Monday 15 January 2024 <> Local: 23:00:00, Monday 15 January 2024 <> cnt:17");

    chart::AnimationFrameInfo zoom;
    zoom.zoom_step = 2;
    zoom.zoom_steps = 5;
    zoom.star_limit_mag100 = 650;
    zoom.field_size = 12.5 * deg;
    zoom.centre_ra = 5.5 * astro::hours_to_radians;
    zoom.centre_dec = -5.25 * deg;
    EXPECT_EQ(zoom_status_line(zoom),
              "Zooming...step: 2 of 5, Mag:+6.50, Field: 12.5000\xF8, R.A :5.50 Hr, Dec: -5.25\xF8");

    // Only while an animation runs and after its first frame.
    chart::PlotRequest request;
    // Nothing runs yet in a fresh request, so there is no line. Setting zoom_command alone is not
    // enough either; a frame has to be published first.
    EXPECT_FALSE(animation_status_line(s, request));
    request.zoom_command = 68;
    EXPECT_FALSE(animation_status_line(s, request));
    request.animation.publish(zoom);
    EXPECT_EQ(animation_status_line(s, request), zoom_status_line(zoom));
}

}  // namespace
}  // namespace vespra::shell
