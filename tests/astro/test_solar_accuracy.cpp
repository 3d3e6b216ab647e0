// The Sun, the Moon, the planets and Pluto against an independent ephemeris
// (astronomy-engine: VSOP87, the improved lunar ephemeris, integrated Pluto) at twenty
// dates from 1900 to 2100; see fixtures/ephemeris/README.md. Positions are geocentric,
// astrometric (light time, no aberration or nutation) and referred to J2000.0.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/julian_day.h"
#include "astro/solar_system.h"

namespace vespra::astro {
namespace {

struct ReferenceRow {
    int object;
    std::string name;
    double jd;
    double ra_tt_deg, dec_tt_deg, distance_tt;
    double ra_ut_deg, dec_ut_deg;
};

std::vector<ReferenceRow> load_reference() {
    std::ifstream in(std::string(VESPRA_TEST_DIR) + "/astro/fixtures/ephemeris/reference_positions.csv");
    std::vector<ReferenceRow> rows;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::vector<std::string> f;
        std::string field;
        while (std::getline(fields, field, ',')) f.push_back(field);
        if (f.size() != 10) continue;
        rows.push_back({std::stoi(f[0]), f[1], std::stod(f[2]), std::stod(f[3]), std::stod(f[4]), std::stod(f[5]),
                        std::stod(f[6]), std::stod(f[7])});
    }
    return rows;
}

// Tolerances of this low-precision theory, arcminutes, by object number: against the
// dynamical instant (the theory), and against the universal instant (what a chart shows:
// the Moon moves 0.5 arcminute a minute, and TT - UT reaches 3.4 minutes by 2100).
struct Tolerance {
    double theory_arcmin, chart_arcmin, distance_relative;
};
constexpr Tolerance tolerances[] = {
    {0, 0, 0},             // (unused)
    {0.4, 0.5, 1e-4},      // Mercury
    {0.4, 0.4, 1.5e-4},    // Venus
    {0.05, 0.25, 3e-5},    // Sun
    {1.0, 1.0, 1e-4},      // Neptune
    {1.2, 1.2, 2e-4},      // Uranus
    {2.0, 2.0, 4e-4},      // Saturn
    {1.0, 1.0, 2e-4},      // Jupiter
    {0.8, 0.8, 2.5e-4},    // Mars
    {0.2, 0.2, 5e-5},      // Pluto
    {0.3, 2.5, 2e-4},      // Moon
};

TEST(SolarAccuracy, GeocentricPositionsAgreeWithAnIndependentEphemeris) {
    const std::vector<ReferenceRow> rows = load_reference();
    ASSERT_GT(rows.size(), 200u);
    for (const ReferenceRow& ref : rows) {
        const BodyAtInstant body = body_at_instant(ref.object, ref.jd, jd_j2000, Observer{}, false);
        ASSERT_TRUE(body.row.computed) << ref.name << " " << ref.jd;
        const Tolerance& tol = tolerances[ref.object];
        const double theory_arcmin =
            angular_separation(body.row.ra_rad, body.row.dec_rad, ref.ra_tt_deg * degrees_to_radians,
                               ref.dec_tt_deg * degrees_to_radians) *
            radians_to_degrees * 60.0;
        const double chart_arcmin =
            angular_separation(body.row.ra_rad, body.row.dec_rad, ref.ra_ut_deg * degrees_to_radians,
                               ref.dec_ut_deg * degrees_to_radians) *
            radians_to_degrees * 60.0;
        EXPECT_LT(theory_arcmin, tol.theory_arcmin) << ref.name << " JD " << ref.jd << " (TT)";
        EXPECT_LT(chart_arcmin, tol.chart_arcmin) << ref.name << " JD " << ref.jd << " (UT)";
        EXPECT_NEAR(body.row.delta, ref.distance_tt, tol.distance_relative * ref.distance_tt)
            << ref.name << " JD " << ref.jd;
    }
}

}  // namespace
}  // namespace vespra::astro
