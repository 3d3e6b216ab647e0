// Conversions between the equatorial frame of date and the observer's horizontal frame.
#pragma once

#include "astro/frames.h"
#include "astro/observer.h"

namespace vespra::astro {

struct HorizontalPosition {
    double altitude_rad;  // geometric (unrefracted) altitude, [-pi/2, pi/2]
    double azimuth_rad;   // from North through East, [0, 2*pi)
};

// Horizontal position of an equatorial position of date for an observer at latitude_rad
// (North positive) and longitude_rad (East positive), at the Julian day jd_ut (UT). The
// hour angle is local sidereal time minus right ascension.
HorizontalPosition equatorial_to_horizontal(double jd_ut, double ra_rad, double dec_rad,
                                            double latitude_rad, double longitude_rad);
HorizontalPosition equatorial_to_horizontal(double jd_ut, double ra_rad, double dec_rad,
                                            const Observer& observer);

// Equatorial position of date of a horizontal position; inverse of
// equatorial_to_horizontal. The right ascension is in [0, 2*pi) for every longitude and
// sidereal time.
EquatorialPosition horizontal_to_equatorial(double jd_ut, double altitude_rad,
                                            double azimuth_rad, double latitude_rad,
                                            double longitude_rad);
EquatorialPosition horizontal_to_equatorial(double jd_ut, double altitude_rad,
                                            double azimuth_rad, const Observer& observer);

}  // namespace vespra::astro
