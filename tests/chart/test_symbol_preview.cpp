// The symbol legend preview, pel by pel: which star samples appear for the faint and
// bright limits, colour and monochrome symbols, white backgrounds, the deep-sky type
// legend, the border, and the legend texts beside the samples.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "chart/symbol_preview.h"
#include "pm/gpi/bitmap.h"

namespace vespra::chart {
namespace {

using pm::ColourIndex;

constexpr int width = 40;
constexpr int height = 240;  // 20 pels per star sample
constexpr int type_height = 270;  // 18 pels per type sample

// The colours drawn around one sample (a box of +-7 pels about its centre), leaving out
// the fill colour.
std::set<ColourIndex> sample_colours(const pm::Bitmap& b, int x, int y, ColourIndex fill) {
    std::set<ColourIndex> out;
    for (int dy = -7; dy <= 7; ++dy)
        for (int dx = -7; dx <= 7; ++dx) {
            const auto c = b.colour_at(x + dx, y + dy);
            if (c && !pm::same_colour(*c, fill)) out.insert(*c);
        }
    return out;
}

struct Painted {
    pm::Bitmap bitmap;
    std::array<int, 15> rows;
    int drawn;
};

Painted paint(const SymbolPreviewInputs& in, int h = height) {
    Painted p{pm::Bitmap(width, h), preview_sample_rows(h, in.faint_limit, in.type_samples), 0};
    p.drawn = paint_symbol_preview(p.bitmap, in);
    return p;
}

// Indices of the star samples that show something.
std::vector<int> shown_star_samples(const Painted& p, ColourIndex fill) {
    std::vector<int> shown;
    for (int k = 0; k < 12; ++k)
        if (!sample_colours(p.bitmap, width / 2, p.rows[static_cast<std::size_t>(k)], fill).empty())
            shown.push_back(k);
    return shown;
}

TEST(SymbolPreview, FaintLimitLeavesOutTheFainterSamples) {
    struct Row {
        std::int16_t limit;
        bool flag;
        int shown;  // the first `shown` samples appear, the others not
    };
    // Samples are 0, 0.01, 1.01, 2.01 ... 10.01: a limit of 4.00 keeps the five up to 3.01,
    // 4.01 one more; without the flag every sample appears.
    const std::vector<Row> rows = {{400, true, 5}, {401, true, 6}, {500, true, 6}, {0, true, 1},
                                   {2999, true, 12}, {400, false, 12}, {100, false, 12}};
    for (const Row& row : rows) {
        SymbolPreviewInputs in;
        in.faint_limit = row.flag;
        in.star_limit_mag100 = row.limit;
        const Painted p = paint(in);
        std::vector<int> expected;
        for (int k = 0; k < row.shown; ++k) expected.push_back(k);
        EXPECT_EQ(shown_star_samples(p, pm::CLR_BLACK), expected) << "limit " << row.limit << " flag " << row.flag;
        EXPECT_EQ(p.drawn, row.shown) << "limit " << row.limit;
    }
}

TEST(SymbolPreview, SamplesStepDownFromTheTop) {
    SymbolPreviewInputs in;
    in.faint_limit = true;
    const std::array<int, 15> with_flag = preview_sample_rows(240, true, false);
    EXPECT_EQ(with_flag[0], 230);  // 240 - 240/24
    EXPECT_EQ(with_flag[11], 10);  // then 20 pels a step
    const std::array<int, 15> without = preview_sample_rows(240, false, false);
    EXPECT_EQ(without[0], 220);  // 240 - 240/12
    EXPECT_EQ(without[11], 0);
    const std::array<int, 15> types = preview_sample_rows(270, false, true);
    EXPECT_EQ(types[0], 261);  // 270 - 270/30
    EXPECT_EQ(types[14], 9);   // then 18 pels a step
}

TEST(SymbolPreview, SpectralColoursGiveWhiteDiscsPlusAndPels) {
    SymbolPreviewInputs in;
    in.faint_limit = true;
    in.star_limit_mag100 = 2999;
    in.spectral_colours = true;
    const Painted p = paint(in);
    const int x = width / 2;
    // Filled discs of radius 6, 5, 4, 3, 2: the pel at the radius is white, one further is not.
    const std::vector<int> radii = {6, 5, 4, 3, 2};
    for (std::size_t k = 0; k < radii.size(); ++k) {
        const int y = p.rows[k];
        const int r = radii[k];
        EXPECT_EQ(*p.bitmap.colour_at(x + r, y), pm::CLR_WHITE) << k;
        EXPECT_EQ(*p.bitmap.colour_at(x, y - r), pm::CLR_WHITE) << k;
        EXPECT_EQ(*p.bitmap.colour_at(x + r + 1, y), pm::CLR_BLACK) << k;
        EXPECT_EQ(*p.bitmap.colour_at(x + r - 1, y + 1), pm::CLR_WHITE) << k << " filled";
    }
    // 4.01: a plus with arms 1; fainter ones a single white pel.
    const int y5 = p.rows[5];
    EXPECT_EQ(*p.bitmap.colour_at(x + 1, y5), pm::CLR_WHITE);
    EXPECT_EQ(*p.bitmap.colour_at(x + 1, y5 + 1), pm::CLR_BLACK);
    for (std::size_t k = 6; k < 12; ++k) {
        EXPECT_EQ(*p.bitmap.colour_at(x, p.rows[k]), pm::CLR_WHITE) << k;
        EXPECT_EQ(sample_colours(p.bitmap, x, p.rows[k], pm::CLR_BLACK), std::set<ColourIndex>{pm::CLR_WHITE}) << k;
        EXPECT_EQ(*p.bitmap.colour_at(x + 1, p.rows[k]), pm::CLR_BLACK) << k;
    }
}

TEST(SymbolPreview, WithoutSpectralColoursTheMonochromeSymbols) {
    SymbolPreviewInputs in;
    in.faint_limit = true;
    in.star_limit_mag100 = 2999;
    const Painted p = paint(in);
    const int x = width / 2;
    const std::vector<std::set<ColourIndex>> expected = {
        {pm::CLR_CYAN, pm::CLR_WHITE}, {pm::CLR_CYAN, pm::CLR_WHITE}, {pm::CLR_WHITE}, {pm::CLR_WHITE},
        {pm::CLR_WHITE}, {pm::CLR_CYAN}, {pm::CLR_YELLOW}, {pm::CLR_GREEN}, {pm::CLR_PALEGRAY},
        {pm::CLR_DARKCYAN}, {pm::CLR_DARKGREEN}, {pm::CLR_BROWN}};
    for (std::size_t k = 0; k < 12; ++k)
        EXPECT_EQ(sample_colours(p.bitmap, x, p.rows[k], pm::CLR_BLACK), expected[k]) << "sample " << k;
    // The brightest: a cyan plus with arms 4.
    EXPECT_EQ(*p.bitmap.colour_at(x + 4, p.rows[0]), pm::CLR_CYAN);
}

TEST(SymbolPreview, WhiteBackgroundsShowBlackSamples) {
    for (const ColourIndex background : {pm::CLR_WHITE, pm::CLR_NEUTRAL}) {
        SymbolPreviewInputs in;
        in.background_colour = background;
        in.faint_limit = true;
        in.star_limit_mag100 = 2999;
        const Painted p = paint(in);
        EXPECT_EQ(*p.bitmap.colour_at(width / 2, 120 + 5), pm::CLR_WHITE) << "filled white";
        for (std::size_t k = 0; k < 12; ++k)
            EXPECT_EQ(sample_colours(p.bitmap, width / 2, p.rows[k], pm::CLR_WHITE),
                      std::set<ColourIndex>{pm::CLR_BLACK})
                << "background " << background << " sample " << k;
    }
}

TEST(SymbolPreview, BackgroundZeroIsPaintedBlackAndOthersAsGiven) {
    EXPECT_EQ(preview_fill_colour(pm::CLR_BACKGROUND), pm::CLR_BLACK);
    EXPECT_EQ(preview_fill_colour(pm::CLR_NEUTRAL), pm::CLR_WHITE);
    EXPECT_EQ(preview_fill_colour(pm::CLR_DARKBLUE), pm::CLR_DARKBLUE);
    SymbolPreviewInputs in;
    in.background_colour = pm::CLR_DARKCYAN;
    const Painted p = paint(in);
    EXPECT_EQ(*p.bitmap.colour_at(5, 100), pm::CLR_DARKCYAN);
}

TEST(SymbolPreview, SunkenBorder) {
    SymbolPreviewInputs in;
    in.background_colour = pm::CLR_DARKBLUE;
    const Painted p = paint(in);
    EXPECT_EQ(*p.bitmap.colour_at(0, 100), pm::CLR_DARKGRAY);           // left
    EXPECT_EQ(*p.bitmap.colour_at(20, height - 1), pm::CLR_DARKGRAY);   // top
    EXPECT_EQ(*p.bitmap.colour_at(width - 1, 100), pm::CLR_WHITE);      // right
    EXPECT_EQ(*p.bitmap.colour_at(5, 0), pm::CLR_WHITE);                // bottom
    EXPECT_EQ(*p.bitmap.colour_at(1, 1), pm::CLR_DARKBLUE);             // inside
}

TEST(SymbolPreview, BrightLimitLeavesOutBrighterSamplesAndShowsTheLimit) {
    SymbolPreviewInputs in;
    in.faint_limit = true;
    in.star_limit_mag100 = 2999;
    in.bright_limit_on = true;
    in.bright_limit_mag100 = 300;
    const Painted p = paint(in);
    const std::vector<int> shown = shown_star_samples(p, pm::CLR_BLACK);
    EXPECT_EQ(shown, (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11}));
    // Sample 4 (3.01, a white pel) carries the symbol of 3.00 too: a white plus with arms 1.
    const int x = width / 2;
    EXPECT_EQ(*p.bitmap.colour_at(x + 1, p.rows[4]), pm::CLR_WHITE);
    EXPECT_EQ(*p.bitmap.colour_at(x, p.rows[4] + 1), pm::CLR_WHITE);
    EXPECT_EQ(p.drawn, 9);

