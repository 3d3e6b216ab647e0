// The chart frame, the horizon frame and the coordinate lines, checked on the pels of small
// bitmaps.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/obliquity.h"
#include "chart/chart_fonts.h"
#include "chart/chart_frame.h"
#include "chart/coordinate_lines.h"
#include "chart/projection.h"
#include "pm/gpi/bitmap.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::chart {
namespace {

constexpr double deg = astro::degrees_to_radians;
constexpr double hour = astro::hours_to_radians;
const WindowRect window{0, 0, 202, 202};

struct Canvas {
    pm::Bitmap bitmap{202, 202, pm::CLR_DARKBLUE};
    pm::PresentationSpace ps{bitmap};
    Canvas() { create_plot_fonts(ps); }
    pm::ColourIndex at(int x, int y) const { return bitmap.colour_at(x, y).value_or(pm::CLR_BACKGROUND); }
    int count(pm::ColourIndex colour, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += at(x, y) == colour;
        return n;
    }
};

FrameOptions with_cross_wire() {
    FrameOptions f;
    f.cross_wire = true;
    f.background_colour = pm::CLR_DARKBLUE;
    f.sky_colour = pm::CLR_BLACK;
    return f;
}

TEST(ChartFrame, CompassLettersFollowInvertAndMirror) {
    const CompassLetters normal = compass_letters(false, true);
    EXPECT_EQ(normal.top, "N");
    EXPECT_EQ(normal.bottom, "S");
    EXPECT_EQ(normal.left, "E");
    EXPECT_EQ(normal.right, "W");
    EXPECT_EQ(compass_letters(true, true).top, "S");
    EXPECT_EQ(compass_letters(false, false).left, "W");
    EXPECT_EQ(horizon_labels(kind_horizon_west).centre_degrees, " 270\xF8");
    EXPECT_EQ(horizon_labels(kind_horizon_east).left_name, "North");
}

TEST(ChartFrame, ZenithChartHasASmallCrossAndFourLetters) {
    Canvas c;
    ChartGeometry g;
    layout_chart(g, window, kind_zenith_y_size);
    draw_frame(c.ps, g, window, pm::fixed_one, kind_zenith_y_size, with_cross_wire());
    // The 7-pixel cross: arms of 3 pels, nothing beyond.
    for (int d = -3; d <= 3; ++d) {
        EXPECT_EQ(c.at(g.centre_x + d, g.centre_y), pm::CLR_DARKCYAN) << d;
        EXPECT_EQ(c.at(g.centre_x, g.centre_y + d), pm::CLR_DARKCYAN) << d;
    }
    EXPECT_EQ(c.at(g.centre_x + 4, g.centre_y), pm::CLR_BLACK);
    EXPECT_EQ(c.at(g.centre_x, g.centre_y - 4), pm::CLR_BLACK);
    // Letters in pale grey near the four edges.
    EXPECT_GT(c.count(pm::CLR_PALEGRAY, g.centre_x - 4, g.chart_top - 12, g.centre_x + 6, g.chart_top - 3), 0);
    EXPECT_GT(c.count(pm::CLR_PALEGRAY, g.chart_left + 4, g.centre_y - 4, g.chart_left + 14, g.centre_y + 6), 0);
    // Outside the circle the window keeps its background.
    EXPECT_EQ(c.at(1, 1), pm::CLR_DARKBLUE);
}

TEST(ChartFrame, InvertedChartWritesSAtTheTop) {
    // The top letter of an inverted chart has the pels of the bottom letter of a normal one.
    auto letter_pels = [](bool inverted, bool top) {
        Canvas c;
        ChartGeometry g;
        layout_chart(g, window, kind_zenith_y_size);
        FrameOptions f = with_cross_wire();
        f.chart_inverted = inverted;
        draw_frame(c.ps, g, window, pm::fixed_one, kind_zenith_y_size, f);
        const int y0 = top ? g.chart_top - 12 : g.chart_bottom + 4;
        std::vector<bool> pels;
        for (int y = y0 - 3; y < y0 + 12; ++y)
            for (int x = g.centre_x - 4; x < g.centre_x + 6; ++x) pels.push_back(c.at(x, y) == pm::CLR_PALEGRAY);
        return pels;
    };
    EXPECT_EQ(letter_pels(true, true), letter_pels(false, false));
    EXPECT_NE(letter_pels(true, true), letter_pels(false, true));
}

TEST(ChartFrame, RegionChartHasADashedFullLengthCrossAndNoLetters) {
    Canvas c;
    ChartGeometry g;
    layout_chart(g, window, kind_region_x_size);
    g.rectangular_chart = true;
    draw_frame(c.ps, g, window, pm::fixed_one, kind_region_x_size, with_cross_wire());
    const int on = c.count(pm::CLR_DARKCYAN, g.chart_left, g.centre_y, g.chart_right, g.centre_y);
    EXPECT_GT(on, 60);   // reaches across the chart ...
    EXPECT_LT(on, 150);  // ... with gaps
    EXPECT_EQ(c.at(g.chart_right - 1, g.chart_top - 1), pm::CLR_BLACK);
    EXPECT_EQ(c.count(pm::CLR_PALEGRAY, g.chart_left + 1, g.chart_bottom + 2, g.chart_right - 1, g.chart_top - 1), 0);
    // Kind 1018 shows no visible border; 1017 a pale grey one.
    EXPECT_EQ(c.at(g.chart_right, g.centre_y + 20), pm::CLR_BLACK);
    Canvas y_size;
    layout_chart(g, window, kind_region_y_size);
    g.rectangular_chart = true;
    draw_frame(y_size.ps, g, window, pm::fixed_one, kind_region_y_size, with_cross_wire());
    EXPECT_EQ(y_size.at(g.chart_right, g.centre_y + 20), pm::CLR_PALEGRAY);
}

TEST(ChartFrame, CircularHorizonChartShowsTheUpperHalfDisc) {
    Canvas c;
    ChartGeometry g;
    layout_chart(g, window, kind_horizon_south);
    FrameOptions f;
    f.background_colour = pm::CLR_DARKBLUE;
    f.sky_colour = pm::CLR_BLACK;
    draw_horizon_frame(c.ps, g, window, pm::fixed_one, kind_horizon_south, f, true);
    EXPECT_TRUE(g.half_disc_frame);
    EXPECT_TRUE(g.alt_az_mode);
    EXPECT_EQ(g.horizon_y, 51);  // chart_bottom 1, raised by chart_width / 4 = 50
    // Nothing of the sky below the horizon line, the sky above it up to the circle.
    EXPECT_EQ(c.count(pm::CLR_BLACK, 0, 0, 201, g.horizon_y - 1), 0);
    EXPECT_EQ(c.at(g.centre_x, g.horizon_y + 50), pm::CLR_BLACK);
    EXPECT_EQ(c.at(g.centre_x, g.horizon_y), pm::CLR_PALEGRAY);
    EXPECT_EQ(c.at(g.centre_x, g.horizon_y + 5), pm::CLR_PALEGRAY);  // the tick
    EXPECT_EQ(c.at(g.chart_left + 2, g.horizon_y + 80), pm::CLR_DARKBLUE);  // outside the circle
    // "South" below the centre of the line.
    EXPECT_GT(c.count(pm::CLR_PALEGRAY, g.centre_x - 12, g.horizon_y - 14, g.centre_x + 20, g.horizon_y - 2), 0);
}

TEST(ChartFrame, RectangularHorizonChartIsABoxWithoutHorizonLineOrTick) {
    Canvas c;
    ChartGeometry g;
    g.rectangular_chart = true;
    layout_chart(g, window, kind_horizon_south);
    g.rectangular_chart = true;
    FrameOptions f;
    f.background_colour = pm::CLR_DARKBLUE;
    f.sky_colour = pm::CLR_BLACK;
    draw_horizon_frame(c.ps, g, window, pm::fixed_one, kind_horizon_south, f, true);
    EXPECT_FALSE(g.half_disc_frame);
    // The box starts one pel above the horizon row; the row itself and the tick's column
    // inside the box keep the background and the sky.
    EXPECT_EQ(c.at(g.centre_x, g.horizon_y + 1), pm::CLR_PALEGRAY);  // the box's lower edge
    EXPECT_EQ(c.at(g.centre_x, g.horizon_y), pm::CLR_DARKBLUE);
    for (int dy = 2; dy <= 5; ++dy) EXPECT_EQ(c.at(g.centre_x, g.horizon_y + dy), pm::CLR_BLACK) << dy;
    EXPECT_EQ(c.count(pm::CLR_PALEGRAY, g.chart_left + 40, g.horizon_y, g.chart_right - 40, g.horizon_y), 0);
}

NullPlotWindow null_window;

ChartGeometry grid_chart(double ra, double dec, double field) {
    ChartGeometry g;
    layout_chart(g, window, kind_region_x_size);
    g.centre_ra = ra;
    g.centre_dec = dec;
    g.field_size = field;
    return g;
}

TEST(CoordinateLines, HourCirclesCountOnPastTwentyFourHoursAndSkipTheZeroMeridian) {
    ChartGeometry g = grid_chart(0.0, 0.0, 30.0 * deg);
    g.ra_from = 21.5 * hour;
    g.ra_to = 2.0 * hour;
    const std::vector<double> a = grid_hour_circles(g, 1.0 * hour);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_NEAR(a[0] / hour, 22.0, 1e-9);
    EXPECT_NEAR(a[1] / hour, 23.0, 1e-9);
    EXPECT_NEAR(a[2] / hour, 25.0, 1e-9);  // 1 h; 24 h is the zero meridian

    g.ra_from = 3.0 * hour;  // no wrap: 4 h and 6 h, below 0.99999 * 8 h
    g.ra_to = 8.0 * hour;
    const std::vector<double> b = grid_hour_circles(g, 2.0 * hour);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_NEAR(b[0] / hour, 4.0, 1e-9);
    EXPECT_NEAR(b[1] / hour, 6.0, 1e-9);
}

TEST(CoordinateLines, DeclinationCirclesWithinTheWindow) {
    ChartGeometry g = grid_chart(0.0, 40.0 * deg, 20.0 * deg);
    compute_dec_window(g);  // 25.8 .. 54.2 degrees
    const std::vector<double> d = grid_declination_circles(g, 15.0 * deg);
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NEAR(d[0] / deg, 30.0, 1e-9);
    EXPECT_NEAR(d[1] / deg, 45.0, 1e-9);
    g.centre_dec = -40.0 * deg;
    compute_dec_window(g);
    const std::vector<double> s = grid_declination_circles(g, 15.0 * deg);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_NEAR(s[0] / deg, -30.0, 1e-9);
    EXPECT_NEAR(s[1] / deg, -45.0, 1e-9);
}

TEST(CoordinateLines, PoleCrossOnlyWhenThePoleIsOnTheChart) {
    PlotRequest request;
    request.window = &null_window;
    request.plot_continue = true;
    Canvas c;
    ChartGeometry g = grid_chart(0.0, astro::half_pi, 20.0 * deg);
    compute_ra_window(g, request, false);
    compute_dec_window(g);
    draw_coordinate_lines(c.ps, g, request, coordinate_lines_basic, 30.0 * deg, 30.0 * deg, true, false);
    // The zero meridian stops 0.6 degree (6 pels) short of the pole: the centre pel is the cross's.
    EXPECT_EQ(c.at(101, 101), pm::CLR_DARKCYAN);
    EXPECT_EQ(c.at(103, 101), pm::CLR_DARKCYAN);

    // A pole just off the edge: part of its cross would lie on the chart, so only the test
    // of the pole's place keeps it away. On a 1002-pel window a 20-degree field gives 50
    // pels a degree; the cross's arms are chords through the pole of 0.2 degree (10 pels)
    // each way. With the centre at 3 h the arm from 6 h to 18 h meets the chart on its 6 h
    // side, away from the dotted zero meridian: probe the middle of that half arm.
    const WindowRect large{0, 0, 1002, 1002};
    auto pels_at_arm = [&](double pole_distance_deg) {
        pm::Bitmap bitmap{1002, 1002, pm::CLR_DARKBLUE};
        pm::PresentationSpace ps{bitmap};
        ChartGeometry h;
        layout_chart(h, large, kind_region_x_size);
        h.centre_ra = 3.0 * hour;
        h.centre_dec = (90.0 - pole_distance_deg) * deg;
        h.field_size = 20.0 * deg;
        compute_ra_window(h, request, false);
        compute_dec_window(h);
        draw_coordinate_lines(ps, h, request, coordinate_lines_basic, 30.0 * deg, 30.0 * deg, true, false);
        const double e = 0.01 * h.field_size;
        const ChartPoint end = project_to_chart(h, 6.0 * hour, astro::half_pi - e, astro::pi, false);
        const ChartPoint pole = project_to_chart(h, 0.0, astro::half_pi, astro::pi, false);
        const int x = (end.x + pole.x) / 2, y = (end.y + pole.y) / 2;
        EXPECT_LT(std::hypot(x - h.centre_x, y - h.centre_y), h.chart_radius - 1.5);  // the probe is on the chart
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) n += bitmap.colour_at(x + dx, y + dy) == pm::CLR_DARKCYAN;
        return n;
    };
    EXPECT_EQ(pels_at_arm(10.03), 0);  // the pole 1.5 pels outside the circle
    EXPECT_GT(pels_at_arm(9.97), 0);   // 1.5 pels inside: its cross is drawn
}

