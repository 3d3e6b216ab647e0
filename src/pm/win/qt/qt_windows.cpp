/*
 * Maps window ids to widgets through QPointer, which turns null when its widget is destroyed, so
 * window_of then falls back to the active window instead of returning a dangling pointer, even
 * without unregister_window.
 */
#include "pm/win/qt/qt_windows.h"

#include <QApplication>
#include <QPointer>
#include <map>

namespace vespra::pm::qt {
namespace {

std::map<WindowId, QPointer<QWidget>>& windows() {
    static std::map<WindowId, QPointer<QWidget>> map;
    return map;
}

}  // namespace

void register_window(WindowId id, QWidget* widget) { windows()[id] = widget; }

void unregister_window(WindowId id) { windows().erase(id); }

QWidget* window_of(WindowId id) {
    const auto it = windows().find(id);
    if (it != windows().end() && !it->second.isNull()) return it->second.data();
    return QApplication::activeWindow();
}

WindowId next_window_id() {
    static WindowId next = 20000;
    return next++;
}

}  // namespace vespra::pm::qt
