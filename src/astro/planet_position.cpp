/*
 * Turns orbital elements into the place of a body as seen from the Earth. Solving Kepler's
 * equation gives the position in the orbit, which the orbital angles turn into ecliptic longitude
 * and latitude; adding the Sun's geocentric vector then moves the origin from the Sun to the
 * Earth. That second step accepts any heliocentric position, provided its longitude and latitude
 * share the equinox passed with them.
 */
#include "astro/planet_position.h"

#include <cmath>

#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/kepler.h"
#include "astro/obliquity.h"
#include "astro/precession.h"
#include "astro/sun_position.h"

namespace vespra::astro {

HeliocentricPosition heliocentric_from_elements(double t, const OrbitalElements& el) {
    const KeplerSolution k = solve_kepler(t, el);
    const double u = k.true_anomaly_rad + el.omega;
    // fmod keeps the sign of its argument, so a sum of -0.1 stays -0.1 and needs the extra turn to
    // become 6.183.
    double l = std::fmod(std::atan2(std::sin(u) * std::cos(el.i), std::cos(u)) + el.Omega + el.dl, two_pi);
    if (l < 0.0) l += two_pi;
    const double b = std::asin(std::sin(u) * std::sin(el.i)) + el.db;
    const double r = k.radius_au + el.dr;
    const bool valid = k.valid && std::isfinite(l) && std::isfinite(b) && std::isfinite(r);
    return {l, b, r, valid};
}

GeocentricPosition geocentric_from_heliocentric(double jd, double equinox_jd, double l_rad,
                                                double b_rad, double r_au) {
    const SunPosition sun = sun_position(jd);
    double sun_longitude = sun.longitude_rad;
    double sun_latitude = 0.0;
    if (equinox_jd < 0.0) {
        // The obliquity at the end is taken for equinox_jd, so the negative marker must become a
        // real day first.
        equinox_jd = jd;
    } else {
        // The Sun's direction in the ecliptic and equinox of the body's frame.
        EquatorialPosition eq = ecliptic_to_equatorial(mean_obliquity(jd), sun_longitude, 0.0);
        precess_equatorial(jd, equinox_jd, eq.ra_rad, eq.dec_rad);
        const EclipticPosition ecl = equatorial_to_ecliptic(mean_obliquity(equinox_jd), eq.ra_rad, eq.dec_rad);
        sun_longitude = ecl.longitude_rad;
        // The ecliptics of two dates are slightly tilted to each other, so the Sun's latitude is
        // no longer exactly 0 here.
        sun_latitude = ecl.latitude_rad;
    }
    // Geocentric vector: the Sun's geocentric position plus the body's heliocentric one.
    const RectangularVector sun_vec = spherical_to_rectangular(sun.distance_au, sun_longitude, sun_latitude);
    const RectangularVector body = spherical_to_rectangular(r_au, l_rad, b_rad);
    const double x = body.x + sun_vec.x, y = body.y + sun_vec.y, z = body.z + sun_vec.z;
    const double delta = std::sqrt(x * x + y * y + z * z);
    const double lambda = std::atan2(y, x);
    const double beta = std::asin(z / delta);
    const EquatorialPosition eq = ecliptic_to_equatorial(mean_obliquity(equinox_jd), lambda, beta);
    return {eq.ra_rad, eq.dec_rad, delta};
}

PlanetPosition planet_position(double jd, const OrbitalElements& elements, bool light_time) {
    HeliocentricPosition h = heliocentric_from_elements(jd, elements);
    GeocentricPosition g = geocentric_from_heliocentric(jd, -1.0, h.longitude_rad, h.latitude_rad, h.radius_au);
    if (light_time) {
        // At delta = 10 the body is taken 0.058 day earlier. Passing jd again below keeps the
        // Earth in place.
        h = heliocentric_from_elements(jd - light_time_days_per_au * g.delta_au, elements);
        g = geocentric_from_heliocentric(jd, -1.0, h.longitude_rad, h.latitude_rad, h.radius_au);
    }
    const bool valid = h.valid && std::isfinite(g.ra_rad) && std::isfinite(g.dec_rad) && std::isfinite(g.delta_au);
    return {g.ra_rad, g.dec_rad, h.radius_au, g.delta_au, valid};
}

}  // namespace vespra::astro
