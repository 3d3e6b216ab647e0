/*
 * Turns lines, ellipses and polygons into sets of pels, held as horizontal runs per row and
 * clipped to a box. Shapes are worked out in 64-bit or floating point and narrowed to 32 bits only
 * once clipped, so far-off coordinates do not wrap. add_ellipse asks Ellipse for the run of each
 * row and passes it to a Coverage; add_polygon_fill adds winding runs and then boundary pels to
 * the same kind of object. The runs of a Coverage may overlap until merge() joins them, so merging
 * has to come after the last add and before a mix that must touch each pel once.
 */
#include "pm/gpi/raster.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vespra::pm::raster {

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. Values beyond 2^30 are clamped before
// the conversion, which would otherwise be undefined for huge input, and NaN goes to the negative
// limit.
std::int32_t round_to_pel(double value) {
    constexpr double limit = 1073741824.0;  // 2^30
    if (std::isnan(value)) return -static_cast<std::int32_t>(limit);
    if (value > limit) return static_cast<std::int32_t>(limit);
    if (value < -limit) return -static_cast<std::int32_t>(limit);
    return static_cast<std::int32_t>(std::lround(value));
}

// A line takes one step per pel along its longer axis, so (0,0) to (5,2) has 6 pels and a line
// between equal points has 1. The differences are 64-bit because two 32-bit coordinates can lie
// further apart than 32 bits hold.
std::int64_t line_pel_count(Point a, Point b) {
    const std::int64_t dx = std::abs(static_cast<std::int64_t>(b.x) - a.x);
    const std::int64_t dy = std::abs(static_cast<std::int64_t>(b.y) - a.y);
    return std::max(dx, dy) + 1;
}

// --- Coverage ------------------------------------------------------------------------

Coverage::Coverage(ClipBox clip) : clip_(clip) {
    // An empty clip box leaves rows_ without elements; add_span returns before indexing in that
    // case.
    if (!clip_.empty()) rows_.resize(static_cast<std::size_t>(clip_.top - clip_.bottom + 1));
}

// Both ends are inclusive, and a reversed run adds nothing. The casts to 32 bits are valid only
// because the ends have been clipped first.
void Coverage::add_span(std::int64_t y, std::int64_t x0, std::int64_t x1) {
    if (clip_.empty() || y < clip_.bottom || y > clip_.top || x1 < x0) return;
    x0 = std::max<std::int64_t>(x0, clip_.left);
    x1 = std::min<std::int64_t>(x1, clip_.right);
    if (x1 < x0) return;
    rows_[static_cast<std::size_t>(y - clip_.bottom)].emplace_back(static_cast<std::int32_t>(x0),
                                                                   static_cast<std::int32_t>(x1));
    merged_ = false;
}

void Coverage::merge() {
    if (merged_) return;
    for (auto& row : rows_) {
        if (row.size() < 2) continue;
        std::sort(row.begin(), row.end());
        std::size_t out = 0;
        for (std::size_t i = 1; i < row.size(); ++i) {
            // Sorted by start, a run can only join the last one kept. Touching runs join too: 2..5
            // and 6..9 become 2..9, while 2..5 and 7..9 stay apart. The sum is 64-bit so that
            // adding 1 cannot overflow.
            if (static_cast<std::int64_t>(row[i].first) <= static_cast<std::int64_t>(row[out].second) + 1) {
                // The larger end is kept because a later run may lie wholly inside an earlier one,
                // as 2..4 does in 0..10.
                row[out].second = std::max(row[out].second, row[i].second);
            } else {
                row[++out] = row[i];
            }
        }
        row.resize(out + 1);
    }
    merged_ = true;
}

// --- Ellipse -------------------------------------------------------------------------

Ellipse Ellipse::from_arc(Point centre, ArcParams params, double multiplier) {
    Ellipse e;
    e.centre = centre;
    e.m00 = params.p * multiplier;
    e.m01 = params.r * multiplier;
    e.m10 = params.s * multiplier;
    e.m11 = params.q * multiplier;
    return e;
}

