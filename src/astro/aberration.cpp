/*
 * Shifts a position by first-order formulas built from the solar longitude and obliquity terms
 * that the caller must already have placed in the NutationState, then brings both coordinates back
 * into range.
 */
#include "astro/aberration.h"

#include <cmath>

#include "astro/constants.h"
#include "astro/numeric.h"

namespace vespra::astro {

void apply_aberration(const NutationState& state, double& ra_rad, double& dec_rad) {
    const double ra0 = ra_rad;
    const double dec0 = dec_rad;
    const double sin_ra = std::sin(ra0), cos_ra = std::cos(ra0);
    const double sin_dec = std::sin(dec0), cos_dec = std::cos(dec0);
    const double k = aberration_constant_rad;
    const double ra = ra0 - k *
                                (cos_ra * state.cos_sun_longitude * state.cos_epsilon +
                                 sin_ra * state.sin_sun_longitude) /
                                cos_dec;
    // The shift is at most about 20.49 arcseconds, so one fold at a pole is enough: 90.002 degrees
    // becomes 89.998.
    double dec = dec0 - k * (state.cos_sun_longitude * state.cos_epsilon *
                                 (state.tan_epsilon * cos_dec - sin_ra * sin_dec) +
                             cos_ra * sin_dec * state.sin_sun_longitude);
    ra_rad = normalize_radians(ra);
    // A declination pushed beyond a pole is folded back onto the sphere.
    if (dec > half_pi)
        dec = pi - dec;
    else if (dec < -half_pi)
        dec = -pi - dec;
    dec_rad = dec;
}

}  // namespace vespra::astro
