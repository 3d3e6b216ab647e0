#include "astro/obliquity.h"

#include "astro/constants.h"
#include "astro/julian_day.h"

namespace vespra::astro {

double mean_obliquity(double jd) {
    // Laskar's polynomial in x = T / 10 (T in Julian centuries from J2000.0): the arcseconds
    // beyond 23 degrees, cut after the seventh power.
    const double x = centuries_since_j2000(jd) / 10.0;
    const double arcseconds_over_23_deg =
        1581.448 +
        x * (-468.093 +
             x * (-0.0155 +
                  x * (1.99925 +
                       x * (-0.005138 +
                            x * (-0.0024967 + x * (-0.00003905 + x * 0.000000712))))));
    return (arcseconds_over_23_deg / 3600.0 + 23.0) * degrees_to_radians;
}

}  // namespace vespra::astro
