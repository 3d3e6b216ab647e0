// Physical data of the Sun, Moon, planets and Pluto as the information texts and the
// symbols show them: apparent diameter, illuminated fraction, phase angle, elongation from
// the Sun and visual magnitude.
#pragma once

#include <optional>

namespace vespra::astro {

// Diameter at 1 AU in arcseconds for objects 1..9; 0 for any other number.
double diameter_at_unit_distance_arcsec(int object);

// Apparent diameter in arcseconds: for objects 1..9 the diameter at 1 AU over delta_au;
// for the Moon (10) twice moon_semidiameter_rad in arcseconds (delta is not used);
// 0 for any other number.
double apparent_diameter_arcsec(int object, double delta_au, double moon_semidiameter_rad);

// Illuminated fraction 0..1: the Sun 1; the Moon moon_fraction; the planets and Pluto
// (1 + cos i) / 2 with cos i = (r^2 + delta^2 - R^2) / (2 r delta), r the heliocentric and
// delta the geocentric distance of the body, R the Sun's distance from the Earth (AU).
double illuminated_fraction(int object, double r_au, double delta_au, double sun_distance_au,
                            double moon_fraction);

// (1 + cos i) / 2 with cos i = (r^2 + delta^2 - R^2) / (2 r delta), for any body lit by the
// Sun at heliocentric distance r and geocentric distance delta, R the Earth-Sun distance
// (AU); cos i is clamped to [-1, 1].
double fraction_from_distances(double r_au, double delta_au, double sun_distance_au);

// Phase angle in degrees, 0..180, recovered from an illuminated fraction: acos(2k - 1).
double phase_angle_from_fraction_deg(double k);

// Angle between the body and the Sun in degrees, 0..180 (both positions in one frame).
double elongation_deg(double ra_rad, double dec_rad, double ra_sun_rad, double dec_sun_rad);

// |sin B|, B the elevation of the Earth above Saturn's ring plane, for Saturn's position
// (ra, dec) referred to epoch_jd at Julian day jd. The ring pole is at right ascension
// 40.66 - 0.036 T and declination 83.52 - 0.004 T degrees (T Julian centuries from
// J2000.0), referred to J2000.0 and precessed to epoch_jd.
double saturn_ring_factor(double jd, double epoch_jd, double ra_rad, double dec_rad);

// Illuminated fraction at or below which the Moon counts as new (no magnitude).
inline constexpr double new_moon_fraction = 0.01;

// Visual magnitude of object 1..10 at Julian day jd with illuminated fraction k, position
// (ra, dec) referred to epoch_jd (Saturn's rings), geocentric distance delta (AU; for the
// Moon kilometres) and heliocentric distance r (AU; for the Sun the Earth-Sun distance).
// Planets, Sun and Pluto: a base value from the phase angle plus 5 log10(r delta). The
// Moon: V = -12.73 + 0.026 |i| + 4e-9 i^4 + 5 log10(delta / 384400 km), i the phase angle in
// degrees; std::nullopt for a new Moon (k <= 0.01) and for any other object number.
std::optional<double> visual_magnitude(int object, double jd, double epoch_jd, double k,
                                       double ra_rad, double dec_rad, double delta, double r);

}  // namespace vespra::astro
