/*
 * Links the dialog's controls to members of the shared program state through tables of control
 * ids, so that one loop shows or changes a whole group. init must run first: it copies the
 * settings into `saved_` before a click can change them, and without that copy Cancel would write
 * back zeros, the signs included. control then edits the state directly, and command either keeps
 * those edits or puts the copy back.
 */
#include "shell/view_options_dialog.h"

#include <array>

#include "resources/dialogs_settings.h"

namespace vespra::shell {

namespace {

constexpr int id_rectangular = 121;
constexpr int id_mirror = 122;
constexpr int id_invert = 123;

// The check boxes that show one flag as it stands (the mirror box shows the opposite of
// `chart_unmirrored` and is handled apart).
struct FlagBox {
    int id;
    bool ProgramState::*flag;
};
// A new row is shown and toggled without further code, but Cancel restores it only if Saved, init
// and command carry it too.
constexpr std::array<FlagBox, 7> flag_boxes = {{
    {id_rectangular, &ProgramState::rectangular_chart},
    {id_invert, &ProgramState::chart_inverted},
    {124, &ProgramState::spectral_colours},
    {117, &ProgramState::invert_overlay_colour},
    {128, &ProgramState::cross_wire},
    {125, &ProgramState::coordinate_lines},
    {resources::id_label_declutter, &ProgramState::label_declutter},
}};

struct Choice {
    int id;
    std::int16_t value;
};
// The ids do not follow the values: 127 stores 1 and 126 stores 2.
constexpr std::array<Choice, 2> line_kinds = {{{127, 1}, {126, 2}}};
constexpr std::array<Choice, 3> grid_spacings = {{{2120, 3}, {118, 1}, {119, 2}}};

}  // namespace

ViewOptionsDialog::ViewOptionsDialog(ProgramState& state, pm::WindowServices& services)
    : SettingsDialog(state, services, resources::help_view_options) {}

void ViewOptionsDialog::show_checks(pm::Dialog& dialog) const {
    for (const FlagBox& box : flag_boxes) dialog.set_check(box.id, state_.*box.flag);
    dialog.set_check(id_mirror, !state_.chart_unmirrored);
}

void ViewOptionsDialog::init(pm::Dialog& dialog) {
    const ProgramState& s = state_;
    // The values are matched to Saved by position, so their order must be that of its declaration;
    // two flags swapped here would still compile.
    saved_ = Saved{s.rectangular_chart, s.chart_unmirrored, s.chart_inverted, s.spectral_colours,
                   s.invert_overlay_colour, s.cross_wire, s.coordinate_lines, s.label_declutter,
                   s.coordinate_lines_kind, s.grid_spacing, s.x_sign, s.y_sign};
    show_checks(dialog);
    for (const Choice& c : line_kinds) dialog.set_check(c.id, c.value == s.coordinate_lines_kind);
    // A spacing of 2 checks 119 and clears 2120 and 118; a value outside the table leaves all
    // three clear.
    for (const Choice& c : grid_spacings) dialog.set_check(c.id, c.value == s.grid_spacing);
}

void ViewOptionsDialog::control(pm::Dialog& dialog, int id, pm::ControlEvent event) {
    if (event != pm::ControlEvent::clicked) return;
    if (id == id_mirror) {
        state_.chart_unmirrored = !state_.chart_unmirrored;
        // A click on an unmirrored chart gives false, -1 and a checked box.
        state_.x_sign = state_.chart_unmirrored ? +1 : -1;
        dialog.set_check(id, !state_.chart_unmirrored);
        return;
    }
    for (const FlagBox& box : flag_boxes) {
        if (box.id != id) continue;
        state_.*box.flag = !(state_.*box.flag);
        dialog.set_check(id, state_.*box.flag);
        // The sense is opposite to that of the mirror box: here the checked box gives +1.
        if (id == id_invert) state_.y_sign = state_.chart_inverted ? +1 : -1;
        return;
    }
    for (const Choice& c : line_kinds)
        if (c.id == id) state_.coordinate_lines_kind = c.value;
    for (const Choice& c : grid_spacings)
        if (c.id == id) state_.grid_spacing = c.value;
}

void ViewOptionsDialog::command(pm::Dialog& dialog, int id) {
    if (help_command(id)) return;
    if (id == pm::DID_OK) {
        state_.settings_changed = true;
        dialog.dismiss(pm::DID_OK);
    } else if (id == pm::DID_CANCEL) {
        // The signs come from the copy and are not worked out from the flags, so they return
        // exactly as init found them.
        ProgramState& s = state_;
        s.rectangular_chart = saved_.rectangular_chart;
        s.chart_unmirrored = saved_.chart_unmirrored;
        s.chart_inverted = saved_.chart_inverted;
        s.spectral_colours = saved_.spectral_colours;
        s.invert_overlay_colour = saved_.invert_overlay_colour;
        s.cross_wire = saved_.cross_wire;
        s.coordinate_lines = saved_.coordinate_lines;
        s.label_declutter = saved_.label_declutter;
        s.coordinate_lines_kind = saved_.coordinate_lines_kind;
        s.grid_spacing = saved_.grid_spacing;
        s.x_sign = saved_.x_sign;
        s.y_sign = saved_.y_sign;
        dialog.dismiss(pm::DID_CANCEL);
    }
}

}  // namespace vespra::shell
