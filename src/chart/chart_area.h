// The chart area the frame defines — the chart circle, the upper half disc of a circular
// horizon chart, or the chart rectangle — and the keeping of everything outside it: what a
// phase draws beyond the area (a planet's disc at the edge, a label running out of the
// chart) is taken back to the frame as it was drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/chart_geometry.h"
#include "pm/gpi/bitmap.h"
#include "pm/gpi/drawing_types.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::chart {

// The pels inside the frame's outline, in window pels (origin bottom-left, y up).
class ChartArea {
public:
    ChartArea() = default;
    // The area of a chart laid out as `geometry` says (after the frame was drawn: the
    // horizon half disc applied), within a window of window_width x window_height pels
    // (a chart laid out from the window's width can reach beyond its top and bottom).
    ChartArea(const ChartGeometry& geometry, int window_width, int window_height);

    bool contains(int x, int y) const;
    // The pels x0..x1 of row y that contain() holds (both shapes are convex, so they are
    // one run), or false when the row has none.
    bool row_span(int y, int& x0, int& x1) const;
    // True when every pel of `box` (inclusive corners) lies in the area.
    bool contains(const pm::Rect& box) const;

private:
    enum class Shape { circle, half_disc, rectangle } shape_ = Shape::rectangle;
    int centre_x_ = 0, centre_y_ = 0;
    std::int64_t inner_radius_squared_ = 0;  // of the circle inside its outline
    int left_ = 0, bottom_ = 0, right_ = 0, top_ = 0;  // interior, inclusive
    int window_width_ = 0, window_height_ = 0;
};

// The frame's pels outside the chart area, taken once the frame is drawn, put back after
// each phase so that drawing stays inside the chart.
class FrameOutside {
public:
    FrameOutside() = default;
    FrameOutside(const pm::Bitmap& framed, const ChartArea& area);
    // Writes the kept pels into the bitmap of `ps` (under its bitmap lock); nothing when
    // made empty or for a bitmap of another size.
    void restore(pm::PresentationSpace& ps) const;

private:
    struct Run {
        int y, x_begin, x_end;  // pels x_begin .. x_end - 1 of row y
    };
    std::vector<Run> runs_;
    std::vector<pm::Pel> pel_;  // the runs' pels, one after the other
    int width_ = 0, height_ = 0;
};

}  // namespace vespra::chart
