// The observation time and place: the system clock, the date/time and place texts (the
// master copy), the numbers derived from them (`chart_jd`, `observer_longitude`,
// `observer_latitude`, `time_lag_days`, `dst_minutes`, `obs_weekday`) and the texts that
// describe them (Julian day, sidereal times, the title-bar text).
//
// Years in the texts are historical (1 BC is -1, there is no year 0).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "pm/dos/date_time.h"
#include "pm/win/message_box.h"
#include "shell/program_state.h"

namespace vespra::shell {

// Message and field numbers of the observation checks.
inline constexpr int msg_no_clock = 210;
inline constexpr int msg_time_lag_range = 207;
inline constexpr int msg_longitude_range = 208;
inline constexpr int msg_latitude_range = 209;
inline constexpr int field_longitude = 1031;
inline constexpr int field_latitude = 1032;
inline constexpr int field_time_lag = 1033;

// Answers of the question boxes 2204 and 2207 (Yes, No; Cancel is pm::MBID_CANCEL).
inline constexpr int MBID_YES = 6;
inline constexpr int MBID_NO = 7;

// The system clock (local civil date and time); tests pass their own.
using ClockSource = std::function<std::optional<pm::DateTime>()>;

// Reads the clock. On failure shows message 210 (moveable OK, error tone) and clears
// `clock_valid`; otherwise sets it and, with `format`, writes the year, month, day, hour,
// minute and second into the date and time texts with "%d". Returns `clock_valid`.
bool read_clock(ProgramState& state, pm::MessageBoxes& messages, bool format,
                const ClockSource& clock = pm::query_date_time);

// `obs_year` .. `obs_second` from the date and time texts (decimal conversion),
// `auto_refresh_minutes` from `auto_refresh_text` (integer conversion).
void parse_observation_texts(ProgramState& state);

// The refresh period of auto-refresh in milliseconds (minutes x 60000).
long auto_refresh_period_ms(const ProgramState& state);

// Checks the place texts (latitude 209, longitude 208, time lag 207; the last failing
// check is reported, with the field to focus in *focus_field) and computes the numbers.
// A leading minus makes the whole value negative, also with 0 degrees or hours ("-0:08"
// is 8 minutes west). Returns false after showing the message (moveable OK, note tone).
bool validate_and_compute(ProgramState& state, pm::MessageBoxes& messages, pm::WindowId owner,
                          int* focus_field = nullptr);

// The texts that describe the observation.
struct ObservationTexts {
    std::string julian_day_text;  // "%13.4f" of chart_jd
    std::string greenwich_sidereal_text;  // "h:mm:ss", whole seconds of time
    std::string local_sidereal_text;
};

// The Julian-day and sidereal-time texts, and `chart_title` = "%s: %s %s %s %s,
// %s:%s:%s Hours" (city, weekday, day, month name, year, hour, minute, second).
ObservationTexts compose_observation_texts(ProgramState& state);

// Month names 1..12 and weekday names 1..7 (1 = Sunday); "" out of range.
std::string_view month_name(int month);
std::string_view weekday_name(int weekday);

// The checks of the date and time fields (year, month, day, the date check, hour,
// minute, second, daylight saving, and the auto-refresh interval when `auto_refresh` is
// set), on the texts of `state`, in that order. The first failure shows its message and
// returns false. Leap years before 1583 follow the Julian rule in astronomical numbering
// (1 BC is a leap year, 4 BC is not). The questions 2204 (February 29 before 44 BC) and
// 2207 (5 to 14 October 1582) are asked through `messages`: No refuses the date.
bool check_date_and_time_fields(const ProgramState& state, pm::MessageBoxes& messages,
                                pm::WindowId owner);

// The fields of the observation dialog as typed.
struct ObservationFieldTexts {
    std::string year, month, day, hour, minute, second, dst, refresh_interval;
    bool auto_refresh = false;  // the interval is checked only with auto-refresh
};
// The observation dialog's field ids.
inline constexpr int field_year = 1035;
inline constexpr int field_month = 1036;
inline constexpr int field_day = 1037;
inline constexpr int field_hour = 1038;
inline constexpr int field_minute = 1039;
inline constexpr int field_second = 1040;
inline constexpr int field_dst = 1034;
inline constexpr int field_refresh_interval = 1041;
inline constexpr int msg_julius_caesar_question = 2204;
inline constexpr int msg_gregorian_question = 2207;

// A refused field: the message to show (0 when a question was answered No and nothing more
// is shown) and the field to focus.
struct RefusedField {
    int message = 0;
    int field = 0;
};
// The checks of check_date_and_time_fields on typed texts. The questions 2204 and 2207 go
// to `ask` (string id -> MBID_YES, MBID_NO or MBID_CANCEL). Nothing when every field passes.
std::optional<RefusedField> find_refused_field(const ObservationFieldTexts& fields,
                                               const std::function<int(int string_id)>& ask);

// Refreshes the observation time for a plot: `read_clock` with formatting,
// `parse_observation_texts`, `validate_and_compute`, `compose_observation_texts`, and sets
// `time_refreshed`, also when the place texts are invalid (their message shown, the
// numbers of the last valid place kept). Returns false when they are invalid.
bool refresh_observation_time(ProgramState& state, pm::MessageBoxes& messages,
                              const ClockSource& clock = pm::query_date_time);

}  // namespace vespra::shell
