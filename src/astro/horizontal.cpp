/*
 * Links equatorial and horizontal coordinates through the local hour angle, which comes from
 * Greenwich sidereal time, the east longitude and the right ascension. The same pair of formulas
 * serves both directions, with altitude and azimuth trading places with declination and hour
 * angle. The Observer overloads only unpack the coordinates and forward them.
 */
#include "astro/horizontal.h"

#include <cmath>

#include "astro/constants.h"
#include "astro/numeric.h"
#include "astro/sidereal_time.h"

namespace vespra::astro {

HorizontalPosition equatorial_to_horizontal(double jd_ut, double ra_rad, double dec_rad,
                                            double latitude_rad, double longitude_rad) {
    // Local hour angle (not reduced: only its sine and cosine are used).
    const double h = greenwich_sidereal_time(jd_ut) * hours_to_radians + longitude_rad - ra_rad;
    const double sin_phi = std::sin(latitude_rad);
    const double cos_phi = std::cos(latitude_rad);
    const double sin_dec = std::sin(dec_rad);
    const double cos_dec = std::cos(dec_rad);
    // At latitude 50 degrees, a declination of 20 degrees and hour angle 0 give an altitude of 60
    // degrees and an azimuth of 180, due south.
    const double altitude = clamped_asin(cos_phi * cos_dec * std::cos(h) + sin_phi * sin_dec);
    double azimuth =
        std::atan2(-cos_dec * std::sin(h), cos_phi * sin_dec - sin_phi * cos_dec * std::cos(h));
    if (azimuth < 0.0) azimuth += two_pi;
    // A tiny negative azimuth such as -1e-17 rounds to exactly two_pi in the addition above;
    // setting it to 0 keeps the range half open.
    if (azimuth >= two_pi) azimuth = 0.0;
    return {altitude, azimuth};
}

HorizontalPosition equatorial_to_horizontal(double jd_ut, double ra_rad, double dec_rad,
                                            const Observer& observer) {
    return equatorial_to_horizontal(jd_ut, ra_rad, dec_rad, observer.latitude_rad,
                                    observer.longitude_rad);
}

EquatorialPosition horizontal_to_equatorial(double jd_ut, double altitude_rad, double azimuth_rad,
                                            double latitude_rad, double longitude_rad) {
    const double sin_phi = std::sin(latitude_rad);
    const double cos_phi = std::cos(latitude_rad);
    const double sin_alt = std::sin(altitude_rad);
    const double cos_alt = std::cos(altitude_rad);
    // atan2 gives the hour angle in the right quadrant, negative east of the meridian, where the
    // azimuth lies between 0 and 180 degrees.
    const double hour_angle = std::atan2(-cos_alt * std::sin(azimuth_rad),
                                         cos_phi * sin_alt - sin_phi * cos_alt * std::cos(azimuth_rad));
    // Sidereal time and longitude can take the difference beyond one turn either way, so
    // the right ascension is reduced fully rather than corrected once by 2*pi.
    const double ra = normalize_radians(greenwich_sidereal_time(jd_ut) * hours_to_radians +
                                        longitude_rad - hour_angle);
    const double dec =
        clamped_asin(cos_phi * cos_alt * std::cos(azimuth_rad) + sin_phi * sin_alt);
    return {ra, dec};
}

EquatorialPosition horizontal_to_equatorial(double jd_ut, double altitude_rad, double azimuth_rad,
                                            const Observer& observer) {
    return horizontal_to_equatorial(jd_ut, altitude_rad, azimuth_rad, observer.latitude_rad,
                                    observer.longitude_rad);
}

}  // namespace vespra::astro
