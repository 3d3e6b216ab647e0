// Dialogs as the program's logic sees them: controls addressed by id, and a dialog
// procedure (DialogLogic) that the window system calls when the dialog opens, when a
// push button is pressed and when a control is used. The logic of every dialog is plain
// C++ against these interfaces: the desktop program runs it in real widgets built from a
// DialogTemplate, tests drive it through RecordingDialog without a display.
//
// Texts are code page 850 bytes. Check boxes do not change their state by themselves: a
// click sends ControlEvent::clicked and the logic sets the state with set_check. Radio
// buttons check themselves (and uncheck the others of their set) before `clicked` is
// sent. Enter presses the default button and Esc the cancel button (DID_OK, DID_CANCEL).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pm/gpi/bitmap.h"
#include "pm/gpi/rgb_image.h"
#include "pm/win/dialog_template.h"
#include "pm/win/message_box.h"

namespace vespra::pm {

enum class ControlEvent {
    clicked,   // check box, radio button (push buttons go to command())
    selected,  // a list box selection changed
    entered,   // a list item was double-clicked or Enter pressed on it
    changed,   // an entry field's text or a spin button's value changed
};

class Dialog {
public:
    virtual ~Dialog() = default;

    virtual WindowId window_id() const = 0;  // owner for the dialog's message boxes
    virtual void set_title(std::string_view text) = 0;
    virtual std::string title() const = 0;

    virtual void set_item_text(int id, std::string_view text) = 0;
    virtual std::string item_text(int id) const = 0;
    virtual void set_text_limit(int id, int max_chars) = 0;
    virtual void set_check(int id, bool on) = 0;
    virtual bool is_checked(int id) const = 0;
    virtual void enable_item(int id, bool on) = 0;
    virtual bool is_enabled(int id) const = 0;
    virtual void show_item(int id, bool on) = 0;
    virtual bool is_shown(int id) const = 0;
    virtual void set_focus(int id) = 0;
    virtual void set_read_only(int id, bool on) = 0;

    // List boxes: items appended in order; selection -1 = none.
    virtual void list_clear(int id) = 0;
    virtual void list_insert(int id, std::string_view text) = 0;
    virtual int list_count(int id) const = 0;
    virtual std::string list_item_text(int id, int index) const = 0;
    virtual void list_select(int id, int index) = 0;
    virtual int list_selection(int id) const = 0;

    // Spin buttons: whole numbers within limits, or a list of texts (value = its index).
    virtual void spin_set_limits(int id, int low, int high) = 0;
    virtual void spin_set_texts(int id, const std::vector<std::string>& texts) = 0;
    virtual void spin_set_value(int id, int value) = 0;
    virtual int spin_value(int id) const = 0;

    // Bitmap areas: the picture shown (copied), palette bitmap or true colour.
    virtual void set_item_bitmap(int id, const Bitmap& bitmap) = 0;
    virtual void set_item_image(int id, const RgbImage& image) = 0;

    // Timers of the dialog: timer `timer_id` ticks every `interval_ms` milliseconds and
    // calls DialogLogic::timer until it is stopped or the dialog closes. (A dialog
    // without timers, such as a test's probe, ignores them.)
    virtual void start_timer(int /*timer_id*/, std::uint32_t /*interval_ms*/) {}
    virtual void stop_timer(int /*timer_id*/) {}

    // Closes the dialog; run_modal returns `result`.
    virtual void dismiss(int result) = 0;
};

// The dialog procedure.
class DialogLogic {
public:
    virtual ~DialogLogic() = default;
    // The dialog exists with the template's controls; set them from the settings.
    virtual void init(Dialog& dialog) = 0;
    // A push button was pressed (DID_OK by Enter, DID_CANCEL by Esc or the close box).
    virtual void command(Dialog& dialog, int id) = 0;
    // A control was used.
    virtual void control(Dialog&, int /*id*/, ControlEvent /*event*/) {}
    // The dialog's bitmap area `id` was resized to `width` x `height` pels.
    virtual void resized(Dialog&, int /*id*/, int /*width*/, int /*height*/) {}
    // Timer `timer_id` of the dialog ticked (Dialog::start_timer).
    virtual void timer(Dialog&, int /*timer_id*/) {}
};

class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    // Runs the dialog modally, centred on the screen; returns the dismiss result, or
    // DID_ERROR when it cannot be created.
    virtual int run_modal(const DialogTemplate& layout, DialogLogic& logic, WindowId owner) = 0;
    // Opens the dialog modeless; `logic` must outlive it. Returns its window id, 0 on
    // failure. dismiss() or close_modeless closes it.
    virtual WindowId open_modeless(const DialogTemplate& layout, DialogLogic& logic,
                                   WindowId owner) = 0;
    virtual void close_modeless(WindowId dialog) = 0;
};

}  // namespace vespra::pm
