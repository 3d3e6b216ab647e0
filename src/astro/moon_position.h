// The Moon's position from the lunar series of the older theory (mean elements in Julian
// centuries from 1900 January 0.5): geocentric or topocentric right ascension and
// declination of date, distance, apparent size and illuminated fraction.
#pragma once

#include "astro/observer.h"

namespace vespra::astro {

struct MoonPosition {
    double ra_rad;    // mean equator and equinox of date, [0, 2*pi); topocentric on request
    double dec_rad;
    double distance_km;         // from the centre of the Earth
    double semidiameter_rad;    // geocentric apparent semidiameter
    double illuminated_fraction;  // 0 new .. 1 full
    // Geocentric values the above come from:
    double longitude_rad;  // ecliptic longitude of date (mean equinox), [0, 2*pi)
    double latitude_rad;   // ecliptic latitude
    double parallax_rad;   // equatorial horizontal parallax
    double phase_angle_deg;  // i, the Sun-Moon-Earth angle, degrees
};

// The Moon at Julian day jd (used directly as the series' time argument). With
// topocentric, the position is displaced by the parallax for the observer's latitude,
// longitude and height (the apparent-places setting asks for this); the distance, the
// semidiameter and the phase stay geocentric.
MoonPosition moon_position(double jd, bool topocentric, const Observer& observer);

}  // namespace vespra::astro
