// Paths filled with the winding rule (the lit part of the Moon as the solar-system plot
// builds it), stroked paths, boxes, markers and single pels.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "gpi_test_support.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::pm {
namespace {

using test::ink_of;
using test::PelSet;
using test::picture;

// The lit part of a Moon of radius r at (cx, cy) with illuminated fraction k and bright
// limb angle chi (radians): an invisible sweep-0 arc to the point at chi, the half circle
// from chi through 180°, back along the terminator, closed and filled.
Bitmap moon(double k, double chi, int r = 20, int cx = 30, int cy = 30) {
    Bitmap bitmap(61, 61, CLR_BLACK);
    PresentationSpace ps(bitmap);
    ps.set_colour(CLR_YELLOW);
    const double chi_deg = chi * 180.0 / std::numbers::pi;
    ps.set_line_type(LINETYPE_INVISIBLE);
    ps.move({cx, cy});
    ps.partial_arc({cx, cy}, make_fixed(r), chi_deg, 0.0);
    ps.set_line_type(LINETYPE_DEFAULT);
    ps.begin_path();
    ps.partial_arc({cx, cy}, make_fixed(r), chi_deg, 180.0);
    const int n = std::max(5, r / 4);
    for (int i = 0; i <= n; ++i) {
        const double u = -r + i * 2.0 * r / n;
        const double v = r * (2 * k - 1) * std::sqrt(std::abs(1 - u * u / (r * r)));
        const double x = u * std::cos(chi) + v * std::sin(chi);
        const double y = v * std::cos(chi) - u * std::sin(chi);
        ps.line({static_cast<std::int32_t>(std::lround(cx + x)), static_cast<std::int32_t>(std::lround(cy - y))});
    }
    ps.close_figure();
    ps.end_path();
    ps.fill_path();
    return bitmap;
}

TEST(GpiPath, MoonLitPartFillsHalfDiscPlusOrMinusTheTerminatorHalfEllipse) {
    struct Case {
        double k;
        std::set<int> lit_x, dark_x;  // x offsets from the centre along the middle row
    };
    // Bright limb towards -x (chi = 90°): the lit half disc is on the left, the
    // terminator's half ellipse of semi-axis r (2k - 1) bulges right when k > 1/2.
    const std::vector<Case> cases = {
        {1.0, {-19, 0, 9, 19}, {}},
        {0.75, {-19, 0, 9}, {12, 19}},
        {0.5, {-19, -1, 0}, {2, 9}},
        {0.25, {-19, -12}, {-8, 0, 9}},  // crescent: the dark half ellipse cuts into the lit half
    };
    const int r = 20;
    for (const Case& c : cases) {
        const Bitmap bitmap = moon(c.k, std::numbers::pi / 2, r);
        for (int dx : c.lit_x) EXPECT_EQ(bitmap.colour_at(30 + dx, 30), CLR_YELLOW) << "k=" << c.k << " dx=" << dx;
        for (int dx : c.dark_x) EXPECT_EQ(bitmap.colour_at(30 + dx, 30), CLR_BLACK) << "k=" << c.k << " dx=" << dx;
        // The lit area is k π r² (half disc ± half ellipse), within the boundary pels.
        EXPECT_NEAR(static_cast<double>(ink_of(bitmap).size()), c.k * std::numbers::pi * r * r, 2 * std::numbers::pi * r)
            << "k=" << c.k << picture(bitmap);
        for (const auto& [x, y] : ink_of(bitmap)) EXPECT_LE(std::hypot(x - 30.0, y - 30.0), r + 0.75);
    }
}

TEST(GpiPath, BrightLimbAngleTurnsTheLitSide) {
    // chi = 0: the arc from 0° through 180° is the upper half of the disc; chi = 180°
    // lights the lower half.
    const Bitmap upper = moon(0.5, 0.0);
    EXPECT_EQ(upper.colour_at(30, 45), CLR_YELLOW);
    EXPECT_EQ(upper.colour_at(30, 15), CLR_BLACK);
    const Bitmap lower = moon(0.5, std::numbers::pi);
    EXPECT_EQ(lower.colour_at(30, 15), CLR_YELLOW);
    EXPECT_EQ(lower.colour_at(30, 45), CLR_BLACK);
}

Bitmap filled_squares(bool second_reversed) {
    Bitmap bitmap(30, 30, CLR_BLACK);
    PresentationSpace ps(bitmap);
    ps.set_colour(CLR_WHITE);
    ps.begin_path();
    ps.move({2, 2});
    const std::array<Point, 3> first = {Point{20, 2}, Point{20, 20}, Point{2, 20}};
    ps.poly_line(first);
    ps.close_figure();
    ps.move({10, 10});
    const std::array<Point, 3> second = {Point{28, 10}, Point{28, 28}, Point{10, 28}};
    const std::array<Point, 3> second_back = {Point{10, 28}, Point{28, 28}, Point{28, 10}};
    ps.poly_line(second_reversed ? second_back : second);
    ps.close_figure();
    ps.end_path();
    ps.fill_path();
    return bitmap;
}

TEST(GpiPath, FillUsesTheNonZeroWindingRule) {
    // Overlap of two squares wound the same way is filled (even-odd would leave a hole);
    // wound opposite ways it is a hole (its boundary pels stay drawn).
    EXPECT_EQ(filled_squares(false).colour_at(15, 15), CLR_WHITE);
    EXPECT_EQ(filled_squares(true).colour_at(15, 15), CLR_BLACK);
    EXPECT_EQ(filled_squares(true).colour_at(5, 5), CLR_WHITE);
    EXPECT_EQ(filled_squares(true).colour_at(25, 25), CLR_WHITE);
}

TEST(GpiPath, StrokeDrawsTheBoundaryAndNothingWithoutAFinishedPath) {
    Bitmap bitmap(20, 20, CLR_BLACK);
    PresentationSpace ps(bitmap);
    ps.set_colour(CLR_WHITE);
    ps.fill_path();  // no path: nothing
    ps.begin_path();
    ps.move({3, 3});
    const std::array<Point, 3> p = {Point{15, 3}, Point{15, 15}, Point{3, 15}};
    ps.poly_line(p);
    ps.close_figure();
    EXPECT_TRUE(ps.path_open());
    EXPECT_EQ(ink_of(bitmap), PelSet{});  // figures wait for the path to be used
    ps.end_path();
    ps.stroke_path();
    const PelSet pels = ink_of(bitmap);
    EXPECT_EQ(pels.size(), 48u);  // the 13 x 13 square's border
    EXPECT_FALSE(pels.count({9, 9}));
    ps.fill_path();  // the path was used up by the stroke
    EXPECT_EQ(ink_of(bitmap), pels);
}

TEST(GpiBox, OutlineFillAndCornersInAnyOrder) {
    Bitmap bitmap(12, 10, CLR_BLACK);
    PresentationSpace ps(bitmap);
    ps.set_colour(CLR_WHITE);
    ps.move({9, 7});
    ps.box(DRO_OUTLINE, {2, 2});
    EXPECT_EQ(ps.current_position(), (Point{9, 7}));
    ps.set_colour(CLR_RED);
    ps.move({5, 4});
    ps.box(DRO_FILL, {6, 5});
    EXPECT_EQ(picture(bitmap),
              "\n"
              "............\n"
              "............\n"
              "..########..\n"
              "..#......#..\n"
              "..#..##..#..\n"
              "..#..##..#..\n"
              "..#......#..\n"
              "..########..\n"
              "............\n"
              "............\n");
    EXPECT_EQ(bitmap.colour_at(5, 4), CLR_RED);
}

TEST(GpiMarker, SymbolsAreCentredDistinctAndSmall) {
    auto marker_pels = [](MarkerSymbol symbol) {
        Bitmap bitmap(15, 15, CLR_BLACK);
        PresentationSpace ps(bitmap);
        ps.set_colour(CLR_WHITE);
        ps.set_marker(symbol);
        ps.marker({7, 7});
        EXPECT_EQ(ps.current_position(), (Point{7, 7}));
        return ink_of(bitmap);
    };
    const PelSet small_circle = {{5, 6}, {5, 7}, {5, 8}, {9, 6}, {9, 7}, {9, 8},
                                 {6, 5}, {7, 5}, {8, 5}, {6, 9}, {7, 9}, {8, 9}};
    EXPECT_EQ(marker_pels(MARKSYM_SMALLCIRCLE), small_circle);
    EXPECT_EQ(marker_pels(MARKSYM_DOT), (PelSet{{7, 7}, {6, 7}, {8, 7}, {7, 6}, {7, 8}}));
    EXPECT_EQ(marker_pels(MARKSYM_BLANK), PelSet{});
    EXPECT_EQ(marker_pels(MARKSYM_DEFAULT), marker_pels(MARKSYM_CROSS));
    std::vector<PelSet> seen;
    for (const MarkerSymbol m : {MARKSYM_CROSS, MARKSYM_PLUS, MARKSYM_DIAMOND, MARKSYM_SQUARE, MARKSYM_SIXPOINTSTAR,
                                 MARKSYM_EIGHTPOINTSTAR, MARKSYM_SOLIDDIAMOND, MARKSYM_SOLIDSQUARE, MARKSYM_DOT,
                                 MARKSYM_SMALLCIRCLE}) {
        const PelSet pels = marker_pels(m);
        EXPECT_TRUE(pels.count({7, 7}) || m == MARKSYM_DIAMOND || m == MARKSYM_SQUARE || m == MARKSYM_SMALLCIRCLE) << m;
        for (const auto& [x, y] : pels) {
            EXPECT_TRUE(pels.count({14 - x, 14 - y})) << "symbol " << m << " not symmetric";
            EXPECT_LE(std::max(std::abs(x - 7), std::abs(y - 7)), 3) << m;
        }
        for (const PelSet& other : seen) EXPECT_NE(pels, other) << m;
        seen.push_back(pels);
    }
}

TEST(GpiPel, SetAndQueryHonourTheBitmapEdges) {
    Bitmap bitmap(4, 3, CLR_BLACK);
    PresentationSpace ps(bitmap);
    ps.set_colour(CLR_GREEN);
    for (const Point p : {Point{0, 0}, Point{3, 2}, Point{-1, 0}, Point{4, 0}, Point{0, 3}, Point{0, -1}}) ps.set_pel(p);
    EXPECT_EQ(ps.query_pel({0, 0}), CLR_GREEN);
    EXPECT_EQ(ps.query_pel({3, 2}), CLR_GREEN);
    EXPECT_EQ(ps.query_pel({1, 1}), CLR_BLACK);
    EXPECT_EQ(ps.query_pel({4, 0}), std::nullopt);
    EXPECT_EQ(ps.query_pel({0, -1}), std::nullopt);
    EXPECT_EQ(ink_of(bitmap).size(), 2u);
}

}  // namespace
}  // namespace vespra::pm
