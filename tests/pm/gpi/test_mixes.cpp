// Mixes: exclusive-or and invert restore the bitmap when a figure is drawn twice, every
// pel of one figure is mixed once, and the colour indices map onto pels as documented.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gpi_test_support.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::pm {
namespace {

// A busy background: every pel value in diagonal bands.
Bitmap busy_bitmap() {
    Bitmap bitmap(48, 40, CLR_BLACK);
    // Bands are 3 pels wide and 2 high. x / 3 runs from 0 to 15, so each row holds all 16 pel
    // values.
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) bitmap.set_pel(x, y, static_cast<Pel>((x / 3 + y / 2) % 16));
    return bitmap;
}

// The name labels failures and also selects the figures that one test skips. draw may leave
// settings changed in the presentation space it is given.
struct Figure {
    const char* name;
    std::function<void(PresentationSpace&)> draw;
};

std::vector<Figure> figures() {
    return {
        {"line", [](PresentationSpace& ps) { ps.move({-5, 3}); ps.line({60, 31}); }},
        {"dashed polyline",
         [](PresentationSpace& ps) {
             ps.set_line_type(LINETYPE_DASHDOT);
             // The chain ends at its starting point, so the first pel is also a joint and must
             // still be mixed only once.
             const std::array<Point, 4> p = {Point{40, 5}, Point{40, 35}, Point{8, 30}, Point{3, 3}};
             ps.move({3, 3});
             ps.poly_line(p);
         }},
        {"box outline", [](PresentationSpace& ps) { ps.move({4, 6}); ps.box(DRO_OUTLINE, {30, 33}); }},
        {"box fill", [](PresentationSpace& ps) { ps.move({-4, 6}); ps.box(DRO_OUTLINEFILL, {30, 50}); }},
        {"thin box", [](PresentationSpace& ps) { ps.move({10, 6}); ps.box(DRO_OUTLINE, {10, 30}); }},
        {"circle outline", [](PresentationSpace& ps) { ps.move({24, 20}); ps.full_arc(DRO_OUTLINE, make_fixed(14)); }},
        {"ellipse fill",
         [](PresentationSpace& ps) {
             // Stays set after the figure is drawn; the caller has to put the old parameters back.
             ps.set_arc_params({13, 4, -2, 7});
             ps.move({20, 18});
             ps.full_arc(DRO_OUTLINEFILL, fixed_one);
         }},
        {"dotted ellipse",
         [](PresentationSpace& ps) {
             ps.set_line_type(LINETYPE_DOT);
             ps.set_arc_params({18, 9, 0, 0});
             ps.move({24, 20});
             ps.full_arc(DRO_OUTLINE, fixed_one);
         }},
        {"partial arc", [](PresentationSpace& ps) { ps.move({24, 20}); ps.partial_arc({24, 20}, make_fixed(12), 30, 300); }},
        {"pie", [](PresentationSpace& ps) { ps.move({24, 20}); ps.partial_arc({24, 20}, make_fixed(12), 30, 200, DRO_FILL); }},
        {"markers",
         [](PresentationSpace& ps) {
             // Centres lie 4 pels apart, from x = 8 to x = 44, closer than the symbols are wide.
             // Each marker is mixed on its own, so a shared pel can be mixed more than once within
             // one pass.
             for (int m : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
                 ps.set_marker(static_cast<MarkerSymbol>(m));
                 ps.marker({4 + 4 * m, 20});  // overlapping neighbours
             }
         }},
        {"path fill",
         [](PresentationSpace& ps) {
             ps.begin_path();
             ps.move({5, 5});
             // The outline crosses itself near (22, 26) and returns to (5, 5), so the fill meets
             // both a crossing and a closed end.
             const std::array<Point, 4> p = {Point{40, 8}, Point{12, 36}, Point{30, 36}, Point{5, 5}};
             ps.poly_line(p);
             // The path has to be ended before it can be filled; until then its figures are only
             // collected and nothing is drawn.
             ps.end_path();
             ps.fill_path();
         }},
        {"text",
         [](PresentationSpace& ps) {
             // The background of the text is mixed as well. With exclusive-or a second pass undoes
             // it, whereas overpaint would lose the pels underneath.
             ps.set_background_mix(BM_XOR);
             ps.set_background_colour(CLR_DARKCYAN);
             ps.char_string_at({2, 12}, "Mg\xF8");
         }},
    };
}

TEST(GpiMix, DrawingAFigureTwiceRestoresTheBitmap) {
    // Both mixes undo themselves: (a ^ b) ^ b is a, and the inverse of an inverse is the first
    // pel. This holds only if both passes touch the same pels equally often.
    for (const Mix mix : {FM_XOR, FM_INVERT}) {
        for (const Figure& figure : figures()) {
            const Bitmap before = busy_bitmap();
            Bitmap bitmap = before;
            PresentationSpace ps(bitmap);
            ps.set_colour(CLR_YELLOW);
            ps.set_mix(mix);
            for (int pass = 0; pass < 2; ++pass) {
                // Saved and put back around each pass, so both start with the same arc parameters
                // and line type. The marker symbol and the background settings are not restored;
                // the figures that change them set them again before drawing.
                const ArcParams params = ps.arc_params();
                const LineType type = ps.line_type();
                figure.draw(ps);
                ps.set_arc_params(params);
                ps.set_line_type(type);
                if (pass == 0) {
                    // Without this check a figure that draws nothing would pass the comparison at
                    // the end.
                    EXPECT_NE(bitmap, before) << figure.name << " drew nothing";
                }
            }
            EXPECT_EQ(bitmap, before) << figure.name << " mix " << mix;
        }
    }
}

