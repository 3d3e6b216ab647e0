#include "pm/gpi/presentation_space.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "pm/gpi/raster.h"

namespace vespra::pm {
namespace {

using raster::ClipBox;
using raster::Coverage;

// On and off runs of each line type, in pels (an odd position is a gap).
struct LinePattern {
    std::array<std::uint8_t, 6> runs{};
    int count = 0;  // 0: solid
};

LinePattern line_pattern(LineType type) {
    switch (type) {
        case LINETYPE_DOT: return {{1, 2}, 2};
        case LINETYPE_SHORTDASH: return {{4, 4}, 2};
        case LINETYPE_DASHDOT: return {{6, 3, 1, 3}, 4};
        case LINETYPE_DOUBLEDOT: return {{1, 2, 1, 5}, 4};
        case LINETYPE_LONGDASH: return {{10, 4}, 2};
        case LINETYPE_DASHDOUBLEDOT: return {{6, 2, 1, 2, 1, 2}, 6};
        case LINETYPE_ALTERNATE: return {{1, 1}, 2};
        default: return {};
    }
}

// Whether pel number `step` of a line of this type is drawn.
bool pattern_on(const LinePattern& pattern, long step) {
    if (pattern.count == 0) return true;
    int period = 0;
    for (int i = 0; i < pattern.count; ++i) period += pattern.runs[static_cast<std::size_t>(i)];
    long pos = step % period;
    for (int i = 0; i < pattern.count; ++i) {
        pos -= pattern.runs[static_cast<std::size_t>(i)];
        if (pos < 0) return i % 2 == 0;
    }
    return true;
}

Pel mixed(Pel destination, Pel source, Mix mix) {
    switch (mix) {
        case FM_XOR: return static_cast<Pel>((destination ^ source) & 0x0F);
        case FM_LEAVEALONE: return destination;
        case FM_INVERT: return inverse_pel(destination);
        case FM_NOTCOPYSRC: return inverse_pel(source);
        case FM_DEFAULT:
        case FM_OVERPAINT:
        default: return source;
    }
}

Mix foreground_mix_of(BackgroundMix mix) {
    switch (mix) {
        case BM_OVERPAINT: return FM_OVERPAINT;
        case BM_XOR: return FM_XOR;
        default: return FM_LEAVEALONE;
    }
}

ClipBox whole(const Bitmap& bitmap) { return {0, 0, bitmap.width() - 1, bitmap.height() - 1}; }

// The bitmap's box cut down to [x0, x1] x [y0, y1], so that a coverage holds only the
// rows a figure can reach.
ClipBox whole_within(const Bitmap& bitmap, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    const ClipBox all = whole(bitmap);
    ClipBox box;
    box.left = static_cast<std::int32_t>(std::max<std::int64_t>(all.left, x0));
    box.bottom = static_cast<std::int32_t>(std::max<std::int64_t>(all.bottom, y0));
    box.right = static_cast<std::int32_t>(std::min<std::int64_t>(all.right, x1));
    box.top = static_cast<std::int32_t>(std::min<std::int64_t>(all.top, y1));
    return box;
}

std::vector<Point> marker_offsets(MarkerSymbol symbol) {
    std::vector<Point> pels;
    auto stroke = [&](Point a, Point b) {
        raster::for_each_line_pel(a, b, ClipBox{-8, -8, 8, 8},
                                  [&](std::int32_t x, std::int32_t y, std::int64_t) { pels.push_back({x, y}); });
    };
    for (int y = -3; y <= 3; ++y) {
        for (int x = -3; x <= 3; ++x) {
            const int diamond = std::abs(x) + std::abs(y);
            const int square = std::max(std::abs(x), std::abs(y));
            const int radius_sq = x * x + y * y;
            bool on = false;
            switch (symbol) {
                case MARKSYM_DIAMOND: on = diamond == 3; break;
                case MARKSYM_SOLIDDIAMOND: on = diamond <= 3; break;
                case MARKSYM_SQUARE: on = square == 3; break;
                case MARKSYM_SOLIDSQUARE: on = true; break;
                case MARKSYM_DOT: on = diamond <= 1; break;
                case MARKSYM_SMALLCIRCLE: on = radius_sq <= 6 && square == 2; break;
                default: break;
            }
            if (on) pels.push_back({x, y});
        }
    }
    switch (symbol) {
        case MARKSYM_DEFAULT:
        case MARKSYM_CROSS:
            stroke({-3, -3}, {3, 3});
            stroke({-3, 3}, {3, -3});
            break;
        case MARKSYM_PLUS:
            stroke({-3, 0}, {3, 0});
            stroke({0, -3}, {0, 3});
            break;
        case MARKSYM_SIXPOINTSTAR:
            stroke({0, -3}, {0, 3});
            stroke({-3, -2}, {3, 2});
            stroke({-3, 2}, {3, -2});
            break;
        case MARKSYM_EIGHTPOINTSTAR:
            stroke({-3, 0}, {3, 0});
            stroke({0, -3}, {0, 3});
            stroke({-3, -3}, {3, 3});
            stroke({-3, 3}, {3, -3});
            break;
        default: break;
    }
    std::sort(pels.begin(), pels.end(), [](Point a, Point b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    pels.erase(std::unique(pels.begin(), pels.end()), pels.end());
    return pels;
}

}  // namespace

// Writes pels into the target bitmap: the one place where drawing is clipped to the
// bitmap and where mixes are applied.
class PresentationSpace::PelWriter {
public:
    PelWriter(Bitmap& bitmap, Pel colour, Mix mix) : bitmap_(bitmap), colour_(colour), mix_(mix) {}
    void put(std::int64_t x, std::int64_t y) {
        if (mix_ == FM_LEAVEALONE || x < 0 || y < 0 || x >= bitmap_.width() || y >= bitmap_.height()) return;
        const int ix = static_cast<int>(x);
        const int iy = static_cast<int>(y);
        bitmap_.set_pel(ix, iy, mixed(bitmap_.pel(ix, iy), colour_, mix_));
    }
    void put_span(std::int64_t y, std::int64_t x0, std::int64_t x1) {
        if (mix_ == FM_LEAVEALONE || y < 0 || y >= bitmap_.height()) return;
        x0 = std::max<std::int64_t>(x0, 0);
        x1 = std::min<std::int64_t>(x1, bitmap_.width() - 1);
        if (x1 < x0) return;
        Pel* const first = bitmap_.row_pels(static_cast<int>(y)) + x0;
        Pel* const last = first + (x1 - x0);
        if (mix_ == FM_OVERPAINT || mix_ == FM_DEFAULT) {
            std::fill(first, last + 1, static_cast<Pel>(colour_ & 0x0F));
            return;
        }
        for (Pel* p = first; p <= last; ++p) *p = static_cast<Pel>(mixed(*p, colour_, mix_) & 0x0F);
    }
    void put(Coverage& coverage) {
        coverage.for_each_span([&](std::int32_t y, std::int32_t x0, std::int32_t x1) { put_span(y, x0, x1); });
    }

private:
    Bitmap& bitmap_;
    Pel colour_;
    Mix mix_;
};

PresentationSpace::PresentationSpace(Bitmap& target) : target_(&target) {
    fonts_[LCID_DEFAULT] = shared_font(FontAttributes{});
}

namespace {
std::unique_lock<std::mutex> lock_if(std::mutex* mutex) {
    return mutex ? std::unique_lock<std::mutex>(*mutex) : std::unique_lock<std::mutex>();
}
}  // namespace

void PresentationSpace::set_vector_device(VectorDevice* device, ColourIndex ground, bool inverted) {
    vector_ = device;
    vector_ground_ = pel_of_colour(ground).value_or(0);
    vector_inverted_ = inverted;
}

std::optional<Rgb> PresentationSpace::vector_rgb(ColourIndex colour, Mix mix) const {
    if (mix == FM_LEAVEALONE) return std::nullopt;
    const Pel shown = mixed(vector_ground_, *pel_of_colour(colour), mix);
    return pel_palette[vector_inverted_ ? inverse_pel(shown) : shown];
}

bool PresentationSpace::set_colour(ColourIndex colour) {
    if (!is_valid_colour(colour)) return false;
    colour_ = colour;
    return true;
}

bool PresentationSpace::set_background_colour(ColourIndex colour) {
    if (!is_valid_colour(colour)) return false;
    background_colour_ = colour;
    return true;
}

// --- Lines ---------------------------------------------------------------------------

void PresentationSpace::move(Point to) {
    if (path_open_) add_path_point(to, true);
    position_ = to;
    pattern_step_ = 0;
    position_drawn_ = false;
}

void PresentationSpace::reset_line_chain() {
    pattern_step_ = 0;
    position_drawn_ = false;
}

void PresentationSpace::draw_line_pels(Point from, Point to, bool skip_first, bool skip_last) {
    const LinePattern pattern = line_pattern(line_type_);
    const std::int64_t count = raster::line_pel_count(from, to);
    const long base = pattern_step_ - (skip_first ? 1 : 0);
    pattern_step_ = base + static_cast<long>(count);
    if (line_type_ == LINETYPE_INVISIBLE) return;
    if (vector_ != nullptr) {
        if (const auto rgb = vector_rgb(colour_, mix_)) vector_->line(from, to, *rgb, line_type_);
    }
    auto lock = lock_if(held_ ? nullptr : mutex_);
    PelWriter ink(*target_, *pel_of_colour(colour_), mix_);
    PelWriter gap(*target_, *pel_of_colour(background_colour_), foreground_mix_of(background_mix_));
    raster::for_each_line_pel(from, to, whole(*target_), [&](std::int32_t x, std::int32_t y, std::int64_t i) {
        if ((skip_first && i == 0) || (skip_last && i == count - 1)) return;
        if (pattern_on(pattern, base + static_cast<long>(i))) {
            ink.put(x, y);
        } else {
            gap.put(x, y);
        }
    });
}

void PresentationSpace::line(Point to) {
    if (path_open_) {
        add_path_point(to, false);
    } else {
        if (!position_drawn_) chain_start_ = position_;
        // A chain of lines that returns to its first pel closes there without mixing
        // that pel a second time.
        const bool closes = position_drawn_ && to == chain_start_;
        draw_line_pels(position_, to, position_drawn_, closes && !(position_ == to));
    }
    position_ = to;
    position_drawn_ = true;
}

void PresentationSpace::poly_line(std::span<const Point> points) {
    for (const Point& p : points) line(p);
}

void PresentationSpace::stroke_figure(std::span<const Point> points, bool closed) {
    std::vector<Point> chain;
    for (const Point& p : points) {
        if (chain.empty() || !(chain.back() == p)) chain.push_back(p);
    }
    if (closed) {
        while (chain.size() > 1 && chain.back() == chain.front()) chain.pop_back();
        // Out and back along the same line would mix every pel twice.
        if (chain.size() == 2) closed = false;
    }
    pattern_step_ = 0;
    if (chain.size() == 1) {
        draw_line_pels(chain[0], chain[0], false, false);
        return;
    }
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) draw_line_pels(chain[i], chain[i + 1], i > 0, false);
    if (closed && chain.size() > 2) draw_line_pels(chain.back(), chain.front(), true, true);
}

void PresentationSpace::fill_figures(std::span<const std::vector<Point>> figures) {
    std::int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
    for (const auto& figure : figures) {
        for (const Point& p : figure) {
            x0 = std::min<std::int64_t>(x0, p.x), y0 = std::min<std::int64_t>(y0, p.y);
            x1 = std::max<std::int64_t>(x1, p.x), y1 = std::max<std::int64_t>(y1, p.y);
        }
    }
    if (vector_ != nullptr && !figures.empty()) {
        if (const auto rgb = vector_rgb(colour_, mix_)) vector_->fill_figures(figures, *rgb);
    }
    auto lock = lock_if(held_ ? nullptr : mutex_);
    Coverage coverage(whole_within(*target_, x0, y0, x1, y1));
    raster::add_polygon_fill(coverage, figures);
    PelWriter ink(*target_, *pel_of_colour(colour_), mix_);
    ink.put(coverage);
}

void PresentationSpace::add_path_point(Point p, bool new_figure) {
    if (new_figure) {
        path_.push_back({{p}, false});
        return;
    }
    if (path_.empty() || path_.back().closed || path_.back().points.empty()) path_.push_back({{position_}, false});
    path_.back().points.push_back(p);
}

// --- Boxes ---------------------------------------------------------------------------

void PresentationSpace::box(ArcControl control, Point corner) {
    const Point start = position_;
    const std::array<Point, 4> corners = {start, Point{corner.x, start.y}, corner, Point{start.x, corner.y}};
    if (path_open_) {
        path_.push_back({{corners.begin(), corners.end()}, true});
        path_.push_back({{start}, false});
        return;
    }
    if (control == DRO_FILL || control == DRO_OUTLINEFILL) {
        if (vector_ != nullptr) {
            if (const auto rgb = vector_rgb(colour_, mix_)) vector_->fill_box(start, corner, *rgb);
        }
        auto lock = lock_if(held_ ? nullptr : mutex_);
        PelWriter ink(*target_, *pel_of_colour(colour_), mix_);
        const std::int64_t from = std::max<std::int64_t>(std::min(start.y, corner.y), 0);
        const std::int64_t to = std::min<std::int64_t>(std::max(start.y, corner.y), target_->height() - 1);
        for (std::int64_t y = from; y <= to; ++y) {
            ink.put_span(y, std::min(start.x, corner.x), std::max(start.x, corner.x));
        }
    } else {
        stroke_figure(corners, true);
    }
    reset_line_chain();
}

// --- Arcs ----------------------------------------------------------------------------

std::vector<Point> PresentationSpace::arc_points(Point centre, Fixed multiplier, double start_deg,
                                                 double sweep_deg) const {
    const raster::Ellipse ellipse = raster::Ellipse::from_arc(centre, arc_params_, fixed_to_double(multiplier));
    const double start = start_deg * std::numbers::pi / 180.0;
    const double sweep = sweep_deg * std::numbers::pi / 180.0;
    std::vector<Point> points{ellipse.point_at(start)};
    if (!std::isfinite(sweep) || sweep == 0.0) return points;
    // Chords of about two pels along the major axis.
    const double steps_real = std::ceil(std::abs(sweep) * ellipse.max_radius() / 2.0);
    const int steps = static_cast<int>(std::clamp(steps_real, 4.0, 4096.0));
    for (int i = 1; i <= steps; ++i) {
        const Point p = ellipse.point_at(start + sweep * i / steps);
        if (!(p == points.back())) points.push_back(p);
    }
    return points;
}

void PresentationSpace::full_arc(ArcControl control, Fixed multiplier) {
    const Point centre = position_;
    const raster::Ellipse ellipse = raster::Ellipse::from_arc(centre, arc_params_, fixed_to_double(multiplier));
    if (path_open_) {
        std::vector<Point> ring = arc_points(centre, multiplier, 0.0, 360.0);
        if (ring.size() > 1 && ring.back() == ring.front()) ring.pop_back();
        path_.push_back({std::move(ring), true});
        path_.push_back({{centre}, false});
        return;
    }
    if (ellipse.degenerate()) {
        // The figure collapses onto the longer of its two axis vectors.
        const bool first = std::hypot(ellipse.m00, ellipse.m10) >= std::hypot(ellipse.m01, ellipse.m11);
        const double vx = first ? ellipse.m00 : ellipse.m01;
        const double vy = first ? ellipse.m10 : ellipse.m11;
        const Point a{raster::round_to_pel(centre.x - vx), raster::round_to_pel(centre.y - vy)};
        const Point b{raster::round_to_pel(centre.x + vx), raster::round_to_pel(centre.y + vy)};
        pattern_step_ = 0;
        draw_line_pels(a, b, false, false);
        reset_line_chain();
        return;
    }
    if (vector_ != nullptr && !(control == DRO_OUTLINE && line_type_ == LINETYPE_INVISIBLE)) {
        if (const auto rgb = vector_rgb(colour_, mix_))
            vector_->ellipse(centre, ellipse.m00, ellipse.m01, ellipse.m10, ellipse.m11,
                             control != DRO_OUTLINE, *rgb, line_type_);
    }
    const std::int64_t reach = static_cast<std::int64_t>(std::ceil(ellipse.max_radius())) + 2;
    const bool outline_only = control == DRO_OUTLINE;
    const LinePattern pattern = line_pattern(line_type_);
    const bool patterned = outline_only && (pattern.count != 0 || line_type_ == LINETYPE_INVISIBLE);
    if (reach <= max_remembered_ellipse_reach) {
        // A small figure: its pels relative to the centre are the same wherever it is
        // drawn, so they are worked out once per shape and written clipped to the bitmap.
        const EllipseShape& shape = ellipse_shape(ellipse);
        auto lock = lock_if(held_ ? nullptr : mutex_);
        PelWriter ink(*target_, *pel_of_colour(colour_), mix_);
        const std::int64_t cx = centre.x;
        const std::int64_t cy = centre.y;
        if (!outline_only) {
            for (const EllipseShape::Span& span : shape.fill) ink.put_span(cy + span.dy, cx + span.x0, cx + span.x1);
        } else if (patterned) {
            PelWriter gap(*target_, *pel_of_colour(background_colour_), foreground_mix_of(background_mix_));
            if (line_type_ != LINETYPE_INVISIBLE) {
                // Pattern steps count the outline pels inside the bitmap only.
                long step = 0;
                for (const Point& offset : shape.outline_by_angle) {
                    const std::int64_t x = cx + offset.x;
                    const std::int64_t y = cy + offset.y;
                    if (x < 0 || y < 0 || x >= target_->width() || y >= target_->height()) continue;
                    (pattern_on(pattern, step++) ? ink : gap).put(x, y);
                }
            }
        } else {
            for (const Point& offset : shape.outline) ink.put(cx + offset.x, cy + offset.y);
        }
        if (lock.owns_lock()) lock.unlock();
        reset_line_chain();
        return;
    }
    auto lock = lock_if(held_ ? nullptr : mutex_);
    Coverage coverage(whole_within(*target_, static_cast<std::int64_t>(centre.x) - reach,
                                   static_cast<std::int64_t>(centre.y) - reach,
                                   static_cast<std::int64_t>(centre.x) + reach,
                                   static_cast<std::int64_t>(centre.y) + reach));
    std::vector<Point> outline;
    raster::add_ellipse(ellipse, coverage, outline_only ? &outline : nullptr);
    PelWriter ink(*target_, *pel_of_colour(colour_), mix_);
    if (!outline_only) {
        ink.put(coverage);
    } else {
        if (patterned) {
            std::vector<std::pair<double, Point>> ordered = outline_by_angle(ellipse, outline, centre);
            PelWriter gap(*target_, *pel_of_colour(background_colour_), foreground_mix_of(background_mix_));
            if (line_type_ != LINETYPE_INVISIBLE) {
                long step = 0;
                for (const auto& [angle, p] : ordered) {
                    (pattern_on(pattern, step++) ? ink : gap).put(p.x, p.y);
                }
            }
        } else {
            for (const Point& p : outline) ink.put(p.x, p.y);
        }
    }
    if (lock.owns_lock()) lock.unlock();
    reset_line_chain();
}

std::vector<std::pair<double, Point>> PresentationSpace::outline_by_angle(const raster::Ellipse& ellipse,
                                                                          const std::vector<Point>& outline,
                                                                          Point centre) {
    // Pattern steps follow the outline counter-clockwise from the angle 0 point.
    std::vector<std::pair<double, Point>> ordered;
    ordered.reserve(outline.size());
    for (const Point& p : outline) {
        ordered.emplace_back(ellipse.angle_of(static_cast<double>(p.x) - centre.x,
                                              static_cast<double>(p.y) - centre.y), p);
    }
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first
                                  : (a.second.y != b.second.y ? a.second.y < b.second.y : a.second.x < b.second.x);
    });
    return ordered;
}

