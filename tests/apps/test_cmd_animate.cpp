// `vespra animate` as a program: simulation and zoom frames pel for pel equal to the charts
// `vespra chart` draws for their instants and fields, the animated WebP file holding the
// same frames, photographic exposure keeping what earlier frames drew, a film locked on
// Jupiter, bad input (exit 2 with a message), Ctrl-C keeping the frames drawn so far.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pm/gpi/png_file.h"
#include "pm/gpi/rgb_image.h"
#include "pm/gpi/webp_animation.h"
#include "resources/string_table.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using namespace vespra;
using apptest::ChildProgram;
using apptest::ProgramRun;

// Appended to every run of both commands, so that films and charts are computed for the same
// place. The lag of 1:00 puts local time one hour ahead of UT.
const std::vector<std::string> berlin = {"--dst", "0", "--lat", "52:31", "--lon", "13:25", "--lag", "1:00", "--no-profile"};

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each test works in a folder of its own, named by process id and test name, so tests running side
// by side do not overwrite each other's frames, film or chart.
class AnimateCommand : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so a missing program gives
        // this one message.
        ASSERT_TRUE(fs::exists(apptest::vespra_program())) << "build the vespra program first";
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / ("vespra_animate_test_" + std::to_string(getpid()) + "_" + info->name());
        // A folder left by an earlier process with the same id would add its frames to the count.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    std::vector<std::string> with_place(std::vector<std::string> args) const {
        args.insert(args.end(), berlin.begin(), berlin.end());
        return args;
    }
    ProgramRun animate(std::vector<std::string> args) const {
        args.insert(args.begin(), {"animate", "--frames-dir", frames().string(), "--output", film().string()});
        // The child works in `root_`, so a relative path it writes to lands in the folder TearDown
        // removes.
        return apptest::run_program(with_place(std::move(args)), {root_, {}});
    }
    // The chart `vespra chart` draws with these options.
    std::optional<pm::RgbImage> chart(std::vector<std::string> args) const {
        // Every call reuses this file; the picture is decoded before the return, so the next chart
        // may overwrite it.
        const fs::path png = root_ / "chart.png";
        args.insert(args.begin(), {"chart", "--quiet", "--output", png.string()});
        const ProgramRun r = apptest::run_program(with_place(std::move(args)), {root_, {}});
        // ASSERT_EQ needs a function returning void, so a failed run is recorded here and the
        // reading still goes on.
        EXPECT_EQ(r.status, 0) << r.err;
        return pm::read_png(png);
    }
    std::optional<pm::RgbImage> frame(int n) const {
        char name[32];
        // Frame numbers start at 1 and are padded to five digits: 3 gives frame-00003.png.
        std::snprintf(name, sizeof name, "frame-%05d.png", n);
        return pm::read_png(frames() / name);
    }
    int frame_count() const {
        int n = 0;
        // The comparison adds 1 or 0. directory_iterator throws when the folder does not exist, so
        // this is for runs that have made frames.
        for (const auto& e : fs::directory_iterator(frames())) n += e.path().extension() == ".png";
        return n;
    }
    fs::path frames() const { return root_ / "frames"; }
    fs::path film() const { return root_ / "film.webp"; }
    fs::path root_;
};

