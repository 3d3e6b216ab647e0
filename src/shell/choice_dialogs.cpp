/*
 * Runs two radio-button dialogs that edit the program state directly. On opening, init copies the
 * current settings into the saved members and checks the matching radio; each click then writes
 * its choice straight to the state. OK therefore has nothing left to store and just closes, while
 * Cancel writes the saved copies back. Help commands are taken out first, before the buttons are
 * looked at.
 */
#include "shell/choice_dialogs.h"

#include <array>

#include "resources/dialogs_settings.h"

namespace vespra::shell {

namespace {

struct TwilightChoice {
    int id;
    bool on;
    std::int16_t depression;
};
constexpr std::array<TwilightChoice, 5> twilight_choices = {{
    {793, false, 999},
    {792, true, 0},
    {794, true, 6},
    {795, true, 12},
    {796, true, 18},
}};
constexpr int id_darkness = 793;
constexpr int id_astronomical = 796;

constexpr int id_autostart_off = 1101;
constexpr std::array<int, 6> autostart_view_radios = {1121, 1120, 1113, 1114, 1115, 1116};
constexpr int autostart_radio_offset = 100;  // radio id = chart command id + 100

}  // namespace

TwilightDialog::TwilightDialog(ProgramState& state, pm::WindowServices& services)
    : SettingsDialog(state, services, resources::help_twilight) {}

void TwilightDialog::init(pm::Dialog& dialog) {
    saved_on_ = state_.twilight_on;
    saved_depression_ = state_.twilight_depression;
    // Falls back to 796 when no row matches. With twilight on and a depression of 7, radio 796 is
    // checked, but the state keeps 7 until a radio is clicked, so OK alone does not change it.
    int chosen = id_astronomical;
    if (!state_.twilight_on) {
        chosen = id_darkness;
    } else {
        for (const TwilightChoice& c : twilight_choices)
            if (c.on && c.depression == state_.twilight_depression) chosen = c.id;
    }
    for (const TwilightChoice& c : twilight_choices) dialog.set_check(c.id, c.id == chosen);
}

void TwilightDialog::control(pm::Dialog&, int id, pm::ControlEvent event) {
    if (event != pm::ControlEvent::clicked) return;
    // An id that is not in the table matches no row and leaves the state as it was.
    for (const TwilightChoice& c : twilight_choices) {
        if (c.id != id) continue;
        state_.twilight_on = c.on;
        state_.twilight_depression = c.depression;
    }
}

void TwilightDialog::command(pm::Dialog& dialog, int id) {
    if (help_command(id)) return;
    if (id == pm::DID_OK) {
        dialog.dismiss(pm::DID_OK);
    } else if (id == pm::DID_CANCEL) {
        // The flag and the depression are restored together, since a click changes both.
        state_.twilight_on = saved_on_;
        state_.twilight_depression = saved_depression_;
        dialog.dismiss(pm::DID_CANCEL);
    }
}

AutoStartDialog::AutoStartDialog(ProgramState& state, pm::WindowServices& services)
    : SettingsDialog(state, services, resources::help_autostart) {}

void AutoStartDialog::init(pm::Dialog& dialog) {
    saved_on_ = state_.autostart_on;
    saved_view_ = state_.autostart_view;
    // For example view 1013 gives radio 1113. A view whose radio is not in the list leaves the
    // whole group unchecked.
    const int chosen = state_.autostart_on ? state_.autostart_view + autostart_radio_offset : id_autostart_off;
    dialog.set_check(id_autostart_off, chosen == id_autostart_off);
    for (int id : autostart_view_radios) dialog.set_check(id, id == chosen);
}

void AutoStartDialog::control(pm::Dialog&, int id, pm::ControlEvent event) {
    if (event != pm::ControlEvent::clicked) return;
    if (id == id_autostart_off) {
        state_.autostart_on = false;
        // Undoes a view picked earlier in this dialog: opening with 1013, clicking 1115 and then
        // 1101 leaves autostart off with 1013 stored, not 1015.
        state_.autostart_view = saved_view_;
        return;
    }
    for (int radio : autostart_view_radios) {
        if (radio != id) continue;
        state_.autostart_on = true;
        state_.autostart_view = static_cast<std::uint16_t>(id - autostart_radio_offset);
    }
}

void AutoStartDialog::command(pm::Dialog& dialog, int id) {
    if (help_command(id)) return;
    if (id == pm::DID_OK) {
        dialog.dismiss(pm::DID_OK);
    } else if (id == pm::DID_CANCEL) {
        state_.autostart_on = saved_on_;
        state_.autostart_view = saved_view_;
        dialog.dismiss(pm::DID_CANCEL);
    }
}

}  // namespace vespra::shell
