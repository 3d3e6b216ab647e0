// Posted commands and timers by id on the Qt main thread: a posted command is delivered
// to the dispatch through the event queue (never inside post_command), a timer tick to
// the tick handler.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <map>

#include "pm/win/commands.h"

namespace vespra::pm::qt {

class QtCommandPoster final : public QObject, public CommandPoster {
    Q_OBJECT
public:
    explicit QtCommandPoster(std::function<void(int)> dispatch, QObject* parent = nullptr)
        : QObject(parent), dispatch_(std::move(dispatch)) {}
    // Safe from any thread: the command reaches the dispatch on this object's thread.
    void post_command(int command_id) override;

private:
    std::function<void(int)> dispatch_;
};

class QtTimers final : public QObject, public Timers {
    Q_OBJECT
public:
    explicit QtTimers(std::function<void(int)> tick, QObject* parent = nullptr)
        : QObject(parent), tick_(std::move(tick)) {}
    void start_timer(int timer_id, std::uint32_t interval_ms) override;
    void stop_timer(int timer_id) override;
    bool is_running(int timer_id) const;

private:
    std::function<void(int)> tick_;
    std::map<int, QTimer*> timers_;
};

}  // namespace vespra::pm::qt
