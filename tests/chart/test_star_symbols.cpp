// Star symbols and colours by magnitude and spectral class, the white-sky variants and the
// faint limit of the symbol routine, checked pel by pel on a small bitmap.
#include <gtest/gtest.h>

#include <vector>

#include "chart/star_plotting.h"
#include "fixtures/stars_dso/catalogue_fixture.h"
#include "pm/gpi/bitmap.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::chart {
namespace {

using pm::ColourIndex;
using pm::Point;

constexpr int cx = 10;
constexpr int cy = 10;

struct SymbolCanvas {
    explicit SymbolCanvas(ColourIndex sky = pm::CLR_BLACK) : bitmap(21, 21, sky), ps(bitmap) {}
    ColourIndex at(int dx, int dy) const { return *bitmap.colour_at(cx + dx, cy + dy); }
    pm::Bitmap bitmap;
    pm::PresentationSpace ps;
};

TEST(StarColour, FollowsTheFirstLetterOfTheSpectralClass) {
    const std::vector<std::pair<char, ColourIndex>> rows = {
        {'O', pm::CLR_PINK}, {'W', pm::CLR_PINK},  {'B', pm::CLR_BLUE},   {'A', pm::CLR_CYAN},
        {'F', pm::CLR_GREEN}, {'G', pm::CLR_WHITE}, {'K', pm::CLR_YELLOW}, {'M', pm::CLR_RED},
        {'C', pm::CLR_RED},  {'N', pm::CLR_RED},   {'R', pm::CLR_RED},    {'S', pm::CLR_RED},
        {'D', pm::CLR_WHITE}, {'k', pm::CLR_WHITE}, {' ', pm::CLR_WHITE},  {'\0', pm::CLR_WHITE},
    };
    for (const auto& [letter, colour] : rows) EXPECT_EQ(star_colour(letter), colour) << "class " << letter;
}

// In colour mode a filled circle of radius r covers (x + r, y) and (x, y + r) but not one
// pel further; magnitudes 4 to 5 give a plus with arms 1, fainter ones a single pel.
TEST(StarSymbol, ColourModeSizeFollowsMagnitude) {
    struct Row {
        int magnitude_mag100;
        int radius;  // 1 for the plus sign, 0 for a single pel
        bool filled;
    };
    const std::vector<Row> rows = {
        {-146, 6, true}, {0, 6, true}, {1, 5, true}, {100, 5, true}, {101, 4, true}, {200, 4, true},
        {201, 3, true},  {300, 3, true}, {301, 2, true}, {400, 2, true}, {401, 1, false}, {500, 1, false},
        {501, 0, false}, {1200, 0, false},
    };
    for (const Row& row : rows) {
        SymbolCanvas c;
        StarSymbolState state{2999, true, pm::CLR_BLACK, 100};
        ASSERT_EQ(draw_star_symbol(c.ps, state, false, true, cx, cy, row.magnitude_mag100, pm::CLR_YELLOW), 1);
        const int r = row.radius;
        EXPECT_EQ(c.at(0, 0), pm::CLR_YELLOW) << row.magnitude_mag100;
        EXPECT_EQ(c.at(r, 0), pm::CLR_YELLOW) << row.magnitude_mag100;
        EXPECT_EQ(c.at(0, -r), pm::CLR_YELLOW) << row.magnitude_mag100;
        EXPECT_EQ(c.at(r + 1, 0), pm::CLR_BLACK) << row.magnitude_mag100;
        EXPECT_EQ(c.at(0, r + 1), pm::CLR_BLACK) << row.magnitude_mag100;
        // The plus sign has no diagonal pels; a filled circle of radius >= 2 has them.
        if (r >= 1) {
            EXPECT_EQ(c.at(1, 1), row.filled ? pm::CLR_YELLOW : pm::CLR_BLACK) << row.magnitude_mag100;
        } else {
            EXPECT_EQ(test::drawn_pels(c.bitmap, pm::CLR_BLACK).size(), 1u) << row.magnitude_mag100;
        }
    }
}

// Monochrome mode: the colour of the single pels follows the magnitude.
TEST(StarSymbol, MonochromePelColourFollowsMagnitude) {
    const std::vector<std::pair<int, ColourIndex>> rows = {
        {301, pm::CLR_WHITE},    {400, pm::CLR_WHITE},    {401, pm::CLR_CYAN},      {500, pm::CLR_CYAN},
        {501, pm::CLR_YELLOW},   {600, pm::CLR_YELLOW},   {601, pm::CLR_GREEN},     {701, pm::CLR_PALEGRAY},
        {801, pm::CLR_DARKCYAN}, {901, pm::CLR_DARKGREEN}, {1000, pm::CLR_DARKGREEN}, {1001, pm::CLR_BROWN},
        {2999, pm::CLR_BROWN},
    };
    for (const auto& [magnitude, colour] : rows) {
        SymbolCanvas c;
        StarSymbolState state{2999, false, pm::CLR_BLACK, 100};
        draw_star_symbol(c.ps, state, false, true, cx, cy, magnitude, pm::CLR_RED);
        EXPECT_EQ(c.at(0, 0), colour) << magnitude;
        EXPECT_EQ(test::drawn_pels(c.bitmap, pm::CLR_BLACK).size(), 1u) << magnitude;
    }
}

// Monochrome mode, bright stars: crosses of growing size with white cores.
TEST(StarSymbol, MonochromeBrightShapes) {
    struct Pel {
        int dx, dy;
        ColourIndex colour;
    };
    struct Row {
        int magnitude_mag100;
        std::vector<Pel> pels;
        std::size_t pel_count;
    };
    const ColourIndex W = pm::CLR_WHITE, C = pm::CLR_CYAN, K = pm::CLR_BLACK;
    const std::vector<Row> rows = {
        // Plus arms 4 and cross arms 2 in cyan, then white lines y -+ 1 and x -+ 1.
        {0,
         {{0, 0, C}, {4, 0, C}, {0, -4, C}, {2, 2, C}, {-2, -2, C}, {2, 1, W}, {-2, -1, W}, {1, 2, W},
          {-1, -2, W}, {1, 1, W}, {1, 0, W}, {5, 0, K}, {3, 3, K}},
         33},  // 25 cyan pels and 16 white ones, 8 of them shared
        // Plus arms 3 and cross arms 1 in cyan, a white centre.
        {100, {{0, 0, W}, {3, 0, C}, {0, 3, C}, {1, 1, C}, {-1, 1, C}, {4, 0, K}, {2, 2, K}}, 17},
        // Plus arms 2 and cross arms 1, white.
        {200, {{0, 0, W}, {2, 0, W}, {0, -2, W}, {1, -1, W}, {3, 0, K}, {2, 1, K}}, 13},
        // Plus arms 1, white.
        {300, {{0, 0, W}, {1, 0, W}, {0, 1, W}, {1, 1, K}, {2, 0, K}}, 5},
    };
    for (const Row& row : rows) {
        SymbolCanvas c;
        c.ps.set_line_type(pm::LINETYPE_DOT);  // left by an earlier phase: symbols stay solid
        StarSymbolState state{2999, false, pm::CLR_BLACK, 100};
        draw_star_symbol(c.ps, state, false, true, cx, cy, row.magnitude_mag100, pm::CLR_RED);
        for (const Pel& p : row.pels)
            EXPECT_EQ(c.at(p.dx, p.dy), p.colour) << row.magnitude_mag100 << " at " << p.dx << "," << p.dy;
        EXPECT_EQ(test::drawn_pels(c.bitmap, pm::CLR_BLACK).size(), row.pel_count) << row.magnitude_mag100;
    }
}

TEST(StarSymbol, WhiteSkyTurnsWhiteBlackInColourModeAndEverythingBlackInMonochrome) {
    {
        SymbolCanvas c(pm::CLR_WHITE);
        StarSymbolState state{2999, true, pm::CLR_WHITE, 100};
        draw_star_symbol(c.ps, state, false, true, cx, cy, 250, star_colour('G'));
        EXPECT_EQ(c.at(0, 0), pm::CLR_BLACK);
        EXPECT_EQ(c.at(3, 0), pm::CLR_BLACK);
    }
    {
        SymbolCanvas c(pm::CLR_WHITE);
        StarSymbolState state{2999, true, pm::CLR_WHITE, 100};
        draw_star_symbol(c.ps, state, false, true, cx, cy, 250, star_colour('K'));
        EXPECT_EQ(c.at(0, 0), pm::CLR_YELLOW);
    }
    for (int magnitude : {0, 100, 200, 300, 400, 450, 650, 1500}) {
        SymbolCanvas c(pm::CLR_WHITE);
        StarSymbolState state{2999, false, pm::CLR_WHITE, 100};
        draw_star_symbol(c.ps, state, false, true, cx, cy, magnitude, pm::CLR_RED);
        const std::vector<Point> drawn = test::drawn_pels(c.bitmap, pm::CLR_WHITE);
        ASSERT_FALSE(drawn.empty()) << magnitude;
        for (const Point& p : drawn)
            EXPECT_EQ(*c.bitmap.colour_at(p.x, p.y), pm::CLR_BLACK) << magnitude << " at " << p.x << "," << p.y;
    }
}

TEST(StarSymbol, FaintLimitAndRefreshCountdown) {
    SymbolCanvas c;
    StarSymbolState state{500, true, pm::CLR_BLACK, 3};
    // Exactly at the limit: drawn; one hundredth fainter: not, unless the limit is not used.
    EXPECT_EQ(draw_star_symbol(c.ps, state, false, true, cx, cy, 501, pm::CLR_BLUE), 0);
    EXPECT_TRUE(test::drawn_pels(c.bitmap, pm::CLR_BLACK).empty());
    EXPECT_EQ(draw_star_symbol(c.ps, state, false, true, cx, cy, 500, pm::CLR_BLUE), 1);
    EXPECT_EQ(c.at(0, 0), pm::CLR_BLUE);
    EXPECT_EQ(draw_star_symbol(c.ps, state, false, false, cx + 5, cy, 900, pm::CLR_BLUE), 1);
    EXPECT_EQ(c.at(5, 0), pm::CLR_BLUE);
    // Every call counts, drawn or not.
    EXPECT_EQ(state.refresh_countdown, 0);
}

TEST(StarSymbol, SampleForcesColourMode) {
    SymbolCanvas c;
    StarSymbolState state{500, false, pm::CLR_BLACK, 0};
    draw_star_symbol(c.ps, state, true, false, cx, cy, 50, pm::CLR_RED);
    EXPECT_EQ(c.at(5, 0), pm::CLR_RED);
    EXPECT_EQ(c.at(4, 3), pm::CLR_RED);
    EXPECT_EQ(c.at(6, 0), pm::CLR_BLACK);
}

}  // namespace
}  // namespace vespra::chart
