// The user's own objects on the chart, drawn last: coordinate files (marked and labelled
// points joined by lines, in blocks; formats in astro/user_files.h) and orbital-element
// files (comets and asteroids from their elements, and solar-system bodies, each with its
// ephemeris track when the file asks for one).
//
// Invalid numbers in a file (a coordinate, equinox or element that is not a finite number,
// a position that comes out non-finite, a division by zero) stop the plot: message 269 is
// shown, `plot_continue` is cleared and the plot ends as stopped. Nothing relies on
// floating-point traps; every parsed value and result is checked.
//
// Threads: runs on the plot thread and draws only into the chart's presentation space;
// tests `plot_continue` between lines and objects.
#pragma once

#include <filesystem>
#include <istream>
#include <string_view>

#include "astro/solar_system.h"
#include "chart/chart_geometry.h"
#include "chart/plot_request.h"
#include "chart/solar_system_plotting.h"
#include "pm/dos/file_search.h"
#include "pm/gpi/presentation_space.h"
#include "pm/win/message_box.h"

namespace vespra::chart {

// "A Processing Exception occurred. A 'DTA' or 'ORB' file may contain invalid data. Plot
// terminated !" (style 0x4006, error tone).
inline constexpr int msg_invalid_user_file = 269;
// Segments between interim repaints while a user file draws lines.
inline constexpr unsigned refresh_every_user_file = 50;
// Most points of one track of an element file (the ephemeris settings allow 1..999).
inline constexpr int max_element_file_track_points = 999;

struct UserFilePlotOptions {
    SolarSystemPlotOptions bodies;          // how element-file bodies are drawn
    bool suppress_interim_refresh = false;  // no repaint after each element-file object
    pm::WindowId owner = 0;                 // owner of message boxes
};

struct UserFileResult {
    // Message 269 was shown and the plot stopped.
    bool invalid_numbers = false;
    // ... because of an "@I" of a file already being read, or past the total of files.
    bool circular_include = false;
    int points_drawn = 0;    // coordinate points drawn on the chart (markers or labels)
    int objects_drawn = 0;   // element-file objects handed to the drawing
};

// Reads the coordinate file `file` (open, read from its start; `path` names it) and
// draws it. "@I" names are taken as paths relative to the including file's folder when
// such a file exists there, else through `files`; one that cannot be opened is passed
// over, and inclusions nest at most astro::max_coordinate_file_nesting deep. An "@I" of a
// file that is being read (the file itself or one that includes it), or of a file past
// astro::max_coordinate_files_read in all, makes the file invalid: message 269, the plot
// stops. A point is
// marked and labelled when it lies within the visible distance (and inside the chart
// rectangle on rectangular and horizon charts, and above the horizon on horizon charts);
// the points of a "@D" block are joined with sky lines, clipped to the chart.
UserFileResult plot_coordinate_file(pm::PresentationSpace& ps, ChartGeometry& geometry,
                                    PlotRequest& request, const UserFilePlotOptions& options,
                                    std::istream& file, const std::filesystem::path& path,
                                    const pm::FileSearch& files, pm::MessageBoxes& messages);

// Reads the orbital-element file `file` (open, read from its start) and draws its objects
// for the chart instant of the request: "@O" objects as plain markers labelled with their
// name, "@P" bodies as themselves, each as a track of the last "@N" interval and point
// count (one point at the chart instant when there is none; at most
// max_element_file_track_points), in the file's colour. A "@P" number outside 1..10 is
// passed over. `table` is the chart's position table (see plot_ephemeris_track). The
// chart is repainted after each object unless interim repaints are suppressed.
UserFileResult plot_element_file(pm::PresentationSpace& ps, ChartGeometry& geometry, PlotRequest& request,
                                 const UserFilePlotOptions& options, std::istream& file,
                                 astro::SolarSystemTable& table, BodyPixelPositions& pixels,
                                 pm::MessageBoxes& messages);

}  // namespace vespra::chart
