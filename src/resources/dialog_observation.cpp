/*
 * Describes the observation dialog as data: a flat list of controls, each placed by group, row and
 * column. The three group boxes sit in group 0, and their ids serve as the group of the controls
 * inside them, whose rows and columns start again at 0. Buttons go to the shared button row
 * instead. Code that drives the dialog addresses controls by their numeric ids, so changing an id
 * here means changing it there too.
 */
#include "resources/dialog_observation.h"

namespace vespra::resources {

namespace {

using pm::ControlKind;
using K = ControlKind;

// Group boxes of the layout (ids of their own, outside the control ids).
constexpr int group_date = 1090;
constexpr int group_place = 1091;
constexpr int group_options = 1092;

// Makes one table row. The last three arguments are limit, width and span, so a row that needs a
// span must spell out the two before it: the daylight saving label passes 0, 0, 4 and covers
// columns 0 to 3. The year field passes 5, 6 for limit 5 and width 6, and keeps span 1.
pm::ControlTemplate at(K kind, int id, const char* text, int group, int row, int column, int limit = 0,
                       int width = 0, int span = 1) {
    // Fields not assigned below, such as limit_high and radio_set, keep the template's defaults,
    // so spin buttons and separate radio sets would need more than this helper.
    pm::ControlTemplate c;
    c.kind = kind;
    c.id = id;
    c.text = text;
    c.group = group;
    c.row = row;
    c.column = column;
    c.limit = limit;
    c.width = width;
    c.column_span = span;
    return c;
}

}  // namespace

const pm::DialogTemplate& observation_dialog() {
    // Built on the first call and shared by all callers, so the returned reference stays valid
    // until the program ends. Labels have id 0 and stand directly before the control they name;
    // keep each pair together when adding or moving rows.
    static const pm::DialogTemplate dialog{
        observation_dialog_id,
        "Observation Time and Place",
        1000,
        {
            // Date and time.
            at(K::group_box, group_date, "Date and local time", 0, 0, 0),
            at(K::label, 0, "~Year:", group_date, 0, 0),
            at(K::entry, 1035, "", group_date, 0, 1, 5, 6),
            at(K::label, 0, "~Month:", group_date, 0, 2),
            at(K::entry, 1036, "", group_date, 0, 3, 2, 3),
            at(K::label, 0, "Da~y:", group_date, 0, 4),
            at(K::entry, 1037, "", group_date, 0, 5, 2, 3),
            at(K::label, 0, "H~our:", group_date, 1, 0),
            at(K::entry, 1038, "", group_date, 1, 1, 2, 3),
            at(K::label, 0, "Mi~nute:", group_date, 1, 2),
            at(K::entry, 1039, "", group_date, 1, 3, 2, 3),
            at(K::label, 0, "~Second:", group_date, 1, 4),
            at(K::entry, 1040, "", group_date, 1, 5, 2, 3),
            at(K::label, 0, "Daylight sa~ving time (minutes):", group_date, 2, 0, 0, 0, 4),
            at(K::entry, 1034, "", group_date, 2, 5, 3, 4),
            // Place.
            at(K::group_box, group_place, "Place", 0, 1, 0),
            at(K::label, 0, "~City:", group_place, 0, 0, 0, 0, 2),
            at(K::list_box, 1004, "", group_place, 1, 0, 8, 28, 2),
            at(K::label, 0, "Time lag (hours:minutes):", group_place, 2, 0),
            at(K::read_only_entry, 1033, "", group_place, 2, 1, 6, 8),
            at(K::label, 0, "Longitude (degrees:minutes):", group_place, 3, 0),
            at(K::read_only_entry, 1031, "", group_place, 3, 1, 8, 8),
            at(K::label, 0, "Latitude (degrees:minutes):", group_place, 4, 0),
            at(K::read_only_entry, 1032, "", group_place, 4, 1, 7, 8),
            // Options.
            at(K::group_box, group_options, "Options", 0, 2, 0),
            at(K::check_box, 517, "Auto-re~fresh the chart, interval in minutes:", group_options, 0, 0),
            at(K::entry, 1041, "", group_options, 0, 1, 2, 3),
            at(K::check_box, 514, "~Lock current date/time (otherwise auto-refresh every Chart plot)", group_options, 1,
               0, 0, 0, 2),
            at(K::check_box, 515, "~Display Cityname and Chart date/time in Titlebar", group_options, 2, 0, 0, 0, 2),
            // Buttons.
            at(K::push_button, 516, "~Re-plot Chart", pm::button_row, 0, 0),
            at(K::default_button, 1, "~Apply Data", pm::button_row, 0, 1),
            at(K::cancel_button, 2, "~Dismiss", pm::button_row, 0, 2),
            at(K::push_button, 162, "~Photo", pm::button_row, 0, 3),
            at(K::push_button, 1003, "Help", pm::button_row, 0, 4),
        }};
    return dialog;
}

}  // namespace vespra::resources
