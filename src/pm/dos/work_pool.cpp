/*
 * Runs tasks on a fixed set of threads that share one queue, guarded by one mutex and signalled by
 * one condition variable. submit hands out the future and wakes a worker, which runs the task with
 * the lock released.
 */
#include "pm/dos/work_pool.h"

#include <algorithm>

namespace vespra::pm {

WorkPool::WorkPool(unsigned workers) {
    threads_.reserve(workers);
    for (unsigned i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
}

WorkPool::~WorkPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
}

std::future<void> WorkPool::submit(std::function<void()> task) {
    std::packaged_task<void()> job(std::move(task));
    std::future<void> done = job.get_future();
    if (threads_.empty()) {
        job();
        return done;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
    return done;
}

void WorkPool::work() {
    for (;;) {
        std::packaged_task<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, nothing left
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        job();
    }
}

WorkPool& shared_work_pool() {
    // hardware_concurrency may return 0, so it is raised to 1 before the subtraction, which would
    // otherwise wrap: 4 processors give 3 workers, 16 give 7.
    static WorkPool pool(std::min(7u, std::max(1u, std::thread::hardware_concurrency()) - 1));
    return pool;
}

}  // namespace vespra::pm
