// Geometric position of the Sun from the 50-term solar series in Julian ten-millennia
// from J2000.0.
#pragma once

namespace vespra::astro {

struct SunPosition {
    // Geometric ecliptic longitude of date, mean equinox of date (no aberration, no
    // nutation), radians in [0, 2*pi).
    double longitude_rad;
    double distance_au;  // distance from the Earth, astronomical units
};

// The Sun for a Julian day (used directly as the series' time argument).
// JD 2451545.0 -> 280.3778 degrees, 0.98333 AU.
SunPosition sun_position(double jd);

}  // namespace vespra::astro
