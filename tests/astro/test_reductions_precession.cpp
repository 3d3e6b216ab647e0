// Precession. Reference: J. Meeus, Astronomical Algorithms (2nd ed.), example 21.b
// (theta Persei from J2000.0 to 2028 November 13.19, JD 2462088.69), whose angles and
// result are given there; the position used is the one after his proper-motion step.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/julian_day.h"
#include "astro/precession.h"

namespace vespra::astro {
namespace {

constexpr double arcsec = arcseconds_to_radians;
constexpr double jd_2028_nov_13_19 = 2462088.69;
double deg(double d, double m = 0.0, double s = 0.0) { return (d + m / 60.0 + s / 3600.0) * degrees_to_radians; }
double hrs(double h, double m = 0.0, double s = 0.0) { return (h + m / 60.0 + s / 3600.0) * hours_to_radians; }

TEST(Precession, ThetaPerseiFromJ2000To2028) {
    double ra = deg(41.054063), dec = deg(49.227750);
    precess_equatorial(jd_j2000, jd_2028_nov_13_19, ra, dec);
    EXPECT_NEAR(ra, hrs(2, 46, 11.331), 0.01 * 15.0 * arcsec);
    EXPECT_NEAR(dec, deg(49, 20, 54.54), 0.02 * arcsec);
}

TEST(Precession, PreparedStateGivesTheSameNumbers) {
    const PrecessionState s = prepare_precession(jd_j2000, jd_b1950);
    for (double ra = 0.0; ra < two_pi; ra += 0.9)
        for (double dec : {-1.5, -0.3, 0.0, 0.8, 1.56}) {
            double ra1 = ra, dec1 = dec, ra2 = ra, dec2 = dec;
            precess_equatorial(jd_j2000, jd_b1950, ra1, dec1);
            precess_prepared(s, ra2, dec2);
            EXPECT_EQ(ra1, ra2);
            EXPECT_EQ(dec1, dec2);
        }
}

TEST(Precession, SameEpochLeavesPositionsAndBackAndForthReturns) {
    for (double ra : {0.0, 1e-12, 3.0, two_pi - 1e-12}) {
        double r = ra, d = 0.4;
        precess_equatorial(jd_b1950, jd_b1950, r, d);
        EXPECT_NEAR(r, ra, 1e-12) << ra;
        EXPECT_LT(r, two_pi);
        EXPECT_NEAR(d, 0.4, 1e-15);
    }
    // J2000 -> B1900 -> J2000: the angles of the way back are those of the other epoch,
    // so the round trip returns to well under a milliarcsecond.
    double ra = hrs(6, 45, 8.9), dec = -deg(16, 42, 58);  // Sirius
    precess_equatorial(jd_j2000, jd_b1900, ra, dec);
    precess_equatorial(jd_b1900, jd_j2000, ra, dec);
    EXPECT_NEAR(ra, hrs(6, 45, 8.9), 0.001 * arcsec);
    EXPECT_NEAR(dec, -deg(16, 42, 58), 0.001 * arcsec);
}

TEST(Precession, RectangularAgreesWithSpherical) {
    for (double ra = 0.2; ra < two_pi; ra += 1.3)
        for (double dec : {-1.2, 0.1, 1.0}) {
            RectangularVector v = spherical_to_rectangular(3.0, ra, dec);
            precess_rectangular(jd_j2000, jd_2028_nov_13_19, v.x, v.y, v.z);
            double r = ra, d = dec;
            precess_equatorial(jd_j2000, jd_2028_nov_13_19, r, d);
            const RectangularVector w = spherical_to_rectangular(3.0, r, d);
            EXPECT_NEAR(v.x, w.x, 1e-12);
            EXPECT_NEAR(v.y, w.y, 1e-12);
            EXPECT_NEAR(v.z, w.z, 1e-12);
        }
}

}  // namespace
}  // namespace vespra::astro
