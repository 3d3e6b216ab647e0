#include "chart/chart_area.h"

#include <algorithm>
#include <mutex>

namespace vespra::chart {

ChartArea::ChartArea(const ChartGeometry& g, int window_width, int window_height)
    : window_width_(window_width), window_height_(window_height) {
    if (g.rectangular_chart) {
        // The frame's box runs from (chart_left - 1, chart_bottom + 1) to (chart_right,
        // chart_top) (chart_left on horizon charts); its outline is not inside.
        shape_ = Shape::rectangle;
        left_ = g.chart_left + 1;
        bottom_ = g.chart_bottom + 2;
        right_ = g.chart_right - 1;
        top_ = g.chart_top - 1;
        return;
    }
    shape_ = g.half_disc_frame ? Shape::half_disc : Shape::circle;
    centre_x_ = g.centre_x;
    centre_y_ = g.half_disc_frame ? g.horizon_y : g.centre_y;
    // The outline is drawn on the radius: the pels a whole pel inside it are the chart's.
    const std::int64_t inner = std::max(0, g.chart_width / 2 - 1);
    inner_radius_squared_ = inner * inner;
    bottom_ = g.horizon_y + 1;  // above the horizon line
}

bool ChartArea::contains(int x, int y) const {
    if (x < 0 || y < 0 || x >= window_width_ || y >= window_height_) return false;
    if (shape_ == Shape::rectangle) return x >= left_ && x <= right_ && y >= bottom_ && y <= top_;
    if (shape_ == Shape::half_disc && y < bottom_) return false;
    const std::int64_t dx = x - centre_x_, dy = y - centre_y_;
    return dx * dx + dy * dy <= inner_radius_squared_;
}

bool ChartArea::contains(const pm::Rect& box) const {
    // Both shapes are convex: the four corners decide.
    return contains(box.left, box.bottom) && contains(box.right, box.bottom) && contains(box.left, box.top) &&
           contains(box.right, box.top);
}

FrameOutside::FrameOutside(const pm::Bitmap& framed, const ChartArea& area)
    : width_(framed.width()), height_(framed.height()) {
    for (int y = 0; y < height_; ++y) {
        int x = 0;
        while (x < width_) {
            if (area.contains(x, y)) {
                ++x;
                continue;
            }
            Run run{y, x, x};
            while (x < width_ && !area.contains(x, y)) pel_.push_back(framed.pel(x++, y));
            run.x_end = x;
            runs_.push_back(run);
        }
    }
}

void FrameOutside::restore(pm::PresentationSpace& ps) const {
    pm::Bitmap& bitmap = ps.bitmap();
    if (bitmap.width() != width_ || bitmap.height() != height_) return;
    std::unique_lock<std::mutex> lock;
    if (std::mutex* m = ps.bitmap_mutex()) lock = std::unique_lock<std::mutex>(*m);
    std::size_t k = 0;
    for (const Run& run : runs_)
        for (int x = run.x_begin; x < run.x_end; ++x) bitmap.set_pel(x, run.y, pel_[k++]);
}

}  // namespace vespra::chart
