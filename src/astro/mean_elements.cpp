/*
 * Evaluates one polynomial in t for each mean angle and cuts it to less than a full turn; nothing
 * is carried over between calls.
 */
#include "astro/mean_elements.h"

#include <cmath>

namespace vespra::astro {

SunMoonMeanElements sun_moon_mean_elements(double t1900) {
    const double t = t1900;
    const double t2 = t * t;
    const double t3 = t2 * t;
    SunMoonMeanElements out{};
    out.sun_mean_longitude_deg = std::fmod(279.69668 + 36000.76892 * t + 0.0003025 * t2, 360.0);
    out.sun_mean_anomaly_deg =
        std::fmod(358.475833 + 35999.04975 * t - 0.00015 * t2 - 0.0000033 * t3, 360.0);
    out.moon_mean_longitude_deg =
        std::fmod(270.434164 + 481267.8831 * t - 0.001133 * t2 + 0.0000019 * t3, 360.0);
    out.moon_mean_anomaly_deg =
        std::fmod(296.104608 + 477198.8491 * t + 0.009192 * t2 + 0.0000144 * t3, 360.0);
    // The node runs backwards, and fmod keeps the sign: at t = 1 the sum is about -1674.96, which
    // becomes about -234.96.
    out.moon_node_longitude_deg =
        std::fmod(259.183275 - 1934.142 * t + 0.002078 * t2 + 0.0000022 * t3, 360.0);
    return out;
}

}  // namespace vespra::astro
