// Comets and asteroids given by orbital elements referred to a fixed equinox: their
// geocentric position from rectangular equatorial coordinates of that equinox, one
// light-time step, and precession to the chart epoch. Elliptic, parabolic and hyperbolic
// orbits.
#pragma once

#include "astro/frames.h"
#include "astro/orbital_elements.h"

namespace vespra::astro {

// Constants of the rectangular equatorial coordinates of one element record.
struct OrbitConstants {
    double a_prime, b_prime, c_prime;  // dimensionless
    double A_prime, B_prime, C_prime;  // radians
};

struct ElementsPosition {
    double ra_rad;    // equator and equinox of the epoch asked for, [0, 2*pi)
    double dec_rad;
    double delta_au;  // geocentric distance
    double r_au;      // heliocentric distance (of the light-time corrected instant)
    // False when an element or an intermediate value is not finite (invalid numbers in an
    // element file, a division by zero): the other fields are then NaN.
    bool valid;
};

// The constants for elements.i, Omega (radians) and the mean obliquity of elements.equinox.
OrbitConstants orbit_constants(const OrbitalElements& elements);

// The body's heliocentric rectangular equatorial vector (AU), equinox of the elements,
// at Julian day t. `valid` false when the Kepler solution is not finite.
struct HeliocentricVector {
    RectangularVector v;
    double r_au;
    bool valid;
};
HeliocentricVector heliocentric_rectangular(double t, const OrbitalElements& elements,
                                            const OrbitConstants& constants);

// The Sun's geocentric rectangular equatorial vector (AU) at Julian day jd, referred to
// the mean equator and equinox of equinox_jd.
RectangularVector sun_rectangular(double jd, double equinox_jd);

// Direction and distance of the sum of a heliocentric vector and the Sun's geocentric one.
struct GeocentricFromRectangular {
    double ra_rad, dec_rad, delta_au;
};
GeocentricFromRectangular geocentric_from_rectangular(const RectangularVector& body,
                                                      const RectangularVector& sun);

// The body seen from the Earth at Julian day jd, referred to epoch_jd. The Earth stays at
// jd during the light-time step.
ElementsPosition elements_position(double jd, const OrbitalElements& elements, double epoch_jd);

}  // namespace vespra::astro
