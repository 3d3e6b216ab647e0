// Films: a simulation or zoom animation rendered headless, frame by frame, by the same
// animation step loop as the desktop (chart/animation_loop.h). Each frame is a whole chart
// drawn by the plot thread and the chart driver exactly as `vespra chart` draws the chart
// of that instant and field, so a full-refresh frame is that chart pel for pel. In
// photographic exposure the first frame (and, in a zoom, the last step's) is a whole
// chart and every later frame adds what its chart draws — stars and bodies, the
// constellation figures and grid only once — over the frames before, so that they leave
// trails.
//
// Simulation: the chart instant steps (the zenith chart stays on the zenith; a region
// locked on a body is centred on it, message 264 for Pluto outside its years). Zoom: the
// region's field and the faint limit step.
//
// Threads: run_film runs on the calling thread and draws each frame on a plot thread; it
// returns when the film is complete or `keep_going` is cleared (it is polled between
// frames and also stops a frame being drawn).
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "chart/animation_loop.h"
#include "chart/animation_progress.h"
#include "pm/dos/file_search.h"
#include "pm/gpi/bitmap.h"
#include "pm/win/message_box.h"
#include "shell/program_state.h"

namespace vespra::shell {

struct FilmSettings {
    chart::AnimationSettings loop{};
    long frames = 0;                // stop after this many frames; 0: when the loop ends
    chart::WindowRect client{};     // the window each frame is laid out in
    std::string line_table_module;  // the resource library (empty: the standard one)
};

// Receives each finished frame, in order, on the thread that runs the film. Returning false
// ends the film (after this frame).
using FilmFrameSink = std::function<bool(const pm::Bitmap& frame, const chart::AnimationFrameInfo& info)>;

struct FilmResult {
    chart::AnimationOutcome outcome{};
    long frames = 0;
    bool failed = false;       // a frame's chart failed (a catalogue file missing, the plot not started)
    bool interrupted = false;  // `keep_going` was cleared
    bool stopped_by_lock = false;  // the locked body could not be computed (message 264)
};

// The film of `settings` from the state's instant, chart kind (`plot_command`) and region.
// Zoom films need a region chart (`plot_command` 1017 or 1018). The state's instant,
// region and faint limit change while the film runs and return at its end.
// `interrupt_target`, when given, receives the address of the stop flag of the frame
// being drawn (a signal handler may clear it and `keep_going`).
FilmResult run_film(ProgramState& state, const FilmSettings& settings, const pm::FileSearch& files,
                    pm::MessageBoxes& messages, const FilmFrameSink& sink, std::atomic<bool>& keep_going,
                    std::atomic<std::atomic<bool>*>* interrupt_target = nullptr);

// The region of a zoom film made from the chart of `plot_command` (as the zoom commands
// do): its centre and field become the region, the chart kind 1018 (or 1017 for the full
// Y size kinds).
void make_zoom_region(ProgramState& state);

// The instants of a simulation of `frames` frames, for checking the locked body's range
// before the film starts.
std::vector<double> simulation_instants(const chart::AnimationSettings& settings, double start_jd, long frames);

// Centres the state's region on the locked body at the state's instant. False (after
// nothing is shown) when the body is Pluto outside its years.
bool centre_region_on_locked_body(ProgramState& state);

}  // namespace vespra::shell
