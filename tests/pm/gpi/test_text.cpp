// Fonts and text: the program's faces and sizes, metrics, where glyphs land, code page
// 850 bytes, clipping, and defined failures when a font cannot be had.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <thread>

#include "gpi_test_support.h"
#include "pm/gpi/code_page_850.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::pm {
namespace {

using test::ink_of;
using test::PelSet;

// The expected numbers hang together: a 10 point face at 96 dpi has an em of 13 pels (10 * 96 / 72
// = 13.33, rounded), an 8 point face 11 and a 12 point face 16. The other columns come from the
// font files and cannot be worked out from the point size.
TEST(GpiFont, MetricsOfTheFontsTheChartsUse) {
    // Pinned from the DejaVu 2.37 fonts at 96 dpi; a change of font files shows here
    // first (label placement in every chart depends on these numbers).
    struct Case {
        FontAttributes font;
        int average_char_width, max_baseline_extent, lowercase_ascent, sirius_width;
    };
    const std::vector<Case> cases = {
        {{"Helv", 10, 0}, 7, 17, 7, 35},              // logical fonts 3 and 4
        {{"Tms Rmn", 8, 0}, 6, 13, 6, 33},            // font 6, star labels
        {{"Helv", 8, 0}, 6, 13, 6, 33},               // font 7, deep-sky labels
        {{"Helv", 12, FATTR_SEL_BOLD}, 10, 19, 9, 48},  // font 5, constellation names
        {{"System Monospaced", 10, 0}, 8, 17, 7, 48},  // information window
    };
    for (const Case& c : cases) {
        const auto font = shared_font(c.font);
        ASSERT_NE(font, nullptr) << c.font.face_name;
        const FontMetrics& m = font->metrics();
        EXPECT_EQ(m.average_char_width, c.average_char_width) << c.font.face_name << " " << c.font.point_size;
        EXPECT_EQ(m.max_baseline_extent, c.max_baseline_extent) << c.font.face_name << " " << c.font.point_size;
        // The extent is exactly ascender plus descender, with no gap between lines counted in. The
        // cell tests below rely on this.
        EXPECT_EQ(m.max_baseline_extent, m.max_ascender + m.max_descender);
        EXPECT_EQ(m.lowercase_ascent, c.lowercase_ascent) << c.font.face_name << " " << c.font.point_size;
        EXPECT_EQ(m.em_height, static_cast<int>(std::lround(c.font.point_size * 96 / 72.0)));
        EXPECT_EQ(font->text_width("Sirius"), c.sirius_width) << c.font.face_name << " " << c.font.point_size;
    }
    // Monospaced: every character is one average width wide.
    const auto mono = shared_font({"Courier", 12, 0});
    // The escape ends the literal, so the string is five bytes: a narrow letter, a wide one, a
    // space, a digit and the degree sign. One of them with an advance of its own would break the
    // product.
    EXPECT_EQ(mono->text_width("iW 0\xF8"), 5 * mono->metrics().average_char_width);
    // The same request gives the same loaded font.
    EXPECT_EQ(shared_font({"Helv", 10, 0}), shared_font({"Helv", 10, 0}));
    // The comparisons are of pointers, not of font contents, so the attributes must be part of
    // what a loaded font is looked up by.
    EXPECT_NE(shared_font({"Helv", 10, 0}), shared_font({"Helv", 10, FATTR_SEL_BOLD}));
}

TEST(GpiFont, EveryFaceAndSizeOfTheFontTableLoads) {
    // The count is a full product of faces, sizes and two, so one font that fails to load makes it
    // fall short.
    EXPECT_EQ(available_fonts().size(), font_face_names.size() * font_point_sizes.size() * 2);
    // Starting from zero also demands a positive extent of the first size. The strict comparison
    // needs font_point_sizes in rising order and would fail if two sizes came out with the same
    // extent.
    int previous_extent = 0;
    for (const int points : font_point_sizes) {
        const auto font = shared_font({"Tms Rmn", points, 0});
        ASSERT_NE(font, nullptr) << points;
        EXPECT_GT(font->metrics().max_baseline_extent, previous_extent) << points;
        previous_extent = font->metrics().max_baseline_extent;
    }
}

TEST(GpiText, GlyphsSitOnTheBaselineInsideTheTextCell) {
    Bitmap bitmap(80, 30, CLR_BLACK);
    PresentationSpace ps(bitmap);
    ASSERT_TRUE(ps.create_logical_font(3, {"Helv", 10, 0}));
    ASSERT_TRUE(ps.set_char_set(3));
    const FontMetrics m = ps.font_metrics();
    ps.set_colour(CLR_WHITE);
    ps.char_string_at({5, 10}, "x");
    PelSet x_ink = ink_of(bitmap);
    ASSERT_FALSE(x_ink.empty());
    // The start values lie at the wrong ends (99 is above the 30 rows of the bitmap), so the first
    // pel replaces both.
    int top = 0, bottom = 99;
    for (const auto& [x, y] : x_ink) top = std::max(top, y), bottom = std::min(bottom, y);
    EXPECT_EQ(bottom, 10);                           // on the baseline
    // Rows count upwards and the baseline row belongs to the letter. With a lower-case ascent of 7
    // the ink fills rows 10 to 16, hence the minus one.
    EXPECT_EQ(top, 10 + m.lowercase_ascent - 1);     // lower-case ascent above it
    EXPECT_EQ(ps.current_position(), (Point{5 + ps.text_width("x"), 10}));

    ps.char_string("p\xF8");  // continues at the current position
    // The bitmap was not cleared, so this set holds the ink of the first "x" as well as that of
    // the two new characters.
    const PelSet all = ink_of(bitmap);
    int lowest = 99, highest = 0, rightmost = 0;
    for (const auto& [x, y] : all) {
        lowest = std::min(lowest, y), highest = std::max(highest, y), rightmost = std::max(rightmost, x);
        EXPECT_GE(x, 5);
    }
    EXPECT_LT(lowest, 10);                          // the descender of 'p'
    // The cell runs from 10 - max_descender, inclusive, to 10 + max_ascender, exclusive, which
    // makes max_baseline_extent rows. That is why the lower bound allows equality and the upper
    // one does not.
    EXPECT_GE(lowest, 10 - m.max_descender);
    EXPECT_LT(highest, 10 + m.max_ascender);
    EXPECT_LT(rightmost, 5 + ps.text_width("xp\xF8"));
    EXPECT_GT(highest, 10 + m.lowercase_ascent);    // the degree sign stands above the x-height
}

TEST(GpiText, CodePage850BytesReachTheirGlyphs) {
    EXPECT_EQ(unicode_of_cp850(0xF8), U'\u00B0');
    EXPECT_EQ(unicode_of_cp850(0x81), U'\u00FC');
    EXPECT_EQ(unicode_of_cp850('A'), U'A');
    // Each hexadecimal escape ends at the first character that is no hex digit, here the space and
    // the "t", so both stand for one byte each.
    EXPECT_EQ(utf8_from_cp850("12\xF8 G\x94teborg"), "12\u00B0 G\u00F6teborg");
    const auto font = shared_font({"Helv", 10, 0});
    // The bytes are held unsigned because values above 0x7F would be negative in a signed char.
    // The message casts to int to print a number instead of a raw character.
    for (const unsigned char byte : {0xF8, 0x81, 0x9B, 0xE1}) EXPECT_FALSE(font->glyph(byte).bits.empty()) << int(byte);
    // The degree sign must have a shape of its own and not borrow that of the similar letter.
    EXPECT_NE(font->glyph(0xF8).bits, font->glyph('o').bits);
    EXPECT_EQ(font->glyph('\n').advance, 0);
}

// No logical font is selected, so this runs with the default font. Drawing the same text twice at
// the same place leaves the background mix as the one difference between the two halves.
TEST(GpiText, BackgroundOverpaintFillsTheCellAndLeaveAloneDoesNot) {
    Bitmap bitmap(40, 20, CLR_BLACK);
    PresentationSpace ps(bitmap);
    ps.set_colour(CLR_WHITE);
    ps.set_background_colour(CLR_DARKBLUE);
    ps.char_string_at({2, 6}, "Ab");
    EXPECT_EQ(bitmap.colour_at(2, 6 - ps.font_metrics().max_descender), CLR_BLACK);
    ps.set_background_mix(BM_OVERPAINT);
    ps.char_string_at({2, 6}, "Ab");
    const FontMetrics m = ps.font_metrics();
    // Two opposite corners inside the cell are filled, while the column just right of it and the
    // row just above it stay black. For a text of width w starting at x = 2, the last filled
    // column is 2 + w - 1.
    EXPECT_EQ(bitmap.colour_at(2, 6 - m.max_descender), CLR_DARKBLUE);
    EXPECT_EQ(bitmap.colour_at(2 + ps.text_width("Ab") - 1, 6 + m.max_ascender - 1), CLR_DARKBLUE);
    EXPECT_EQ(bitmap.colour_at(2 + ps.text_width("Ab"), 6), CLR_BLACK);
    EXPECT_EQ(bitmap.colour_at(2, 6 + m.max_ascender), CLR_BLACK);
}

TEST(GpiText, TextCutByAnyEdgeShowsTheVisiblePartOfTheWholeText) {
    Bitmap whole(120, 60, CLR_BLACK);
    {
        PresentationSpace ps(whole);
        ps.set_colour(CLR_WHITE);
        ps.char_string_at({40, 25}, "Vega 0\xF8");
    }
    const PelSet all = ink_of(whole);
    // The points push the text over the left, bottom, right and top edges in turn. The last one
    // puts it wholly outside, where the expected set is empty.
    for (const Point at : {Point{-6, 5}, Point{12, -4}, Point{25, 14}, Point{3, 15}, Point{-200, 5}}) {
        Bitmap bitmap(30, 20, CLR_BLACK);
        PresentationSpace ps(bitmap);
        ps.set_colour(CLR_WHITE);
        ps.char_string_at(at, "Vega 0\xF8");
        // The reference text starts at (40, 25), so moving its ink by the difference of the two
        // starts gives the expected pels. For (-6, 5) that is 46 to the left and 20 down.
        EXPECT_EQ(ink_of(bitmap), test::shifted_inside(all, at.x - 40, at.y - 25, 30, 20)) << at.x << "," << at.y;
    }
}

TEST(GpiText, LogicalFontsAreRefusedForUnknownFacesSizesAndIds) {
    Bitmap bitmap(10, 10);
    PresentationSpace ps(bitmap);
    EXPECT_FALSE(ps.create_logical_font(5, {"Arial", 10, 0}));
    EXPECT_FALSE(ps.create_logical_font(5, {"Helv", 11, 0}));
    EXPECT_FALSE(ps.create_logical_font(0, {"Helv", 10, 0}));
    EXPECT_FALSE(ps.create_logical_font(255, {"Helv", 10, 0}));
    // Both earlier attempts to create font 5 were refused, so the id is still unknown, and the
    // failed selection must leave the default one in force.
    EXPECT_FALSE(ps.set_char_set(5));
    EXPECT_EQ(ps.char_set(), LCID_DEFAULT);
    ASSERT_TRUE(ps.create_logical_font(5, {"Helv", 24, FATTR_SEL_BOLD}));
    ASSERT_TRUE(ps.set_char_set(5));
    EXPECT_EQ(ps.font_metrics().em_height, 32);
    // Font 5 is the selected one here. Deleting it has to fall back to the default, or the space
    // would go on with an id that no longer exists.
    EXPECT_TRUE(ps.delete_logical_font(5));
    EXPECT_EQ(ps.char_set(), LCID_DEFAULT);
    EXPECT_EQ(ps.font_metrics().em_height, 13);  // the default font, Helv 10
}

TEST(GpiText, WithoutFontFilesTextDrawsNothingAndMeasuresZero) {
    EXPECT_EQ(Font::load({"Helv", 10, 0}, "/nonexistent/fonts"), nullptr);
    const char* saved = std::getenv("VESPRA_FONT_DIR");
    // The value is copied because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    const std::string saved_value = saved ? saved : "";
    setenv("VESPRA_FONT_DIR", "/nonexistent/fonts", 1);
    Bitmap bitmap(30, 20, CLR_BLACK);
    PresentationSpace ps(bitmap);
    // Other tests in this process may already have loaded Helv 10, so the refusal needs a lookup
    // that heeds the present value of the variable.
    EXPECT_FALSE(ps.create_logical_font(3, {"Helv", 10, 0}));
    EXPECT_TRUE(available_fonts().empty());
    ps.set_colour(CLR_WHITE);
    ps.char_string_at({2, 5}, "Mars");
    EXPECT_EQ(ps.text_width("Mars"), 0);
    EXPECT_EQ(ps.font_metrics().max_baseline_extent, 0);
    // The checks since the change are all EXPECTs, which do not leave the test, so the variable is
    // restored even after a failure and later tests find their fonts.
    if (saved) setenv("VESPRA_FONT_DIR", saved_value.c_str(), 1); else unsetenv("VESPRA_FONT_DIR");
    EXPECT_EQ(ink_of(bitmap), PelSet{});
}

TEST(GpiText, TwoThreadsDrawingWithTheSameFontsGetTheSamePels) {
    // Each call makes its own presentation space on its own bitmap, so the fonts are what the two
    // threads have in common.
    auto draw = [](Bitmap& bitmap) {
        PresentationSpace ps(bitmap);
        ps.create_logical_font(6, {"Tms Rmn", 8, 0});
        ps.set_char_set(6);
        ps.set_colour(CLR_CYAN);
        // The baselines are 4, 16 and so on up to 88. The step of 12 is one less than the extent
        // of this font, 13, so the cells of neighbouring rows overlap by a row.
        for (int row = 0; row < 8; ++row) ps.char_string_at({2, 4 + 12 * row}, "alf Ori 58 Betelgeuse");
    };
    Bitmap reference(140, 100, CLR_BLACK);
    draw(reference);
    Bitmap a(140, 100, CLR_BLACK), b(140, 100, CLR_BLACK);
    std::thread one([&] { draw(a); });
    std::thread two([&] { draw(b); });
    // The threads hold references to the local bitmaps, so both must have ended before the
    // comparison and before the bitmaps go out of scope.
    one.join();
    two.join();
    EXPECT_EQ(a, reference);
    EXPECT_EQ(b, reference);
}

}  // namespace
}  // namespace vespra::pm