namespace {
// Squared singular values of the 2x2 matrix: (F ∓ sqrt(F² − 4 det²)) / 2, F the squared
// Frobenius norm.
std::pair<double, double> squared_singular_values(const Ellipse& e) {
    const double f = e.m00 * e.m00 + e.m01 * e.m01 + e.m10 * e.m10 + e.m11 * e.m11;
    const double det = e.determinant();
    // For a circle the difference is zero in exact arithmetic, and rounding can make it slightly
    // negative; the clamp keeps the root from becoming NaN.
    const double root = std::sqrt(std::max(0.0, f * f - 4.0 * det * det));
    return {std::max(0.0, (f - root) / 2.0), (f + root) / 2.0};
}
}  // namespace

// The determinant and f both grow with the square of the scale, so the test depends on shape and
// not on size. contains() and angle_of() divide by the determinant, so this has to be ruled out
// before they are called.
bool Ellipse::degenerate() const {
    const double f = m00 * m00 + m01 * m01 + m10 * m10 + m11 * m11;
    return f == 0.0 || std::abs(determinant()) <= 1e-12 * f;
}

double Ellipse::max_radius() const { return std::sqrt(squared_singular_values(*this).second); }
double Ellipse::min_radius() const {
    // |det| / σmax is the accurate form of the smaller singular value.
    const double big = max_radius();
    return big == 0.0 ? 0.0 : std::abs(determinant()) / big;
}

Point Ellipse::point_at(double t) const {
    const double c = std::cos(t);
    const double s = std::sin(t);
    return {round_to_pel(centre.x + (m00 * c + m01 * s)), round_to_pel(centre.y + (m10 * c + m11 * s))};
}

bool Ellipse::contains(double dx, double dy) const {
    const double distance = std::hypot(dx, dy);
    // Keeps the centre pel in the figure however thin the ellipse is.
    if (distance <= 0.5) return true;
    const double det = determinant();
    const double u = (m11 * dx - m01 * dy) / det;
    const double v = (-m10 * dx + m00 * dy) / det;
    const double norm = std::hypot(u, v);  // 1 on the ellipse
    if (norm <= 1.0) return true;
    // The ellipse point in the same direction lies at distance / norm, so the left side is how far
    // the pel sticks out. For radius 10, (10,3) is about 0.44 pel out and belongs; (10,4) is about
    // 0.77 out and does not.
    return distance * (1.0 - 1.0 / norm) <= 0.5 + 1e-9;
}

// Gives the parameter t of point_at, not the geometric angle: with half-axes 30 and 10, the offset
// (10,10) gives about 71.6 degrees, not 45. Negative results are moved up a full turn so that
// sorting starts at t = 0.
double Ellipse::angle_of(double dx, double dy) const {
    const double det = determinant();
    const double u = (m11 * dx - m01 * dy) / det;
    const double v = (-m10 * dx + m00 * dy) / det;
    double t = std::atan2(v, u);
    if (t < 0) t += 2.0 * std::numbers::pi;
    return t;
}

std::int64_t Ellipse::row_reach() const {
    // Rows of the ellipse reach sqrt(m10² + m11²); the half-pel margin adds at most
    // 1/2 pel along any direction.
    return static_cast<std::int64_t>(std::ceil(std::hypot(m10, m11) + 0.5)) + 1;
}

