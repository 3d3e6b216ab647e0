// The coordinate-file and orbital-element-file line formats: commands, data blocks,
// labels, element conversion, and every way a line can carry numbers that cannot be
// computed (which must be flagged, never crash or hang the plot).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "astro/constants.h"
#include "astro/user_files.h"

namespace vespra::astro {
namespace {

// Feeds literal text to the parsers for coordinate and element files and compares what they
// return, so no file on disk is needed. parse_coordinate_file yields a flat list in reading order,
// and a colour or equinox command is copied into the points that follow it. parse_element_file
// yields objects, which hold the result of their element line if they have one. Input that cannot
// be computed keeps its place in the results with a flag or status, so the tests can index the
// lists by position.
TEST(OrbitUserFiles, CoordinateFileBlocksPointsAndLabels) {
    const std::string text =
        "comment line outside a block\n"
        "@ c 5\n"
        "@E 2433282.42345905\n"
        "@D\n"
        "18 +30 Vega-ish\n"
        "5:35:17.3,-5:23:28 %Orion Nebula\n"
        "12:00\t-0:30\n"
        "\n"
        "1 2 after the block, ignored\n"
        "@d\n"
        "0 0\n"
        " 1 1 a blank first character ends the block\n"
        "2 2 outside again, ignored\n"
        "@I  nested.dta  \n"
        "@F\n";
    const std::vector<CoordinateItem> items = parse_coordinate_file(text);
    // Nine items: colour, equinox, block start, three points, block start, one point, include. The
    // blank line ends the first block, and neither it, the text outside the blocks nor "@F" yields
    // an item. The check is an ASSERT because the indexing below needs all nine.
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0].kind, CoordinateItemKind::colour);
    EXPECT_EQ(items[0].colour, 5);
    EXPECT_EQ(items[1].kind, CoordinateItemKind::equinox);
    EXPECT_EQ(items[1].equinox_jd, 2433282.42345905);
    EXPECT_EQ(items[2].kind, CoordinateItemKind::block_start);
    // "18" is 18 h 0 m 0 s; "+30" is 30 degrees.
    const CoordinateItem& first = items[3];
    EXPECT_EQ(first.kind, CoordinateItemKind::point);
    EXPECT_NEAR(first.point.ra_rad, 18.0 * hours_to_radians, 1e-15);
    EXPECT_NEAR(first.point.dec_rad, 30.0 * degrees_to_radians, 1e-15);
    EXPECT_EQ(first.point.label, "Vega-ish");
    EXPECT_TRUE(first.point.marker);
    // The point carries the colour and equinox in force when it was read, so a consumer need not
    // replay the earlier commands. The colour came from "@ c 5", which shows that a space after
    // "@" and a lower-case letter are accepted.
    EXPECT_EQ(first.colour, 5);
    EXPECT_EQ(first.equinox_jd, 2433282.42345905);
    // A "%" label is written without marker and without the "%".
    EXPECT_NEAR(items[4].point.ra_rad, (5.0 + 35.0 / 60.0 + 17.3 / 3600.0) * hours_to_radians, 1e-12);
    // The minus sign covers minutes and seconds too: -5:23:28 is -(5 + 23/60 + 28/3600), about
    // -5.391 degrees, not -5 + 0.391.
    EXPECT_NEAR(items[4].point.dec_rad, -(5.0 + 23.0 / 60.0 + 28.0 / 3600.0) * degrees_to_radians, 1e-12);
    EXPECT_EQ(items[4].point.label, "Orion Nebula");
    EXPECT_FALSE(items[4].point.marker);
    // "-0:30" has zero degrees, so the sign must be kept apart from the degree number. Taken from
    // the parsed value, where -0 equals 0, it would be lost and give +0.5 degree.
    EXPECT_NEAR(items[5].point.dec_rad, -0.5 * degrees_to_radians, 1e-15);
    EXPECT_TRUE(items[5].point.label.empty());
    EXPECT_FALSE(items[5].point.marker);
    EXPECT_EQ(items[6].kind, CoordinateItemKind::block_start);
    EXPECT_EQ(items[7].kind, CoordinateItemKind::point);
    EXPECT_EQ(items[7].point.ra_rad, 0.0);
    EXPECT_EQ(items.back().kind, CoordinateItemKind::include);
    // The spaces around the name in "@I  nested.dta  " are stripped.
    EXPECT_EQ(items.back().include_name, "nested.dta");
}

