// The star phase over small catalogue files written by the tests: limits, the header
// test, the right-ascension window and its stop, catalogue selection, labels, messages,
// interim refreshes, a stop between objects, and positions on horizon charts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "astro/horizontal.h"
#include "astro/julian_day.h"
#include "astro/precession.h"
#include "astro/refraction.h"
#include "astro/space_motion.h"
#include "chart/chart_reductions.h"
#include "chart/projection.h"
#include "chart/star_plotting.h"
#include "fixtures/stars_dso/catalogue_fixture.h"
#include "pm/dos/file_search.h"
#include "pm/gpi/font.h"
#include "pm/win/message_box.h"

namespace vespra::chart {
namespace {

using test::deg;
using test::hours;
using test::StarFixture;

constexpr double whole_circle = 2.0 * test::pi - 1e-10;

struct StarChart {
    explicit StarChart(ChartGeometry geometry = test::region_chart(6.0 * hours, 0.0, 20.0 * deg))
        : g(geometry), bitmap(g.chart_width + 2, g.chart_height + 2, pm::CLR_BLACK), ps(bitmap),
          files({dir.path()}) {
        test::start_request(request, window);
    }
    StarPlotResult plot(double ra_from = 0.0, double ra_to = whole_circle) {
        return plot_stars(ps, g, request, options, files, messages, ra_from, ra_to);
    }
    // Where a fixture star lands (its J2000 position as stored, on an equatorial chart).
    ChartPoint where(const StarFixture& s) const {
        return project_to_chart(g, test::star_ra_as_stored(s.ra_rad), test::star_dec_as_stored(s.dec_rad),
                                visible_distance_and_scale(g).visible_distance, false);
    }
    bool drawn_at(const ChartPoint& p) const {
        return !pm::same_colour(*bitmap.colour_at(p.x, p.y), pm::CLR_BLACK);
    }
    bool labels_font_available() { return ps.create_logical_font(star_label_font_id, pm::FontAttributes{"Tms Rmn", 8, 0}); }

