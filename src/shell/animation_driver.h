// The animation frames of the chart driver: during a simulation or zoom animation the
// star phase is the body of the animation step loop (chart/animation_loop.h). A frame is
//   - before every frame but the first, in full refresh: the constellation boundaries,
//     figures and names and the Milky Way again (the frame redraw erased them);
//   - the stars (YALE only during a simulation; the animation rules of the star phase);
//   - in full refresh with `coordinate_lines`: the coordinate lines;
//   - with `include_solar_system`, ephemeris tracks on or a locked simulation: the Sun,
//     Moon and planets, computed for the frame, or drawn at their stored positions during a
//     zoom whose positions exist and during a locked simulation after its first frame.
// Between frames the instant steps (the reductions of the new instant; the sky colour of
// civil twilight with `sim_force_twilight`) or the field steps (the declination window and
// the faint limit), and the chart is re-centred: on the locked body (regions laid out in
// right ascension and declination), or on the zenith of the new instant (zenith charts).
//
// Threads: runs on the plot thread inside the chart driver; reads the settings, writes the
// chart geometry and the bitmap (through the presentation space).
#pragma once

#include <cstdint>
#include <string>

#include "chart/animation_loop.h"
#include "chart/line_table_drawing.h"
#include "chart/solar_system_plotting.h"
#include "chart/star_plotting.h"
#include "pm/gpi/presentation_space.h"
#include "shell/chart_driver.h"
#include "shell/program_state.h"

namespace vespra::shell {

inline constexpr int msg_pluto_out_of_range = 264;

// The loop's settings from the program state and the request.
chart::AnimationSettings animation_settings_of(const ProgramState& state, const chart::PlotRequest& request);

// What the driver hands the frames: the line tables of the plot (nullptr when their
// option is off or the table is missing) and the options of each phase.
struct AnimationFrameParts {
    const chart::LineTableText* boundaries = nullptr;
    const chart::LineTableText* figures = nullptr;  // figures and names
    bool figure_lines = false;                       // the figures' lines (else names only)
    const chart::LineTableText* milky_way = nullptr;
    chart::LineTableOptions line_options{};
    chart::StarPlotOptions stars{};
    chart::SolarSystemPlotOptions bodies{};
};

// Runs the animation of the request over the chart drawn so far (the frame and the
// constellation phases of the first frame are drawn). The star results are added to
// `result`, and the loop's outcome stored in `result.animation`. After a zoom the region's
// field (and its text, "%.3f" degrees) is the last frame's.
void run_chart_animation(pm::PresentationSpace& ps, bool sky_chart, pm::ColourIndex sky_colour,
                         const chart::WindowRect& window, pm::Fixed scale, chart::PlotRequest& request,
                         ChartDriverContext& context, const AnimationFrameParts& parts,
                         ChartDriverResult& result);

// "%.3f" of a field size in degrees, the region dialog's field text after a zoom.
std::string zoom_field_text(double field_size_rad);

}  // namespace vespra::shell
