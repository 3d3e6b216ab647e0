// The chart projection: layout, forward and inverse mapping, windows, clipping and sky
// lines. Expected pixels come from the stereographic radius rho = K tan(d/2) with
// K = radius / tan(field/4), worked by hand for the cases below.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astro/constants.h"
#include "astro/julian_day.h"
#include "astro/precession.h"
#include "chart/projection.h"
#include "pm/gpi/bitmap.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::chart {
namespace {

constexpr double deg = astro::degrees_to_radians;
constexpr double hour = astro::hours_to_radians;

// A 202 x 202 window: centre (101, 101), radius 100, square 1..201.
ChartGeometry region_chart(double ra, double dec, double field) {
    ChartGeometry g;
    layout_chart(g, {0, 0, 202, 202}, kind_region_x_size);
    g.centre_ra = ra;
    g.centre_dec = dec;
    g.field_size = field;
    return g;
}

TEST(ChartLayout, SquareFromWidthOrHeight) {
    ChartGeometry g;
    layout_chart(g, {0, 0, 300, 200}, kind_zenith_x_size);
    EXPECT_EQ(g.centre_x, 150);
    EXPECT_EQ(g.centre_y, 100);
    EXPECT_EQ(g.chart_width, 298);
    EXPECT_EQ(g.chart_height, 298);
    EXPECT_EQ(g.chart_radius, 149);
    EXPECT_EQ(g.chart_left, 1);
    EXPECT_EQ(g.chart_right, 299);
    EXPECT_EQ(g.chart_bottom, -49);
    EXPECT_EQ(g.chart_top, 249);

    layout_chart(g, {0, 0, 300, 200}, kind_zenith_y_size);
    EXPECT_EQ(g.chart_width, 198);
    EXPECT_EQ(g.chart_height, 198);
    EXPECT_EQ(g.chart_radius, 99);
    EXPECT_EQ(g.chart_left, 51);
    EXPECT_EQ(g.chart_right, 249);
    EXPECT_EQ(g.chart_bottom, 1);
    EXPECT_EQ(g.chart_top, 199);
}

TEST(ChartLayout, HorizonHalfDiscPutsTheCentreOnTheHorizonLine) {
    ChartGeometry g;
    layout_chart(g, {0, 0, 402, 300}, kind_horizon_south);
    apply_horizon_half_disc(g);
    EXPECT_EQ(g.chart_width, 400);
    EXPECT_EQ(g.chart_radius, 200);
    EXPECT_EQ(g.chart_bottom, 150 - 200 + 100);
    EXPECT_EQ(g.chart_top, 150 + 200 - 100);
    EXPECT_EQ(g.horizon_y, g.chart_bottom);
    EXPECT_EQ(g.centre_y, g.chart_bottom);
    EXPECT_TRUE(g.alt_az_mode);
}

TEST(ChartProjection, CentreAntipodeAndCircleEdge) {
    const ChartGeometry g = region_chart(2.0, 0.3, 90.0 * deg);
    const ChartPoint centre = project_to_chart(g, 2.0, 0.3, 0.0, false);
    EXPECT_EQ(centre.x, 101);
    EXPECT_EQ(centre.y, 101);
    EXPECT_TRUE(centre.inside);

    const ChartPoint antipode = project_to_chart(g, 2.0 + astro::pi, -0.3, 10.0, false);
    EXPECT_EQ(antipode.x, 32767);
    EXPECT_EQ(antipode.y, 0);
    EXPECT_FALSE(antipode.inside);

    // Points 45 degrees (half the field) from the centre in several directions land on the
    // circle of radius 100, within the rounding of each coordinate.
    for (double pa_deg : {0.0, 60.0, 135.0, 250.0}) {
        // Destination point at distance 45 degrees and position angle pa from the centre.
        const double d = 45.0 * deg, pa = pa_deg * deg, b0 = 0.3;
        const double lat = std::asin(std::sin(b0) * std::cos(d) + std::cos(b0) * std::sin(d) * std::cos(pa));
        const double lon = 2.0 + std::atan2(std::sin(pa) * std::sin(d) * std::cos(b0),
                                            std::cos(d) - std::sin(b0) * std::sin(lat));
        const ChartPoint p = project_to_chart(g, lon, lat, 45.0 * deg + 1e-9, false);
        EXPECT_TRUE(p.inside) << pa_deg;
        EXPECT_NEAR(std::hypot(p.x - 101.0, p.y - 101.0), 100.0, 1.0) << pa_deg;
    }
}

TEST(ChartProjection, WorkedStereographicRadius) {
    // Field 90 degrees, radius 100: K = 100 / tan(22.5 deg) = 241.42; a point 30 degrees
    // north of the centre lies K tan(15 deg) = 64.69 pixels up.
    const ChartGeometry g = region_chart(0.0, 0.0, 90.0 * deg);
    const ChartPoint p = project_to_chart(g, 0.0, 30.0 * deg, astro::pi, false);
    EXPECT_EQ(p.x, 101);
    EXPECT_EQ(p.y, 101 + 65);
}

struct OrientationCase {
    const char* name;
    std::int16_t x_sign, y_sign;
    bool alt_az;
    int expect_east_dx;   // sign of x - centre_x for a point of larger longitude
    int expect_north_dy;  // sign of y - centre_y for a point of larger latitude
};

TEST(ChartProjection, OrientationSigns) {
    const OrientationCase cases[] = {
        {"normal: east left, north up", +1, -1, false, -1, +1},
        {"mirrored: east right", -1, -1, false, +1, +1},
        {"inverted: north down", +1, +1, false, -1, -1},
        {"horizon: azimuth right, altitude up (signs ignored)", +1, +1, true, +1, +1},
    };
    for (const OrientationCase& c : cases) {
        ChartGeometry g = region_chart(1.0, 0.2, 40.0 * deg);
        g.centre_az = 1.0;
        g.centre_alt = 0.2;
        g.x_sign = c.x_sign;
        g.y_sign = c.y_sign;
        const ChartPoint east = project_to_chart(g, 1.05, 0.2, astro::pi, c.alt_az);
        const ChartPoint north = project_to_chart(g, 1.0, 0.25, astro::pi, c.alt_az);
        EXPECT_EQ((east.x > 101) - (east.x < 101), c.expect_east_dx) << c.name;
        EXPECT_NEAR(east.y, 101, 1) << c.name;
        EXPECT_EQ((north.y > 101) - (north.y < 101), c.expect_north_dy) << c.name;
        EXPECT_EQ(north.x, 101) << c.name;
    }
}

TEST(ChartProjection, InverseReturnsTheProjectedPoint) {
    struct Case {
        double centre_ra, centre_dec, field, ra, dec;
        std::int16_t x_sign, y_sign;
    };
    const Case cases[] = {
        {1.0, 0.5, 60.0 * deg, 1.2, 0.7, +1, -1},
        {0.05, 0.1, 30.0 * deg, 6.20, 0.0, +1, -1},    // across 0 h, west of the centre
        {6.25, -0.2, 30.0 * deg, 0.08, -0.3, -1, +1},  // across 0 h, mirrored and inverted
        {3.0, 1.4, 90.0 * deg, 5.0, 1.2, +1, -1},       // near the pole
        {4.0, 0.9, 182.0 * deg, 1.0, 0.2, +1, -1},      // zenith-sized field
    };
    for (const Case& c : cases) {
        ChartGeometry g;
        layout_chart(g, {0, 0, 1002, 1002}, kind_region_x_size);
        g.centre_ra = c.centre_ra;
        g.centre_dec = c.centre_dec;
        g.field_size = c.field;
        g.x_sign = c.x_sign;
        g.y_sign = c.y_sign;
        const ChartPoint p = project_to_chart(g, c.ra, c.dec, astro::pi, false);
        const SkyPoint s = chart_to_sky(g, c.x_sign * (g.centre_x - p.x),
                                        c.y_sign * (g.centre_y - p.y), false);
        // One pixel of this chart is at most field/1000 (rounding: half a pixel).
        const double tolerance = c.field / 1000.0;
        EXPECT_NEAR(std::remainder(s.lon - c.ra, astro::two_pi) * std::cos(c.dec), 0.0, tolerance)
            << c.ra;
        EXPECT_NEAR(s.lat, c.dec, tolerance) << c.ra;
    }
}

TEST(ChartProjection, VisibleDistanceOfCircularAndRectangularCharts) {
    ChartGeometry g = region_chart(0.0, 0.0, 60.0 * deg);
    EXPECT_DOUBLE_EQ(visible_distance_and_scale(g).visible_distance, 30.0 * deg);
    g.rectangular_chart = true;
    // The corner of the square lies sqrt(2) radii out: 2 atan(sqrt 2 tan 15 deg) = 41.507 deg.
    EXPECT_NEAR(visible_distance_and_scale(g).visible_distance, 41.5072 * deg, 1e-4 * deg);
    EXPECT_NEAR(visible_distance_and_scale(g).scale_k, 100.0 / std::tan(15.0 * deg), 1e-9);
}

TEST(ChartWindows, PoleCentreIsMovedOffThePole) {
    NullPlotWindow window;
    PlotRequest request;
    request.window = &window;
    for (double pole : {astro::half_pi, -astro::half_pi}) {
        ChartGeometry g = region_chart(0.0, pole, 20.0 * deg);
        compute_ra_window(g, request, false);
        EXPECT_DOUBLE_EQ(g.centre_dec, pole > 0 ? astro::half_pi - 1e-8 : -(astro::half_pi - 1e-8));
        EXPECT_EQ(g.ra_from, 0.0);
        EXPECT_EQ(g.ra_to, astro::two_pi - 1e-10);
        // The pole itself projects onto the centre pixel.
        const ChartPoint p = project_to_chart(g, 1.0, pole, 0.1, false);
        EXPECT_EQ(p.x, 101);
        EXPECT_EQ(p.y, 101);
    }
}

TEST(ChartWindows, RightAscensionWindowWrapsThroughZeroHours) {
    NullPlotWindow window;
    PlotRequest request;
    request.window = &window;
    ChartGeometry g = region_chart(0.1 * hour, 20.0 * deg, 30.0 * deg);
    compute_ra_window(g, request, false);
    EXPECT_GT(g.ra_from, g.ra_to);
    // The window covers the chart's corners: 0.1 h -+ about 1.3 h plus the margin of 0.48 h.
    EXPECT_NEAR(g.ra_from / hour, 24.0 + 0.1 - 1.26 - 0.48, 0.1);
    EXPECT_NEAR(g.ra_to / hour, 0.1 + 1.26 + 0.48, 0.1);

    // The same chart at 12 h does not wrap; full search and animations take the circle.
    g = region_chart(12.0 * hour, 20.0 * deg, 30.0 * deg);
    compute_ra_window(g, request, false);
    EXPECT_LT(g.ra_from, g.ra_to);
    compute_ra_window(g, request, true);
    EXPECT_EQ(g.ra_from, 0.0);
    request.simulation_running = true;
    g = region_chart(12.0 * hour, 20.0 * deg, 30.0 * deg);
    compute_ra_window(g, request, false);
    EXPECT_EQ(g.ra_from, 0.0);
}

TEST(ChartWindows, DeclinationWindowStopsShortOfThePoles) {
    ChartGeometry g = region_chart(0.0, 80.0 * deg, 20.0 * deg);
    compute_dec_window(g);
    EXPECT_NEAR(g.dec_from, 80.0 * deg - 14.2 * deg, 1e-12);
    EXPECT_NEAR(g.dec_to, 90.0 * deg - 0.6 * deg, 1e-12);
}

TEST(ChartClipping, RectangularSegmentEndsOnePixelInsideTheEdge) {
    ChartGeometry g = region_chart(0.0, 0.0, 1.0);
    g.rectangular_chart = true;  // square 1..201, drawn from 2 to 200
    struct Case {
        int x1, y1, x2, y2;
        std::optional<PixelSegment> expect;
    };
    const Case cases[] = {
        {101, 101, 301, 101, PixelSegment{101, 101, 200, 101}},   // leaves on the right
        {101, 101, 101, -99, PixelSegment{101, 2, 101, 101}},     // leaves at the bottom
        {-99, 51, 101, 151, PixelSegment{2, 102, 101, 151}},      // enters on the left, slope 1/2
        {250, 10, 300, 190, std::nullopt},                        // both beyond the right edge
        {10, 210, 190, 260, std::nullopt},                        // both above the top
        {50, 50, 150, 150, PixelSegment{50, 50, 150, 150}},       // wholly inside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clip_segment(g, c.x1, c.y1, c.x2, c.y2), c.expect)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
    }
}

TEST(ChartClipping, CircularSegmentIsCutAtTheCircle) {
    ChartGeometry g = region_chart(0.0, 0.0, 1.0);  // circle about (101, 101), radius 100
    const auto cut = clip_segment(g, 101, 101, 301, 101);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->x1, 101);
    EXPECT_NEAR(cut->x2, 201, 3);  // bisection stops within 2 pixels of the boundary
    EXPECT_FALSE(clip_segment(g, 0, 0, 202, 0));  // both ends outside: dropped
    EXPECT_EQ(clip_segment(g, 60, 60, 140, 140), (PixelSegment{60, 60, 140, 140}));