    test::TempDir dir;
    ChartGeometry g;
    pm::Bitmap bitmap;
    pm::PresentationSpace ps;
    pm::FileSearch files;
    test::RecordingPlotWindow window;
    PlotRequest request;
    pm::RecordingMessageBoxes messages;
    StarPlotOptions options;
};

StarFixture star_at(double ra, double dec, std::int16_t magnitude = 350, std::int32_t number = 0) {
    StarFixture s;
    s.ra_rad = ra;
    s.dec_rad = dec;
    s.magnitude_mag100 = magnitude;
    s.number = number;
    return s;
}

TEST(StarPlotting, FaintAndBrightLimits) {
    StarChart c;
    const std::vector<StarFixture> stars = {
        star_at(6.0 * hours, -6.0 * deg, 500),  // exactly at the faint limit: drawn
        star_at(6.0 * hours, -3.0 * deg, 501),  // one hundredth fainter: not
        star_at(6.0 * hours, 3.0 * deg, -50),   // brighter than the bright limit: not
        star_at(6.0 * hours, 6.0 * deg, -20),   // at the bright limit: drawn
    };
    test::write_star_file(c.dir / "YALE.DAT", stars);
    c.options.star_limit_mag100 = 500;
    c.options.bright_limit_on = true;
    c.options.bright_limit_mag100 = -20;
    const StarPlotResult result = c.plot();
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.stars_drawn, 2);
    EXPECT_TRUE(c.drawn_at(c.where(stars[0])));
    EXPECT_FALSE(c.drawn_at(c.where(stars[1])));
    EXPECT_FALSE(c.drawn_at(c.where(stars[2])));
    EXPECT_TRUE(c.drawn_at(c.where(stars[3])));
    EXPECT_TRUE(c.messages.shown.empty());
}

TEST(StarPlotting, HeaderMagnitudesDecideWhetherAFileIsRead) {
    struct Row {
        std::int16_t brightest, second_bound;
        bool bright_limit_on;
        std::int16_t bright_limit;
        bool read;
    };
    const std::vector<Row> rows = {
        {499, 499, false, -200, true},   // the faint limit 500 reaches the file's brightest star
        {500, 500, false, -200, false},  // the faint limit must be greater than the brightest
        {600, -300, true, -100, true},   // second <= bright limit <= brightest
        {600, -50, true, -100, false},   // the bright limit lies outside the file's range
    };
    for (const Row& row : rows) {
        StarChart c;
        test::write_star_file(c.dir / "YALE.DAT", {star_at(6.0 * hours, 0.0, 700)}, 30, row.brightest,
                              row.second_bound);
        c.options.bright_limit_on = row.bright_limit_on;
        c.options.bright_limit_mag100 = row.bright_limit;
        EXPECT_EQ(c.plot().records_read, row.read ? 1 : 0) << row.brightest << " " << row.second_bound;
    }
}

TEST(StarPlotting, RectangularChartSkipsStarsOutsideItsRectangle) {
    StarChart c(test::region_chart(6.0 * hours, 0.0, 20.0 * deg, 201, true));
    const std::vector<StarFixture> stars = {
        star_at(6.0 * hours, 11.0 * deg),               // inside the corner distance, above the top
        star_at(6.0 * hours + 9.0 * deg, 9.0 * deg),    // in the upper-left corner area
    };
    test::write_star_file(c.dir / "YALE.DAT", stars);
    EXPECT_EQ(c.plot().stars_drawn, 1);
    EXPECT_TRUE(c.drawn_at(c.where(stars[1])));
}

// A window from 23 h to 1 h is plotted by two calls; every star near 0 h is drawn once, and
// the second call stops reading at the first star past its end.
TEST(StarPlotting, WrappedWindowDrawsEachStarOnceAndStopsAtTheWindowEnd) {
    StarChart c(test::region_chart(0.0, 0.0, 20.0 * deg));
    const std::vector<StarFixture> stars = {
        star_at(0.1 * hours, 2.0 * deg), star_at(0.5 * hours, -2.0 * deg), star_at(2.0 * hours, 0.0),
        star_at(23.5 * hours, 1.0 * deg), star_at(23.9 * hours, -1.0 * deg),
    };
    test::write_star_file(c.dir / "YALE.DAT", stars);
    const StarPlotResult first = c.plot(23.0 * hours, whole_circle);
    const StarPlotResult second = c.plot(0.0, 1.0 * hours);
    EXPECT_EQ(first.stars_drawn + second.stars_drawn, 4);
    EXPECT_EQ(first.stars_drawn, 2);
    // 0.1 h, 0.5 h, then 2 h lies past the window's end and ends the file.
    EXPECT_EQ(second.records_read, 3);
    for (int i : {0, 1, 3, 4}) EXPECT_TRUE(c.drawn_at(c.where(stars[i]))) << i;
    ASSERT_EQ(c.window.statuses.size(), 2u);
    EXPECT_NE(c.window.statuses[0].find("YALE: R.A. 23.00 --> 24.00 Hours ("), std::string::npos);
    EXPECT_NE(c.window.statuses[1].find("YALE: R.A. 0.00 --> 1.00 Hours ("), std::string::npos);
}

TEST(StarPlotting, StatusLineText) {
    EXPECT_EQ(catalogue_status_text("SAO3.DAT", "/data/SAO3.DAT", 1.0 * hours, 2.5 * hours),
              "Drawing in progress..Plotting SAO3: R.A. 1.00 --> 2.50 Hours (/data/SAO3.DAT)");
}

TEST(StarPlotting, SelectedCatalogues_AndOnlyYaleDuringASimulation) {
    StarChart c;
    const StarFixture yale = star_at(6.0 * hours, 2.0 * deg);
    const StarFixture star1 = star_at(6.0 * hours, -2.0 * deg);
    test::write_star_file(c.dir / "YALE.DAT", {yale});
    test::write_star_file(c.dir / "STAR1.DAT", {star1});
    c.options.db_yale = false;
    c.options.db_star1 = true;
    EXPECT_EQ(c.plot().stars_drawn, 1);
    EXPECT_FALSE(c.drawn_at(c.where(yale)));
    EXPECT_TRUE(c.drawn_at(c.where(star1)));

    StarChart sim;
    test::write_star_file(sim.dir / "YALE.DAT", {yale});
    test::write_star_file(sim.dir / "STAR1.DAT", {star1});
    sim.options.db_yale = false;
    sim.options.db_star1 = true;
    sim.request.simulation_running = true;
    EXPECT_EQ(sim.plot().stars_drawn, 1);
    EXPECT_TRUE(sim.drawn_at(sim.where(yale)));
    EXPECT_FALSE(sim.drawn_at(sim.where(star1)));
}

TEST(StarPlotting, ShortSaoRecordsAreRead) {
    StarChart c;
    const StarFixture s = star_at(6.0 * hours, 1.0 * deg, 650, 113271);
    test::write_star_file(c.dir / "SAO2.DAT", {s}, 16);
    c.options.db_yale = false;
    c.options.db_sao = true;
    c.options.star_limit_mag100 = 900;
    const StarPlotResult result = c.plot();
    EXPECT_EQ(result.stars_drawn, 1);
    EXPECT_TRUE(c.drawn_at(c.where(s)));
    // The other five SAO files are missing: passed over silently.
    EXPECT_TRUE(c.messages.shown.empty());
}

TEST(StarPlotting, MissingYaleFileShowsMessage215AndEndsThePlot) {
    StarChart c;
    c.options.db_star1 = true;
    test::write_star_file(c.dir / "STAR1.DAT", {star_at(6.0 * hours, 0.0)});
    const StarPlotResult result = c.plot();
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.stars_drawn, 0);
    EXPECT_EQ(c.messages.ids(), std::vector<int>{215});
    EXPECT_EQ(c.window.close_requests, 1);
    EXPECT_FALSE(c.request.continues());
}

