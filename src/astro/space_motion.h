// Space motion of a star: proper motion and radial velocity carried over a number of
// Julian centuries, with the change of magnitude and distance that follows.
#pragma once

#include <cstdint>

namespace vespra::astro {

// Marks an unknown value in a 16-bit star field.
inline constexpr std::int16_t unknown_star_field = 0x7FFF;

// The fields of a star record that the space motion reads and writes, each a signed
// 16-bit number or unknown_star_field.
struct StarMotionFields {
    std::int16_t magnitude_mag100;      // visual magnitude, 0.01 mag
    std::int16_t pm_ra_01s_per_century;  // proper motion in RA, 0.1 s of time per century
    std::int16_t pm_dec_arcsec_per_century;  // proper motion in Dec, arcseconds per century
    std::int16_t radial_velocity_km_s;  // km/s, positive receding
    std::int16_t distance_pc;           // parsec
};

// In place: moves the star at (ra_rad, dec_rad) (equatorial, any fixed equinox) over
// t_centuries Julian centuries; ra_rad comes out in [0, 2*pi). The magnitude changes by
// the rounded 5 log10 of the distance ratio (a rounded 0 when the distance is unknown;
// an unknown magnitude stays unknown); a known distance is rewritten with the rounded new
// distance. A distance of 0 or less counts as unknown.
void apply_space_motion(double t_centuries, double& ra_rad, double& dec_rad,
                        StarMotionFields& star);

}  // namespace vespra::astro
