// Conversions between the equatorial, ecliptic and rectangular frames, rotations and the
// angular distance of two positions. All angles in radians.
#pragma once

namespace vespra::astro {

struct EquatorialPosition {
    double ra_rad;   // right ascension, [0, 2*pi)
    double dec_rad;  // declination, [-pi/2, pi/2]
};

struct EclipticPosition {
    double longitude_rad;  // ecliptic longitude, [0, 2*pi)
    double latitude_rad;   // ecliptic latitude, [-pi/2, pi/2]
};

struct RectangularVector {
    double x;  // towards longitude 0 (the equinox), same unit as the radius given
    double y;  // towards longitude 90 degrees
    double z;  // towards the pole of the frame
};

// Equatorial position of an ecliptic one, both referred to the same equinox; eps_rad is
// the obliquity of that equinox (mean or true).
EquatorialPosition ecliptic_to_equatorial(double eps_rad, double longitude_rad,
                                          double latitude_rad);

// Ecliptic position of an equatorial one; inverse of ecliptic_to_equatorial.
EclipticPosition equatorial_to_ecliptic(double eps_rad, double ra_rad, double dec_rad);

// Angle between two directions given in the same spherical frame, radians in [0, pi]
// (haversine formula, exact for small separations).
double angular_separation(double ra1_rad, double dec1_rad, double ra2_rad, double dec2_rad);

// Rectangular vector of a direction and radius r in a spherical frame.
RectangularVector spherical_to_rectangular(double r, double longitude_rad, double latitude_rad);

// In place: (x, y) <- (x cos a - y sin a, x sin a + y cos a), the rotation by +a.
void rotate_x_y(double angle_rad, double& x, double& y);

// In place: (p, q) <- (p cos a + q sin a, q cos a - p sin a), the rotation by -a; both
// right-hand sides use the values before the update.
void rotate_pair(double angle_rad, double& p, double& q);

}  // namespace vespra::astro
