// A vector device: what a presentation space draws, recorded as geometry instead of
// pels, so that a chart can be written as a PDF or SVG file that stays sharp at any zoom.
// The presentation space forwards every figure it draws (lines, filled polygons and
// boxes, ellipses, markers and pels, texts, bitmap copies) with its colour already
// resolved: where the bitmap mixes by exclusive-or or inversion, the device receives the
// colour that the mix produces over the chart's sky (vector_ground), so the file shows
// what the screen shows.
//
// Coordinates are chart pels: origin bottom-left, y upwards, a pel (x, y) covering the
// unit square from (x, y) to (x + 1, y + 1); lines run through pel centres.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "pm/gpi/bitmap.h"
#include "pm/gpi/colour.h"
#include "pm/gpi/drawing_types.h"
#include "pm/gpi/font.h"
#include "pm/gpi/rgb_image.h"

namespace vespra::pm {

class VectorDevice {
public:
    virtual ~VectorDevice() = default;
    // A line from pel `from` to pel `to` (both included) in the line type.
    virtual void line(Point from, Point to, Rgb colour, LineType type) = 0;
    // The closed figures filled by the non-zero winding rule, boundary included.
    virtual void fill_figures(std::span<const std::vector<Point>> figures, Rgb colour) = 0;
    // The pels of the box with inclusive corners a and b.
    virtual void fill_box(Point a, Point b, Rgb colour) = 0;
    // The ellipse centre + (m00 cos t + m01 sin t, m10 cos t + m11 sin t): filled (its
    // pels reach half a pel beyond the curve) or its outline in the line type.
    virtual void ellipse(Point centre, double m00, double m01, double m10, double m11, bool fill,
                         Rgb colour, LineType type) = 0;
    // Single pels (markers, set pels), each the unit square of its pel.
    virtual void pels(std::span<const Point> at, Rgb colour) = 0;
    // A text (code page 850) with its baseline starting at `at`, in the font described by
    // `attributes` whose em is `em_pels` high; `width_pels` is its advance in the raster
    // font. With `cell` the cell from `descender` below to `ascender` above the baseline
    // is first filled in `cell_colour`.
    virtual void text(Point at, std::string_view cp850_text, const FontAttributes& attributes,
                      int em_pels, int width_pels, Rgb colour, bool cell, Rgb cell_colour,
                      int ascender, int descender) = 0;
    // A picture covering the pels of `target` (inclusive corners), scaled to fit.
    virtual void image(const RgbImage& picture, Rect target) = 0;
};

}  // namespace vespra::pm