// The countdown starts at the faint limit in whole magnitudes (5), then counts
// (faint - bright limit) / 100 = 7 symbols between interim refreshes; a stop requested
// by the window ends the pass before the next record.
TEST(StarPlotting, InterimRefreshCountdownAndStopBetweenObjects) {
    std::vector<StarFixture> stars;
    for (int i = 0; i < 20; ++i) stars.push_back(star_at(6.0 * hours + (i - 10) * 0.5 * deg, 0.0));
    {
        StarChart c;
        test::write_star_file(c.dir / "YALE.DAT", stars);
        EXPECT_EQ(c.plot().stars_drawn, 20);
        EXPECT_EQ(c.window.repaints, 3);  // after symbols 5, 12 and 19
    }
    {
        StarChart c;
        test::write_star_file(c.dir / "YALE.DAT", stars);
        c.options.suppress_interim_refresh = true;
        c.plot();
        EXPECT_EQ(c.window.repaints, 0);
    }
    {
        StarChart c;
        test::write_star_file(c.dir / "YALE.DAT", stars);
        c.window.on_repaint = [&c] { c.request.plot_continue.store(false); };
        const StarPlotResult result = c.plot();
        EXPECT_EQ(result.stars_drawn, 5);
        EXPECT_EQ(result.records_read, 5);
    }
}

// Labels are compared with the texts drawn at their expected places in the same font.
class StarLabels : public ::testing::Test {
protected:
    void SetUp() override {
        if (!c.labels_font_available() || !reference_ps.create_logical_font(star_label_font_id, pm::FontAttributes{"Tms Rmn", 8, 0}))
            GTEST_SKIP() << "no font for the labels";
        reference_ps.set_char_set(star_label_font_id);
        metrics = reference_ps.font_metrics();
    }
    // The reference: the star's single white pel and the label texts in cyan.
    void expect_labels(const StarFixture& s, const std::vector<std::pair<pm::Point, std::string>>& texts) {
        const ChartPoint p = c.where(s);
        reference_ps.set_colour(pm::CLR_WHITE);
        reference_ps.set_pel(pm::Point{p.x, p.y});
        reference_ps.set_colour(pm::CLR_CYAN);
        for (const auto& [offset, text] : texts)
            reference_ps.char_string_at(pm::Point{p.x + offset.x, p.y + offset.y}, text);
        EXPECT_TRUE(c.bitmap == reference) << "labels differ from the reference drawing";
    }
    StarChart c;
    pm::Bitmap reference{c.bitmap.width(), c.bitmap.height(), pm::CLR_BLACK};
    pm::PresentationSpace reference_ps{reference};
    pm::FontMetrics metrics;
};

