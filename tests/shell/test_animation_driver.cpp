// Simulations and zoom animations as whole plots on the shipped catalogues: the frames a
// window receives, the return to the start after the cycles, photographic exposure not
// erasing, a simulation locked on Mars keeping it in the centre, lock-on on Pluto outside
// its years (message 264), a zoom's field and faint limit after the plot, and Abort
// between frames.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "astro/constants.h"
#include "astro/solar_system.h"
#include "chart/animation_loop.h"
#include "pm/dos/file_search.h"
#include "pm/win/message_box.h"
#include "shell/animation_driver.h"
#include "shell/chart_request.h"
#include "shell/observation.h"
#include "shell/plot_thread.h"
#include "fixtures/observation_fixture.h"

namespace vespra::shell {
namespace {

constexpr double deg = astro::degrees_to_radians;

// A window that keeps a copy of every frame handed over (and what the frame showed), and
// stops the plot after a number of frames.
class FrameWindow final : public chart::PlotWindow {
public:
    FrameWindow(PlotSession& session, int stop_after) : session_(session), stop_after_(stop_after) {}
    void request_repaint() override {}
    void show_title(std::string_view) override {}
    void show_status(std::string_view) override {}
    void request_close() override {}
    void post_end_message(std::uint32_t message) override { end_message = message; }
    bool hand_over_frame(std::uint32_t) override {
        {
            std::lock_guard<std::mutex> lock(session_.bitmap_mutex);
            frames.push_back(session_.bitmap);
        }
        chart::AnimationFrameInfo info;
        session_.request.animation.snapshot(info);
        infos.push_back(info);
        if (on_frame) on_frame();
        if (static_cast<int>(frames.size()) >= stop_after_) session_.request.plot_continue.store(false);
        return true;
    }
    std::vector<pm::Bitmap> frames;
    std::vector<chart::AnimationFrameInfo> infos;
    std::function<void()> on_frame;
    std::uint32_t end_message = 0;

private:
    PlotSession& session_;
    int stop_after_;
};

struct Animation {
    std::unique_ptr<ProgramState> state = fixtures::berlin_2024_01_15_2200();
    std::unique_ptr<PlotSession> session = std::make_unique<PlotSession>();
    pm::FileSearch files{{VESPRA_SHIPPED_DATA_DIR}};
    pm::RecordingMessageBoxes boxes;

