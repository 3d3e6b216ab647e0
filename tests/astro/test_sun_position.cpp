// The Sun's geometric position. References: the program's documented value at J2000.0
// and J. Meeus, Astronomical Algorithms (2nd ed.), example 25.b (1992 October 13.0 TD,
// from the full VSOP87 theory: geometric longitude 199.907347 deg referred to the mean
// equinox of date, distance 0.99760775 AU).
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "astro/constants.h"
#include "astro/sun_position.h"
#include "astro/sun_position_terms.h"

namespace vespra::astro {
namespace {

TEST(SunPosition, TableHasThePublishedFiftyRows) {
    EXPECT_EQ(std::size(sun_series_terms), 50u);
    // First and last rows as published, to catch a shifted transcription.
    EXPECT_EQ(sun_series_terms[0].longitude_amplitude_1e7_rad, 403406.0);
    EXPECT_EQ(sun_series_terms[7].longitude_amplitude_1e7_rad, 0.0);
    EXPECT_EQ(sun_series_terms[7].distance_amplitude_1e7_au, 941.0);
    EXPECT_EQ(sun_series_terms[49].rate_rad_per_10000_years, 157208.4);
}

TEST(SunPosition, AgreesWithPublishedPositions) {
    struct Case {
        double jd;
        double longitude_deg, distance_au;
        double tolerance_arcsec, tolerance_au;
    };
    const Case cases[] = {
        {2451545.0, 280.3778, 0.98333, 0.5, 1e-5},
        {2448908.5, 199.907347, 0.99760775, 3.0, 5e-6},
    };
    for (const Case& c : cases) {
        const SunPosition s = sun_position(c.jd);
        EXPECT_NEAR(s.longitude_rad, c.longitude_deg * degrees_to_radians,
                    c.tolerance_arcsec * arcseconds_to_radians) << c.jd;
        EXPECT_NEAR(s.distance_au, c.distance_au, c.tolerance_au) << c.jd;
    }
}

TEST(SunPosition, LongitudeInRangeAndAdvancingThroughTheYear) {
    double previous = sun_position(2451544.5).longitude_rad;
    for (double jd = 2451545.5; jd < 2451545.5 + 800.0; jd += 1.0) {
        const SunPosition s = sun_position(jd);
        ASSERT_GE(s.longitude_rad, 0.0);
        ASSERT_LT(s.longitude_rad, two_pi);
        ASSERT_GT(s.distance_au, 0.983);
        ASSERT_LT(s.distance_au, 1.0168);
        // About one degree a day (0.953 .. 1.020).
        const double step = std::remainder(s.longitude_rad - previous, two_pi) * radians_to_degrees;
        ASSERT_GT(step, 0.95);
        ASSERT_LT(step, 1.025);
        previous = s.longitude_rad;
    }
}

}  // namespace
}  // namespace vespra::astro