const PresentationSpace::EllipseShape& PresentationSpace::ellipse_shape(const raster::Ellipse& ellipse) {
    // By the bits of the matrix, so that -0.0 and 0.0 (which can turn an angle) differ.
    const std::array<std::uint64_t, 4> key{std::bit_cast<std::uint64_t>(ellipse.m00), std::bit_cast<std::uint64_t>(ellipse.m01),
                                           std::bit_cast<std::uint64_t>(ellipse.m10), std::bit_cast<std::uint64_t>(ellipse.m11)};
    if (const auto found = ellipse_shapes_.find(key); found != ellipse_shapes_.end()) return found->second;
    if (ellipse_shapes_.size() >= max_remembered_ellipses) ellipse_shapes_.clear();
    // The figure about (0, 0) in a box that holds all of it: nothing is clipped.
    raster::Ellipse at_origin = ellipse;
    at_origin.centre = Point{0, 0};
    const std::int32_t box = static_cast<std::int32_t>(max_remembered_ellipse_reach) + 4;
    Coverage coverage(ClipBox{-box, -box, box, box});
    EllipseShape shape;
    raster::add_ellipse(at_origin, coverage, &shape.outline);
    coverage.for_each_span([&](std::int32_t y, std::int32_t x0, std::int32_t x1) {
        shape.fill.push_back({y, x0, x1});
    });
    for (const auto& [angle, p] : outline_by_angle(at_origin, shape.outline, Point{0, 0}))
        shape.outline_by_angle.push_back(p);
    return ellipse_shapes_.emplace(key, std::move(shape)).first->second;
}

