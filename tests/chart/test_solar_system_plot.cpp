// The solar system on the chart: the Moon's phases and bright limb (also on mirrored,
// inverted and horizontal charts), the Moon in front of the Sun, the planets' discs, sizes,
// extras and names, the chart edge and animation margins, Pluto outside its years, real
// places (the Jupiter-Saturn conjunction of 2020) and ephemeris tracks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "astro/frames.h"
#include "astro/julian_day.h"
#include "astro/pluto_position.h"
#include "astro/solar_system.h"
#include "chart/chart_fonts.h"
#include "chart/chart_reductions.h"
#include "chart/moon_phase_drawing.h"
#include "chart/projection.h"
#include "chart/solar_system_plotting.h"
#include "fixtures/stars_dso/catalogue_fixture.h"

namespace vespra::chart {
namespace {

using test::deg;
using test::hours;
using test::pi;

constexpr double moon_semidiameter = 0.0045;  // radians, about 15.5 arcminutes

struct BodyChart {
    explicit BodyChart(ChartGeometry geometry, pm::ColourIndex sky = pm::CLR_BLACK)
        : g(geometry), bitmap(g.chart_width + 2, g.chart_height + 2, sky), ps(bitmap) {
        create_plot_fonts(ps);
        test::start_request(request, window);
        options.sky_colour = sky;
        table.sun_semidiameter_rad = 0.004652419467286165;
        table.moon_semidiameter_rad = moon_semidiameter;
        table.rows[astro::object_sun] = row(0.0, 0.0, 1.0);
    }
    static astro::SolarSystemRow row(double ra, double dec, double delta) {
        astro::SolarSystemRow r;
        r.ra_rad = ra;
        r.dec_rad = dec;
        r.delta = delta;
        r.computed = true;
        return r;
    }
    int draw(int object, const astro::SolarSystemRow& r, int point_number = 0, std::string_view label = {}) {
        return draw_body(ps, g, request, options, table, object, point_number, label, r, pixels);
    }
    pm::ColourIndex at(pm::Point p) const { return *bitmap.colour_at(p.x, p.y); }
    std::vector<pm::Point> pels(pm::ColourIndex colour) const { return test::pels_of(bitmap, colour); }

