/*
 * Edits which objects an ephemeris covers, its interval and its number of points. Clicks change
 * the object flags in the state at once, while the two number fields are read only on OK; init
 * therefore saves all of these values for Cancel. sim_dialog_open is held at true while the dialog
 * is open and put back on either way out.
 */
#include "shell/ephemeris_dialog.h"

#include "resources/dialogs_settings.h"

namespace vespra::shell {

namespace {

constexpr int id_first_object = 771;
constexpr int id_last_object = 780;
// Box 771 is object 1 and box 780 is object 10, so slot 0 of ephemeris_objects has no box.
constexpr int object_id_offset = 770;  // check box id = object number + 770
constexpr int id_interval = 768;
constexpr int id_points = 769;
constexpr int id_simulation_button = 699;
constexpr int msg_zero_interval = 764;
constexpr int msg_points = 765;

}  // namespace

EphemerisDialog::EphemerisDialog(ProgramState& state, pm::WindowServices& services,
                                 std::function<void()> open_simulation_dialog)
    : SettingsDialog(state, services, resources::help_ephemerides),
      open_simulation_dialog_(std::move(open_simulation_dialog)) {}

void EphemerisDialog::init(pm::Dialog& dialog) {
    // Has to be worked out before sim_dialog_open is set to true below; afterwards the simulation
    // button would be disabled each time.
    const bool simulation_blocked =
        state_.sim_dialog_open || (state_.simulation_on && state_.plot_busy == plot_drawing);
    dialog.enable_item(id_simulation_button, !simulation_blocked && open_simulation_dialog_ != nullptr);
    // Closing puts the flag back as it was: opened from dialog 800, that dialog is still
    // open afterwards and must not be offered again from a second ephemerides dialog.
    sim_dialog_was_open_ = state_.sim_dialog_open;
    state_.sim_dialog_open = true;

    saved_points_ = state_.ephemeris_points;
    saved_interval_days_ = state_.ephemeris_interval_days;
    saved_on_ = state_.ephemeris_on;
    saved_objects_ = state_.ephemeris_objects;

    for (int id = id_first_object; id <= id_last_object; ++id)
        dialog.set_check(id, state_.ephemeris_objects[static_cast<std::size_t>(id - object_id_offset)] != 0);
    dialog.set_text_limit(id_interval, 10);
    // Three characters are enough for the largest accepted count, 999.
    dialog.set_text_limit(id_points, 3);
    dialog.set_item_text(id_interval, format_number("%.2f", state_.ephemeris_interval_days));
    dialog.set_item_text(id_points, format_number("%d", static_cast<int>(state_.ephemeris_points)));
}

void EphemerisDialog::control(pm::Dialog& dialog, int id, pm::ControlEvent event) {
    if (event != pm::ControlEvent::clicked || id < id_first_object || id > id_last_object) return;
    std::int32_t& on = state_.ephemeris_objects[static_cast<std::size_t>(id - object_id_offset)];
    // Any non-zero value counts as on and becomes 0, so a click leaves just 0 or 1.
    on = on != 0 ? 0 : 1;
    dialog.set_check(id, on != 0);
}

void EphemerisDialog::command(pm::Dialog& dialog, int id) {
    if (help_command(id)) return;
    if (id == id_simulation_button) {
        if (open_simulation_dialog_) open_simulation_dialog_();
        return;
    }
    if (id == pm::DID_OK) {
        // A text that is no number is refused like every decimal field.
        const std::optional<double> interval = read_decimal_number(dialog.item_text(id_interval));
        // Returns with the dialog still open and the interval in the state unchanged.
        if (!interval) return refuse_field(dialog, id_interval, msg_value_out_of_range);
        // Stored before the zero test and the points check, so a refused OK can already have
        // changed the interval; Cancel restores it from saved_interval_days_.
        state_.ephemeris_interval_days = *interval;
        if (*interval == 0.0) {
            services_.messages.show_message(dialog.window_id(), msg_zero_interval, pm::MB_MOVEABLE_OK, true);
            dialog.set_focus(id_interval);
            return;
        }
        const std::optional<long> points = range_check(dialog, id_points, 1, 999, msg_points);
        if (!points) return;
        state_.ephemeris_points = static_cast<std::int32_t>(*points);
        // Derived from the check boxes: with objects 3 and 7 ticked it ends as 1, with none ticked
        // it stays 0.
        state_.ephemeris_on = 0;
        for (int object = 1; object <= id_last_object - object_id_offset; ++object)
            if (state_.ephemeris_objects[static_cast<std::size_t>(object)] != 0) state_.ephemeris_on = 1;
        state_.sim_dialog_open = sim_dialog_was_open_;
        dialog.dismiss(pm::DID_OK);
    } else if (id == pm::DID_CANCEL) {
        state_.ephemeris_points = saved_points_;
        state_.ephemeris_interval_days = saved_interval_days_;
        state_.ephemeris_on = saved_on_;
        state_.ephemeris_objects = saved_objects_;
        state_.sim_dialog_open = sim_dialog_was_open_;
        dialog.dismiss(pm::DID_CANCEL);
    }
}

int run_ephemeris_dialog(ProgramState& state, pm::WindowServices& services,
                         std::function<void()> open_simulation_dialog) {
    EphemerisDialog logic(state, services, std::move(open_simulation_dialog));
    return services.dialogs.run_modal(resources::ephemeris_dialog(), logic, services.main_window);
}

}  // namespace vespra::shell
