// Pluto from its trigonometric series (valid between 1885 and 2099), referred to B1950.0
// and precessed to the chart epoch.
#pragma once

namespace vespra::astro {

// The series' interval, both ends excluded: 1884 December 31 0h and 2100 January 1 0h.
inline constexpr double pluto_first_jd = 2409541.5;
inline constexpr double pluto_last_jd = 2488069.5;
// The distance that signals a time outside the interval; callers test delta > 90.
inline constexpr double pluto_out_of_range_delta = 100.0;
inline constexpr double pluto_out_of_range_test = 90.0;

struct PlutoHeliocentric {
    double longitude_rad;  // ecliptic and equinox B1950.0, radians (not reduced)
    double latitude_rad;
    double radius_au;
};

struct PlutoPosition {
    bool in_range;      // false outside the series' interval: ra and dec are then 0
    double ra_rad;      // equator and equinox of epoch_jd, [0, 2*pi)
    double dec_rad;
    double r_au;        // heliocentric distance
    double delta_au;    // geocentric distance; pluto_out_of_range_delta when not in range
};

// Pluto's heliocentric position at Julian day jd from the 31-row series.
PlutoHeliocentric pluto_heliocentric(double jd);

// Pluto seen from the Earth at jd (one light-time step; the Earth stays at jd), referred
// to the mean equator and equinox of epoch_jd.
PlutoPosition pluto_position(double jd, double epoch_jd);

}  // namespace vespra::astro
