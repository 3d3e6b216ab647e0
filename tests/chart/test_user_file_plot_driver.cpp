// The solar-system, track and file phases of a whole plot (plot thread and chart driver):
// their titles and order, the position table they leave, missing files (messages 233 to
// 236, the other phases go on) and invalid numbers (message 269, the plot ends stopped).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "astro/solar_system.h"
#include "fixtures/stars_dso/catalogue_fixture.h"
#include "pm/dos/file_search.h"
#include "pm/win/message_box.h"
#include "resources/string_table.h"
#include "shell/observation.h"
#include "shell/plot_thread.h"

namespace vespra::shell {
namespace {

// Runs whole plots on the plot thread and checks the titles, message boxes and program state they
// leave. FilePlot prepares an observation and a session whose driver searches the test's temporary
// folder. Each test writes its files there, sets the file options on the state and calls run(),
// which returns after wait_for_plot; options must therefore be set before run() and results read
// after it. TitleWindow stands in for the window: titles are kept under a mutex and the end
// message in an atomic, because the plot may report from another thread than the test's.
class TitleWindow final : public chart::PlotWindow {
public:
    void request_repaint() override {}
    void show_title(std::string_view text) override {
        std::lock_guard<std::mutex> lock(mutex_);
        titles_.emplace_back(text);
    }
    void show_status(std::string_view) override {}
    void request_close() override {}
    void post_end_message(std::uint32_t message) override { end_message = message; }
    // Returns a copy made under the lock, so the caller can go through it after the lock is
    // released.
    std::vector<std::string> titles() {
        std::lock_guard<std::mutex> lock(mutex_);
        return titles_;
    }
    // Stays 0 until a message is posted; a later post overwrites an earlier one.
    std::atomic<std::uint32_t> end_message{0};

private:
    std::mutex mutex_;
    std::vector<std::string> titles_;
};

// Berlin, 2024 January 15, 22:00 local time; no catalogues, so that only the solar system
// and the files are drawn, all from a folder of the test's own.
struct FilePlot {
    // Declared before files, whose initializer uses dir.path(), and so also destroyed after it.
    test::TempDir dir;
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    std::unique_ptr<PlotSession> session = std::make_unique<PlotSession>();
    pm::FileSearch files{{dir.path()}};
    pm::RecordingMessageBoxes boxes;
    TitleWindow window;

