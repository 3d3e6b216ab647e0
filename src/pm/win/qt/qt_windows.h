// The program's window ids (the owners of message boxes and dialogs) and the Qt widgets
// they stand for. The main window registers itself as its id; every dialog gets one while
// it is open.
#pragma once

#include <QWidget>

#include "pm/win/message_box.h"

namespace vespra::pm::qt {

void register_window(WindowId id, QWidget* widget);
void unregister_window(WindowId id);
// The widget of `id`, or the active window when `id` is 0 or unknown (may be nullptr).
QWidget* window_of(WindowId id);
// A fresh id for a dialog (from 20000 on).
WindowId next_window_id();

}  // namespace vespra::pm::qt