void PresentationSpace::partial_arc(Point centre, Fixed multiplier, double start_deg, double sweep_deg) {
    const std::vector<Point> points = arc_points(centre, multiplier, start_deg, sweep_deg);
    for (const Point& p : points) line(p);
}

void PresentationSpace::partial_arc(Point centre, Fixed multiplier, double start_deg, double sweep_deg,
                                    ArcControl control) {
    std::vector<Point> figure{position_};
    const std::vector<Point> points = arc_points(centre, multiplier, start_deg, sweep_deg);
    figure.insert(figure.end(), points.begin(), points.end());
    if (path_open_) {
        path_.push_back({figure, true});
        path_.push_back({{points.back()}, false});
    } else if (control == DRO_OUTLINE) {
        stroke_figure(figure, true);
    } else {
        const std::array<std::vector<Point>, 1> figures = {figure};
        fill_figures(figures);
    }
    position_ = points.back();
    reset_line_chain();
}

// --- Markers and pels ----------------------------------------------------------------

void PresentationSpace::marker(Point at) {
    if (vector_ != nullptr) {
        if (const auto rgb = vector_rgb(colour_, mix_)) {
            std::vector<Point> pels = marker_offsets(marker_);
            for (Point& p : pels) p = {at.x + p.x, at.y + p.y};
            vector_->pels(pels, *rgb);
        }
    }
    {
        auto lock = lock_if(held_ ? nullptr : mutex_);
        PelWriter ink(*target_, *pel_of_colour(colour_), mix_);
        for (const Point& offset : marker_offsets(marker_)) {
            ink.put(static_cast<std::int64_t>(at.x) + offset.x, static_cast<std::int64_t>(at.y) + offset.y);
        }
    }
    position_ = at;
    reset_line_chain();
}

