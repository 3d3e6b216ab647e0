// The solar system on the chart: the Sun, the Moon with its phase, the planets and Pluto,
// each as a disc in its own colour whose size follows the apparent diameter, plain markers
// for the bodies of the user's orbital elements, and ephemeris tracks (one body at a series
// of instants, each point drawn and joined to the previous one).
//
// Bodies (object numbers of astro/orbital_elements.h), disc colour, minimum radius in pels
// and where the name is written (r radius, h line height of font 4):
//   1 Mercury  pink        3  (x, y + r)
//   2 Venus    cyan        3  (x, y + r)
//   3 Sun      yellow      7  (x + r, y + r)       red outline
//   4 Neptune  dark cyan   4  (x, y - r - h)
//   5 Uranus   pale grey   4  (x, y - r - 2h)
//   6 Saturn   dark red    5  (x + r, y + r)       brown name; brown ring line from
//                                                  (x - r - 2, y + 2) to (x + r + 2, y - 2)
//   7 Jupiter  brown       5  (x, y - r - h)       dark red mark (x + 1, y - 1)-(x + 3, y - 1)
//   8 Mars     red         3  (x, y - r - h)
//   9 Pluto    dark grey   3  (x, y + r)           pale grey name
//  10 Moon     the sky     6  (x, y - r - h)       dark grey outline, lit part in yellow,
//                                                  pale grey name
//   0, 11      the current colour, radius 2 (fixed), name at (x + 4, y - 10)
// The other names are written in the disc colour. Track points carry their number: at
// (x, y - h - r), for the plain markers at (x + 4, y + 4).
//
// Threads: runs on the plot thread and draws only into the chart's presentation space;
// tests `plot_continue` between bodies and between track points.
#pragma once

#include <array>
#include <string_view>

#include "astro/solar_system.h"
#include "chart/chart_geometry.h"
#include "chart/plot_request.h"
#include "pm/gpi/colour.h"
#include "pm/gpi/drawing_types.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::chart {

// Logical font of the body labels (made by the plot thread); the character set 3 is
// selected again after each body.
inline constexpr int body_label_font_id = 4;
// Largest radius of a body disc in pels (the arc multiplier is a 16.16 number).
inline constexpr int max_body_radius_px = 32767;
// Index of the pixel position of the bodies 0 and 11 (plain markers).
inline constexpr int plain_marker_body = 11;

// The settings the solar-system drawing reads, under the settings' names (the chart driver
// copies them from the program state).
struct SolarSystemPlotOptions {
    bool planet_names = false;           // write the names of the bodies
    bool invert_overlay_colour = false;  // draw the bodies with exclusive-or
    bool include_solar_system = true;    // (the eclipse look of the Moon needs it)
    pm::ColourIndex sky_colour = pm::CLR_BLACK;  // of this chart (twilight already applied)
};

// Pixel position of each body where it was last drawn, by object number 0..11 (11 for every
// plain marker); the find command places the pointer there.
struct BodyPixelPositions {
    std::array<pm::Point, plain_marker_body + 1> at{};
    std::array<bool, plain_marker_body + 1> drawn{};
};

// How a body looks (the table above).
struct BodyAppearance {
    pm::ColourIndex disc = pm::CLR_NEUTRAL;  // for the Moon: replaced by the sky's colour rule
    pm::ColourIndex outline = pm::CLR_NEUTRAL;
    bool has_outline = false;
    pm::ColourIndex text = pm::CLR_NEUTRAL;
    int min_radius_px = 2;
};
// The appearance of object 1..10; the plain marker's (current colour) for any other number.
BodyAppearance body_appearance(int object);

// Disc radius in pels of `object` at geocentric distance `delta` (AU; not used for the Sun
// and Moon) on a chart `chart_right - chart_left` pels wide showing `field_size`: the
// apparent radius (the Sun's and Moon's semidiameters of `shared`, the planets' from the
// diameter at 1 AU) rounded half away from zero, at least the body's minimum radius and at
// most max_body_radius_px. 2 for the plain markers.
int body_radius_px(const ChartGeometry& geometry, const astro::SolarSystemTable& shared, int object,
                   double delta);

// The name goes beside a body when `planet_names` is on and the point number is 0, 1 or a
// multiple of 10.
bool body_name_written(bool planet_names, int point_number);

// Draws body `object` (1..10, or 0 / 11 as a plain marker labelled `label`) at `row` (ra,
// dec referred to the chart's epoch, radians; delta for the disc size). point_number is 0
// for the body's own position and n >= 1 for the n-th point of a track. `shared` gives the
// Sun's row and semidiameter, the Moon's semidiameter and illuminated fraction for the
// instant drawn. Returns 1 when drawn, 0 when the position lies off the chart (beyond the
// visible distance, reduced by field_size / 40 during an animation; outside the chart
// rectangle on rectangular and horizon charts). During an animation the labels are left
// out within field_size / 13 of that edge. Stores the pixel position in `pixels`. Leaves
// the mix at its default, the arc parameters at their default and character set 3
// selected; the colour stays the last one drawn in.
int draw_body(pm::PresentationSpace& ps, const ChartGeometry& geometry, const PlotRequest& request,
              const SolarSystemPlotOptions& options, const astro::SolarSystemTable& shared, int object,
              int point_number, std::string_view label, const astro::SolarSystemRow& row,
              BodyPixelPositions& pixels);

// The chart's solar-system phase: computes the bodies of `inputs` for the chart instant
// (astro::compute_solar_system, starting from `previous`) and draws each included body in
// object order (Pluto out of its interval is not drawn), setting its visible flag. Stops
// between bodies when the plot is stopped. Returns the filled table.
astro::SolarSystemTable plot_solar_system(pm::PresentationSpace& ps, const ChartGeometry& geometry,
                                          const PlotRequest& request, const SolarSystemPlotOptions& options,
                                          const astro::SolarSystemInputs& inputs,
                                          astro::SolarSystemTable previous, BodyPixelPositions& pixels);

struct EphemerisTrackResult {
    bool last_visible = false;    // the last point drawn lay on the chart
    int points_drawn = 0;         // points handed to draw_body
    bool invalid_numbers = false;  // element numbers gave no finite position
};

// Draws the ephemeris track of `track.object` (1..10, or 11 with its elements) for
// `track.count` points from `track.start_jd` by `track.step_days`: each point with
// draw_body (numbered 1, 2, ... or 0 for step 0), joined to the previous one with a sky line
// in the body's colour (the plain markers: the colour current at the call) unless the step
// is 0. `table` is the chart's table: its Sun row and shared values are used for the
// points of bodies other than the Sun and Moon and are left as they were; the row of a
// tracked body 1..10 holds the last point afterwards. Stops when the plot is stopped, at
// Pluto's limit, or at invalid numbers.
EphemerisTrackResult plot_ephemeris_track(pm::PresentationSpace& ps, ChartGeometry& geometry,
                                          const PlotRequest& request, const SolarSystemPlotOptions& options,
                                          astro::SolarSystemTable& table,
                                          const astro::EphemerisTrackInputs& track, std::string_view label,
                                          BodyPixelPositions& pixels);

}  // namespace vespra::chart
