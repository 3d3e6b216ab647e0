#include "chart/chart_area.h"

#include <algorithm>
#include <cmath>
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

bool ChartArea::row_span(int y, int& x0, int& x1) const {
    if (y < 0 || y >= window_height_ || window_width_ <= 0) return false;
    std::int64_t from = 0;
    std::int64_t to = window_width_ - 1;
    if (shape_ == Shape::rectangle) {
        if (y < bottom_ || y > top_) return false;
        from = std::max<std::int64_t>(from, left_);
        to = std::min<std::int64_t>(to, right_);
    } else {
        if (shape_ == Shape::half_disc && y < bottom_) return false;
        const std::int64_t dy = y - centre_y_;
        const std::int64_t room = inner_radius_squared_ - dy * dy;
        if (room < 0) return false;
        // The largest dx with dx * dx <= room.
        auto dx = static_cast<std::int64_t>(std::sqrt(static_cast<double>(room)));
        while (dx * dx > room) --dx;
        while ((dx + 1) * (dx + 1) <= room) ++dx;
        from = std::max<std::int64_t>(from, centre_x_ - dx);
        to = std::min<std::int64_t>(to, centre_x_ + dx);
    }
    if (from > to) return false;
    x0 = static_cast<int>(from);
    x1 = static_cast<int>(to);
    return true;
}

bool ChartArea::contains(const pm::Rect& box) const {
    // Both shapes are convex: the four corners decide.
    return contains(box.left, box.bottom) && contains(box.right, box.bottom) && contains(box.left, box.top) &&
           contains(box.right, box.top);
}

FrameOutside::FrameOutside(const pm::Bitmap& framed, const ChartArea& area)
    : width_(framed.width()), height_(framed.height()) {
    // Each row keeps the pels left and right of the area's run (the whole row when the
    // area has none on it), copied a run at a time.
    auto keep = [&](int y, int x_begin, int x_end) {
        if (x_begin >= x_end) return;
        runs_.push_back(Run{y, x_begin, x_end});
        const pm::Pel* row = framed.pels().data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        pel_.insert(pel_.end(), row + x_begin, row + x_end);
    };
    for (int y = 0; y < height_; ++y) {
        int x0 = 0;
        int x1 = -1;
        if (!area.row_span(y, x0, x1)) {
            keep(y, 0, width_);
            continue;
        }
        keep(y, 0, x0);
        keep(y, x1 + 1, width_);
    }
}

void FrameOutside::restore(pm::PresentationSpace& ps) const {
    pm::Bitmap& bitmap = ps.bitmap();
    if (bitmap.width() != width_ || bitmap.height() != height_) return;
    std::unique_lock<std::mutex> lock;
    if (std::mutex* m = ps.bitmap_mutex()) lock = std::unique_lock<std::mutex>(*m);
    std::size_t k = 0;
    for (const Run& run : runs_) {
        const auto n = static_cast<std::size_t>(run.x_end - run.x_begin);
        std::copy_n(pel_.data() + k, n, bitmap.row_pels(run.y) + run.x_begin);
        k += n;
    }
}

}  // namespace vespra::chart
