/*
 * Edits the simulation and zoom-animation settings directly in ProgramState, so the state already
 * holds unconfirmed values while a dialog is open. In both dialogs init saves the old values and
 * fills the controls, control writes changes through as they happen, and command either accepts
 * them or puts the saved ones back. The run functions at the end build the logic object and show
 * it modally. The simulation dialog also receives a callback that opens the ephemerides dialog,
 * and the shared flag sim_dialog_open stops the two from nesting further.
 */
#include "shell/animation_dialogs.h"

#include <string>

#include "chart/animation_loop.h"
#include "chart/star_plotting.h"
#include "resources/dialogs_animation.h"
#include "shell/animation_commands.h"
#include "shell/ephemeris_dialog.h"
#include "shell/settings_dialog.h"

namespace vespra::shell {

namespace {

// Dialog 800.
constexpr int id_full_refresh = 804;
constexpr int id_photographic = 805;
constexpr int id_force_twilight = 801;
constexpr int id_backward = 802;
constexpr int id_days = 806;
constexpr int id_hours = 807;
constexpr int id_minutes = 808;
constexpr int id_cycles = 810;
constexpr int id_ephemerides = 767;
constexpr int id_simulation_help = 809;
// Dialog 820.
constexpr int id_auto_start = 824;
constexpr int id_demo = 825;
constexpr int id_factor = 823;
constexpr int id_steps = 821;
constexpr int id_magnitude_step = 822;
constexpr int id_zoom_full_refresh = 827;
constexpr int id_zoom_photographic = 828;
constexpr int id_keep_trails = 829;
constexpr int id_zoom_help = 826;

// The photographic exposure's step: 0 days, 0 hours, 5 minutes.
constexpr int photographic_step_minutes = 5;

// The error tone is the only sign that the help panel could not be shown.
void show_help(pm::WindowServices& services, int panel) {
    if (!services.help.show_panel(panel)) services.tones.alarm(pm::Tone::error);
}

}  // namespace

// ---- Dialog 800 ------------------------------------------------------------------------

SimulationDialog::SimulationDialog(ProgramState& state, pm::WindowServices& services,
                                   std::function<void()> open_ephemerides)
    : state_(state), services_(services), open_ephemerides_(std::move(open_ephemerides)) {}

void SimulationDialog::init(pm::Dialog& d) {
    ProgramState& s = state_;
    // The values are matched to the members of Saved by position alone. Six of them have the same
    // type, so a changed order in either list still compiles and Cancel then mixes up the
    // settings.
    saved_ = {s.sim_mode, s.sim_cycles, s.sim_direction, s.sim_step_days, s.sim_step_hours, s.sim_step_minutes,
              s.sim_force_twilight};
    // The limits go in before the values, so that each value meets its own range and not the
    // control's initial one.
    d.spin_set_limits(id_days, 0, 365);
    d.spin_set_limits(id_hours, 0, 23);
    d.spin_set_limits(id_minutes, 0, 59);
    d.spin_set_value(id_days, s.sim_step_days);
    d.spin_set_value(id_hours, s.sim_step_hours);
    d.spin_set_value(id_minutes, s.sim_step_minutes);
    // A mode other than photographic shows as full refresh, so one of the two radio buttons is
    // always checked.
    d.set_check(s.sim_mode == chart::sim_mode_photographic ? id_photographic : id_full_refresh, true);
    d.set_check(id_backward, s.sim_direction == -1);
    d.set_check(id_force_twilight, s.sim_force_twilight);
    // Four characters are enough for the largest count, 1440. The limit does not keep out 1441 or
    // letters; that is left to the check on OK.
    d.set_text_limit(id_cycles, 4);
    d.set_item_text(id_cycles, std::to_string(s.sim_cycles));
    // Opened from the ephemerides dialog, this dialog does not offer it again.
    const bool nested = s.sim_dialog_open;
    d.enable_item(id_ephemerides, !nested && open_ephemerides_ != nullptr);
    // Must follow the reading of the flag into nested; set earlier, it would make every opening
    // look nested and disable the button for good.
    s.sim_dialog_open = true;
}

// Copies one spin button into its field. It serves single changes as well as the sweep over all
// three on OK; another id changes nothing.
void SimulationDialog::take_spin(pm::Dialog& d, int id) {
    const auto value = static_cast<std::int16_t>(d.spin_value(id));
    if (id == id_days) state_.sim_step_days = value;
    if (id == id_hours) state_.sim_step_hours = value;
    if (id == id_minutes) state_.sim_step_minutes = value;
}

void SimulationDialog::control(pm::Dialog& d, int id, pm::ControlEvent event) {
    ProgramState& s = state_;
    // Typing in the cycle count is not taken here: that field is read only on OK, so a half-typed
    // number never reaches the state.
    if (event == pm::ControlEvent::changed && (id == id_days || id == id_hours || id == id_minutes)) {
        take_spin(d, id);
        return;
    }
    if (event != pm::ControlEvent::clicked) return;
    switch (id) {
        case id_full_refresh:
            s.sim_mode = chart::sim_mode_full_refresh;
            break;
        case id_photographic:
            // Photographic mode overwrites the step in the state and in the spin buttons, so both
            // keep showing the same thing. Going back to full refresh does not bring the former
            // step back; Cancel does.
            s.sim_mode = chart::sim_mode_photographic;
            s.sim_step_days = 0;
            s.sim_step_hours = 0;
            s.sim_step_minutes = photographic_step_minutes;
            d.spin_set_value(id_days, 0);
            d.spin_set_value(id_hours, 0);
            d.spin_set_value(id_minutes, photographic_step_minutes);
            break;
        case id_force_twilight:
            // The flag leads and the box is drawn from it, so the two cannot drift apart.
            s.sim_force_twilight = !s.sim_force_twilight;
            d.set_check(id, s.sim_force_twilight);
            break;
        case id_backward:
            // Only -1 means backward. A click turns -1 into +1 and any other value into -1.
            s.sim_direction = s.sim_direction == -1 ? std::int16_t{+1} : std::int16_t{-1};
            d.set_check(id, s.sim_direction == -1);
            break;
        default:
            break;
    }
}

void SimulationDialog::command(pm::Dialog& d, int id) {
    ProgramState& s = state_;
    if (id == id_simulation_help) return show_help(services_, resources::help_simulation_control);
    if (id == id_ephemerides) {
        // Calling an empty std::function would throw, hence the test even though init disables the
        // button in that case.
        if (open_ephemerides_) open_ephemerides_();
        return;
    }
    if (id == pm::DID_OK) {
        // The count is checked before OK writes anything. 0 and 1440 pass; 1441, a negative number
        // or a text that is no whole number sounds the tone, shows the message and returns the
        // focus to the field with the dialog still open.
        const std::optional<long> cycles = read_whole_number(d.item_text(id_cycles));
        if (!cycles || *cycles < 0 || *cycles > chart::simulation_max_cycles) {
            services_.tones.alarm(pm::Tone::note);
            services_.messages.show_message(d.window_id(), msg_cycle_count_range, pm::MB_MOVEABLE_OK, false);
            d.set_focus(id_cycles);
            return;
        }
        // The spin buttons are read once more, so a value for which no changed event arrived is
        // taken too.
        for (int spin : {id_days, id_hours, id_minutes}) take_spin(d, spin);
        s.sim_cycles = static_cast<std::int16_t>(*cycles);
        s.sim_dialog_open = false;
        d.dismiss(pm::DID_OK);
    } else if (id == pm::DID_CANCEL) {
        // The edits went straight into the state, so each field that this dialog can change has to
        // be restored here. A new setting needs a place in Saved, in init and in this list.
        s.sim_mode = saved_.sim_mode;
        s.sim_cycles = saved_.sim_cycles;
        s.sim_direction = saved_.sim_direction;
        s.sim_step_days = saved_.days;
        s.sim_step_hours = saved_.hours;
        s.sim_step_minutes = saved_.minutes;
        s.sim_force_twilight = saved_.force_twilight;
        s.sim_dialog_open = false;
        d.dismiss(pm::DID_CANCEL);
    }
}

// ---- Dialog 820 ------------------------------------------------------------------------

ZoomAnimationDialog::ZoomAnimationDialog(ProgramState& state, pm::WindowServices& services)
    : state_(state), services_(services) {}

void ZoomAnimationDialog::init(pm::Dialog& d) {
    ProgramState& s = state_;
    // Matched by position as well: three flags, two unsigned and two signed numbers, and a swap
    // within one of these groups goes unnoticed by the compiler.
    saved_ = {s.zoom_auto_start, s.zoom_demo_mode, s.zoom_keep_trails, s.zoom_factor,
              s.zoom_steps,      s.zoom_mode,      s.zoom_mag_step10};
    d.spin_set_limits(id_factor, 2, 100);
    d.spin_set_limits(id_steps, 1, 100);
    d.spin_set_limits(id_magnitude_step, 0, 20);
    d.spin_set_value(id_factor, s.zoom_factor);
    d.spin_set_value(id_steps, s.zoom_steps);
    // The button shows tenths and the state holds ten times that: 30 shows as 3, and take_spin
    // turns 3 back into 30. The division drops a remainder, so 35 would also show as 3 and be
    // stored as 30 on OK.
    d.spin_set_value(id_magnitude_step, s.zoom_mag_step10 / 10);
    d.set_check(id_auto_start, s.zoom_auto_start);
    d.set_check(id_demo, s.zoom_demo_mode);
    d.set_check(id_keep_trails, s.zoom_keep_trails);
    const bool photographic = s.zoom_mode == chart::zoom_mode_photographic;
    d.set_check(photographic ? id_zoom_photographic : id_zoom_full_refresh, true);
    d.enable_item(id_keep_trails, photographic);
}

void ZoomAnimationDialog::take_spin(pm::Dialog& d, int id) {
    const int value = d.spin_value(id);
    if (id == id_factor) state_.zoom_factor = static_cast<std::uint16_t>(value);
    if (id == id_steps) state_.zoom_steps = static_cast<std::uint16_t>(value);
    if (id == id_magnitude_step) state_.zoom_mag_step10 = static_cast<std::int16_t>(value * 10);
}

void ZoomAnimationDialog::control(pm::Dialog& d, int id, pm::ControlEvent event) {
    ProgramState& s = state_;
    if (event == pm::ControlEvent::changed && (id == id_factor || id == id_steps || id == id_magnitude_step)) {
        take_spin(d, id);
        return;
    }
    if (event != pm::ControlEvent::clicked) return;
    // Shared by the two flags that conflict with auto-refresh. The flag is changed first and stays
    // changed after the message; switching off gives no message.
    auto toggle_with_warning = [&](bool& flag) {
        flag = !flag;
        d.set_check(id, flag);
        if (flag && s.auto_refresh)
            services_.messages.show_message(d.window_id(), msg_auto_refresh_and_zoom, pm::MB_MOVEABLE_OK, true);
    };
    switch (id) {
        case id_auto_start:
            toggle_with_warning(s.zoom_auto_start);
            break;
        case id_demo:
            toggle_with_warning(s.zoom_demo_mode);
            break;
        case id_keep_trails:
            s.zoom_keep_trails = !s.zoom_keep_trails;
            d.set_check(id, s.zoom_keep_trails);
            break;
        case id_zoom_full_refresh:
        case id_zoom_photographic:
            s.zoom_mode = id == id_zoom_photographic ? chart::zoom_mode_photographic : chart::zoom_mode_full_refresh;
            // Only the box is disabled in full-refresh mode. zoom_keep_trails keeps its value and
            // counts again when photographic mode is chosen.
            d.enable_item(id_keep_trails, id == id_zoom_photographic);
            break;
        default:
            break;
    }
}

void ZoomAnimationDialog::command(pm::Dialog& d, int id) {
    ProgramState& s = state_;
    if (id == id_zoom_help) return show_help(services_, resources::help_zoom_animation_control);
    if (id == pm::DID_OK) {
        // Nothing is checked here: the three numbers come from spin buttons with limits set in
        // init.
        for (int spin : {id_factor, id_steps, id_magnitude_step}) take_spin(d, spin);
        // The menu is rewritten only now, when factor and demonstration flag are final. Cancel can
        // therefore leave the menu alone.
        write_zoom_menu_texts(s, services_.menu);
        d.dismiss(pm::DID_OK);
    } else if (id == pm::DID_CANCEL) {
        s.zoom_auto_start = saved_.auto_start;
        s.zoom_demo_mode = saved_.demo;
        s.zoom_keep_trails = saved_.keep_trails;
        s.zoom_factor = saved_.factor;
        s.zoom_steps = saved_.steps;
        s.zoom_mode = saved_.mode;
        s.zoom_mag_step10 = saved_.mag_step10;
        d.dismiss(pm::DID_CANCEL);
    }
}

int run_simulation_dialog(ProgramState& state, pm::WindowServices& services) {
    // The logic object and the callback live on this stack frame, which is enough because the
    // modal run ends before the function returns.
    SimulationDialog logic(state, services, [&state, &services] { run_ephemeris_dialog(state, services); });
    return services.dialogs.run_modal(resources::simulation_control_dialog(), logic, services.main_window);
}

int run_zoom_animation_dialog(ProgramState& state, pm::WindowServices& services) {
    ZoomAnimationDialog logic(state, services);
    return services.dialogs.run_modal(resources::zoom_animation_control_dialog(), logic, services.main_window);
}

}  // namespace vespra::shell
