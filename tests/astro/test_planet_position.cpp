// The major planets and Pluto: the tables hold the published rows, the objects without
// elements get none, Pluto's interval is exclusive at both ends, and the light-time step
// moves the planet, not the Earth. Their accuracy is checked against an independent
// ephemeris in test_solar_accuracy.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/inner_planet_terms.h"
#include "astro/julian_day.h"
#include "astro/planet_elements.h"
#include "astro/planet_mean_elements_table.h"
#include "astro/planet_position.h"
#include "astro/pluto_position.h"
#include "astro/pluto_terms.h"

namespace vespra::astro {
namespace {

constexpr double arcsec = arcseconds_to_radians;

TEST(PlanetPosition, TablesHoldThePublishedRows) {
    EXPECT_EQ(std::size(planet_mean_elements_table), 7u);
    EXPECT_EQ(std::size(mercury_longitude_terms), 4u);
    EXPECT_EQ(std::size(mercury_radius_terms), 4u);
    EXPECT_EQ(std::size(venus_longitude_terms), 5u);
    EXPECT_EQ(std::size(venus_radius_terms), 7u);
    EXPECT_EQ(std::size(mars_longitude_terms), 9u);
    EXPECT_EQ(std::size(mars_radius_terms), 13u);
    EXPECT_EQ(std::size(pluto_terms), 31u);
}

TEST(PlanetPosition, OnlyTheSevenPlanetsHaveElements) {
    for (int object = 0; object <= 11; ++object) {
        const bool planet = object == 1 || object == 2 || (object >= 4 && object <= 8);
        EXPECT_EQ(planet_elements(object, 2451545.0).has_value(), planet) << object;
    }
    // t0 is the instant, the frame that of date, and n follows Kepler's third law with the
    // planet's mass: Jupiter about 0.0831 degree a day.
    const OrbitalElements jupiter = *planet_elements(object_jupiter, 2451545.0);
    EXPECT_EQ(jupiter.t0, 2451545.0);
    EXPECT_LT(jupiter.equinox, 0.0);
    EXPECT_NEAR(jupiter.n * radians_to_degrees, 0.08309, 0.0001);
}

TEST(PlanetPosition, PlutoIntervalExcludesBothEnds) {
    struct Case {
        double jd;
        bool in_range;
    };
    const Case cases[] = {{2409541.5, false}, {2409541.5001, true}, {2488069.4999, true},
                          {2488069.5, false}, {2396758.5 /* 1850 */, false}};
    for (const Case& c : cases) {
        const PlutoPosition p = pluto_position(c.jd, jd_j2000);
        EXPECT_EQ(p.in_range, c.in_range) << c.jd;
        if (c.in_range) {
            EXPECT_LT(p.delta_au, 60.0) << c.jd;
        } else {
            EXPECT_EQ(p.delta_au, 100.0) << c.jd;
        }
    }
}

TEST(PlanetPosition, LightTimeTakesThePlanetEarlierAndTheEarthAtTheInstant) {
    // Mars at its opposition of 2003 August 28 (0.373 AU): light time 0.00216 day.
    const double jd = julian_day_from_date(2003, 8, 28, 0, 0, 0);
    const OrbitalElements el = *planet_elements(object_mars, jd);
    const PlanetPosition geometric = planet_position(jd, el, false);
    const PlanetPosition corrected = planet_position(jd, el, true);
    const double tau = light_time_days_per_au * geometric.delta_au;
    // The planet at jd - tau seen from the Earth at jd, with the same elements.
    const HeliocentricPosition earlier = heliocentric_from_elements(jd - tau, el);
    const GeocentricPosition expected =
        geocentric_from_heliocentric(jd, -1.0, earlier.longitude_rad, earlier.latitude_rad, earlier.radius_au);
    EXPECT_LT(angular_separation(corrected.ra_rad, corrected.dec_rad, expected.ra_rad, expected.dec_rad),
              1e-3 * arcsec);
    EXPECT_DOUBLE_EQ(corrected.r_au, earlier.radius_au);
    // Mars moves 0.52 degree a day around the Sun: 4 arcseconds in the light time, some
    // 15 arcseconds seen from 0.37 AU.
    const double shift = angular_separation(geometric.ra_rad, geometric.dec_rad, corrected.ra_rad, corrected.dec_rad);
    EXPECT_GT(shift, 8.0 * arcsec);
    EXPECT_LT(shift, 25.0 * arcsec);
}

}  // namespace
}  // namespace vespra::astro