TEST(GpiMix, EveryPelOfOneFigureIsMixedOnce) {
    // On black, exclusive-or in white must look exactly like overpaint in white: a pel
    // mixed twice (a joint, a figure's outline and fill) would come out black.
    for (const Figure& figure : figures()) {
        // The names are C strings; wrapping them in std::string compares the text instead of the
        // addresses.
        if (std::string(figure.name) == "markers" || std::string(figure.name) == "text") continue;  // overlapping by design
        Bitmap xored(48, 40, CLR_BLACK);
        Bitmap painted(48, 40, CLR_BLACK);
        for (Bitmap* b : {&xored, &painted}) {
            // A new presentation space for each bitmap keeps settings left by the first drawing
            // out of the second.
            PresentationSpace ps(*b);
            ps.set_colour(CLR_WHITE);
            ps.set_mix(b == &xored ? FM_XOR : FM_OVERPAINT);
            figure.draw(ps);
        }
        EXPECT_EQ(test::picture(xored), test::picture(painted)) << figure.name;
    }
}

TEST(GpiMix, PelValuesOfTheMixes) {
    struct Case {
        Mix mix;
        ColourIndex under, colour, expected;
    };
    // The colour has no effect for FM_INVERT and FM_LEAVEALONE, which depend only on the pel
    // underneath. FM_NOTCOPYSRC is the reverse: it writes the inverse of the colour, so black
    // gives white whatever was there. For brown and pink, 0110 ^ 1101 = 1011, which is cyan.
    const std::vector<Case> cases = {
        {FM_OVERPAINT, CLR_BLUE, CLR_RED, CLR_RED},      {FM_DEFAULT, CLR_BLUE, CLR_RED, CLR_RED},
        {FM_LEAVEALONE, CLR_BLUE, CLR_RED, CLR_BLUE},    {FM_XOR, CLR_BLACK, CLR_WHITE, CLR_WHITE},
        {FM_XOR, CLR_WHITE, CLR_WHITE, CLR_BLACK},       {FM_XOR, CLR_BROWN, CLR_PINK, CLR_CYAN},  // 6 ^ 13 = 11
        {FM_INVERT, CLR_DARKBLUE, CLR_RED, CLR_YELLOW},  {FM_INVERT, CLR_DARKGRAY, CLR_RED, CLR_PALEGRAY},
        {FM_NOTCOPYSRC, CLR_GREEN, CLR_BLACK, CLR_WHITE},
    };
    for (const Case& c : cases) {
        Bitmap bitmap(1, 1, c.under);
        PresentationSpace ps(bitmap);
        ps.set_colour(c.colour);
        ps.set_mix(c.mix);
        ps.set_pel({0, 0});
        EXPECT_EQ(ps.query_pel({0, 0}), c.expected) << "mix " << c.mix << " under " << c.under << " colour " << c.colour;
    }
}

TEST(GpiColour, IndicesMapOntoSixteenPelsWithTheirAliasesAndInverses) {
    for (ColourIndex c = CLR_BLUE; c <= CLR_PALEGRAY; ++c) {
        ASSERT_TRUE(pel_of_colour(c).has_value());
        // CLR_NEUTRAL shares its pel with CLR_BLACK, and the way back can name only one of them,
        // which is black. The other indices in this range come back unchanged.
        EXPECT_EQ(colour_of_pel(*pel_of_colour(c)), c == CLR_NEUTRAL ? CLR_BLACK : c);
    }
    EXPECT_TRUE(same_colour(CLR_WHITE, CLR_BACKGROUND));
    EXPECT_TRUE(same_colour(CLR_BLACK, CLR_NEUTRAL));
    EXPECT_FALSE(same_colour(CLR_WHITE, CLR_PALEGRAY));
    EXPECT_EQ(pel_palette[*pel_of_colour(CLR_WHITE)], (Rgb{255, 255, 255}));
    EXPECT_EQ(pel_palette[*pel_of_colour(CLR_BLACK)], (Rgb{0, 0, 0}));
    EXPECT_EQ(pel_palette[*pel_of_colour(CLR_DARKBLUE)], (Rgb{0, 0, 128}));
    // The inverse of every colour has roughly the complementary RGB.
    for (int pel = 0; pel < pel_count; ++pel) {
        const Rgb a = pel_palette[static_cast<std::size_t>(pel)];
        const Rgb b = pel_palette[inverse_pel(static_cast<Pel>(pel))];
        // The tolerance allows for half-bright colours: the blue parts of dark blue and its
        // inverse, yellow, are 128 and 0, and that sum is 127 short of 255.
        EXPECT_NEAR(a.r + b.r, 255, 128) << pel;
        EXPECT_NEAR(a.g + b.g, 255, 128) << pel;
        EXPECT_NEAR(a.b + b.b, 255, 128) << pel;
        // FM_INVERT relies on this to restore a bitmap on the second drawing.
        EXPECT_EQ(inverse_pel(inverse_pel(static_cast<Pel>(pel))), pel);
    }
    for (const ColourIndex bad : {-3, 16, 255}) {
        Bitmap bitmap(1, 1);
        PresentationSpace ps(bitmap);
        EXPECT_FALSE(ps.set_colour(bad));
        EXPECT_FALSE(ps.set_background_colour(bad));
        // A refused index leaves the colour as it was, here the CLR_NEUTRAL of a new presentation
        // space.
        EXPECT_EQ(ps.colour(), CLR_NEUTRAL);
    }
}

}  // namespace
}  // namespace vespra::pm
