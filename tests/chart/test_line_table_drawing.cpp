// The line-table interpreter on small tables written here, drawn on a region chart at the
// equinox (0 h, 0 degrees), 60 degrees wide, in a 202 x 202 window.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astro/constants.h"
#include "astro/julian_day.h"
#include "catalog/line_tables.h"
#include "chart/chart_fonts.h"
#include "chart/line_table_drawing.h"
#include "chart/projection.h"
#include "pm/gpi/bitmap.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::chart {
namespace {

constexpr double deg = astro::degrees_to_radians;
constexpr double hour = astro::hours_to_radians;

struct Fixture {
    pm::Bitmap bitmap{202, 202, pm::CLR_BLACK};
    pm::PresentationSpace ps{bitmap};
    ChartGeometry g;
    NullPlotWindow window;
    PlotRequest request;
    Fixture() {
        create_plot_fonts(ps);
        layout_chart(g, {0, 0, 202, 202}, kind_region_x_size);
        g.field_size = 60.0 * deg;
        request.window = &window;
        request.plot_continue = true;
    }
    void draw(const std::vector<const char*>& lines, bool lines_flag, LineTableOptions options = {}) {
        draw_line_table(ps, g, request, {lines.data(), static_cast<int>(lines.size())}, lines_flag, false, options);
    }
    int count(pm::ColourIndex colour) const {
        int n = 0;
        for (int y = 0; y < 202; ++y)
            for (int x = 0; x < 202; ++x) n += bitmap.colour_at(x, y) == colour;
        return n;
    }
    pm::ColourIndex at(double ra, double dec) const {
        const ChartPoint p = project_to_chart(g, ra, dec, astro::pi, false);
        return bitmap.colour_at(p.x, p.y).value_or(pm::CLR_BACKGROUND);
    }
};

TEST(LineTable, NameBoxAcrossZeroHoursHasItsMiddleAtZeroHours) {
    EXPECT_NEAR(name_box_middle_ra(1.0 * hour, 23.0 * hour), 0.0, 1e-12);
    EXPECT_NEAR(name_box_middle_ra(3.0 * hour, 1.0 * hour), 2.0 * hour, 1e-12);
    EXPECT_NEAR(name_box_middle_ra(0.5 * hour, 22.5 * hour) / hour, 23.5, 1e-12);
    EXPECT_NEAR(name_box_middle_ra(5.0 * hour, 5.0 * hour), 5.0 * hour, 1e-12);
}

TEST(LineTable, PolylineStartingAtZeroHoursIsDrawnFromItsFirstPoint) {
    Fixture f;
    f.draw({"@D", "0.0 0.0", "0.0 10.0", "1.0 10.0", ""}, true);
    EXPECT_EQ(f.at(0.0, 0.0), pm::CLR_DARKRED);       // the first point, at 0 h
    EXPECT_EQ(f.at(0.0, 5.0 * deg), pm::CLR_DARKRED);  // on the first segment
    EXPECT_EQ(f.at(0.5 * hour, 10.0 * deg), pm::CLR_DARKRED);
    EXPECT_EQ(f.at(0.0, -5.0 * deg), pm::CLR_BLACK);
}

TEST(LineTable, ColourCommandAndBlockEnds) {
    Fixture f;
    // A blank line ends a block; a point after it belongs to no block and is not joined.
    f.draw({"@C 4", "@D", "23.5 0", "0.5 0", " ", "0.5 -10", "@d", "23.5,-15", "0.5,-15"}, true);
    EXPECT_EQ(f.at(0.0, 0.0), pm::CLR_GREEN);            // 23.5 h to 0.5 h the short way
    EXPECT_EQ(f.at(0.5 * hour, -5.0 * deg), pm::CLR_BLACK);  // no line to the stray point
    EXPECT_EQ(f.at(0.0, -15.0 * deg), pm::CLR_GREEN);    // lower-case command, comma tokens
}

// The shipped tables: figures in a colour of their own, apart from the dark red boundaries
// and the dark grey Milky Way (and from the grid's dark cyan and the ecliptic's brown).
TEST(LineTable, ShippedFiguresHaveAColourApartFromBoundariesAndMilkyWay) {
    std::optional<catalog::LineTableLibrary> library = catalog::LineTableLibrary::load(VESPRA_ZERUVAR_PATH);
    ASSERT_TRUE(library.has_value());
    struct Case {
        int table;
        pm::ColourIndex colour;
    };
    const Case cases[] = {{catalog::table_constellation_figures, pm::CLR_PINK},
                          {catalog::table_constellation_boundaries, pm::CLR_DARKRED},
                          {catalog::table_milky_way, pm::CLR_DARKGRAY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const std::optional<catalog::LineTable> table = library->table(c.table);
        ASSERT_TRUE(table.has_value());
        // Orion and its neighbours (5.5 h, +5 degrees), on a black sky.
        Fixture f;
        f.g.centre_ra = 5.5 * hour;
        f.g.centre_dec = 5.0 * deg;
        compute_ra_window(f.g, f.request, false);
        compute_dec_window(f.g);
        draw_line_table(f.ps, f.g, f.request, {table->lines, table->entry_count}, true, false, {});
        EXPECT_GT(f.count(c.colour), 100);
        for (pm::ColourIndex other : {pm::CLR_PINK, pm::CLR_DARKRED, pm::CLR_DARKGRAY, pm::CLR_DARKCYAN, pm::CLR_BROWN})
            if (other != c.colour) {
                EXPECT_EQ(f.count(other), 0) << other;
            }
    }
}

TEST(LineTable, EquinoxCommandPrecessesThePointsToTheEpoch) {
    // A vertical line at 0 h of B1900 lies east of 0 h of J2000 by the precession of a
    // century: 1.28 degrees in right ascension, about 4 pels to the left on this chart.
    Fixture f;
    f.draw({"@E 2415020.31352", "@D", "0 -5", "0 5"}, true);
    const ChartPoint expected = project_to_chart(f.g, 0.0, 0.0, astro::pi, false);
    EXPECT_EQ(f.bitmap.colour_at(expected.x, 101), pm::CLR_BLACK);
    int x = expected.x;
    while (x > 80 && f.bitmap.colour_at(x, 101) != pm::CLR_DARKRED) --x;
    // K tan(0.64 deg) with K = 100 / tan 15 deg: 4.2 pels.
    EXPECT_NEAR(expected.x - x, 4, 1);
}

TEST(LineTable, AbbreviationsAloneWriteNamesButNoFigureLines) {
    Fixture f;
    LineTableOptions names;
    names.constellation_abbreviations = true;
    f.draw({"@A 60 1.0 23.0 -10 10", "@D", "23.8 -20", "0.2 -20"}, false, names);
    EXPECT_EQ(f.count(pm::CLR_DARKRED), 0);
    EXPECT_GT(f.count(pm::CLR_DARKCYAN), 10);
    // The name is written around 0 h, the middle of the box, not around 12 h (off the chart).
    int left = 202, right = -1;
    for (int y = 0; y < 202; ++y)
        for (int x = 0; x < 202; ++x)
            if (f.bitmap.colour_at(x, y) == pm::CLR_DARKCYAN) left = std::min(left, x), right = std::max(right, x);
    EXPECT_LT(left, 101);
    EXPECT_GT(right, 101);

    Fixture full;
    LineTableOptions full_names;
    full_names.constellation_full_names = true;  // no names file: the Latin name
    full.draw({"@A 60 1.0 23.0 -10 10"}, true, full_names);
    EXPECT_GT(full.count(pm::CLR_DARKGREEN), 20);
}

TEST(LineTable, NamesOutsideTheChartAreNotWritten) {
    Fixture f;
    LineTableOptions names;
    names.constellation_abbreviations = true;
    f.draw({"@A 60 12.5 11.5 -10 10"}, true, names);
    EXPECT_EQ(f.count(pm::CLR_DARKCYAN), 0);
}

TEST(LineTable, StoppedPlotDrawsNothing) {
    Fixture f;
    f.request.plot_continue = false;
    f.draw({"@D", "0 0", "0 10"}, true);
    EXPECT_EQ(f.count(pm::CLR_BLACK), 202 * 202);
}

}  // namespace
}  // namespace vespra::chart
