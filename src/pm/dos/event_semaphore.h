// An event semaphore: a flag that one thread posts and others wait for. Waiting returns
// at once while the semaphore is posted; reset clears it again. Posting wakes every
// waiter. Thread-safe.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace vespra::pm {

class EventSemaphore {
public:
    // Wait time that never runs out.
    static constexpr std::uint32_t wait_forever = 0xFFFFFFFFu;

    explicit EventSemaphore(bool posted = false) : posted_(posted) {}
    EventSemaphore(const EventSemaphore&) = delete;
    EventSemaphore& operator=(const EventSemaphore&) = delete;

    // Posts the semaphore and wakes all waiters.
    void post();
    // Clears the semaphore; returns the number of posts since the last reset.
    std::uint32_t reset();
    // Waits until the semaphore is posted, at most `timeout_ms` milliseconds (0: only
    // look). Returns true when it is posted, false when the time ran out.
    bool wait(std::uint32_t timeout_ms);

private:
    std::mutex mutex_;
    std::condition_variable posted_changed_;
    bool posted_;
    std::uint32_t post_count_ = 0;
};

}  // namespace vespra::pm