// Two outcomes are kept apart: an empty optional means the line has no coordinate pair and draws
// nothing, while a point with valid == false means a pair was there but has no usable value.
TEST(OrbitUserFiles, CoordinateLinesThatDrawNothingOrCannotBeComputed) {
    EXPECT_FALSE(parse_coordinate_point("12:30:00").has_value());
    EXPECT_FALSE(parse_coordinate_point("").has_value());
    const std::optional<CoordinatePoint> infinite = parse_coordinate_point("inf 10");
    ASSERT_TRUE(infinite.has_value());
    EXPECT_FALSE(infinite->valid);
    const std::optional<CoordinatePoint> nan_dec = parse_coordinate_point("10 nan label");
    ASSERT_TRUE(nan_dec.has_value());
    EXPECT_FALSE(nan_dec->valid);
    // A number beyond the double range cannot be computed either.
    for (const char* line : {"1e999 10", "13e9223372036854775807 10", "10 13e9223372036854775807"}) {
        // The exponent 9223372036854775807 is the largest signed 64-bit integer, so code that
        // adjusts it by the number of mantissa digits would overflow. The line must still come
        // back as a flagged point.
        const std::optional<CoordinatePoint> overflow = parse_coordinate_point(line);
        ASSERT_TRUE(overflow.has_value()) << line;
        EXPECT_FALSE(overflow->valid) << line;
    }
    // An equinox that is not a finite number is flagged and leaves the one in force.
    const std::vector<CoordinateItem> items = parse_coordinate_file("@E inf\n@D\n1 2\n");
    // The rejected "@E inf" still takes slot 0, followed by the block start and the point. The
    // point then carries the initial equinox, since no valid one replaced it.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FALSE(items[0].valid);
    EXPECT_EQ(items[2].equinox_jd, coordinate_file_initial_equinox);
}

TEST(OrbitUserFiles, ElementLineConversionAndMeanMotion) {
    struct Case {
        const char* what;
        const char* line;
        double file_equinox;
        double expected_n_deg_per_day;
        double expected_equinox;
    };
    // The Gaussian constant is in radians per day; in degrees it matches the unit of the sixth
    // field, n. A zero there makes the parser derive n from the second and third fields. With e =
    // 0.5 the second field is used directly, k / (2.5 * sqrt(2.5)); with e = 1.5 it is first
    // divided by e - 1, so 2 / 0.5 = 4 and n = k / 8. With e = 1, n stays 0.
    const double k_deg = gaussian_constant * radians_to_degrees;
    const Case cases[] = {
        {"n given", "2451545.0 2.5 0.1 10 20 0.25 30 40", 2451545.0, 0.25, 2451545.0},
        {"n from a, elliptic", "2451545.0, 2.5, 0.5, 10, 20, 0, 30, 40", 2451545.0, k_deg / (2.5 * std::sqrt(2.5)),
         2451545.0},
        {"parabolic keeps n = 0", "2451545.0/1.2/1/10/20/0/30/40", 2433282.42345905, 0.0, 2433282.42345905},
        {"hyperbolic n from q / (e - 1)", "2451545.0\t2\t1.5\t10\t0\t0\t30\t40", 2451545.0,
         k_deg / (4.0 * std::sqrt(4.0)), 2451545.0},
        {"equinox 0 takes t0", "2460000.5 2.5 0.1 10 20 0.25 30 40", 0.0, 0.25, 2460000.5},
    };
    for (const Case& c : cases) {
        // The cases also vary the separator: spaces, commas, slashes and tabs must all split the
        // line into the same eight fields.
        const ElementLine line = parse_element_line(c.line, c.file_equinox);
        ASSERT_EQ(line.status, ElementLineStatus::ok) << c.what;
        EXPECT_NEAR(line.elements.n * radians_to_degrees, c.expected_n_deg_per_day, 1e-15) << c.what;
        // The equinox comes from the caller, not from the line, unless it is 0. The parabolic case
        // passes an equinox different from its t0 to tell the two apart.
        EXPECT_EQ(line.elements.equinox, c.expected_equinox) << c.what;
        EXPECT_NEAR(line.elements.i, 10.0 * degrees_to_radians, 1e-15) << c.what;
        EXPECT_NEAR(line.elements.Omega, 30.0 * degrees_to_radians, 1e-15) << c.what;
        EXPECT_NEAR(line.elements.omega, 40.0 * degrees_to_radians, 1e-15) << c.what;
        EXPECT_EQ(line.elements.dl, 0.0) << c.what;
    }
}

