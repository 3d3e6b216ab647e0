/*
 * Builds four window layouts in code and hands each out as a reference to a template that is made
 * on first use and then kept. The makers set the id and title, then append controls one by one
 * with named fields; a field that is not named keeps its default. The toolbar dialog is generated
 * from a table and the text lines of the product window from an array, while the rest is written
 * out. Ids named in the header can be shared with the code that fills or handles the window.
 */
#include "resources/dialogs_furniture.h"

namespace vespra::resources {

using pm::ControlKind;
using pm::ControlTemplate;
using pm::DialogTemplate;

namespace {

// The 18 check boxes of dialog 546 in toolbar order, each with its picture beside it;
// the first nine in the left column, the others in the right one.
struct ToolbarEntry {
    int button;
    const char* label;
};
// The position in this table fixes the place on the screen, and the numbers do not ascend: 1312
// comes before 1311, and 1307 stands in fifteenth place. Sorting the table would move the boxes.
constexpr ToolbarEntry toolbar_entries[] = {
    {1301, "Refresh chart/start (abort)"},   {1302, "Observation date/time/place"},
    {1303, "Plot horizon view North"},       {1304, "Plot horizon view East"},
    {1305, "Plot horizon view South"},       {1306, "Plot horizon view West"},
    {1308, "Plot Zenith chart (Y-size)"},    {1309, "Set/plot sky Region (X-size)"},
    {1310, "Plot Constellation region"},     {1312, "Zoom in (decrease field)"},
    {1311, "Zoom out (increase field)"},     {1313, "Find planet, Sun or Moon"},
    {1314, "Find a star dialog"},            {1315, "Find a deep-sky Object"},
    {1307, "Set View Options dialog"},       {1317, "Include various names"},
    {1318, "Constellation settings dialog"}, {1316, "Display Information window"},
};
constexpr int toolbar_picture_offset = 1000;  // the picture beside box n is n + 1000

DialogTemplate make_toolbar_selection() {
    DialogTemplate d;
    d.id = 546;
    d.title = "Toolbar Smart-Icon selection";
    d.help_panel = 546;
    d.controls.push_back({.kind = ControlKind::group_box, .id = toolbar_selection_group,
                          .text = "Buttons shown in the toolbar"});
    int index = 0;
    for (const ToolbarEntry& e : toolbar_entries) {
        // Nine rows, then a new pair of columns. Index 10 (box 1311) gives row 1 and column 10 / 9
        // * 2 = 2, so its picture is in column 2 and its box in column 3. The division must come
        // first: for index 5 this gives 0, but 5 * 2 / 9 would give 1. A nineteenth entry would
        // open columns 4 and 5.
        const int row = index % 9;
        const int column = index / 9 * 2;
        d.controls.push_back({.kind = ControlKind::bitmap_area, .id = e.button + toolbar_picture_offset,
                              .group = toolbar_selection_group, .row = row, .column = column,
                              .width = 24, .height = 24});
        d.controls.push_back({.kind = ControlKind::check_box, .id = e.button, .text = e.label,
                              .group = toolbar_selection_group, .row = row, .column = column + 1});
        ++index;
    }
    // The buttons name no column, so the order of these calls is all that sets one apart from the
    // next within the row.
    d.controls.push_back({.kind = ControlKind::default_button, .id = pm::DID_OK, .text = "~OK", .group = pm::button_row});
    d.controls.push_back({.kind = ControlKind::push_button, .id = 548, .text = "~Update", .group = pm::button_row});
    d.controls.push_back({.kind = ControlKind::cancel_button, .id = pm::DID_CANCEL, .text = "~Cancel",
                          .group = pm::button_row});
    d.controls.push_back({.kind = ControlKind::push_button, .id = 547, .text = "~Help", .group = pm::button_row});
    return d;
}

DialogTemplate make_product_information() {
    DialogTemplate d;
    d.id = 26;
    d.title = "Product information";
    d.help_panel = 26;
    d.controls.push_back({.kind = ControlKind::bitmap_area, .id = product_logo_area, .row = 0, .column = 0,
                          .column_span = 3, .width = 400, .height = 150});
    d.controls.push_back({.kind = ControlKind::bitmap_area, .id = product_icon_area, .row = 1, .column = 0,
                          .width = 48, .height = 48});
    d.controls.push_back({.kind = ControlKind::label, .id = product_name_line, .text = "The VESPRA for OS/2",
                          .row = 1, .column = 1});
    d.controls.push_back({.kind = ControlKind::bitmap_area, .id = product_emblem_area, .row = 1, .column = 2,
                          .width = 48, .height = 48});
    // One text for each id from 33 to 38, six in all. If the id range in the header grows, a text
    // must be added here, or the loop below would index past the end of the array.
    static constexpr const char* lines[] = {
        "Version",
        "An interactive planetarium for the desktop:",
        "stars, deep-sky objects, the Sun, the Moon, the planets,",
        "comets and minor planets for any date, time and place.",
        "Catalogue sources are listed in SOURCES.md of the data.",
        "The Help menu and each dialog's Help button explain it.",
    };
    int row = 2;
    // Id and row advance together: id 33 takes lines[0] in row 2, and id 38 takes lines[5] in row
    // 7.
    for (int id = product_first_text_line; id <= product_last_text_line; ++id, ++row)
        d.controls.push_back({.kind = ControlKind::label, .id = id, .text = lines[id - product_first_text_line],
                              .row = row, .column = 0, .column_span = 3});
    d.controls.push_back({.kind = ControlKind::default_button, .id = pm::DID_OK, .text = "~Cancel",
                          .group = pm::button_row});
    d.controls.push_back({.kind = ControlKind::push_button, .id = product_whats_new_button, .text = "~What's new",
                          .group = pm::button_row});
    return d;
}

// The layout holds just an empty list and a button; the lines to show have to be put in through
// readme_list.
DialogTemplate make_readme() {
    DialogTemplate d;
    d.id = 20;
    d.title = "VESPRA - What's new";
    d.controls.push_back({.kind = ControlKind::list_box, .id = readme_list, .limit = 24, .row = 0, .column = 0,
                          .width = 90});
    d.controls.push_back({.kind = ControlKind::cancel_button, .id = pm::DID_CANCEL, .text = "~Cancel",
                          .group = pm::button_row});
    return d;
}

DialogTemplate make_information() {
    DialogTemplate d;
    d.id = 556;
    d.title = "Observation  Information";
    d.help_panel = 556;
    d.placement = pm::DialogPlacement::lower_left;
    d.controls.push_back({.kind = ControlKind::bitmap_area, .id = information_area, .row = 0, .column = 0,
                          .width = 420, .height = 440});
    // Go by the id and not by the text: this default button reads OK but carries DID_CANCEL, while
    // the one in the product window reads Cancel and carries DID_OK.
    d.controls.push_back({.kind = ControlKind::default_button, .id = pm::DID_CANCEL, .text = "~OK",
                          .group = pm::button_row});
    d.controls.push_back({.kind = ControlKind::push_button, .id = information_help_button, .text = "~Help",
                          .group = pm::button_row});
    return d;
}

}  // namespace

const DialogTemplate& toolbar_selection_dialog() {
    static const DialogTemplate d = make_toolbar_selection();
    return d;
}

const DialogTemplate& product_information_dialog() {
    static const DialogTemplate d = make_product_information();
    return d;
}

const DialogTemplate& readme_dialog() {
    static const DialogTemplate d = make_readme();
    return d;
}

const DialogTemplate& information_dialog() {
    static const DialogTemplate d = make_information();
    return d;
}

}  // namespace vespra::resources
