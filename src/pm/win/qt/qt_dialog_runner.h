// Dialogs in Qt: real widgets built from a DialogTemplate — labels, entry fields with
// their limits, check boxes that wait for the logic, radio sets, push buttons with their
// mnemonics (Enter presses the default button, Esc the cancel button), list boxes, spin
// buttons with numbers or texts, group boxes, text viewers and bitmap areas — laid out in
// grids, and their events routed back to the DialogLogic by control id.
#pragma once

#include <map>
#include <memory>

#include "pm/win/dialog.h"

namespace vespra::pm::qt {

class QtDialog;

class QtDialogRunner final : public DialogRunner {
public:
    QtDialogRunner();
    ~QtDialogRunner() override;
    int run_modal(const DialogTemplate& layout, DialogLogic& logic, WindowId owner) override;
    WindowId open_modeless(const DialogTemplate& layout, DialogLogic& logic, WindowId owner) override;
    void close_modeless(WindowId dialog) override;

    // The dialog open under `id` (modal or modeless), or nullptr; tests use it to reach the
    // widgets.
    static QtDialog* dialog_of(WindowId id);
    // The most recently opened dialog still open, or nullptr.
    static QtDialog* newest_dialog();
};

}  // namespace vespra::pm::qt
