// Diameters, phases and magnitudes. Saturn's ring factor is checked at the ring-plane
// crossing of 2025 and the widest opening of 2017, which only the right pole gives; the
// Moon's magnitude against its published phase law.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "astro/constants.h"
#include "astro/julian_day.h"
#include "astro/planet_physical.h"
#include "astro/solar_system.h"

namespace vespra::astro {
namespace {

double fraction_for_phase_angle(double i_deg) { return (1.0 + std::cos(i_deg * degrees_to_radians)) / 2.0; }

TEST(PlanetPhysical, MagnitudeFormulas) {
    struct Case {
        const char* what;
        int object;
        double k, r, delta;
        double expected;
    };
    const double r = 1.6, delta = 0.6;
    const double distance_term = 5.0 * std::log10(r * delta);
    const Case cases[] = {
        // At opposition k = 1, x = 0: Mars' base value exactly.
        {"Mars at opposition", object_mars, 1.0, r, delta, -1.52 + distance_term},
        // Phase angle 100 degrees is x = 1.
        {"Mercury at x = 1", object_mercury, fraction_for_phase_angle(100.0), r, delta, 2.418 + distance_term},
        {"Venus at x = 1", object_venus, fraction_for_phase_angle(100.0), r, delta,
         -4.4 + 1.322 + 0.4247 + distance_term},
        {"Jupiter", object_jupiter, 0.99, r, delta, -9.4 + distance_term},
        {"Pluto", object_pluto, 1.0, r, delta, -1.0 + distance_term},
        {"Sun at 1 AU", object_sun, 1.0, 1.0, 1.0, -26.77},
        // The Moon's phase law: -12.73 + 0.026 |i| + 4e-9 i^4 + 5 log10(delta / 384400 km).
        {"full Moon at its mean distance", object_moon, 1.0, 0.0, 384400.0, -12.73},
        {"quarter Moon", object_moon, 0.5, 0.0, 384400.0, -12.73 + 0.026 * 90.0 + 4e-9 * 90.0 * 90.0 * 90.0 * 90.0},
        {"crescent Moon near perigee", object_moon, fraction_for_phase_angle(150.0), 0.0, 363000.0,
         -12.73 + 0.026 * 150.0 + 4e-9 * std::pow(150.0, 4) + 5.0 * std::log10(363000.0 / 384400.0)},
    };
    for (const Case& c : cases) {
        const std::optional<double> m = visual_magnitude(c.object, 2451545.0, 2451545.0, c.k, 0.0, 0.0, c.delta, c.r);
        ASSERT_TRUE(m.has_value()) << c.what;
        EXPECT_NEAR(*m, c.expected, 1e-9) << c.what;
    }
    // The quarter Moon is two and a half magnitudes fainter than the full (observed -10.0
    // against -12.7), not a third of a magnitude as -log10 k would make it.
    const double quarter = *visual_magnitude(object_moon, 0, 0, 0.5, 0, 0, 384400.0, 0);
    EXPECT_GT(quarter, -10.5);
    EXPECT_LT(quarter, -9.8);
}

TEST(PlanetPhysical, NewMoonHasNoMagnitude) {
    EXPECT_FALSE(visual_magnitude(object_moon, 0, 0, 0.01, 0, 0, 384400.0, 0).has_value());
    EXPECT_FALSE(visual_magnitude(object_moon, 0, 0, 0.0, 0, 0, 384400.0, 0).has_value());
    EXPECT_TRUE(visual_magnitude(object_moon, 0, 0, 0.0101, 0, 0, 384400.0, 0).has_value());
    EXPECT_FALSE(visual_magnitude(11, 0, 0, 0.5, 0, 0, 1.0, 1.0).has_value());
}

TEST(PlanetPhysical, SaturnRingFactorFollowsTheRingPlane) {
    struct Case {
        const char* what;
        int year, month, day;
        double ring_factor, tolerance;
    };
    const Case cases[] = {
        {"Earth in the ring plane, 2025 March 23", 2025, 3, 23, std::sin(0.05 * degrees_to_radians), 0.01},
        {"rings widest, 2017 October 16", 2017, 10, 16, std::sin(26.97 * degrees_to_radians), 0.01},
        {"rings widest from the south, 2003 March 1", 2003, 3, 1, std::sin(26.92 * degrees_to_radians), 0.01},
    };
    for (const Case& c : cases) {
        const double jd = julian_day_from_date(c.year, c.month, c.day, 0, 0, 0);
        for (double epoch : {jd_j2000, jd, jd_b1950}) {
            const BodyAtInstant saturn = body_at_instant(object_saturn, jd, epoch, Observer{}, false);
            EXPECT_NEAR(saturn_ring_factor(jd, epoch, saturn.row.ra_rad, saturn.row.dec_rad), c.ring_factor,
                        c.tolerance)
                << c.what << " epoch " << epoch;
        }
    }
}

TEST(PlanetPhysical, SaturnEdgeOnHasNoRingTerm) {
    // A direction 90 degrees from the ring pole (J2000: 40.66, 83.52 degrees).
    const double ra = (40.66 + 90.0) * degrees_to_radians;
    const double m = *visual_magnitude(object_saturn, jd_j2000, jd_j2000, 1.0, ra, 0.0, 9.0, 10.0);
    EXPECT_NEAR(m, -8.88 + 5.0 * std::log10(90.0), 1e-9);
}

TEST(PlanetPhysical, DiametersAndFractions) {
    EXPECT_DOUBLE_EQ(apparent_diameter_arcsec(object_sun, 1.0, 0.0), 1919.26);
    EXPECT_DOUBLE_EQ(apparent_diameter_arcsec(object_jupiter, 4.2, 0.0), 196.88 / 4.2);
    // The Moon: twice its semidiameter in arcseconds.
    EXPECT_NEAR(apparent_diameter_arcsec(object_moon, 384400.0, 0.0045), 2.0 * 0.0045 * 206264.80624709636, 1e-9);
    struct Case {
        const char* what;
        double r, delta, sun_distance, k;
    };
    const Case cases[] = {
        {"opposition", 1.5, 0.5, 1.0, 1.0},
        {"superior conjunction", 0.7, 1.7, 1.0, 1.0},
        {"inferior conjunction", 0.7, 0.3, 1.0, 0.0},
        {"quadrature seen from the planet (i = 90)", 1.0, 1.0, std::sqrt(2.0), 0.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(illuminated_fraction(object_venus, c.r, c.delta, c.sun_distance, 0.0), c.k, 1e-12) << c.what;
    EXPECT_EQ(illuminated_fraction(object_sun, 1.0, 1.0, 1.0, 0.3), 1.0);
    EXPECT_EQ(illuminated_fraction(object_moon, 0.0, 384400.0, 1.0, 0.3), 0.3);
}

}  // namespace
}  // namespace vespra::astro
