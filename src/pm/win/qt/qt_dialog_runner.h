// Dialogs in Qt: real widgets built from a DialogTemplate — labels, entry fields with
// their limits, check boxes that wait for the logic, radio sets, push buttons with their
// mnemonics (Enter presses the default button, Esc the cancel button), list boxes, spin
// buttons with numbers or texts, group boxes, text viewers and bitmap areas — laid out in
// grids, and their events routed back to the DialogLogic by control id.
#pragma once

#include <functional>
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
    // What F1 in a dialog does: shows the dialog's help panel (its template's help_panel);
    // false when there is none.
    void set_help(std::function<bool(int panel)> help) { help_ = std::move(help); }

    // The dialog open under `id` (modal or modeless), or nullptr; tests use it to reach the
    // widgets.
    static QtDialog* dialog_of(WindowId id);
    // The most recently opened dialog still open, or nullptr.
    static QtDialog* newest_dialog();

private:
    std::function<bool(int)> help_;
};

}  // namespace vespra::pm::qt