TEST_F(AnimateCommand, SimulationFramesAreTheChartsOfTheirInstants) {
    const ProgramRun r = animate({"--date", "2024-01-15", "--time", "21:00", "--step", "1h30m", "--cycles", "4",
                                  "--size", "320x320", "--on", "constellation_lines,coordinate_lines"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Three steps of 1h30m after 21:00 come to 01:30 local on the next day, which less the lag of
    // 1:00 is 00:30 UT.
    EXPECT_TRUE(has(r.err, "frame 4/4: 2024-01-16 00:30:00 UT (2024-01-16 01:30:00 local)")) << r.err;
    ASSERT_EQ(frame_count(), 4);
    // The first frame shows the start itself, so four cycles make three steps; the third frame
    // falls on midnight and takes the new date.
    const char* times[] = {"21:00", "22:30", "00:00", "01:30"};
    const char* dates[] = {"2024-01-15", "2024-01-15", "2024-01-16", "2024-01-16"};
    std::vector<pm::RgbImage> frames;
    for (int i = 0; i < 4; ++i) {
        const std::optional<pm::RgbImage> f = frame(i + 1);
        ASSERT_TRUE(f) << i;
        const std::optional<pm::RgbImage> c = chart({"--date", dates[i], "--time", times[i], "--size", "320x320", "--on",
                                                     "constellation_lines,coordinate_lines"});
        ASSERT_TRUE(c);
        EXPECT_TRUE(*f == *c) << "frame " << i + 1 << " differs from the chart of " << dates[i] << " " << times[i];
        frames.push_back(*f);
    }
    // If both commands ignored the time, every comparison above would still pass; this shows that
    // the time changes the picture.
    EXPECT_FALSE(frames[0] == frames[1]);

    // The animated file holds the same frames, 100 ms each (10 per second).
    const std::optional<pm::WebpFrames> film = pm::decode_animated_webp(apptest::read_whole_file(this->film()));
    ASSERT_TRUE(film);
    ASSERT_EQ(film->frames.size(), 4u);
    // Equality pel for pel requires the film to store its frames without loss.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(film->frames[i] == frames[i]) << "film frame " << i;
    // The times are running ends, not durations: four frames of 100 ms end at 100, 200, 300 and
    // 400.
    EXPECT_EQ(film->end_ms, (std::vector<int>{100, 200, 300, 400}));
}

TEST_F(AnimateCommand, ZoomFramesAreTheChartsOfTheirFields) {
    const ProgramRun r = animate({"--date", "2024-01-15", "--time", "22:00", "--zoom", "in", "--factor", "2", "--steps",
                                  "5", "--region", "5:35:00", "-5:00:00", "60:00:00", "--size", "300x300", "--on",
                                  "constellation_boundaries"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Five steps give six frames, because frame 1 is the starting field.
    ASSERT_EQ(frame_count(), 6);
    // The field shrinks by equal amounts: from 60 to 60 / 2 = 30 degrees in five steps is 6
    // degrees a step, so frame 3 has 60 - 2 * 6 = 48. Equal ratios would give about 45.5 there.
    for (const auto& [n, field] : std::vector<std::pair<int, std::string>>{{1, "60:00:00"}, {3, "48:00:00"}, {6, "30:00:00"}}) {
        const std::optional<pm::RgbImage> c =
            chart({"--date", "2024-01-15", "--time", "22:00", "--region", "5:35:00", "-5:00:00", field, "--size", "300x300",
                   "--on", "constellation_boundaries"});
        ASSERT_TRUE(c);
        EXPECT_TRUE(*frame(n) == *c) << "frame " << n << " differs from the chart of field " << field;
    }
    EXPECT_TRUE(has(r.err, "frame 6/6: field 30.0000 degrees")) << r.err;
}

TEST_F(AnimateCommand, PhotographicFramesKeepWhatEarlierFramesDrew) {
    const ProgramRun r = animate({"--date", "2024-01-15", "--time", "21:00", "--step", "30m", "--cycles", "3", "--mode",
                                  "photographic", "--size", "240x240"});
    ASSERT_EQ(r.status, 0) << r.err;
    const pm::RgbImage first = *frame(1), third = *frame(3);
    const pm::Rgb sky{0, 0, 0};
    long kept = 0, erased = 0;
    for (std::size_t i = 0; i < first.pixels.size(); ++i) {
        // Sky in the first frame is skipped, as later frames may draw there. A drawn pel counts as
        // kept when it is anything but sky in the third frame, even if its colour has changed.
        if (first.pixels[i] == sky) continue;
        third.pixels[i] == sky ? ++erased : ++kept;
    }
    // A blank first frame would also have nothing erased, so a minimum of drawn pels gives the
    // next check its meaning.
    EXPECT_GT(kept, 100);
    EXPECT_EQ(erased, 0);
    // The later exposures must have added something, not merely repeated the first frame.
    EXPECT_FALSE(first == third);
}

TEST_F(AnimateCommand, ALockedFilmKeepsJupiterInTheCentre) {
    // The region's own centre, 0h and 0 degrees, is far outside a 4 degree field around Jupiter on
    // these dates, so the lock has to move the centre.
    const ProgramRun r = animate({"--date", "2023-09-01", "--time", "23:00", "--region", "0:00:00", "0:00:00", "4:00:00",
                                  "--lock", "jupiter", "--step", "10d", "--cycles", "3", "--size", "201x201", "--on",
                                  "include_solar_system"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(frame_count(), 3);
    // Jupiter's brown disc (5 pels or more) covers the centre of every frame.
    const pm::Rgb brown = pm::pel_palette[*pm::pel_of_colour(pm::CLR_BROWN)];
    // A side of 201 pels has an exact middle: index 100, with 100 pels on either side.
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(frame(n)->at(100, 100), brown) << "frame " << n;
}

TEST_F(AnimateCommand, BadInputExitsWith2AndAMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Taken from the string table, so the expected text follows the resource when its wording
    // changes.
    const std::string pluto = resources::load_string(264);
    // Several values lie just past a limit, such as 1441 cycles, where the interrupt test runs
    // with 1440. The second Pluto film starts in 2099, but its third frame falls on 2100-01-30, so
    // the dates of later frames have to be checked too.
    const Case cases[] = {
        {{"--step", "-10m"}, "--step"},
        {{"--step", "0m"}, "--step: from 1 minute"},
        {{"--step", "400d"}, "--step: from 1 minute"},
        {{"--step", "ten"}, "--step"},
        {{"--cycles", "1441"}, "--cycles"},
        {{"--cycles", "0"}, "give --frames"},
        {{"--zoom", "sideways"}, "--zoom: in or out"},
        {{"--zoom", "in", "--factor", "1"}, "--factor"},
        {{"--zoom", "in", "--steps", "101"}, "--steps"},
        {{"--factor", "4"}, "need --zoom"},
        {{"--zoom", "in", "--step", "1h"}, "belong to a simulation"},
        {{"--zoom", "in", "--demo"}, "give --frames"},
        {{"--lock", "Vulcan", "--region", "1:00:00", "0:00", "10:00:00"}, "--lock: unknown body"},
        {{"--lock", "Mars"}, "--lock needs a --region"},
        {{"--date", "1850-06-01", "--lock", "Pluto", "--region", "1:00:00", "0:00", "10:00:00"}, pluto},
        {{"--date", "2099-12-01", "--step", "30d", "--cycles", "3", "--lock", "Pluto", "--region", "1:00:00", "0:00",
          "10:00:00"},
         pluto},
        {{"--mode", "fast"}, "--mode"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // Cases with a date of their own keep it, since the Pluto errors depend on it; the others
        // get a fixed day.
        if (std::find(args.begin(), args.end(), "--date") == args.end()) args.insert(args.end(), {"--date", "2024-01-15"});
        const ProgramRun r = animate(args);
        EXPECT_EQ(r.status, 2) << c.args[0] << " " << c.args[1] << ": " << r.err;
        EXPECT_TRUE(has(r.err, c.message)) << r.err;
        // The input must be refused before the first frame is written. fs::exists also copes with
        // a frames folder that was never made, where frame_count would throw.
        EXPECT_FALSE(fs::exists(frames() / "frame-00001.png")) << c.args[0];
    }
}

TEST_F(AnimateCommand, InterruptKeepsTheFramesDrawnSoFar) {
    // 1440 large frames with many objects keep the program busy long enough for the signal to
    // arrive in mid-run.
    std::vector<std::string> args = {"animate", "--frames-dir", frames().string(), "--output", film().string(),
                                     "--date", "2024-01-15", "--step", "2m", "--cycles", "1440", "--size", "1500x1500",
                                     "--on", "db_sao,constellation_lines,milky_way"};
    // animate() returns only after the program has ended, so the child is started directly and can
    // be signalled while it runs.
    ChildProgram child(with_place(args), {root_, {}});
    ASSERT_TRUE(child.started());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The slash makes the match exact: "frame 30/" does not contain "frame 3/". The deadline turns
    // a hang into a failure.
    while (!has(child.err_so_far(), "frame 3/") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The loop also ends at the deadline, so the text is checked again; on failure the destructor
    // kills the child.
    ASSERT_TRUE(has(child.err_so_far(), "frame 3/"));
    kill(child.pid(), SIGINT);
    const ProgramRun r = child.wait();
    // The program has to catch SIGINT and exit by itself; ended by the signal, it would show a
    // signal number here and status -1.
    EXPECT_EQ(r.term_signal, 0);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(has(r.err, "vespra animate: interrupted")) << r.err;
    const int n = frame_count();
    // Frame 3 was reported before the signal, so at least three files exist; fewer than 1440 shows
    // that the run stopped early.
    EXPECT_GE(n, 3);
    EXPECT_LT(n, 1440);
    // Decoding each file shows that the interrupt left no half-written frame.
    for (int i = 1; i <= n; ++i) EXPECT_TRUE(frame(i)) << "frame " << i << " is a whole PNG";
    const std::optional<pm::WebpFrames> film = pm::decode_animated_webp(apptest::read_whole_file(this->film()));
    ASSERT_TRUE(film);
    // The film must be closed properly on interrupt, with one frame for each PNG written.
    EXPECT_EQ(static_cast<int>(film->frames.size()), n);
}

}  // namespace
