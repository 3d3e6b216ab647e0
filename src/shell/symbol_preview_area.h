// The symbol preview of the sky colour, limiting-magnitude and deep-sky type dialogs as
// a bitmap area of the dialog (and, in the latter two, the legend beside it): the dialog
// sets the preview's inputs and calls paint whenever one changes or the area is resized.
#pragma once

#include "chart/symbol_preview.h"
#include "pm/win/dialog.h"
#include "shell/program_state.h"

namespace vespra::shell {

class SymbolPreviewArea {
public:
    // `preview_id` and `legend_id` (0: no legend) are bitmap areas of `width` x `height`
    // pels until the dialog reports another size.
    SymbolPreviewArea(int preview_id, int legend_id, int width, int height, int legend_width);

    // Paints the preview (and the legend) for `state` with the preview's three inputs.
    void paint(pm::Dialog& dialog, const ProgramState& state, pm::ColourIndex background,
               bool faint_limit, bool type_samples);
    // Records a new size of one of the areas; true when `id` is one of them.
    bool resized(int id, int width, int height);

    int preview_id() const { return preview_id_; }
    int legend_id() const { return legend_id_; }

private:
    int preview_id_;
    int legend_id_;
    int width_;
    int height_;
    int legend_width_;
    int legend_height_;
};

}  // namespace vespra::shell
