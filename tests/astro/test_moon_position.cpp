// The Moon: the series as published (row counts and the four rows whose arguments are
// Meeus' own), the topocentric place, and the phase through a lunation against an
// independent ephemeris (fixtures/ephemeris/moon_phase.csv). Its position is checked in
// test_solar_accuracy.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/horizontal.h"
#include "astro/moon_position.h"
#include "astro/moon_terms.h"
#include "astro/sidereal_time.h"

namespace vespra::astro {
namespace {

constexpr double arcsec = arcseconds_to_radians;

bool same_term(const MoonSeriesTerm& t, int d, int m, int mp, int f, double c, int e) {
    return t.d == d && t.m == m && t.m_prime == mp && t.f == f && t.coefficient_deg == c && t.e_power == e;
}

TEST(MoonPosition, SeriesHaveThePublishedTerms) {
    EXPECT_EQ(std::size(moon_longitude_terms), 50u);
    EXPECT_EQ(std::size(moon_latitude_terms), 45u);
    EXPECT_EQ(std::size(moon_parallax_terms), 30u);
    // The four rows with Meeus' arguments: 4D - 2M' + F, 2D + 2M' - F, E cos(M + M'),
    // cos(4D - M').
    EXPECT_TRUE(same_term(moon_latitude_terms[31], 4, 0, -2, 1, 0.000670, 0));
    EXPECT_TRUE(same_term(moon_latitude_terms[33], 2, 0, 2, -1, 0.000597, 0));
    EXPECT_TRUE(same_term(moon_parallax_terms[9], 0, 1, 1, 0, -0.000264, 1));
    EXPECT_TRUE(same_term(moon_parallax_terms[12], 4, 0, -1, 0, 0.000167, 0));
    // First and last rows, against a shifted transcription.
    EXPECT_TRUE(same_term(moon_longitude_terms[0], 0, 0, 1, 0, 6.288750, 0));
    EXPECT_TRUE(same_term(moon_longitude_terms[49], -1, 0, 2, 0, 0.000486, 0));
    EXPECT_TRUE(same_term(moon_latitude_terms[44], 0, 0, 1, 3, -0.000283, 0));
    EXPECT_TRUE(same_term(moon_parallax_terms[29], 4, -1, -1, 0, 0.000019, 1));
}

TEST(MoonPosition, TopocentricPlaceInTheZenithAndOnTheHorizon) {
    const double jd = 2460400.3;
    const MoonPosition geo = moon_position(jd, false, Observer{});
    const double gst_rad = greenwich_sidereal_time(jd) * hours_to_radians;
    const double axis_ratio = 0.99664719;
    // In the zenith: hour angle 0 and a geocentric latitude equal to the declination.
    Observer zenith;
    zenith.longitude_rad = geo.ra_rad - gst_rad;
    zenith.latitude_rad = std::atan(std::tan(geo.dec_rad) / (axis_ratio * axis_ratio));
    const MoonPosition top = moon_position(jd, true, zenith);
    EXPECT_LT(angular_separation(top.ra_rad, top.dec_rad, geo.ra_rad, geo.dec_rad), 1e-3 * arcsec);
    // On the western horizon of an observer on the equator (hour angle +90 degrees): moved
    // by the full parallax, downward.
    Observer horizon;
    horizon.longitude_rad = geo.ra_rad - gst_rad + half_pi;
    const MoonPosition low = moon_position(jd, true, horizon);
    EXPECT_NEAR(angular_separation(low.ra_rad, low.dec_rad, geo.ra_rad, geo.dec_rad), geo.parallax_rad,
                0.005 * geo.parallax_rad);
    EXPECT_NEAR(geo.parallax_rad * radians_to_degrees, 0.95, 0.05);
    const double geo_alt = equatorial_to_horizontal(jd, geo.ra_rad, geo.dec_rad, horizon).altitude_rad;
    const double top_alt = equatorial_to_horizontal(jd, low.ra_rad, low.dec_rad, horizon).altitude_rad;
    EXPECT_NEAR(top_alt - geo_alt, -geo.parallax_rad, 0.005 * geo.parallax_rad);
    // Distance, size and phase stay geocentric.
    EXPECT_EQ(low.distance_km, geo.distance_km);
    EXPECT_EQ(low.illuminated_fraction, geo.illuminated_fraction);
}

TEST(MoonPosition, PhaseThroughALunationAgreesWithAnIndependentEphemeris) {
    std::ifstream in(std::string(VESPRA_TEST_DIR) + "/astro/fixtures/ephemeris/moon_phase.csv");
    std::string line;
    std::getline(in, line);
    int rows = 0;
    double nearest_new = 1.0, fullest = 0.0;
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::string jd_text, k_text;
        std::getline(fields, jd_text, ',');
        std::getline(fields, k_text, ',');
        const double jd = std::stod(jd_text), k = std::stod(k_text);
        const MoonPosition moon = moon_position(jd, false, Observer{});
        // 0.004 in k is about 0.5 degree of phase angle near the quarters.
        EXPECT_NEAR(moon.illuminated_fraction, k, 0.004) << "JD " << jd;
        EXPECT_NEAR(moon.semidiameter_rad * radians_to_degrees * 60.0, 15.5, 1.3) << "JD " << jd;
        nearest_new = std::min(nearest_new, moon.illuminated_fraction);
        fullest = std::max(fullest, moon.illuminated_fraction);
        ++rows;
    }
    EXPECT_EQ(rows, 61);
    // Conjunction on April 8 and opposition on April 23 lie within the half-day samples.
    EXPECT_LT(nearest_new, 0.002);
    EXPECT_GT(fullest, 0.995);
}

}  // namespace
}  // namespace vespra::astro
