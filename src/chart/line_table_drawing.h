// The interpreter of the line tables: constellation boundaries, constellation figures
// with their name positions, and the Milky Way outline. Each table is a list of text
// lines; a line beginning with "@" is a command (letter compared in upper case, arguments
// after one separator, tokens separated by blanks and commas):
//   "@A n r1 r2 d1 d2"  name position of constellation n: the middle of the box with right
//                       ascensions r1, r2 (hours) and declinations d1, d2 (degrees)
//   "@B"                no effect
//   "@C colour"         the line colour of what follows
//   "@D"                the following lines are points "ra_hours dec_degrees", joined by
//                       sky lines, up to a line that begins with a line feed, NUL, blank
//                       (or another command)
//   "@E jd"             equinox (Julian day) of the coordinates that follow
// Other lines are passed over; malformed numbers read as 0. Each table starts with colour
// CLR_DARKRED and equinox J2000.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chart/chart_geometry.h"
#include "chart/plot_request.h"
#include "pm/dos/file_search.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::chart {

struct LineTableText {
    const char* const* lines = nullptr;  // entry_count NUL-terminated lines
    int entry_count = 0;
};

struct LineTableOptions {
    bool constellation_full_names = false;
    bool constellation_abbreviations = false;
    bool suppress_interim_refresh = false;
    // Where the national constellation names (VESPRA.CON) are read; without it, or when
    // the file cannot be opened, the Latin names are written.
    const pm::FileSearch* names_files = nullptr;
};

// The right ascension (radians, [0, 2 pi)) of the middle of a name box with right
// ascension bounds r1 and r2 (radians), taken the way from r2 eastwards to r1, so that a
// box from 23 h to 1 h has its middle at 0 h.
double name_box_middle_ra(double r1_rad, double r2_rad);

// Interprets one table. lines_flag enables the "@D" polylines; progress_flag (true from
// the chart driver) allows interim repaints. Names are written for "@A" entries when
// either name option is on. Stops between entries when `plot_continue` is cleared.
void draw_line_table(pm::PresentationSpace& ps, ChartGeometry& geometry, const PlotRequest& request,
                     const LineTableText& table, bool lines_flag, bool progress_flag,
                     const LineTableOptions& options);

}  // namespace vespra::chart
