// The symbol legend preview: a column of sample symbols on a sample sky, drawn with the
// chart's own symbol routines (draw_star_symbol, draw_deep_sky_symbol) so that the sky
// colour, limiting-magnitude and deep-sky type dialogs show exactly what a chart draws.
//
// Star mode: the 12 magnitudes of the dialogs' scale (<=0, >0, >1 ... >10). Type-sample
// mode: the 15 deep-sky type codes of the legend "dFXKNPCGOA12MQ0", each drawn as a
// sample (semi-axis 4, whatever the type settings).
//
// Pixel coordinates are those of the Bitmap: origin bottom-left, y upwards.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "pm/gpi/bitmap.h"
#include "pm/gpi/colour.h"

namespace vespra::chart {

// The three inputs the dialogs set, and the settings the samples follow.
struct SymbolPreviewInputs {
    // Colour to fill with; 0 (CLR_BACKGROUND) is painted as CLR_BLACK and CLR_NEUTRAL
    // as CLR_WHITE.
    pm::ColourIndex background_colour = pm::CLR_BLACK;
    bool faint_limit = false;   // leave out the star samples fainter than the faint limit
    bool type_samples = false;  // deep-sky type legend instead of star samples
    // Settings read by the star samples.
    std::int16_t star_limit_mag100 = 500;
    bool spectral_colours = false;
    bool bright_limit_on = false;
    std::int16_t bright_limit_mag100 = -200;
};

// The star sample magnitudes, 0.01 mag, one per step of the scale.
inline constexpr std::array<std::int16_t, 12> preview_star_magnitudes = {
    0, 1, 101, 201, 301, 401, 501, 601, 701, 801, 901, 1001};
// The deep-sky sample type codes in legend order, and their legend texts.
inline constexpr std::string_view preview_type_codes = "dFXKNPCGOA12MQ0";
inline constexpr std::array<std::string_view, 15> preview_type_names = {
    "Dark Nebula",    "Diffuse Nebula",  "Galaxy",          "Galaxy Cluster/Knot",
    "Nebula",         "Planetary Nebula", "Cluster with nebulosity", "Globular Cluster",
    "Open Cluster",   "Asterism",        "Single Star",     "Double Star",
    "Triple / Multiple Star", "Quasar",  "Miscellaneous"};
// The scale texts beside the star samples.
inline constexpr std::array<std::string_view, 12> preview_star_scale = {
    "<=0", ">0", ">1", ">2", ">3", ">4", ">5", ">6", ">7", ">8", ">9", ">10"};

// The colour the preview fills with for `background` (0 -> CLR_BLACK, CLR_NEUTRAL ->
// CLR_WHITE, any other unchanged).
pm::ColourIndex preview_fill_colour(pm::ColourIndex background);

// Paints the whole preview into `target` (its size is the window's): fills it with the
// background, draws a sunken border of width 1 (dark grey top and left, white bottom and
// right) and the samples in a column at x = width / 2.
// Star mode: sample k (0..11) at y = height - (first + k * height / 12), first =
// height / 24 with the faint-limit flag and height / 12 without. With the bright limit on,
// samples brighter than it are left out (except the last when the limit is 10.00 or
// fainter) and the sample one hundredth fainter than the limit is followed by one exactly
// at the limit.
// Type mode: sample k (0..14) at y = height - (height / 30 + k * height / 15).
// Returns the number of symbols drawn.
int paint_symbol_preview(pm::Bitmap& target, const SymbolPreviewInputs& inputs);

// The y of each sample's centre in a preview of `height` pels (the legend beside the
// preview writes its texts there): 12 entries in star mode, 15 in type mode.
std::array<int, 15> preview_sample_rows(int height, bool faint_limit, bool type_samples);

// A legend beside the preview: `texts` (one per sample) written in Helv 8 points,
// left-aligned 4 pels from the left edge, vertically centred on the sample rows of
// preview_sample_rows of a preview `preview_height` pels high (both areas share their
// top edge), on the preview's fill colour (text pale grey, or black on a white fill),
// with the same sunken border.
void paint_preview_legend(pm::Bitmap& target, const SymbolPreviewInputs& inputs, int preview_height);

}  // namespace vespra::chart
