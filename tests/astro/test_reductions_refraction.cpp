// Atmospheric refraction.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/constants.h"
#include "astro/refraction.h"

namespace vespra::astro {
namespace {

constexpr double arcsec = arcseconds_to_radians;

TEST(Refraction, HorizonBelowItAndZenith) {
    // At the horizon, 10 C and 1013.3 mbar: 0.5707 degree (34.2').
    const double horizon = refraction(0.0, 10.0, 1013.3);
    EXPECT_NEAR(horizon, 0.5707 * degrees_to_radians, 0.0001 * degrees_to_radians);
    for (double below : {-1e-9, -0.1, -half_pi}) EXPECT_EQ(refraction(below, 10.0, 1013.3), horizon);
    EXPECT_EQ(refraction(half_pi, 10.0, 1013.3), 0.0);
    EXPECT_EQ(refraction(half_pi - 5e-7, 10.0, 1013.3), 0.0);
}

TEST(Refraction, HighAltitudesFollowTheCotangentLaw) {
    // 45 degrees, standard atmosphere: about 58".
    EXPECT_NEAR(refraction(45.0 * degrees_to_radians, 10.0, 1013.3), 58.2 * arcsec, 0.2 * arcsec);
    // Scales with pressure over absolute temperature.
    const double h = 30.0 * degrees_to_radians;
    EXPECT_NEAR(refraction(h, 10.0, 506.65), refraction(h, 10.0, 1013.3) / 2.0, 1e-15);
    EXPECT_NEAR(refraction(h, -10.0, 1013.3) * 263.0, refraction(h, 10.0, 1013.3) * 283.0, 1e-15);
}

TEST(Refraction, FifteenDegreesUsesTheLowAltitudeFormula) {
    const double h15 = 0.2617993877991494;
    const double h_deg = 15.0;
    const double low = 1013.3 * (0.1594 + 0.0196 * h_deg + 0.00002 * h_deg * h_deg) /
                       (283.0 * (1.0 + 0.505 * h_deg + 0.0845 * h_deg * h_deg));
    EXPECT_NEAR(refraction(h15, 10.0, 1013.3), low * degrees_to_radians, 1e-15);
    // The two formulas meet there to within a few arcseconds: no jump in a chart.
    EXPECT_NEAR(refraction(std::nextafter(h15, 1.0), 10.0, 1013.3), refraction(h15, 10.0, 1013.3),
                5.0 * arcsec);
}

}  // namespace
}  // namespace vespra::astro
