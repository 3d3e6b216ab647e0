// The user's coordinate and orbital-element files on the chart: markers, labels and joining
// lines of a coordinate file, "%" labels, short right ascensions, the equinox command,
// nested files, and element-file objects and bodies with their tracks; invalid numbers
// stop the plot with message 269.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "astro/orbital_elements.h"
#include "astro/precession.h"
#include "astro/solar_system.h"
#include "astro/user_files.h"
#include "chart/chart_fonts.h"
#include "chart/projection.h"
#include "chart/user_file_plotting.h"
#include "fixtures/stars_dso/catalogue_fixture.h"

namespace vespra::chart {
namespace {

using test::deg;
using test::hours;

// One chart for one test: it owns the folder, bitmap, request and recorders, so a plot stopped by
// an error cannot affect the next case. The default geometry is centred on right ascension 6 h,
// declination 0, which is why most coordinate texts here use places near 6:00.
struct FileChart {
    explicit FileChart(ChartGeometry geometry = test::region_chart(6.0 * hours, 0.0, 20.0 * deg))
        : g(geometry), bitmap(g.chart_width + 2, g.chart_height + 2, pm::CLR_BLACK), ps(bitmap), files({dir.path()}) {
        create_plot_fonts(ps);
        test::start_request(request, window);
        // The track test starts its expected Mars positions at this same date, so the two values
        // must be changed together.
        request.reductions.chart_jd = 2459800.5;  // 2022 August 9, 0h UT
    }
    // Writes `text` as `name` in the test folder and draws it as a coordinate file.
    UserFileResult coordinates(std::string_view text, const std::string& name = "TEST.DTA") {
        // The text has to be on disk before the stream opens it, and the path is handed over
        // beside the stream. The loop cases include TEST.DTA by name, so they depend on the
        // default name and on the file lying in the searched folder.
        test::write_text(dir / name, text);
        std::ifstream file(dir / name, std::ios::binary);
        return plot_coordinate_file(ps, g, request, options, file, dir / name, files, messages);
    }
    // Element files are read straight from memory. Positions land in `table` and `pixels`, which
    // the tests inspect after the call.
    UserFileResult elements(std::string_view text) {
        std::istringstream file{std::string(text)};
        return plot_element_file(ps, g, request, options, file, table, pixels, messages);
    }
    // Angles are in radians. The expected place comes from the chart's own projection, so these
    // tests check what is drawn where, not the projection itself.
    ChartPoint where(double ra, double dec) const {
        return project_to_chart(g, ra, dec, visible_distance_and_scale(g).visible_distance, false);
    }
    // The colour is dereferenced without a check, so p must lie inside the bitmap.
    bool is(pm::Point p, pm::ColourIndex colour) const { return pm::same_colour(*bitmap.colour_at(p.x, p.y), colour); }
    // The small circle marker (radius 2) around p.
    bool marker_at(const ChartPoint& p, pm::ColourIndex colour) const {
        // Four pels on the axes identify the marker; the centre is not looked at.
        return is({p.x + 2, p.y}, colour) && is({p.x - 2, p.y}, colour) && is({p.x, p.y + 2}, colour) &&
               is({p.x, p.y - 2}, colour);
    }
    // Searches a square of 2d + 1 pels a side, 3 by 3 by default, to absorb the rounding of a
    // computed midpoint and of the line drawn through it.
    bool any_near(pm::Point p, pm::ColourIndex colour, int d = 1) const {
        for (int dy = -d; dy <= d; ++dy)
            for (int dx = -d; dx <= d; ++dx)
                if (is({p.x + dx, p.y + dy}, colour)) return true;
        return false;
    }
    // The bounds are inclusive. Because it filters pels already drawn, the box may reach past the
    // edge of the bitmap, which is() does not allow.
    std::size_t pels_in(pm::ColourIndex colour, int x0, int y0, int x1, int y1) const {
        std::size_t n = 0;
        for (const pm::Point& p : test::pels_of(bitmap, colour))
            if (p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1) ++n;
        return n;
    }