// The run is inclusive and relative to the centre; nullopt means the row misses the figure.
std::optional<std::pair<std::int64_t, std::int64_t>> Ellipse::row_span(std::int64_t dy_int) const {
    const double dy = static_cast<double>(dy_int);
    if (m01 == 0.0 && m10 == 0.0 && std::abs(m00) == std::abs(m11)) {
        // A circle: contains() reduces to x² + dy² <= (r + 1/2)², solved for x directly.
        const double limit = std::abs(m00) + 0.5 + 1e-9;
        // For radius 10 and dy = 9, room is 110.25 - 81 = 29.25 and x is 5; at dy = 11 it is
        // negative and the row is empty. The loops below correct a floor that rounding in the
        // square root put on the wrong side.
        const double room = limit * limit - dy * dy;
        if (room < 0.0) return std::nullopt;
        auto x = static_cast<std::int64_t>(std::floor(std::sqrt(room)));
        while (static_cast<double>(x + 1) * static_cast<double>(x + 1) <= room) ++x;
        while (x > 0 && static_cast<double>(x) * static_cast<double>(x) > room) --x;
        return std::make_pair(-x, x);
    }
    // Along the row, norm² = (a x² + b x + c) / det² is least at x = -b / 2a; the pels of
    // the figure on the row form one run around that point, and none lies further than
    // σmax + 1/2 from the centre, so each end of the run is found by bisection.
    const double a = m11 * m11 + m10 * m10;
    const double b = -2.0 * dy * (m11 * m01 + m10 * m00);
    const double centre_x = a > 0.0 ? -b / (2.0 * a) : 0.0;
    const std::int64_t reach = static_cast<std::int64_t>(std::ceil(max_radius())) + 2;
    const std::int64_t nearest = std::clamp<std::int64_t>(std::llround(centre_x), -reach, reach);
    std::optional<std::int64_t> inside;
    // Bisection needs one pel known to be inside. If none of these three is, the row counts as
    // empty.
    for (const std::int64_t x : {nearest, nearest - 1, nearest + 1}) {
        if (contains(static_cast<double>(x), dy)) {
            inside = x;
            break;
        }
    }
    if (!inside) return std::nullopt;
    // Works in either direction, since the halved difference truncates towards `in` and mid stays
    // strictly between the two. With in = 0, out = 8 and 5 the last pel inside, it tries 4, 6 and
    // 5. The starting `out` values lie beyond the largest radius plus the margin, so they are
    // surely outside.
    auto last_inside = [&](std::int64_t in, std::int64_t out) {  // contains(in), !contains(out)
        while (std::abs(out - in) > 1) {
            const std::int64_t mid = in + (out - in) / 2;
            (contains(static_cast<double>(mid), dy) ? in : out) = mid;
        }
        return in;
    };
    return std::make_pair(last_inside(*inside, -reach - 1), last_inside(*inside, reach + 1));
}

// Outline pels are appended row by row upwards and left to right, not along the curve, so a caller
// that needs curve order has to sort them. A null outline asks for the fill alone.
void add_ellipse(const Ellipse& ellipse, Coverage& fill, std::vector<Point>* outline) {
    const ClipBox box = fill.clip();
    if (box.empty()) return;
    const std::int64_t cx = ellipse.centre.x;
    const std::int64_t cy = ellipse.centre.y;
    const std::int64_t reach = ellipse.row_reach();
    // Rows of the clip box and one beyond on each side (for the outline's neighbours).
    const std::int64_t y_from = std::max<std::int64_t>(cy - reach, static_cast<std::int64_t>(box.bottom) - 1);
    const std::int64_t y_to = std::min<std::int64_t>(cy + reach, static_cast<std::int64_t>(box.top) + 1);
    if (y_from > y_to) return;
    using Span = std::optional<std::pair<std::int64_t, std::int64_t>>;
    std::vector<Span> spans(static_cast<std::size_t>(y_to - y_from + 1));
    for (std::int64_t y = y_from; y <= y_to; ++y) {
        Span s = ellipse.row_span(y - cy);
        if (s) s = std::make_pair(s->first + cx, s->second + cx);
        spans[static_cast<std::size_t>(y - y_from)] = s;
    }
    // Rows outside the stored range are computed afresh, which happens when the figure's own
    // reach, not the clip box, ended the range.
    auto span_at = [&](std::int64_t y) -> Span {
        if (y < y_from || y > y_to) {
            Span s = ellipse.row_span(y - cy);
            if (s) s = std::make_pair(s->first + cx, s->second + cx);
            return s;
        }
        return spans[static_cast<std::size_t>(y - y_from)];
    };
    for (std::int64_t y = std::max<std::int64_t>(y_from, box.bottom); y <= std::min<std::int64_t>(y_to, box.top); ++y) {
        const Span row = span_at(y);
        if (!row) continue;
        const auto [x0, x1] = *row;
        fill.add_span(y, x0, x1);
        if (!outline) continue;
        // Interior pels: both vertical neighbours inside and not a row end.
        const Span up = span_at(y + 1);
        const Span down = span_at(y - 1);
        std::int64_t in0 = x0 + 1;
        std::int64_t in1 = x1 - 1;
        if (up && down) {
            // A pel is interior only where this row, less its ends, overlaps both neighbouring
            // rows. For radius 10 at dy = 9 the row is -5..5 and the row above -3..3, so the
            // interior is -3..3 and the outline gets -5..-4 and 4..5.
            in0 = std::max({in0, up->first, down->first});
            in1 = std::min({in1, up->second, down->second});
        } else {
            in1 = in0 - 1;  // no interior on this row
        }
        // Clipping comes after the interior is found from unclipped runs, so the edge of the clip
        // box does not show up as outline.
        auto emit = [&](std::int64_t from, std::int64_t to) {
            from = std::max<std::int64_t>(from, box.left);
            to = std::min<std::int64_t>(to, box.right);
            for (std::int64_t x = from; x <= to; ++x) {
                outline->push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
            }
        };
        // Without an interior the two side runs could overlap and list a pel twice, so the row is
        // emitted once as a whole.
        if (in0 > in1) {
            emit(x0, x1);
        } else {
            emit(x0, in0 - 1);
            emit(in1 + 1, x1);
        }
    }
}

