/*
 * Converts a Unix instant, by default the current clock reading, into local calendar fields,
 * refusing values that time_t or the year field cannot hold.
 */
#include "pm/dos/date_time.h"

#include <time.h>

#include <limits>

namespace vespra::pm {

std::optional<DateTime> local_date_time_at(std::int64_t unix_seconds, std::int64_t nanoseconds) {
    if (unix_seconds < std::numeric_limits<time_t>::min() ||
        unix_seconds > std::numeric_limits<time_t>::max() || nanoseconds < 0 ||
        nanoseconds > 999999999)
        return std::nullopt;
    const time_t t = static_cast<time_t>(unix_seconds);
    struct tm local {};
    if (::localtime_r(&t, &local) == nullptr) return std::nullopt;
    // tm_year counts from 1900, so this keeps the addition below from overflowing.
    if (local.tm_year > std::numeric_limits<int>::max() - 1900) return std::nullopt;
    DateTime dt{};
    dt.year = local.tm_year + 1900;
    dt.month = local.tm_mon + 1;
    dt.day = local.tm_mday;
    dt.hours = local.tm_hour;
    dt.minutes = local.tm_min;
    dt.seconds = local.tm_sec;
    // Truncates, so 999999999 ns gives 99 and never 100.
    dt.hundredths = static_cast<std::int32_t>(nanoseconds / 10000000);
    dt.weekday = local.tm_wday;
    // tm_gmtoff is seconds east of UT, hence the minus: 3600 becomes -60.
    dt.timezone_minutes = static_cast<std::int32_t>(-local.tm_gmtoff / 60);
    return dt;
}

std::optional<DateTime> query_date_time() {
    struct timespec now {};
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0) return std::nullopt;
    return local_date_time_at(now.tv_sec, now.tv_nsec);
}

}  // namespace vespra::pm
