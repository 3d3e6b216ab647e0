/*
 * Delivers commands and timer ticks by id through the Qt event loop, which must run for either to
 * arrive.
 */
#include "pm/win/qt/qt_commands.h"

#include <QMetaObject>

namespace vespra::pm::qt {

void QtCommandPoster::post_command(int command_id) {
    QMetaObject::invokeMethod(
        this, [this, command_id] { dispatch_(command_id); }, Qt::QueuedConnection);
}

void QtTimers::start_timer(int timer_id, std::uint32_t interval_ms) {
    // The reference is to the map's own entry: a new id inserts null, and the timer made below is
    // stored there and reused by later starts.
    QTimer*& timer = timers_[timer_id];
    if (timer == nullptr) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, timer_id] { tick_(timer_id); });
    }
    timer->start(static_cast<int>(std::min<std::uint32_t>(interval_ms, 0x7FFFFFFF)));
}

void QtTimers::stop_timer(int timer_id) {
    const auto it = timers_.find(timer_id);
    if (it != timers_.end()) it->second->stop();
}

bool QtTimers::is_running(int timer_id) const {
    const auto it = timers_.find(timer_id);
    return it != timers_.end() && it->second->isActive();
}

}  // namespace vespra::pm::qt