    Animation() {
        pm::RecordingMessageBoxes quiet;
        EXPECT_TRUE(validate_and_compute(*state, quiet, 0));
        session->driver.files = &files;
        session->driver.messages = &boxes;
        session->driver.line_table_module = VESPRA_ZERUVAR_PATH;
    }
    void run(FrameWindow& window, std::uint16_t kind, int size = 240) {
        ASSERT_TRUE(start_plot_thread(*state, *session, window, {0, 0, size, size}, kind, boxes));
        wait_for_plot(*session);
    }
};

// Pels of `a` that are not the sky but are the sky in `b` (something was erased).
long erased_pels(const pm::Bitmap& a, const pm::Bitmap& b, pm::Pel sky) {
    long n = 0;
    for (std::size_t i = 0; i < a.pels().size(); ++i) n += a.pels()[i] != sky && b.pels()[i] == sky;
    return n;
}

TEST(AnimationDriver, ASimulationReturnsToItsFirstFrameAfterItsCyclesAndEndsStopped) {
    Animation a;
    a.state->simulation_on = true;
    a.state->sim_cycles = 3;
    a.state->sim_step_minutes = 20;
    a.state->constellation_lines = true;
    a.state->coordinate_lines = true;
    const double chart_jd = a.state->chart_jd;
    FrameWindow window(*a.session, 5);
    a.run(window, chart::kind_zenith_x_size);
    ASSERT_EQ(window.frames.size(), 5u);
    EXPECT_EQ(window.end_message, chart::plot_stopped_message);
    // Frames 1, 2, 3, then the start again: frame 4 is frame 1 pel for pel, 5 is 2.
    EXPECT_FALSE(window.frames[0] == window.frames[1]);
    EXPECT_FALSE(window.frames[1] == window.frames[2]);
    EXPECT_TRUE(window.frames[3] == window.frames[0]);
    EXPECT_TRUE(window.frames[4] == window.frames[1]);
    EXPECT_NEAR((window.infos[1].chart_jd - chart_jd) * 1440.0, 20.0, 1e-4);
    EXPECT_EQ(window.infos[3].chart_jd, chart_jd);
    EXPECT_EQ(window.infos[0].cycle_counter, 3);
    // The zenith stays in the centre: the centre moves with the sidereal time.
    EXPECT_NEAR(window.infos[1].centre_ra - window.infos[0].centre_ra, 20.0 / 1440.0 * astro::two_pi * 1.0027379, 1e-4);
    // The instant of the plot is the one it started with.
    EXPECT_EQ(a.state->chart_jd, chart_jd);
    EXPECT_EQ(a.session->result.animation.frames, 5);
}


TEST(AnimationDriver, PhotographicExposureNeverErasesWhatAFrameDrew) {
    for (const std::int16_t mode : {chart::sim_mode_photographic, chart::sim_mode_full_refresh}) {
        Animation a;
        a.state->simulation_on = true;
        a.state->sim_mode = mode;
        a.state->sim_step_minutes = 30;
        a.state->include_solar_system = false;  // the Moon's dark side is drawn in the sky colour
        FrameWindow window(*a.session, 4);
        a.run(window, chart::kind_zenith_x_size);
        ASSERT_EQ(window.frames.size(), 4u);
        const pm::Pel sky = *pm::pel_of_colour(a.session->sky_colour);
        long erased = 0;
        for (std::size_t i = 0; i + 1 < window.frames.size(); ++i)
            erased += erased_pels(window.frames[i], window.frames[i + 1], sky);
        if (mode == chart::sim_mode_photographic) {
            EXPECT_EQ(erased, 0);
            // The trails grow.
            EXPECT_FALSE(window.frames[3] == window.frames[0]);
        } else {
            EXPECT_GT(erased, 100) << "a full refresh clears each frame";
        }
    }
}

TEST(AnimationDriver, ALockedSimulationKeepsMarsInTheCentre) {
    Animation a;
    a.state->simulation_on = true;
    a.state->sim_step_days = 3;
    a.state->sim_step_minutes = 0;
    a.state->include_solar_system = true;
    a.state->lock_on_planet = true;
    a.state->locked_body = astro::object_mars - 1;
    // The region starts 2 degrees away from Mars: the second frame is centred on it.
    astro::SolarSystemInputs in;
    const chart::ChartReductions r = chart_reductions_of(*a.state);
    in.chart_jd = r.chart_jd;
    in.epoch_jd = r.epoch_jd;
    in.observer = r.observer;
    in.included[astro::object_mars] = true;
    const astro::SolarSystemRow mars = astro::compute_solar_system(in).rows[astro::object_mars];
    a.state->region_ra = mars.ra_rad;
    a.state->region_dec = mars.dec_rad + 2.0 * deg;
    a.state->region_field = 10.0 * deg;
    a.state->region_set = true;
    FrameWindow window(*a.session, 4);
    std::vector<double> distances;
    window.on_frame = [&] {
        const chart::AnimationFrameInfo& f = window.infos.back();
        astro::SolarSystemInputs at = in;
        at.chart_jd = f.chart_jd;
        const astro::SolarSystemRow m = astro::compute_solar_system(at).rows[astro::object_mars];
        distances.push_back(std::hypot((f.centre_ra - m.ra_rad) * std::cos(m.dec_rad), f.centre_dec - m.dec_rad));
    };
    a.run(window, chart::kind_region_x_size);
    ASSERT_EQ(window.frames.size(), 4u);
    EXPECT_NEAR(distances[0], 2.0 * deg, 1e-3);
    const chart::ChartGeometry& g = a.state->chart_geometry;
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_LT(distances[i], 1e-9) << "frame " << i;
        // Mars's red disc covers the chart's centre pel.
        EXPECT_EQ(window.frames[i].colour_at(g.centre_x, g.centre_y), pm::CLR_RED) << "frame " << i;
        EXPECT_NEAR((window.infos[i].chart_jd - window.infos[0].chart_jd), 3.0 * static_cast<double>(i), 1e-6);
    }
    EXPECT_TRUE(a.boxes.shown.empty());
}

TEST(AnimationDriver, LockOnPlutoOutsideItsYearsShowsMessage264AndStops) {
    Animation a;
    a.state->year_text = "1850";
    parse_observation_texts(*a.state);
    pm::RecordingMessageBoxes quiet;
    ASSERT_TRUE(validate_and_compute(*a.state, quiet, 0));
    a.state->simulation_on = true;
    a.state->lock_on_planet = true;
    a.state->locked_body = astro::object_pluto - 1;
    a.state->region_ra = 1.0;
    a.state->region_dec = 0.1;
    a.state->region_field = 20.0 * deg;
    FrameWindow window(*a.session, 10);
    a.run(window, chart::kind_region_x_size);
    EXPECT_EQ(window.frames.size(), 1u);
    ASSERT_EQ(a.boxes.shown.size(), 1u);
    EXPECT_EQ(a.boxes.shown[0].string_id, msg_pluto_out_of_range);
    EXPECT_TRUE(a.session->result.animation.stopped_by_passes);
    EXPECT_EQ(window.end_message, chart::plot_stopped_message);
}

TEST(AnimationDriver, AZoomEndsWithTheTargetFieldAndTheFaintLimitRestored) {
    Animation a;
    a.state->zoom_animation_on = true;
    a.state->zoom_command = chart::zoom_in_command;
    a.state->zoom_factor = 4;
    a.state->zoom_ratio = 4.0;
    a.state->zoom_steps = 3;
    a.state->zoom_mag_step10 = 50;
    a.state->region_ra = 5.5 * astro::hours_to_radians;
    a.state->region_dec = 0.0;
    a.state->region_field = 60.0 * deg;
    a.state->region_set = true;
    FrameWindow window(*a.session, 100);
    a.run(window, chart::kind_region_x_size);
    ASSERT_EQ(window.frames.size(), 4u);
    EXPECT_EQ(window.end_message, chart::plot_end_message);
    const double fields_deg[] = {60.0, 45.0, 30.0, 15.0};
    const std::int16_t limits[] = {500, 550, 600, 650};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(window.infos[i].field_size, fields_deg[i] * deg, 1e-12) << i;
        EXPECT_EQ(window.infos[i].star_limit_mag100, limits[i]) << i;
        EXPECT_EQ(window.infos[i].zoom_step, static_cast<int>(i));
    }
    EXPECT_NEAR(a.state->chart_geometry.field_size, 15.0 * deg, 1e-12);
    EXPECT_NEAR(a.state->region_field, 15.0 * deg, 1e-12);
    EXPECT_EQ(a.state->region_field_text, "15.000");
    EXPECT_EQ(a.state->star_limit_mag100, 500);
    // The deep-sky objects come on the last frame, after the hand-over.
    EXPECT_GT(a.session->result.deep_sky_drawn, 0);
    EXPECT_FALSE(a.session->bitmap == window.frames.back());
}

TEST(AnimationDriver, AbortBetweenFramesEndsThePlotAtOnce) {
    Animation a;
    a.state->zoom_animation_on = true;
    a.state->zoom_command = chart::zoom_out_command;
    a.state->zoom_steps = 50;
    a.state->region_ra = 5.5 * astro::hours_to_radians;
    a.state->region_field = 10.0 * deg;
    FrameWindow window(*a.session, 2);  // the Abort arrives while frame 2 is painted
    a.run(window, chart::kind_region_x_size);
    EXPECT_EQ(window.frames.size(), 2u);
    EXPECT_EQ(window.end_message, chart::plot_stopped_message);
    EXPECT_EQ(a.session->result.deep_sky_drawn, 0);
    EXPECT_TRUE(a.session->bitmap == window.frames.back());
}

}  // namespace
}  // namespace vespra::shell