    // A circular horizon chart draws nothing with an end below the horizon line.
    layout_chart(g, {0, 0, 202, 202}, kind_horizon_north);
    apply_horizon_half_disc(g);
    g.half_disc_frame = true;
    EXPECT_FALSE(clip_segment(g, 101, g.chart_bottom - 1, 120, g.chart_bottom + 30));
    EXPECT_TRUE(clip_segment(g, 101, g.chart_bottom, 120, g.chart_bottom + 30));
}

TEST(ChartSkyLine, StepsOfFullCirclesAndShortLines) {
    EXPECT_EQ(sky_line_steps(astro::two_pi, astro::pi), 64);
    EXPECT_EQ(sky_line_steps(0.001, 1.0), 1);
    EXPECT_EQ(sky_line_steps(10.0 * deg, 20.0 * deg), 4);
}

// Counts pels of `colour` in a bitmap.
int count_pels(const pm::Bitmap& b, pm::ColourIndex colour) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.colour_at(x, y) == colour) ++n;
    return n;
}

TEST(ChartSkyLine, DeclinationCircleIsDrawnInSixtyFourSteps) {
    NullPlotWindow window;
    PlotRequest request;
    request.window = &window;
    ChartGeometry g = region_chart(0.0, astro::half_pi - 1e-8, 60.0 * deg);
    g.segment_refresh_every = refresh_never;
    pm::Bitmap bitmap(202, 202, pm::CLR_BLACK);
    pm::PresentationSpace ps(bitmap);
    ps.set_colour(pm::CLR_WHITE);
    draw_sky_line(ps, g, request, 0.0, 80.0 * deg, astro::two_pi, 80.0 * deg);
    EXPECT_EQ(g.segments_drawn, 64u);
    // A circle of 10 degrees about the pole: radius K tan 5 deg = 100 tan 5 / tan 15 = 32.6 px.
    EXPECT_EQ(bitmap.colour_at(101, 101 + 33), pm::CLR_WHITE);
    EXPECT_EQ(bitmap.colour_at(101, 101 - 33), pm::CLR_WHITE);
    EXPECT_EQ(bitmap.colour_at(101 + 33, 101), pm::CLR_WHITE);
    EXPECT_EQ(bitmap.colour_at(101, 101), pm::CLR_BLACK);
}