// The last point of each figure is joined to the first. The scan rows give the interior, and the
// boundary pass adds the edge pels, including horizontal edges and the top row, which the scan
// leaves out.
void add_polygon_fill(Coverage& coverage, std::span<const std::vector<Point>> figures) {
    const ClipBox& clip = coverage.clip();
    if (clip.empty()) return;
    // The bounds start reversed, so without points in reach the row loop does not run.
    std::int64_t y_min = clip.top + 1;
    std::int64_t y_max = clip.bottom - 1;
    for (const auto& figure : figures) {
        for (const Point& p : figure) {
            y_min = std::min<std::int64_t>(y_min, p.y);
            y_max = std::max<std::int64_t>(y_max, p.y);
        }
    }
    y_min = std::max<std::int64_t>(y_min, clip.bottom);
    y_max = std::min<std::int64_t>(y_max, clip.top);

    struct Crossing {
        double x;
        int direction;
        bool operator<(const Crossing& other) const { return x < other.x; }
    };
    std::vector<Crossing> crossings;
    for (std::int64_t y = y_min; y <= y_max; ++y) {
        crossings.clear();
        for (const auto& figure : figures) {
            const std::size_t count = figure.size();
            if (count < 2) continue;
            for (std::size_t i = 0; i < count; ++i) {
                const Point a = figure[i];
                const Point b = figure[(i + 1) % count];
                if (a.y == b.y) continue;
                const std::int64_t lo = std::min(a.y, b.y);
                const std::int64_t hi = std::max(a.y, b.y);
                // An edge owns its lower end but not its upper one. Where two edges climb through
                // a shared vertex, that row is therefore counted once, and the winding stays
                // balanced.
                if (y < lo || y >= hi) continue;
                const double t = static_cast<double>(y - a.y) / static_cast<double>(static_cast<std::int64_t>(b.y) - a.y);
                const double x = a.x + t * (static_cast<double>(b.x) - a.x);
                crossings.push_back({x, b.y > a.y ? 1 : -1});
            }
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += crossings[i].direction;
            // Nested figures running the same way give windings 1, 2, 1 and fill throughout;
            // opposite ways give 1, 0, 1 and leave a hole.
            if (winding == 0) continue;
            // Only whole pels between the crossings count: 2.5 to 7.2 gives 3..7.
            const double from = std::ceil(crossings[i].x);
            const double to = std::floor(crossings[i + 1].x);
            if (from <= to) {
                coverage.add_span(y, static_cast<std::int64_t>(std::max(from, -4.0e9)),
                                  static_cast<std::int64_t>(std::min(to, 4.0e9)));
            }
        }
    }
    // A figure of one point has no crossings but is still passed on here, as a line from the point
    // to itself. Pels already covered by the interior do no harm, since merge() joins them.
    for (const auto& figure : figures) {
        const std::size_t count = figure.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Point a = figure[i];
            const Point b = figure[(i + 1) % count];
            for_each_line_pel(a, b, clip, [&](std::int32_t x, std::int32_t y, std::int64_t) { coverage.add_pel(x, y); });
        }
    }
}

}  // namespace vespra::pm::raster