    FilePlot() {
        ProgramState& s = *state;
        s.year_text = "2024";
        s.month_text = "1";
        s.day_text = "15";
        s.hour_text = "22";
        s.minute_text = "0";
        s.second_text = "0";
        s.dst_text = "0";
        s.city_name = "Berlin";
        s.time_lag_text = "+1:00";
        s.longitude_text = "13:25";
        s.latitude_text = "52:31";
        s.lock_date_time = true;
        s.db_yale = false;
        s.include_deep_sky = false;
        parse_observation_texts(s);
        // EXPECT rather than ASSERT, since ASSERT returns from the function and cannot be used in
        // a constructor; a failure is recorded and setup continues.
        EXPECT_TRUE(validate_and_compute(s, boxes, 0));
        // The driver is given pointers to members of this object, so the FilePlot has to outlive
        // the plot.
        session->driver.files = &files;
        session->driver.messages = &boxes;
    }
    void run() {
        // A failed ASSERT leaves only run(), skipping the wait; the test body still carries on
        // with its own checks.
        ASSERT_TRUE(start_plot_thread(*state, *session, window, {0, 0, 200, 200}, chart::kind_zenith_x_size, boxes));
        wait_for_plot(*session);
    }
};

std::string title(int id) { return resources::load_string(id); }

TEST(FilePhases, TitlesInOrderAndThePositionTableLeftForTheChart) {
    FilePlot p;
    test::write_text(p.dir / "VESPRA.DTA", "@D\n5:55 7:24 Betelgeuse\n");
    test::write_text(p.dir / "VESPRA.ORB", "0\n@P 7\n");
    test::write_text(p.dir / "mine.dta", "@D\n6:45 -16:43 Sirius\n");
    test::write_text(p.dir / "mine.orb", "2451545.0\n@O 1 Ceres\n"
                                         "2459800.5 2.76661904 0.07863576 10.5868 334.32717 0 80.26644 73.53163\n");
    ProgramState& s = *p.state;
    s.plot_default_dta = s.plot_default_orb = s.show_user_dta = s.show_user_orb = true;
    // The titles repeat the file text as it was set: the full path here, the bare name for
    // mine.orb.
    s.user_dta_file = (p.dir / "mine.dta").string();
    s.user_orb_file = "mine.orb";  // found through the file search
    s.ephemeris_on = 1;
    s.ephemeris_objects[astro::object_mars] = 1;
    s.ephemeris_interval_days = 10.0;
    // Four points 10 days apart fall at 0, 10, 20 and 30 days, hence the 30.0 added to chart_jd
    // below.
    s.ephemeris_points = 4;
    p.run();
    EXPECT_TRUE(p.boxes.shown.empty());
    EXPECT_EQ(p.window.end_message, chart::plot_end_message);
    // Coordinate files come before element files, and within each kind the default file before the
    // user's.
    EXPECT_EQ(p.window.titles(), (std::vector<std::string>{
                                     title(422),
                                     title(413) + " (VESPRA.DTA)",
                                     title(414) + " (" + s.user_dta_file + ")",
                                     title(415) + " (VESPRA.ORB)",
                                     title(416) + " (mine.orb)",
                                 }));
    EXPECT_TRUE(s.solar_system_computed);
    EXPECT_TRUE(s.solar_system_table.rows[astro::object_jupiter].visible);  // Jupiter high in the south-west
    EXPECT_TRUE(s.body_pixel_positions.drawn[astro::object_jupiter]);
    // The Mars track leaves its last point, 30 days on, in the table.
    astro::EphemerisTrackInputs mars;
    mars.object = astro::object_mars;
    mars.start_jd = s.chart_jd + 30.0;
    // One point computed directly at the track's last date, to compare with the row the plot left
    // behind.
    mars.count = 1;
    mars.epoch_jd = s.epoch_jd;
    const astro::EphemerisTrack last = astro::ephemeris_track_positions(mars);
    EXPECT_DOUBLE_EQ(s.solar_system_table.rows[astro::object_mars].ra_rad, last.points.at(0).body.row.ra_rad);
}

TEST(FilePhases, MissingFilesGiveTheirMessagesAndThePlotGoesOn) {
    FilePlot p;
    ProgramState& s = *p.state;
    s.plot_default_dta = s.plot_default_orb = s.show_user_dta = s.show_user_orb = true;
    s.user_dta_file = (p.dir / "nowhere.dta").string();
    s.user_orb_file = "";  // never chosen
    p.run();
    // The ids follow the phase order, not their numbers: default then user coordinate file (235,
    // 233), default then user element file (236, 234).
    EXPECT_EQ(p.boxes.ids(), (std::vector<int>{235, 233, 236, 234}));
    for (const pm::RecordingMessageBoxes::Shown& shown : p.boxes.shown) {
        EXPECT_EQ(shown.style, pm::MB_MOVEABLE_OK);
        EXPECT_TRUE(shown.tone);
    }
    // A phase whose file is missing shows no title, so only the solar system's remains.
    EXPECT_EQ(p.window.titles(), std::vector<std::string>{title(422)});
    EXPECT_EQ(p.window.end_message, chart::plot_end_message);
}

TEST(FilePhases, InvalidNumbersEndThePlotAsStoppedWithMessage269) {
    struct Row {
        const char* what;
        const char* dta;
        const char* orb;
    };
    // Each row spoils one file: nan in place of the second coordinate, or an element line whose
    // second number is 0 where the first test has 2.76661904. The other file is well formed, so
    // the second row gets past the coordinate phase.
    const Row rows[] = {
        {"coordinate file", "@D\n5:55 nan X\n", "0\n@P 7\n"},
        {"element file", "@D\n5:55 7:24 Betelgeuse\n", "2451545.0\n@O Bad\n2459800.5 0 0.5 10 0 0 80 73\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FilePlot p;
        test::write_text(p.dir / "VESPRA.DTA", row.dta);
        test::write_text(p.dir / "VESPRA.ORB", row.orb);
        // Present and well formed, so a missing title for it below means the plot stopped, not
        // that the file was not found.
        test::write_text(p.dir / "mine.orb", "0\n@P 8\n");
        ProgramState& s = *p.state;
        s.plot_default_dta = s.plot_default_orb = s.show_user_orb = true;
        s.user_orb_file = "mine.orb";
        p.run();
        EXPECT_EQ(p.boxes.ids(), std::vector<int>{269});
        EXPECT_EQ(p.boxes.shown.at(0).style, pm::MB_MOVEABLE_CANCEL);
        EXPECT_EQ(p.window.end_message, chart::plot_stopped_message);
        EXPECT_FALSE(s.chart_exists);
        // The user element file after it is not read.
        for (const std::string& t : p.window.titles()) EXPECT_EQ(t.find(title(416)), std::string::npos);
        // TitleWindow only stores the end message, so the test itself calls the handler that sets
        // the chart title.
        plot_stopped(s);
        EXPECT_EQ(s.chart_title, "Plotting aborted... Re-select to plot Sky Chart.");
    }
}

}  // namespace
}  // namespace vespra::shell
