// The animation step loop: a simulation (the sky stepped through time) or a zoom animation
// (the field stepped towards a target) is one plot whose frames repeat. After each frame
// the loop hands the bitmap to the window and waits for its paint (at most the request's
// frame timeout, 20000 ms), then advances the instant or the field, re-centres the chart,
// redraws the frame (full refresh) or leaves it (photographic exposure, so that stars
// leave trails) and draws the next frame.
//
// The loop owns the order and the arithmetic of the steps; what a frame consists of is
// the caller's (AnimationPasses): the desktop's frames are the star phase of the chart
// driver with the animation rules, the command line's films are whole charts.
//
// Threads: runs on the plot thread. It tests `plot_continue` before and after each frame
// and each hand-over, so a stop takes effect between frames at the latest.
#pragma once

#include <cstdint>

#include "chart/animation_progress.h"
#include "chart/chart_geometry.h"
#include "chart/plot_request.h"

namespace vespra::chart {

// Zoom commands (`zoom_command`).
inline constexpr std::uint16_t zoom_out_command = 67;
inline constexpr std::uint16_t zoom_in_command = 68;
// A simulation wraps from this Julian day to 0 and back.
inline constexpr double simulation_wrap_jd = 5373484.0;
// The zoom's field limits: 340 degrees and 1 arcsecond, radians.
inline constexpr double zoom_largest_field_rad = 5.934119456780721;
inline constexpr double zoom_smallest_field_rad = 4.84813681109536e-06;
// The smallest simulation step, one minute in days.
inline constexpr double simulation_min_step_days = 1.0 / 1440.0;
// `sim_cycles` runs from 0 (no end) to this.
inline constexpr int simulation_max_cycles = 1440;
// The faint limit changes with the zoom only while it lies strictly between 0 and this.
inline constexpr std::int16_t zoom_limit_ceiling_mag100 = 2500;

// The step of a simulation in days: days + hours/24 + minutes/1440, at least one minute.
double simulation_step_days(int days, int hours, int minutes);

// The instant after one step of `step_days` (> 0) in `direction` (+1 forward, -1
// backward): a result of simulation_wrap_jd or more gives 0.0, one of 0 or less gives
// simulation_wrap_jd.
double next_simulation_jd(double jd, double step_days, int direction);

// The instant of a simulation and its cycle count.
struct SimulationClock {
    double start_jd = 0.0;  // where each cycle starts, Julian day UT
    double jd = 0.0;        // the current frame's instant
    int cycles = 0;         // frames per cycle; 0: no end
    int remaining = 0;      // frames left in this cycle (the status line's counter)
    double step_days = simulation_min_step_days;
    int direction = +1;
};

SimulationClock start_simulation_clock(double jd, int sim_cycles, double step_days, int direction);

// The end of a frame: unless the cycles are endless, one fewer is left; when none is left
// the instant returns to the start and the count restarts; otherwise the instant steps.
void advance_simulation_clock(SimulationClock& clock);

// The field steps of a zoom.
struct ZoomSteps {
    std::uint16_t command = 0;  // zoom_in_command or zoom_out_command
    double start_field = 0.0;   // radians
    double field = 0.0;         // the current frame's field
    double field_step = 0.0;    // added at each step (negative zooming in)
    std::int16_t mag_step = 0;  // added to the faint limit at each step, 0.01 mag
    std::int16_t start_limit_mag100 = 0;
    std::int16_t limit_mag100 = 0;  // the current frame's faint limit
    int steps = 1;              // `zoom_steps`
    int step_count = 0;         // steps taken, 0 for the first frame
    bool demo = false;          // start again at the end
    bool limit_reached = false;  // the current field is a field limit: the zoom ends after it
};

// The zoom of `command` from `field_size` to field_size / zoom_ratio (in) or
// field_size x zoom_ratio (out) in `zoom_steps` equal steps, the faint limit changing by
// zoom_mag_step10 (0.01 mag) per step: fainter zooming in, brighter zooming out.
ZoomSteps start_zoom_steps(std::uint16_t command, double field_size, double zoom_ratio, unsigned zoom_steps,
                           std::int16_t zoom_mag_step10, std::int16_t star_limit_mag100, bool demo);

enum class ZoomAdvance {
    next_field,  // the next frame has the new field (and faint limit)
    restarted,   // demonstration mode: back to the start field and limit
    ended,       // the zoom is over
};

// The end of a frame: the zoom ends after `steps` steps or after a frame at a field limit
// (a demonstration zoom starts again instead); otherwise the field steps, held at 340
// degrees or 1 arcsecond, and the faint limit changes while 0 < limit < 25.00.
ZoomAdvance advance_zoom_steps(ZoomSteps& zoom);

// True when the frame of the zoom's current step is its last (the full field reached or a
// field limit).
inline bool zoom_at_last_step(const ZoomSteps& zoom) {
    return zoom.step_count >= zoom.steps || zoom.limit_reached;
}

// The field of a zoom command without animation: field / factor zooming in, at least 1
// arcsecond; field x factor zooming out, at most 340 degrees. Radians.
double zoomed_field(std::uint16_t command, double field_size, double factor);

// What the loop reads of the settings.
struct AnimationSettings {
    bool simulation = false;  // a simulation (takes precedence over a zoom command)
    bool photographic = false;  // photographic exposure (805 or 828) instead of full refresh
    // Simulation.
    int sim_cycles = 96;
    int sim_direction = +1;
    double sim_step_days = 15.0 / 1440.0;
    // Zoom.
    std::uint16_t zoom_command = 0;
    double zoom_ratio = 2.0;  // the field's total change (`zoom_factor`, or a region drag's)
    unsigned zoom_steps = 5;
    std::int16_t zoom_mag_step10 = 0;
    bool zoom_demo_mode = false;
    bool zoom_keep_trails = false;
};

// What a frame consists of, and how the chart follows the loop's steps.
class AnimationPasses {
public:
    virtual ~AnimationPasses() = default;
    // Draws one frame over the chart frame: first_frame is true for the plot's first.
    virtual void draw_frame_content(bool first_frame) = 0;
    // The next frame's instant (simulation).
    virtual void set_instant(double chart_jd) = 0;
    // The next frame's field size and faint limit (zoom).
    virtual void set_field(double field_size_rad, std::int16_t star_limit_mag100) = 0;
    // Re-centres the chart for the next frame. False ends the animation (the locked body
    // cannot be computed; the message has been shown).
    virtual bool recentre() = 0;
    // Redraws the chart frame, clearing the chart.
    virtual void redraw_frame() = 0;
};

struct AnimationOutcome {
    long frames = 0;             // frames handed over
    long frames_not_painted = 0;  // hand-overs whose paint did not come in time
    bool zoom_completed = false;  // the zoom reached its target or a field limit
    bool stopped_by_passes = false;  // recentre() ended the animation
    double field_size = 0.0;     // the field of the last frame (after an aborted
                                 // demonstration zoom: the start field again)
    std::int16_t star_limit_mag100 = 0;  // the faint limit of the last frame
};

// Runs the animation of `settings` from the chart's current instant (`start_jd`), field and
// faint limit until it ends or the plot is stopped. `geometry` is read for the centre and
// field published with each frame. At the end the instant returns to `start_jd`.
AnimationOutcome run_animation_loop(PlotRequest& request, const AnimationSettings& settings,
                                    const ChartGeometry& geometry, double start_jd,
                                    std::int16_t star_limit_mag100, AnimationPasses& passes);

}  // namespace vespra::chart
