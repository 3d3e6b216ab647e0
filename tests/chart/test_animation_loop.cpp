// The animation step loop with recording frames and windows: the order of a frame's work,
// the hand-over and its timeout when no paint comes, the simulation's cycles, direction,
// steps and wrap-around, the zoom's steps, field limits, faint limit and demonstration
// mode, photographic exposure not clearing, and a stop between frames.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "astro/constants.h"
#include "chart/animation_loop.h"
#include "pm/dos/event_semaphore.h"

namespace vespra::chart {
namespace {

constexpr double deg = astro::degrees_to_radians;
constexpr double arcsec = astro::arcseconds_to_radians;

// Records the loop's calls as short texts; stops the plot after `stop_after_frames`
// frames were drawn (0: never).
class RecordingPasses final : public AnimationPasses {
public:
    RecordingPasses(PlotRequest& request, ChartGeometry& g) : request_(request), g_(g) {}
    void draw_frame_content(bool first) override {
        events.push_back(first ? "first frame" : "frame");
        fields.push_back(g_.field_size);
        instants.push_back(instant);
        limits.push_back(limit);
        if (stop_after_frames != 0 && static_cast<int>(fields.size()) == stop_after_frames)
            request_.plot_continue.store(false);
    }
    void set_instant(double jd) override {
        events.push_back("instant");
        instant = jd;
    }
    void set_field(double field, std::int16_t limit_mag100) override {
        events.push_back("field");
        g_.field_size = field;
        limit = limit_mag100;
    }
    bool recentre() override {
        events.push_back("recentre");
        return recentres_left-- != 0;
    }
    void redraw_frame() override { events.push_back("clear"); }

    std::vector<std::string> events;
    std::vector<double> fields, instants;
    std::vector<std::int16_t> limits;
    double instant = 0.0;
    std::int16_t limit = 0;
    int stop_after_frames = 0;
    int recentres_left = -1;  // -1: never refuse

private:
    PlotRequest& request_;
    ChartGeometry& g_;
};

// A window that ignores everything but the hand-over, which the tests below answer.
class QuietWindow : public PlotWindow {
public:
    void request_repaint() override {}
    void show_title(std::string_view) override {}
    void show_status(std::string_view) override {}
    void request_close() override {}
    void post_end_message(std::uint32_t) override {}
};

// A window whose paint answers through an event semaphore, as the desktop's does; a stuck
// paint never posts it.
class SemaphoreWindow final : public QuietWindow {
public:
    bool hand_over_frame(std::uint32_t timeout_ms) override {
        timeouts.push_back(timeout_ms);
        if (events != nullptr) events->push_back("handed over");
        frame_shown.reset();
        if (paints) frame_shown.post();
        return frame_shown.wait(timeout_ms);
    }
    bool paints = true;
    pm::EventSemaphore frame_shown;
    std::vector<std::uint32_t> timeouts;
    std::vector<std::string>* events = nullptr;
};

struct Loop {
    SemaphoreWindow window;
    PlotRequest request;
    ChartGeometry geometry;
    RecordingPasses passes{request, geometry};
    AnimationSettings settings;

