// A critical section: a mutex that the threads sharing it enter in turn. The plot thread
// posts its end message inside one, so that the main thread never sees the end of a plot
// half done. Entering twice from one thread is not allowed.
#pragma once

#include <mutex>

namespace vespra::pm {

class CriticalSection {
public:
    void enter() { mutex_.lock(); }
    void leave() { mutex_.unlock(); }
    // For std::lock_guard and std::scoped_lock.
    void lock() { enter(); }
    void unlock() { leave(); }

private:
    std::mutex mutex_;
};

// Holds a critical section for the lifetime of the object.
using CriticalSectionGuard = std::lock_guard<CriticalSection>;

}  // namespace vespra::pm
