/*
 * Carries the main window through the life of a plot: start_chart puts the menus into their
 * drawing state, handle_plot_end takes them out of it and may arm the auto-refresh timer, and
 * auto_refresh_tick counts down until the plot command is posted again. window_size_changed deals
 * with a refresh that fell due while the window was minimised. The countdown, the minimised flag
 * and the pending flag in DesktopWindowState link these steps. The exit question and the saving of
 * the settings are handled here as well.
 */
#include "shell/desktop.h"

#include <array>

#include "chart/chart_geometry.h"
#include "pm/prf/profile.h"
#include "resources/string_table.h"
#include "shell/settings_commands.h"
#include "shell/settings_record.h"

namespace vespra::shell {
namespace {

constexpr int chart_kind_items[] = {1013, 1014, 1015, 1016, 711, 717, 1020, 1021};
constexpr std::array<pm::ToneStep, 4> ready_tune = {{{1500, 50}, {750, 50}, {500, 50}, {1000, 100}}};

// Both ends count, which relies on the horizon kinds being numbered in one run from north to west.
bool is_horizon(std::uint16_t kind) { return kind >= chart_horizon_north && kind <= chart_horizon_west; }

}  // namespace

void set_plot_commands_enabled(const ProgramState& state, pm::Menu& menu, bool on) {
    for (int id : plot_commands) menu.enable(id, on);
    // Comes after the loop because 94 is itself one of plot_commands and has just been enabled.
    if (on && !state.solar_system_computed) menu.enable(cmd_find_planet, false);
}

void check_chart_kind(pm::Menu& menu, int command_id) {
    for (int id : chart_kind_items) menu.set_check(id, false);
    menu.set_check(command_id, true);
}

void initial_menu_states(const ProgramState& state, pm::Menu& menu) {
    sync_menu_checks(state, menu);
    // 563, 75 and 89 are not in plot_commands, so set_plot_commands_enabled does not turn them on
    // later.
    for (int id : {555, 68, 67, 563, 75, 89, 94, 92, 93}) menu.enable(id, false);
}

bool start_chart(DesktopContext& c, std::uint16_t chart_kind) {
    // When nothing was started, the menus and a running refresh timer are left alone here.
    if (!c.host.start_plot(chart_kind)) return false;
    pm::Menu& menu = c.services.menu;
    set_plot_commands_enabled(c.state, menu, false);
    menu.enable(cmd_abort_plot, true);
    // 555 and, further down, 560 belong to plot_commands, so they have to be enabled after that
    // list was disabled.
    menu.enable(cmd_refresh, true);
    c.services.timers.stop_timer(timer_auto_refresh);
    c.window.refresh_timer_running = false;
    menu.enable(cmd_information, true);
    if (is_horizon(chart_kind)) {
        menu.enable(cmd_position_indication, true);
        menu.enable(cmd_print, true);
    }
    return true;
}

void stop_running_plot(DesktopContext& c) { stop_plot(c.state, c.session); }

void handle_plot_end(DesktopContext& c, std::uint32_t message) {
    ProgramState& s = c.state;
    pm::Menu& menu = c.services.menu;
    const bool ended = message == chart::plot_end_message;
    // Read before end_of_plot, so that the zoom test at the end sees the value from before that
    // call.
    const bool first_plot_done = s.first_plot_done;
    if (ended) {
        end_of_plot(s);
    } else {
        plot_stopped(s);
        c.services.tones.alarm(pm::Tone::warning);
    }
    // The Milky Way table could not be had: its option is off, and so is its check mark.
    menu.set_check(cmd_milky_way, s.milky_way);
    c.host.show_title(s.chart_title);
    menu.enable(cmd_abort_plot, false);
    set_plot_commands_enabled(s, menu, true);
    if (c.chart_window != nullptr) {
        if (!ended)
            c.chart_window->set_pointer(pm::PointerShape::arrow);
        else if (s.chart_exists)
            c.chart_window->set_pointer(s.comet_pointer ? pm::PointerShape::comet : pm::PointerShape::chart);
    }
    if (!ended) return;
    if (!s.disable_ready_tune) c.services.tones.play(ready_tune);
    if (s.auto_refresh) {
        c.window.refresh_countdown_ms = static_cast<long>(s.auto_refresh_minutes) * 60000L;
        c.services.timers.start_timer(timer_auto_refresh,
                                      c.window.refresh_countdown_ms == 0 ? 0 : auto_refresh_tick_ms);
        c.window.refresh_timer_running = true;
    } else if (s.zoom_animation_on && s.zoom_auto_start && !first_plot_done) {
        c.services.commands.post_command(cmd_zoom_in);
    }
}

// With 3 minutes the countdown starts at 180000; two ticks bring it to 120000 and 60000, each
// starting the timer again, and the third reaches 0 and posts the plot command. With 0 minutes it
// starts at 0, so the first tick already finds the refresh due.
void auto_refresh_tick(DesktopContext& c) {
    if (c.state.auto_refresh_minutes != 0) c.window.refresh_countdown_ms -= static_cast<long>(auto_refresh_tick_ms);
    if (c.window.refresh_countdown_ms <= 0) {
        c.services.timers.stop_timer(timer_auto_refresh);
        c.window.refresh_timer_running = false;
        if (c.window.window_minimized)
            c.window.refresh_pending = true;
        else
            c.services.commands.post_command(c.state.plot_command);
    } else {
        c.services.timers.start_timer(timer_auto_refresh, auto_refresh_tick_ms);
    }
}

void window_size_changed(DesktopContext& c, SizeEvent event) {
    DesktopWindowState& w = c.window;
    switch (event) {
        case SizeEvent::minimise:
            w.window_maximized = false;
            w.window_minimized = true;
            return;
        case SizeEvent::maximise:
        case SizeEvent::restore:
            w.window_maximized = event == SizeEvent::maximise;
            // Has to run before the two flags are cleared below. However many sizes follow, a
            // pending refresh is posted once, when the window leaves the minimised state.
            if (w.refresh_pending && w.window_minimized) c.services.commands.post_command(c.state.plot_command);
            w.refresh_pending = false;
            w.window_minimized = false;
            return;
    }
}

bool save_settings_now(DesktopContext& c) {
    pm::Profile profile = pm::Profile::open(c.profile_path);
    return save_settings(c.state, profile, c.services.messages, c.services.main_window);
}

bool ask_exit_question(DesktopContext& c) {
    c.services.tones.alarm(pm::Tone::note);
    const char* text = resources::load_string(str_exit_question);
    const char* title = resources::load_string(str_exit_title);
    const int answer = c.services.messages.show_text(c.services.main_window, text != nullptr ? text : "",
                                                     title != nullptr ? title : "",
                                                     pm::MB_QUESTION_YESNOCANCEL);
    if (answer == pm::MBID_YES) {
        stop_running_plot(c);
        save_settings_now(c);
        return true;
    }
    if (answer == pm::MBID_NO) {
        stop_running_plot(c);
        return true;
    }
    // Any answer other than Yes or No ends here, with the plot left running and nothing saved.
    return false;
}

}  // namespace vespra::shell