TEST_F(StarLabels, BrightStarNumberStandsLeftOfTheSymbolBelowItsCentreLine) {
    const StarFixture s = star_at(6.0 * hours, 0.0, 350, -1234);
    test::write_star_file(c.dir / "YALE.DAT", {s});
    c.options.star_catalogue_numbers = true;
    c.plot();
    const int w = metrics.average_char_width;
    expect_labels(s, {{pm::Point{-(6 + 2) * w, -metrics.lowercase_ascent}, "bs1234"}});
}

TEST_F(StarLabels, SaoNumberStandsLeftOfTheSymbolAboveItsCentreLine) {
    const StarFixture s = star_at(6.0 * hours, 0.0, 350, 308);
    test::write_star_file(c.dir / "YALE.DAT", {s});
    c.options.star_catalogue_numbers = true;
    c.plot();
    const int w = metrics.average_char_width;
    expect_labels(s, {{pm::Point{-(6 + 2) * w, metrics.max_baseline_extent / 2}, "sao308"}});
}

TEST_F(StarLabels, DesignationAndCommonName) {
    StarFixture s = star_at(6.0 * hours, 0.0, 350);
    s.designation = 2;
    s.name_line = 2;
    test::write_star_file(c.dir / "YALE.DAT", {s});
    // Record 2: Flamsteed 3 + 256 (flag bit 4), alpha with superscript 2, Lyra.
    test::write_designation_file(c.dir / "YALE.CON", {{7, 2, 60, 0}, {3, 1, 51, 0x12}});
    test::write_text(c.dir / "YALE.NAM", "*placeholder\nVega\nDeneb\n");
    c.options.star_bayer = true;
    c.options.star_flamsteed = true;
    c.options.star_common_names = true;
    c.plot();
    const int w = metrics.average_char_width;
    expect_labels(s, {{pm::Point{w, -metrics.lowercase_ascent}, "259 alf2"},
                      {pm::Point{w, metrics.max_baseline_extent / 2}, "Vega"}});
    EXPECT_TRUE(c.messages.shown.empty());
}

// A missing designation file leaves out only the designations, a missing names file only
// the common names; each is reported once per pass however many stars ask.
TEST_F(StarLabels, AMissingNamesFileLeavesOutOnlyItsOwnLabels) {
    StarFixture a = star_at(6.0 * hours, 0.0, 350);
    StarFixture b = star_at(6.0 * hours, 2.0 * deg, 360);
    a.designation = 2;
    a.name_line = 2;
    b.designation = 1;
    b.name_line = 1;
    const int w = metrics.average_char_width;
    {
        SCOPED_TRACE("no YALE.CON");
        test::write_star_file(c.dir / "YALE.DAT", {a, b});
        test::write_text(c.dir / "YALE.NAM", "Deneb\nVega\n");
        c.options.star_bayer = true;
        c.options.star_common_names = true;
        c.plot();
        EXPECT_EQ(c.messages.ids(), std::vector<int>{216});
        reference_ps.set_colour(pm::CLR_CYAN);
        for (const auto& [star, name] : {std::pair{a, "Vega"}, std::pair{b, "Deneb"}}) {
            const ChartPoint p = c.where(star);
            reference_ps.char_string_at(pm::Point{p.x + w, p.y + metrics.max_baseline_extent / 2}, name);
        }
        EXPECT_EQ(test::pels_of(c.bitmap, pm::CLR_CYAN), test::pels_of(reference, pm::CLR_CYAN));
        EXPECT_FALSE(test::pels_of(reference, pm::CLR_CYAN).empty());
    }
    StarChart d;
    ASSERT_TRUE(d.labels_font_available());
    {
        SCOPED_TRACE("no YALE.NAM");
        test::write_star_file(d.dir / "YALE.DAT", {a, b});
        test::write_designation_file(d.dir / "YALE.CON", {{7, 2, 60, 0}, {3, 1, 51, 0x12}});
        d.options.star_bayer = true;
        d.options.star_common_names = true;
        d.plot();
        EXPECT_EQ(d.messages.ids(), std::vector<int>{216});
        EXPECT_FALSE(test::pels_of(d.bitmap, pm::CLR_CYAN).empty());  // the Bayer letters
    }
}

