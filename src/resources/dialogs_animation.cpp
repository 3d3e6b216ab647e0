/*
 * Builds the templates of two animation dialogs as plain data: ids, texts, grid cells and number
 * ranges. Small helpers fill one control each, two makers collect these into a template, and the
 * two public functions keep the finished template in a static and hand out a reference to it. No
 * setting is read or stored here; the ids set in these lists are what ties a control to the code
 * that handles it.
 */
#include "resources/dialogs_animation.h"

#include <string_view>

namespace vespra::resources {

namespace {

using pm::ControlKind;
using pm::ControlTemplate;
using pm::DialogTemplate;

// Group boxes of the layouts (ids of no control of the program's).
constexpr int group_mode = 9101;
constexpr int group_step = 9102;
constexpr int group_options = 9103;
constexpr int group_zoom = 9104;

// Group 0 puts the control straight into the dialog, while another value names its parent box. Row
// and column count within that parent, so cell (0, 0) can occur once in each box.
ControlTemplate at(ControlKind kind, int id, std::string_view text, int group, int row, int column, int span = 1) {
    ControlTemplate c;
    c.kind = kind;
    c.id = id;
    c.text = text;
    c.group = group;
    c.row = row;
    c.column = column;
    c.column_span = span;
    return c;
}

ControlTemplate group(int id, std::string_view text, int row, int column, int span = 1) {
    return at(ControlKind::group_box, id, text, 0, row, column, span);
}

// Labels share id 0, so none of them can be picked out by id; a label whose text must change needs
// an id of its own.
ControlTemplate label(std::string_view text, int group, int row, int column) {
    return at(ControlKind::label, 0, text, group, row, column);
}

// The range is held in two fields: spin 807 gets limit 0 and limit_high 23, so the hours stop
// short of a full day, which the days field counts.
ControlTemplate spin(int id, int low, int high, int group, int row, int column) {
    ControlTemplate c = at(ControlKind::spin_button, id, "", group, row, column);
    c.limit = low;
    c.limit_high = high;
    c.width = 5;
    return c;
}

ControlTemplate buttons(ControlKind kind, int id, std::string_view text, int column) {
    return at(kind, id, text, pm::button_row, 0, column);
}

DialogTemplate make_simulation_control() {
    DialogTemplate d{800, "Simulation control", help_simulation_control, {}};
    // Built ahead of the list because at() takes no limit or width. Its row 2 must match the row
    // of the "Cycle count:" label.
    ControlTemplate cycles = at(ControlKind::entry, 810, "", group_options, 2, 1);
    cycles.limit = 4;
    cycles.width = 6;
    d.controls = {
        group(group_mode, "Mode", 0, 0),
        at(ControlKind::radio_button, 804, "~Full refresh", group_mode, 0, 0),
        at(ControlKind::radio_button, 805, "~Photographic exposure", group_mode, 1, 0),
        group(group_step, "Step", 0, 1),
        label("Days:", group_step, 0, 0),
        spin(806, 0, 365, group_step, 0, 1),
        label("Hours:", group_step, 1, 0),
        spin(807, 0, 23, group_step, 1, 1),
        label("Minutes:", group_step, 2, 0),
        spin(808, 0, 59, group_step, 2, 1),
        group(group_options, "Options", 1, 0, 2),
        at(ControlKind::check_box, 801, "Force civil ~twilight", group_options, 0, 0, 2),
        at(ControlKind::check_box, 802, "~Backward in time", group_options, 1, 0, 2),
        label("Cycle count:", group_options, 2, 0),
        cycles,
        at(ControlKind::push_button, 767, "Set ~Ephemeris...", 0, 2, 0),
        buttons(ControlKind::default_button, pm::DID_OK, "OK", 0),
        buttons(ControlKind::cancel_button, pm::DID_CANCEL, "Cancel", 1),
        buttons(ControlKind::push_button, 809, "~Help", 2),
    };
    return d;
}

DialogTemplate make_zoom_animation_control() {
    // group_mode and group_options serve here again, which is no clash because each template has
    // its own list of controls.
    DialogTemplate d{820, "Zoom-animation control", help_zoom_animation_control, {}};
    d.controls = {
        group(group_zoom, "Zoom", 0, 0),
        label("Zoom factor:", group_zoom, 0, 0),
        spin(823, 2, 100, group_zoom, 0, 1),
        label("Number of steps:", group_zoom, 1, 0),
        spin(821, 1, 100, group_zoom, 1, 1),
        label("Magnitude in/decrease:", group_zoom, 2, 0),
        spin(822, 0, 20, group_zoom, 2, 1),
        group(group_mode, "Mode", 0, 1),
        at(ControlKind::radio_button, 827, "~Full refresh", group_mode, 0, 0),
        at(ControlKind::radio_button, 828, "~Photographic exposure", group_mode, 1, 0),
        at(ControlKind::check_box, 829, "~Keep star trails ", group_mode, 2, 0),
        group(group_options, "Start", 1, 0, 2),
        at(ControlKind::check_box, 824, "~Auto-start on invocation ", group_options, 0, 0),
        at(ControlKind::check_box, 825, "~Demo mode zooming", group_options, 1, 0),
        buttons(ControlKind::default_button, pm::DID_OK, "OK", 0),
        buttons(ControlKind::cancel_button, pm::DID_CANCEL, "Cancel", 1),
        buttons(ControlKind::push_button, 826, "~Help", 2),
    };
    return d;
}

}  // namespace

// The first call builds the template and later calls return the same object; the language makes
// this one-time setup thread-safe.
const DialogTemplate& simulation_control_dialog() {
    static const DialogTemplate d = make_simulation_control();
    return d;
}

const DialogTemplate& zoom_animation_control_dialog() {
    static const DialogTemplate d = make_zoom_animation_control();
    return d;
}

}  // namespace vespra::resources
