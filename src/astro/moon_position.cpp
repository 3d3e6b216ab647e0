/*
 * Turns a Julian day into the Moon's place by summing periodic terms over a set of mean angles.
 * The angles first get small long-period corrections, then feed three series for longitude,
 * latitude and parallax. Longitude and latitude are rotated to right ascension and declination,
 * which are shifted for the observer only on request. Distance and semidiameter come from the
 * parallax alone, and the phase from the angle between Moon and Sun, so the shift does not touch
 * them.
 */
#include "astro/moon_position.h"

#include <cmath>
#include <span>

#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/julian_day.h"
#include "astro/mean_elements.h"
#include "astro/moon_terms.h"
#include "astro/numeric.h"
#include "astro/obliquity.h"
#include "astro/sidereal_time.h"
#include "astro/sun_position.h"

namespace vespra::astro {

namespace {

// The Earth's equatorial radius in kilometres and metres, and the axis ratio b/a.
constexpr double earth_radius_km = 6378.14;
// In metres because the observer's height is; their quotient is a height in Earth radii.
constexpr double earth_radius_m = 6378140.0;
constexpr double earth_axis_ratio = 0.99664719;
// The Moon's radius in Earth radii: sin(semidiameter) = k sin(parallax).
constexpr double moon_radius_earth_radii = 0.272493;
// Constant part of the parallax in degrees, to which the cosine series is added; alone it gives a
// distance of about 384,400 km.
constexpr double mean_parallax_deg = 0.950724;

struct MoonArguments {
    double d_deg, m_deg, m_prime_deg, f_deg;  // corrected mean elements
    double e;                                 // eccentricity factor of the Earth's orbit
};

double sin_deg(double x) { return std::sin(x * degrees_to_radians); }
double cos_deg(double x) { return std::cos(x * degrees_to_radians); }

// Each term's angle is a whole-series combination of the four arguments in degrees; cosine is true
// for the parallax and false for longitude and latitude.
double sum_terms(std::span<const MoonSeriesTerm> terms, const MoonArguments& a, bool cosine) {
    double sum = 0.0;
    for (const MoonSeriesTerm& t : terms) {
        const double argument_deg = t.d * a.d_deg + t.m * a.m_deg + t.m_prime * a.m_prime_deg + t.f * a.f_deg;
        const double trig = cosine ? cos_deg(argument_deg) : sin_deg(argument_deg);
        double factor = 1.0;
        // Scales the term by e once per e_power, so a power of 0 leaves it unchanged; at t = 1, e
        // is about 0.9975 and its square about 0.9950.
        for (int k = 0; k < t.e_power; ++k) factor *= a.e;
        sum += t.coefficient_deg * factor * trig;
    }
    return sum;
}

}  // namespace

MoonPosition moon_position(double jd, bool topocentric, const Observer& observer) {
    // Mean elements (degrees), each reduced with fmod by 360.
    const double t = centuries_since1900(jd);
    const double t2 = t * t, t3 = t2 * t;
    const SunMoonMeanElements mean = sun_moon_mean_elements(t);
    double l_prime = mean.moon_mean_longitude_deg;
    double m = mean.sun_mean_anomaly_deg;
    double m_prime = mean.moon_mean_anomaly_deg;
    const double omega = mean.moon_node_longitude_deg;
    double d = std::fmod(350.737486 + 445267.1142 * t - 0.001436 * t2 + 0.0000019 * t3, 360.0);
    double f = std::fmod(11.250889 + 483202.0251 * t - 0.003211 * t2 - 0.0000003 * t3, 360.0);
    const double e = 1.0 - 0.002495 * t - 0.00000752 * t2;

    // Additive (long-period) terms: A1, the Venus term V, and the node terms.
    const double sin_a1 = sin_deg(51.2 + 20.2 * t);
    const double venus = 0.003964 * sin_deg(346.56 + 132.87 * t - 0.0091731 * t2);
    const double sin_omega = sin_deg(omega);
    // Kept in a variable because both the correction of f and the latitude factor use it.
    const double node_argument = omega + 275.05 - 2.3 * t;
    l_prime += 0.000233 * sin_a1 + venus + 0.001964 * sin_omega;
    m += -0.001778 * sin_a1;
    m_prime += 0.000817 * sin_a1 + venus + 0.002541 * sin_omega;
    d += 0.002011 * sin_a1 + venus + 0.001964 * sin_omega;
    f += venus - 0.004328 * sin_deg(node_argument);
    // Built only after the corrections above, since all three series must see the corrected
    // angles.
    const MoonArguments args{d, m, m_prime, f, e};

    // Geocentric ecliptic longitude and latitude, and the parallax.
    const double longitude_deg = std::fmod(l_prime + sum_terms(moon_longitude_terms, args, false), 360.0);
    const double longitude = normalize_radians(longitude_deg * degrees_to_radians);
    const double b_deg = sum_terms(moon_latitude_terms, args, false);
    const double latitude =
        b_deg * (1.0 - 0.0004664 * cos_deg(omega) - 0.0000754 * cos_deg(node_argument)) * degrees_to_radians;
    const double parallax = (mean_parallax_deg + sum_terms(moon_parallax_terms, args, true)) * degrees_to_radians;

    EquatorialPosition eq = ecliptic_to_equatorial(mean_obliquity(jd), longitude, latitude);
    const SunPosition sun = sun_position(jd);

    if (topocentric) {
        const double phi = observer.latitude_rad;
        // Latitude on the flattened Earth: for phi = 45 degrees, u is about 44.90 degrees.
        const double u = std::atan(earth_axis_ratio * std::tan(phi));
        const double height = observer.height_m / earth_radius_m;
        const double rho_sin_phi = earth_axis_ratio * std::sin(u) + height * std::sin(phi);
        const double rho_cos_phi = std::cos(u) + height * std::cos(phi);
        // Sidereal time plus longitude implies longitude positive to the east; the right ascension
        // here must still be the geocentric one.
        const double hour_angle = greenwich_sidereal_time(jd) * hours_to_radians + observer.longitude_rad - eq.ra_rad;
        const double s = std::sin(parallax);
        const double denominator = std::cos(eq.dec_rad) - rho_cos_phi * s * std::cos(hour_angle);
        const double delta_ra = std::atan2(-rho_cos_phi * s * std::sin(hour_angle), denominator);
        // The denominator was taken from the geocentric declination, so it has to be computed
        // before this line overwrites that value.
        eq.dec_rad = std::atan2((std::sin(eq.dec_rad) - rho_sin_phi * s) * std::cos(delta_ra), denominator);
        eq.ra_rad = normalize_radians(eq.ra_rad + delta_ra);
    }

    MoonPosition out{};
    out.ra_rad = eq.ra_rad;
    out.dec_rad = eq.dec_rad;
    out.semidiameter_rad = std::asin(moon_radius_earth_radii * std::sin(parallax));
    out.distance_km = earth_radius_km / std::sin(parallax);
    out.longitude_rad = longitude;
    out.latitude_rad = latitude;
    out.parallax_rad = parallax;

    // Phase: the geocentric elongation psi and the phase angle i (degrees).
    const double psi = std::acos(std::cos(latitude) * std::cos(longitude - sun.longitude_rad));
    // With psi = 90 degrees and both sines zero, i is 89.8532 degrees and the lit fraction about
    // 0.5013.
    const double i_deg = 180.0 - psi * radians_to_degrees -
                         0.1468 * std::sin(psi) * (1.0 - 0.0549 * sin_deg(m_prime)) / (1.0 - 0.167 * sin_deg(m));
    out.phase_angle_deg = i_deg;
    out.illuminated_fraction = (1.0 + cos_deg(i_deg)) / 2.0;
    return out;
}

}  // namespace vespra::astro
