/*
 * Draws the symbol samples, and the legend where the dialog has one, into fresh bitmaps and hands
 * them to the dialog's items. Between calls the object holds just the item ids and the last known
 * sizes. Because resized stores a size without drawing, the caller has to follow it with paint
 * before the new size shows.
 */
#include "shell/symbol_preview_area.h"

namespace vespra::shell {

// The legend starts out as tall as the preview; the two heights part once resized reports a
// different one.
SymbolPreviewArea::SymbolPreviewArea(int preview_id, int legend_id, int width, int height,
                                     int legend_width)
    : preview_id_(preview_id), legend_id_(legend_id), width_(width), height_(height),
      legend_width_(legend_width), legend_height_(height) {}

void SymbolPreviewArea::paint(pm::Dialog& dialog, const ProgramState& state,
                              pm::ColourIndex background, bool faint_limit, bool type_samples) {
    chart::SymbolPreviewInputs inputs;
    inputs.background_colour = background;
    inputs.faint_limit = faint_limit;
    inputs.type_samples = type_samples;
    inputs.star_limit_mag100 = state.star_limit_mag100;
    inputs.spectral_colours = state.spectral_colours;
    inputs.bright_limit_on = state.bright_limit_on;
    inputs.bright_limit_mag100 = state.bright_limit_mag100;
    pm::Bitmap preview(width_, height_);
    chart::paint_symbol_preview(preview, inputs);
    dialog.set_item_bitmap(preview_id_, preview);
    if (legend_id_ != 0) {
        pm::Bitmap legend(legend_width_, legend_height_);
        // The legend's rows follow the preview's height, so that each text stands beside
        // its sample even when the two areas differ in height.
        chart::paint_preview_legend(legend, inputs, height_);
        dialog.set_item_bitmap(legend_id_, legend);
    }
}

bool SymbolPreviewArea::resized(int id, int width, int height) {
    if (id == preview_id_) {
        width_ = width;
        height_ = height;
        return true;
    }
    // Id 0 stands for "no legend", so it must not match here as if it were a real area.
    if (legend_id_ != 0 && id == legend_id_) {
        legend_width_ = width;
        legend_height_ = height;
        return true;
    }
    return false;
}

}  // namespace vespra::shell