TEST(ChartSkyLine, LineThroughZeroHoursTakesTheShorterWay) {
    NullPlotWindow window;
    PlotRequest request;
    request.window = &window;
    // Centred on the equator at 0 h: the line from 23 h to 1 h is a horizontal line through
    // the centre; the long way round through 12 h would lie outside the chart.
    ChartGeometry g = region_chart(0.0, 0.0, 60.0 * deg);
    pm::Bitmap bitmap(202, 202, pm::CLR_BLACK);
    pm::PresentationSpace ps(bitmap);
    ps.set_colour(pm::CLR_WHITE);
    draw_sky_line(ps, g, request, 23.0 * hour, 0.0, 1.0 * hour, 0.0);
    EXPECT_EQ(bitmap.colour_at(101, 101), pm::CLR_WHITE);
    // 15 degrees either side: K tan 7.5 deg = 49.1 px.
    EXPECT_EQ(bitmap.colour_at(101 - 49, 101), pm::CLR_WHITE);
    EXPECT_EQ(bitmap.colour_at(101 + 49, 101), pm::CLR_WHITE);
    EXPECT_EQ(count_pels(bitmap, pm::CLR_WHITE), 99);
}

TEST(ChartSkyLine, RequestsInterimRepaintsOnlyOutsideAnimations) {
    struct CountingWindow final : PlotWindow {
        int repaints = 0;
        void request_repaint() override { ++repaints; }
        void show_title(std::string_view) override {}
        void show_status(std::string_view) override {}
        void request_close() override {}
        void post_end_message(std::uint32_t) override {}
    } window;
    PlotRequest request;
    request.window = &window;
    ChartGeometry g = region_chart(0.0, 0.0, 60.0 * deg);
    g.segment_refresh_every = 5;
    pm::Bitmap bitmap(202, 202, pm::CLR_BLACK);
    pm::PresentationSpace ps(bitmap);
    draw_sky_line(ps, g, request, 0.0, 0.0, astro::two_pi, 0.0);  // about 11 of the 64 steps lie on the chart
    EXPECT_GT(window.repaints, 0);
    const int before = window.repaints;
    request.zoom_command = 68;
    draw_sky_line(ps, g, request, 0.0, 0.0, astro::two_pi, 0.0);
    EXPECT_EQ(window.repaints, before);
}

