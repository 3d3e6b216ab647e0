// The chart driver: runs the drawing phases of one chart in their fixed order on the plot
// thread, each only while the plot has not been stopped, and asks the chart window for a
// repaint after each:
//   1. remember the faint limit (a zoom animation changes it)
//   2. the right-ascension and declination windows
//   3. the grid step from `grid_spacing`
//   4. the resource library of line tables, when a constellation or Milky Way option is on
//   5. constellation boundaries   6. constellation figures and names   7. Milky Way
//   8. stars and deep-sky objects over the right-ascension window, in two passes when it
//      wraps through 0 h
//   9. restore the faint limit   10. coordinate lines
//  11-16. solar system, ephemeris tracks, coordinate and orbital-element files
//  17. free the resource library
#pragma once

#include <vector>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalog/line_tables.h"
#include "chart/animation_loop.h"
#include "chart/chart_geometry.h"
#include "chart/plot_request.h"
#include "pm/dos/file_search.h"
#include "pm/gpi/colour.h"
#include "pm/gpi/drawing_types.h"
#include "pm/gpi/presentation_space.h"
#include "pm/win/message_box.h"
#include "shell/program_state.h"

namespace vespra::shell {

inline constexpr int msg_line_tables_missing = 258;
inline constexpr int title_boundaries = 411;
inline constexpr int title_figures = 410;
inline constexpr int title_milky_way = 412;
inline constexpr int title_planet_positions = 422;  // "Calculating planet positions"
// The file phases: their titles, and the messages when a file cannot be opened.
inline constexpr int title_default_dta = 413;
inline constexpr int title_user_dta = 414;
inline constexpr int title_default_orb = 415;
inline constexpr int title_user_orb = 416;
inline constexpr int msg_user_dta_missing = 233;
inline constexpr int msg_user_orb_missing = 234;
inline constexpr int msg_default_dta_missing = 235;
inline constexpr int msg_default_orb_missing = 236;
inline constexpr std::string_view default_coordinate_file = "VESPRA.DTA";
inline constexpr std::string_view default_element_file = "VESPRA.ORB";
// Bytes of the title text of a phase, NUL included.
inline constexpr std::size_t title_text_bytes = 80;
// Most points of one ephemeris track (the ephemeris settings allow 1..999).
inline constexpr std::int32_t max_ephemeris_points = 999;

// What the driver works with besides the presentation space and the request.
struct ChartDriverContext {
    // The settings (read; the five line-table options are switched off when their table
    // cannot be had).
    ProgramState* state = nullptr;
    chart::ChartGeometry* geometry = nullptr;  // the chart being drawn
    const pm::FileSearch* files = nullptr;     // catalogues and auxiliary files
    pm::MessageBoxes* messages = nullptr;
    // The resource library of the line tables (a module name or a path).
    std::string line_table_module = std::string(catalog::line_table_module_name);
    // The grid step in radians, kept from chart to chart when `grid_spacing` selects none.
    double grid_step_rad = 0.5235987755982988;
};

struct ChartDriverResult {
    bool failed = false;      // a catalogue file could not be opened (messages 215 to 218)
    // A coordinate or element file could not be opened (messages 233 to 236): the chart is
    // complete without it, but what was asked for is missing.
    bool user_file_missing = false;
    long stars_drawn = 0;
    long deep_sky_drawn = 0;
    long records_read = 0;    // star and deep-sky records read
    // A simulation or zoom animation: its frames, the field of its last frame and whether
    // it was ended by the locked body (message 264).
    chart::AnimationOutcome animation{};
    // The ink boxes of the star and deep-sky labels written and of the constellation names,
    // in window pels, and the labels left out so that none overprints another.
    std::vector<pm::Rect> label_boxes;
    long labels_left_out = 0;
};

// The phases above. sky_chart is true for zenith and region charts, false for horizon
// views; sky_colour is the chart's (twilight applied). window and scale are passed through
// to the frame routines of animation steps.
ChartDriverResult draw_chart(pm::PresentationSpace& ps, bool sky_chart,
                             pm::ColourIndex background_colour, pm::ColourIndex sky_colour,
                             const chart::WindowRect& window, pm::Fixed scale,
                             chart::PlotRequest& request, ChartDriverContext& context);

}  // namespace vespra::shell