void PresentationSpace::set_pel(Point at) {
    // The common case of the star phase (one pel overpainted, the bitmap held or not
    // shared, no vector recording): stored directly.
    if (vector_ == nullptr && (held_ || mutex_ == nullptr) && (mix_ == FM_OVERPAINT || mix_ == FM_DEFAULT)) {
        if (target_->contains(at.x, at.y)) target_->set_pel(at.x, at.y, *pel_of_colour(colour_));
        return;
    }
    if (vector_ != nullptr) {
        if (const auto rgb = vector_rgb(colour_, mix_)) vector_->pels(std::span<const Point>(&at, 1), *rgb);
    }
    auto lock = lock_if(held_ ? nullptr : mutex_);
    PelWriter(*target_, *pel_of_colour(colour_), mix_).put(at.x, at.y);
}

std::optional<ColourIndex> PresentationSpace::query_pel(Point at) const {
    auto lock = lock_if(held_ ? nullptr : mutex_);
    return target_->colour_at(at.x, at.y);
}

// --- Paths ---------------------------------------------------------------------------

void PresentationSpace::begin_path() {
    path_.clear();
    path_open_ = true;
    path_ready_ = false;
    path_.push_back({{position_}, false});
}

void PresentationSpace::close_figure() {
    if (!path_open_ || path_.empty() || path_.back().closed) return;
    path_.back().closed = true;
    if (!path_.back().points.empty()) {
        position_ = path_.back().points.front();
        path_.push_back({{position_}, false});
    }
}

