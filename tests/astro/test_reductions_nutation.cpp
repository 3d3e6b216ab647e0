// Nutation and annual aberration. References: J. Meeus, Astronomical Algorithms (2nd ed.),
// example 22.a (nutation on 1987 April 10, 0h) and example 23.a (theta Persei on 2028
// November 13.19: nutation and aberration in right ascension and declination). Meeus's
// aberration includes the e-terms of the Earth's orbit (about 0.3"), which this simpler
// formula leaves out; the tolerances say so.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/aberration.h"
#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/mean_elements.h"
#include "astro/nutation.h"
#include "astro/obliquity.h"
#include "astro/sun_position.h"

namespace vespra::astro {
namespace {

constexpr double arcsec = arcseconds_to_radians;
double deg(double d, double m = 0.0, double s = 0.0) { return (d + m / 60.0 + s / 3600.0) * degrees_to_radians; }

// A state with the numbers of Meeus 23.a.
NutationState meeus_23a_state() {
    NutationState s;
    s.delta_psi = 14.861 * arcsec;
    s.delta_epsilon = 2.705 * arcsec;
    s.mean_epsilon = deg(23.436);
    s.cos_epsilon = std::cos(s.mean_epsilon);
    s.sin_epsilon = std::sin(s.mean_epsilon);
    s.tan_epsilon = std::tan(s.mean_epsilon);
    s.sin_sun_longitude = std::sin(deg(231.328));
    s.cos_sun_longitude = std::cos(deg(231.328));
    return s;
}

// theta Persei, mean place of 2028 November 13.19 (Meeus 21.b result).
constexpr double theta_persei_ra_deg = 41.5472;
constexpr double theta_persei_dec_deg = 49.3485;

TEST(Nutation, SeriesMatchesPublishedValues) {
    struct Case {
        double jd;
        double dpsi_arcsec, deps_arcsec;
    };
    const Case cases[] = {
        {2446895.5, -3.788, 9.443},   // Meeus 22.a
        {2462088.69, 14.861, 2.705},  // Meeus 23.a
    };
    for (const Case& c : cases) {
        const Nutation n = nutation(c.jd);
        // The short series leaves out every term below 0.01": 0.15" in longitude.
        EXPECT_NEAR(n.delta_psi_rad, c.dpsi_arcsec * arcsec, 0.15 * arcsec) << c.jd;
        EXPECT_NEAR(n.delta_epsilon_rad, c.deps_arcsec * arcsec, 0.05 * arcsec) << c.jd;
    }
}

TEST(Nutation, PreparedStateCarriesSunAndObliquityOfTheSameInstant) {
    const double jd = 2462088.69;
    const NutationState s = prepare_nutation_and_aberration(jd);
    const Nutation n = nutation(jd);
    EXPECT_EQ(s.delta_psi, n.delta_psi_rad);
    EXPECT_EQ(s.delta_epsilon, n.delta_epsilon_rad);
    EXPECT_EQ(s.mean_epsilon, mean_obliquity(jd));
    EXPECT_NEAR(s.tan_epsilon, s.sin_epsilon / s.cos_epsilon, 1e-15);
    const double sun = sun_position(jd).longitude_rad;
    EXPECT_NEAR(std::atan2(s.sin_sun_longitude, s.cos_sun_longitude), sun - two_pi, 1e-12);
    EXPECT_NEAR(sun, deg(231.328), 0.01 * degrees_to_radians);  // the Sun of Meeus 23.a
}

TEST(Nutation, MeanElementsReducedToOneTurn) {
    // At J2000.0 (one century after 1900 January 0.5), against the modern values of the
    // same elements (Meeus, chapters 22 and 47): the older series agree to 0.005 deg.
    const SunMoonMeanElements e = sun_moon_mean_elements(1.0);
    EXPECT_NEAR(e.sun_mean_longitude_deg, 280.4665, 5e-3);
    EXPECT_NEAR(e.sun_mean_anomaly_deg, 357.5291, 5e-3);
    EXPECT_NEAR(e.moon_mean_longitude_deg, 218.3165, 5e-3);
    EXPECT_NEAR(e.moon_mean_anomaly_deg, 134.9634, 5e-3);
    // The node runs backwards; the reduction keeps the sign: -234.957 = 125.043 - 360.
    EXPECT_NEAR(e.moon_node_longitude_deg, 125.0445 - 360.0, 5e-3);
}

TEST(Nutation, AppliedToThetaPersei) {
    const NutationState s = meeus_23a_state();
    double ra = deg(theta_persei_ra_deg), dec = deg(theta_persei_dec_deg);
    apply_nutation(s, ra, dec);
    EXPECT_NEAR(ra - deg(theta_persei_ra_deg), 15.843 * arcsec, 0.01 * arcsec);
    EXPECT_NEAR(dec - deg(theta_persei_dec_deg), 6.218 * arcsec, 0.01 * arcsec);
}

TEST(Nutation, NearThePoleGoesThroughTheEcliptic) {
    // At 89.5 degrees the ecliptic path is used; at 88.7 the direct formulas. Both must
    // agree with a rigorous rotation: ecliptic longitude + dpsi, then back with the true
    // obliquity. The direct formula's error grows with tan(dec); the ecliptic path is exact.
    const NutationState s = prepare_nutation_and_aberration(2451545.0);
    struct Case {
        double dec_deg;
        double tolerance_arcsec;  // on the direction
    };
    for (const Case& c : {Case{89.5, 1e-6}, Case{88.7, 0.02}, Case{-89.9, 1e-6}, Case{30.0, 0.002}})
        for (double ra = 0.3; ra < two_pi; ra += 1.7) {
            double r = ra, d = deg(c.dec_deg);
            apply_nutation(s, r, d);
            EclipticPosition e = equatorial_to_ecliptic(s.mean_epsilon, ra, deg(c.dec_deg));
            const EquatorialPosition exact = ecliptic_to_equatorial(
                s.mean_epsilon + s.delta_epsilon, e.longitude_rad + s.delta_psi, e.latitude_rad);
            EXPECT_GE(r, 0.0);
            EXPECT_LT(r, two_pi);
            EXPECT_LT(angular_separation(r, d, exact.ra_rad, exact.dec_rad), c.tolerance_arcsec * arcsec)
                << "dec " << c.dec_deg << " ra " << ra;
        }
}

TEST(Aberration, AppliedToThetaPersei) {
    const NutationState s = meeus_23a_state();
    double ra = deg(theta_persei_ra_deg), dec = deg(theta_persei_dec_deg);
    apply_aberration(s, ra, dec);
    // Meeus: +30.045" and +6.697" including the e-terms; without them within 0.5".
    EXPECT_NEAR(ra - deg(theta_persei_ra_deg), 30.045 * arcsec, 0.5 * arcsec);
    EXPECT_NEAR(dec - deg(theta_persei_dec_deg), 6.697 * arcsec, 0.5 * arcsec);
}

TEST(Aberration, StaysOnTheSphereAtThePoleAndAtZero) {
    const NutationState s = prepare_nutation_and_aberration(2460000.5);
    for (double dec : {half_pi - 1e-9, -half_pi + 1e-9, 0.0})
        for (double ra : {0.0, 1.0, two_pi - 1e-15}) {
            double r = ra, d = dec;
            apply_aberration(s, r, d);
            EXPECT_GE(r, 0.0);
            EXPECT_LT(r, two_pi);
            EXPECT_LE(std::fabs(d), half_pi);
            // Displacement never exceeds the aberration constant.
            EXPECT_LT(angular_separation(r, d, ra, dec), 20.6 * arcsec) << dec;
        }
}

}  // namespace
}  // namespace vespra::astro
