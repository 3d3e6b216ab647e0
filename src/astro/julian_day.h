// The Julian day, the program's single time scale, and its conversions from and to
// calendar dates. Dates before 1582 October 15 are Julian-calendar dates, later ones
// Gregorian; the routines switch by themselves. Every year at these interfaces is in
// historical numbering (1 BC is -1, there is no year 0). No difference between Universal
// Time and dynamical time is applied anywhere: a chart Julian day is Universal Time and is
// used as the argument of every series.
#pragma once

#include <cstdint>

namespace vespra::astro {

// Epochs of the equinox and equator offered by the positional accuracy settings.
inline constexpr double jd_j2000 = 2451545.0;
inline constexpr double jd_b1950 = 2433282.42345905;
inline constexpr double jd_b1900 = 2415020.31352;
// Origin of the older lunar, planetary and nutation series: 1900 January 0.5.
inline constexpr double jd_1900_january_0_5 = 2415020.0;
// Range of a Julian day typed by the user as the epoch.
inline constexpr double min_user_epoch_jd = 1.0;
inline constexpr double max_user_epoch_jd = 9999999.0;

// A broken-down calendar date and time of day.
struct DateTime {
    double year;           // whole number, historical numbering (1 BC = -1)
    double month;          // 1..12
    double day;            // whole number 1..31
    double hour;           // whole number 0..23
    double minute;         // whole number 0..59
    double second;         // with its fraction, 0 <= second < 60 (never rounded)
    std::int32_t weekday;  // 1 = Sunday, 2 = Monday, ..., 7 = Saturday
};

// Julian day of a calendar date and time of day (same time scale as the time given).
// year in historical numbering; month 1..12 (a day beyond the month's end simply runs on
// into the next month); day a whole number; hour, minute, second the time of day.
// 2000-01-01 12:00:00 -> 2451545.0; 1582-10-04 -> 2299159.5; 1582-10-15 -> 2299160.5.
double julian_day_from_date(double year, double month, double day, double hour,
                            double minute, double second);

// Calendar date, time of day and weekday of a Julian day; inverse of julian_day_from_date.
DateTime date_from_julian_day(double jd);

// Weekday of a Julian day, 1 = Sunday ... 7 = Saturday; the day changes at fraction .5
// (midnight), so JD 2451544.5 and 2451545.0 both give 7.
std::int32_t day_of_week(double jd);

// Julian centuries of 36525 days since J2000.0 (JD 2451545.0).
double centuries_since_j2000(double jd);

// Julian centuries of 36525 days since 1900 January 0.5 (JD 2415020.0).
double centuries_since1900(double jd);

// Chart Julian day (UT) of a local civil Julian day: time_lag_days is the zone offset
// from UT in days, East positive; dst_minutes the daylight-saving shift in minutes.
double chart_jd_from_local_jd(double local_jd, double time_lag_days, double dst_minutes);

// Local civil Julian day of a chart Julian day (UT); inverse of chart_jd_from_local_jd.
double local_jd_from_chart_jd(double chart_jd, double time_lag_days, double dst_minutes);

}  // namespace vespra::astro
