/*
 * Evaluates a periodic series for the Sun's longitude, wrapped to one turn, and its distance,
 * summing both in one pass over a shared term table.
 */
#include "astro/sun_position.h"

#include <cmath>

#include "astro/julian_day.h"
#include "astro/numeric.h"
#include "astro/sun_position_terms.h"

namespace vespra::astro {

SunPosition sun_position(double jd) {
    // Julian ten-millennia from J2000.0.
    const double u = centuries_since_j2000(jd) / 100.0;
    double longitude_sum = 0.0;
    double distance_sum = 0.0;
    for (const SunSeriesTerm& term : sun_series_terms) {
        // One century after J2000.0, u is 0.01. Longitude uses the sine and distance the cosine of
        // this same argument.
        const double argument = term.phase_rad + term.rate_rad_per_10000_years * u;
        longitude_sum += term.longitude_amplitude_1e7_rad * std::sin(argument);
        distance_sum += term.distance_amplitude_1e7_au * std::cos(argument);
    }
    const double longitude = sun_longitude_at_j2000_rad + sun_longitude_rate_rad_per_10000_years * u +
                             sun_series_unit * longitude_sum;
    return {normalize_radians(longitude), sun_mean_distance_au + sun_series_unit * distance_sum};
}

}  // namespace vespra::astro