TEST(ChartHorizontal, AltitudeAndAzimuthDoNotDependOnTheChartEpoch) {
    // Betelgeuse (J2000 5h55m10.3s, +7 24' 25") from Berlin at 2024-01-15 21:00 UT. Referred to
    // B1950 its coordinates differ by 0.6 degree, yet its altitude and azimuth must not.
    astro::Observer berlin;
    berlin.latitude_rad = 52.5167 * deg;
    berlin.longitude_rad = 13.4167 * deg;
    const double jd = 2460325.375;
    const double ra_j2000 = (5.0 + 55.0 / 60.0 + 10.3 / 3600.0) * hour;
    const double dec_j2000 = (7.0 + 24.0 / 60.0 + 25.0 / 3600.0) * deg;
    double ra_b1950 = ra_j2000, dec_b1950 = dec_j2000;
    astro::precess_equatorial(astro::jd_j2000, astro::jd_b1950, ra_b1950, dec_b1950);
    ASSERT_GT(std::fabs(ra_b1950 - ra_j2000), 0.5 * deg);

    const ChartReductions j2000 = prepare_chart_reductions(jd, astro::jd_j2000, berlin, false, false, false);
    const ChartReductions b1950 = prepare_chart_reductions(jd, astro::jd_b1950, berlin, true, false, false);
    const SkyPoint a = epoch_to_horizontal(j2000, ra_j2000, dec_j2000);
    const SkyPoint b = epoch_to_horizontal(b1950, ra_b1950, dec_b1950);
    const double arcsecond = astro::arcseconds_to_radians;
    EXPECT_NEAR(a.lat, b.lat, 1.0 * arcsecond);
    EXPECT_NEAR(a.lon, b.lon, 1.0 * arcsecond);
    // Near its meridian transit in the south: azimuth about 180 degrees.
    EXPECT_NEAR(a.lon / deg, 180.0, 25.0);
}

}  // namespace
}  // namespace vespra::chart

