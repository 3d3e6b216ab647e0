/*
 * Sums a trigonometric series in three mean longitudes into Pluto's heliocentric position, then
 * converts it to a direction from the Earth. Everything up to the geocentric place stays in the
 * B1950.0 frame of the series; only the final right ascension and declination are precessed to the
 * requested epoch.
 */
#include "astro/pluto_position.h"

#include <cmath>

#include "astro/constants.h"
#include "astro/julian_day.h"
#include "astro/orbital_elements.h"
#include "astro/planet_position.h"
#include "astro/pluto_terms.h"
#include "astro/precession.h"

namespace vespra::astro {

namespace {

double mean_longitude_rad(const double (&poly)[2], double t1900) {
    // Dropping whole turns leaves the sines and cosines of the series unchanged only while the
    // multipliers of the longitudes are whole numbers.
    return std::fmod(poly[0] + poly[1] * t1900, 360.0) * degrees_to_radians;
}

}  // namespace

PlutoHeliocentric pluto_heliocentric(double jd) {
    const double t = centuries_since1900(jd);
    const double j = mean_longitude_rad(pluto_jupiter_longitude_deg, t);
    const double s = mean_longitude_rad(pluto_saturn_longitude_deg, t);
    const double p = mean_longitude_rad(pluto_mean_longitude_deg, t);
    double longitude_deg = pluto_longitude_base_deg[0] + pluto_longitude_base_deg[1] * t;
    double latitude_deg = pluto_latitude_base_deg;
    double radius_au = pluto_radius_base_au;
    for (const PlutoTerm& term : pluto_terms) {
        const double argument = term.j * j + term.s * s + term.p * p;
        const double sin_a = std::sin(argument), cos_a = std::cos(argument);
        longitude_deg += term.longitude_sin_deg * sin_a + term.longitude_cos_deg * cos_a;
        latitude_deg += term.latitude_sin_deg * sin_a + term.latitude_cos_deg * cos_a;
        radius_au += term.radius_sin_au * sin_a + term.radius_cos_au * cos_a;
    }
    return {longitude_deg * degrees_to_radians, latitude_deg * degrees_to_radians, radius_au};
}

PlutoPosition pluto_position(double jd, double epoch_jd) {
    // Written as a negated test so that a NaN jd, which fails both comparisons, also counts as out
    // of range.
    if (!(jd > pluto_first_jd && jd < pluto_last_jd))
        return {false, 0.0, 0.0, 0.0, pluto_out_of_range_delta};
    PlutoHeliocentric h = pluto_heliocentric(jd);
    GeocentricPosition g = geocentric_from_heliocentric(jd, jd_b1950, h.longitude_rad, h.latitude_rad, h.radius_au);
    // The first pass exists only to supply delta: at 30 AU the light left Pluto about 0.17 day
    // before jd.
    h = pluto_heliocentric(jd - light_time_days_per_au * g.delta_au);
    g = geocentric_from_heliocentric(jd, jd_b1950, h.longitude_rad, h.latitude_rad, h.radius_au);
    double ra = g.ra_rad, dec = g.dec_rad;
    precess_equatorial(jd_b1950, epoch_jd, ra, dec);
    return {true, ra, dec, h.radius_au, g.delta_au};
}

}  // namespace vespra::astro