TEST_F(StarLabels, WhiteSkyLabelsAreDarkBlue) {
    const StarFixture s = star_at(6.0 * hours, 0.0, 350, -7001);
    test::write_star_file(c.dir / "YALE.DAT", {s});
    c.options.star_catalogue_numbers = true;
    c.options.sky_colour = pm::CLR_WHITE;
    c.plot();
    EXPECT_FALSE(test::pels_of(c.bitmap, pm::CLR_DARKBLUE).empty());
    EXPECT_TRUE(test::pels_of(c.bitmap, pm::CLR_CYAN).empty());
}

// During a full-refresh animation no label is written within a tenth of the field of the
// visible edge; in photographic-exposure mode none at all.
TEST_F(StarLabels, AnimationsKeepLabelsClearOfTheEdge) {
    const StarFixture centre = star_at(6.0 * hours, 0.0, 350, -1);
    const StarFixture edge = star_at(6.0 * hours, 9.5 * deg, 350, -2);  // 0.5 deg inside the 10 deg edge
    test::write_star_file(c.dir / "YALE.DAT", {centre, edge});
    c.options.star_catalogue_numbers = true;
    c.request.simulation_running = true;
    c.plot();
    const int w = metrics.average_char_width;
    const ChartPoint e = c.where(edge);
    reference_ps.set_colour(pm::CLR_WHITE);
    reference_ps.set_pel(pm::Point{e.x, e.y});
    expect_labels(centre, {{pm::Point{-(3 + 2) * w, -metrics.lowercase_ascent}, "bs1"}});

    StarChart photographic;
    test::write_star_file(photographic.dir / "YALE.DAT", {centre, edge});
    ASSERT_TRUE(photographic.labels_font_available());
    photographic.options.star_catalogue_numbers = true;
    photographic.options.sim_mode = sim_mode_photographic;
    photographic.request.simulation_running = true;
    EXPECT_EQ(photographic.plot().stars_drawn, 2);
    EXPECT_TRUE(test::pels_of(photographic.bitmap, pm::CLR_CYAN).empty());
}

TEST(StarPlotting, MissingNamesFileShowsMessage216OnceAndStarsStayUnlabelled) {
    StarChart c;
    StarFixture a = star_at(6.0 * hours, 1.0 * deg);
    StarFixture b = star_at(6.0 * hours, -1.0 * deg);
    a.name_line = 1;
    b.name_line = 2;
    test::write_star_file(c.dir / "YALE.DAT", {a, b});
    ASSERT_TRUE(c.labels_font_available());
    c.options.star_common_names = true;
    const StarPlotResult result = c.plot();
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(result.stars_drawn, 2);
    EXPECT_EQ(c.messages.ids(), std::vector<int>{216});
    EXPECT_TRUE(c.request.continues());
    EXPECT_TRUE(test::pels_of(c.bitmap, pm::CLR_CYAN).empty());
}

