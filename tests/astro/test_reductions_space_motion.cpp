// Space motion of stars. Reference: J. Meeus, Astronomical Algorithms (2nd ed.),
// example 21.b: theta Persei from J2000.0 over 28.8670 years with
// +0.03425 s/yr and -0.0895"/yr comes to 2h 44m 12.975s, +49 deg 13' 39.90".
#include <gtest/gtest.h>

#include <cmath>

#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/space_motion.h"

namespace vespra::astro {
namespace {

constexpr double arcsec = arcseconds_to_radians;
double deg(double d, double m = 0.0, double s = 0.0) { return (d + m / 60.0 + s / 3600.0) * degrees_to_radians; }
double hrs(double h, double m = 0.0, double s = 0.0) { return (h + m / 60.0 + s / 3600.0) * hours_to_radians; }

constexpr std::int16_t unknown = unknown_star_field;

TEST(SpaceMotion, ProperMotionOfThetaPersei) {
    // The record holds the proper motion in whole units: 34 (0.1 s/century) for 3.425 and
    // -9 "/century for -8.95, so the expected place is shifted by the rounding.
    StarMotionFields star{410, 34, -9, unknown, unknown};
    double ra = hrs(2, 44, 11.986), dec = deg(49, 13, 42.48);
    const double t = 28.8670 / 100.0;
    apply_space_motion(t, ra, dec, star);
    const double rounding_ra = (3.4 - 3.425) * t * 15.0 * arcsec;
    const double rounding_dec = (-9.0 + 8.95) * t * arcsec;
    EXPECT_NEAR(ra, hrs(2, 44, 12.975) + rounding_ra, 0.01 * arcsec);
    EXPECT_NEAR(dec, deg(49, 13, 39.90) + rounding_dec, 0.01 * arcsec);
    EXPECT_EQ(star.magnitude_mag100, 410);  // unknown distance: a rounded 0
    EXPECT_EQ(star.distance_pc, unknown);
}

TEST(SpaceMotion, RadialVelocityChangesDistanceAndMagnitude) {
    // 10 pc, receding at 1000 km/s for 100 centuries: 10 + 100 * 0.10227 = 20.23 pc,
    // 5 log10(2.0227) = 1.53 mag fainter.
    StarMotionFields star{100, 0, 0, 1000, 10};
    double ra = 1.0, dec = 0.5;
    apply_space_motion(100.0, ra, dec, star);
    EXPECT_EQ(star.distance_pc, 20);
    EXPECT_EQ(star.magnitude_mag100, 100 + 153);
    EXPECT_NEAR(ra, 1.0, 1e-12);
    EXPECT_NEAR(dec, 0.5, 1e-12);
}

TEST(SpaceMotion, UnknownFieldsAreLeftAloneAndDegenerateRecordsStayFinite) {
    // All unknown: nothing moves.
    StarMotionFields all_unknown{unknown, unknown, unknown, unknown, unknown};
    double ra = 2.0, dec = -0.3;
    apply_space_motion(5.0, ra, dec, all_unknown);
    EXPECT_NEAR(ra, 2.0, 1e-12);
    EXPECT_NEAR(dec, -0.3, 1e-12);
    EXPECT_EQ(all_unknown.magnitude_mag100, unknown);
    EXPECT_EQ(all_unknown.distance_pc, unknown);

    // An unknown magnitude stays unknown even when the distance changes.
    StarMotionFields no_mag{unknown, 0, 0, 500, 50};
    apply_space_motion(100.0, ra, dec, no_mag);  // 50 pc + 100 * 500 * 0.000102268 pc
    EXPECT_EQ(no_mag.magnitude_mag100, unknown);
    EXPECT_EQ(no_mag.distance_pc, 55);

    // A distance of 0 would divide by zero: it counts as unknown and is left as it is.
    StarMotionFields zero_distance{500, 100, 100, 20, 0};
    ra = 2.0;
    dec = -0.3;
    apply_space_motion(1.0, ra, dec, zero_distance);
    EXPECT_TRUE(std::isfinite(ra));
    EXPECT_TRUE(std::isfinite(dec));
    EXPECT_EQ(zero_distance.distance_pc, 0);
    EXPECT_EQ(zero_distance.magnitude_mag100, 500);
}

TEST(SpaceMotion, RightAscensionStaysInRangeAcrossZero) {
    StarMotionFields star{0, -100, 0, unknown, unknown};  // moving west by 10 s per century
    double ra = 1e-7, dec = 0.2;
    apply_space_motion(1.0, ra, dec, star);
    EXPECT_GE(ra, 0.0);
    EXPECT_LT(ra, two_pi);
    EXPECT_NEAR(angular_separation(ra, dec, 1e-7, 0.2), 150.0 * arcsec * std::cos(0.2), 0.01 * arcsec);
}

}  // namespace
}  // namespace vespra::astro
