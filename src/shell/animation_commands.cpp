/*
 * Switches the two animations on and off, prepares zoom requests and words the title bar's status
 * line. The toggles change flags in ProgramState and mirror them in the menu; neither toggle
 * leaves both animations on. A zoom passes through prepare_zoom, which turns the current chart
 * into a region, and is then posted as the ordinary region command, so the plot starts later from
 * the stored state. While a plot animates, animation_status_line copies the published frame data
 * and formats it as a simulation or a zoom line.
 */
#include "shell/animation_commands.h"

#include <cmath>
#include <cstdio>

#include "astro/constants.h"
#include "astro/julian_day.h"
#include "astro/sexagesimal.h"
#include "chart/animation_loop.h"
#include "shell/animation_dialogs.h"
#include "shell/desktop.h"
#include "shell/observation.h"
#include "shell/typed_values.h"

namespace vespra::shell {

namespace {

// Both marks are set together because switching one animation on can switch the other off.
void update_animation_checks(const ProgramState& s, pm::Menu& menu) {
    menu.set_check(cmd_enable_simulation, s.simulation_on);
    menu.set_check(cmd_enable_zoom_animation, s.zoom_animation_on);
}

// "%.0f:%02.0f:%02.0f" of an angle as degrees (or hours), arcminutes, arcseconds.
std::string sexagesimal_text(double degrees, double minutes, double seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f:%02.0f:%02.0f", degrees, minutes, seconds);
    return text;
}

// "hh:mm:ss, Weekday day Month year" of a Julian day, rounded to the second shown (a
// second that would show as 60 carries into the minute).
std::string date_time_part(double jd) {
    const astro::DateTime d = displayed_date_time(jd, 0);
    const double second = d.second;
    const std::string weekday(weekday_name(d.weekday));
    const std::string month(month_name(static_cast<int>(d.month)));
    char text[96];
    std::snprintf(text, sizeof text, "%.0f:%02.0f:%02.0f, %s %.0f %s %.0f", d.hour, d.minute, second, weekday.c_str(),
                  d.day, month.c_str(), d.year);
    return text;
}

}  // namespace

void toggle_simulation(ProgramState& s, pm::WindowServices& services) {
    if (!s.simulation_on) {
        s.simulation_on = true;
        s.zoom_animation_on = false;
        // The message only informs: simulation_on is already set, and the answer is not read.
        if (s.auto_refresh)
            services.messages.show_message(services.main_window, msg_auto_refresh_and_simulation, pm::MB_MOVEABLE_OK,
                                           true);
    } else {
        s.simulation_on = false;
        // The lock goes with the simulation, so switching it on again here starts without a
        // followed body.
        s.lock_on_planet = false;
    }
    update_animation_checks(s, services.menu);
}

void toggle_zoom_animation(ProgramState& s, pm::WindowServices& services) {
    s.zoom_animation_on = !s.zoom_animation_on;
    if (s.zoom_animation_on) s.simulation_on = false;
    update_animation_checks(s, services.menu);
}

void prepare_zoom(ProgramState& s, int command_id) {
    const chart::ChartGeometry& g = s.chart_geometry;
    s.region_set = true;
    s.region_alt_az = false;
    s.region_ra = g.centre_ra;
    s.region_dec = g.centre_dec;
    const astro::Dms dec = astro::radians_to_dms(g.centre_dec);
    s.region_dec_text = sexagesimal_text(dec.degrees, dec.arcminutes, dec.arcseconds);
    const astro::Hms ra = astro::radians_to_hms(g.centre_ra);
    s.region_ra_text = sexagesimal_text(ra.hours, ra.minutes, ra.seconds);
    // A running animation takes its ratio from zoom_ratio, so a later change of zoom_factor counts
    // from the next zoom command on.
    s.zoom_ratio = s.zoom_factor;
    const auto command = static_cast<std::uint16_t>(command_id);
    // Example with factor 4 and a 20-degree field, zooming in: with animation region_field stays
    // at 20 degrees, the starting field, and zoom_command becomes 68; without it region_field is 5
    // degrees at once and zoom_command is 0, which marks the plot as no zoom animation.
    if (s.zoom_animation_on) {
        s.region_field = g.field_size;
        s.zoom_command = static_cast<std::int16_t>(command);
    } else {
        s.zoom_command = 0;
        s.region_field = chart::zoomed_field(command, g.field_size, s.zoom_factor);
    }
    s.plot_command = chart_region_x_size;
}

// In these texts the tilde marks the mnemonic letter and the tab separates the accelerator, so
// both must survive any rewording.
void write_zoom_menu_texts(const ProgramState& s, pm::Menu& menu) {
    char text[96];
    std::snprintf(text, sizeof text, "Zoom I~n (field %u times smaller)\tCtrl+'-'", static_cast<unsigned>(s.zoom_factor));
    menu.set_text(cmd_zoom_in, text);
    std::snprintf(text, sizeof text, "Zoom O~ut (field %u times larger)\tCtrl+'+'", static_cast<unsigned>(s.zoom_factor));
    menu.set_text(cmd_zoom_out, text);
    std::string animation = "Enable zoom-~animation ";
    if (s.zoom_demo_mode) animation += "DEMO";
    animation += "\tCtrl+A";
    menu.set_text(cmd_enable_zoom_animation, animation);
}

std::string simulation_status_line(const ProgramState& s, const chart::AnimationFrameInfo& info) {
    // Both offsets are added in days. With a lag of 1/24 and 60 minutes of summer time, 22:30 UT
    // shows as 00:30 local on the next date.
    const double local_jd = info.chart_jd + s.time_lag_days + s.dst_minutes / 1440.0;
    char counter[32];
    std::snprintf(counter, sizeof counter, " <> cnt:%u", static_cast<unsigned>(info.cycle_counter));
    return "UT: " + date_time_part(info.chart_jd) + " <> Local: " + date_time_part(local_jd) + counter;
}

std::string zoom_status_line(const chart::AnimationFrameInfo& info) {
    char text[160];
    // A limit of 650 prints as +6.50. The comma after \xF8 also ends the hex escape; a hex digit
    // directly behind it would be read as part of the character.
    std::snprintf(text, sizeof text,
                  "Zooming...step: %u of %u, Mag:%+2.2f, Field: %.4f\xF8, R.A :%.2f Hr, Dec: %.2f\xF8",
                  static_cast<unsigned>(info.zoom_step), static_cast<unsigned>(info.zoom_steps),
                  info.star_limit_mag100 / 100.0, info.field_size * astro::radians_to_degrees,
                  info.centre_ra * astro::radians_to_hours, info.centre_dec * astro::radians_to_degrees);
    return text;
}

std::optional<std::string> animation_status_line(const ProgramState& s, const chart::PlotRequest& request) {
    if (!request.animating()) return std::nullopt;
    chart::AnimationFrameInfo info;
    // An animated plot without a published frame also yields nothing, so the caller never formats
    // an unfilled info.
    if (!request.animation.snapshot(info)) return std::nullopt;
    return info.simulation ? simulation_status_line(s, info) : zoom_status_line(info);
}

void register_animation_commands(CommandRegistry& r) {
    using W = WhilePlotting;
    r.add(cmd_enable_simulation, W::refused,
          [](DesktopContext& c, int) { toggle_simulation(c.state, c.services); });
    r.add(cmd_enable_zoom_animation, W::refused,
          [](DesktopContext& c, int) { toggle_zoom_animation(c.state, c.services); });
    r.add(cmd_simulation_control, W::refused,
          [](DesktopContext& c, int) { run_simulation_dialog(c.state, c.services); });
    r.add(cmd_zoom_animation_control, W::refused, [](DesktopContext& c, int) {
        write_zoom_menu_texts(c.state, c.services.menu);
        run_zoom_animation_dialog(c.state, c.services);
    });
    r.add({cmd_zoom_in, cmd_zoom_out}, W::refused, [](DesktopContext& c, int id) {
        prepare_zoom(c.state, id);
        // Posted after prepare_zoom, because the region command works from the state stored there.
        c.services.commands.post_command(chart_region_x_size);
    });
}

}  // namespace vespra::shell
