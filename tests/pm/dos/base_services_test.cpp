// The small base services: the event semaphore hands a frame over between threads and
// times out, the critical section excludes, the clock gives local civil fields in the
// process's time zone (and a failure for instants it cannot express), and a beep rings
// the bell only on a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pm/dos/beep.h"
#include "pm/dos/critical_section.h"
#include "pm/dos/date_time.h"
#include "pm/dos/event_semaphore.h"
#include "pm/dos/sleep.h"

namespace vespra::pm {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Posts are counted and a wait does not use them up: after two posts both waits succeed, and
// reset() returns 2 while clearing the semaphore. The next wait therefore fails and a second
// reset() returns 0.
TEST(EventSemaphore, WaitTimesOutUnlessPostedAndResetClearsIt) {
    EventSemaphore sem;
    // Taken before the wait begins, so the measured span covers the whole 50 ms; a steady clock
    // cannot be set back in between.
    const auto start = Clock::now();
    EXPECT_FALSE(sem.wait(50));
    EXPECT_GE(Clock::now() - start, milliseconds(50));
    EXPECT_FALSE(sem.wait(0));

    sem.post();
    sem.post();
    EXPECT_TRUE(sem.wait(0));
    EXPECT_TRUE(sem.wait(EventSemaphore::wait_forever));  // still posted: returns at once
    EXPECT_EQ(sem.reset(), 2u);
    EXPECT_FALSE(sem.wait(0));
    EXPECT_EQ(sem.reset(), 0u);

    // A semaphore constructed with true starts out posted, so even a wait of no length succeeds.
    EXPECT_TRUE(EventSemaphore(true).wait(0));
}

// Each round is one reset, one request and one wait, and the painter answers a request with
// exactly one post. The counters then move in step, which is what the check after the wait relies
// on.
TEST(EventSemaphore, HandsFramesOverBetweenTwoThreads) {
    // The animation handshake: the drawing thread resets, asks for a paint and waits; the
    // painting thread posts after each paint.
    EventSemaphore frame_shown;
    // Both threads touch these three without a lock, so they have to be atomic.
    std::atomic<int> painted{0};
    std::atomic<int> requested{0};
    std::atomic<bool> stop{false};
    std::thread painter([&] {
        int seen = 0;
        while (!stop) {
            // The last request served is remembered, so that the spinning loop paints once per
            // request and not once per turn.
            if (requested > seen) {
                seen = requested;
                // Counted before the post: the drawing thread may run as soon as the post is made,
                // and it compares this number at once.
                ++painted;
                frame_shown.post();
            }
            std::this_thread::yield();
        }
    });
    for (int frame = 1; frame <= 50; ++frame) {
        // The reset has to come before the request. The other way round, the painter could post in
        // between, the reset would wipe out that post, and the wait would run its full 20 seconds
        // and fail.
        frame_shown.reset();
        requested = frame;
        ASSERT_TRUE(frame_shown.wait(20000)) << frame;
        // No further request is made until this frame is checked, so the count cannot have run
        // ahead.
        EXPECT_EQ(painted, frame);
    }
    // The painter leaves its loop only on this flag; joining first would wait for ever.
    stop = true;
    painter.join();
}

TEST(EventSemaphore, APostWakesAWaiterBeforeItsTimeout) {
    EventSemaphore sem;
    std::thread poster([&] {
        // The pause makes it likely that the main thread is already waiting. If the post should
        // come first all the same, the wait finds it still posted and the test passes too.
        std::this_thread::sleep_for(milliseconds(20));
        sem.post();
    });
    const auto start = Clock::now();
    EXPECT_TRUE(sem.wait(20000));
    // Half the timeout: a wait that merely ran out would take 20 seconds and fail here, while a
    // slow machine still has ample time.
    EXPECT_LT(Clock::now() - start, milliseconds(10000));
    poster.join();
}

// Four threads add 20000 each, 80000 in all. The addition is a separate read and write, so two
// threads inside at once could lose an update and leave the sum short.
TEST(CriticalSection, LetsOneThreadInAtATime) {
    CriticalSection section;
    long counter = 0;  // unsynchronised except by the section
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                // Declared inside the loop, so the section is left and entered anew for each
                // addition and the threads really compete for it.
                CriticalSectionGuard guard(section);
                counter = counter + 1;
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(counter, 80000);
}

TEST(Sleep, LastsAtLeastTheGivenTime) {
    const auto start = Clock::now();
    sleep_ms(30);
    EXPECT_GE(Clock::now() - start, milliseconds(30));
    sleep_ms(0);
}

// Runs a body with the process time zone set to `tz`, restoring it afterwards.
class TimeZone {
public:
    explicit TimeZone(const char* tz) {
        // Copied into a string, because the pointer from getenv need not survive the setenv below.
        if (const char* old = std::getenv("TZ")) saved_ = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    // A variable that was not set before is removed again, not set to an empty text, and tzset()
    // makes the C library take up the restored value.
    ~TimeZone() {
        if (saved_) ::setenv("TZ", saved_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty when TZ was not set at all, which differs from TZ set to an empty text.
    std::optional<std::string> saved_;
};

// The expected rows fix the conventions: weekdays count from Sunday as 0, the zone is in minutes
// west of UT (300 for EST, -120 for CEST), and nanoseconds are cut down to hundredths, so
// 990000000 gives 99 and 5000000 gives 0. The January instant falls on the 16th in Central Europe
// but still on the 15th in New York.
TEST(DateTime, LocalFieldsFollowTheTimeZoneAndDaylightSaving) {
    struct Case {
        const char* tz;
        std::int64_t unix_seconds;
        std::int64_t nanoseconds;
        DateTime expected;
    };
    // Unix times from the civil dates: 2024-07-01 12:00:00 UT = 1719835200,
    // 2024-01-15 23:30:00 UT = 1705361400, 2000-01-01 12:00:00 UT = 946728000.
    const Case cases[] = {
        {"UTC0", 946728000, 0, {2000, 1, 1, 12, 0, 0, 0, 6, 0}},  // a Saturday
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1719835200, 990000000, {2024, 7, 1, 14, 0, 0, 99, 1, -120}},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1705361400, 5000000, {2024, 1, 16, 0, 30, 0, 0, 2, -60}},
        {"EST5EDT,M3.2.0,M11.1.0", 1705361400, 0, {2024, 1, 15, 18, 30, 0, 0, 1, 300}},
        {"UTC0", -1, 0, {1969, 12, 31, 23, 59, 59, 0, 3, 0}},
    };
    for (const Case& c : cases) {
        // Lives for one round only, so each case starts from the process's own zone.
        TimeZone zone(c.tz);
        const auto dt = local_date_time_at(c.unix_seconds, c.nanoseconds);
        ASSERT_TRUE(dt) << c.unix_seconds;
        const DateTime& e = c.expected;
        EXPECT_EQ(dt->year, e.year) << c.unix_seconds;
        EXPECT_EQ(dt->month, e.month) << c.unix_seconds;
        EXPECT_EQ(dt->day, e.day) << c.unix_seconds;
        EXPECT_EQ(dt->hours, e.hours) << c.unix_seconds;
        EXPECT_EQ(dt->minutes, e.minutes) << c.unix_seconds;
        EXPECT_EQ(dt->seconds, e.seconds) << c.unix_seconds;
        EXPECT_EQ(dt->hundredths, e.hundredths) << c.unix_seconds;
        EXPECT_EQ(dt->weekday, e.weekday) << c.unix_seconds;
        EXPECT_EQ(dt->timezone_minutes, e.timezone_minutes) << c.tz;
    }
}

TEST(DateTime, InstantsBeyondTheCalendarGiveTheFailureResult) {
    TimeZone zone("UTC0");
    // The year of this instant does not fit the calendar fields.
    EXPECT_FALSE(local_date_time_at(std::numeric_limits<std::int64_t>::max(), 0));
    // The nanoseconds have to lie in 0 to 999999999; one past either end is refused, not carried
    // into the seconds.
    EXPECT_FALSE(local_date_time_at(0, 1000000000));
    EXPECT_FALSE(local_date_time_at(0, -1));
}

// The reading is turned back into Unix seconds and must lie between two readings of time() taken
// around it. The zone is UTC0 so that timegm(), which takes its fields as UT, is the exact
// inverse.
TEST(DateTime, TheSystemClockReadsTheCurrentInstant) {
    TimeZone zone("UTC0");
    const time_t before = ::time(nullptr);
    const auto now = query_date_time();
    const time_t after = ::time(nullptr);
    ASSERT_TRUE(now);
    struct tm fields {};
    // struct tm counts years from 1900 and months from 0.
    fields.tm_year = now->year - 1900;
    fields.tm_mon = now->month - 1;
    fields.tm_mday = now->day;
    fields.tm_hour = now->hours;
    fields.tm_min = now->minutes;
    fields.tm_sec = now->seconds;
    const time_t read = ::timegm(&fields);
    EXPECT_GE(read, before);
    EXPECT_LE(read, after);
    EXPECT_EQ(now->timezone_minutes, 0);
    EXPECT_GE(now->hundredths, 0);
    EXPECT_LE(now->hundredths, 99);
}

TEST(Beep, RingsTheBellOnATerminalOnly) {
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    const auto start = Clock::now();
    EXPECT_FALSE(beep_to(pipe_fds[1], 1000, 200));  // headless: nothing, at once
    // Less than the 200 ms asked for, so a beep that slept through its tone would fail.
    EXPECT_LT(Clock::now() - start, milliseconds(150));
    ::close(pipe_fds[1]);
    char byte;
    // With the write end closed, a read of 0 bytes means end of file: nothing was written. Were
    // that end still open, this read would block.
    EXPECT_EQ(::read(pipe_fds[0], &byte, 1), 0);
    ::close(pipe_fds[0]);

    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
    // process.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0)
        GTEST_SKIP() << "no pseudo-terminal available";
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    const auto rang = Clock::now();
    EXPECT_TRUE(beep_to(terminal, 600, 30));
    EXPECT_GE(Clock::now() - rang, milliseconds(30));  // lasts like a tone
    // What is written to the terminal side arrives at the master side, so the bell character can
    // be read back here.
    ASSERT_EQ(::read(master, &byte, 1), 1);
    EXPECT_EQ(byte, '\a');
    ::close(terminal);
    ::close(master);
}

}  // namespace
}  // namespace vespra::pm