TEST(OrbitUserFiles, ElementLinesWithNumbersThatCannotBeComputed) {
    struct Case {
        const char* line;
        ElementLineStatus status;
    };
    // "inf", "nan" and "1e999" count as numbers without a finite value, whereas "ten" is no number
    // at all, hence the separate statuses. The last two lines contain only finite fields; they
    // fail because n = 0 forces the division.
    const Case cases[] = {
        {"2451545.0 2.5 0.1 10 20 0.25 30", ElementLineStatus::too_few_fields},
        {"", ElementLineStatus::too_few_fields},
        {"2451545.0 2.5 0.1 ten 20 0.25 30 40", ElementLineStatus::not_a_number},
        {"2451545.0 inf 0.1 10 20 0.25 30 40", ElementLineStatus::non_finite},
        {"2451545.0 2.5 nan 10 20 0.25 30 40", ElementLineStatus::non_finite},
        {"2451545.0 2.5 0.1 10 20 1e999 30 40", ElementLineStatus::non_finite},
        {"2451545.0 0 0.1 10 20 0 30 40", ElementLineStatus::non_finite},  // n = k / 0
        {"2451545.0 -1 0.1 10 20 0 30 40", ElementLineStatus::non_finite}, // n = k / sqrt(-1)
    };
    for (const Case& c : cases) EXPECT_EQ(parse_element_line(c.line, 2451545.0).status, c.status) << c.line;
}

TEST(OrbitUserFiles, ElementFileObjectsTracksAndColours) {
    const std::string text =
        "2451545.0\n"
        "@C 3\n"
        "@N 5, 20 track of Halley\n"
        "@O 1P/Halley\n"
        "2446470.5 0.5871 0.9673 162.24 0 0 58.86 111.87\n"
        "@p 8\n"
        "@P 12\n"
        "@O Broken\n"
        "2446470.5 0.5871 nan 162.24 0 0 58.86 111.87\n"
        "@O Last line missing\n";
    const ElementFile file = parse_element_file(text);
    EXPECT_TRUE(file.equinox_valid);
    EXPECT_EQ(file.equinox_jd, 2451545.0);
    // Broken entries keep their slots: Halley, "@p 8", "@P 12", "Broken" and the "@O" at the end
    // of the text make five.
    ASSERT_EQ(file.objects.size(), 5u);
    const ElementFileObject& halley = file.objects[0];
    EXPECT_EQ(halley.object, object_elements_body);
    EXPECT_EQ(halley.label, "1P/Halley");
    EXPECT_EQ(halley.colour, 3);
    // "@N 5, 20 track of Halley" splits into the interval, the point count and the rest of the
    // line as the name. It stands before "@O", so the object picks up settings already in force.
    EXPECT_EQ(halley.track_interval_days, 5.0);
    EXPECT_EQ(halley.track_points, 20);
    EXPECT_EQ(halley.track_name, "track of Halley");
    EXPECT_TRUE(halley.valid);
    EXPECT_NEAR(halley.elements.elements.a, 0.5871, 1e-15);
    // Number 8 in the file means Mars, so these numbers do not count the planets outward from the
    // Sun.
    EXPECT_EQ(file.objects[1].object, object_mars);
    EXPECT_TRUE(file.objects[1].valid);
    EXPECT_TRUE(file.objects[1].label.empty());
    EXPECT_FALSE(file.objects[2].valid);  // @P 12 is no solar-system object
    EXPECT_FALSE(file.objects[3].valid);
    EXPECT_EQ(file.objects[3].elements.status, ElementLineStatus::non_finite);
    EXPECT_FALSE(file.objects[4].valid);
    // The text ends right after this "@O", and the object gets the same status as an empty element
    // line.
    EXPECT_EQ(file.objects[4].elements.status, ElementLineStatus::too_few_fields);
    // A first line that is no number leaves every object uncomputable.
    const ElementFile bad = parse_element_file("nan\n@O X\n2446470.5 0.5871 0.9673 162.24 0 0 58.86 111.87\n");
    EXPECT_FALSE(bad.equinox_valid);
    ASSERT_EQ(bad.objects.size(), 1u);
    // The element line is the one that was valid for Halley above, so the object is rejected
    // because of the file's equinox alone.
    EXPECT_FALSE(bad.objects[0].valid);
}

}  // namespace
}  // namespace vespra::astro
