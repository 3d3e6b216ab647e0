/*
 * Estimates how far the atmosphere lifts an object, using a cotangent law above 15 degrees and a
 * rational fit below, both proportional to pressure over absolute temperature.
 */
#include "astro/refraction.h"

#include <cmath>

#include "astro/constants.h"

namespace vespra::astro {

namespace {

constexpr double zenith_tolerance_rad = 1e-6;
constexpr double high_altitude_limit_rad = 0.2617993877991494;  // 15 degrees
constexpr double celsius_to_kelvin = 273.0;

}  // namespace

double refraction(double altitude_rad, double temperature_c, double pressure_mbar) {
    // Objects below the horizon get the refraction of the horizon.
    const double h = altitude_rad < 0.0 ? 0.0 : altitude_rad;
    // Also catches altitudes beyond 90 degrees, where the tangent would turn negative.
    if (half_pi - h < zenith_tolerance_rad) return 0.0;
    const double kelvin = temperature_c + celsius_to_kelvin;
    double r_deg;
    // The branches nearly meet: at 15 degrees, 10 C and 1013.3 mbar they give 0.0604 and 0.0594
    // degree.
    if (h > high_altitude_limit_rad) {
        r_deg = 0.00452 * pressure_mbar / (kelvin * std::tan(h));
    } else {
        const double h_deg = h * radians_to_degrees;
        r_deg = pressure_mbar * (0.1594 + 0.0196 * h_deg + 0.00002 * h_deg * h_deg) /
                (kelvin * (1.0 + 0.505 * h_deg + 0.0845 * h_deg * h_deg));
    }
    return r_deg * degrees_to_radians;
}

}  // namespace vespra::astro
