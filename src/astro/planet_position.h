// From orbital elements to heliocentric ecliptic coordinates, and from heliocentric to
// geocentric equatorial coordinates with the Sun's position, for the major planets and
// Pluto; a one-step light-time correction.
#pragma once

#include "astro/orbital_elements.h"

namespace vespra::astro {

struct HeliocentricPosition {
    double longitude_rad;  // l, [0, 2*pi), ecliptic of the elements
    double latitude_rad;   // b
    double radius_au;      // r
    bool valid;            // false when the Kepler solution is not finite (NaN values)
};

struct GeocentricPosition {
    double ra_rad;      // [0, 2*pi)
    double dec_rad;
    double delta_au;    // distance from the Earth
};

struct PlanetPosition {
    double ra_rad;     // equator and equinox of date
    double dec_rad;
    double r_au;       // heliocentric distance
    double delta_au;   // geocentric distance
    bool valid;
};

// Heliocentric ecliptic position at Julian day t: u = nu + omega,
// l = atan2(sin u cos i, cos u) + Omega + dl reduced to [0, 2*pi), b = asin(sin u sin i) + db,
// r = r + dr. The ecliptic is that of the elements (of date for the planets).
HeliocentricPosition heliocentric_from_elements(double t, const OrbitalElements& elements);

// Geocentric equatorial position at Julian day jd of a body at heliocentric (l, b, r),
// referred to the ecliptic and equinox of equinox_jd; equinox_jd below 0 means the
// ecliptic of date (jd). The Sun's geometric position of date is brought into that frame
// and added; the result is referred to the mean equator and equinox of equinox_jd (of date
// for equinox_jd < 0).
GeocentricPosition geocentric_from_heliocentric(double jd, double equinox_jd, double l_rad,
                                                double b_rad, double r_au);

// The planet of these elements (ecliptic of date) seen from the Earth at jd. With
// light_time the body is taken once more at jd - 0.0057755 delta (the Earth stays at jd,
// the elements are not recomputed); r is that of the last heliocentric position.
PlanetPosition planet_position(double jd, const OrbitalElements& elements, bool light_time);

}  // namespace vespra::astro
