// Lines: which pels they cover, their ends, clipping, line types and exclusive-or joints.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "gpi_test_support.h"
#include "pm/gpi/presentation_space.h"
#include "pm/gpi/raster.h"

namespace vespra::pm {
namespace {

using test::ink_of;
using test::PelSet;
using test::picture;

PelSet line_pels(Point from, Point to, int w = 40, int h = 30) {
    Bitmap bitmap(w, h, CLR_BLACK);
    PresentationSpace ps(bitmap);
    ps.set_colour(CLR_WHITE);
    ps.move(from);
    ps.line(to);
    return ink_of(bitmap);
}

TEST(GpiLine, CoversBothEndsAndRoundsTheMinorAxisHalfAwayFromZero) {
    struct Case {
        Point from, to;
        PelSet expected;
    };
    const std::vector<Case> cases = {
        {{3, 4}, {3, 4}, {{3, 4}}},                                   // a point
        {{2, 5}, {6, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}}},   // horizontal, both ends
        {{7, 9}, {7, 6}, {{7, 6}, {7, 7}, {7, 8}, {7, 9}}},           // vertical, downwards
        {{1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},           // diagonal
        // Offsets 0, 0.5, 1, 1.5, 2 of the minor axis round to 0, 1, 1, 2, 2.
        {{0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        // Same going left and down: offsets -0.5 and -1.5 round away from zero too.
        {{10, 10}, {6, 8}, {{10, 10}, {9, 9}, {8, 9}, {7, 8}, {6, 8}}},
        // Steep line: x is the minor axis, offset 1/3 and 2/3 round to 0 and 1.
        {{5, 0}, {6, 3}, {{5, 0}, {5, 1}, {6, 2}, {6, 3}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(line_pels(c.from, c.to), c.expected)
            << "(" << c.from.x << "," << c.from.y << ")-(" << c.to.x << "," << c.to.y << ")";
    }
}

TEST(GpiRounding, RealCoordinatesRoundHalfAwayFromZeroAndStayInRange) {
    struct Case {
        double value;
        std::int32_t pel;
    };
    const std::vector<Case> cases = {{2.5, 3},   {-2.5, -3},        {0.5, 1},          {-0.5, -1},
                                     {2.49, 2},  {-2.49, -2},       {1e12, 1 << 30},   {-1e12, -(1 << 30)},
                                     {std::nan(""), -(1 << 30)}};
    for (const Case& c : cases) EXPECT_EQ(raster::round_to_pel(c.value), c.pel) << c.value;
}

TEST(GpiLine, ClippingAtEveryEdgeDrawsExactlyTheVisiblePartOfTheUnclippedLine) {
    // Reference: the line drawn on a canvas large enough to hold it, then cut out.
    constexpr int w = 30, h = 20, margin = 50;
    struct Case {
        const char* edge;
        Point from, to;
    };
    const std::vector<Case> cases = {
        {"left", {-17, 3}, {12, 15}},  {"right", {20, 2}, {47, 13}},   {"bottom", {4, -25}, {19, 11}},
        {"top", {2, 8}, {27, 41}},     {"all four", {-40, -9}, {70, 31}}, {"outside", {-5, -5}, {-1, 40}},
    };
    for (const Case& c : cases) {
        const PelSet big = line_pels({c.from.x + margin, c.from.y + margin}, {c.to.x + margin, c.to.y + margin},
                                     w + 2 * margin, h + 2 * margin);
        EXPECT_EQ(line_pels(c.from, c.to, w, h), test::shifted_inside(big, -margin, -margin, w, h)) << c.edge;
    }
}

TEST(GpiLine, FarOutsideCoordinatesAreClippedWithoutWalkingTheWholeLine) {
    // A point the projection reports for "opposite the centre", and lines billions of
    // pels long: each must draw just its visible pels (and finish at once).
    EXPECT_EQ(line_pels({32767, 0}, {32767, 10}), PelSet{});
    const PelSet row = line_pels({-2000000000, 7}, {2000000000, 7});
    EXPECT_EQ(row.size(), 40u);
    EXPECT_TRUE(row.count({0, 7}) && row.count({39, 7}));
    const PelSet diagonal = line_pels({-1000000000, -1000000000}, {1000000000, 1000000000});
    EXPECT_EQ(diagonal.size(), 30u);  // (0,0) .. (29,29)
    EXPECT_TRUE(diagonal.count({29, 29}));
}

// The drawn/undrawn sequence of a 60-pel horizontal line of each type.
std::string pattern_of(LineType type) {
    Bitmap bitmap(60, 1, CLR_BLACK);
    PresentationSpace ps(bitmap);
    ps.set_colour(CLR_WHITE);
    ps.set_line_type(type);
    ps.move({0, 0});
    ps.line({59, 0});
    std::string s;
    for (int x = 0; x < 60; ++x) s += bitmap.pel(x, 0) == *pel_of_colour(CLR_WHITE) ? '#' : '.';
    return s;
}

TEST(GpiLineType, EveryBrokenTypeIsDistinguishableAndSolidIsUnbroken) {
    const std::string solid(60, '#');
    EXPECT_EQ(pattern_of(LINETYPE_DEFAULT), solid);
    EXPECT_EQ(pattern_of(LINETYPE_SOLID), solid);
    EXPECT_EQ(pattern_of(LINETYPE_INVISIBLE), std::string(60, '.'));
    EXPECT_EQ(pattern_of(LINETYPE_DOT).substr(0, 9), "#..#..#..");
    EXPECT_EQ(pattern_of(LINETYPE_SHORTDASH).substr(0, 16), "####....####....");
    const std::vector<LineType> broken = {LINETYPE_DOT,      LINETYPE_SHORTDASH, LINETYPE_DASHDOT,
                                          LINETYPE_DOUBLEDOT, LINETYPE_LONGDASH, LINETYPE_DASHDOUBLEDOT,
                                          LINETYPE_ALTERNATE};
    for (std::size_t i = 0; i < broken.size(); ++i) {
        const std::string a = pattern_of(broken[i]);
        EXPECT_NE(a.find('#'), std::string::npos) << broken[i];
        EXPECT_NE(a.find('.'), std::string::npos) << broken[i];
        for (std::size_t j = i + 1; j < broken.size(); ++j) EXPECT_NE(a, pattern_of(broken[j])) << broken[i] << " " << broken[j];
    }
}

TEST(GpiLineType, PatternRunsOnAcrossConnectedLinesAndRestartsAtAMove) {
    Bitmap joined(40, 3, CLR_BLACK);
    PresentationSpace ps(joined);
    ps.set_colour(CLR_WHITE);
    ps.set_line_type(LINETYPE_SHORTDASH);
    ps.move({0, 0});  // one line
    ps.line({39, 0});
    const std::array<Point, 3> chain = {Point{6, 1}, Point{17, 1}, Point{39, 1}};  // three connected lines
    ps.move({0, 1});
    ps.poly_line(chain);
    ps.move({0, 2});  // two lines with a move between them
    ps.line({9, 2});
    ps.move({10, 2});
    ps.line({39, 2});
    for (int x = 0; x < 40; ++x) EXPECT_EQ(joined.pel(x, 0), joined.pel(x, 1)) << "x=" << x;
    // After the move at x = 10 the dash starts again: x = 12 is its third pel, while the
    // unbroken line is in a gap there (step 12 of "4 on, 4 off").
    EXPECT_EQ(joined.colour_at(12, 2), CLR_WHITE);
    EXPECT_EQ(joined.colour_at(12, 0), CLR_BLACK);
}

TEST(GpiLineType, GapsTakeTheBackgroundColourOnlyWithBackgroundOverpaint) {
    Bitmap bitmap(12, 2, CLR_BLACK);
    PresentationSpace ps(bitmap);
    ps.set_colour(CLR_WHITE);
    ps.set_background_colour(CLR_RED);
    ps.set_line_type(LINETYPE_SHORTDASH);
    ps.move({0, 0});
    ps.line({11, 0});
    ps.set_background_mix(BM_OVERPAINT);
    ps.move({0, 1});
    ps.line({11, 1});
    EXPECT_EQ(bitmap.colour_at(5, 0), CLR_BLACK);
    EXPECT_EQ(bitmap.colour_at(5, 1), CLR_RED);
    EXPECT_EQ(bitmap.colour_at(1, 1), CLR_WHITE);
}

TEST(GpiPolyline, ExclusiveOrDrawsEveryJointOnceSoTheFigureIsWhole) {
    Bitmap xored(20, 20, CLR_BLACK);
    Bitmap painted(20, 20, CLR_BLACK);
    const std::array<Point, 4> corners = {Point{15, 2}, Point{15, 15}, Point{2, 15}, Point{9, 8}};
    for (Bitmap* b : {&xored, &painted}) {
        PresentationSpace ps(*b);
        ps.set_colour(CLR_WHITE);
        ps.set_mix(b == &xored ? FM_XOR : FM_OVERPAINT);
        ps.move({2, 2});
        ps.poly_line(corners);
    }
    EXPECT_EQ(picture(xored), picture(painted));
}

}  // namespace
}  // namespace vespra::pm
