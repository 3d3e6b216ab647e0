// The layout of a dialog as data: its id, title, help panel and controls, each control
// with its id, kind, text and limits and its place in a grid. The desktop program builds
// real widgets from it (grouped, aligned, in the listed tab order); the recording dialog
// of the tests uses it to know the kind of each control (which radio buttons form a set,
// which items are lists). Texts are code page 850; "~" marks the mnemonic letter.
#pragma once

#include <string_view>
#include <vector>

namespace vespra::pm {

enum class ControlKind {
    label,           // static text; id may be 0 unless the logic rewrites it
    entry,           // one-line entry field, `limit` characters at most
    read_only_entry, // an entry field the user cannot change
    check_box,       // toggled by the logic (see Dialog)
    radio_button,    // one of a set: the buttons with the same `group` and `radio_set`
    push_button,     // sends its id to DialogLogic::command
    default_button,  // a push button that Enter presses (OK)
    cancel_button,   // a push button that Esc presses (Cancel)
    list_box,        // single selection; `limit` = visible rows (0: natural)
    spin_button,     // whole numbers from `limit` to `limit_high`, or texts (spin_set_texts)
    group_box,       // a titled frame; controls with `group` = its id sit inside it
    text_viewer,     // read-only multi-line text, scrollable; `limit` = visible rows
    bitmap_area,     // a painted area the logic fills with a bitmap; `width`, `height` pels
};

struct ControlTemplate {
    ControlKind kind = ControlKind::label;
    int id = 0;
    std::string_view text{};
    int limit = 0;        // see ControlKind
    int limit_high = 0;   // spin buttons: the upper bound
    int group = 0;        // the id of the enclosing group box; 0 = the dialog body
    int row = 0;          // place in the enclosing grid
    int column = 0;
    int column_span = 1;
    int radio_set = 0;    // radio buttons: sets within one group
    int width = 0;        // entry fields: width in average characters; bitmap areas: pels
    int height = 0;       // bitmap areas: pels
};

// Push buttons in the group `button_row` are laid out in one row at the bottom of the
// dialog, in the order listed.
inline constexpr int button_row = -1;

// Where a dialog opens: in the middle of the screen (the program's rule for dialogs), or
// at the lower-left corner of the screen (the observation information window).
enum class DialogPlacement { centred, lower_left };

struct DialogTemplate {
    int id = 0;
    std::string_view title{};
    int help_panel = 0;   // 0: no help button panel
    std::vector<ControlTemplate> controls;  // in tab order
    DialogPlacement placement = DialogPlacement::centred;

    // The control with id `id`, or nullptr.
    const ControlTemplate* control(int control_id) const {
        for (const ControlTemplate& c : controls)
            if (c.id == control_id && c.id != 0) return &c;
        return nullptr;
    }
};

// Dismiss results and the ids of the standard buttons.
inline constexpr int DID_OK = 1;
inline constexpr int DID_CANCEL = 2;
inline constexpr int DID_ERROR = 0xFFFF;  // the dialog could not be created

}  // namespace vespra::pm