void PresentationSpace::end_path() {
    if (!path_open_) return;
    path_open_ = false;
    path_ready_ = true;
}

void PresentationSpace::fill_path() {
    if (!path_ready_) return;
    std::vector<std::vector<Point>> figures;
    for (Figure& figure : path_) {
        if (figure.points.size() > 1) figures.push_back(std::move(figure.points));
    }
    path_.clear();
    path_ready_ = false;
    fill_figures(figures);
    reset_line_chain();
}

void PresentationSpace::stroke_path() {
    if (!path_ready_) return;
    const std::vector<Figure> figures = std::move(path_);
    path_.clear();
    path_ready_ = false;
    for (const Figure& figure : figures) {
        if (figure.points.size() > 1) stroke_figure(figure.points, figure.closed);
    }
    reset_line_chain();
}

// --- Text ----------------------------------------------------------------------------

bool PresentationSpace::create_logical_font(int lcid, const FontAttributes& attributes) {
    if (lcid < 1 || lcid > 254) return false;
    auto font = shared_font(attributes);
    if (!font) return false;
    fonts_[lcid] = std::move(font);
    return true;
}

bool PresentationSpace::delete_logical_font(int lcid) {
    if (lcid == LCID_DEFAULT || fonts_.erase(lcid) == 0) return false;
    if (char_set_ == lcid) char_set_ = LCID_DEFAULT;
    return true;
}

