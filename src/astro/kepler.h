// Kepler's equation for elliptic, parabolic and hyperbolic orbits: the true anomaly and
// the radius vector of a body at an instant from its orbital elements.
#pragma once

#include "astro/orbital_elements.h"

namespace vespra::astro {

struct KeplerSolution {
    double true_anomaly_rad;  // nu, in the orbit plane from perihelion
    double radius_au;         // r, distance from the Sun (before the dr perturbation)
    // False when the elements or the instant give no finite solution (a non-finite
    // element, a zero or negative distance, a division by zero): nu and r are then NaN.
    bool valid;
};

// The body at Julian day t. Elliptic orbits (e < 0.99999) use t0, M0, n, a and e;
// parabolic ones (0.99999 <= e < 1.00001) t0 and q = a; hyperbolic ones (e >= 1.00001)
// t0, n, q = a and e. Every iteration ends on a step of at most 1e-8 (radians for the
// eccentric anomalies, the dimensionless tan(nu/2) for the parabola) and converges for
// every eccentricity and every time: Newton's steps kept inside a bracket of the root,
// with bisection where a step would leave it.
KeplerSolution solve_kepler(double t, const OrbitalElements& elements);

}  // namespace vespra::astro
