// The deep-sky phase over small catalogue files written by the tests: the magnitude and
// type selection, objects at the edge of the chart, labels, messages 217 and 218, a stop
// between objects and the horizon.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "astro/horizontal.h"
#include "astro/julian_day.h"
#include "astro/refraction.h"
#include "chart/chart_reductions.h"
#include "chart/deep_sky_plotting.h"
#include "chart/projection.h"
#include "fixtures/stars_dso/catalogue_fixture.h"
#include "pm/dos/file_search.h"
#include "pm/gpi/font.h"
#include "pm/win/message_box.h"

namespace vespra::chart {
namespace {

using test::deg;
using test::DeepSkyFixture;
using test::hours;

// Just short of a full turn, so the upper bound stays distinct from 0 if right ascensions are
// reduced to one turn. Together with ra_from 0 it makes the default window of plot() take in the
// whole sky.
constexpr double whole_circle = 2.0 * test::pi - 1e-10;

// One chart with its own directory, bitmap, request and recorders. A test writes its catalogue
// files into dir, sets options, and then calls plot(). Drawing accumulates on the one bitmap, so
// tests that go through rows build a new chart for each row.
struct DeepSkyChart {
    // The default region chart is 20 degrees wide and centred on 6 h, 0 degrees, so its edge lies
    // 10 degrees from the centre. The distances in the tests below are chosen around that figure.
    explicit DeepSkyChart(ChartGeometry geometry = test::region_chart(6.0 * hours, 0.0, 20.0 * deg))
        : g(geometry), bitmap(g.chart_width + 2, g.chart_height + 2, pm::CLR_BLACK), ps(bitmap),
          files({dir.path()}) {
        test::start_request(request, window);
        options.highlight_photos = false;
    }
    DeepSkyPlotResult plot(double ra_from = 0.0, double ra_to = whole_circle) {
        return plot_deep_sky(ps, g, request, options, files, messages, ra_from, ra_to);
    }
    // Takes the coordinates as the file stores them, not the fixture's full-precision values. The
    // expected pel then carries the same storage rounding as the plotted one, which matters when
    // bitmaps are compared pel for pel.
    ChartPoint where(const DeepSkyFixture& o) const {
        return project_to_chart(g, test::deep_sky_ra_as_stored(o.ra_rad), test::deep_sky_dec_as_stored(o.dec_rad),
                                10.0, false);
    }
    // More than a query: it creates the label font under the id the plot uses, so it has to run on
    // a space before labels can be expected there.
    bool font_available(pm::PresentationSpace& space) {
        return space.create_logical_font(deep_sky_label_font_id, pm::FontAttributes{"Helv", 8, 0});
    }

