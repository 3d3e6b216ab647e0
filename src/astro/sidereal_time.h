// Sidereal time, from which every hour angle and horizontal position is derived.
#pragma once

namespace vespra::astro {

// Greenwich mean sidereal time in hours, 0 <= value < 24, for a Julian day in Universal
// Time. JD 2451544.5 (2000 January 1, 0h UT) -> 6.6645 h (6h 39m 52.3s).
double greenwich_sidereal_time(double jd_ut);

// Local mean sidereal time in radians, [0, 2*pi), for a Julian day in UT and the
// observer's longitude in radians, East positive.
double local_sidereal_time(double jd_ut, double longitude_rad);

}  // namespace vespra::astro