    // A bright limit of 10 or fainter keeps only the faintest sample.
    for (const std::int16_t bright : {std::int16_t{1000}, std::int16_t{1200}}) {
        in.bright_limit_mag100 = bright;
        EXPECT_EQ(shown_star_samples(paint(in), pm::CLR_BLACK), std::vector<int>{11}) << bright;
    }
    // 9.00: 9.01 and 10.01 stay.
    in.bright_limit_mag100 = 900;
    EXPECT_EQ(shown_star_samples(paint(in), pm::CLR_BLACK), (std::vector<int>{10, 11}));
}

TEST(SymbolPreview, TypeSamplesShowEveryTypeWhateverTheLimits) {
    SymbolPreviewInputs in;
    in.type_samples = true;
    in.star_limit_mag100 = 0;  // would hide every star sample
    in.faint_limit = true;
    const Painted p = paint(in, type_height);
    EXPECT_EQ(p.drawn, 15);
    // "dFXKNPCGOA12MQ0": the colour of each type's symbol.
    const std::vector<ColourIndex> colours = {
        pm::CLR_DARKRED,  pm::CLR_BROWN,    pm::CLR_DARKCYAN, pm::CLR_DARKCYAN, pm::CLR_BROWN,
        pm::CLR_BROWN,    pm::CLR_DARKGRAY, pm::CLR_PINK,     pm::CLR_DARKGREEN, pm::CLR_DARKCYAN,
        pm::CLR_DARKGRAY, pm::CLR_PALEGRAY, pm::CLR_DARKGREEN, pm::CLR_YELLOW,  pm::CLR_GREEN};
    for (std::size_t k = 0; k < 15; ++k)
        EXPECT_EQ(sample_colours(p.bitmap, width / 2, p.rows[k], pm::CLR_BLACK), std::set<ColourIndex>{colours[k]})
            << "type " << preview_type_codes[k];
    // A galaxy is an ellipse with semi-axes 4 and 2; an asterism a small circle marker of radius 2.
    const int x = width / 2;
    EXPECT_EQ(*p.bitmap.colour_at(x + 4, p.rows[2]), pm::CLR_DARKCYAN);
    EXPECT_EQ(*p.bitmap.colour_at(x, p.rows[2] + 2), pm::CLR_DARKCYAN);
    EXPECT_EQ(*p.bitmap.colour_at(x + 2, p.rows[9]), pm::CLR_DARKCYAN);
    EXPECT_EQ(*p.bitmap.colour_at(x + 4, p.rows[9]), pm::CLR_BLACK);
}

TEST(SymbolPreview, LegendWritesOneTextBesideEachSample) {
    for (const bool types : {false, true}) {
        SymbolPreviewInputs in;
        in.type_samples = types;
        in.faint_limit = !types;
        const int h = types ? type_height : height;
        pm::Bitmap legend(150, h);
        paint_preview_legend(legend, in, h);
        const std::array<int, 15> rows = preview_sample_rows(h, in.faint_limit, types);
        const int count = types ? 15 : 12;
        for (int k = 0; k < count; ++k) {
            int text_pels = 0;
            for (int dy = -3; dy <= 3; ++dy)
                for (int x = 2; x < 148; ++x)
                    if (legend.colour_at(x, rows[static_cast<std::size_t>(k)] + dy) == pm::CLR_PALEGRAY) ++text_pels;
            EXPECT_GT(text_pels, 2) << "types " << types << " row " << k;
        }
        // Between two rows nothing is written (the text of one row stays near its sample).
        const int gap = (rows[0] + rows[1]) / 2;
        for (int x = 2; x < 148; ++x) EXPECT_NE(legend.colour_at(x, gap), pm::CLR_PALEGRAY) << x;
    }
    // On a white fill the text is black.
    SymbolPreviewInputs in;
    in.background_colour = pm::CLR_WHITE;
    pm::Bitmap legend(60, height);
    paint_preview_legend(legend, in, height);
    bool black = false;
    for (int y = 0; y < height; ++y)
        for (int x = 2; x < 58; ++x) black = black || legend.colour_at(x, y) == pm::CLR_BLACK;
    EXPECT_TRUE(black);
}

}  // namespace
}  // namespace vespra::chart
