// Helpers of the drawing-layer tests: pel sets of a bitmap and a readable picture of a
// small area for failure messages.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "pm/gpi/bitmap.h"
#include "pm/gpi/colour.h"

namespace vespra::pm::test {

using PelSet = std::set<std::pair<int, int>>;  // (x, y)

// Every pel of the bitmap that is not `background`.
inline PelSet ink_of(const Bitmap& bitmap, ColourIndex background = CLR_BLACK) {
    PelSet pels;
    const Pel bg = *pel_of_colour(background);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if (bitmap.pel(x, y) != bg) pels.insert({x, y});
    return pels;
}

// The bitmap (or its rows y0..y1) as text, top row first: '#' for ink, '.' for background.
inline std::string picture(const Bitmap& bitmap, ColourIndex background = CLR_BLACK) {
    std::string out = "\n";
    const Pel bg = *pel_of_colour(background);
    for (int y = bitmap.height() - 1; y >= 0; --y) {
        for (int x = 0; x < bitmap.width(); ++x) out += bitmap.pel(x, y) == bg ? '.' : '#';
        out += '\n';
    }
    return out;
}

// Pels of `pels` moved by (dx, dy), keeping those inside a w x h bitmap.
inline PelSet shifted_inside(const PelSet& pels, int dx, int dy, int w, int h) {
    PelSet out;
    for (const auto& [x, y] : pels) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < w && ny < h) out.insert({nx, ny});
    }
    return out;
}

}  // namespace vespra::pm::test
