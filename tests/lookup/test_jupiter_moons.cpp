// Jupiter's moons: the rows of a day, their labels and the title, and the positions
// against an independent theory of the moons (fixtures/jupiter_moons.csv, from
// astronomy-engine's L1.2 theory, see tools/ephemeris_reference).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/julian_day.h"
#include "lookup/jupiter_moons.h"

namespace vespra::lookup {
namespace {

TEST(JupiterMoons, ThirteenRowsFromMidnightToMidnight) {
    const std::vector<JupiterMoonsRow> rows = jupiter_moons_table(2024, 1, 7);
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows.front().jd, astro::julian_day_from_date(2024, 1, 7, 0, 0, 0));
    // The bottom row is 0 h UT of the next day, also across a month's end.
    EXPECT_NEAR(rows.back().jd, astro::julian_day_from_date(2024, 1, 8, 0, 0, 0), 1e-9);
    EXPECT_EQ(rows.back().hours_ut, 24.0);
    const std::vector<JupiterMoonsRow> month_end = jupiter_moons_table(2024, 2, 29);
    EXPECT_NEAR(month_end.back().jd, astro::julian_day_from_date(2024, 3, 1, 0, 0, 0), 1e-9);
    for (const JupiterMoonsRow& row : rows) {
        for (int i = 0; i < jupiter_moon_count; ++i) {
            EXPECT_GE(row.positions.u_deg[i], 0.0);
            EXPECT_LT(row.positions.u_deg[i], 360.0);
        }
    }
}

TEST(JupiterMoons, PositionsAgreeWithAnIndependentTheory) {
    std::ifstream in(std::string(VESPRA_TEST_DIR) + "/lookup/fixtures/jupiter_moons.csv");
    std::string line;
    std::getline(in, line);
    // This short theory keeps circular orbits without mutual perturbations: a few tenths
    // of a Jupiter radius, more for the outer moons.
    const double tolerance_radii[jupiter_moon_count] = {0.2, 0.4, 0.2, 0.65};
    int rows = 0;
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::string f;
        std::vector<double> v;
        while (std::getline(fields, f, ',')) v.push_back(std::stod(f));
        ASSERT_EQ(v.size(), 5u);
        const JupiterMoonPositions p = jupiter_moon_positions(v[0] - astro::jd_1900_january_0_5);
        for (int i = 0; i < jupiter_moon_count; ++i)
            EXPECT_NEAR(p.x_radii[i], v[1 + i], tolerance_radii[i]) << jupiter_moon_name(i) << " JD " << v[0];
        ++rows;
    }
    EXPECT_EQ(rows, 52);
}

TEST(JupiterMoons, RowLabelsOrderTheMoonsFromWestToEast) {
    struct Case {
        JupiterMoonPositions positions;
        const char* label;
    };
    const Case cases[] = {
        // X decreasing: Callisto (20), Io (3), Ganymede (-1), Europa (-8); u of Io and
        // Europa within (90, 270).
        {{{100.0, 200.0, 350.0, 45.0}, {3.0, -8.0, -1.0, 20.0}}, " isis "},
        // u = 90 and 270 exactly are not within the open interval.
        {{{90.0, 270.0, 90.0001, 269.9999}, {4.0, 3.0, 2.0, 1.0}}, " iiss "},
        // Equal X keeps the moons' own order.
        {{{180.0, 0.0, 180.0, 0.0}, {0.0, 0.0, 0.0, 0.0}}, " sisi "},
    };
    for (const Case& c : cases) EXPECT_EQ(jupiter_moons_row_label(c.positions), c.label);
}

TEST(JupiterMoons, Title) {
    EXPECT_EQ(jupiter_moons_title(astro::julian_day_from_date(2024, 1, 7, 0, 0, 0)),
              "Jupiter's satellites on: Sunday 7 January 2024 - UT");
    EXPECT_EQ(jupiter_moons_title(astro::julian_day_from_date(1999, 12, 31, 23, 0, 0)),
              "Jupiter's satellites on: Friday 31 December 1999 - UT");
}

}  // namespace
}  // namespace vespra::lookup
