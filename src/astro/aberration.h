// Annual aberration of light (constant 20.49 arcseconds), using the Sun's longitude and
// the obliquity prepared in a NutationState.
#pragma once

#include "astro/nutation.h"

namespace vespra::astro {

inline constexpr double aberration_constant_rad = 9.933832325934391e-05;  // 20.49"

// In place: displaces an equatorial position of date by the annual aberration for the
// instant the state was prepared for. ra_rad comes out in [0, 2*pi); a declination pushed
// beyond a pole is folded back.
void apply_aberration(const NutationState& state, double& ra_rad, double& dec_rad);

}  // namespace vespra::astro
