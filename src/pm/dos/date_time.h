// The system clock as local civil date and time fields.
#pragma once

#include <cstdint>
#include <optional>

namespace vespra::pm {

struct DateTime {
    std::int32_t year;           // e.g. 2024
    std::int32_t month;          // 1..12
    std::int32_t day;            // 1..31
    std::int32_t hours;          // 0..23
    std::int32_t minutes;        // 0..59
    std::int32_t seconds;        // 0..60 (60 only in a leap second)
    std::int32_t hundredths;     // 0..99
    std::int32_t weekday;        // 0..6, 0 = Sunday
    std::int32_t timezone_minutes;  // UT minus local time in minutes (west positive,
                                    // -60 in central Europe in winter), daylight saving
                                    // included
};

// The current local date and time; nothing when the clock cannot be read or the time
// cannot be expressed as a local date.
std::optional<DateTime> query_date_time();

// The local date and time of the instant `unix_seconds` + `nanoseconds` (0..999999999)
// after 1970-01-01 00:00:00 UT, in the process's time zone; nothing when it cannot be
// expressed.
std::optional<DateTime> local_date_time_at(std::int64_t unix_seconds, std::int64_t nanoseconds);

}  // namespace vespra::pm
