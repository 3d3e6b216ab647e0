// The pel geometry below the presentation space: which pels a line, an ellipse or a
// filled polygon covers, with clipping to an inclusive pel box. Pure functions and a
// small coverage set; no colours, no mixes. Coordinates are 32-bit pel positions;
// intermediate products use 128-bit integers or doubles, so any input is safe.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "pm/gpi/drawing_types.h"

namespace vespra::pm::raster {

// Inclusive pel box; empty when right < left or top < bottom.
struct ClipBox {
    std::int32_t left = 0;
    std::int32_t bottom = 0;
    std::int32_t right = -1;
    std::int32_t top = -1;
    bool empty() const { return right < left || top < bottom; }
    bool contains(std::int64_t x, std::int64_t y) const {
        return x >= left && x <= right && y >= bottom && y <= top;
    }
};

// A real coordinate as a pel coordinate: rounded half away from zero, limited to
// ±2^30 (NaN gives -2^30, far outside any bitmap).
std::int32_t round_to_pel(double value);

// Number of pels of the line from a to b: max(|dx|, |dy|) + 1.
std::int64_t line_pel_count(Point a, Point b);

// The pels of the line from a to b, in order from a: pel i (0 <= i <= n, n = max(|dx|,
// |dy|)) advances i pels along the major axis and round-half-away(i * minor / n) pels
// along the other. Calls visit(x, y, i) for the pels inside `clip` only; the work is
// proportional to the pels inside, whatever the line's length.
template <class Visit>
void for_each_line_pel(Point a, Point b, ClipBox clip, Visit&& visit);

// A set of pels inside a clip box, built from spans and single pels; every pel of the
// set is visited once, however often it was added.
class Coverage {
public:
    explicit Coverage(ClipBox clip);
    const ClipBox& clip() const { return clip_; }
    void add_span(std::int64_t y, std::int64_t x0, std::int64_t x1);  // x0 <= x1, inclusive
    void add_pel(std::int64_t x, std::int64_t y) { add_span(y, x, x); }
    // Calls visit(y, x0, x1) for the merged spans, bottom row first, left to right.
    template <class Visit>
    void for_each_span(Visit&& visit);

private:
    void merge();
    ClipBox clip_;
    std::vector<std::vector<std::pair<std::int32_t, std::int32_t>>> rows_;
    bool merged_ = true;
};

// An ellipse around an integer centre: the unit-circle point (cos t, sin t) lands at the
// pel offset (m00 cos t + m01 sin t, m10 cos t + m11 sin t).
struct Ellipse {
    Point centre;
    double m00 = 1, m01 = 0, m10 = 0, m11 = 1;

