/*
 * Turns directions between spherical frames with closed trigonometric formulas, and rotates
 * coordinate pairs in place. The frame conversions take the longitude-like angle from atan2, which
 * keeps the quadrant, and reduce it to one turn.
 */
#include "astro/frames.h"

#include <cmath>

#include "astro/constants.h"
#include "astro/numeric.h"

namespace vespra::astro {

EquatorialPosition ecliptic_to_equatorial(double eps_rad, double longitude_rad,
                                          double latitude_rad) {
    const double ra = std::atan2(std::sin(longitude_rad) * std::cos(eps_rad) -
                                     std::tan(latitude_rad) * std::sin(eps_rad),
                                 std::cos(longitude_rad));
    // At longitude 90 degrees and latitude 0 the sine is sin(eps_rad), so the declination equals
    // the obliquity and the right ascension is 90 degrees.
    const double dec = clamped_asin(std::sin(latitude_rad) * std::cos(eps_rad) +
                                 std::cos(latitude_rad) * std::sin(eps_rad) * std::sin(longitude_rad));
    return {normalize_radians(ra), dec};
}

EclipticPosition equatorial_to_ecliptic(double eps_rad, double ra_rad, double dec_rad) {
    const double lon = normalize_radians(std::atan2(
        std::sin(ra_rad) * std::cos(eps_rad) + std::tan(dec_rad) * std::sin(eps_rad), std::cos(ra_rad)));
    const double lat = clamped_asin(std::sin(dec_rad) * std::cos(eps_rad) -
                                 std::cos(dec_rad) * std::sin(eps_rad) * std::sin(ra_rad));
    return {lon, lat};
}

// Two points on the equator 90 degrees apart give h = 0.5, whose root has an arcsine of 45
// degrees, doubled to 90.
double angular_separation(double ra1_rad, double dec1_rad, double ra2_rad, double dec2_rad) {
    const double h = haversine(ra1_rad - ra2_rad) * std::cos(dec1_rad) * std::cos(dec2_rad) +
                     haversine(dec1_rad - dec2_rad);
    // Rounding can carry h a hair past 1 for antipodal points.
    return 2.0 * clamped_asin(std::sqrt(h));
}

RectangularVector spherical_to_rectangular(double r, double longitude_rad, double latitude_rad) {
    return {r * std::cos(longitude_rad) * std::cos(latitude_rad),
            r * std::sin(longitude_rad) * std::cos(latitude_rad), r * std::sin(latitude_rad)};
}

void rotate_x_y(double angle_rad, double& x, double& y) {
    const double c = std::cos(angle_rad);
    const double s = std::sin(angle_rad);
    // y still needs the old x after x is overwritten. A turn of 90 degrees takes (1, 0) to (0, 1).
    const double x0 = x;
    x = x0 * c - y * s;
    y = x0 * s + y * c;
}

void rotate_pair(double angle_rad, double& p, double& q) {
    const double c = std::cos(angle_rad);
    const double s = std::sin(angle_rad);
    const double p0 = p;
    const double q0 = q;
    // Opposite in sense to rotate_x_y: 90 degrees takes (1, 0) to (0, -1).
    p = p0 * c + q0 * s;
    q = q0 * c - p0 * s;
}

}  // namespace vespra::astro
