// `vespra ephem` and `vespra moons` run as programs: the numbers they print are those of
// the engine for the same instant, epoch and place; series, element files and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/julian_day.h"
#include "astro/sexagesimal.h"
#include "astro/solar_system.h"
#include "lookup/jupiter_moons.h"
#include "run_program.h"

namespace {

using namespace vespra::astro;
using vespra::apptest::ProgramRun;
using vespra::apptest::vespra_program;

std::filesystem::path scratch_dir() {
    return std::filesystem::temp_directory_path() / ("vespra_ephem_test_" + std::to_string(getpid()));
}

ProgramRun run(std::vector<std::string> words) { return vespra::apptest::run_program(std::move(words)); }

std::vector<std::vector<std::string>> csv_rows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::string field;
        std::istringstream f(line);
        while (std::getline(f, field, ',')) fields.push_back(field);
        if (!line.empty() && line.back() == ',') fields.push_back("");
        rows.push_back(fields);
    }
    return rows;
}

class EphemCommand : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(vespra_program())) << "build the vespra program first";
    }
    void TearDown() override { std::filesystem::remove_all(scratch_dir()); }
};

TEST_F(EphemCommand, CsvSeriesIsTheEnginesPositionInTheChosenEpoch) {
    const ProgramRun r = run({"ephem", "mars", "saturn", "--start", "2003-08-20", "--step", "4", "--count", "3", "--epoch",
                       "B1950", "--csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = csv_rows(r.out);
    ASSERT_EQ(rows.size(), 7u);  // header, 3 Mars, 3 Saturn
    EXPECT_EQ(rows[0][0], "body");
    for (std::size_t k = 1; k < rows.size(); ++k) {
        ASSERT_EQ(rows[k].size(), 14u) << k;
        const int object = rows[k][0] == "Mars" ? object_mars : object_saturn;
        const double jd = std::stod(rows[k][1]);
        EXPECT_NEAR(jd, julian_day_from_date(2003, 8, 20, 0, 0, 0) + 4.0 * ((k - 1) % 3), 1e-6);
        const BodyAtInstant body = body_at_instant(object, jd, jd_b1950, Observer{}, false);
        EXPECT_LT(angular_separation(std::stod(rows[k][3]) * degrees_to_radians,
                                     std::stod(rows[k][4]) * degrees_to_radians, body.row.ra_rad, body.row.dec_rad),
                  0.01 * arcseconds_to_radians);
        EXPECT_NEAR(std::stod(rows[k][5]), body.row.delta, 1e-7);
        EXPECT_EQ(rows[k][6], "AU");
        EXPECT_FALSE(rows[k][11].empty());  // magnitude
    }
}

TEST_F(EphemCommand, AltitudeIsFormedFromThePositionOfDate) {
    // The same instant and place in two epochs: one altitude and azimuth.
    std::string altitude, azimuth;
    for (const char* epoch : {"J2000", "B1900", "date"}) {
        const ProgramRun r = run({"ephem", "jupiter", "--at", "1972-12-14T22:00", "--lat", "35:00", "--lon", "-106:30",
                           "--epoch", epoch, "--csv"});
        ASSERT_EQ(r.status, 0) << r.err;
        const auto rows = csv_rows(r.out);
        ASSERT_EQ(rows.size(), 2u);
        if (altitude.empty()) {
            altitude = rows[1][12];
            azimuth = rows[1][13];
        }
        EXPECT_EQ(rows[1][12], altitude) << epoch;
        EXPECT_EQ(rows[1][13], azimuth) << epoch;
    }
}

TEST_F(EphemCommand, MoonInKilometresAndPlutoOutOfRange) {
    const ProgramRun r = run({"ephem", "moon", "pluto", "--at", "1850-06-01", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"body\": \"Moon\""), std::string::npos);
    EXPECT_NE(r.out.find("\"distance_unit\": \"km\""), std::string::npos);
    EXPECT_NE(r.out.find("\"body\": \"Pluto\", \"jd\": 2396909.50000000, \"in_range\": false"), std::string::npos)
        << r.out;
    const ProgramRun table = run({"ephem", "all", "--at", "2024-04-08T18:00"});
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("Pluto"), std::string::npos);
    EXPECT_EQ(std::count(table.out.begin(), table.out.end(), '\n'), 11);  // header and ten bodies
}

TEST_F(EphemCommand, ElementFileObjectsAndInvalidNumbers) {
    std::filesystem::create_directories(scratch_dir());
    const std::filesystem::path good = scratch_dir() / "good.orb";
    std::ofstream(good) << "2451545.0\n@O C/Test, parabolic\n2460400.5 0.9 1 100 0 0 30 60\n@P 8\n";
    const ProgramRun r = run({"ephem", "--elements", good.string(), "--at", "2460410.5", "--csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = csv_rows(r.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1][0], "\"C/Test");  // a quoted name with a comma spans two naive fields
    EXPECT_EQ(rows.back()[0], "Mars");

    const std::filesystem::path bad = scratch_dir() / "bad.orb";
    std::ofstream(bad) << "2451545.0\n@O Broken\n2460400.5 0 0.5 10 0 0 30 60\n";
    const ProgramRun b = run({"ephem", "--elements", bad.string(), "--at", "2460410.5"});
    EXPECT_EQ(b.status, 1);
    EXPECT_NE(b.err.find("[message 269]"), std::string::npos) << b.err;
    EXPECT_TRUE(b.out.empty());

    const ProgramRun missing = run({"ephem", "--elements", (scratch_dir() / "none.orb").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("[message 234]"), std::string::npos) << missing.err;
}

TEST_F(EphemCommand, BadUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {"ephem"},
        {"ephem", "vulcan"},
        {"ephem", "mars", "--at", "2024-02-30x"},
        {"ephem", "mars", "--at", "2024-13-01"},
        {"ephem", "mars", "--count", "3"},
        {"ephem", "mars", "--start", "2024-01-01", "--step", "1", "--count", "0"},
        {"ephem", "mars", "--lat", "95:00", "--at", "2451545"},
        {"ephem", "mars", "--epoch", "J3000"},
        {"ephem", "mars", "--frobnicate"},
        {"moons", "2024-1-x"},
        {"moons", "2023-02-29"},
    };
    for (const auto& c : cases) {
        const ProgramRun r = run(c);
        EXPECT_EQ(r.status, 2) << c.back() << "\n" << r.out;
        EXPECT_FALSE(r.err.empty()) << c.back();
    }
}

TEST_F(EphemCommand, TypedTimesAndDeclinationsAreShownRounded) {
    // A one-minute series from a typed 22:00: every line shows whole minutes (a time one
    // ulp below the minute must not show as hh:mm:59), in the table and in the CSV.
    const std::vector<std::string> series = {"ephem", "sun", "--start", "2026-12-22T22:00", "--step",
                                             "0.000694444444444444", "--count", "168"};
    const ProgramRun table = run(series);
    ASSERT_EQ(table.status, 0) << table.err;
    std::vector<std::string> csv_args = series;
    csv_args.push_back("--csv");
    const ProgramRun csv = run(csv_args);
    ASSERT_EQ(csv.status, 0) << csv.err;
    const auto rows = csv_rows(csv.out);
    ASSERT_EQ(rows.size(), 169u);
    std::istringstream lines(table.out);
    std::string line;
    std::getline(lines, line);  // the header
    int dec_compared = 0;
    for (std::size_t k = 1; k < rows.size(); ++k) {
        ASSERT_TRUE(std::getline(lines, line));
        const int minute = static_cast<int>((k - 1) % 60);
        const int hour = 22 + static_cast<int>((k - 1) / 60);
        char expected[40];
        std::snprintf(expected, sizeof expected, "2026-12-%02d %02d:%02d:00", 22 + hour / 24, hour % 24, minute);
        EXPECT_EQ(rows[k][2], expected);
        EXPECT_NE(line.find(expected), std::string::npos) << line;
        // The declination column rounds its seconds as every other d:m:s text does.
        const Dms d = radians_to_dms(std::stod(rows[k][4]) * degrees_to_radians);
        char dec[32];
        std::snprintf(dec, sizeof dec, "%+03.0f %02.0f' %02.0f\"", d.degrees, d.arcminutes, d.arcseconds);
        // The CSV's six decimals of a degree hold the seconds to 0.004": skip values that
        // lie too near a half second to decide.
        const double fraction = d.arcseconds - std::floor(d.arcseconds);
        if (std::fabs(fraction - 0.5) < 0.01) continue;
        EXPECT_NE(line.find(dec), std::string::npos) << line << " / " << dec;
        ++dec_compared;
    }
    EXPECT_GT(dec_compared, 100);
    // Years before AD 1 keep four digits, as everywhere else.
    const ProgramRun ides = run({"ephem", "sun", "--at", "-44-03-15T12:00", "--csv"});
    ASSERT_EQ(ides.status, 0) << ides.err;
    EXPECT_EQ(csv_rows(ides.out)[1][2], "-0044-03-15 12:00:00");
}

TEST_F(EphemCommand, MoonsTableTitleAndDiagram) {
    const ProgramRun r = run({"moons", "2024-01-07"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("Jupiter's satellites on: Sunday 7 January 2024 - UT\n", 0), 0u) << r.out;
    const auto rows = vespra::lookup::jupiter_moons_table(2024, 1, 7);
    for (const auto& row : rows) EXPECT_NE(r.out.find(row.label + "  |"), std::string::npos) << row.label;
    // 0 h: Callisto 25.3 radii west, four columns from the left end of the diagram.
    EXPECT_NE(r.out.find("|   4 "), std::string::npos) << r.out;
    // Io 0.02 radii east and Europa 0.45 radii west of the centre sit beside Jupiter's "O",
    // Europa sharing the column west of it with Ganymede (1.04 radii west).
    EXPECT_NE(r.out.find("*O1"), std::string::npos) << r.out;
    const ProgramRun json = run({"moons", "2024-01-07", "--json"});
    ASSERT_EQ(json.status, 0);
    EXPECT_NE(json.out.find("\"hours_ut\": 24"), std::string::npos);
}

}  // namespace
