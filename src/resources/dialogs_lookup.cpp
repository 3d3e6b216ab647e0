/*
 * Builds the layouts of the lookup windows from a few helpers that each fill one control. A maker
 * creates a template from id, title and help panel with an empty control list, then assigns the
 * whole list at once. Layouts that do not change are built on the first call and kept in a static,
 * so callers share one object by reference. The photo viewer is the exception: its size depends on
 * the arguments, so it is built anew and returned by value.
 */
#include "resources/dialogs_lookup.h"

namespace vespra::resources {

namespace {

using pm::ControlKind;
using pm::ControlTemplate;
using pm::DialogTemplate;

// Frames the "Search by" box in both the star and the deep-sky search; controls inside the box
// name it as their group.
constexpr int group_1 = 9001;

// The argument "in" is the parent: 0 for the dialog itself, the id of a group box, or
// pm::button_row for the row of buttons.
ControlTemplate control(ControlKind kind, int id, std::string_view text, int in, int row, int column, int span = 1) {
    ControlTemplate c;
    c.kind = kind;
    c.id = id;
    c.text = text;
    c.group = in;
    c.row = row;
    c.column = column;
    c.column_span = span;
    return c;
}

// Reserves an area of the given size; the template names no picture to show in it. With the
// default arguments the area takes the first cell of the dialog.
ControlTemplate picture(int id, int width, int height, int row = 0, int column = 0, int span = 1) {
    ControlTemplate c = control(ControlKind::bitmap_area, id, "", 0, row, column, span);
    c.width = width;
    c.height = height;
    return c;
}

// The row count goes into limit, the same field that the number entries of the search dialogs set
// to 6, so its meaning depends on the kind of control.
ControlTemplate list(int id, int rows, int in, int row, int column, int span = 1) {
    ControlTemplate c = control(ControlKind::list_box, id, "", in, row, column, span);
    c.limit = rows;
    return c;
}

ControlTemplate button(ControlKind kind, int id, std::string_view text, int column) {
    return control(kind, id, text, pm::button_row, 0, column);
}

DialogTemplate make_identify() {
    DialogTemplate d{160, "Identify objects ", 160, {}};
    // The default button uses id_find_more, which equals DID_OK, so a handler sees the standard OK
    // id when more objects are asked for. The last argument of each button is its column, 0 to 7;
    // a button put in between means renumbering those after it.
    d.controls = {
        picture(id_identify_picture, identify_picture_width, identify_picture_height),
        button(ControlKind::default_button, id_find_more, "Find ~More", 0),
        button(ControlKind::cancel_button, pm::DID_CANCEL, "~Cancel", 1),
        button(ControlKind::push_button, id_controls, "C~ontrols", 2),
        button(ControlKind::push_button, id_photo, "~Photo", 3),
        button(ControlKind::push_button, id_notes, "~Notes", 4),
        button(ControlKind::push_button, id_edit_notes, "~Edit Notes", 5),
        button(ControlKind::push_button, id_text, "~Text", 6),
        button(ControlKind::push_button, lookup_help_button, "~Help", 7),
    };
    return d;
}

// The help panel is set although the layout has no Help button of its own.
DialogTemplate make_notes() {
    DialogTemplate d{168, "Object Notes", 168, {}};
    d.controls = {
        list(id_notes_list, 20, 0, 0, 0),
        button(ControlKind::cancel_button, pm::DID_CANCEL, "~Cancel", 0),
    };
    return d;
}

DialogTemplate make_constellation_select() {
    DialogTemplate d{154, "Select Constellation sky region", 154, {}};
    // "Plot Region" is this dialog's OK button, since id_plot_region equals DID_OK. The other
    // actions have ids of their own, 1541 to 1544, so they can be told apart from the two standard
    // commands.
    d.controls = {
        list(id_constellation_list, 16, 0, 0, 0),
        button(ControlKind::default_button, id_plot_region, "~Plot Region", 0),
        button(ControlKind::push_button, id_constellation_edit_notes, "~Edit Notes", 1),
        button(ControlKind::push_button, id_constellation_notes, "~Notes", 2),
        button(ControlKind::push_button, id_constellation_text, "~Text", 3),
        button(ControlKind::push_button, id_constellation_settings, "~Settings...", 4),
        button(ControlKind::cancel_button, pm::DID_CANCEL, "~Cancel", 5),
        button(ControlKind::push_button, lookup_help_button, "~Help", 6),
    };
    return d;
}

DialogTemplate make_star_search() {
    DialogTemplate d{180, "Star search", 180, {}};
    // Built ahead of the list because control() takes no limit or width. It sits in row 3, column
    // 1 of the box, next to its label; the radio buttons above span both columns, so their long
    // texts do not widen the label column.
    ControlTemplate number = control(ControlKind::entry, id_star_number, "", group_1, 3, 1);
    number.limit = 6;
    number.width = 8;
    d.controls = {
        control(ControlKind::group_box, group_1, "Search by", 0, 0, 0),
        control(ControlKind::radio_button, id_star_common, "~Common names", group_1, 0, 0, 2),
        control(ControlKind::radio_button, id_star_bs, "~Bright Star Catalogue number", group_1, 1, 0, 2),
        control(ControlKind::radio_button, id_star_sao, "~SAO Catalogue number", group_1, 2, 0, 2),
        control(ControlKind::label, 0, "~Number:", group_1, 3, 0),
        number,
        list(id_star_list, 14, 0, 0, 1),
        button(ControlKind::default_button, pm::DID_OK, "~Find Star", 0),
        button(ControlKind::cancel_button, pm::DID_CANCEL, "~Cancel", 1),
        button(ControlKind::push_button, lookup_help_button, "~Help", 2),
    };
    return d;
}

DialogTemplate make_deep_sky_search() {
    DialogTemplate d{190, "Deep-sky object search", 190, {}};
    // One more radio button than in the star search, so the number field and its label move down
    // to row 4; the two rows must stay equal. The label marks u as its mnemonic because N is taken
    // by the NGC button.
    ControlTemplate number = control(ControlKind::entry, id_dso_number, "", group_1, 4, 1);
    number.limit = 6;
    number.width = 8;
    d.controls = {
        control(ControlKind::group_box, group_1, "Search by", 0, 0, 0),
        control(ControlKind::radio_button, id_dso_common, "~Common names", group_1, 0, 0, 2),
        control(ControlKind::radio_button, id_dso_alternative, "~Alternative names index", group_1, 1, 0, 2),
        control(ControlKind::radio_button, id_dso_ngc, "~NGC number", group_1, 2, 0, 2),
        control(ControlKind::radio_button, id_dso_ic, "~IC number", group_1, 3, 0, 2),
        control(ControlKind::label, 0, "N~umber:", group_1, 4, 0),
        number,
        list(id_dso_list, 14, 0, 0, 1),
        button(ControlKind::default_button, pm::DID_OK, "~Find Object", 0),
        button(ControlKind::cancel_button, pm::DID_CANCEL, "~Cancel", 1),
        button(ControlKind::push_button, lookup_help_button, "~Help", 2),
    };
    return d;
}

DialogTemplate make_solar_system_search() {
    DialogTemplate d{290, "Search for Solar system object", 290, {}};
    // "Set Simulation..." is placed in row 2 of the dialog itself and not in the button row, so it
    // stands below the lock check box, apart from the standard buttons.
    d.controls = {
        list(id_body_list, 10, 0, 0, 0, 2),
        control(ControlKind::check_box, id_lock_on, "~Lock simulation on Planet, Sun or Moon", 0, 1, 0, 2),
        control(ControlKind::push_button, id_set_simulation, "Set S~imulation...", 0, 2, 0),
        button(ControlKind::default_button, pm::DID_OK, "~Find Object", 0),
        button(ControlKind::cancel_button, pm::DID_CANCEL, "~Cancel", 1),
        button(ControlKind::push_button, lookup_help_button, "~Help", 2),
    };
    return d;
}

DialogTemplate make_jupiter_moons() {
    DialogTemplate d{541, "Jupiter's Moons", 541, {}};
    d.controls = {
        picture(id_moons_picture, moons_picture_width, moons_picture_height),
        button(ControlKind::cancel_button, pm::DID_CANCEL, "~Dismiss", 0),
        button(ControlKind::push_button, lookup_help_button, "~Help", 1),
    };
    return d;
}

}  // namespace

// The static is filled on the first call, and callers get a const reference that stays valid while
// the program runs. The one-line functions further down work the same way.
const DialogTemplate& identify_dialog() { static const DialogTemplate d = make_identify(); return d; }
// Returned by value because a static would keep the size of the first photo for all later ones.
// The window has no buttons, and its help panel is 0 where the other layouts give their dialog
// number.
DialogTemplate photo_viewer_dialog(int width, int height) {
    DialogTemplate d{166, "Object Picture", 0, {}};
    d.controls = {picture(id_photo_picture, width, height)};
    return d;
}
const DialogTemplate& notes_dialog() { static const DialogTemplate d = make_notes(); return d; }
const DialogTemplate& constellation_select_dialog() { static const DialogTemplate d = make_constellation_select(); return d; }
const DialogTemplate& star_search_dialog() { static const DialogTemplate d = make_star_search(); return d; }
const DialogTemplate& deep_sky_search_dialog() { static const DialogTemplate d = make_deep_sky_search(); return d; }
const DialogTemplate& solar_system_search_dialog() { static const DialogTemplate d = make_solar_system_search(); return d; }
const DialogTemplate& jupiter_moons_dialog() { static const DialogTemplate d = make_jupiter_moons(); return d; }

}  // namespace vespra::resources
