/*
 * Evaluates a trigonometric series for the two nutation angles and uses them to correct right
 * ascension and declination. prepare_nutation_and_aberration does the work that depends only on
 * the instant, and apply_nutation then reuses that state for each position. The state has to be
 * prepared for the date the positions refer to, because nothing in it records its Julian day.
 */
#include "astro/nutation.h"

#include <cmath>

#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/julian_day.h"
#include "astro/mean_elements.h"
#include "astro/numeric.h"
#include "astro/obliquity.h"
#include "astro/sun_position.h"

namespace vespra::astro {

namespace {

// Beyond this declination (about 1.2 degrees from a pole) tan(dec) is unusable and the
// nutation goes through the ecliptic instead.
constexpr double direct_formula_limit_rad = 1.55;

}  // namespace

// The five mean angles arrive in degrees and are turned into radians once. The secular parts scale
// with t in centuries: at J2000.0 t is 1, so the leading longitude coefficient has grown from
// 17.2327 to 17.2501 arcseconds.
Nutation nutation(double jd) {
    const double t = centuries_since1900(jd);
    const SunMoonMeanElements e = sun_moon_mean_elements(t);
    const double l = e.sun_mean_longitude_deg * degrees_to_radians;
    const double m = e.sun_mean_anomaly_deg * degrees_to_radians;
    const double lm = e.moon_mean_longitude_deg * degrees_to_radians;
    const double mm = e.moon_mean_anomaly_deg * degrees_to_radians;
    const double om = e.moon_node_longitude_deg * degrees_to_radians;
    // Nutation in longitude, arcseconds, summed in the published order.
    double dpsi = -(17.2327 + 0.01737 * t) * std::sin(om);
    dpsi -= (1.2729 + 0.00013 * t) * std::sin(2.0 * l);
    dpsi += 0.2088 * std::sin(2.0 * om);
    dpsi -= 0.2037 * std::sin(2.0 * lm);
    dpsi += (0.1261 - 0.00031 * t) * std::sin(m);
    dpsi += 0.0675 * std::sin(mm);
    dpsi -= (0.0497 - 0.00012 * t) * std::sin(2.0 * l + m);
    dpsi -= 0.0342 * std::sin(2.0 * lm - om);
    dpsi -= 0.0261 * std::sin(2.0 * lm + mm);
    dpsi += 0.0214 * std::sin(2.0 * l - m);
    dpsi -= 0.0149 * std::sin(2.0 * l - 2.0 * lm + mm);
    dpsi += 0.0124 * std::sin(2.0 * l - om);
    dpsi += 0.0114 * std::sin(2.0 * lm - mm);
    // Nutation in obliquity, arcseconds.
    double deps = (9.21 + 0.00091 * t) * std::cos(om);
    deps += (0.5522 - 0.00029 * t) * std::cos(2.0 * l);
    deps -= 0.0904 * std::cos(2.0 * om);
    deps += 0.0884 * std::cos(2.0 * lm);
    deps += 0.0216 * std::cos(2.0 * l + m);
    deps += 0.0183 * std::cos(2.0 * lm - om);
    deps += 0.0113 * std::cos(2.0 * lm + mm);
    deps -= 0.0093 * std::cos(2.0 * l - m);
    deps -= 0.0066 * std::cos(2.0 * l - om);
    // Both sums are in arcseconds up to here; 17.25 arcseconds become about 0.0000836 radians.
    return {dpsi * arcseconds_to_radians, deps * arcseconds_to_radians};
}

// apply_nutation reads the two nutation angles, the mean obliquity and its sine and cosine; it
// does not use the Sun's longitude or tan_epsilon.
NutationState prepare_nutation_and_aberration(double jd) {
    NutationState s;
    const SunPosition sun = sun_position(jd);
    s.sin_sun_longitude = std::sin(sun.longitude_rad);
    s.cos_sun_longitude = std::cos(sun.longitude_rad);
    s.mean_epsilon = mean_obliquity(jd);
    s.cos_epsilon = std::cos(s.mean_epsilon);
    s.sin_epsilon = std::sin(s.mean_epsilon);
    s.tan_epsilon = std::tan(s.mean_epsilon);
    const Nutation n = nutation(jd);
    s.delta_psi = n.delta_psi_rad;
    s.delta_epsilon = n.delta_epsilon_rad;
    return s;
}

void apply_nutation(const NutationState& state, double& ra_rad, double& dec_rad) {
    if (std::fabs(dec_rad) < direct_formula_limit_rad) {
        // The declination formula needs the right ascension from before the correction, so ra_rad
        // is written last.
        const double ra0 = ra_rad;
        const double tan_dec = std::tan(dec_rad);
        const double ra = ra0 + (state.cos_epsilon + state.sin_epsilon * std::sin(ra0) * tan_dec) * state.delta_psi -
                          std::cos(ra0) * tan_dec * state.delta_epsilon;
        dec_rad = dec_rad + state.sin_epsilon * std::cos(ra0) * state.delta_psi +
                  std::sin(ra0) * state.delta_epsilon;
        ra_rad = normalize_radians(ra);
        return;
    }
    // Near a pole: shift the ecliptic longitude and return with the true obliquity.
    EclipticPosition ecl = equatorial_to_ecliptic(state.mean_epsilon, ra_rad, dec_rad);
    // Nutation in longitude is a plain shift of ecliptic longitude. Near a celestial pole the
    // ecliptic latitude is only about 66.6 degrees, so this route stays clear of the ecliptic
    // poles.
    ecl.longitude_rad += state.delta_psi;
    const EquatorialPosition eq = ecliptic_to_equatorial(
        state.mean_epsilon + state.delta_epsilon, ecl.longitude_rad, ecl.latitude_rad);
    ra_rad = eq.ra_rad;
    dec_rad = eq.dec_rad;
}

}  // namespace vespra::astro
