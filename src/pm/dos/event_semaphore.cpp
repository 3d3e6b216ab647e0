/*
 * Keeps a flag and a post counter under one mutex; a finished wait leaves the flag set, so only
 * reset makes later waits block.
 */
#include "pm/dos/event_semaphore.h"

#include <chrono>

namespace vespra::pm {

void EventSemaphore::post() {
    {
        std::lock_guard lock(mutex_);
        posted_ = true;
        ++post_count_;
    }
    posted_changed_.notify_all();
}

std::uint32_t EventSemaphore::reset() {
    std::lock_guard lock(mutex_);
    posted_ = false;
    const std::uint32_t count = post_count_;
    post_count_ = 0;
    return count;
}

bool EventSemaphore::wait(std::uint32_t timeout_ms) {
    std::unique_lock lock(mutex_);
    if (timeout_ms == wait_forever) {
        posted_changed_.wait(lock, [this] { return posted_; });
        return true;
    }
    // wait_for returns the flag's value at the end, so a post that arrives right at the timeout
    // still counts.
    return posted_changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                    [this] { return posted_; });
}

}  // namespace vespra::pm