// With proper motion on, a star is moved to the chart instant (unless the SAO files are
// selected, whose records carry no motion); the magnitude test follows the motion.
TEST(StarPlotting, ProperMotionMovesStarsToTheChartInstant) {
    StarFixture s = star_at(6.0 * hours, 0.0, 350);
    s.pm_dec = 10000;  // 10000" per century
    const double chart_jd = astro::jd_j2000 + 3.0 * 36525.0;
    auto plot_with = [&](bool db_sao) {
        auto c = std::make_unique<StarChart>();
        test::write_star_file(c->dir / "YALE.DAT", {s});
        c->options.db_sao = db_sao;
        c->request.reductions = prepare_chart_reductions(chart_jd, astro::jd_j2000, astro::Observer{}, true, false, true);
        c->plot();
        return c;
    };
    const auto moved = plot_with(false);
    // 3 centuries x 10000" along the meridian of a star at unknown (large) distance: the
    // direction turns by atan(30000").
    const double vd = visible_distance_and_scale(moved->g).visible_distance;
    const ChartPoint there =
        project_to_chart(moved->g, test::star_ra_as_stored(s.ra_rad), std::atan(30000.0 / 3600.0 * deg), vd, false);
    EXPECT_TRUE(moved->drawn_at(there));
    EXPECT_FALSE(moved->drawn_at(moved->where(s)));
    const auto still = plot_with(true);
    EXPECT_TRUE(still->drawn_at(still->where(s)));
}

// On a horizon chart altitude and azimuth come from the position of date: the epoch
// position is precessed to the chart instant before it is turned into horizontal
// coordinates; stars below the horizon are left out.
TEST(StarPlotting, HorizonChartUsesThePositionOfDate) {
    ChartGeometry g;
    layout_chart(g, WindowRect{0, 0, 401, 401}, kind_horizon_south);
    apply_horizon_half_disc(g);
    g.horizon_chart = true;
    g.centre_az = test::pi;
    g.centre_alt = 0.0;
    const astro::Observer observer{50.0 * deg, 0.0, 0.0, 10.0, 1013.3};
    g.field_size = test::pi + 2.0 * astro::refraction(0.0, observer.temperature_c, observer.pressure_mbar);
    StarChart c(g);
    const double chart_jd = astro::julian_day_from_date(2500, 1, 1, 0, 0, 0);
    c.request.reductions = prepare_chart_reductions(chart_jd, astro::jd_j2000, observer, false, false, false);

    // Place a star due south at altitude 30 degrees for the chart instant (of date), and
    // another one below the horizon.
    const astro::EquatorialPosition of_date = astro::horizontal_to_equatorial(chart_jd, 30.0 * deg, test::pi, observer);
    double ra = of_date.ra_rad, dec = of_date.dec_rad;
    astro::precess_equatorial(chart_jd, astro::jd_j2000, ra, dec);
    const StarFixture up = star_at(ra, dec);
    const astro::EquatorialPosition below = astro::horizontal_to_equatorial(chart_jd, -10.0 * deg, test::pi, observer);
    test::write_star_file(c.dir / "YALE.DAT", {up, star_at(below.ra_rad, below.dec_rad)});
    EXPECT_EQ(c.plot().stars_drawn, 1);

    auto horizontal_point = [&](double ra_of_date, double dec_of_date) {
        const astro::HorizontalPosition h = astro::equatorial_to_horizontal(chart_jd, ra_of_date, dec_of_date, observer);
        const double alt = h.altitude_rad + astro::refraction(h.altitude_rad, observer.temperature_c, observer.pressure_mbar);
        return project_to_chart(c.g, h.azimuth_rad, alt, 10.0, true);
    };
    double ra_date = test::star_ra_as_stored(ra), dec_date = test::star_dec_as_stored(dec);
    astro::precess_equatorial(astro::jd_j2000, chart_jd, ra_date, dec_date);
    const ChartPoint expected = horizontal_point(ra_date, dec_date);
    const ChartPoint naive = horizontal_point(test::star_ra_as_stored(ra), test::star_dec_as_stored(dec));
    ASSERT_GT(std::hypot(expected.x - naive.x, expected.y - naive.y), 5.0);
    EXPECT_TRUE(c.drawn_at(expected));
    EXPECT_FALSE(c.drawn_at(naive));
}

}  // namespace
}  // namespace vespra::chart