    // Members are initialised in the order they are declared: `files` needs the folder's path, the
    // bitmap needs the size from `g`, and `ps` needs the bitmap. Reordering these declarations
    // would break the constructor.
    test::TempDir dir;
    ChartGeometry g;
    pm::Bitmap bitmap;
    pm::PresentationSpace ps;
    pm::FileSearch files;
    test::RecordingPlotWindow window;
    PlotRequest request;
    pm::RecordingMessageBoxes messages;
    UserFilePlotOptions options;
    astro::SolarSystemTable table;
    BodyPixelPositions pixels;
};

// Integer division drops half a pel, so callers test the result with any_near() rather than is().
pm::Point middle(const ChartPoint& a, const ChartPoint& b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

TEST(CoordinateFile, ABlockOfThreePointsHasThreeMarkersAndTwoLines) {
    FileChart c;
    // The three lines mix the accepted forms: blanks, comma and tab as separators, and
    // declinations with and without minutes and seconds. Colour 5 is expected as cyan.
    const UserFileResult r = c.coordinates(
        "@C 5\n"
        "@D\n"
        "6:00:00 +0:00:00 First\n"
        "6:20:00,+3:00 Second\n"
        "6:20\t-3 Third\n");
    EXPECT_FALSE(r.invalid_numbers);
    EXPECT_EQ(r.points_drawn, 3);
    EXPECT_TRUE(c.messages.shown.empty());
    const ChartPoint first = c.where(6.0 * hours, 0.0);
    const ChartPoint second = c.where((6.0 + 20.0 / 60.0) * hours, 3.0 * deg);
    const ChartPoint third = c.where((6.0 + 20.0 / 60.0) * hours, -3.0 * deg);
    for (const ChartPoint& p : {first, second, third}) {
        EXPECT_TRUE(c.marker_at(p, pm::CLR_CYAN)) << p.x << "," << p.y;
        // The label right of and below the marker, at (x + 5, y - 4).
        EXPECT_GT(c.pels_in(pm::CLR_CYAN, p.x + 5, p.y - 8, p.x + 40, p.y + 8), 10u);
    }
    EXPECT_TRUE(c.any_near(middle(first, second), pm::CLR_CYAN));
    EXPECT_TRUE(c.any_near(middle(second, third), pm::CLR_CYAN));
    EXPECT_FALSE(c.any_near(middle(third, first), pm::CLR_CYAN));  // the block is not closed
}

TEST(CoordinateFile, PercentLabelsShortRightAscensionsAndFewFields) {
    FileChart c(test::region_chart(18.0 * hours, 0.0, 20.0 * deg));
    // The count of 2 includes the "%" name, which is a drawn point although it has no marker. The
    // blank line ends the block, so the 19:00 line is ignored. With no "@C" the colour is green.
    const UserFileResult r = c.coordinates(
        "@D\n"
        "18 0 Centre\n"            // 18 h 0 m 0 s
        "18:20 +5 %Betelgeuse\n"   // a name without marker
        "18:40\n"                  // too few fields: nothing
        "\n"
        "19:00 +5 outside any block\n");
    EXPECT_FALSE(r.invalid_numbers);
    EXPECT_EQ(r.points_drawn, 2);
    EXPECT_TRUE(c.marker_at(c.where(18.0 * hours, 0.0), pm::CLR_GREEN));
    const ChartPoint named = c.where((18.0 + 20.0 / 60.0) * hours, 5.0 * deg);
    EXPECT_FALSE(c.marker_at(named, pm::CLR_GREEN));
    // The text starts at the point itself.
    EXPECT_GT(c.pels_in(pm::CLR_GREEN, named.x, named.y, named.x + 60, named.y + 12), 10u);
    // y grows upwards, so this box lies left of and below the point. It stays empty when the text
    // begins at the point and no marker surrounds it.
    EXPECT_EQ(c.pels_in(pm::CLR_GREEN, named.x - 6, named.y - 6, named.x - 1, named.y - 1), 0u);
    // Nothing at the line outside the block.
    const ChartPoint ignored = c.where(19.0 * hours, 5.0 * deg);
    // A distance of 2 reaches the radius of a marker, so its outline would be found even with an
    // empty centre.
    EXPECT_FALSE(c.any_near({ignored.x, ignored.y}, pm::CLR_GREEN, 2));
}

TEST(CoordinateFile, EquinoxCommandPrecessesToTheChartEpoch) {
    FileChart c;
    const UserFileResult r = c.coordinates("@E 2433282.42345905\n@D\n6:00:00 +0:00 B1950\n");
    ASSERT_EQ(r.points_drawn, 1);
    double ra = 6.0 * hours;
    double dec = 0.0;
    // Changes ra and dec in place, from the equinox in the file to J2000.0.
    astro::precess_equatorial(2433282.42345905, 2451545.0, ra, dec);
    const ChartPoint precessed = c.where(ra, dec);
    const ChartPoint as_written = c.where(6.0 * hours, 0.0);
    // More than 4 pels apart, two markers of radius 2 share no pel, so the two checks below cannot
    // be satisfied by the same marker.
    ASSERT_GT(std::abs(precessed.x - as_written.x), 4);  // about 0.7 degrees apart
    EXPECT_TRUE(c.marker_at(precessed, pm::CLR_GREEN));
    EXPECT_FALSE(c.marker_at(as_written, pm::CLR_GREEN));
}

TEST(CoordinateFile, NestedFilesMissingOnesAndAFileThatIncludesItself) {
    FileChart c;
    test::write_text(c.dir / "inner.dta", "@C 2\n@D\n6:10 +2 Inner\n");
    // The missing file is passed over without a message, and reading goes on with the outer block.
    const UserFileResult r = c.coordinates("@I inner.dta\n@I missing.dta\n@D\n5:50 -2 Outer\n");
    EXPECT_EQ(r.points_drawn, 2);
    EXPECT_TRUE(c.marker_at(c.where((6.0 + 10.0 / 60.0) * hours, 2.0 * deg), pm::CLR_RED));
    // The colour chosen in the nested file holds on after it.
    EXPECT_TRUE(c.marker_at(c.where((5.0 + 50.0 / 60.0) * hours, -2.0 * deg), pm::CLR_RED));
    EXPECT_GE(c.window.repaints, 2);  // each "@I" invalidates the chart
    EXPECT_TRUE(c.messages.shown.empty());


    // The same file included twice one after the other is no loop.
    FileChart twice;
    test::write_text(twice.dir / "inner.dta", "@D\n6:10 +2 Inner\n");
    // The inner point is drawn and counted once per inclusion, hence 2 from a file with one point.
    const UserFileResult again = twice.coordinates("@I inner.dta\n@I inner.dta\n");
    EXPECT_EQ(again.points_drawn, 2);
    EXPECT_FALSE(again.invalid_numbers);
    EXPECT_TRUE(twice.messages.shown.empty());
}

TEST(CoordinateFile, AFileThatIncludesItselfOrTooManyFilesStopsWithMessage269) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> others;  // further files: name, text
        const char* text;                                         // TEST.DTA
        int points_before_stop;
    };
    // TEST.DTA is read once, C1 twice, C2 four times and so on to C11 with 2048 readings: 1 + 2 +
    // 4 + ... + 2048 = 4095. No file includes one of its own ancestors, so comparing names along
    // the chain would not stop this case.
    std::vector<std::pair<std::string, std::string>> chain;
    // Twelve files, each including the next one twice: 4095 readings without a loop.
    for (int k = 1; k <= 11; ++k) {
        // C11 gets an empty text, which ends the chain.
        const std::string next = k < 11 ? "@I C" + std::to_string(k + 1) + ".DTA\n" : "";
        chain.emplace_back("C" + std::to_string(k) + ".DTA", next + next);
    }
    // Each looping case expects one point: the repeated file is refused before its points are
    // drawn again. "./TEST.DTA" must count as the same file although the spelling differs.
    const Case cases[] = {
        {"includes itself once", {}, "@D\n6:00 0 Loop\n\n@I TEST.DTA\n", 1},
        {"includes itself twice", {}, "@D\n6:00 0 Loop\n\n@I TEST.DTA\n@I TEST.DTA\n", 1},
        {"through another file", {{"B.DTA", "@D\n6:10 +2 B\n\n@I TEST.DTA\n"}}, "@I B.DTA\n", 1},
        {"through another name of itself", {}, "@D\n6:00 0 Loop\n\n@I ./TEST.DTA\n", 1},
        {"a tree of twelve files", chain, "@I C1.DTA\n@I C1.DTA\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileChart chart;
        for (const auto& [name, text] : c.others) test::write_text(chart.dir / name, text);
        const UserFileResult r = chart.coordinates(c.text);
        EXPECT_EQ(r.points_drawn, c.points_before_stop);
        EXPECT_TRUE(r.invalid_numbers);
        EXPECT_TRUE(r.circular_include);
        EXPECT_FALSE(chart.request.continues());
        // Exactly one message, even when the stop passes back through several nested files.
        ASSERT_EQ(chart.messages.shown.size(), 1u);
        EXPECT_EQ(chart.messages.shown[0].string_id, msg_invalid_user_file);
    }
}

TEST(CoordinateFile, InvalidNumbersStopThePlotWithMessage269) {
    // The bad value appears in turn as right ascension, declination and equinox, and last after a
    // good point.
    const char* files[] = {
        "@D\ninf 0 X\n",
        "@D\n6:00 nan X\n",
        "@E nan\n@D\n6:00 0 X\n",
        "@E 1e308\n@D\n6:00 0 X\n",  // the precession from that equinox is not finite
        "@D\n6:00 0 Drawn\n6:10 -inf X\n6:20 0 Never\n",
    };
    for (const char* text : files) {
        SCOPED_TRACE(text);
        FileChart c;
        const UserFileResult r = c.coordinates(text);
        EXPECT_TRUE(r.invalid_numbers);
        EXPECT_FALSE(c.request.continues());
        ASSERT_EQ(c.messages.ids(), std::vector<int>{msg_invalid_user_file});
        EXPECT_EQ(c.messages.shown[0].style, pm::MB_MOVEABLE_CANCEL);
        EXPECT_TRUE(c.messages.shown[0].tone);
        // Matters for the last text, whose 6:20 point follows the bad line: reading must end
        // there, not merely skip it.
        EXPECT_FALSE(c.marker_at(c.where((6.0 + 20.0 / 60.0) * hours, 0.0), pm::CLR_GREEN));
    }
}

TEST(CoordinateFile, PointsBelowTheHorizonOfAHorizonChartAreLeftOut) {
    // South horizon of Berlin at J2000.0: the celestial equator culminates at 37.5 degrees,
    // the south pole lies far below.
    astro::Observer berlin;
    berlin.latitude_rad = 52.5 * deg;
    berlin.longitude_rad = 13.4 * deg;
    ChartGeometry g;
    layout_chart(g, {0, 0, 201, 201}, kind_horizon_south);
    g.field_size = 180.0 * deg;
    g.horizon_chart = true;
    g.half_disc_frame = true;
    apply_horizon_half_disc(g);
    g.centre_az = 180.0 * deg;
    g.centre_alt = 0.0;
    FileChart c(g);
    // Replaces the 2022 date set by the constructor, so the chart is for J2000.0 at the observer's
    // place.
    c.request.reductions = prepare_chart_reductions(2451545.0, 2451545.0, berlin, false, false, false);
    // At latitude 52.5 the south celestial pole stands at altitude -52.5 degrees. A point at
    // declination -89 stays within 1 degree of it, so it is below the horizon at any hour.
    const UserFileResult r = c.coordinates("@D\n0:00 -89 Below\n");
    EXPECT_EQ(r.points_drawn, 0);
    EXPECT_TRUE(test::pels_of(c.bitmap, pm::CLR_GREEN).empty());
}

// Ceres from the default element file (elements of 2022 August 9, equinox J2000).
constexpr const char* ceres_line =
    "2459800.50000 2.76661904 0.07863576 10.58680 334.32717 0.0 80.26644 73.53163\n";

// Computes a track of a single point, so no step is needed. The result serves as the independent
// expected place of the object.
astro::SolarSystemRow track_point(const std::string& element_line, double jd) {
    astro::EphemerisTrackInputs in;
    in.object = astro::object_elements_body;
    in.start_jd = jd;
    in.count = 1;
    in.epoch_jd = 2451545.0;
    in.elements = astro::parse_element_line(element_line, 2451545.0).elements;
    return astro::ephemeris_track_positions(in).points.at(0).body.row;
}

TEST(ElementFile, AnObjectIsAMarkerInTheFilesColourAtItsPlace) {
    const astro::SolarSystemRow ceres = track_point(ceres_line, 2459800.5);
    // Centring the chart on the computed place means the object must fall on the middle pel, (100,
    // 100).
    FileChart c(test::region_chart(ceres.ra_rad, ceres.dec_rad, 10.0 * deg));
    c.options.bodies.planet_names = true;
    const UserFileResult r = c.elements(std::string("2451545.0\n@C 4\n@O 1 Ceres\n") + ceres_line);
    EXPECT_FALSE(r.invalid_numbers);
    EXPECT_EQ(r.objects_drawn, 1);
    EXPECT_EQ(c.pixels.at[plain_marker_body], (pm::Point{100, 100}));
    EXPECT_TRUE(c.is({100, 100}, pm::CLR_GREEN));
    EXPECT_GT(c.pels_in(pm::CLR_GREEN, 104, 70, 180, 95), 10u);  // "1 Ceres" at (x + 4, y - 10)
    EXPECT_GE(c.window.repaints, 1);
}

TEST(ElementFile, BodiesWithTracksAndNumbersThatNameNoBody) {
    // A field of 359 degrees keeps Mars on the chart wherever its track runs.
    FileChart c(test::region_chart(0.0, 0.0, 359.0 * deg, 401));
    // "@N 10, 5" asks for five positions 10 days apart, from 2459800.5 to 2459840.5. "@P 8" is
    // Mars; 12 and 0 name no body and are passed over silently. The whole track counts as one
    // object.
    const UserFileResult r = c.elements("0\n@N 10, 5\n@P 8\n@P 12\n@P 0\n");
    EXPECT_FALSE(r.invalid_numbers);
    EXPECT_EQ(r.objects_drawn, 1);
    EXPECT_TRUE(c.messages.shown.empty());
    astro::EphemerisTrackInputs mars;
    mars.object = astro::object_mars;
    mars.start_jd = 2459800.5;
    mars.step_days = 10.0;
    mars.count = 5;
    mars.epoch_jd = 2451545.0;
    const astro::EphemerisTrack expected = astro::ephemeris_track_positions(mars);
    // The table keeps the last position of the track. Exact equality works because both sides come
    // from the same calculation.
    EXPECT_EQ(c.table.rows[astro::object_mars].ra_rad, expected.points.back().body.row.ra_rad);
    for (const astro::EphemerisTrackPoint& p : expected.points) {
        const ChartPoint at = c.where(p.body.row.ra_rad, p.body.row.dec_rad);
        EXPECT_TRUE(c.is({at.x, at.y}, pm::CLR_RED));
    }
}

TEST(ElementFile, InvalidNumbersStopThePlotWithMessage269) {
    // Besides non-finite numbers, a line with too few elements and a file that ends before its
    // element line count as invalid.
    const std::string files[] = {
        std::string("nan\n@O Ceres\n") + ceres_line,
        "2451545.0\n@O Broken\n2459800.5 inf 0.1 10 0 0 80 73\n",
        // n = 0 with a = 0: the mean motion divides by zero.
        "2451545.0\n@O Zero\n2459800.5 0 0.5 10 0 0 80 73\n",
        "2451545.0\n@O Short\n2459800.5 2.7 0.1\n",
        "2451545.0\n@O Last line missing\n",
        // The first object is drawn, then the plot stops.
        std::string("2451545.0\n@O 1 Ceres\n") + ceres_line + "@O Bad\n2459800.5 2.7 nan 10 0 0 80 73\n@P 8\n",
    };
    for (const std::string& text : files) {
        SCOPED_TRACE(text);
        FileChart c(test::region_chart(0.0, 0.0, 359.0 * deg, 401));
        const UserFileResult r = c.elements(text);
        EXPECT_TRUE(r.invalid_numbers);
        EXPECT_FALSE(c.request.continues());
        EXPECT_EQ(c.messages.ids(), std::vector<int>{msg_invalid_user_file});
        // In the last text "@P 8" follows the bad object, so an uncomputed Mars row shows that the
        // commands after the error were not carried out.
        EXPECT_FALSE(c.table.rows[astro::object_mars].computed);
    }
}

}  // namespace
}  // namespace vespra::chart
