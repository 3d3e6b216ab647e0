// The deep-sky phase of a chart: streams the selected deep-sky catalogue files over one
// right-ascension window and draws each object of a selected type as an ellipse (or a
// small circle marker) sized after its axes and turned after its position angle, writes
// the selected labels and boxes the objects for which a photo file exists.
//
// Symbols by type code (draw_deep_sky_symbol): galaxies "K" "X" "Y" dark cyan (a second
// ellipse 2 pels smaller for "K" and "Y"); "d" dotted dark red; "N" brown; "F" "f" dotted
// brown; "P" brown with a second ellipse; clusters "C" "c" dotted dark grey, "O" dotted
// dark green, "G" "g" dotted pink; asterisms and stars "A" dark cyan, "1" "4" dark grey,
// "2" "5" pale grey, "3" "M" dark green, "Q" yellow; "-" "?" "D" and any other code green.
// Asterisms, stars and unknown types without a size are drawn as MARKSYM_SMALLCIRCLE.
//
// Threads: runs on the plot thread and draws only into the chart's presentation space;
// tests `plot_continue` between records.
#pragma once

#include <cstdint>

#include "catalog/deep_sky_catalog.h"
#include "chart/chart_geometry.h"
#include "chart/deep_sky_orientation.h"
#include "chart/deep_sky_photos.h"
#include "chart/plot_request.h"
#include "pm/dos/file_search.h"
#include "pm/gpi/colour.h"
#include "pm/gpi/presentation_space.h"
#include "pm/win/message_box.h"

namespace vespra::chart {

// Logical font of the deep-sky labels (made by the plot thread).
inline constexpr int deep_sky_label_font_id = 7;

// What the symbol routine reads: the type and orientation settings, the chart's field and
// layout, the photo search, and its refresh countdown (every call decrements it).
struct DeepSkySymbolState {
    bool dso_galaxies = true;
    bool dso_nebulae = true;
    bool dso_open_clusters = true;
    bool dso_globular_clusters = true;
    bool dso_asterisms = true;
    bool dso_unknown_type = false;
    bool highlight_photos = true;
    const DeepSkyPhotoIndex* photos = nullptr;  // photo files of the pass (none: no boxes)
    int refresh_countdown = 0;
};

// Draws the symbol of `record` centred on pel (x, y) with background mix leave-alone,
// sized for the chart of `geometry` (a major semi-axis of 4 pels in `sample` mode, which
// also ignores the type settings and the photo box). A given position angle turns the major
// axis to its direction on the sky (`orientation` at the object) while the field is below
// 185 degrees. Returns 1 when something was drawn. Decrements `state.refresh_countdown`
// on every call.
int draw_deep_sky_symbol(pm::PresentationSpace& ps, const ChartGeometry& geometry,
                         DeepSkySymbolState& state, bool sample, int x, int y,
                         const catalog::DeepSkyRecord& record,
                         const SkyOrientation& orientation);

// The settings the deep-sky phase reads, under the settings' names (the chart driver
// copies them from the program state). The reductions come with the PlotRequest.
struct DeepSkyPlotOptions {
    bool db_ngc = true;
    bool db_deepsky1 = false;
    bool db_deepsky2 = false;
    bool db_deepsky3 = false;
    std::int16_t star_limit_mag100 = 500;  // the one faint limit, 0.01 mag
    bool bright_limit_on = false;
    std::int16_t bright_limit_mag100 = -200;
    bool dso_galaxies = true;
    bool dso_nebulae = true;
    bool dso_open_clusters = true;
    bool dso_globular_clusters = true;
    bool dso_asterisms = true;
    bool dso_dark_nebulae = false;
    bool dso_unknown_magnitude = false;
    bool dso_unknown_type = false;
    bool deep_sky_names = false;
    bool deep_sky_catalogue_names = false;
    bool highlight_photos = true;
    pm::ColourIndex sky_colour = pm::CLR_BLACK;  // of this chart (twilight already applied)
    bool suppress_interim_refresh = false;
    pm::WindowId owner = 0;  // owner of message boxes
};

struct DeepSkyPlotResult {
    // Message 217 or 218 was shown: a data or names file could not be opened. The phase
    // posted the close request and cleared `plot_continue`; the caller ends the plot as a
    // failure (the command line exits with a failure status).
    bool failed = false;
    long records_read = 0;
    long objects_drawn = 0;
};

// Draws every selected deep-sky object whose catalogue right ascension lies in
// [ra_from, ra_to] (radians, ra_from <= ra_to; a wrapped window is split by the driver).
// Orientation of the ellipses follows the geometry's x_sign / y_sign.
DeepSkyPlotResult plot_deep_sky(pm::PresentationSpace& ps, const ChartGeometry& geometry,
                                PlotRequest& request, const DeepSkyPlotOptions& options,
                                const pm::FileSearch& files, pm::MessageBoxes& messages,
                                double ra_from, double ra_to);

}  // namespace vespra::chart