    Loop() {
        request.window = &window;
        request.plot_continue.store(true);
    }
    AnimationOutcome run(double start_jd = 2460325.0, std::int16_t limit = 500) {
        passes.instant = start_jd;
        passes.limit = limit;
        return run_animation_loop(request, settings, geometry, start_jd, limit, passes);
    }
};

TEST(AnimationSteps, SimulationStepAndWrapAround) {
    EXPECT_DOUBLE_EQ(simulation_step_days(0, 0, 15), 15.0 / 1440.0);
    EXPECT_DOUBLE_EQ(simulation_step_days(1, 12, 30), 1.0 + 0.5 + 30.0 / 1440.0);
    // A step of nothing advances by one minute.
    EXPECT_DOUBLE_EQ(simulation_step_days(0, 0, 0), 1.0 / 1440.0);
    EXPECT_DOUBLE_EQ(next_simulation_jd(2451545.0, 0.5, +1), 2451545.5);
    EXPECT_DOUBLE_EQ(next_simulation_jd(2451545.0, 0.5, -1), 2451544.5);
    // Past the last day the simulation continues from Julian day 0, and back.
    EXPECT_EQ(next_simulation_jd(5373483.9, 0.1, +1), 0.0);
    EXPECT_EQ(next_simulation_jd(5373483.5, 1.0, +1), 0.0);
    EXPECT_EQ(next_simulation_jd(0.5, 0.5, -1), simulation_wrap_jd);
    EXPECT_EQ(next_simulation_jd(0.2, 1.0, -1), simulation_wrap_jd);
}

TEST(AnimationSteps, ZoomCommandWithoutAnimationKeepsTheFieldLimits) {
    // Zoom in 100 times from 1 arcminute: 1 arcsecond, not 0.6.
    EXPECT_DOUBLE_EQ(zoomed_field(zoom_in_command, 60.0 * arcsec, 100.0), zoom_smallest_field_rad);
    EXPECT_NEAR(zoomed_field(zoom_in_command, 60.0 * deg, 2.0), 30.0 * deg, 1e-15);
    // Zoom out twice from 200 degrees: 340, not 400.
    EXPECT_DOUBLE_EQ(zoomed_field(zoom_out_command, 200.0 * deg, 2.0), zoom_largest_field_rad);
    EXPECT_NEAR(zoom_largest_field_rad, 340.0 * deg, 1e-15);
    EXPECT_NEAR(zoom_smallest_field_rad, arcsec, 1e-20);
}

TEST(AnimationLoop, EachFrameIsHandedOverBeforeTheNextIsDrawn) {
    Loop loop;
    loop.settings.simulation = true;
    loop.settings.sim_cycles = 3;
    loop.passes.stop_after_frames = 3;
    loop.window.events = &loop.passes.events;
    const AnimationOutcome out = loop.run();
    EXPECT_EQ(out.frames, 2);  // the third frame was stopped before its hand-over
    const std::vector<std::string> expected = {
        "first frame", "handed over", "instant", "recentre", "clear", "frame",
        "handed over", "instant",     "recentre", "clear",   "frame", "instant"};
    // The last "instant" returns the chart to the start instant.
    EXPECT_EQ(loop.passes.events, expected);
    EXPECT_EQ(loop.window.timeouts, (std::vector<std::uint32_t>{frame_wait_ms, frame_wait_ms}));
    EXPECT_EQ(loop.passes.instant, 2460325.0);
}

TEST(AnimationLoop, AStuckPaintHoldsEachFrameForTheTimeoutOnly) {
    Loop loop;
    loop.window.paints = false;
    loop.request.frame_timeout_ms = 20;  // the 20000 ms of the desktop, shortened
    loop.settings.simulation = true;
    loop.passes.stop_after_frames = 4;
    const AnimationOutcome out = loop.run();
    EXPECT_EQ(out.frames, 3);
    EXPECT_EQ(out.frames_not_painted, 3);
    EXPECT_EQ(loop.window.timeouts, (std::vector<std::uint32_t>{20, 20, 20}));
    // The loop went on after each timeout (it would hang here if it waited for the paint).
    EXPECT_EQ(loop.passes.fields.size(), 4u);
}

TEST(AnimationLoop, SimulationCyclesReturnToTheStartInstant) {
    struct Case {
        int cycles;
        int direction;
        int frames;
        std::vector<double> offsets_minutes;  // of each frame's instant from the start
    };
    const Case cases[] = {
        {5, +1, 7, {0, 15, 30, 45, 60, 0, 15}},
        {5, -1, 6, {0, -15, -30, -45, -60, 0}},
        {1, +1, 3, {0, 0, 0}},
        {0, +1, 6, {0, 15, 30, 45, 60, 75}},  // 0: no end
    };
    for (const Case& c : cases) {
        Loop loop;
        loop.settings.simulation = true;
        loop.settings.sim_cycles = c.cycles;
        loop.settings.sim_direction = c.direction;
        loop.settings.sim_step_days = simulation_step_days(0, 0, 15);
        loop.passes.stop_after_frames = c.frames;
        loop.run(2460325.0);
        ASSERT_EQ(loop.passes.instants.size(), c.offsets_minutes.size()) << c.cycles;
        for (std::size_t i = 0; i < c.offsets_minutes.size(); ++i)
            EXPECT_NEAR((loop.passes.instants[i] - 2460325.0) * 1440.0, c.offsets_minutes[i], 1e-4)
                << "cycles " << c.cycles << " direction " << c.direction << " frame " << i;
    }
}

TEST(AnimationLoop, TheStatusOfEachFrameIsPublishedBeforeItsHandOver) {
    Loop loop;
    loop.settings.simulation = true;
    loop.settings.sim_cycles = 4;
    loop.passes.stop_after_frames = 3;
    std::vector<AnimationFrameInfo> seen;
    struct Spy final : QuietWindow {
        PlotRequest* request = nullptr;
        std::vector<AnimationFrameInfo>* seen = nullptr;
        bool hand_over_frame(std::uint32_t) override {
            AnimationFrameInfo info;
            EXPECT_TRUE(request->animation.snapshot(info));
            seen->push_back(info);
            return true;
        }
    } spy;
    spy.request = &loop.request;
    spy.seen = &seen;
    loop.request.window = &spy;
    loop.geometry.centre_ra = 1.25;
    loop.run(2460325.0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].simulation);
    EXPECT_EQ(seen[0].frame, 1u);
    EXPECT_EQ(seen[0].cycle_counter, 4);
    EXPECT_EQ(seen[1].cycle_counter, 3);
    EXPECT_NEAR((seen[1].chart_jd - seen[0].chart_jd) * 1440.0, 15.0, 1e-6);
    EXPECT_EQ(seen[1].centre_ra, 1.25);
}

TEST(AnimationLoop, ZoomInStepsToTheTargetAndChangesTheFaintLimit) {
    Loop loop;
    loop.geometry.field_size = 60.0 * deg;
    loop.settings.zoom_command = zoom_in_command;
    loop.settings.zoom_ratio = 2;
    loop.settings.zoom_steps = 5;
    loop.settings.zoom_mag_step10 = 50;
    const AnimationOutcome out = loop.run(2460325.0, 500);
    EXPECT_TRUE(out.zoom_completed);
    EXPECT_EQ(out.frames, 6);
    ASSERT_EQ(loop.passes.fields.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(loop.passes.fields[static_cast<std::size_t>(i)], (60.0 - 6.0 * i) * deg, 1e-12) << i;
        EXPECT_EQ(loop.passes.limits[static_cast<std::size_t>(i)], 500 + 50 * i) << i;
    }
    EXPECT_NEAR(out.field_size, 30.0 * deg, 1e-12);
    EXPECT_EQ(out.star_limit_mag100, 750);
    // Full refresh clears the chart before each new field.
    int clears = 0;
    for (const std::string& e : loop.passes.events) clears += e == "clear";
    EXPECT_EQ(clears, 5);
}

TEST(AnimationLoop, ZoomStopsAtTheFieldLimits) {
    struct Case {
        std::uint16_t command;
        double start_rad;
        double factor;
        unsigned steps;
        std::vector<double> fields_rad;
    };
    const Case cases[] = {
        // Out from 300 degrees twice as large in 5 steps: 360 is held at 340, and that
        // frame is the last.
        {zoom_out_command, 300.0 * deg, 2, 5, {300.0 * deg, zoom_largest_field_rad}},
        // In from 1 arcminute 100 times smaller in one step: 1 arcsecond, not 0.6.
        {zoom_in_command, 60.0 * arcsec, 100, 1, {60.0 * arcsec, zoom_smallest_field_rad}},
        // In from 4 arcseconds 10 times smaller in 2 steps: 2.2, then held at 1.
        {zoom_in_command, 4.0 * arcsec, 10, 2, {4.0 * arcsec, 2.2 * arcsec, zoom_smallest_field_rad}},
    };
    for (const Case& c : cases) {
        Loop loop;
        loop.geometry.field_size = c.start_rad;
        loop.settings.zoom_command = c.command;
        loop.settings.zoom_ratio = c.factor;
        loop.settings.zoom_steps = c.steps;
        const AnimationOutcome out = loop.run();
        EXPECT_TRUE(out.zoom_completed);
        ASSERT_EQ(loop.passes.fields.size(), c.fields_rad.size()) << c.start_rad;
        for (std::size_t i = 0; i < c.fields_rad.size(); ++i)
            EXPECT_NEAR(loop.passes.fields[i], c.fields_rad[i], 1e-15) << c.start_rad << " frame " << i;
        EXPECT_EQ(out.field_size, c.fields_rad.back());
    }
}

TEST(AnimationLoop, PhotographicExposureKeepsTheTrails) {
    struct Case {
        bool simulation;
        bool keep_trails;
        int clears;  // frame redraws over the frames drawn
    };
    // A photographic simulation never clears; a photographic zoom of 4 steps clears before
    // its last step only, unless the trails are kept.
    const Case cases[] = {{true, false, 0}, {false, false, 1}, {false, true, 0}};
    for (const Case& c : cases) {
        Loop loop;
        loop.settings.photographic = true;
        loop.settings.simulation = c.simulation;
        loop.settings.zoom_command = zoom_in_command;
        loop.settings.zoom_steps = 4;
        loop.settings.zoom_keep_trails = c.keep_trails;
        loop.geometry.field_size = 40.0 * deg;
        loop.passes.stop_after_frames = c.simulation ? 6 : 0;
        loop.run();
        int clears = 0;
        for (const std::string& e : loop.passes.events) clears += e == "clear";
        EXPECT_EQ(clears, c.clears) << c.simulation << c.keep_trails;
        if (!c.simulation && !c.keep_trails) {
            // The clear comes right before the frame at the target field.
            const auto& e = loop.passes.events;
            ASSERT_GE(e.size(), 2u);
            EXPECT_EQ(e[e.size() - 2], "clear");
        }
    }
}

TEST(AnimationLoop, DemonstrationZoomStartsAgainAndAStopRestoresTheStartField) {
    Loop loop;
    loop.geometry.field_size = 20.0 * deg;
    loop.settings.zoom_command = zoom_out_command;
    loop.settings.zoom_ratio = 3;
    loop.settings.zoom_steps = 2;
    loop.settings.zoom_mag_step10 = 100;
    loop.settings.zoom_demo_mode = true;
    loop.settings.photographic = true;
    loop.passes.stop_after_frames = 7;
    const AnimationOutcome out = loop.run(2460325.0, 800);
    ASSERT_EQ(loop.passes.fields.size(), 7u);
    const double expected_deg[] = {20, 40, 60, 20, 40, 60, 20};
    const std::int16_t expected_limit[] = {800, 700, 600, 800, 700, 600, 800};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(loop.passes.fields[i], expected_deg[i] * deg, 1e-12) << i;
        EXPECT_EQ(loop.passes.limits[i], expected_limit[i]) << i;
    }
    EXPECT_FALSE(out.zoom_completed);
    EXPECT_EQ(out.field_size, 20.0 * deg);
    EXPECT_EQ(out.star_limit_mag100, 800);
    // Photographic: a clean chart at the last step and at the start of each new cycle.
    int clears = 0;
    for (const std::string& e : loop.passes.events) clears += e == "clear";
    EXPECT_EQ(clears, 4);
}

