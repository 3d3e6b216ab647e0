// The request of one plot, handed to the plot thread and to every drawing routine, and the
// small interface through which the plot thread talks to the chart window instead of
// touching it: interim repaints, the phase title and the catalogue progress line, the
// close request after a missing catalogue file, and the end message.
//
// Threads: the main thread fills the request before the plot thread starts and afterwards
// only clears `plot_continue` (to stop the plot). The plot thread reads the request and
// calls the PlotWindow; a PlotWindow implementation must accept calls from the plot thread
// (the desktop program queues them to its main thread; the command line writes stderr).
#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

#include "chart/animation_progress.h"
#include "chart/chart_geometry.h"
#include "chart/chart_reductions.h"

namespace vespra::chart {

// End messages posted by the plot thread.
inline constexpr std::uint32_t plot_end_message = 0x1000;      // the plot ended
inline constexpr std::uint32_t plot_stopped_message = 0x1001;  // stopped, failed or a simulation

class PlotWindow {
public:
    virtual ~PlotWindow() = default;
    // Asks the window to repaint the whole client area from the chart bitmap.
    virtual void request_repaint() = 0;
    // The title text of a drawing phase ("Drawing Constellation boundary lines" ...), code
    // page 850 bytes.
    virtual void show_title(std::string_view text) = 0;
    // The progress line of a catalogue pass ("YALE: R.A. 1.00 --> 3.00 Hours (path)").
    virtual void show_status(std::string_view text) = 0;
    // Asks the application to close after a catalogue file could not be opened (messages
    // 215 to 218). The command line stops the plot and ends with a failure instead.
    virtual void request_close() = 0;
    // The end message of the plot: plot_end_message or plot_stopped_message.
    virtual void post_end_message(std::uint32_t message) = 0;
    // Hands a finished animation frame to the window: asks for its repaint and waits until
    // the window has painted it, at most `timeout_ms` milliseconds (frame_wait_ms). Returns
    // true when the frame was painted, false when the wait timed out. A window that shows
    // nothing has nothing to wait for and answers at once.
    virtual bool hand_over_frame(std::uint32_t /*timeout_ms*/) { return true; }
};

// The longest wait of the plot thread for the paint of one animation frame.
inline constexpr std::uint32_t frame_wait_ms = 20000;

// A PlotWindow that ignores everything (tests, benchmarks).
class NullPlotWindow final : public PlotWindow {
public:
    void request_repaint() override {}
    void show_title(std::string_view) override {}
    void show_status(std::string_view) override {}
    void request_close() override {}
    void post_end_message(std::uint32_t) override {}
};

class LabelPlacement;

struct PlotRequest {
    PlotWindow* window = nullptr;          // never null while a plot runs
    std::atomic<bool> plot_continue{false};  // true while the plot may go on; cleared to stop
    bool simulation_running = false;       // copy of `simulation_on`
    std::uint16_t chart_kind = kind_zenith_y_size;  // the `plot_command` of this plot
    std::uint16_t zoom_command = 0;        // 0, or 67/68 during a zoom animation
    ChartReductions reductions{};          // prepared once for this plot
    // The longest wait for the paint of an animation frame (tests make it short).
    std::uint32_t frame_timeout_ms = frame_wait_ms;
    // What the frame on the screen shows, published by the animation loop before each
    // hand-over and read by the paint for the status line.
    AnimationProgress animation;
    // Where the star and deep-sky phases put their labels (the chart driver's, for one
    // chart); nullptr: each label is written at once.
    LabelPlacement* labels = nullptr;

    // True while the plot may go on; every drawing routine tests it between objects.
    bool continues() const { return plot_continue.load(std::memory_order_relaxed); }
    // True during a simulation or zoom animation.
    bool animating() const { return simulation_running || zoom_command != 0; }
    // Asks for an interim repaint (no-op without a window).
    void repaint() const {
        if (window != nullptr) window->request_repaint();
    }
};

}  // namespace vespra::chart
