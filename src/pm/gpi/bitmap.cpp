/*
 * Fills the pel array at construction and on request, translating colour indices to stored pel
 * values and back for reads.
 */
#include "pm/gpi/bitmap.h"

#include <algorithm>

namespace vespra::pm {

Bitmap::Bitmap(int width, int height, ColourIndex fill_colour)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    // One zero side makes both zero, so a 5 x 0 bitmap compares equal to a default one.
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
    pels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_),
                 pel_of_colour(fill_colour).value_or(pel_of_colour(CLR_WHITE).value()));
}

std::optional<ColourIndex> Bitmap::colour_at(int x, int y) const {
    if (!contains(x, y)) return std::nullopt;
    return colour_of_pel(pel(x, y));
}

void Bitmap::fill(ColourIndex colour) {
    if (const auto value = pel_of_colour(colour)) std::fill(pels_.begin(), pels_.end(), *value);
}

}  // namespace vespra::pm
