#include "astro/planet_physical.h"

#include <algorithm>
#include <cmath>

#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/julian_day.h"
#include "astro/orbital_elements.h"
#include "astro/precession.h"

namespace vespra::astro {

namespace {

// Diameters at 1 AU, arcseconds, by object number 1..9.
constexpr double unit_distance_diameters_arcsec[] = {0.0,   6.72,  16.68,  1919.26, 67.0,
                                                     70.04, 165.46, 196.88, 9.36,   2.07};
// Twice the arcseconds of one radian.
constexpr double diameter_arcsec_per_semidiameter_rad = 412529.6124941927;
// The phase angle in units of 100 degrees: radians divided by this.
constexpr double hundred_degrees_rad = 1.7453292519943295;
// The Moon's mean distance in the magnitude formula, kilometres.
constexpr double moon_reference_distance_km = 384400.0;

// Base magnitude before the distance term, c0 + c1 x + c2 x^2 with x the phase angle in
// units of 100 degrees, by object number 1..9; Saturn adds its ring term.
struct MagnitudeBase {
    double c0, c1, c2;
};
constexpr MagnitudeBase magnitude_bases[] = {
    {0.0, 0.0, 0.0},         // (unused)
    {-0.42, 1.815, 1.023},   // Mercury
    {-4.4, 1.322, 0.4247},   // Venus
    {-26.77, 0.0, 0.0},      // Sun
    {-6.87, 0.0, 0.0},       // Neptune
    {-7.19, 0.0, 0.0},       // Uranus
    {-8.88, 4.4, 0.0},       // Saturn (4.4 |x|), without the rings
    {-9.4, 0.0, 0.0},        // Jupiter
    {-1.52, 1.486, 0.0},     // Mars
    {-1.0, 0.0, 0.0},        // Pluto
};
// Saturn's rings: + ring_square sB^2 + ring_linear sB.
constexpr double ring_square = 1.25;
constexpr double ring_linear = -2.6;
// The Moon: V = c0 + c1 |i| + c4 i^4 + 5 log10(delta / reference distance), i in degrees.
constexpr double moon_magnitude_c0 = -12.73;
constexpr double moon_magnitude_c1 = 0.026;
constexpr double moon_magnitude_c4 = 4e-9;

// Saturn's ring pole (J2000.0): c0 + c1 T degrees.
constexpr double ring_pole_ra_deg[2] = {40.66, -0.036};
constexpr double ring_pole_dec_deg[2] = {83.52, -0.004};

}  // namespace

double diameter_at_unit_distance_arcsec(int object) {
    if (object < object_mercury || object > object_pluto) return 0.0;
    return unit_distance_diameters_arcsec[object];
}

double apparent_diameter_arcsec(int object, double delta_au, double moon_semidiameter_rad) {
    if (object == object_moon) return diameter_arcsec_per_semidiameter_rad * moon_semidiameter_rad;
    return diameter_at_unit_distance_arcsec(object) / delta_au;
}

double illuminated_fraction(int object, double r_au, double delta_au, double sun_distance_au,
                            double moon_fraction) {
    if (object == object_sun) return 1.0;
    if (object == object_moon) return moon_fraction;
    return fraction_from_distances(r_au, delta_au, sun_distance_au);
}

double fraction_from_distances(double r_au, double delta_au, double sun_distance_au) {
    const double cos_i = (r_au * r_au + delta_au * delta_au - sun_distance_au * sun_distance_au) /
                         (2.0 * r_au * delta_au);
    return (1.0 + std::clamp(cos_i, -1.0, 1.0)) / 2.0;
}

double phase_angle_from_fraction_deg(double k) {
    return std::acos(std::clamp(2.0 * k - 1.0, -1.0, 1.0)) * radians_to_degrees;
}

double elongation_deg(double ra_rad, double dec_rad, double ra_sun_rad, double dec_sun_rad) {
    return angular_separation(ra_rad, dec_rad, ra_sun_rad, dec_sun_rad) * radians_to_degrees;
}

double saturn_ring_factor(double jd, double epoch_jd, double ra_rad, double dec_rad) {
    const double t = centuries_since_j2000(jd);
    double pole_ra = (ring_pole_ra_deg[0] + ring_pole_ra_deg[1] * t) * degrees_to_radians;
    double pole_dec = (ring_pole_dec_deg[0] + ring_pole_dec_deg[1] * t) * degrees_to_radians;
    precess_equatorial(jd_j2000, epoch_jd, pole_ra, pole_dec);
    return std::fabs(std::sin(pole_dec) * std::sin(dec_rad) +
                     std::cos(pole_dec) * std::cos(dec_rad) * std::cos(pole_ra - ra_rad));
}

std::optional<double> visual_magnitude(int object, double jd, double epoch_jd, double k,
                                       double ra_rad, double dec_rad, double delta, double r) {
    const double phase_rad = std::acos(std::clamp(2.0 * k - 1.0, -1.0, 1.0));
    if (object == object_moon) {
        if (k <= new_moon_fraction) return std::nullopt;
        const double i_deg = phase_rad * radians_to_degrees;
        return moon_magnitude_c0 + moon_magnitude_c1 * std::fabs(i_deg) +
               moon_magnitude_c4 * std::pow(i_deg, 4) +
               5.0 * std::log10(delta / moon_reference_distance_km);
    }
    if (object < object_mercury || object > object_pluto) return std::nullopt;
    const double x = std::fabs(phase_rad / hundred_degrees_rad);
    const MagnitudeBase& base = magnitude_bases[object];
    double m0 = base.c0 + base.c1 * x + base.c2 * x * x;
    if (object == object_saturn) {
        const double sb = saturn_ring_factor(jd, epoch_jd, ra_rad, dec_rad);
        m0 += ring_square * sb * sb + ring_linear * sb;
    }
    return m0 + 5.0 * std::log10(r * delta);
}

}  // namespace vespra::astro
