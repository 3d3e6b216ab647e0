// Numeric helpers and sexagesimal texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <optional>

#include "astro/constants.h"
#include "astro/numeric.h"
#include "astro/sexagesimal.h"

namespace vespra::astro {
namespace {

// Checks the numeric helpers and the conversions between radians and sexagesimal values or texts,
// mostly by running a table of cases through one loop of expectations. Expected angles come from
// the small hours and degrees helpers further down, so parsers and splitters are compared with
// plain arithmetic and not with each other. The tests share no state, and the table loops stream
// the input so that a failing row can be identified.
TEST(Numeric, IntegerPartFractionAndRounding) {
    struct Case {
        double x, integer_part, fraction;
        int rounded;
    };
    const Case cases[] = {
        {2.5, 2.0, 0.5, 3},   {-2.5, -2.0, -0.5, -3}, {2.49, 2.0, 0.49, 2},
        {-0.4, 0.0, -0.4, 0}, {-1.25, -1.0, -0.25, -1}, {7.0, 7.0, 0.0, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(truncate_to_integer(c.x), c.integer_part) << c.x;
        // A tolerance is needed here because 2.49 - 2.0 is not exactly the double written as 0.49.
        EXPECT_NEAR(fractional_part(c.x), c.fraction, 1e-15) << c.x;
        // Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
        EXPECT_EQ(round_to_integer(c.x), c.rounded) << c.x;
    }
    // Beyond 32 bits the rounding saturates instead of overflowing.
    EXPECT_EQ(round_to_integer(1e300), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(round_to_integer(-1e300), std::numeric_limits<std::int32_t>::min());
    // NaN compares false with both limits, so clamping alone would not settle it; the expected
    // result is 0.
    EXPECT_EQ(round_to_integer(std::nan("")), 0);
    // The 16-bit form keeps the low 16 bits.
    EXPECT_EQ(round_to_short(-12.5), -13);
    // 65537 is 65536 + 1, so the low 16 bits hold 1.
    EXPECT_EQ(round_to_short(65537.2), 1);
    // 32768 sets just the top bit of the 16, which reads as -32768 in a signed short.
    EXPECT_EQ(round_to_short(32768.0), -32768);
}

TEST(Numeric, SignsAndHaversine) {
    EXPECT_EQ(sign_of(-3.0), -1.0);
    EXPECT_EQ(sign_of(0.0), 0.0);
    EXPECT_EQ(sign_of(-0.0), 0.0);
    EXPECT_EQ(sign_of(1e-300), 1.0);
    // The sign comes from the first argument and the magnitude from the second. Unlike
    // std::copysign, a zero first argument gives 0.
    EXPECT_EQ(copy_sign(-2.0, 5.0), -5.0);
    EXPECT_EQ(copy_sign(0.0, 5.0), 0.0);
    EXPECT_EQ(copy_sign(3.0, -5.0), 5.0);
    EXPECT_NEAR(haversine(pi), 1.0, 1e-15);
    EXPECT_NEAR(haversine(half_pi), 0.5, 1e-15);
}

TEST(Numeric, NormalizeRadiansStaysBelowTwoPi) {
    struct Case {
        double x, expected;
    };
    const Case cases[] = {
        {0.0, 0.0},       {-0.0, 0.0},         {two_pi, 0.0},  {-half_pi, 3 * half_pi},
        {7 * pi, pi},     {-7 * pi, pi},       {1.0, 1.0},
        // A tiny negative angle: -1e-17 + 2*pi rounds to 2*pi itself; the answer is 0.
        {-1e-17, 0.0},
    };
    for (const Case& c : cases) {
        const double r = normalize_radians(c.x);
        EXPECT_NEAR(r, c.expected, 1e-12) << c.x;
        EXPECT_GE(r, 0.0) << c.x;
        EXPECT_LT(r, two_pi) << c.x;
        // The check for r >= 0 also passes for -0.0, so the sign bit is tested separately.
        EXPECT_FALSE(std::signbit(r)) << c.x;
    }
    // The smallest negative values that still round: every one stays below 2*pi.
    for (double x = -1e-20; x > -1e-14; x *= 3.0) EXPECT_LT(normalize_radians(x), two_pi) << x;
}

TEST(Numeric, ReduceDegreesKeepsTheSign) {
    // Two whole turns come off: 725 - 720 = 5. A negative input keeps its sign instead of moving
    // into 0 to 360.
    EXPECT_EQ(reduce_degrees(725.0), 5.0);
    EXPECT_EQ(reduce_degrees(-725.0), -5.0);
    EXPECT_EQ(reduce_degrees(359.0), 359.0);
    EXPECT_EQ(reduce_degrees(-360.0), 0.0);
}

double hours(double h, double m, double s) { return (h + m / 60.0 + s / 3600.0) * hours_to_radians; }
// Pass magnitudes only and negate the whole result: degrees(-12, 30, 0) would add the minutes
// towards zero and give -11.5.
double degrees(double d, double m, double s) { return (d + m / 60.0 + s / 3600.0) * degrees_to_radians; }

TEST(Sexagesimal, HoursMinutesSecondsWithCarry) {
    struct Case {
        double angle_rad;
        double h, m, s;
    };
    const Case cases[] = {
        {hours(6, 39, 52.3), 6, 39, 52.3},
        {hours(12, 59, 59.96), 13, 0, 0},  // seconds showing 60.0 carry into minutes and hours
        {hours(23, 59, 59.96), 0, 0, 0},   // ... and 24h wraps to 0h
        {hours(23, 59, 59.94), 23, 59, 59.94},
        {0.0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Hms r = radians_to_hms(c.angle_rad);
        EXPECT_EQ(r.hours, c.h) << c.angle_rad;
        EXPECT_EQ(r.minutes, c.m) << c.angle_rad;
        // The carry is decided at one decimal, but the seconds come back unrounded: 59.96 would
        // show as 60.0 and carries, while 59.94 must return as 59.94.
        EXPECT_NEAR(r.seconds, c.s, 1e-6) << c.angle_rad;
    }
}

TEST(Sexagesimal, DegreesArcminutesArcsecondsKeepTheSign) {
    struct Case {
        double angle_rad;
        double d, m, s;
    };
    const Case cases[] = {
        {-0.5 * degrees_to_radians, -1e-8, 30, 0},  // minus sign kept for an angle above -1 deg
        {0.5 * degrees_to_radians, 1e-8, 30, 0},
        {-degrees(12, 30, 0), -12, 30, 0},
        {degrees(49, 13, 42.48), 49, 13, 42.48},
        {degrees(10, 59, 59.6), 11, 0, 0},   // arcseconds showing 60 carry
        {-degrees(0, 59, 59.7), -1, 0, 0},   // carry of a negative angle goes to -1 degree
        {0.0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Dms r = radians_to_dms(c.angle_rad);
        EXPECT_NEAR(r.degrees, c.d, 1e-12) << c.angle_rad;
        // With zero whole degrees the sign has nowhere else to live, so the field holds a tiny
        // -1e-8 or 1e-8. The sign bit is compared because minutes and seconds are never negative
        // here.
        EXPECT_EQ(std::signbit(r.degrees), std::signbit(c.d)) << c.angle_rad;
        EXPECT_EQ(r.arcminutes, c.m) << c.angle_rad;
        EXPECT_NEAR(r.arcseconds, c.s, 1e-6) << c.angle_rad;
    }
}

TEST(Sexagesimal, ParseTakesTheSignFromTheWholeText) {
    struct Case {
        const char* text;
        double expected_rad;
    };
    const Case dms_cases[] = {
        {"  -12:30:00", -degrees(12, 30, 0)},
        {"-0:08", -degrees(0, 8, 0)},
        {"-0 08 30", -degrees(0, 8, 30)},
        {"\t-0/08/30", -degrees(0, 8, 30)},
        {"51 28 38", degrees(51, 28, 38)},
        {"51:28", degrees(51, 28, 0)},  // missing field counts as 0
        {"7", degrees(7, 0, 0)},
    };
    // In "-0:08" the first number is zero, so a sign taken from its value would be lost and the
    // result would be +8 arcminutes.
    for (const Case& c : dms_cases) EXPECT_NEAR(parse_dms(c.text), c.expected_rad, 1e-15) << c.text;
    const Case hms_cases[] = {
        {"6/30/0", hours(6, 30, 0)},
        {"6:30:0", hours(6, 30, 0)},
        {"23 59 59.5", hours(23, 59, 59.5)},
        {"2\t44 11.986", hours(2, 44, 11.986)},
    };
    for (const Case& c : hms_cases) EXPECT_NEAR(parse_hms(c.text), c.expected_rad, 1e-15) << c.text;
}

TEST(Sexagesimal, NumbersBeyondTheDoubleRangeReadAsTheCLibraryReadsThem) {
    // An overflow is infinite (so that a user file refuses it), an underflow is 0.
    EXPECT_EQ(parse_hms("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(parse_hms("1e+999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(parse_hms("0.001e+999:0:0"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(parse_dms("-1e999"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(parse_dms(std::string(400, '9')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(parse_hms("1e-999"), 0.0);
    EXPECT_EQ(parse_dms("0." + std::string(400, '0') + "1"), 0.0);
    // An underflowing minutes field adds 0 and leaves the 10 degrees intact.
    EXPECT_NEAR(parse_dms("10:1e-999"), degrees(10, 0, 0), 1e-15);
    // Exponents at and beyond the range of a long integer.
    EXPECT_EQ(parse_hms("13e9223372036854775807"), std::numeric_limits<double>::infinity());
    // The exponent is the largest signed 64-bit value; writing 13 as 1.3e1 would push it one
    // higher, so exponent arithmetic must not wrap.
    EXPECT_EQ(parse_dms("-13e9223372036854775807"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(parse_hms("13e99999999999999999999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(parse_hms("0.13e-9223372036854775808"), 0.0);
    EXPECT_EQ(parse_hms("13e-99999999999999999999"), 0.0);
}

TEST(Sexagesimal, StrictParsingRefusesWhatIsNotAnAngle) {
    EXPECT_NEAR(*parse_dms_strict(" -0:08"), -degrees(0, 8, 0), 1e-15);
    EXPECT_NEAR(*parse_dms_strict("+51:28:38.5"), degrees(51, 28, 38.5), 1e-15);
    EXPECT_NEAR(*parse_dms_strict("-33.5"), -33.5 * degrees_to_radians, 1e-15);
    EXPECT_NEAR(*parse_hms_strict("6:30"), hours(6, 30, 0), 1e-15);
    // Both strict parsers must refuse each text: fields of 60, a sign inside the text, a fourth
    // field, and exponents, which the lenient parsers accept.
    for (const char* bad : {"", "  ", "-", "abc", "12:x:3", "1:2:3:4", "12:60", "12:30:60",
                            "12:-3", "5e3", "1,5", "--4", "nan"}) {
        EXPECT_FALSE(parse_dms_strict(bad).has_value()) << bad;
        EXPECT_FALSE(parse_hms_strict(bad).has_value()) << bad;
    }
    // A leading minus is valid for degrees but not for hours.
    EXPECT_FALSE(parse_hms_strict("-6:30").has_value());
}

TEST(Sexagesimal, TextsRoundTrip) {
    for (double deg = -89.99; deg < 90.0; deg += 7.31) {
        const Dms d = radians_to_dms(deg * degrees_to_radians);
        const double sign = std::signbit(d.degrees) ? -1.0 : 1.0;
        // Truncation drops the 1e-8 sign marker, and the sign is applied after the fields are
        // summed as magnitudes. The tested angles are multiples of 0.01 degree, so their
        // arcseconds are multiples of 12; a value such as 59.6 would carry and miss the tolerance.
        const double back = sign * (std::fabs(std::trunc(d.degrees)) + d.arcminutes / 60.0 + d.arcseconds / 3600.0);
        EXPECT_NEAR(back, deg, 1e-9) << deg;
    }
}

}  // namespace
}  // namespace vespra::astro
