// The orbital-element record shared by the major planets, Pluto's neighbours in the
// driver, and the user's comets and asteroids, with the solar-system object numbers.
#pragma once

#include <string_view>

namespace vespra::astro {

// Solar-system object numbers (the ephemeris dialog's item numbers minus 770).
enum SolarSystemObject : int {
    object_mercury = 1,
    object_venus = 2,
    object_sun = 3,
    object_neptune = 4,
    object_uranus = 5,
    object_saturn = 6,
    object_jupiter = 7,
    object_mars = 8,
    object_pluto = 9,
    object_moon = 10,
    object_elements_body = 11,  // a body given by orbital elements (0 means the same)
};

inline constexpr int first_body_object = 1;
inline constexpr int last_body_object = 10;

// "Mercury" ... "Moon" for 1..10, "" for any other number.
std::string_view solar_system_object_name(int object);

// Gaussian gravitational constant, AU^(3/2) per day.
inline constexpr double gaussian_constant = 0.01720209895;
// Light time, days per astronomical unit.
inline constexpr double light_time_days_per_au = 0.0057755;

// Eccentricities at which the Kepler solver switches branches: elliptic below the first,
// parabolic from the first up to (not including) the second, hyperbolic from the second.
inline constexpr double parabolic_eccentricity_low = 0.99999;
inline constexpr double parabolic_eccentricity_high = 1.00001;

struct OrbitalElements {
    double t0 = 0.0;       // Julian day at which the mean anomaly is M0; time of perihelion
                           // passage for parabolic and hyperbolic orbits
    double equinox = -1.0; // Julian day of the equinox and ecliptic of i, Omega, omega
                           // (user orbits); below 0: the ecliptic of date (planets)
    double a = 0.0;        // semi-major axis, AU (elliptic); perihelion distance q, AU
                           // (parabolic and hyperbolic)
    double e = 0.0;        // eccentricity
    double i = 0.0;        // inclination, radians
    double M0 = 0.0;       // mean anomaly at t0, radians
    double n = 0.0;        // mean motion, radians per day
    double Omega = 0.0;    // longitude of the ascending node, radians
    double omega = 0.0;    // argument of perihelion, radians
    double dl = 0.0;       // perturbation added to the heliocentric longitude, radians
    double db = 0.0;       // perturbation added to the heliocentric latitude, radians
    double dr = 0.0;       // perturbation added to the radius vector, AU
};

}  // namespace vespra::astro
