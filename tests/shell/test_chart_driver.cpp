// The plot thread and the chart driver on the shipped catalogues and the built resource
// library: the order of the phases, the two passes of a window that wraps through 0 h, a
// stop in the middle, a missing library and a missing catalogue file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "astro/constants.h"
#include "astro/orbital_elements.h"
#include "catalog/constellations.h"
#include "chart/chart_area.h"
#include "chart/constellation_regions.h"
#include "chart/label_placement.h"
#include "pm/dos/file_search.h"
#include "pm/win/message_box.h"
#include "resources/string_table.h"
#include "shell/observation.h"
#include "shell/plot_thread.h"
#include "fixtures/observation_fixture.h"

namespace vespra::shell {
namespace {

// Runs complete plots on the plot thread and checks what it told the window, what it left in the
// state and session, and in one test the pels of the bitmap. A Plot owns state, session, file
// search and message boxes; its run starts the thread and waits for the end, so results are read
// only after the thread has finished. RecordingWindow collects titles and status lines in order of
// arrival and can stop the plot from inside a title call. The step that follows the end message,
// end_of_plot or plot_stopped, is called by the tests that need it.
constexpr double deg = astro::degrees_to_radians;

// Records what the plot thread tells the window; optionally stops the plot when a given
// title is shown.
class RecordingWindow final : public chart::PlotWindow {
public:
    // A stop_at text needs a plot_continue pointer with it; with the defaults the text is empty
    // and the null pointer is never used.
    explicit RecordingWindow(std::atomic<bool>* plot_continue = nullptr, std::string stop_at = {})
        : plot_continue_(plot_continue), stop_at_(std::move(stop_at)) {}
    void request_repaint() override { ++repaints; }
    void show_title(std::string_view text) override {
        add("title: " + std::string(text));
        // The flag falls inside the title call itself, so the stop comes at the same phase in each
        // run and does not depend on timing.
        if (!stop_at_.empty() && text == stop_at_) plot_continue_->store(false);
    }
    void show_status(std::string_view text) override { add("status: " + std::string(text)); }
    void request_close() override { add("close"); }
    void post_end_message(std::uint32_t message) override { end_message = message; }

    std::vector<std::string> events() {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }
    std::atomic<int> repaints{0};
    std::atomic<std::uint32_t> end_message{0};

private:
    void add(std::string e) {
        std::lock_guard<std::mutex> lock(mutex_);
        events_.push_back(std::move(e));
    }
    std::mutex mutex_;
    std::vector<std::string> events_;
    std::atomic<bool>* plot_continue_;
    std::string stop_at_;
};

// Berlin, 2024 January 15, 22:00 local time, every line-table option on.
std::unique_ptr<ProgramState> berlin_state() {
    auto s = fixtures::berlin_2024_01_15_2200();
    s->constellation_boundaries = true;
    s->constellation_lines = true;
    s->constellation_abbreviations = true;
    s->milky_way = true;
    pm::RecordingMessageBoxes boxes;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one. The boxes here are local, so messages of the preparation do not
    // mix with those of the plot.
    EXPECT_TRUE(validate_and_compute(*s, boxes, 0));
    return s;
}

std::string title(int id) { return std::string("title: ") + resources::load_string(id); }

bool has_prefix_in(const std::string& event, std::string_view needle) {
    return event.rfind("status: ", 0) == 0 && event.find(needle) != std::string::npos;
}

struct Plot {
    std::unique_ptr<ProgramState> state = berlin_state();
    std::unique_ptr<PlotSession> session = std::make_unique<PlotSession>();
    pm::FileSearch files{{VESPRA_SHIPPED_DATA_DIR}};
    pm::RecordingMessageBoxes boxes;