TEST(CoordinateLines, WholeEclipticOnWideFieldsAndBothArcsOfAWrappedWindow) {
    PlotRequest request;
    request.window = &null_window;
    request.plot_continue = true;
    // At the equinox (0 h, 0 degrees) the ecliptic runs through the centre; with a field of
    // 60 degrees the window wraps through 0 h and both arcs are drawn.
    for (double field : {60.0 * deg, 100.0 * deg}) {
        Canvas c;
        ChartGeometry g = grid_chart(0.0, 0.0, field);
        compute_ra_window(g, request, false);
        compute_dec_window(g);
        draw_ecliptic(c.ps, g, request);
        // Points of the ecliptic 10 degrees either side of the equinox.
        for (double lambda : {-10.0 * deg, 10.0 * deg}) {
            const double ra = std::atan2(std::sin(lambda) * std::cos(23.44 * deg), std::cos(lambda));
            const double dec = std::asin(std::sin(lambda) * std::sin(23.44 * deg));
            const ChartPoint p = project_to_chart(g, ra, dec, astro::pi, false);
            EXPECT_GT(c.count(pm::CLR_BROWN, p.x - 1, p.y - 1, p.x + 1, p.y + 1), 0) << field / deg << " " << lambda / deg;
        }
    }
}

TEST(CoordinateLines, AnEclipticArcEndsAtItsLastLongitude) {
    PlotRequest request;
    request.window = &null_window;
    request.plot_continue = true;
    // An arc from 0 to 10 degrees of longitude (four steps of 2.5 degrees) on a 30-degree
    // chart centred on the ecliptic at 10 degrees.
    const double eps = astro::mean_obliquity(request.reductions.epoch_jd);
    auto equatorial = [&](double lambda) { return astro::ecliptic_to_equatorial(eps, lambda, 0.0); };
    Canvas c;
    ChartGeometry g = grid_chart(equatorial(10.0 * deg).ra_rad, equatorial(10.0 * deg).dec_rad, 30.0 * deg);
    compute_ra_window(g, request, false);
    compute_dec_window(g);
    c.ps.set_colour(pm::CLR_BROWN);
    draw_ecliptic_arc(c.ps, g, request, 0.0, 10.0 * deg);
    auto brown_near = [&](double lambda) {
        const astro::EquatorialPosition q = equatorial(lambda);
        const ChartPoint p = project_to_chart(g, q.ra_rad, q.dec_rad, astro::pi, false);
        return c.count(pm::CLR_BROWN, p.x - 1, p.y - 1, p.x + 1, p.y + 1);
    };
    EXPECT_GT(brown_near(1.0 * deg), 0);
    EXPECT_GT(brown_near(9.0 * deg), 0);
    EXPECT_EQ(brown_near(11.0 * deg), 0);  // a step past 10 degrees would reach 12.5
    EXPECT_EQ(brown_near(12.0 * deg), 0);
}

TEST(CoordinateLines, StoppedPlotDrawsNothing) {
    PlotRequest request;
    request.window = &null_window;
    request.plot_continue = false;
    Canvas c;
    ChartGeometry g = grid_chart(0.0, 0.0, 60.0 * deg);
    draw_coordinate_lines(c.ps, g, request, coordinate_lines_grid, 15.0 * deg, 15.0 * deg, true, false);
    EXPECT_EQ(c.count(pm::CLR_DARKBLUE, 0, 0, 201, 201), 202 * 202);
}

}  // namespace
}  // namespace vespra::chart
