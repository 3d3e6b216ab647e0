/*
 * Turns an orbital-element record into a position seen from the Earth. The orientation of the
 * orbit is condensed once into constants, which then convert each Kepler solution straight into
 * equatorial coordinates of the elements' equinox. Adding the Sun's vector in that same frame
 * moves the origin to the Earth, and precession to the requested epoch comes last. Failures travel
 * as a valid flag, not as exceptions.
 */
#include "astro/orbit_from_elements.h"

#include <cmath>
#include <limits>

#include "astro/kepler.h"
#include "astro/numeric.h"
#include "astro/obliquity.h"
#include "astro/precession.h"
#include "astro/sun_position.h"

namespace vespra::astro {

// f, g, h are the equatorial components of the direction to the ascending node, and p, q, r those
// of the direction 90 degrees ahead in the orbit. Each pair is rewritten as amplitude and phase, f
// = a' sin A' and p = a' cos A'. With i = Omega = 0 this gives a' = 1 and A' = pi/2, so x = r
// cos(w). el.equinox is used as a Julian day, so it must not be the negative marker for the
// ecliptic of date.
OrbitConstants orbit_constants(const OrbitalElements& el) {
    const double eps = mean_obliquity(el.equinox);
    const double cos_eps = std::cos(eps), sin_eps = std::sin(eps);
    const double cos_node = std::cos(el.Omega), sin_node = std::sin(el.Omega);
    const double cos_i = std::cos(el.i), sin_i = std::sin(el.i);
    const double f = cos_node;
    const double g = sin_node * cos_eps;
    const double h = sin_node * sin_eps;
    const double p = -sin_node * cos_i;
    const double q = cos_node * cos_i * cos_eps - sin_i * sin_eps;
    const double r = cos_node * cos_i * sin_eps + sin_i * cos_eps;
    return {std::sqrt(f * f + p * p), std::sqrt(g * g + q * q), std::sqrt(h * h + r * r),
            std::atan2(f, p),         std::atan2(g, q),         std::atan2(h, r)};
}

HeliocentricVector heliocentric_rectangular(double t, const OrbitalElements& el, const OrbitConstants& c) {
    const KeplerSolution k = solve_kepler(t, el);
    // Angle from the ascending node to the body, measured along the orbit.
    const double w = el.omega + k.true_anomaly_rad;
    const RectangularVector v{k.radius_au * c.a_prime * std::sin(c.A_prime + w),
                              k.radius_au * c.b_prime * std::sin(c.B_prime + w),
                              k.radius_au * c.c_prime * std::sin(c.C_prime + w)};
    const bool valid = k.valid && std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    return {v, k.radius_au, valid};
}

// The Sun's ecliptic latitude is taken as 0.
RectangularVector sun_rectangular(double jd, double equinox_jd) {
    const SunPosition sun = sun_position(jd);
    RectangularVector v = spherical_to_rectangular(sun.distance_au, sun.longitude_rad, 0.0);
    // Ecliptic of date to the equator of date, then precession to the equinox asked for.
    rotate_x_y(mean_obliquity(jd), v.y, v.z);
    precess_rectangular(jd, equinox_jd, v.x, v.y, v.z);
    return v;
}

// The Sun's geocentric vector is the Earth's heliocentric one reversed, so adding it gives Earth
// to body. Both vectors must share one equinox. A zero sum makes the declination NaN, which
// elements_position rejects.
GeocentricFromRectangular geocentric_from_rectangular(const RectangularVector& body,
                                                      const RectangularVector& sun) {
    const double xi = body.x + sun.x, eta = body.y + sun.y, zeta = body.z + sun.z;
    const double delta = std::sqrt(xi * xi + eta * eta + zeta * zeta);
    return {normalize_radians(std::atan2(eta, xi)), std::asin(zeta / delta), delta};
}

ElementsPosition elements_position(double jd, const OrbitalElements& el, double epoch_jd) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const ElementsPosition invalid{nan, nan, nan, nan, false};
    // epoch_jd is used only after the last finiteness test below, so a bad value has to be caught
    // here.
    if (!std::isfinite(jd) || !std::isfinite(el.equinox) || !std::isfinite(el.i) ||
        !std::isfinite(el.Omega) || !std::isfinite(el.omega) || !std::isfinite(epoch_jd))
        return invalid;
    const OrbitConstants constants = orbit_constants(el);
    const RectangularVector sun = sun_rectangular(jd, el.equinox);
    HeliocentricVector body = heliocentric_rectangular(jd, el, constants);
    if (!body.valid) return invalid;
    GeocentricFromRectangular g = geocentric_from_rectangular(body.v, sun);
    // Light time, one step, with the same Sun vector (the Earth stays at jd).
    body = heliocentric_rectangular(jd - light_time_days_per_au * g.delta_au, el, constants);
    if (!body.valid) return invalid;
    g = geocentric_from_rectangular(body.v, sun);
    if (!std::isfinite(g.ra_rad) || !std::isfinite(g.dec_rad) || !std::isfinite(g.delta_au) || g.delta_au <= 0.0)
        return invalid;
    double ra = g.ra_rad, dec = g.dec_rad;
    precess_equatorial(el.equinox, epoch_jd, ra, dec);
    return {ra, dec, g.delta_au, body.r_au, true};
}

}  // namespace vespra::astro