    ChartGeometry g;
    pm::Bitmap bitmap;
    pm::PresentationSpace ps;
    test::RecordingPlotWindow window;
    PlotRequest request;
    SolarSystemPlotOptions options;
    astro::SolarSystemTable table;
    BodyPixelPositions pixels;
};

// A region chart centred on (6 h, 0) on which the Moon has a radius of 40 pels.
ChartGeometry moon_chart() { return test::region_chart(6.0 * hours, 0.0, moon_semidiameter * 198.0 / 40.0); }

// The sky point at angular distance d from (ra, dec) in position angle pa (north through east).
astro::SolarSystemRow offset_row(double ra, double dec, double pa, double d, double delta) {
    const double dec2 = std::asin(std::sin(dec) * std::cos(d) + std::cos(dec) * std::sin(d) * std::cos(pa));
    const double ra2 = ra + std::atan2(std::sin(pa) * std::sin(d) * std::cos(dec),
                                       std::cos(d) - std::sin(dec) * std::sin(dec2));
    return BodyChart::row(std::fmod(ra2 + 2.0 * pi, 2.0 * pi), dec2, delta);
}

struct Centroid {
    double x = 0.0;
    double y = 0.0;
    std::size_t count = 0;
};
Centroid centroid(const std::vector<pm::Point>& pels) {
    Centroid c;
    for (const pm::Point& p : pels) {
        c.x += p.x;
        c.y += p.y;
    }
    c.count = pels.size();
    if (c.count != 0) {
        c.x /= static_cast<double>(c.count);
        c.y /= static_cast<double>(c.count);
    }
    return c;
}

// Window angle (degrees, counter-clockwise from +x) from `from` to the centroid, in (-180, 180].
double angle_to(pm::Point from, const Centroid& c) {
    return std::atan2(c.y - from.y, c.x - from.x) * 180.0 / pi;
}

double angle_difference_deg(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d <= -180.0) d += 360.0;
    return std::fabs(d);
}

TEST(MoonPhase, LitAreaFollowsTheIlluminatedFractionOnTheSunsSide) {
    struct Row {
        const char* phase;
        double k;
    };
    const Row rows[] = {{"new", 0.005}, {"crescent", 0.2}, {"quarter", 0.5}, {"gibbous", 0.8}, {"full", 1.0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.phase);
        BodyChart c(moon_chart());
        c.table.moon_illuminated_fraction = row.k;
        // The Sun due east of the Moon: on an upright chart east is to the left.
        c.table.rows[astro::object_sun] = BodyChart::row(12.0 * hours, 0.0, 1.0);
        ASSERT_EQ(c.draw(astro::object_moon, BodyChart::row(6.0 * hours, 0.0, 384400.0)), 1);
        const pm::Point centre = c.pixels.at[astro::object_moon];
        EXPECT_EQ(centre, (pm::Point{100, 100}));
        const std::vector<pm::Point> lit = c.pels(pm::CLR_YELLOW);
        const double disc_pels = pi * 40.0 * 40.0;
        if (row.k <= 0.01) {
            // Only the sky-coloured disc and its dark grey outline, all round.
            EXPECT_TRUE(lit.empty());
            EXPECT_GT(c.pels(pm::CLR_DARKGRAY).size(), 200u);
            continue;
        }
        EXPECT_NEAR(static_cast<double>(lit.size()) / disc_pels, row.k, 0.05);
        const Centroid m = centroid(lit);
        // Within the disc (its boundary pels rounded by up to a pel).
        for (const pm::Point& p : lit) ASSERT_LE((p.x - 100) * (p.x - 100) + (p.y - 100) * (p.y - 100), 41 * 41);
        if (row.k < 0.99) {
            EXPECT_LT(m.x, 100.0 - 5.0);  // lit towards the east (left)
            EXPECT_NEAR(m.y, 100.0, 1.0);
        }
    }
}

TEST(MoonPhase, BrightLimbFacesTheSunOnMirroredAndInvertedCharts) {
    struct Row {
        const char* chart;
        std::int16_t x_sign, y_sign;
        double sun_pa_deg;        // position angle of the Sun from the Moon
        double expected_window_deg;  // where the lit side must lie on the chart
    };
    const Row rows[] = {
        {"upright, Sun north", +1, -1, 0.0, 90.0},    {"upright, Sun east", +1, -1, 90.0, 180.0},
        {"upright, Sun south", +1, -1, 180.0, -90.0}, {"upright, Sun west", +1, -1, 270.0, 0.0},
        {"mirrored, Sun east", -1, -1, 90.0, 0.0},    {"mirrored, Sun north-east", -1, -1, 45.0, 45.0},
        {"inverted, Sun north", +1, +1, 0.0, -90.0},  {"inverted, Sun west", +1, +1, 270.0, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.chart);
        BodyChart c(moon_chart());
        c.g.x_sign = row.x_sign;
        c.g.y_sign = row.y_sign;
        c.table.moon_illuminated_fraction = 0.3;
        c.table.rows[astro::object_sun] = offset_row(6.0 * hours, 0.0, row.sun_pa_deg * deg, 60.0 * deg, 1.0);
        ASSERT_EQ(c.draw(astro::object_moon, BodyChart::row(6.0 * hours, 0.0, 384400.0)), 1);
        const Centroid lit = centroid(c.pels(pm::CLR_YELLOW));
        ASSERT_GT(lit.count, 0u);
        EXPECT_LT(angle_difference_deg(angle_to({100, 100}, lit), row.expected_window_deg), 3.0);
    }
}

TEST(MoonPhase, BrightLimbFacesTheSunOnAChartInHorizontalCoordinates) {
    // Berlin, 2024 March 15 20:00 UT: the Moon (a crescent) high in the west, where the
    // parallactic angle turns the sky's north well away from the chart's top.
    astro::Observer berlin;
    berlin.latitude_rad = 52.5 * deg;
    berlin.longitude_rad = 13.4 * deg;
    BodyChart c(moon_chart());
    c.request.reductions =
        prepare_chart_reductions(2460385.3333, astro::jd_j2000, berlin, false, false, false);
    const astro::SolarSystemRow moon = BodyChart::row(4.5 * hours, 25.0 * deg, 384400.0);
    const SkyPoint moon_h = epoch_to_horizontal(c.request.reductions, moon.ra_rad, moon.dec_rad);
    c.g.alt_az_mode = true;
    c.g.centre_az = moon_h.lon;
    c.g.centre_alt = moon_h.lat;
    c.table.moon_illuminated_fraction = 0.25;
    // The Sun 5 degrees from the Moon, north-west of it on the sky: a great circle through
    // the chart's centre is a straight line, so the Sun's pel gives the bright limb's
    // direction on this chart.
    c.table.rows[astro::object_sun] = offset_row(moon.ra_rad, moon.dec_rad, 300.0 * deg, 5.0 * deg, 1.0);
    const astro::SolarSystemRow& sun = c.table.rows[astro::object_sun];
    const SkyPoint sun_h = epoch_to_horizontal(c.request.reductions, sun.ra_rad, sun.dec_rad);
    const ChartPoint sun_px = project_to_chart(c.g, sun_h.lon, sun_h.lat, pi, true);
    const double towards_sun = std::atan2(sun_px.y - 100.0, sun_px.x - 100.0) * 180.0 / pi;
    // On an upright equatorial chart position angle 300 would lie at window angle 90 + 300,
    // i.e. 30 degrees.
    ASSERT_GT(angle_difference_deg(towards_sun, 30.0), 20.0) << "the fixture must turn the sky";

    ASSERT_EQ(c.draw(astro::object_moon, moon), 1);
    EXPECT_EQ(c.pixels.at[astro::object_moon], (pm::Point{100, 100}));
    const Centroid lit = centroid(c.pels(pm::CLR_YELLOW));
    ASSERT_GT(lit.count, 0u);
    EXPECT_LT(angle_difference_deg(angle_to({100, 100}, lit), towards_sun), 3.0);
}

TEST(MoonPhase, TerminatorRunsFromTheArcsEndBackToItsStart) {
    // chi 0: the half circle runs from (x + r, y) over the top to (x - r, y); the
    // terminator returns from there through (x, y - (2k - 1) r).
    const std::vector<pm::Point> half = terminator_points({50, 50}, 20, 0.5, 0.0);
    ASSERT_EQ(half.size(), 6u);  // max(5, 20 / 4) segments
    EXPECT_EQ(half.front(), (pm::Point{30, 50}));
    EXPECT_EQ(half.back(), (pm::Point{70, 50}));
    for (const pm::Point& p : half) EXPECT_EQ(p.y, 50);  // a quarter Moon: a straight line
    const std::vector<pm::Point> full = terminator_points({50, 50}, 40, 1.0, 0.0);
    ASSERT_EQ(full.size(), 11u);
    EXPECT_EQ(full[5], (pm::Point{50, 10}));  // the far side of the disc
    const std::vector<pm::Point> turned = terminator_points({50, 50}, 20, 1.0, 90.0);
    EXPECT_EQ(turned.front(), (pm::Point{50, 30}));
    EXPECT_EQ(turned.back(), (pm::Point{50, 70}));
}

TEST(MoonPhase, UnlitDiscIsBlackInFrontOfTheSunOnALightSky) {
    struct Row {
        const char* what;
        pm::ColourIndex sky;
        bool invert;
        bool include_solar_system;
        double separation_deg;  // Sun and Moon radii add up to 0.524 degrees here
        pm::ColourIndex disc;
    };
    const Row rows[] = {
        {"dark blue sky, Moon on the Sun", pm::CLR_DARKBLUE, false, true, 0.5, pm::CLR_BLACK},
        {"dark blue sky, just clear of the Sun", pm::CLR_DARKBLUE, false, true, 0.6, pm::CLR_DARKBLUE},
        {"solar system not included", pm::CLR_DARKBLUE, false, false, 0.0, pm::CLR_DARKBLUE},
        {"black sky", pm::CLR_BLACK, false, true, 0.0, pm::CLR_BLACK},
        // Exclusive-or of pale grey (pel 7) on dark blue (pel 1): pel 6, brown.
        {"inverted overlay on a dark blue sky", pm::CLR_DARKBLUE, true, true, 0.0, pm::CLR_BROWN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BodyChart c(moon_chart(), row.sky);
        c.options.invert_overlay_colour = row.invert;
        c.options.include_solar_system = row.include_solar_system;
        c.table.moon_illuminated_fraction = 0.0;
        c.table.rows[astro::object_sun] = offset_row(6.0 * hours, 0.0, 90.0 * deg, row.separation_deg * deg, 1.0);
        ASSERT_EQ(c.draw(astro::object_moon, BodyChart::row(6.0 * hours, 0.0, 384400.0)), 1);
        EXPECT_TRUE(pm::same_colour(c.at({100, 100}), row.disc)) << c.at({100, 100});
        EXPECT_TRUE(pm::same_colour(c.at({100, 130}), row.disc));
    }
}

TEST(BodySymbols, DiscColoursRadiiAndExtras) {
    // A 2 degree region on 200 pels: the planets are far below a pel and get their minimum
    // radius; the Sun's disc is half a degree wide.
    struct Row {
        int object;
        pm::ColourIndex disc;
        int radius;
    };
    const Row rows[] = {
        {astro::object_mercury, pm::CLR_PINK, 3},  {astro::object_venus, pm::CLR_CYAN, 3},
        {astro::object_neptune, pm::CLR_DARKCYAN, 4}, {astro::object_uranus, pm::CLR_PALEGRAY, 4},
        {astro::object_saturn, pm::CLR_DARKRED, 5}, {astro::object_jupiter, pm::CLR_BROWN, 5},
        {astro::object_mars, pm::CLR_RED, 3},      {astro::object_pluto, pm::CLR_DARKGRAY, 3},
        {astro::object_sun, pm::CLR_YELLOW, 26},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.object);
        BodyChart c(test::region_chart(6.0 * hours, 0.0, 2.0 * deg));
        c.table.sun_semidiameter_rad = 0.0046524;
        ASSERT_EQ(c.draw(row.object, BodyChart::row(6.0 * hours, 0.0, 1.0)), 1);
        const pm::Point at = c.pixels.at[static_cast<std::size_t>(row.object)];
        EXPECT_EQ(at, (pm::Point{100, 100}));
        // Straight down from the centre: the disc reaches `radius` pels.
        EXPECT_FALSE(pm::same_colour(c.at({at.x, at.y - row.radius}), pm::CLR_BLACK));
        EXPECT_TRUE(pm::same_colour(c.at({at.x, at.y - row.radius - 1}), pm::CLR_BLACK));
        EXPECT_TRUE(pm::same_colour(c.at({at.x, at.y - row.radius + 1}), row.disc));
        if (row.object == astro::object_sun) {
            EXPECT_TRUE(pm::same_colour(c.at({at.x, at.y - row.radius}), pm::CLR_RED));
            EXPECT_TRUE(pm::same_colour(c.at({at.x + row.radius, at.y}), pm::CLR_RED));
        }
        if (row.object == astro::object_saturn) {
            EXPECT_TRUE(pm::same_colour(c.at({at.x - 7, at.y + 2}), pm::CLR_BROWN));  // the ring's ends
            EXPECT_TRUE(pm::same_colour(c.at({at.x + 7, at.y - 2}), pm::CLR_BROWN));
        }
        if (row.object == astro::object_jupiter) {
            for (int x = at.x + 1; x <= at.x + 3; ++x)
                EXPECT_TRUE(pm::same_colour(c.at({x, at.y - 1}), pm::CLR_DARKRED));
        }
        EXPECT_EQ(c.ps.char_set(), 3);
        EXPECT_EQ(c.ps.mix(), pm::FM_DEFAULT);
    }
}

TEST(BodySymbols, RadiusFollowsTheApparentDiameter) {
    ChartGeometry g;
    layout_chart(g, {0, 0, 800, 800}, kind_region_x_size);  // a chart 798 pels wide
    astro::SolarSystemTable shared;
    shared.sun_semidiameter_rad = 0.0046524;
    shared.moon_semidiameter_rad = moon_semidiameter;
    // Jupiter 4.375 AU away is 45 arcseconds wide: 5 pels on a 1 degree field, 10 on 0.5.
    g.field_size = 1.0 * deg;
    EXPECT_EQ(body_radius_px(g, shared, astro::object_jupiter, 196.88 / 45.0), 5);
    g.field_size = 0.5 * deg;
    EXPECT_EQ(body_radius_px(g, shared, astro::object_jupiter, 196.88 / 45.0), 10);
    // The Moon and Sun from their semidiameters: 0.0045 rad on a 10 degree field, 20.6 pels.
    g.field_size = 10.0 * deg;
    EXPECT_EQ(body_radius_px(g, shared, astro::object_moon, 0.0), 21);
    EXPECT_EQ(body_radius_px(g, shared, astro::object_sun, 0.0), 21);
    // Below a pel: the minimum radius; the plain markers always 2.
    g.field_size = 90.0 * deg;
    EXPECT_EQ(body_radius_px(g, shared, astro::object_neptune, 30.0), 4);
    EXPECT_EQ(body_radius_px(g, shared, astro::object_moon, 0.0), 6);
    EXPECT_EQ(body_radius_px(g, shared, astro::object_elements_body, 0.1), 2);
    // A field of one arcsecond would make the Sun some 800 000 pels wide: kept to what the
    // arc multiplier can carry.
    g.field_size = 1.0 / 206264.8;
    EXPECT_EQ(body_radius_px(g, shared, astro::object_sun, 0.0), max_body_radius_px);
}

TEST(BodySymbols, TheSunFillsATinyFieldWithoutOverflow) {
    BodyChart c(test::region_chart(6.0 * hours, 0.0, 10.0 / 206264.8));
    c.table.sun_semidiameter_rad = 0.0046524;
    ASSERT_EQ(c.draw(astro::object_sun, BodyChart::row(6.0 * hours, 0.0, 1.0)), 1);
    EXPECT_EQ(c.pels(pm::CLR_YELLOW).size(), static_cast<std::size_t>(201 * 201));
}

// Pels of `colour` below the disc of radius r at `at` (where the names of Mars, Jupiter,
// Neptune and the Moon go).
std::size_t pels_below(const BodyChart& c, pm::Point at, int r, pm::ColourIndex colour) {
    std::size_t n = 0;
    for (const pm::Point& p : c.pels(colour))
        if (p.y < at.y - r - 1) ++n;
    return n;
}

TEST(BodyLabels, NamesAndPointNumbersWhereAndWhenTheyAreWritten) {
    BodyChart on(test::region_chart(6.0 * hours, 0.0, 10.0 * deg));
    on.options.planet_names = true;
    ASSERT_EQ(on.draw(astro::object_mars, BodyChart::row(6.0 * hours, 0.0, 1.0)), 1);
    EXPECT_GT(pels_below(on, {100, 100}, 3, pm::CLR_RED), 10u);

    BodyChart off(test::region_chart(6.0 * hours, 0.0, 10.0 * deg));
    ASSERT_EQ(off.draw(astro::object_mars, BodyChart::row(6.0 * hours, 0.0, 1.0)), 1);
    EXPECT_EQ(pels_below(off, {100, 100}, 3, pm::CLR_RED), 0u);
    // A track point carries its number whatever the name setting.
    ASSERT_EQ(off.draw(astro::object_mars, BodyChart::row(6.0 * hours, 0.0, 1.0), 7), 1);
    EXPECT_GT(pels_below(off, {100, 100}, 3, pm::CLR_RED), 10u);

    // Saturn's name is brown, right of and above the disc.
    BodyChart saturn(test::region_chart(6.0 * hours, 0.0, 10.0 * deg));
    saturn.options.planet_names = true;
    ASSERT_EQ(saturn.draw(astro::object_saturn, BodyChart::row(6.0 * hours, 0.0, 9.0)), 1);
    std::size_t brown_above = 0;
    for (const pm::Point& p : saturn.pels(pm::CLR_BROWN))
        if (p.y > 105 && p.x >= 105) ++brown_above;
    EXPECT_GT(brown_above, 10u);

    // A plain marker in the caller's colour, its label at (x + 4, y - 10).
    BodyChart comet(test::region_chart(6.0 * hours, 0.0, 10.0 * deg));
    comet.options.planet_names = true;
    comet.ps.set_colour(pm::CLR_GREEN);
    ASSERT_EQ(comet.draw(astro::object_elements_body, BodyChart::row(6.0 * hours, 0.0, 1.0), 0, "Halley"), 1);
    EXPECT_EQ(comet.pixels.at[plain_marker_body], (pm::Point{100, 100}));
    EXPECT_TRUE(pm::same_colour(comet.at({100, 102}), pm::CLR_GREEN));
    EXPECT_TRUE(pm::same_colour(comet.at({100, 103}), pm::CLR_BLACK));
    std::size_t label = 0;
    for (const pm::Point& p : comet.pels(pm::CLR_GREEN))
        if (p.x >= 104 && p.y < 100) ++label;
    EXPECT_GT(label, 10u);
}

TEST(BodyLabels, TrackPointsThatCarryTheName) {
    struct Row {
        int point_number;
        bool named;
    };
    const Row rows[] = {{0, true},   {1, true},   {2, false},  {9, false},
                        {10, true},  {11, false}, {20, true},  {35, false}};
    for (const Row& row : rows) {
        EXPECT_EQ(body_name_written(true, row.point_number), row.named) << row.point_number;
        EXPECT_FALSE(body_name_written(false, row.point_number)) << row.point_number;
    }
}

TEST(BodyVisibility, ChartEdgeRectangleAndAnimationMargins) {
    // A 10 degree circular chart reaches 5 degrees from its centre; during an animation
    // bodies keep 0.25 degrees from the edge and names another 0.77 degrees.
    struct Row {
        const char* what;
        bool rectangular;
        bool animating;
        double distance_deg;
        double pa_deg;
        bool drawn;
        bool named;
    };
    const Row rows[] = {
        // North of the centre, so that the name below the disc stays on the chart.
        {"inside", false, false, 4.9, 0.0, true, true},
        {"beyond the circle", false, false, 5.1, 0.0, false, false},
        {"animation: inside the margin", false, true, 2.0, 0.0, true, true},
        {"animation: near the edge, no name", false, true, 4.5, 0.0, true, false},
        {"animation: within the margin", false, true, 4.9, 0.0, false, false},
        // A rectangular chart reaches its corners, 7.07 degrees out, but nothing outside
        // its rectangle is drawn.
        {"rectangular, towards a corner", true, false, 6.5, 45.0, true, true},
        {"rectangular, beyond the side", true, false, 6.0, 0.0, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BodyChart c(test::region_chart(6.0 * hours, 0.0, 10.0 * deg, 201, row.rectangular));
        c.options.planet_names = true;
        c.request.simulation_running = row.animating;
        const astro::SolarSystemRow mars = offset_row(6.0 * hours, 0.0, row.pa_deg * deg, row.distance_deg * deg, 1.0);
        EXPECT_EQ(c.draw(astro::object_mars, mars), row.drawn ? 1 : 0);
        EXPECT_EQ(c.pixels.drawn[astro::object_mars], row.drawn);
        if (!row.drawn) {
            EXPECT_TRUE(c.pels(pm::CLR_RED).empty());
            continue;
        }
        const pm::Point at = c.pixels.at[astro::object_mars];
        EXPECT_EQ(pels_below(c, at, 3, pm::CLR_RED) > 0, row.named);
    }
}

// The whole sky on one chart: every body above the antipode of (0 h, 0) is on it.
ChartGeometry whole_sky_chart() { return test::region_chart(0.0, 0.0, 359.0 * deg, 401); }

astro::SolarSystemInputs chart_inputs(double jd) {
    astro::SolarSystemInputs in;
    in.chart_jd = jd;
    in.epoch_jd = astro::jd_j2000;
    in.included = astro::solar_system_inclusion(false, true, {});
    return in;
}

TEST(SolarSystemPhase, PlutoOnlyWithinItsYears) {
    struct Row {
        const char* when;
        double jd;
        bool pluto;
    };
    const Row rows[] = {{"1850", 2396758.5, false}, {"2000", 2451545.0, true}, {"2150", 2506331.5, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.when);
        BodyChart c(whole_sky_chart());
        const astro::SolarSystemTable t =
            plot_solar_system(c.ps, c.g, c.request, c.options, chart_inputs(row.jd), {}, c.pixels);
        EXPECT_TRUE(t.solar_system_computed);
        EXPECT_EQ(t.rows[astro::object_pluto].visible, row.pluto);
        EXPECT_EQ(c.pixels.drawn[astro::object_pluto], row.pluto);
        if (!row.pluto) {
            EXPECT_EQ(t.rows[astro::object_pluto].delta, astro::pluto_out_of_range_delta);
        }
        // The other bodies are there whatever the year (none lies at the antipode).
        for (int object = 1; object <= 10; ++object) {
            if (object != astro::object_pluto) {
                EXPECT_TRUE(t.rows[static_cast<std::size_t>(object)].visible) << object;
            }
        }
    }
}

TEST(SolarSystemPhase, StopsBetweenBodies) {
    BodyChart c(whole_sky_chart());
    c.request.plot_continue.store(false);
    const astro::SolarSystemTable t =
        plot_solar_system(c.ps, c.g, c.request, c.options, chart_inputs(2451545.0), {}, c.pixels);
    for (int object = 1; object <= 10; ++object) EXPECT_FALSE(t.rows[static_cast<std::size_t>(object)].visible);
    EXPECT_TRUE(test::drawn_pels(c.bitmap, pm::CLR_BLACK).empty());
}

TEST(SolarSystemPhase, JupiterAndSaturnAtTheirConjunctionOf2020) {
    // 2020 December 21, 18:00 UT: Jupiter passed 6.1 arcminutes south of Saturn (the
    // published geocentric minimum, near 18h UT), both near R.A. 20 h 10 m, Dec. -20.5 deg.
    const double jd = 2459205.25;
    BodyChart c(test::region_chart((20.0 + 10.0 / 60.0) * hours, -20.5 * deg, 1.0 * deg));
    const astro::SolarSystemTable t =
        plot_solar_system(c.ps, c.g, c.request, c.options, chart_inputs(jd), {}, c.pixels);
    ASSERT_TRUE(t.rows[astro::object_jupiter].visible);
    ASSERT_TRUE(t.rows[astro::object_saturn].visible);
    const pm::Point j = c.pixels.at[astro::object_jupiter];
    const pm::Point s = c.pixels.at[astro::object_saturn];
    // 198 pels per degree: 6.1 arcminutes are 20 pels.
    const double separation_arcmin = std::hypot(j.x - s.x, j.y - s.y) / 198.0 * 60.0;
    EXPECT_NEAR(separation_arcmin, 6.1, 0.5);
    EXPECT_LT(j.y, s.y);  // Jupiter south of Saturn on an upright chart
    EXPECT_TRUE(pm::same_colour(c.at(j), pm::CLR_BROWN));
    EXPECT_TRUE(pm::same_colour(c.at({s.x, s.y + 3}), pm::CLR_DARKRED));
}

astro::EphemerisTrackInputs track_inputs(int object, double start_jd, double step, int count) {
    astro::EphemerisTrackInputs in;
    in.object = object;
    in.start_jd = start_jd;
    in.step_days = step;
    in.count = count;
    in.epoch_jd = astro::jd_j2000;
    return in;
}

TEST(EphemerisTrack, PointsJoinedInTheBodysColourAndTheLastOneKept) {
    // Mars from 2020 September 1 every 10 days: it turns retrograde in Pisces.
    const astro::EphemerisTrackInputs in = track_inputs(astro::object_mars, 2459093.5, 10.0, 7);
    const astro::EphemerisTrack expected = astro::ephemeris_track_positions(in);
    ASSERT_EQ(expected.points.size(), 7u);
    const astro::SolarSystemRow& middle = expected.points[3].body.row;
    BodyChart c(test::region_chart(middle.ra_rad, middle.dec_rad, 20.0 * deg));
    const astro::SolarSystemRow sun_before = c.table.rows[astro::object_sun];
    const EphemerisTrackResult r = plot_ephemeris_track(c.ps, c.g, c.request, c.options, c.table, in, {}, c.pixels);
    EXPECT_EQ(r.points_drawn, 7);
    EXPECT_TRUE(r.last_visible);
    EXPECT_FALSE(r.invalid_numbers);
    // Every point where the projection puts it, and red pels half-way between neighbours.
    const double limit = visible_distance_and_scale(c.g).visible_distance;
    std::vector<ChartPoint> at;
    for (const astro::EphemerisTrackPoint& p : expected.points)
        at.push_back(project_to_chart(c.g, p.body.row.ra_rad, p.body.row.dec_rad, limit, false));
    for (const ChartPoint& p : at) EXPECT_TRUE(pm::same_colour(c.at({p.x, p.y}), pm::CLR_RED));
    EXPECT_EQ(c.pixels.at[astro::object_mars], (pm::Point{at.back().x, at.back().y}));
    for (std::size_t i = 1; i < at.size(); ++i) {
        const pm::Point mid{(at[i - 1].x + at[i].x) / 2, (at[i - 1].y + at[i].y) / 2};
        bool red_near = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) red_near |= pm::same_colour(c.at({mid.x + dx, mid.y + dy}), pm::CLR_RED);
        EXPECT_TRUE(red_near) << "between points " << i << " and " << i + 1;
    }
    // The tracked body's row is its last point; the Sun's row is untouched.
    EXPECT_EQ(c.table.rows[astro::object_mars].ra_rad, expected.points.back().body.row.ra_rad);
    EXPECT_EQ(c.table.rows[astro::object_sun].ra_rad, sun_before.ra_rad);
}

TEST(EphemerisTrack, StepZeroDrawsOnePlaceWithoutLinesOrNumbers) {
    const astro::EphemerisTrackInputs in = track_inputs(astro::object_mars, 2459093.5, 0.0, 3);
    const astro::SolarSystemRow first = astro::ephemeris_track_positions(in).points.front().body.row;
    BodyChart c(test::region_chart(first.ra_rad, first.dec_rad, 20.0 * deg));
    const EphemerisTrackResult r = plot_ephemeris_track(c.ps, c.g, c.request, c.options, c.table, in, {}, c.pixels);
    EXPECT_EQ(r.points_drawn, 3);
    for (const pm::Point& p : c.pels(pm::CLR_RED)) EXPECT_LE(std::abs(p.x - 100) + std::abs(p.y - 100), 6);
}

TEST(EphemerisTrack, PlutoStopsAtTheEndOfItsSeries) {
    // From 250 days before 2100 January 1 every 100 days: three points, then the limit.
    const astro::EphemerisTrackInputs in = track_inputs(astro::object_pluto, astro::pluto_last_jd - 250.0, 100.0, 10);
    BodyChart c(whole_sky_chart());
    const EphemerisTrackResult r = plot_ephemeris_track(c.ps, c.g, c.request, c.options, c.table, in, {}, c.pixels);
    EXPECT_EQ(r.points_drawn, 3);
    EXPECT_FALSE(r.invalid_numbers);
}

TEST(EphemerisTrack, MoonTrackLeavesTheChartsPhaseAndSun) {
    BodyChart c(whole_sky_chart());
    c.table = plot_solar_system(c.ps, c.g, c.request, c.options, chart_inputs(2451545.0), {}, c.pixels);
    const astro::SolarSystemTable before = c.table;
    const astro::EphemerisTrackInputs in = track_inputs(astro::object_moon, 2451545.0, 1.0, 5);
    const EphemerisTrackResult r = plot_ephemeris_track(c.ps, c.g, c.request, c.options, c.table, in, {}, c.pixels);
    EXPECT_EQ(r.points_drawn, 5);
    EXPECT_EQ(c.table.moon_illuminated_fraction, before.moon_illuminated_fraction);
    EXPECT_EQ(c.table.moon_semidiameter_rad, before.moon_semidiameter_rad);
    EXPECT_EQ(c.table.sun_semidiameter_rad, before.sun_semidiameter_rad);
    EXPECT_EQ(c.table.rows[astro::object_sun].ra_rad, before.rows[astro::object_sun].ra_rad);
    EXPECT_EQ(c.table.rows[astro::object_moon].ra_rad, astro::ephemeris_track_positions(in).points.back().body.row.ra_rad);
}

}  // namespace
}  // namespace vespra::chart
