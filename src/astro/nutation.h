// Nutation in longitude and obliquity, prepared together with what the annual aberration
// needs, for one instant, and applied to many positions of date.
#pragma once

namespace vespra::astro {

// Prepared for one Julian day by prepare_nutation_and_aberration; a plain value owned by
// the caller.
struct NutationState {
    double delta_psi = 0.0;      // nutation in longitude, radians
    double delta_epsilon = 0.0;  // nutation in obliquity, radians
    double sin_sun_longitude = 0.0;  // of the Sun's geometric longitude of date
    double cos_sun_longitude = 1.0;
    double cos_epsilon = 1.0;  // of the mean obliquity of date
    double sin_epsilon = 0.0;
    double tan_epsilon = 0.0;
    double mean_epsilon = 0.0;  // mean obliquity of date, radians
};

struct Nutation {
    double delta_psi_rad;      // nutation in longitude
    double delta_epsilon_rad;  // nutation in obliquity
};

// Nutation in longitude and obliquity for a Julian day (the short series of the older
// theory, in Julian centuries from 1900 January 0.5).
Nutation nutation(double jd);

// The state for jd: the nutation, the Sun's geometric longitude and the mean obliquity.
NutationState prepare_nutation_and_aberration(double jd);

// In place: turns a mean equatorial position of date into one referred to the true
// equator and equinox. Within 1.55 rad of a pole the position goes through the ecliptic
// (where the direct formulas' tan(dec) is unusable). ra_rad comes out in [0, 2*pi).
void apply_nutation(const NutationState& state, double& ra_rad, double& dec_rad);

}  // namespace vespra::astro
