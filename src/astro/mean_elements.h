// Mean elements of the Sun and the Moon in the older series of Julian centuries from 1900
// January 0.5, shared by the nutation and the lunar theory.
#pragma once

namespace vespra::astro {

struct SunMoonMeanElements {
    // All in degrees, each reduced with fmod(value, 360) (so in (-360, 360)).
    double sun_mean_longitude_deg;   // L
    double sun_mean_anomaly_deg;     // M
    double moon_mean_longitude_deg;  // L'
    double moon_mean_anomaly_deg;    // M'
    double moon_node_longitude_deg;  // Omega, longitude of the Moon's ascending node
};

// Mean elements for t1900 = centuries_since1900(jd).
SunMoonMeanElements sun_moon_mean_elements(double t1900);

}  // namespace vespra::astro
