/*
 * Opens dialogs from templates, either blocking until they end or returning a window id at once,
 * and finds open ones again by id. Both ways list and register the dialog before running its
 * initialisation, so code called from there can already look it up. The list is one static shared
 * by all runners, kept in opening order and pruned before each lookup.
 */
#include "pm/win/qt/qt_dialog_runner.h"

#include <QPointer>
#include <vector>

#include "pm/win/qt/qt_dialog.h"
#include "pm/win/qt/qt_windows.h"

namespace vespra::pm::qt {
namespace {

std::vector<QPointer<QtDialog>>& open_dialogs() {
    static std::vector<QPointer<QtDialog>> list;
    return list;
}

void forget_closed() {
    auto& list = open_dialogs();
    // A QPointer turns null when its dialog is destroyed. Dismissed ones are dropped too, since a
    // modeless dialog exists until its deferred deletion runs.
    std::erase_if(list, [](const QPointer<QtDialog>& d) { return d.isNull() || d->is_dismissed(); });
}

}  // namespace

QtDialogRunner::QtDialogRunner() = default;
QtDialogRunner::~QtDialogRunner() = default;

int QtDialogRunner::run_modal(const DialogTemplate& layout, DialogLogic& logic, WindowId owner) {
    const WindowId id = next_window_id();
    QtDialog dialog(layout, logic, id, window_of(owner));
    dialog.set_help(layout.help_panel, help_);
    register_window(id, &dialog);
    open_dialogs().push_back(&dialog);
    int result = dialog.result_code();
    if (dialog.initialise()) {
        dialog.setModal(true);
        dialog.exec();
    }
    result = dialog.result_code();
    unregister_window(id);
    forget_closed();
    // The dialog is a local object about to go away, so its entry is removed by address even if it
    // was never marked dismissed.
    std::erase_if(open_dialogs(), [&](const QPointer<QtDialog>& d) { return d.data() == &dialog; });
    return result;
}

WindowId QtDialogRunner::open_modeless(const DialogTemplate& layout, DialogLogic& logic, WindowId owner) {
    const WindowId id = next_window_id();
    auto* dialog = new QtDialog(layout, logic, id, window_of(owner));
    dialog->set_help(layout.help_panel, help_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    register_window(id, dialog);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, id] {
        unregister_window(id);
        // Deletion is deferred because this runs inside a signal the dialog itself is emitting.
        dialog->deleteLater();
    });
    open_dialogs().push_back(dialog);
    if (!dialog->initialise()) return 0;
    dialog->setModal(false);
    dialog->show();
    return id;
}

void QtDialogRunner::close_modeless(WindowId id) {
    // An unknown or already dismissed id finds nothing, so closing twice is harmless.
    if (QtDialog* d = dialog_of(id)) d->dismiss(DID_CANCEL);
}

QtDialog* QtDialogRunner::dialog_of(WindowId id) {
    forget_closed();
    for (const QPointer<QtDialog>& d : open_dialogs())
        if (!d.isNull() && d->window_id() == id) return d.data();
    return nullptr;
}

QtDialog* QtDialogRunner::newest_dialog() {
    forget_closed();
    return open_dialogs().empty() ? nullptr : open_dialogs().back().data();
}

}  // namespace vespra::pm::qt
