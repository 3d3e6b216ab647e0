// Precession of the equator and equinox (IAU 1976 angles zeta, z, theta) between two
// epochs given as Julian days. Positions are equatorial, radians.
#pragma once

#include "astro/frames.h"

namespace vespra::astro {

// Precession prepared for one pair of epochs and applied to many positions. A plain value
// owned by the caller; prepare it again for another pair.
struct PrecessionState {
    double zeta = 0.0;       // precession angle zeta, radians
    double z = 0.0;          // precession angle z, radians
    double cos_theta = 1.0;  // cosine of the precession angle theta
    double sin_theta = 0.0;  // sine of the precession angle theta
};

struct PrecessionAngles {
    double zeta_rad;
    double z_rad;
    double theta_rad;
};

// The three precession angles from the equator and equinox of jd_from to those of jd_to.
PrecessionAngles precession_angles(double jd_from, double jd_to);

// In place: precesses one equatorial position from the equator and equinox of jd_from to
// those of jd_to; ra_rad comes out in [0, 2*pi).
void precess_equatorial(double jd_from, double jd_to, double& ra_rad, double& dec_rad);

// The state that precess_prepared applies, for the pair (jd_from, jd_to).
PrecessionState prepare_precession(double jd_from, double jd_to);

// In place: precesses one equatorial position with a prepared state, exactly as
// precess_equatorial does for the same pair of epochs.
void precess_prepared(const PrecessionState& state, double& ra_rad, double& dec_rad);

// In place: rotates a rectangular equatorial vector (any unit) from the equator and
// equinox of jd_from to those of jd_to.
void precess_rectangular(double jd_from, double jd_to, double& x, double& y, double& z);

}  // namespace vespra::astro
