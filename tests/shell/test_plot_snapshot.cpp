// A plot works on a copy of the program state: while it runs, the state the main thread
// holds does not change under it, and what the plot changed comes back when the main
// thread waits for it — the chart geometry, the chart's existence, the solar system and
// the line-table options it had to switch off — without undoing what the main thread set
// meanwhile.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "pm/dos/file_search.h"
#include "pm/win/message_box.h"
#include "shell/plot_thread.h"
#include "fixtures/observation_fixture.h"

namespace vespra::shell {
namespace {

// Holds the plot thread at its first repaint (after the empty frame) until released.
class GateWindow final : public chart::PlotWindow {
public:
    void request_repaint() override {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!held_) {
            held_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return released_; });
        }
    }
    void show_title(std::string_view) override {}
    void show_status(std::string_view) override {}
    void request_close() override {}
    void post_end_message(std::uint32_t message) override { end_message = message; }
    void wait_until_held() {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return held_; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    std::atomic<std::uint32_t> end_message{0};

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool released_ = false;
};

TEST(PlotSnapshot, ResultsComeBackWhenThePlotHasEnded) {
    auto s = fixtures::berlin_2024_01_15_2200();
    pm::RecordingMessageBoxes boxes;
    ASSERT_TRUE(validate_and_compute(*s, boxes, 0));
    s->milky_way = true;       // its table cannot be had: the module is missing
    s->lock_on_planet = true;  // a zenith chart clears it
    auto session = std::make_unique<PlotSession>();
    const pm::FileSearch files{{VESPRA_SHIPPED_DATA_DIR}};
    session->driver.files = &files;
    session->driver.messages = &boxes;
    session->driver.line_table_module = "/nonexistent/line-tables.so";
    const chart::ChartGeometry before = s->chart_geometry;

    GateWindow window;
    ASSERT_TRUE(start_plot_thread(*s, *session, window, {0, 0, 240, 200}, chart_zenith_y_size, boxes));
    window.wait_until_held();
    // The plot has laid its chart out, in its own copy only.
    EXPECT_EQ(s->chart_geometry.centre_x, before.centre_x);
    EXPECT_EQ(s->chart_geometry.chart_radius, before.chart_radius);
    EXPECT_EQ(session->snapshot->chart_geometry.centre_x, 120);
    EXPECT_FALSE(s->chart_exists);
    EXPECT_TRUE(s->lock_on_planet);
    // The main thread changes a setting meanwhile (a menu toggle that is not refused).
    s->include_deep_sky = false;
    window.release();
    wait_for_plot(*session);

    EXPECT_EQ(window.end_message.load(), chart::plot_end_message);
    EXPECT_TRUE(s->chart_exists);
    EXPECT_EQ(s->chart_geometry.centre_x, 120);
    EXPECT_EQ(s->chart_geometry.chart_radius, session->snapshot->chart_geometry.chart_radius);
    EXPECT_GT(s->chart_geometry.chart_radius, 0);
    EXPECT_TRUE(s->solar_system_computed);
    EXPECT_FALSE(s->milky_way) << "switched off for good: its table is missing";
    EXPECT_EQ(boxes.ids(), std::vector<int>{258});
    EXPECT_FALSE(s->lock_on_planet);
    EXPECT_FALSE(s->include_deep_sky) << "the main thread's own change is kept";
}

}  // namespace
}  // namespace vespra::shell