bool PresentationSpace::set_char_set(int lcid) {
    if (fonts_.find(lcid) == fonts_.end()) return false;
    char_set_ = lcid;
    return true;
}

const Font* PresentationSpace::selected_font() const {
    const auto found = fonts_.find(char_set_);
    return found == fonts_.end() ? nullptr : found->second.get();
}

FontMetrics PresentationSpace::font_metrics() const {
    const Font* font = selected_font();
    return font ? font->metrics() : FontMetrics{};
}

int PresentationSpace::text_width(std::string_view cp850_text) const {
    const Font* font = selected_font();
    return font ? font->text_width(cp850_text) : 0;
}

std::optional<Rect> PresentationSpace::text_box(Point at, std::string_view cp850_text) const {
    const Font* font = selected_font();
    if (font == nullptr) return std::nullopt;
    std::optional<Rect> box;
    std::int64_t pen_x = at.x;
    for (const char c : cp850_text) {
        const Glyph& glyph = font->glyph(static_cast<unsigned char>(c));
        if (glyph.width > 0 && glyph.height > 0) {
            const Rect ink{static_cast<std::int32_t>(pen_x + glyph.left), at.y + glyph.top - glyph.height,
                           static_cast<std::int32_t>(pen_x + glyph.left + glyph.width - 1), at.y + glyph.top - 1};
            if (!box) {
                box = ink;
            } else {
                box->left = std::min(box->left, ink.left);
                box->bottom = std::min(box->bottom, ink.bottom);
                box->right = std::max(box->right, ink.right);
                box->top = std::max(box->top, ink.top);
            }
        }
        pen_x += glyph.advance;
    }
    return box;
}

