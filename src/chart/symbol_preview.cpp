/*
 * Paints the sample column and the text legend beside it, each into a bitmap the caller supplies.
 * Both painters resolve the background colour first, fill and frame the bitmap with it, then take
 * their rows from the same function with the same flags, which keeps each text level with its
 * symbol. One flag switches both between the star scale and the deep-sky types. Nothing is kept
 * between calls: the state the symbol routines need is built afresh each time.
 */
#include "chart/symbol_preview.h"

#include "catalog/deep_sky_catalog.h"
#include "chart/chart_geometry.h"
#include "chart/deep_sky_orientation.h"
#include "chart/deep_sky_plotting.h"
#include "chart/star_plotting.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::chart {

namespace {

// Both counts must fit the 15 entries of the row array: the star scale uses 12 of them, the
// deep-sky types all 15.
constexpr int star_sample_count = static_cast<int>(preview_star_magnitudes.size());
constexpr int type_sample_count = static_cast<int>(preview_type_codes.size());
// A bright limit from which the faintest sample stays shown.
constexpr std::int16_t bright_limit_keeps_last_sample = 1000;
// Legend text: font and its logical id in the legend's own presentation space.
constexpr int legend_font_id = 1;
constexpr int legend_text_left = 4;

void fill_with_border(pm::PresentationSpace& ps, pm::ColourIndex fill) {
    pm::Bitmap& bitmap = ps.bitmap();
    bitmap.fill(fill);
    const int right = bitmap.width() - 1;
    const int top = bitmap.height() - 1;
    // An empty bitmap has no edges to draw: width 0 gives right = -1.
    if (right < 0 || top < 0) return;
    // Sunken: the light falls from the top left, so the top and left edges lie in shadow.
    ps.set_mix(pm::FM_OVERPAINT);
    ps.set_line_type(pm::LINETYPE_DEFAULT);
    ps.set_colour(pm::CLR_DARKGRAY);
    ps.move({0, 0});
    ps.line({0, top});
    ps.line({right, top});
    ps.set_colour(pm::CLR_WHITE);
    // Starts one pel below the top and ends at x = 1, so the top right and bottom left corners
    // stay dark grey.
    ps.move({right, top - 1});
    ps.line({right, 0});
    ps.line({1, 0});
}

bool is_white(pm::ColourIndex fill) { return pm::same_colour(fill, pm::CLR_WHITE); }

}  // namespace

// Must run before the colour is compared or handed on: CLR_NEUTRAL becomes CLR_WHITE here, and
// only then do the legend's text colour and the star symbols' white-sky rule see a white
// background.
pm::ColourIndex preview_fill_colour(pm::ColourIndex background) {
    if (background == pm::CLR_BACKGROUND) return pm::CLR_BLACK;
    if (background == pm::CLR_NEUTRAL) return pm::CLR_WHITE;
    return background;
}

// The step is truncated once and then subtracted repeatedly, so the remainder of the division
// gathers below the last sample. Height 250 without the faint limit: 250 / 12 = 20, rows from 230
// down to 230 - 11 * 20 = 10. In star mode the last three entries stay 0 and are no sample rows.
std::array<int, 15> preview_sample_rows(int height, bool faint_limit, bool type_samples) {
    std::array<int, 15> rows{};
    if (type_samples) {
        int y = height - height / 30;
        for (int k = 0; k < type_sample_count; ++k) {
            if (k > 0) y -= height / 15;
            rows[static_cast<std::size_t>(k)] = y;
        }
    } else {
        // Height 240 gives rows 230 to 10 with the flag and 220 to 0 without it.
        int y = height - (faint_limit ? height / 24 : height / 12);
        for (int k = 0; k < star_sample_count; ++k) {
            if (k > 0) y -= height / 12;
            rows[static_cast<std::size_t>(k)] = y;
        }
    }
    return rows;
}

