/*
 * Carries equatorial positions from one epoch's equator and equinox to another's through three
 * angles that are polynomials in the departure epoch and the interval. Spherical positions go
 * through a prepared state holding the trigonometry of theta, which can be reused for many
 * positions of the same pair of epochs; rectangular vectors get the equivalent rotation matrix,
 * built anew on each call.
 */
#include "astro/precession.h"

#include <cmath>

#include "astro/constants.h"
#include "astro/julian_day.h"
#include "astro/numeric.h"

namespace vespra::astro {

PrecessionAngles precession_angles(double jd_from, double jd_to) {
    // T: epoch of departure in centuries from J2000.0; t: interval in centuries.
    const double big_t = centuries_since_j2000(jd_from);
    // Negative when going back in time, which reverses the sense of the rotation.
    const double t = (jd_to - jd_from) / days_per_julian_century;
    const double zeta_arcsec = (2306.2181 + 1.39656 * big_t - 0.000139 * big_t * big_t) * t +
                               (0.30188 - 0.000344 * big_t) * t * t + 0.017998 * t * t * t;
    // z shares the linear part of zeta and differs from the square term on. From J2000.0 over half
    // a century, zeta is 1153.187 and z 1153.385 arcseconds.
    const double z_arcsec =
        zeta_arcsec + (0.7928 + 0.00041 * big_t) * t * t + 0.000205 * t * t * t;
    const double theta_arcsec = (2004.3109 - 0.8533 * big_t - 0.000217 * big_t * big_t) * t -
                                (0.42665 + 0.000217 * big_t) * t * t - 0.041833 * t * t * t;
    return {zeta_arcsec * arcseconds_to_radians, z_arcsec * arcseconds_to_radians,
            theta_arcsec * arcseconds_to_radians};
}

PrecessionState prepare_precession(double jd_from, double jd_to) {
    const PrecessionAngles angles = precession_angles(jd_from, jd_to);
    return {angles.zeta_rad, angles.z_rad, std::cos(angles.theta_rad), std::sin(angles.theta_rad)};
}

void precess_prepared(const PrecessionState& state, double& ra_rad, double& dec_rad) {
    const double cos_dec = std::cos(dec_rad);
    const double sin_dec = std::sin(dec_rad);
    const double ra_plus_zeta = ra_rad + state.zeta;
    const double a = cos_dec * std::sin(ra_plus_zeta);
    const double b = state.cos_theta * cos_dec * std::cos(ra_plus_zeta) - state.sin_theta * sin_dec;
    const double c = state.sin_theta * cos_dec * std::cos(ra_plus_zeta) + state.cos_theta * sin_dec;
    // a and b are the rotated vector's equatorial components, so atan2 finds the right quadrant.
    // Both outputs are written only after a, b and c have used the old values.
    ra_rad = normalize_radians(std::atan2(a, b) + state.z);
    // Near a pole rounding can push c just past 1, where a plain asin would give NaN.
    dec_rad = clamped_asin(c);
}

void precess_equatorial(double jd_from, double jd_to, double& ra_rad, double& dec_rad) {
    precess_prepared(prepare_precession(jd_from, jd_to), ra_rad, dec_rad);
}

void precess_rectangular(double jd_from, double jd_to, double& x, double& y, double& z) {
    const PrecessionAngles angles = precession_angles(jd_from, jd_to);
    const double cz = std::cos(angles.zeta_rad), sz = std::sin(angles.zeta_rad);
    const double cbz = std::cos(angles.z_rad), sbz = std::sin(angles.z_rad);
    const double ct = std::cos(angles.theta_rad), st = std::sin(angles.theta_rad);
    // Rotation matrix from the equator and equinox of jd_from to those of jd_to.
    const double p11 = cz * cbz * ct - sz * sbz;
    const double p12 = -sz * cbz * ct - cz * sbz;
    const double p13 = -cbz * st;
    const double p21 = cz * sbz * ct + sz * cbz;
    const double p22 = -sz * sbz * ct + cz * cbz;
    const double p23 = -sbz * st;
    const double p31 = cz * st;
    const double p32 = -sz * st;
    const double p33 = ct;
    // The arguments are overwritten one by one, so each row must multiply these copies.
    const double x0 = x, y0 = y, z0 = z;
    x = p11 * x0 + p12 * y0 + p13 * z0;
    y = p21 * x0 + p22 * y0 + p23 * z0;
    z = p31 * x0 + p32 * y0 + p33 * z0;
}

}  // namespace vespra::astro