void PresentationSpace::char_string_at(Point at, std::string_view cp850_text) {
    const Font* font = selected_font();
    std::int64_t pen_x = at.x;
    if (font && vector_ != nullptr) {
        const FontMetrics& metrics = font->metrics();
        const auto rgb = vector_rgb(colour_, mix_);
        const bool cell = background_mix_ == BM_OVERPAINT || background_mix_ == BM_XOR;
        const auto cell_rgb = cell ? vector_rgb(background_colour_, foreground_mix_of(background_mix_)) : std::nullopt;
        if (rgb || cell_rgb)
            vector_->text(at, cp850_text, font->attributes(), metrics.em_height, font->text_width(cp850_text),
                          rgb.value_or(Rgb{}), cell_rgb.has_value(), cell_rgb.value_or(Rgb{}),
                          metrics.max_ascender, metrics.max_descender);
    }
    if (font) {
        auto lock = lock_if(held_ ? nullptr : mutex_);
        const FontMetrics& metrics = font->metrics();
        if (background_mix_ == BM_OVERPAINT || background_mix_ == BM_XOR) {
            PelWriter cell(*target_, *pel_of_colour(background_colour_), foreground_mix_of(background_mix_));
            const std::int64_t width = font->text_width(cp850_text);
            for (std::int64_t y = static_cast<std::int64_t>(at.y) - metrics.max_descender;
                 y < static_cast<std::int64_t>(at.y) + metrics.max_ascender; ++y) {
                if (width > 0) cell.put_span(y, at.x, at.x + width - 1);
            }
        }
        PelWriter ink(*target_, *pel_of_colour(colour_), mix_);
        for (const char c : cp850_text) {
            const Glyph& glyph = font->glyph(static_cast<unsigned char>(c));
            for (int row = 0; row < glyph.height; ++row) {
                const std::int64_t y = static_cast<std::int64_t>(at.y) + glyph.top - 1 - row;
                for (int col = 0; col < glyph.width; ++col) {
                    if (glyph.bits[static_cast<std::size_t>(row * glyph.width + col)]) ink.put(pen_x + glyph.left + col, y);
                }
            }
            pen_x += glyph.advance;
        }
    }
    position_ = {raster::round_to_pel(static_cast<double>(pen_x)), at.y};
    reset_line_chain();
}

