#include "astro/sidereal_time.h"

#include <cmath>

#include "astro/constants.h"
#include "astro/julian_day.h"
#include "astro/numeric.h"

namespace vespra::astro {

namespace {

constexpr double seconds_per_day = 86400.0;
// Sidereal seconds elapsed per mean solar second.
constexpr double sidereal_per_solar = 1.0027379092623;

}  // namespace

double greenwich_sidereal_time(double jd_ut) {
    // Split into the preceding 0h UT and the fraction of the day elapsed since then.
    double jd_0h = truncate_to_integer(jd_ut);
    double day_fraction = fractional_part(jd_ut);
    if (day_fraction >= 0.5) {
        jd_0h += 0.5;
        day_fraction -= 0.5;
    } else {
        jd_0h -= 0.5;
        day_fraction += 0.5;
    }
    const double t = centuries_since_j2000(jd_0h);
    // Sidereal time at 0h UT, seconds.
    const double s0 = 24110.54841 + t * (8640184.812866 + t * (0.093104 - t * 0.0000062));
    double s = day_fraction * seconds_per_day * sidereal_per_solar + s0;
    s = std::fmod(s, seconds_per_day);
    if (s < 0.0) s += seconds_per_day;
    // A tiny negative remainder plus one day rounds to a whole day: that is 0h.
    if (s >= seconds_per_day) s = 0.0;
    return s / 3600.0;
}

double local_sidereal_time(double jd_ut, double longitude_rad) {
    return normalize_radians(greenwich_sidereal_time(jd_ut) * hours_to_radians + longitude_rad);
}

}  // namespace vespra::astro
