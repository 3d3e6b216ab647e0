// The star phase of a chart: streams the selected star catalogue files over one
// right-ascension window, reduces each star's J2000 position to the chart (space motion,
// precession to the chart's epoch, apparent place, altitude and azimuth on horizon
// charts), projects it, draws its symbol by magnitude and spectral class and writes the
// selected labels beside it.
//
// Symbols (draw_star_symbol), magnitudes m in 0.01 mag:
//   colour mode (spectral_colours, or a preview sample), in the star's colour (CLR_BLACK
//   instead of CLR_WHITE on a white sky): m <= 0 filled circle radius 6, <= 100 radius 5,
//   <= 200 radius 4, <= 300 radius 3, <= 400 radius 2, <= 500 plus with arms 1, fainter a
//   single pel;
//   monochrome mode: the colour follows the magnitude (star_monochrome_symbol), every
//   colour CLR_BLACK on a white sky.
//
// Threads: runs on the plot thread and draws only into the chart's presentation space;
// tests `plot_continue` between records.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "chart/chart_geometry.h"
#include "chart/plot_request.h"
#include "pm/dos/file_search.h"
#include "pm/gpi/colour.h"
#include "pm/gpi/presentation_space.h"
#include "pm/win/message_box.h"

namespace vespra::chart {

// Logical font of the star labels (made by the plot thread) and the character set the
// star phase restores at its end.
inline constexpr int star_label_font_id = 6;
inline constexpr int default_char_set_id = 3;
// The refresh countdown while interim refreshes are suppressed.
inline constexpr int refresh_countdown_suppressed = 1000000;
// Animation modes of the settings.
inline constexpr std::int16_t sim_mode_full_refresh = 804;
inline constexpr std::int16_t sim_mode_photographic = 805;
inline constexpr std::int16_t zoom_mode_full_refresh = 827;
inline constexpr std::int16_t zoom_mode_photographic = 828;

// What the symbol routine reads of the settings, and its refresh countdown (every call
// decrements it; the star phase resets it when it reaches 0).
struct StarSymbolState {
    std::int16_t star_limit_mag100 = 500;  // faint limit, 0.01 mag
    bool spectral_colours = false;         // colour mode instead of monochrome
    pm::ColourIndex sky_colour = pm::CLR_BLACK;
    int refresh_countdown = 0;
};

// The progress line of a catalogue pass: string 402 ("Drawing in progress..Plotting "),
// then "<name>: R.A. <from> --> <to> Hours" with the data file's name without its
// extension and the window in hours (two decimals), then " (<path>)".
std::string catalogue_status_text(std::string_view data_file, const std::filesystem::path& path,
                                  double ra_from, double ra_to);

// Colour index of a star by the first letter of its spectral class: O, W pink; B blue;
// A cyan; F green; G white; K yellow; M, C, N, R, S red; anything else white.
pm::ColourIndex star_colour(char spectral_class);

// Draws the symbol of a star of magnitude `magnitude_mag100` (0.01 mag) and colour
// `colour` (star_colour) centred on pel (x, y) with background mix leave-alone and solid
// lines (whatever line type an earlier phase left). `sample`
// forces colour mode (the symbol preview). Returns 1 when drawn, 0 when
// `use_faint_limit` is set and the magnitude is fainter than the state's faint limit.
// Decrements `state.refresh_countdown` on every call.
int draw_star_symbol(pm::PresentationSpace& ps, StarSymbolState& state, bool sample,
                     bool use_faint_limit, int x, int y, int magnitude_mag100,
                     pm::ColourIndex colour);

// The settings the star phase reads, under the settings' names (the chart driver copies
// them from the program state). The reductions (epoch, precession, nutation, proper
// motion, observer, epoch -> date precession for altitudes) come with the PlotRequest.
struct StarPlotOptions {
    bool db_yale = true;
    bool db_star1 = false;
    bool db_star2 = false;
    bool db_star3 = false;
    bool db_sao = false;  // all six SAO files
    std::int16_t star_limit_mag100 = 500;  // faint limit, 0.01 mag
    bool bright_limit_on = false;
    std::int16_t bright_limit_mag100 = -200;  // bright limit, 0.01 mag
    bool spectral_colours = false;
    pm::ColourIndex sky_colour = pm::CLR_BLACK;  // of this chart (twilight already applied)
    bool star_common_names = false;
    bool star_bayer = false;
    bool star_flamsteed = false;
    bool star_catalogue_numbers = false;
    bool suppress_interim_refresh = false;
    std::int16_t sim_mode = sim_mode_full_refresh;
    std::int16_t zoom_mode = zoom_mode_full_refresh;
    bool use_faint_limit = true;  // the driver's faint-limit flag for the symbol routine
    pm::WindowId owner = 0;       // owner of message boxes
};

struct StarPlotResult {
    // Message 215 was shown: a data file could not be opened. The phase posted the close
    // request to the chart window and cleared `plot_continue`; the caller ends the plot as
    // a failure (the command line exits with a failure status).
    bool failed = false;
    long records_read = 0;  // records read over all files
    long stars_drawn = 0;   // symbols drawn
};

// Draws every star of the selected catalogues whose catalogue right ascension lies in
// [ra_from, ra_to] (radians, ra_from <= ra_to: the chart driver splits a window that
// wraps through 0 h into two calls). Files are found through `files`; messages 215 and
// 216 go to `messages`. Returns when done or when `plot_continue` is cleared.
StarPlotResult plot_stars(pm::PresentationSpace& ps, const ChartGeometry& geometry,
                          PlotRequest& request, const StarPlotOptions& options,
                          const pm::FileSearch& files, pm::MessageBoxes& messages,
                          double ra_from, double ra_to);

}  // namespace vespra::chart
