// A small pool of worker threads for work that a phase splits into independent pieces
// (the reduction and projection of a block of catalogue records). Tasks run in any order
// on any worker; each submit returns a future that the submitting thread waits on, so
// results are used in the order the caller chooses. A task must not throw and must not
// wait for another task of the same pool.
//
// Threads: submit may be called from any thread. The destructor finishes the queued
// tasks, then joins the workers.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace vespra::pm {

class WorkPool {
public:
    // A pool of `workers` threads; with 0, submit runs each task at once on the caller's
    // thread.
    explicit WorkPool(unsigned workers);
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    unsigned workers() const { return static_cast<unsigned>(threads_.size()); }
    // Queues the task; the future becomes ready when it has run.
    std::future<void> submit(std::function<void()> task);

private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// The process's pool, which the plot thread shares its catalogue work with (and commands
// their independent computations): one worker per processor beyond the submitting
// thread's own, at most 7, started on first use and kept for the process.
WorkPool& shared_work_pool();

}  // namespace vespra::pm
