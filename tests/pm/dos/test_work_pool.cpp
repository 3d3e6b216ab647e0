// The work pool runs every task exactly once, on its workers or (with none) at once on the
// caller's thread; tasks submitted from several threads at a time all run, and the
// destructor runs what is still queued before it joins.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "pm/dos/work_pool.h"

namespace vespra::pm {
namespace {

TEST(WorkPool, RunsEveryTaskOnceAndEachFutureAfterItsTask) {
    for (const unsigned workers : {0u, 1u, 4u}) {
        WorkPool pool(workers);
        EXPECT_EQ(pool.workers(), workers);
        std::vector<int> runs(1000, 0);  // each task writes only its own element
        std::vector<std::future<void>> done;
        for (std::size_t i = 0; i < runs.size(); ++i) done.push_back(pool.submit([&runs, i] { ++runs[i]; }));
        for (std::size_t i = 0; i < runs.size(); ++i) {
            done[i].get();
            ASSERT_EQ(runs[i], 1) << workers << " workers, task " << i;
        }
    }
    // Without workers the task has run when submit returns, on the caller's thread.
    WorkPool inline_pool(0);
    std::thread::id ran_on;
    inline_pool.submit([&] { ran_on = std::this_thread::get_id(); });
    EXPECT_EQ(ran_on, std::this_thread::get_id());
}

TEST(WorkPool, SubmitsFromSeveralThreadsAndQueuedTasksRunBeforeTheDestructorReturns) {
    std::atomic<int> count{0};
    {
        WorkPool pool(3);
        std::vector<std::thread> submitters;
        for (int t = 0; t < 4; ++t)
            submitters.emplace_back([&] {
                for (int i = 0; i < 500; ++i) pool.submit([&] { count.fetch_add(1, std::memory_order_relaxed); });
            });
        for (std::thread& t : submitters) t.join();
    }
    EXPECT_EQ(count.load(), 2000);
    EXPECT_LE(shared_work_pool().workers(), 7u);
}

}  // namespace
}  // namespace vespra::pm