void PresentationSpace::char_string(std::string_view cp850_text) { char_string_at(position_, cp850_text); }

// --- Bit-block copies ----------------------------------------------------------------

void PresentationSpace::bit_blt(const Bitmap& source, Rect source_rect, Rect target_rect, BlitOperation operation) {
    if (vector_ != nullptr) {
        const int sl = std::max(std::min(source_rect.left, source_rect.right), 0);
        const int sb = std::max(std::min(source_rect.bottom, source_rect.top), 0);
        const int sr = std::min(std::max(source_rect.left, source_rect.right), source.width() - 1);
        const int st = std::min(std::max(source_rect.bottom, source_rect.top), source.height() - 1);
        if (sr >= sl && st >= sb) {
            RgbImage picture(sr - sl + 1, st - sb + 1);
            for (int y = sb; y <= st; ++y)
                for (int x = sl; x <= sr; ++x) {
                    Pel pel = source.pel(x, y);
                    if (operation == ROP_NOTSRCCOPY) pel = inverse_pel(pel);
                    if (vector_inverted_) pel = inverse_pel(pel);
                    picture.at(x - sl, y - sb) = pel_palette[pel];
                }
            vector_->image(picture, target_rect);
        }
    }
    auto lock = lock_if(held_ ? nullptr : mutex_);
    const Bitmap copy = (&source == target_) ? source : Bitmap();
    const Bitmap& from = (&source == target_) ? copy : source;
    const std::int64_t sl = std::min(source_rect.left, source_rect.right);
    const std::int64_t sb = std::min(source_rect.bottom, source_rect.top);
    const std::int64_t sw = std::abs(static_cast<std::int64_t>(source_rect.right) - source_rect.left) + 1;
    const std::int64_t sh = std::abs(static_cast<std::int64_t>(source_rect.top) - source_rect.bottom) + 1;
    const std::int64_t tl = std::min(target_rect.left, target_rect.right);
    const std::int64_t tb = std::min(target_rect.bottom, target_rect.top);
    const std::int64_t tw = std::abs(static_cast<std::int64_t>(target_rect.right) - target_rect.left) + 1;
    const std::int64_t th = std::abs(static_cast<std::int64_t>(target_rect.top) - target_rect.bottom) + 1;
    const std::int64_t x_from = std::max<std::int64_t>(tl, 0);
    const std::int64_t x_to = std::min<std::int64_t>(tl + tw - 1, target_->width() - 1);
    const std::int64_t y_from = std::max<std::int64_t>(tb, 0);
    const std::int64_t y_to = std::min<std::int64_t>(tb + th - 1, target_->height() - 1);
    for (std::int64_t y = y_from; y <= y_to; ++y) {
        const std::int64_t sy = sb + (y - tb) * sh / th;
        if (sy < 0 || sy >= from.height()) continue;
        for (std::int64_t x = x_from; x <= x_to; ++x) {
            const std::int64_t sx = sl + (x - tl) * sw / tw;
            if (sx < 0 || sx >= from.width()) continue;
            const Pel pel = from.pel(static_cast<int>(sx), static_cast<int>(sy));
            target_->set_pel(static_cast<int>(x), static_cast<int>(y),
                             operation == ROP_NOTSRCCOPY ? inverse_pel(pel) : pel);
        }
    }
}

void PresentationSpace::bit_blt(const Bitmap& source, Point at, BlitOperation operation) {
    if (source.empty()) return;
    auto far_corner = [](std::int32_t from, int size) {
        return static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(from) + size - 1, INT32_MAX));
    };
    bit_blt(source, Rect{0, 0, source.width() - 1, source.height() - 1},
            Rect{at.x, at.y, far_corner(at.x, source.width()), far_corner(at.y, source.height())}, operation);
}

}  // namespace vespra::pm
