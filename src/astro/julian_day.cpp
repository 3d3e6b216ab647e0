#include "astro/julian_day.h"

#include <cmath>

#include "astro/calendar.h"
#include "astro/constants.h"
#include "astro/numeric.h"

namespace vespra::astro {

namespace {

// First Julian day (0h) counted in the Gregorian calendar: 1582 October 15.
constexpr double first_gregorian_jd = 2299160.5;
// Julian day number from which date_from_julian_day applies the Gregorian correction.
constexpr double first_gregorian_day_number = 2299161.0;

}  // namespace

double julian_day_from_date(double year, double month, double day, double hour, double minute,
                            double second) {
    double y = year < 0.0 ? year + 1.0 : year;  // historical -> astronomical numbering
    double m = month;
    const double day_fraction = ((second / 60.0 + minute) / 60.0 + hour) / 24.0;
    // January and February count as months 13 and 14 of the previous year.
    if (m < 3.0) {
        y -= 1.0;
        m += 12.0;
    }
    const double c = y < 0.0 ? 0.75 : 0.0;
    // Julian-calendar Julian day of the date at 0h.
    const double jd_julian_0h = truncate_to_integer(365.25 * y - c) +
                                truncate_to_integer(30.6001 * (m + 1.0)) + day + 1720994.5;
    if (jd_julian_0h < first_gregorian_jd) return jd_julian_0h + day_fraction;
    const double a = truncate_to_integer(0.01 * y);
    const double b = 2.0 - a + truncate_to_integer(0.25 * a);
    return jd_julian_0h + day_fraction + b;
}

DateTime date_from_julian_day(double jd) {
    DateTime out{};
    out.weekday = day_of_week(jd);
    const double jd_midnight = jd + 0.5;
    const double z = truncate_to_integer(jd_midnight);
    const double f = fractional_part(jd_midnight);
    double a = z;
    if (z >= first_gregorian_day_number) {
        const double alpha = truncate_to_integer((z - 1867216.25) / 36524.25);
        a = z + 1.0 + alpha - truncate_to_integer(alpha / 4.0);
    }
    const double b = a + 1524.0;
    const double c = truncate_to_integer((b - 122.1) / 365.25);
    const double d = truncate_to_integer(365.25 * c);
    const double e = truncate_to_integer((b - d) / 30.6001);
    // Day of the month with the time of day as its fraction.
    const double day_with_fraction = b - d - truncate_to_integer(30.6001 * e) + f;
    const double hours = fractional_part(day_with_fraction) * 24.0;
    const double minutes = fractional_part(hours) * 60.0;
    out.day = truncate_to_integer(day_with_fraction);
    out.hour = truncate_to_integer(hours);
    out.minute = truncate_to_integer(minutes);
    out.second = fractional_part(minutes) * 60.0;
    out.month = e < 13.5 ? e - 1.0 : e - 13.0;
    const double year_astronomical = out.month > 2.5 ? c - 4716.0 : c - 4715.0;
    out.year = year_astronomical <= 0.0 ? year_astronomical - 1.0 : year_astronomical;
    return out;
}

std::int32_t day_of_week(double jd) {
    // Days are counted from midnight (fraction .5). floor agrees with the integer part toward
    // zero for every non-negative Julian day and keeps earlier days in step.
    const double whole = std::floor(jd);
    double n = whole + 1.0;
    if (jd - whole >= 0.5) n += 1.0;
    double r = std::fmod(n, 7.0);
    if (r < 0.0) r += 7.0;
    // A Julian day that is not a finite number has no weekday; 0..6 is kept for the cast.
    if (!(r >= 0.0 && r < 7.0)) r = 0.0;
    return static_cast<std::int32_t>(r) + 1;
}

double centuries_since_j2000(double jd) { return (jd - jd_j2000) / days_per_julian_century; }

double centuries_since1900(double jd) {
    return (jd - jd_1900_january_0_5) / days_per_julian_century;
}

double chart_jd_from_local_jd(double local_jd, double time_lag_days, double dst_minutes) {
    return local_jd - time_lag_days - dst_minutes / 1440.0;
}

double local_jd_from_chart_jd(double chart_jd, double time_lag_days, double dst_minutes) {
    return chart_jd + time_lag_days + dst_minutes / 1440.0;
}

}  // namespace vespra::astro
