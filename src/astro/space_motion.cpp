#include "astro/space_motion.h"

#include <cmath>

#include "astro/constants.h"
#include "astro/numeric.h"

namespace vespra::astro {

namespace {

constexpr double unknown_distance_pc = 1000000.0;
// Parsec per century for 1 km/s (1 / 9778.2).
constexpr double pc_per_century_per_km_s = 0.0001022683111411098;
// Radians per century for 0.1 second of time per century.
constexpr double rad_per_01s_of_time = 7.272205216643039e-06;

double known_or(std::int16_t field, double factor, double fallback) {
    return field == unknown_star_field ? fallback : field * factor;
}

}  // namespace

void apply_space_motion(double t_centuries, double& ra_rad, double& dec_rad,
                        StarMotionFields& star) {
    // A distance of 0 or less cannot be a star's: it is taken as unknown (it would divide by 0).
    const bool distance_known = star.distance_pc != unknown_star_field && star.distance_pc > 0;
    const double r = distance_known ? static_cast<double>(star.distance_pc) : unknown_distance_pc;
    const double vr = known_or(star.radial_velocity_km_s, pc_per_century_per_km_s, 0.0);
    const double mu_ra = known_or(star.pm_ra_01s_per_century, rad_per_01s_of_time, 0.0);
    const double mu_dec = known_or(star.pm_dec_arcsec_per_century, arcseconds_to_radians, 0.0);

    const double cos_ra = std::cos(ra_rad), sin_ra = std::sin(ra_rad);
    const double cos_dec = std::cos(dec_rad);
    // Rectangular position, parsec.
    const double x = r * cos_dec * cos_ra;
    const double y = r * cos_dec * sin_ra;
    const double z = r * std::sin(dec_rad);
    // Moved position after t centuries (all three from the position before the move).
    const double x1 = x + t_centuries * (x * vr / r - z * mu_dec * cos_ra - y * mu_ra);
    const double y1 = y + t_centuries * (y * vr / r - z * mu_dec * sin_ra + x * mu_ra);
    const double z1 = z + t_centuries * (z * vr / r + r * mu_dec * cos_dec);

    const double r1 = std::sqrt(x1 * x1 + y1 * y1 + z1 * z1);
    dec_rad = clamped_asin(z1 / r1);
    ra_rad = normalize_radians(std::atan2(y1, x1));

    // Brightness changes with distance, in 0.01 mag; an unknown magnitude stays unknown.
    if (star.magnitude_mag100 != unknown_star_field)
        star.magnitude_mag100 = static_cast<std::int16_t>(
            star.magnitude_mag100 + round_to_short(500.0 * std::log10(r1 / r)));
    if (distance_known) star.distance_pc = round_to_short(r1);
}

}  // namespace vespra::astro
