// One small test pattern of every kind of figure, compared pel for pel with its golden
// PNG. The golden file is written only by tools/regen_golden.sh (which sets
// VESPRA_REGENERATE_GOLDEN); a mismatch writes the actual image and a diff beside the
// test's working directory.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "pm/gpi/png_file.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::pm {
namespace {

// Paints a fixed scene that the test below compares with a stored image, so any change to a step
// here calls for a new golden file. Colour, position, line type, arc parameters and mixes stay set
// in the presentation space from one figure to the next, and the sections put back what later ones
// rely on. The order counts as well: later figures cover earlier ones, and the final copy takes up
// what was drawn just before it.
void draw_test_pattern(Bitmap& bitmap) {
    bitmap.fill(CLR_BLACK);
    PresentationSpace ps(bitmap);
    // The ids 4, 5 and 6 are the ones the text section selects with set_char_set, so they must be
    // defined before it.
    ps.create_logical_font(4, {"Helv", 10, 0});
    ps.create_logical_font(5, {"Helv", 12, FATTR_SEL_BOLD});
    ps.create_logical_font(6, {"Tms Rmn", 8, 0});

    // A small circular chart: sky disc, pale grey rim, short-dash cross wire.
    ps.set_colour(CLR_DARKBLUE);
    // One move serves disc and rim, as both are centred on the current position. The radius 44
    // gives 8..96 across and 18..106 upwards, which are the ends of the cross wires.
    ps.move({52, 62});
    ps.set_arc_params({44, 44, 0, 0});
    ps.full_arc(DRO_FILL, fixed_one);
    ps.set_colour(CLR_PALEGRAY);
    ps.full_arc(DRO_OUTLINE, fixed_one);
    // Back to the default parameters, because the stars give their radius by the multiplier alone;
    // with 44 still set, radius 6 would become 264.
    ps.set_arc_params({});
    ps.set_colour(CLR_DARKCYAN);
    ps.set_line_type(LINETYPE_SHORTDASH);
    ps.move({8, 62});
    ps.line({96, 62});
    ps.move({52, 18});
    ps.line({52, 106});
    ps.set_line_type(LINETYPE_DEFAULT);

    // Stars of radius 1..6 in the spectral colours.
    const ColourIndex star_colours[] = {CLR_PINK, CLR_BLUE, CLR_CYAN, CLR_GREEN, CLR_WHITE, CLR_YELLOW};
    for (int i = 0; i < 6; ++i) {
        ps.set_colour(star_colours[i]);
        ps.move({20 + 10 * i, 84});
        // The radii fall from 6 to 1 from left to right. The first two stars overlap, since 20 + 6
        // is beyond 30 - 5, and the later one lies on top.
        ps.full_arc(DRO_OUTLINEFILL, make_fixed(6 - i));
    }
    // A galaxy: dotted ellipse 14 x 5 at 30°, and a second one 2 pels smaller.
    const double theta = 30.0 * std::numbers::pi / 180.0;
    for (const int shrink : {0, 2}) {
        const double a = 14 - shrink, b = 5 - shrink;
        ps.set_colour(CLR_DARKCYAN);
        ps.set_line_type(shrink == 0 ? LINETYPE_DOT : LINETYPE_DEFAULT);
        // For the dotted ellipse P, Q and S come to 12, 4 and 7, for the smaller one to 10, 3 and
        // 6.
        ps.set_arc_params({static_cast<std::int32_t>(std::lround(a * std::cos(theta))),
                           static_cast<std::int32_t>(std::lround(b * std::cos(theta))),
                           static_cast<std::int32_t>(std::lround(-b * std::sin(theta))),
                           static_cast<std::int32_t>(std::lround(a * std::sin(theta)))});
        ps.move({34, 44});
        ps.full_arc(DRO_OUTLINE, fixed_one);
    }
    ps.set_arc_params({});
    ps.set_line_type(LINETYPE_DEFAULT);

    // A gibbous Moon: dark grey disc, lit part as a winding-rule path.
    const int r = 11, mx = 72, my = 40;
    // k is the lit share of the disc: half of it is bounded by the limb, and a half ellipse of
    // semi-axis r(2k - 1) = 4.4 adds the other 0.2. chi, in radians, turns the figure.
    const double k = 0.7, chi = 1.2;
    ps.set_colour(CLR_DARKGRAY);
    ps.move({mx, my});
    ps.full_arc(DRO_OUTLINEFILL, make_fixed(r));
    ps.set_colour(CLR_YELLOW);
    ps.set_line_type(LINETYPE_INVISIBLE);
    // A sweep of 0 with an invisible line only moves to the start of the arc, near (76, 50).
    // Without it the path would begin with a line from the centre of the disc.
    ps.partial_arc({mx, my}, make_fixed(r), chi * 180 / std::numbers::pi, 0);
    ps.set_line_type(LINETYPE_DEFAULT);
    ps.begin_path();
    // Half a turn along the limb, ending opposite the start near (68, 30).
    ps.partial_arc({mx, my}, make_fixed(r), chi * 180 / std::numbers::pi, 180);
    for (int i = 0; i <= 5; ++i) {
        // Runs back across the disc in five chords, u = -11, -6.6, -2.2, 2.2, 6.6, 11. The first
        // point meets the end of the arc and the last its start, so the outline closes.
        const double u = -r + i * 2.0 * r / 5;
        // At u = ±r the term under the root is zero, and rounding could make it slightly negative;
        // abs keeps sqrt from returning NaN.
        const double v = r * (2 * k - 1) * std::sqrt(std::abs(1 - u * u / (r * r)));
        ps.line({static_cast<std::int32_t>(std::lround(mx + u * std::cos(chi) + v * std::sin(chi))),
                 static_cast<std::int32_t>(std::lround(my - (v * std::cos(chi) - u * std::sin(chi))))});
    }
    ps.close_figure();
    ps.end_path();
    ps.fill_path();

    // Every line type, top right.
    const LineType types[] = {LINETYPE_SOLID,    LINETYPE_DOT,      LINETYPE_SHORTDASH,     LINETYPE_DASHDOT,
                              LINETYPE_DOUBLEDOT, LINETYPE_LONGDASH, LINETYPE_DASHDOUBLEDOT, LINETYPE_ALTERNATE};
    ps.set_colour(CLR_GREEN);
    for (int i = 0; i < 8; ++i) {
        ps.set_line_type(types[i]);
        // Eight rows, 4 pels apart, from y = 114 down to 86.
        ps.move({104, 114 - 4 * i});
        ps.line({157, 114 - 4 * i});
    }
    ps.set_line_type(LINETYPE_DEFAULT);

    // Every marker, bottom row.
    ps.set_colour(CLR_RED);
    const MarkerSymbol markers[] = {MARKSYM_CROSS,          MARKSYM_PLUS,         MARKSYM_DIAMOND,
                                    MARKSYM_SQUARE,         MARKSYM_SIXPOINTSTAR, MARKSYM_EIGHTPOINTSTAR,
                                    MARKSYM_SOLIDDIAMOND,   MARKSYM_SOLIDSQUARE,  MARKSYM_DOT,
                                    MARKSYM_SMALLCIRCLE};
    for (int i = 0; i < 10; ++i) {
        ps.set_marker(markers[i]);
        ps.marker({8 + 10 * i, 6});
    }

    // Texts in three fonts, one over a background cell.
    ps.set_colour(CLR_WHITE);
    ps.set_char_set(4);
    ps.char_string_at({102, 72}, "Vega 0\xF8");
    ps.set_char_set(6);
    ps.set_colour(CLR_CYAN);
    ps.char_string_at({102, 60}, "alf CMa");
    ps.set_char_set(5);
    ps.set_colour(CLR_BROWN);
    ps.set_background_colour(CLR_PALEGRAY);
    // Only this text gets its character cell painted; the mix is set back right after it.
    ps.set_background_mix(BM_OVERPAINT);
    ps.char_string_at({102, 44}, "Ori");
    ps.set_background_mix(BM_LEAVEALONE);
    ps.set_char_set(LCID_DEFAULT);

    // A filled box crossed by an exclusive-or line, and its inverted copy.
    ps.set_colour(CLR_DARKRED);
    ps.move({104, 14});
    ps.box(DRO_FILL, {124, 34});
    ps.set_colour(CLR_WHITE);
    // Exclusive-or with white inverts what is underneath, so the line stays visible both on black
    // and across the red box.
    ps.set_mix(FM_XOR);
    ps.move({100, 10});
    ps.line({128, 38});
    ps.set_mix(FM_OVERPAINT);
    // Source and target are the same bitmap, but columns 100..128 and 130..158 do not overlap.
    // Both are 29 x 29 pels, so nothing is stretched.
    ps.bit_blt(bitmap, Rect{100, 10, 128, 38}, Rect{130, 10, 158, 38}, ROP_NOTSRCCOPY);
}

TEST(GpiGolden, TestPatternMatchesItsGoldenImage) {
    Bitmap bitmap(160, 120);
    draw_test_pattern(bitmap);
    const std::filesystem::path golden = std::filesystem::path(VESPRA_TEST_DIR) / "pm/fixtures/gpi/test_pattern.png";
    // The variable only has to exist; an empty value also starts regeneration.
    if (std::getenv("VESPRA_REGENERATE_GOLDEN")) {
        ASSERT_TRUE(write_png(golden, bitmap));
        // Leaves the test as skipped, so a regenerating run does not count as a successful
        // comparison.
        GTEST_SKIP() << "wrote " << golden;
    }
    const auto expected = read_png(golden);
    ASSERT_TRUE(expected.has_value()) << "cannot read " << golden << " (run tools/regen_golden.sh)";
    const RgbImage actual = rgb_image_of(bitmap);
    // Both sizes must agree before the loop, which reads the two images at the same coordinates.
    ASSERT_EQ(expected->width, actual.width);
    ASSERT_EQ(expected->height, actual.height);
    RgbImage diff(actual.width, actual.height);
    int differing = 0;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const bool same = expected->at(x, y) == actual.at(x, y);
            const Rgb a = actual.at(x, y);
            // Matching pels are dimmed to a quarter, at most 63 per channel, so the full red of a
            // differing pel cannot be confused with the picture.
            diff.at(x, y) = same ? Rgb{static_cast<std::uint8_t>(a.r / 4), static_cast<std::uint8_t>(a.g / 4),
                                       static_cast<std::uint8_t>(a.b / 4)}
                                 : Rgb{255, 0, 0};
            differing += same ? 0 : 1;
        }
    }
    if (differing > 0) {
        // Both files are written before the expectation fails, so they are there when its message
        // names them.
        write_png("test_pattern.actual.png", bitmap);
        write_png("test_pattern.diff.png", diff);
    }
    EXPECT_EQ(differing, 0) << "pels differ; wrote test_pattern.actual.png and test_pattern.diff.png in "
                            << std::filesystem::current_path();
}

}  // namespace
}  // namespace vespra::pm
