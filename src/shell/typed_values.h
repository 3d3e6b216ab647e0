// Readers of the values a user types on the command line or into a dialog field — decimal
// and whole numbers, calendar dates with a time of day, instants, chart epochs — and the
// clock reader and date rounding shared by everything that shows an instant. Each reader
// returns the value or a text saying what is wrong with the input, for the caller to show
// (a usage line on the command line, a message box in a dialog). No reader shows anything.
//
// Years are historical (1 BC is -1, there is no year 0) and run from -4713 to 9999.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "astro/julian_day.h"
#include "shell/observation.h"

namespace vespra::shell {

// A value read from a text, or the reason it could not be read.
template <class T>
struct Reading {
    std::optional<T> value;
    std::string error;  // set when value is empty; says what was expected

    explicit operator bool() const { return value.has_value(); }
    const T& operator*() const { return *value; }
    const T* operator->() const { return &*value; }
};

template <class T>
Reading<T> reading_error(std::string text) {
    return Reading<T>{std::nullopt, std::move(text)};
}

// A complete finite decimal number: blanks around it allowed, an optional sign, digits
// with an optional fraction (no exponent, no "nan", no "inf"). Nothing otherwise.
std::optional<double> read_decimal(std::string_view text);

// A complete whole number with an optional sign that fits an int. Nothing otherwise.
std::optional<int> read_whole(std::string_view text);

// The first instant and the last of the dates shown: 4713 BC January 1, 0h (JD 0) and
// AD 10000 January 1, 0h (JD 5373484.5, excluded).
inline constexpr double first_shown_jd = 0.0;
inline constexpr double end_of_shown_jd = 5373484.5;
inline constexpr int first_year = -4713;
inline constexpr int last_year = 9999;

// A calendar date and time of day as typed.
struct CalendarInstant {
    int year = 0, month = 0, day = 0;  // historical year numbering
    int hour = 0, minute = 0;
    double second = 0.0;  // 0 <= second < 60
    bool has_time = false;  // a time of day was typed
};

// A time of day "hh:mm" or "hh:mm:ss[.s]" (hour 0..23, minute 0..59, second below 60)
// into `instant`; the error names the field at fault.
Reading<CalendarInstant> read_time_of_day(std::string_view text, CalendarInstant instant = {});

// A date "YYYY-MM-DD" (the year may carry a sign) with an optional time of day joined by
// 'T' ("2000-01-01T12:00", "-44-03-15T10:30:00"). The year is within -4713 .. 9999 and not
// 0, the month 1 .. 12, the day within its month's length (Julian calendar before 1583).
Reading<CalendarInstant> read_date_time(std::string_view text);

// True when the text reads as a date rather than a number: it holds a '-' after its
// first character.
bool looks_like_date(std::string_view text);

// The Julian day of a date and time (same time scale as the time typed).
double julian_day_of(const CalendarInstant& instant);

// An instant typed as a Julian day (0 .. 5373484.5, excluded) or as read_date_time reads
// it; returns its Julian day in the time scale typed (no zone applied).
Reading<double> read_instant(std::string_view text);

// The equinox of a chart's coordinates: a fixed Julian day or the chart's own date.
struct EpochChoice {
    bool of_chart_date = false;
    double jd = astro::jd_j2000;  // when !of_chart_date
    std::string name = "J2000";   // "J2000", "B1950", "B1900", "DATE", or the Julian day typed
    double at(double chart_jd) const { return of_chart_date ? chart_jd : jd; }
};

// J2000, B1950, B1900 (any case, ".0" allowed), DATE (the chart's date; only when
// `date_allowed`) or a Julian day within 1 .. 9999999. The error names the accepted forms.
Reading<EpochChoice> read_epoch(std::string_view text, bool date_allowed = true);

// Whether star and deep-sky positions (J2000 in the catalogues) must be carried to the
// chart's epoch: the epoch is the chart's date or not J2000, or proper motion is applied.
bool epoch_needs_precession(bool of_chart_date, double epoch_jd, bool proper_motion);

// The clock: the Julian day (UT) of the clock's local date and time, its hundredths and
// time-zone offset included. Nothing when the clock cannot be read.
std::optional<double> clock_julian_day_ut(const ClockSource& clock = pm::query_date_time);

// The date and time shown for `jd` with `second_decimals` (0..3) decimals of the second:
// rounded to that unit, so that a second that would show as 60 carries into the minute,
// the hour, the day and on, and the weekday belongs to the date shown. The second is cut
// to the decimals shown.
astro::DateTime displayed_date_time(double jd, int second_decimals);

// "YYYY-MM-DD hh:mm:ss" (with `second_decimals` decimals) of a displayed date; a year
// before AD 1 keeps four digits after its minus sign ("-0044-03-15").
std::string date_time_text(const astro::DateTime& d, int second_decimals);

// The time lag text "UT+hh:mm" / "UT-hh:mm" of a lag in minutes (east positive), rounded
// to the minute; a lag that rounds to 0 is "UT+00:00".
std::string time_lag_text(double lag_minutes);

// Why a file could not be written at `path`, found before any work is done: the system's
// reason ("No such file or directory" for a missing folder, "Is a directory", "Permission
// denied" ...); nothing when it can be written. "-" (standard output) can always be.
std::optional<std::string> output_file_problem(const std::string& path);

}  // namespace vespra::shell