int paint_symbol_preview(pm::Bitmap& target, const SymbolPreviewInputs& inputs) {
    pm::PresentationSpace ps(target);
    const pm::ColourIndex fill = preview_fill_colour(inputs.background_colour);
    fill_with_border(ps, fill);
    const int x = target.width() / 2;
    const std::array<int, 15> rows =
        preview_sample_rows(target.height(), inputs.faint_limit, inputs.type_samples);
    // Sums the symbol routines' return values, so a star sample held back by the faint limit adds
    // 0.
    int drawn = 0;

    if (inputs.type_samples) {
        // A sample record: no axes and no position angle, so each type shows its marker
        // or its smallest ellipse.
        const ChartGeometry geometry;
        const SkyOrientation orientation;
        DeepSkySymbolState state;
        catalog::DeepSkyRecord record;
        record.major_axis_01arcmin = 0;
        record.minor_axis_01arcmin = 0;
        record.position_angle_deg = catalog::deep_sky_pa_unknown;
        for (int k = 0; k < type_sample_count; ++k) {
            record.type_code = preview_type_codes[static_cast<std::size_t>(k)];
            drawn += draw_deep_sky_symbol(ps, geometry, state, true, x,
                                          rows[static_cast<std::size_t>(k)], record, orientation);
        }
        return drawn;
    }

    StarSymbolState state;
    state.star_limit_mag100 = inputs.star_limit_mag100;
    state.spectral_colours = inputs.spectral_colours;
    state.sky_colour = fill;
    const std::int16_t bright = inputs.bright_limit_mag100;
    for (int k = 0; k < star_sample_count; ++k) {
        const int m = preview_star_magnitudes[static_cast<std::size_t>(k)];
        const int y = rows[static_cast<std::size_t>(k)];
        const bool last = k == star_sample_count - 1;
        // With a limit of 200 the samples 0, 1 and 101 are skipped and 201 is the first shown. A
        // limit of 1100 lies beyond the whole scale, yet the last sample, 1001, still goes to the
        // symbol routine.
        if (inputs.bright_limit_on && m < bright && !(last && bright >= bright_limit_keeps_last_sample))
            continue;
        // The sample argument is false, so the spectral_colours setting decides between colour and
        // monochrome symbols.
        drawn += draw_star_symbol(ps, state, false, inputs.faint_limit, x, y, m, pm::CLR_WHITE);
        // The sample just fainter than the bright limit also shows the limit itself.
        if (inputs.bright_limit_on && m == bright + 1)
            drawn += draw_star_symbol(ps, state, false, inputs.faint_limit, x, y, m - 1, pm::CLR_WHITE);
    }
    return drawn;
}

void paint_preview_legend(pm::Bitmap& target, const SymbolPreviewInputs& inputs, int preview_height) {
    pm::PresentationSpace ps(target);
    const pm::ColourIndex fill = preview_fill_colour(inputs.background_colour);
    fill_with_border(ps, fill);
    pm::FontAttributes font;
    font.face_name = "Helv";
    font.point_size = 8;
    // Without the font the legend keeps its fill and border but gets no text.
    if (!ps.create_logical_font(legend_font_id, font) || !ps.set_char_set(legend_font_id)) return;
    const pm::FontMetrics metrics = ps.font_metrics();
    ps.set_colour(is_white(fill) ? pm::CLR_BLACK : pm::CLR_PALEGRAY);
    ps.set_background_mix(pm::BM_LEAVEALONE);
    const std::array<int, 15> rows =
        preview_sample_rows(preview_height, inputs.faint_limit, inputs.type_samples);
    // Needed because y counts from the bottom while the two areas share their top edge. Legend 260
    // high, preview 240: row 230 moves to 250, and an ascender of 10 puts the baseline at 250 - 5
    // + 1 = 246.
    const int top_offset = target.height() - preview_height;  // rows counted from the top edge
    const int count = inputs.type_samples ? type_sample_count : star_sample_count;
    for (int k = 0; k < count; ++k) {
        const std::string_view text = inputs.type_samples
                                          ? preview_type_names[static_cast<std::size_t>(k)]
                                          : preview_star_scale[static_cast<std::size_t>(k)];
        // Baseline so that the capitals are centred on the sample's row.
        const int baseline = rows[static_cast<std::size_t>(k)] + top_offset - metrics.max_ascender / 2 + 1;
        ps.char_string_at({legend_text_left, baseline}, text);
    }
}

}  // namespace vespra::chart
