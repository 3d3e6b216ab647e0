// Full and partial arcs: circle radius, filled and outlined figures, rotated ellipses as
// the deep-sky symbols set them, the 16.16 multiplier, clipping.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "gpi_test_support.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::pm {
namespace {

using test::ink_of;
using test::PelSet;
using test::picture;

// Draws one white full arc on a black square bitmap and returns the bitmap, so a test can state a
// figure in one call and examine its pels. Most full-arc tests turn the result into a set of
// coordinates and check extent, area, boundary or direction against plain geometry. The clipping
// and partial-arc tests set up their own presentation space, because they need other bitmap sizes
// or the current position afterwards. The default centre (20, 20) of the 41 x 41 bitmap leaves 20
// pels on each side, and the helpers below count on that centre.
Bitmap arc_bitmap(ArcParams params, Fixed multiplier, ArcControl control, int size = 41, Point centre = {20, 20},
                  LineType type = LINETYPE_DEFAULT) {
    Bitmap bitmap(size, size, CLR_BLACK);
    PresentationSpace ps(bitmap);
    ps.set_colour(CLR_WHITE);
    ps.set_line_type(type);
    ps.set_arc_params(params);
    ps.move(centre);
    ps.full_arc(control, multiplier);
    return bitmap;
}

// Two rows off the centre x² may be at most 2, so the row is 3 pels wide; one row off it may be 5,
// which gives 5 pels, as does the middle row with 6.
TEST(GpiFullArc, SmallFilledCircleIsExact) {
    // Radius 2: x² + y² <= r² + r = 6.
    const Bitmap bitmap = arc_bitmap({}, make_fixed(2), DRO_OUTLINEFILL, 7, {3, 3});
    EXPECT_EQ(picture(bitmap),
              "\n"
              ".......\n"
              "..###..\n"
              ".#####.\n"
              ".#####.\n"
              ".#####.\n"
              "..###..\n"
              ".......\n");
}

TEST(GpiFullArc, FilledCircleReachesItsRadiusOnBothAxesAndNoFurther) {
    for (const int r : {1, 2, 3, 4, 5, 6, 12}) {
        const PelSet pels = ink_of(arc_bitmap({}, make_fixed(r), DRO_OUTLINEFILL));
        // The start values lie outside the bitmap, so the first pel replaces them; an empty figure
        // would keep them and fail the extent checks.
        int min_x = 99, max_x = -99, min_y = 99, max_y = -99;
        for (const auto& [x, y] : pels) {
            min_x = std::min(min_x, x), max_x = std::max(max_x, x);
            min_y = std::min(min_y, y), max_y = std::max(max_y, y);
            // The bound follows from the rule x² + y² <= r² + r, since (r + 0.5)² is only 0.25
            // more than r² + r.
            EXPECT_LE(std::hypot(x - 20.0, y - 20.0), r + 0.5) << "r=" << r;
        }
        EXPECT_EQ(max_x - 20, r);
        EXPECT_EQ(20 - min_x, r);
        EXPECT_EQ(max_y - 20, r);
        EXPECT_EQ(20 - min_y, r);
        // Area within a perimeter's width of π r².
        EXPECT_NEAR(static_cast<double>(pels.size()), std::numbers::pi * r * r, 2 * std::numbers::pi * r + 1) << "r=" << r;
    }
}

TEST(GpiFullArc, ArcParamsAndMultiplierScaleTheSameCircle) {
    const Bitmap by_multiplier = arc_bitmap({}, make_fixed(6), DRO_FILL);
    // The radius is parameter times multiplier, here 6 × 1, so the same disc must come out.
    EXPECT_EQ(arc_bitmap({6, 6, 0, 0}, fixed_one, DRO_FILL), by_multiplier);
    EXPECT_EQ(arc_bitmap({4, 4, 0, 0}, fixed_one + fixed_one / 2, DRO_FILL), by_multiplier);  // 4 × 1.5
}

TEST(GpiFullArc, OutlineIsTheThinBoundaryOfTheFilledFigure) {
    const PelSet fill = ink_of(arc_bitmap({}, make_fixed(9), DRO_FILL));
    const PelSet outline = ink_of(arc_bitmap({}, make_fixed(9), DRO_OUTLINE));
    // std::includes needs both ranges sorted alike, which the ordered PelSet gives.
    EXPECT_TRUE(std::includes(fill.begin(), fill.end(), outline.begin(), outline.end()));
    for (const auto& [x, y] : fill) {
        // A pel is on the edge when one of its four direct neighbours is outside the fill. A
        // missing diagonal neighbour alone does not count, which keeps the outline one pel thin at
        // its steps.
        const bool edge = !fill.count({x + 1, y}) || !fill.count({x - 1, y}) || !fill.count({x, y + 1}) ||
                          !fill.count({x, y - 1});
        EXPECT_EQ(outline.count({x, y}) == 1, edge) << x << "," << y;
    }
    EXPECT_FALSE(outline.count({20, 20}));
}

// Major-axis direction of the figure (0..180°), from the second moments of its pels.
double axis_angle_deg(const PelSet& pels) {
    // The moments are taken about (20, 20), so the figure must be centred there.
    double sxx = 0, syy = 0, sxy = 0;
    for (const auto& [x, y] : pels) {
        sxx += (x - 20.0) * (x - 20.0), syy += (y - 20.0) * (y - 20.0), sxy += (x - 20.0) * (y - 20.0);
    }
    // Half the atan2 gives the principal axis in -90..90°. An axis has no sense of direction, so
    // the angle is folded into 0..180: -45° becomes 315° and then 135°.
    const double angle = 0.5 * std::atan2(2 * sxy, sxx - syy) * 180.0 / std::numbers::pi;
    return std::fmod(angle + 360.0, 180.0);
}

// Difference of two axis directions in degrees (0..90).
double axis_difference_deg(double a, double b) {
    // Directions wrap at 180°: 178° and 2° differ by 176°, which the next line turns into 4°.
    const double d = std::fmod(std::abs(a - b), 180.0);
    return std::min(d, 180.0 - d);
}

TEST(GpiFullArc, RotatedEllipsePointsItsMajorAxisAtTheRequestedAngle) {
    // Deep-sky symbols: P = a cos θ, Q = b cos θ, R = -b sin θ, S = a sin θ, each rounded.
    const double a = 15, b = 5;
    for (const double theta_deg : {0.0, 30.0, 60.0, 90.0, 135.0}) {
        const double t = theta_deg * std::numbers::pi / 180.0;
        // At 135° the values are -11, -4, -4 and 11. The major axis then ends at (P, S) = (-11,
        // 11) from the centre and the minor one at (R, Q) = (-4, -4), at right angles to it.
        const ArcParams params{static_cast<std::int32_t>(std::lround(a * std::cos(t))),
                               static_cast<std::int32_t>(std::lround(b * std::cos(t))),
                               static_cast<std::int32_t>(std::lround(-b * std::sin(t))),
                               static_cast<std::int32_t>(std::lround(a * std::sin(t)))};
        const PelSet pels = ink_of(arc_bitmap(params, fixed_one, DRO_FILL));
        // Rounding the parameters to whole pels turns the axis by a few degrees at most.
        EXPECT_LE(axis_difference_deg(axis_angle_deg(pels), theta_deg), 4.0) << theta_deg;
        // The figure is b pels thick across its axis: the point 4 pels off the centre at
        // right angles is inside, 7 pels off is not.
        auto inside_at = [&](double along, double across) {
            // Turns a position given along and across the major axis into bitmap coordinates: at
            // 90°, 13 along is (20, 33) and 4 across is (16, 20).
            const int x = static_cast<int>(std::lround(20 + along * std::cos(t) - across * std::sin(t)));
            const int y = static_cast<int>(std::lround(20 + along * std::sin(t) + across * std::cos(t)));
            return pels.count({x, y}) == 1;
        };
        // The probes keep 1 or 2 pels away from the semi-axes 15 and 5, so that rounding of
        // parameters and points cannot tip them over.
        EXPECT_TRUE(inside_at(0, 4) && inside_at(0, -4) && inside_at(13, 0) && inside_at(-13, 0)) << theta_deg;
        EXPECT_FALSE(inside_at(0, 7) || inside_at(0, -7) || inside_at(17, 0)) << theta_deg;
    }
}

TEST(GpiFullArc, AxisAlignedEllipseHasItsSemiAxesExactly) {
    // With R and S zero, P is the horizontal semi-axis and Q the vertical one.
    const PelSet vertical = ink_of(arc_bitmap({3, 8, 0, 0}, fixed_one, DRO_FILL));
    int max_x = 0, max_y = 0;
    for (const auto& [x, y] : vertical) max_x = std::max(max_x, x - 20), max_y = std::max(max_y, y - 20);
    EXPECT_EQ(max_x, 3);
    EXPECT_EQ(max_y, 8);
}

TEST(GpiFullArc, DottedOutlineDrawsAboutAThirdOfTheSolidOutline) {
    const PelSet solid = ink_of(arc_bitmap({14, 9, 0, 0}, fixed_one, DRO_OUTLINE));
    const PelSet dotted = ink_of(arc_bitmap({14, 9, 0, 0}, fixed_one, DRO_OUTLINE, 41, {20, 20}, LINETYPE_DOT));
    // The line type may only leave out pels of the solid outline, never move them.
    EXPECT_TRUE(std::includes(solid.begin(), solid.end(), dotted.begin(), dotted.end()));
    EXPECT_NEAR(static_cast<double>(dotted.size()), solid.size() / 3.0, 2.0);
}

TEST(GpiFullArc, ClippedCircleIsTheVisiblePartOfTheWholeCircle) {
    // The reference circle spans 15..45 in a 61 x 61 bitmap and so is drawn unclipped.
    const Bitmap whole = arc_bitmap({}, make_fixed(15), DRO_OUTLINE, 61, {30, 30});
    const PelSet all = ink_of(whole);
    // The centres cut the circle at different sides. At {10, 10} the farthest pel is about 14.1
    // from the centre, inside radius 15, so no outline shows at all; at {-14, 10} the centre
    // itself is outside and only the rightmost pels, up to x = 1, remain.
    for (const Point centre : {Point{3, 10}, Point{18, 2}, Point{17, 19}, Point{10, 10}, Point{-14, 10}}) {
        Bitmap bitmap(20, 20, CLR_BLACK);
        PresentationSpace ps(bitmap);
        ps.set_colour(CLR_WHITE);
        ps.move(centre);
        ps.full_arc(DRO_OUTLINE, make_fixed(15));
        EXPECT_EQ(ink_of(bitmap), test::shifted_inside(all, centre.x - 30, centre.y - 30, 20, 20))
            << centre.x << "," << centre.y;
    }
    // A chart-sized circle far larger than the bitmap draws only its visible arc.
    Bitmap bitmap(50, 50, CLR_BLACK);
    PresentationSpace ps(bitmap);
    ps.set_colour(CLR_WHITE);
    // The top of the circle is at -1000000 + 1000020 = 20. Over 25 columns it drops by 625 /
    // 2000040, about 0.0003 pel, so the visible arc is a level row of 50 pels. Squares of such
    // radii are near 10¹² and do not fit in 32 bits.
    ps.move({25, -1000000});
    ps.set_arc_params({1000020, 1000020, 0, 0});
    ps.full_arc(DRO_OUTLINE, fixed_one);
    const PelSet arc = ink_of(bitmap);
    EXPECT_EQ(arc.size(), 50u);
    EXPECT_TRUE(arc.count({25, 20}));
}

TEST(GpiFullArc, DegenerateEllipseIsItsSegment) {
    // With only P set, the ellipse has no height and shrinks to x = 20 ± 5 on row 20.
    const PelSet pels = ink_of(arc_bitmap({5, 0, 0, 0}, fixed_one, DRO_OUTLINEFILL));
    PelSet expected;
    for (int x = 15; x <= 25; ++x) expected.insert({x, 20});
    EXPECT_EQ(pels, expected);
}

TEST(GpiPartialArc, RunsFromTheCurrentPositionAlongTheArcAndEndsThere) {
    Bitmap bitmap(41, 41, CLR_BLACK);
    PresentationSpace ps(bitmap);
    ps.set_colour(CLR_WHITE);
    ps.move({20, 20});
    ps.partial_arc({20, 20}, make_fixed(10), 0.0, 90.0);  // line to (30,20), quarter to (20,30)
    EXPECT_EQ(ps.current_position(), (Point{20, 30}));
    const PelSet pels = ink_of(bitmap);
    for (int x = 20; x <= 30; ++x) EXPECT_TRUE(pels.count({x, 20})) << x;  // the line to the start
    for (const auto& [x, y] : pels) {
        EXPECT_GE(x, 20);
        EXPECT_GE(y, 20);
        // Row 20 also holds the line from the centre, whose pels lie at distances 0 to 10, so only
        // the rows above it are tested against the radius.
        if (y > 20) {
            EXPECT_NEAR(std::hypot(x - 20.0, y - 20.0), 10.0, 1.0) << x << "," << y;
        }
    }
    // Sweep 0 only moves along a line to the start point.
    ps.set_line_type(LINETYPE_INVISIBLE);
    // The start at 180° is (20 - 10, 20). The invisible line type lets the position move there
    // without adding ink.
    ps.partial_arc({20, 20}, make_fixed(10), 180.0, 0.0);
    EXPECT_EQ(ps.current_position(), (Point{10, 20}));
    EXPECT_EQ(ink_of(bitmap), pels);
}

TEST(GpiPartialArc, FilledPieCoversItsSectorOnly) {
    Bitmap bitmap(41, 41, CLR_BLACK);
    PresentationSpace ps(bitmap);
    ps.set_colour(CLR_WHITE);
    ps.move({20, 20});
    // The line from the centre to (20, 32) and the arc to (8, 20) bound the figure, and filling
    // closes it back to the centre.
    ps.partial_arc({20, 20}, make_fixed(12), 90.0, 90.0, DRO_FILL);  // the upper-left quarter
    const PelSet pels = ink_of(bitmap);
    EXPECT_TRUE(pels.count({14, 26}) && pels.count({9, 21}) && pels.count({19, 31}));
    for (const auto& [x, y] : pels) {
        EXPECT_LE(x, 20);
        EXPECT_GE(y, 20);
        // Rounding a point to whole pels moves it by at most half a pel in each direction, about
        // 0.71 together.
        EXPECT_LE(std::hypot(x - 20.0, y - 20.0), 12.75);  // arc points rounded to pels
    }
    EXPECT_NEAR(static_cast<double>(pels.size()), std::numbers::pi * 144 / 4, 30);
}

}  // namespace
}  // namespace vespra::pm
