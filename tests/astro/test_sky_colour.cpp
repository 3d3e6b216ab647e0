// The sky colour from the Sun's altitude. Expected altitudes at Greenwich (51.4769 N, 0 E)
// on 2000 January 1 from the Astronomical Almanac's low-precision solar formulas (an
// independent computation, accurate to about 0.01 degree): 0h UT -61.59, 12h03m UT +15.49,
// 16h -0.69, 16h30m -4.52, 17h -8.7, 18h -17.30 degrees (geometric); the horizon
// refraction at 10 C and 1013.3 mbar adds 0.57 degree below the horizon.
#include <gtest/gtest.h>

#include "astro/constants.h"
#include "astro/sky_colour.h"

namespace vespra::astro {
namespace {

constexpr std::int32_t night = -1;  // CLR_BLACK

Observer greenwich() {
    Observer o;
    o.latitude_rad = 51.4769 * degrees_to_radians;
    o.longitude_rad = 0.0;
    return o;
}

TEST(SkyColour, SunAltitudeMatchesAnIndependentSolarPosition) {
    const double jd_0h = 2451544.5;
    // Below the horizon the refraction of the horizon is added.
    EXPECT_NEAR(sky_colour_from_sun(jd_0h, greenwich(), 18, night).sun_altitude_deg, -61.59 + 0.57, 0.05);
    // Near noon the refraction adds 0.06 degree.
    EXPECT_NEAR(sky_colour_from_sun(jd_0h + 12.05 / 24, greenwich(), 18, night).sun_altitude_deg,
                15.49 + 0.06, 0.05);
}

TEST(SkyColour, DaylightTwilightAndNightByDepression) {
    struct Case {
        double ut_hours;
        int depression_deg;
        std::int32_t expect;
    };
    const Case cases[] = {
        {12.05, 0, sky_daylight_colour},
        {16.0, 18, sky_daylight_colour},  // refracted centre at -0.12: the upper limb still up
        {16.5, 0, night},                 // set: no twilight band with depression 0
        {16.5, 6, sky_twilight_colour},   // -3.95
        {17.0, 6, night},                 // -8.1
        {17.0, 12, sky_twilight_colour},
        {18.0, 12, night},                // -16.7
        {18.0, 18, sky_twilight_colour},
        {0.0, 18, night},
    };
    for (const Case& c : cases) {
        const SkyColour s = sky_colour_from_sun(2451544.5 + c.ut_hours / 24.0, greenwich(),
                                                c.depression_deg, night);
        EXPECT_EQ(s.colour, c.expect) << c.ut_hours << " h, depression " << c.depression_deg
                                      << ", altitude " << s.sun_altitude_deg;
    }
}

TEST(SkyColour, SemidiameterFollowsTheDistance) {
    // Perihelion in early January: 0.98333 AU gives 16.27 arcminutes.
    const SkyColour s = sky_colour_from_sun(2451545.0, greenwich(), 0, night);
    EXPECT_NEAR(s.sun_semidiameter_rad * radians_to_degrees * 60.0, 16.27, 0.01);
}

}  // namespace
}  // namespace vespra::astro
