// The plot thread: one chart at a time drawn into an off-screen bitmap on a std::thread.
// The thread lays the chart out in the window, makes the presentation space, its fonts and
// the bitmap, decides the sky colour (twilight), draws the empty frame, runs the chart
// driver, and posts the end message (0x1000 ended, 0x1001 stopped or failed) through the
// plot window. The main thread then handles the end message (end_of_plot /
// plot_stopped).
//
// Threads: start_plot_thread runs on the main thread, copies the program state into the
// session's snapshot and returns at once; the plot thread works on the snapshot only and
// writes the bitmap (under `bitmap_mutex`) and the session's result. The main thread stops
// a plot with stop_plot and must wait_for_plot — which hands the plot's results back into
// the program state — before it reads them, releases the session or starts the next plot.
#pragma once

#include <cstdint>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "chart/plot_request.h"
#include "pm/dos/file_search.h"
#include "pm/gpi/bitmap.h"
#include "pm/gpi/colour.h"
#include "pm/gpi/vector_device.h"
#include "pm/win/message_box.h"
#include "shell/chart_driver.h"
#include "shell/chart_request.h"
#include "shell/program_state.h"

namespace vespra::shell {

inline constexpr int msg_no_bitmap = 256;
inline constexpr int title_plot_aborted = 403;

// The off-screen chart and the plot thread that draws it.
struct PlotSession {
    pm::Bitmap bitmap;            // the chart bitmap, window-sized
    std::mutex bitmap_mutex;      // held while the plot thread writes pels
    std::atomic<bool> chart_bitmap_valid{false};  // the current plot's bitmap exists
    chart::WindowRect chart_window;   // the client rectangle at plot time
    chart::PlotRequest request;
    ChartDriverContext driver;        // files, messages, line-table module of the plots
    ChartDriverResult result;         // of the last plot (valid after wait_for_plot)
    std::atomic<pm::ColourIndex> sky_colour{pm::CLR_BLACK};  // of the last plot, twilight applied
    // The copy of the program state the running plot works on, and the state its results
    // go back to (applied by wait_for_plot on the main thread).
    std::unique_ptr<ProgramState> snapshot;
    ProgramState* results_target = nullptr;
    // The line-table options as the plot started (to hand back the ones it switched off).
    struct LineOptions {
        bool boundaries, lines, full_names, abbreviations, milky_way;
    } line_options_at_start{};
    // When set, the plot also records its drawing into this vector device (a PDF or SVG
    // chart), every colour inverted with `vector_inverted`.
    pm::VectorDevice* vector_device = nullptr;
    bool vector_inverted = false;
    std::thread thread;
};

// The sky colour of a plot: civil twilight during a simulation with forced twilight, the
// chosen twilight type with `twilight_on`, otherwise `sky_colour` (also the night colour).
pm::ColourIndex plot_sky_colour(const ProgramState& state, bool simulation_running);

// Prepares the chart request for `chart_kind` (zenith, region or horizon view) and starts
// the plot thread. Returns false without doing anything while a plot runs (`plot_busy` is
// 1), when the observation is invalid, or when the thread cannot be started. On success
// `plot_busy` is 1 and `solar_system_computed` is cleared. `session.driver` must hold the
// files and messages; its state and geometry are set to `state`'s.
bool start_plot_thread(ProgramState& state, PlotSession& session, chart::PlotWindow& window,
                       const chart::WindowRect& client, std::uint16_t chart_kind,
                       pm::MessageBoxes& messages, const ClockSource& clock = pm::query_date_time);

// What the plot thread does, in order (run by start_plot_thread on its thread; callable
// directly). Posts the end message through the request's window.
void run_plot_thread(ProgramState& state, PlotSession& session);

// Asks the running plot to stop between objects (clears the request's `plot_continue`).
void stop_plot(ProgramState& state, PlotSession& session);

// Waits until the plot thread has ended (nothing when none runs), then applies the plot's
// results to the state it was started from (apply_plot_results). Main thread only.
void wait_for_plot(PlotSession& session);

// What a finished plot hands back from its snapshot: the chart geometry, `chart_exists`,
// `solar_system_computed`, the solar-system table and the bodies' pels; the line-table
// options it switched off (their table was missing); `lock_on_planet` when the plot
// cleared it; a zoom animation's field (`region_field` and its text).
void apply_plot_results(ProgramState& state, const PlotSession& session);

// The main thread's handling of the end message 0x1000: `plot_busy` 2, the field-size text
// and, unless `title_shows_time`, the chart title "Sky chart for: R.A: ... Hours, Dec: ...
// <deg>, Field-size: ..." (code page 850); sets `first_plot_done` and clears the zoom
// command.
void end_of_plot(ProgramState& state);

// The handling of 0x1001 (stopped, failed or a simulation): `plot_busy` 3 after an
// animation, else 2; the chart title "Plotting aborted... Re-select to plot Sky Chart.".
void plot_stopped(ProgramState& state);

// "%.0f<deg>:%02.0f':%02.0f\" " of a field size (radians), degrees formatted with
// `degrees_format` ("%.0f", or "%3.0f" after a stopped plot); code page 850.
std::string field_size_text(double field_size_rad, const char* degrees_format = "%.0f");

}  // namespace vespra::shell