    Plot() {
        // The driver keeps plain pointers to these members, so a Plot must stay where it was
        // built. Assigning a new value to files, as the missing catalogue test does, is seen
        // through the same pointer.
        session->driver.files = &files;
        session->driver.messages = &boxes;
        session->driver.line_table_module = VESPRA_ZERUVAR_PATH;
    }
    bool run(RecordingWindow& window, std::uint16_t kind) {
        const bool started = start_plot_thread(*state, *session, window, {0, 0, 200, 200}, kind, boxes);
        // Waits before returning because the window lives in the calling test and must outlast the
        // thread. It is also reached after a refused start, when no thread was started.
        wait_for_plot(*session);
        return started;
    }
};

TEST(ChartDriver, PhasesRunInOrderAndAWrappedWindowInTwoPasses) {
    Plot plot;
    // A region around 0 h: its right-ascension window wraps through 0 h.
    plot.state->region_ra = 0.1 * astro::hours_to_radians;
    // The centre lies at 0.1 h = 1.5 degrees and the field reaches 15 degrees to either side, so
    // the western edge falls before 0 h.
    plot.state->region_dec = 10.0 * deg;
    plot.state->region_field = 30.0 * deg;
    RecordingWindow window;
    ASSERT_TRUE(plot.run(window, chart::kind_region_x_size));
    EXPECT_EQ(window.end_message, chart::plot_end_message);
    EXPECT_TRUE(plot.state->chart_exists);
    EXPECT_GT(plot.session->result.stars_drawn, 0);

    const std::vector<std::string> e = window.events();
    ASSERT_GE(e.size(), 7u);
    EXPECT_EQ(e[0], title(411));
    EXPECT_EQ(e[1], title(410));
    EXPECT_EQ(e[2], title(412));
    // Stars from ra_from to 24 h, then from 0 h; deep-sky objects the same way.
    const chart::ChartGeometry& g = plot.state->chart_geometry;
    ASSERT_GT(g.ra_from, g.ra_to);
    char first_pass[64], second_pass[64];
    std::snprintf(first_pass, sizeof first_pass, "R.A. %.2f --> 24.00 Hours", g.ra_from * astro::radians_to_hours);
    std::snprintf(second_pass, sizeof second_pass, "R.A. 0.00 --> %.2f Hours", g.ra_to * astro::radians_to_hours);
    std::vector<std::string> passes;
    for (const std::string& event : e)
        for (const char* cat : {"YALE: ", "NGC: "})
            for (const char* pass : {first_pass, second_pass})
                if (has_prefix_in(event, std::string(cat) + pass)) passes.push_back(std::string(cat) + pass);
    // The outer loop follows the order of arrival, so this compares the sequence and the number of
    // the passes as well as their presence.
    EXPECT_EQ(passes, (std::vector<std::string>{std::string("YALE: ") + first_pass, std::string("YALE: ") + second_pass,
                                               std::string("NGC: ") + first_pass, std::string("NGC: ") + second_pass}));
    EXPECT_TRUE(plot.boxes.shown.empty());

    end_of_plot(*plot.state);
    EXPECT_EQ(plot.state->plot_busy, plot_ended);
    // Only the beginning is compared: rfind from 0 gives 0 when the title starts with this text.
    // The field of 30 degrees is split into 30 degrees, 00 minutes and 00 seconds.
    EXPECT_EQ(plot.state->chart_title.rfind("Sky chart for: R.A: 0.10 Hours, Dec: 10.00 \xF8, Field-size: 30\xF8:00':00\" ", 0), 0u);
}

TEST(ChartDriver, StopInTheConstellationPhaseSkipsTheRest) {
    Plot plot;
    RecordingWindow window(&plot.session->request.plot_continue, resources::load_string(410));
    ASSERT_TRUE(plot.run(window, chart::kind_zenith_x_size));
    const std::vector<std::string> e = window.events();
    ASSERT_EQ(e.size(), 2u);  // boundaries, then the figures phase that was stopped
    EXPECT_EQ(e[0], title(411));
    EXPECT_EQ(e[1], title(410));
    EXPECT_EQ(window.end_message, chart::plot_stopped_message);
    EXPECT_FALSE(plot.state->chart_exists);
    plot_stopped(*plot.state);
    EXPECT_EQ(plot.state->chart_title, "Plotting aborted... Re-select to plot Sky Chart.");
    EXPECT_EQ(plot.state->plot_busy, plot_ended);
}

TEST(ChartDriver, MissingLibrarySwitchesTheLineTableOptionsOff) {
    Plot plot;
    // The Berlin state has the other four options on; with this one all five start on, so each can
    // be seen going off.
    plot.state->constellation_full_names = true;
    plot.session->driver.line_table_module = "/nonexistent/ZERUVAR.so";
    RecordingWindow window;
    ASSERT_TRUE(plot.run(window, chart::kind_zenith_x_size));
    EXPECT_EQ(plot.boxes.ids(), std::vector<int>{258});
    const ProgramState& s = *plot.state;
    EXPECT_FALSE(s.constellation_boundaries || s.constellation_lines || s.constellation_full_names ||
                 s.constellation_abbreviations || s.milky_way);
    // The chart is drawn without them.
    const std::vector<std::string> e = window.events();
    ASSERT_FALSE(e.empty());
    EXPECT_TRUE(has_prefix_in(e[0], "YALE: "));
    EXPECT_EQ(window.end_message, chart::plot_end_message);
}

TEST(ChartDriver, MissingCatalogueFileEndsThePlotAsFailed) {
    Plot plot;
    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "vespra_test_no_catalogues";
    std::filesystem::create_directories(empty);
    plot.files = pm::FileSearch({empty});
    RecordingWindow window;
    // The start itself still counts as successful; the failure shows in message 215 and in
    // result.failed. The end message alone cannot tell it from a plot that was stopped.
    ASSERT_TRUE(plot.run(window, chart::kind_zenith_x_size));
    EXPECT_EQ(plot.boxes.ids(), std::vector<int>{215});
    EXPECT_TRUE(plot.session->result.failed);
    EXPECT_EQ(window.end_message, chart::plot_stopped_message);
}

// The Orion constellation chart (the region the command line's --constellation Ori
// gives) with every label on: without de-cluttering labels overprint, with it none does,
// and the bright stars keep their names.
TEST(LabelDeclutter, OrionWithEveryLabelHasNoOverlappingLabels) {
    long overlaps[2] = {0, 0};
    for (const bool declutter : {false, true}) {
        SCOPED_TRACE(declutter);
        Plot plot;
        ProgramState& s = *plot.state;
        const chart::ConstellationRegion ori = *chart::constellation_region(catalog::find_constellation("Ori"));
        s.region_ra = ori.centre_ra_rad;
        s.region_dec = ori.centre_dec_rad;
        s.region_field = ori.field_size_rad;
        s.star_common_names = s.star_bayer = s.star_flamsteed = s.star_catalogue_numbers = true;
        s.deep_sky_names = s.deep_sky_catalogue_names = s.planet_names = true;
        s.constellation_full_names = s.constellation_abbreviations = true;
        s.label_declutter = declutter;
        RecordingWindow window;
        // Called directly because run uses a window of 200 pels. The wait has to come before the
        // results are read, and before an ASSERT that could leave the test while the thread still
        // uses the window.
        const bool started = start_plot_thread(s, *plot.session, window, {0, 0, 800, 800}, chart::kind_region_x_size,
                                               plot.boxes);
        wait_for_plot(*plot.session);
        ASSERT_TRUE(started);
        ASSERT_EQ(window.end_message, chart::plot_end_message);
        const std::vector<pm::Rect>& boxes = plot.session->result.label_boxes;
        // Makes sure that zero overlaps is not simply the result of few labels; the lower bound on
        // overlaps without de-cluttering has the same purpose.
        EXPECT_GT(boxes.size(), 150u);
        overlaps[declutter] = chart::overlapping_box_pairs(boxes);
        EXPECT_EQ(plot.session->result.labels_left_out > 0, declutter);
    }
    EXPECT_GT(overlaps[0], 20);
    EXPECT_EQ(overlaps[1], 0);
}

// What the phases draw beyond the chart circle — Jupiter's disc and its name at the edge —
// does not cover the frame: outside the circle the window keeps its background and the
// frame's outline.
TEST(ChartDriver, DrawingStaysInsideTheChartCircle) {
    Plot plot;
    ProgramState& s = *plot.state;
    s.planet_names = true;
    s.constellation_boundaries = s.constellation_lines = s.milky_way = s.constellation_abbreviations = false;
    RecordingWindow first;
    ASSERT_TRUE(plot.run(first, chart::kind_zenith_x_size));
    // The first plot only serves to compute Jupiter's position. end_of_plot is needed before the
    // second, because a start is refused while plot_busy is plot_drawing.
    end_of_plot(s);
    const astro::SolarSystemRow jupiter = s.solar_system_table.rows[astro::object_jupiter];
    ASSERT_TRUE(jupiter.computed);
    // A 20-degree region whose west edge runs through Jupiter.
    s.region_field = 20.0 * deg;
    s.region_dec = jupiter.dec_rad;
    // A step in right ascension shrinks on the sky by the cosine of the declination; dividing by
    // it makes the offset a true 10 degrees, half the field, so Jupiter lies at the rim.
    s.region_ra = jupiter.ra_rad - 10.0 * deg / std::cos(jupiter.dec_rad);
    RecordingWindow window;
    ASSERT_TRUE(plot.run(window, chart::kind_region_x_size));
    ASSERT_EQ(window.end_message, chart::plot_end_message);
    const chart::ChartGeometry& g = s.chart_geometry;
    const chart::ChartArea area(g, plot.session->bitmap.width(), plot.session->bitmap.height());
    const pm::Bitmap& bitmap = plot.session->bitmap;
    int outside = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            if (area.contains(x, y)) continue;
            const pm::ColourIndex c = *bitmap.colour_at(x, y);
            ASSERT_TRUE(c == s.background_colour || c == pm::CLR_PALEGRAY || c == pm::CLR_BLACK) << x << "," << y;
            ++outside;
        }
    // Guards against a loop that skipped everything. A circle filling the 200 by 200 window still
    // leaves about 8,580 pels outside, so 1000 is a low bar.
    EXPECT_GT(outside, 1000);
    // Jupiter's disc is drawn where it lies on the chart: a pel of its colour inside.
    int inside_not_sky = 0;
    // Searches 21 rows around the middle and 13 columns from the left edge. contains is asked
    // first, as an empty colour also compares unequal to CLR_BLACK.
    for (int y = g.centre_y - 10; y <= g.centre_y + 10; ++y)
        for (int x = g.chart_left; x <= g.chart_left + 12; ++x)
            inside_not_sky += area.contains(x, y) && bitmap.colour_at(x, y) != pm::CLR_BLACK;
    EXPECT_GT(inside_not_sky, 0);
}

TEST(PlotThread, RefusesASecondPlotWhileOneRuns) {
    Plot plot;
    plot.state->plot_busy = plot_drawing;
    RecordingWindow window;
    EXPECT_FALSE(plot.run(window, chart::kind_zenith_x_size));
    EXPECT_TRUE(window.events().empty());
}

TEST(PlotThread, AnInvalidPlaceAtTheTimeRefreshIsReportedAndTheChartDrawn) {
    Plot plot;
    plot.state->lock_date_time = false;
    // 95 degrees is beyond the pole, so the check at the refresh must fail; with lock_date_time
    // off the start takes the time from the clock passed in.
    plot.state->latitude_text = "95:00";
    const ClockSource clock = [] { return std::optional<pm::DateTime>(pm::DateTime{2024, 1, 15, 22, 0, 0, 0, 2, -60}); };
    RecordingWindow window;
    const bool started =
        start_plot_thread(*plot.state, *plot.session, window, {0, 0, 200, 200}, chart::kind_zenith_x_size, plot.boxes, clock);
    wait_for_plot(*plot.session);
    ASSERT_TRUE(started);
    EXPECT_EQ(plot.boxes.ids(), std::vector<int>{msg_latitude_range});
    EXPECT_EQ(window.end_message, chart::plot_end_message);
    EXPECT_TRUE(plot.state->time_refreshed);
    EXPECT_GT(plot.session->result.stars_drawn, 0);
}

TEST(PlotThread, TwilightSkyColourFollowsTheSun) {
    auto s = berlin_state();  // 22:00 in January: night
    EXPECT_EQ(plot_sky_colour(*s, false), s->sky_colour);
    s->twilight_on = true;
    s->twilight_depression = 18;
    s->obs_hour = 18.0;  // 18:00 local: the Sun 14.3 degrees down (refracted -13.7)
    pm::RecordingMessageBoxes boxes;
    // The Sun's position has to be recomputed after the hour changes, while the new depression
    // limit further down works without a recomputation.
    ASSERT_TRUE(validate_and_compute(*s, boxes, 0));
    EXPECT_EQ(plot_sky_colour(*s, false), pm::CLR_DARKBLUE);
    // The refracted Sun at -13.7 degrees is above the limit of -18, hence twilight, but below -6,
    // hence a black sky. At noon it is up and the sky is blue.
    s->twilight_depression = 6;
    EXPECT_EQ(plot_sky_colour(*s, false), pm::CLR_BLACK);
    s->obs_hour = 12.0;
    ASSERT_TRUE(validate_and_compute(*s, boxes, 0));
    EXPECT_EQ(plot_sky_colour(*s, false), pm::CLR_BLUE);
}

}  // namespace
}  // namespace vespra::shell
