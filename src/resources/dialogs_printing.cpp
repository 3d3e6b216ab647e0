/*
 * Holds the layouts of the two printing dialogs as static tables, each built on the first call and
 * returned by reference. The controls are written as positional values, so a field added to or
 * moved within ControlTemplate would shift the meaning of each row here.
 */
#include "resources/dialogs_printing.h"

namespace vespra::resources {

using pm::ControlKind;
using pm::ControlTemplate;

// The sixth value is the parent, followed by row, column and span: radio button 752 lies in box
// 7501 at row 1, column 0. Ids 1 and 2 are the numbers of DID_OK and DID_CANCEL.
const pm::DialogTemplate& print_options_dialog() {
    static const pm::DialogTemplate layout{
        750,
        "Sky Chart print options",
        750,
        {
            {ControlKind::group_box, 7501, "Printing", 0, 0, 0, 0, 0, 2},
            {ControlKind::radio_button, 751, "~Queued printing (spool)", 0, 0, 7501, 0, 0},
            {ControlKind::radio_button, 752, "~Direct printing (send to default printer)", 0, 0, 7501, 1, 0},
            {ControlKind::group_box, 7502, "Colours", 0, 0, 0, 1, 0, 2},
            {ControlKind::radio_button, 753, "~Invert sky color", 0, 0, 7502, 0, 0},
            {ControlKind::radio_button, 754, "~What you see is what you get", 0, 0, 7502, 1, 0},
            {ControlKind::label, 0, "Number of ~copies:", 0, 0, 0, 2, 0},
            {ControlKind::entry, 756, "", 3, 0, 0, 2, 1, 1, 0, 5},
            {ControlKind::label, 0, "Printer:", 0, 0, 0, 3, 0},
            {ControlKind::read_only_entry, 757, "", 0, 0, 0, 3, 1, 1, 0, 40},
            {ControlKind::check_box, 758, "Print as ~vector graphics (sharp at any size)", 0, 0, 0, 4, 0, 2},
            {ControlKind::default_button, 1, "~Print", 0, 0, pm::button_row},
            {ControlKind::push_button, 565, "~Set Printer...", 0, 0, pm::button_row},
            {ControlKind::cancel_button, 2, "~Cancel", 0, 0, pm::button_row},
            {ControlKind::push_button, 755, "~Help", 0, 0, pm::button_row},
        }};
    return layout;
}

// The list starts out empty and shows 8 rows, so the printer names must be put in through id 851.
const pm::DialogTemplate& printer_selection_dialog() {
    static const pm::DialogTemplate layout{
        850,
        "Printer selection",
        850,
        {
            {ControlKind::label, 0, "Select a printer", 0, 0, 0, 0, 0},
            {ControlKind::list_box, 851, "", 8, 0, 0, 1, 0, 1, 0, 40},
            {ControlKind::default_button, 1, "~OK", 0, 0, pm::button_row},
            {ControlKind::cancel_button, 2, "~Cancel", 0, 0, pm::button_row},
            {ControlKind::push_button, 853, "~Help", 0, 0, pm::button_row},
        }};
    return layout;
}

}  // namespace vespra::resources