    // Members are constructed in this order whatever the initialiser list says: files needs dir,
    // bitmap takes its size from g, and ps draws on bitmap. Moving one of them ahead of what it
    // depends on would read an unconstructed member.
    test::TempDir dir;
    ChartGeometry g;
    pm::Bitmap bitmap;
    pm::PresentationSpace ps;
    pm::FileSearch files;
    test::RecordingPlotWindow window;
    PlotRequest request;
    pm::RecordingMessageBoxes messages;
    DeepSkyPlotOptions options;
};

// Both axes get the value of major, in tenths of an arc minute, so the default 50 is a round
// object 5.0' across. A test that needs an ellipse changes minor_01arcmin afterwards.
DeepSkyFixture object_at(double ra, double dec, std::int16_t number, std::uint8_t magnitude_mag10 = 40,
                         char type = 'N', std::int16_t major = 50) {
    DeepSkyFixture o;
    o.ra_rad = ra;
    o.dec_rad = dec;
    o.number = number;
    o.magnitude_mag10 = magnitude_mag10;
    o.type_code = type;
    o.major_01arcmin = major;
    o.minor_01arcmin = major;
    return o;
}

// Dark objects (magnitude 0) only with dark nebulae on, objects of unknown magnitude (255)
// only with unknown magnitudes on, whatever the limits; others within the limits.
TEST(DeepSkyPlotting, MagnitudeSelection) {
    struct Row {
        std::uint8_t magnitude_mag10;
        char type;
        bool dark_nebulae, unknown_magnitude, bright_limit_on;
        bool drawn;
    };
    const std::vector<Row> rows = {
        {50, 'N', false, false, false, true},   // 5.0 at the faint limit 5.00
        {51, 'N', false, false, false, false},  // 5.1
        {0, 'd', false, false, false, false},   {0, 'd', true, false, false, true},
        {255, 'X', false, false, false, false}, {255, 'X', false, true, false, true},
        {10, 'N', false, false, true, false},   // 1.0 is brighter than the bright limit 2.00
        {20, 'N', false, false, true, true},
        {50, 'x', false, false, false, false},  // not a type code
    };
    for (const Row& row : rows) {
        DeepSkyChart c;
        test::write_deep_sky_file(c.dir / "NGC.DAT", {object_at(6.0 * hours, 0.0, 1, row.magnitude_mag10, row.type)});
        c.options.dso_dark_nebulae = row.dark_nebulae;
        c.options.dso_unknown_magnitude = row.unknown_magnitude;
        c.options.bright_limit_on = row.bright_limit_on;
        // Set for every row but effective only where bright_limit_on is true. The catalogue holds
        // tenths and the limit hundredths: 10 becomes 100, brighter than 200, and is left out,
        // while 20 becomes 200, equals the limit and is drawn. Both limits are therefore
        // inclusive.
        c.options.bright_limit_mag100 = 200;
        EXPECT_EQ(c.plot().objects_drawn, row.drawn ? 1 : 0)
            << int(row.magnitude_mag10) << " " << row.type << " dark " << row.dark_nebulae << " unknown "
            << row.unknown_magnitude;
    }
}

// A large object whose centre lies just outside the visible distance reaches into the
// chart and is drawn, without labels; a small one there is not drawn.
// The point at angular distance d from (ra, dec) along position angle pa, radians.
void offset_along(double ra, double dec, double pa, double d, double& ra2, double& dec2) {
    // Cosine rule for the side opposite the position angle. From declination 0 with d = 10.3
    // degrees and pa = 45 degrees it gives asin(0.1788 * 0.7071), about 7.26 degrees.
    dec2 = std::asin(std::sin(dec) * std::cos(d) + std::cos(dec) * std::sin(d) * std::cos(pa));
    // atan2 keeps the quadrant of the right ascension difference, about 7.32 degrees in the same
    // example. The sum is not reduced to one turn, which is harmless for starting points near 6 h.
    ra2 = ra + std::atan2(std::sin(pa) * std::sin(d) * std::cos(dec), std::cos(d) - std::sin(dec) * std::sin(dec2));
}

TEST(DeepSkyPlotting, LargeObjectJustOutsideTheChartIsDrawnWithoutLabels) {
    DeepSkyChart c;
    // 10.3 degrees from the centre towards the north-east and the south-east, where the
    // chart's square still holds them: 0.3 degree beyond the visible distance.
    double ra_ne = 0.0, dec_ne = 0.0, ra_se = 0.0, dec_se = 0.0;
    offset_along(6.0 * hours, 0.0, 45.0 * deg, 10.3 * deg, ra_ne, dec_ne);
    offset_along(6.0 * hours, 0.0, 135.0 * deg, 10.3 * deg, ra_se, dec_se);
    // The semi-axis of 1 degree bridges the 0.3 degree beyond the visible distance and reaches
    // some 0.7 degree inside it. The 5' of the small object, about 0.08 degree, falls short.
    const DeepSkyFixture large = object_at(ra_ne, dec_ne, 1, 40, 'N', 1200);  // 1 deg semi-axis
    const DeepSkyFixture small = object_at(ra_se, dec_se, 2, 40, 'N', 100);   // 5' semi-axis
    test::write_deep_sky_file(c.dir / "NGC.DAT", {large, small});
    // With the font present and the names switched on, a missing label can only come from the
    // object's place, not from a lack of means to write it.
    ASSERT_TRUE(c.font_available(c.ps));
    c.options.deep_sky_catalogue_names = true;
    EXPECT_EQ(c.plot().objects_drawn, 1);
    // Without this check the loop below would also pass on an empty bitmap.
    EXPECT_FALSE(test::drawn_pels(c.bitmap, pm::CLR_BLACK).empty());
    EXPECT_TRUE(test::pels_of(c.bitmap, pm::CLR_PALEGRAY).empty()) << "no label";
    // Shows which of the two objects was counted. Window y grows upwards and east is to the left,
    // so the north-east object lies in the upper left quarter; the small one would put pels below
    // the centre.
    for (const pm::Point& p : test::drawn_pels(c.bitmap, pm::CLR_BLACK)) {
        ASSERT_GT(p.y, c.g.centre_y);
        ASSERT_LT(p.x, c.g.centre_x);
    }
}

// During a simulation or zoom animation the visible distance shrinks by a hundredth of the
// field: on a 20 degree chart an object 9.9 degrees from the centre is drawn on a chart
// but not on an animation frame; one at 9.7 degrees on both.
TEST(DeepSkyPlotting, AnimationsKeepAHundredthOfTheFieldClearOfTheEdge) {
    struct Row {
        double distance_deg;
        std::uint16_t zoom_command;
        bool simulation;
        int drawn;
    };
    // The normal reach is 10 degrees; a hundredth of the 20 degree field is 0.2, which leaves 9.8
    // on an animation frame. 9.9 and 9.7 lie on either side of that, and a zoom command or a
    // running simulation is enough on its own to apply it.
    const Row rows[] = {{9.9, 0, false, 1}, {9.9, 68, false, 0}, {9.9, 0, true, 0},
                        {9.7, 0, false, 1}, {9.7, 67, false, 1}};
    for (const Row& row : rows) {
        DeepSkyChart c;
        double ra = 0.0, dec = 0.0;
        offset_along(6.0 * hours, 0.0, 60.0 * deg, row.distance_deg * deg, ra, dec);
        // Size 0, so that no extent of the object can reach back over the edge, as the large
        // object does in the test above.
        test::write_deep_sky_file(c.dir / "NGC.DAT", {object_at(ra, dec, 1, 40, 'N', 0)});
        c.request.zoom_command = row.zoom_command;
        c.request.simulation_running = row.simulation;
        EXPECT_EQ(c.plot().objects_drawn, row.drawn) << row.distance_deg << " " << row.zoom_command;
    }
}

// Labels are compared with their texts drawn at the expected places in the same font.
class DeepSkyLabels : public ::testing::Test {
protected:
    void SetUp() override {
        if (!c.font_available(c.ps) || !c.font_available(reference_ps)) GTEST_SKIP() << "no font for the labels";
        // The font must be selected before its metrics are read, and it stays selected for the
        // texts that expect_labels draws.
        reference_ps.set_char_set(deep_sky_label_font_id);
        metrics = reference_ps.font_metrics();
    }
    // Call after c.plot(). It rebuilds the symbol and the texts on the reference bitmap and
    // compares the whole of both, so one stray pel anywhere fails and the catalogue may hold just
    // this one object. A positive dy is above the object.
    void expect_labels(const DeepSkyFixture& o, const catalog::DeepSkyRecord& record,
                       const std::vector<std::pair<int, std::string>>& texts_at_dy) {
        const ChartPoint p = c.where(o);
        DeepSkySymbolState state;
        draw_deep_sky_symbol(reference_ps, c.g, state, false, p.x, p.y, record, SkyOrientation{});
        reference_ps.set_colour(pm::CLR_PALEGRAY);
        const int w = metrics.average_char_width;
        // Each text is centred by its character count times the average width, not by its true
        // width. Blanks count too: with a width of 6, "ngc224 " starts 7 * 6 / 2 = 21 pels left of
        // the object.
        for (const auto& [dy, text] : texts_at_dy)
            reference_ps.char_string_at(pm::Point{p.x - static_cast<int>(text.size()) * w / 2, p.y + dy}, text);
        EXPECT_TRUE(c.bitmap == reference) << "labels differ from the reference drawing";
    }
    DeepSkyChart c;
    // Has to follow c, whose bitmap gives the size, and precede reference_ps, which draws on it.
    pm::Bitmap reference{c.bitmap.width(), c.bitmap.height(), pm::CLR_BLACK};
    pm::PresentationSpace reference_ps{reference};
    pm::FontMetrics metrics;
};

// Carries over number, type and axes; the other fields keep their defaults. The position is not
// among them because expect_labels passes it to the symbol separately.
catalog::DeepSkyRecord record_like(const DeepSkyFixture& o) {
    catalog::DeepSkyRecord r;
    r.catalogue_number = o.number;
    r.type_code = o.type_code;
    r.major_axis_01arcmin = o.major_01arcmin;
    r.minor_axis_01arcmin = o.minor_01arcmin;
    return r;
}

TEST_F(DeepSkyLabels, CatalogueNameBelowAndCommonNameAbove) {
    DeepSkyFixture o = object_at(6.0 * hours, 0.0, 224, 34, 'X', 1778);
    o.minor_01arcmin = 697;
    o.name_line = 2;
    test::write_deep_sky_file(c.dir / "NGC.DAT", {o});
    test::write_text(c.dir / "NGC.NAM", "*\nAndromeda Galaxy\n");
    c.options.deep_sky_names = true;
    c.options.deep_sky_catalogue_names = true;
    c.plot();
    const int h = metrics.max_baseline_extent;
    // The lower label drops by a further full line height because a text rises from its baseline.
    // With h = 13 the offsets are -6 - 13 = -19 and +6. The blank after 224 holds the place of a
    // suffix letter, as the next test shows.
    expect_labels(o, record_like(o), {{-h / 2 - h, "ngc224 "}, {h / 2, "Andromeda Galaxy"}});
}

TEST_F(DeepSkyLabels, IcNumberWithSuffix) {
    // A negative number marks an IC object: -342 is written as "ic342", with the suffix in the
    // place of the blank.
    DeepSkyFixture o = object_at(6.0 * hours, 0.0, -342, 40, 'X', 100);
    o.suffix = 'a';
    test::write_deep_sky_file(c.dir / "NGC.DAT", {o});
    c.options.deep_sky_catalogue_names = true;
    c.plot();
    const int h = metrics.max_baseline_extent;
    expect_labels(o, record_like(o), {{-h / 2 - h, "ic342a"}});
}

TEST_F(DeepSkyLabels, ObjectWithoutNumberShowsItsDesignation) {
    DeepSkyFixture o = object_at(6.0 * hours, 0.0, 0, 40, 'O', 100);
    o.alternative = "Mel 20";
    test::write_deep_sky_file(c.dir / "NGC.DAT", {o});
    c.options.deep_sky_names = true;  // no name line, no number: the designation above
    c.plot();
    catalog::DeepSkyRecord r = record_like(o);
    expect_labels(o, r, {{metrics.max_baseline_extent / 2, "Mel 20"}});
}

TEST(DeepSkyPlotting, MissingDataFileShowsMessage217AndEndsThePlot) {
    DeepSkyChart c;
    const DeepSkyPlotResult result = c.plot();
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(c.messages.ids(), std::vector<int>{217});
    EXPECT_EQ(c.window.close_requests, 1);
    EXPECT_FALSE(c.request.continues());
}

TEST(DeepSkyPlotting, MissingNamesFileShowsMessage218AndEndsThePlot) {
    DeepSkyChart c;
    DeepSkyFixture a = object_at(6.0 * hours, 1.0 * deg, 1);
    // A second object that also wants a name: the symbol of the first is drawn before its name is
    // looked up, hence one object drawn, and the single message shows that the plot does not go on
    // to this one.
    DeepSkyFixture b = object_at(6.0 * hours, -1.0 * deg, 2);
    a.name_line = 1;
    b.name_line = 1;
    test::write_deep_sky_file(c.dir / "NGC.DAT", {a, b});
    ASSERT_TRUE(c.font_available(c.ps));
    c.options.deep_sky_names = true;
    const DeepSkyPlotResult result = c.plot();
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.objects_drawn, 1);
    EXPECT_EQ(c.messages.ids(), std::vector<int>{218});
    EXPECT_EQ(c.window.close_requests, 1);
    EXPECT_FALSE(c.request.continues());
}

TEST(DeepSkyPlotting, AuxiliaryFilesInOrderAndStopBetweenObjects) {
    std::vector<DeepSkyFixture> objects;
    // Places the twelve objects one degree apart from -6 to +5 degrees around the centre, all well
    // inside the 10 degree reach, so the count depends only on files and stops.
    for (int i = 0; i < 12; ++i) objects.push_back(object_at(6.0 * hours + (i - 6) * 1.0 * deg, 0.0, static_cast<std::int16_t>(i + 1)));
    {
        DeepSkyChart c;
        test::write_deep_sky_file(c.dir / "NGC.DAT", objects);
        test::write_deep_sky_file(c.dir / "DEEPSKY2.DAT", {object_at(6.0 * hours, 5.0 * deg, 0)});
        c.options.db_deepsky1 = true;  // missing: passed over silently
        c.options.db_deepsky2 = true;
        EXPECT_EQ(c.plot().objects_drawn, 13);
        EXPECT_EQ(c.window.statuses.size(), 2u);
        EXPECT_TRUE(c.messages.shown.empty());
        // Thirteen symbols pass the countdown twice; a third repaint would need a fifteenth.
        EXPECT_EQ(c.window.repaints, 2);  // the countdown of 5 symbols: after 5 and 10
    }
    {
        DeepSkyChart c;
        test::write_deep_sky_file(c.dir / "NGC.DAT", objects);
        // The stop is given from within the first repaint, after the fifth symbol. That
        // records_read is also 5 shows that the sixth record is not even read.
        c.window.on_repaint = [&c] { c.request.plot_continue.store(false); };
        const DeepSkyPlotResult result = c.plot();
        EXPECT_EQ(result.objects_drawn, 5);
        EXPECT_EQ(result.records_read, 5);
    }
}

TEST(DeepSkyPlotting, HorizonChartLeavesOutObjectsBelowTheHorizon) {
    ChartGeometry g;
    layout_chart(g, WindowRect{0, 0, 401, 401}, kind_horizon_south);
    apply_horizon_half_disc(g);
    g.horizon_chart = true;
    g.centre_az = test::pi;
    g.field_size = 182.0 * deg;
    DeepSkyChart c(g);
    const astro::Observer observer{50.0 * deg, 0.0, 0.0, 10.0, 1013.3};
    const double chart_jd = astro::julian_day_from_date(2024, 1, 15, 22, 0, 0);
    // The constructor has already set up the request, so the reductions go in afterwards and
    // before plot().
    c.request.reductions = prepare_chart_reductions(chart_jd, astro::jd_j2000, observer, false, false, false);
    // The positions are worked back from the wanted altitudes for the same instant and observer.
    // Altitudes of 25 and -8 degrees leave far more room than refraction, about half a degree at
    // the horizon, could take up.
    const astro::EquatorialPosition up = astro::horizontal_to_equatorial(chart_jd, 25.0 * deg, 200.0 * deg, observer);
    const astro::EquatorialPosition down = astro::horizontal_to_equatorial(chart_jd, -8.0 * deg, 170.0 * deg, observer);
    test::write_deep_sky_file(c.dir / "NGC.DAT", {object_at(up.ra_rad, up.dec_rad, 1), object_at(down.ra_rad, down.dec_rad, 2)});
    EXPECT_EQ(c.plot().objects_drawn, 1);
    // The comparison is strict: the horizon row itself must stay free of drawing too.
    for (const pm::Point& p : test::drawn_pels(c.bitmap, pm::CLR_BLACK)) ASSERT_GT(p.y, c.g.horizon_y);
}

}  // namespace
}  // namespace vespra::chart
