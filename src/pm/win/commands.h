// Commands and timers as the program's logic sees them. A command is posted by number to
// the main window and handled later by its command dispatch (never inside the call), the
// way a menu item, an accelerator or a toolbar button would send it. Timers are addressed
// by id and tick on the main thread.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace vespra::pm {

class CommandPoster {
public:
    virtual ~CommandPoster() = default;
    // Queues command `command_id` for the main window's dispatch; returns at once.
    virtual void post_command(int command_id) = 0;
};

class Timers {
public:
    virtual ~Timers() = default;
    // Starts (or restarts) timer `timer_id` ticking every `interval_ms` milliseconds.
    virtual void start_timer(int timer_id, std::uint32_t interval_ms) = 0;
    // Stops timer `timer_id`; nothing when it does not run.
    virtual void stop_timer(int timer_id) = 0;
};

// Remembers the posted commands in order (tests, the command line).
class RecordingCommandPoster final : public CommandPoster {
public:
    void post_command(int command_id) override { posted.push_back(command_id); }
    std::vector<int> posted;
};

// Remembers which timers run and at what interval.
class RecordingTimers final : public Timers {
public:
    void start_timer(int timer_id, std::uint32_t interval_ms) override { running[timer_id] = interval_ms; }
    void stop_timer(int timer_id) override { running.erase(timer_id); }
    bool is_running(int timer_id) const { return running.count(timer_id) != 0; }
    std::map<int, std::uint32_t> running;  // timer id -> interval, ms
};

}  // namespace vespra::pm
