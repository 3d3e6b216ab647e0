// Greenwich and local mean sidereal time. References: the program's documented case
// (2000 January 1, 0h UT) and J. Meeus, Astronomical Algorithms, examples 12.a and 12.b.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/constants.h"
#include "astro/sidereal_time.h"

namespace vespra::astro {
namespace {

double hms_hours(double h, double m, double s) { return h + m / 60.0 + s / 3600.0; }

TEST(SiderealTime, GreenwichMeanSiderealTimeOfPublishedInstants) {
    struct Case {
        double jd_ut;
        double gmst_hours;
        double tolerance_s;  // seconds of time
    };
    const Case cases[] = {
        {2451544.5, hms_hours(6, 39, 52.3), 0.05},
        {2446895.5, hms_hours(13, 10, 46.3668), 0.001},
        // 1987 April 10, 19h 21m 00s UT.
        {2446895.5 + (19.0 + 21.0 / 60.0) / 24.0, hms_hours(8, 34, 57.0896), 0.002},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(greenwich_sidereal_time(c.jd_ut) * 3600.0, c.gmst_hours * 3600.0, c.tolerance_s)
            << "JD " << c.jd_ut;
}

TEST(SiderealTime, DaySplitsAtMidnightAndStaysInRange) {
    // At fraction .5 exactly the day starts: the value equals that of the 0h formula alone.
    const double at_midnight = greenwich_sidereal_time(2451544.5);
    const double just_before = greenwich_sidereal_time(2451544.5 - 1e-9);
    EXPECT_NEAR(at_midnight, just_before, 1e-6);
    for (double jd = 2400000.0; jd < 2500000.0; jd += 7777.777) {
        const double g = greenwich_sidereal_time(jd);
        ASSERT_GE(g, 0.0);
        ASSERT_LT(g, 24.0);
    }
    // One mean solar day advances sidereal time by 3m 56.555s.
    const double advance_s = std::fmod(greenwich_sidereal_time(2451546.3) -
                                           greenwich_sidereal_time(2451545.3) + 24.0, 24.0) * 3600.0;
    EXPECT_NEAR(advance_s, 236.555, 0.01);
}

TEST(SiderealTime, LocalSiderealTimeAddsEastLongitude) {
    const double jd = 2446895.5;
    const double gmst_rad = greenwich_sidereal_time(jd) * hours_to_radians;
    // 90 degrees East is 6 hours later; 77 deg 03' 56" West (Washington) earlier.
    EXPECT_NEAR(local_sidereal_time(jd, half_pi), std::fmod(gmst_rad + half_pi, two_pi), 1e-12);
    const double west = -(77.0 + 3.0 / 60.0 + 56.0 / 3600.0) * degrees_to_radians;
    const double lst = local_sidereal_time(jd, west);
    EXPECT_NEAR(lst, gmst_rad + west, 1e-12);
    // Far longitudes still give [0, 2*pi).
    for (double lon : {-10.0, -pi, 0.0, pi, 10.0}) {
        const double l = local_sidereal_time(jd, lon);
        EXPECT_GE(l, 0.0);
        EXPECT_LT(l, two_pi);
    }
}

}  // namespace
}  // namespace vespra::astro