namespace vespra::chart {
namespace {

// The closed form must give the pels and the inside flag of the reference form for every
// point: charts of every size from a whole sky to a few arcseconds, centred on the
// equator, near a pole and on the far side of 0 h, both orientations, and points all
// over the sky (the centre itself, its antipode, the limit's circle and pels whose
// offset lies exactly on a half).
TEST(ChartProjection, ClosedFormGivesTheReferencePels) {
    struct Case {
        double centre_ra, centre_dec, field;
        int x_sign, y_sign;
    };
    const Case cases[] = {
        {4.62 * hour, 51.42 * deg, 181.14 * deg, +1, -1},  // a zenith chart
        {5.6 * hour, -1.2 * deg, 10.0 * deg, +1, -1},
        {23.9 * hour, 89.9 * deg, 30.0 * deg, -1, +1},
        {0.1 * hour, -60.0 * deg, 320.0 * deg, +1, +1},
        {12.0 * hour, 10.0 * deg, 2.0 / 3600.0 * deg, +1, -1},  // two arcseconds
    };
    long checked = 0;
    for (const Case& c : cases) {
        ChartGeometry g;
        layout_chart(g, {0, 0, 1026, 1026}, kind_region_x_size);
        g.centre_ra = c.centre_ra;
        g.centre_dec = c.centre_dec;
        g.field_size = c.field;
        g.x_sign = c.x_sign;
        g.y_sign = c.y_sign;
        const ChartProjection p = prepare_chart_projection(g, false);
        const double limit = visible_distance_and_scale(g).visible_distance;
        auto same = [&](double lon, double lat) {
            const ChartPoint fast = project_prepared(p, lon, lat, limit);
            const ChartPoint reference = project_by_distance(p, lon, lat, limit);
            ASSERT_EQ(fast.x, reference.x) << c.field << " at " << lon << " " << lat;
            ASSERT_EQ(fast.y, reference.y) << c.field << " at " << lon << " " << lat;
            ASSERT_EQ(fast.inside, reference.inside) << c.field << " at " << lon << " " << lat;
            ++checked;
        };
        // A sky-wide grid and a fine grid around the centre.
        for (int i = 0; i < 400; ++i)
            for (int j = 0; j <= 200; ++j) same(i * astro::two_pi / 400.0 + 1e-3 * j, -astro::half_pi + j * astro::pi / 200.0);
        const double span = std::min(c.field, astro::pi);
        for (int i = -150; i <= 150; ++i)
            for (int j = -150; j <= 150; j += 3)
                same(c.centre_ra + i * span / 300.0 / std::max(0.05, std::cos(c.centre_dec)),
                     std::clamp(c.centre_dec + j * span / 300.0, -astro::half_pi, astro::half_pi));
        same(c.centre_ra, c.centre_dec);
        same(c.centre_ra + astro::pi, -c.centre_dec);
        // Points on the limit's circle, and points whose offsets are exact halves.
        for (int k = 0; k < 64; ++k) {
            const SkyPoint edge = chart_to_sky(g, limit * std::cos(k * 0.1), limit * std::sin(k * 0.1), false);
            same(edge.lon, edge.lat);
            const SkyPoint half = chart_to_sky(g, k + 0.5, -k - 0.5, false);
            same(half.lon, half.lat);
        }
    }
    EXPECT_GT(checked, 500000);
}

}  // namespace
}  // namespace vespra::chart