    // From arc parameters and a multiplier: m00 = P·k, m01 = R·k, m10 = S·k, m11 = Q·k.
    static Ellipse from_arc(Point centre, ArcParams params, double multiplier);
    double determinant() const { return m00 * m11 - m01 * m10; }
    bool degenerate() const;
    double max_radius() const;  // largest singular value (major semi-axis)
    double min_radius() const;  // smallest singular value (minor semi-axis)
    // The pel offset of angle t (radians), rounded.
    Point point_at(double t) const;
    // Whether pel offset (dx, dy) from the centre belongs to the figure: its distance
    // from the centre exceeds the ellipse's radius in its direction by at most 1/2 pel.
    bool contains(double dx, double dy) const;
    // The parameter angle of pel offset (dx, dy), in [0, 2π).
    double angle_of(double dx, double dy) const;
    // The pel offsets x0..x1 of row offset dy that belong to the figure, or nullopt.
    std::optional<std::pair<std::int64_t, std::int64_t>> row_span(std::int64_t dy) const;
    // Row offsets beyond which no row has pels: |dy| <= row_reach().
    std::int64_t row_reach() const;
};

// Adds the filled figure of a non-degenerate ellipse (boundary included) to `fill`, and
// its outline (pels of the figure with a 4-neighbour outside it) to `outline` when
// given. Only rows inside the coverage's clip box are computed.
void add_ellipse(const Ellipse& ellipse, Coverage& fill, std::vector<Point>* outline);

// Adds the pels inside the closed figures by the non-zero winding rule (pel centres
// tested, the half-open rule on rows) plus the pels of their boundary lines.
void add_polygon_fill(Coverage& coverage, std::span<const std::vector<Point>> figures);

// --- template definitions ----------------------------------------------------------

namespace detail {
__extension__ typedef __int128 wide;
inline std::int64_t clamp64(wide v, std::int64_t lo, std::int64_t hi) {
    return v < lo ? lo : (v > hi ? hi : static_cast<std::int64_t>(v));
}
// Smallest i >= 0 with floor((2 i d + n) / (2 n)) >= k, for d > 0, n > 0.
inline wide first_step_reaching(wide k, wide d, wide n) {
    const wide num = 2 * n * k - n;  // i >= num / (2 d)
    if (num <= 0) return 0;
    return (num + 2 * d - 1) / (2 * d);
}
}  // namespace detail

template <class Visit>
void for_each_line_pel(Point a, Point b, ClipBox clip, Visit&& visit) {
    using detail::wide;
    if (clip.empty()) return;
    const std::int64_t dx = static_cast<std::int64_t>(b.x) - a.x;
    const std::int64_t dy = static_cast<std::int64_t>(b.y) - a.y;
    const std::int64_t adx = dx < 0 ? -dx : dx;
    const std::int64_t ady = dy < 0 ? -dy : dy;
    const std::int64_t n = adx > ady ? adx : ady;
    if (n == 0) {
        if (clip.contains(a.x, a.y)) visit(a.x, a.y, std::int64_t{0});
        return;
    }
    const bool x_major = adx >= ady;
    const std::int64_t major0 = x_major ? a.x : a.y;
    const std::int64_t minor0 = x_major ? a.y : a.x;
    const int s_major = (x_major ? dx : dy) < 0 ? -1 : 1;
    const int s_minor = (x_major ? dy : dx) < 0 ? -1 : 1;
    const std::int64_t d_minor = x_major ? ady : adx;
    const std::int64_t major_lo = x_major ? clip.left : clip.bottom;
    const std::int64_t major_hi = x_major ? clip.right : clip.top;
    const std::int64_t minor_lo = x_major ? clip.bottom : clip.left;
    const std::int64_t minor_hi = x_major ? clip.top : clip.right;

    // Steps whose major coordinate lies inside the clip box.
    wide i_lo = s_major > 0 ? wide{major_lo} - major0 : wide{major0} - major_hi;
    wide i_hi = s_major > 0 ? wide{major_hi} - major0 : wide{major0} - major_lo;
    if (i_lo < 0) i_lo = 0;
    if (i_hi > n) i_hi = n;
    // Steps whose minor offset k(i) = floor((2 i d + n) / 2n) lies inside the clip box.
    const wide k_lo = s_minor > 0 ? wide{minor_lo} - minor0 : wide{minor0} - minor_hi;
    const wide k_hi = s_minor > 0 ? wide{minor_hi} - minor0 : wide{minor0} - minor_lo;
    if (d_minor == 0) {
        if (k_lo > 0 || k_hi < 0) return;
    } else {
        const wide from = detail::first_step_reaching(k_lo, d_minor, n);
        const wide past = detail::first_step_reaching(k_hi + 1, d_minor, n);
        if (from > i_lo) i_lo = from;
        if (past - 1 < i_hi) i_hi = past - 1;
    }
    for (wide i = i_lo; i <= i_hi; ++i) {
        const wide k = (2 * i * d_minor + n) / (2 * n);
        const std::int64_t major = static_cast<std::int64_t>(major0 + s_major * i);
        const std::int64_t minor = static_cast<std::int64_t>(minor0 + s_minor * k);
        const std::int64_t x = x_major ? major : minor;
        const std::int64_t y = x_major ? minor : major;
        visit(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), static_cast<std::int64_t>(i));
    }
}

template <class Visit>
void Coverage::for_each_span(Visit&& visit) {
    merge();
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        const std::int32_t y = clip_.bottom + static_cast<std::int32_t>(row);
        for (const auto& [x0, x1] : rows_[row]) visit(y, x0, x1);
    }
}

}  // namespace vespra::pm::raster