TEST(AnimationLoop, FaintLimitStepsOnlyInsideItsRange) {
    ZoomSteps z = start_zoom_steps(zoom_in_command, 10.0 * deg, 2, 3, 100, 2450, false);
    ASSERT_EQ(advance_zoom_steps(z), ZoomAdvance::next_field);
    EXPECT_EQ(z.limit_mag100, 2550);
    ASSERT_EQ(advance_zoom_steps(z), ZoomAdvance::next_field);
    EXPECT_EQ(z.limit_mag100, 2550);  // 25.50 is beyond the range: no further change
    ZoomSteps out = start_zoom_steps(zoom_out_command, 10.0 * deg, 2, 3, 100, 50, false);
    advance_zoom_steps(out);
    EXPECT_EQ(out.limit_mag100, -50);
    advance_zoom_steps(out);
    EXPECT_EQ(out.limit_mag100, -50);
}

TEST(AnimationLoop, AStopBetweenFramesOrARefusedRecentringEndsTheLoop) {
    {
        // Abort while the window paints the second frame: nothing more is drawn.
        Loop loop;
        loop.settings.simulation = true;
        struct Aborting final : QuietWindow {
            PlotRequest* request = nullptr;
            int frames = 0;
            bool hand_over_frame(std::uint32_t) override {
                if (++frames == 2) request->plot_continue.store(false);
                return true;
            }
        } window;
        window.request = &loop.request;
        loop.request.window = &window;
        const AnimationOutcome out = loop.run();
        EXPECT_EQ(out.frames, 2);
        EXPECT_EQ(loop.passes.fields.size(), 2u);
    }
    {
        Loop loop;
        loop.settings.simulation = true;
        loop.passes.recentres_left = 2;
        const AnimationOutcome out = loop.run();
        EXPECT_TRUE(out.stopped_by_passes);
        EXPECT_EQ(out.frames, 3);
        EXPECT_TRUE(loop.request.continues());
    }
}

}  // namespace
}  // namespace vespra::chart
