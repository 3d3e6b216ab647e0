#include "chart/projection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/horizontal.h"
#include "astro/numeric.h"
#include "astro/refraction.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::chart {

using astro::haversine;
using astro::round_to_integer;
using astro::two_pi;

namespace {

constexpr double antipode_h_margin = 1e-10;   // 1 - h below this: opposite the centre
constexpr double centre_distance_rad = 1e-8;  // closer than this: the centre itself
constexpr int antipode_x = 32767;
// A difference of right ascension this close to a whole circle is a whole circle.
constexpr double whole_circle_ra = 6.283122475326515;
constexpr double ra_window_margin = 0.12566370614359174;  // 2 pi / 50
constexpr double pole_offset_rad = 1e-8;

double scale_of(const ChartGeometry& g) { return g.chart_radius / std::tan(0.25 * g.field_size); }

// centre + offset as a pixel coordinate, held within the 32-bit range: a point millions
// of pixels off a chart of a very small field (whose rounded offset already saturates)
// stays far outside the chart instead of wrapping round.
int pixel_from_centre(int centre, std::int64_t offset) {
    return static_cast<int>(std::clamp<std::int64_t>(centre + offset, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void layout_chart(ChartGeometry& g, const WindowRect& window, std::uint16_t chart_kind) {
    g.plot_command = chart_kind;
    g.centre_x = (window.right - window.left) / 2;
    g.centre_y = (window.top - window.bottom) / 2;
    g.chart_width = window.right - window.left - 2;
    g.chart_height = window.top - window.bottom - 2;
    if (is_full_y_kind(chart_kind))
        g.chart_width = g.chart_height;
    else
        g.chart_height = g.chart_width;
    g.chart_radius = g.chart_width / 2;
    g.chart_left = g.centre_x - g.chart_width / 2;
    g.chart_right = g.centre_x + g.chart_width / 2;
    g.chart_bottom = g.centre_y - g.chart_height / 2;
    g.chart_top = g.centre_y + g.chart_height / 2;
    g.horizon_y = g.chart_bottom;
}

void apply_horizon_half_disc(ChartGeometry& g) {
    g.chart_top -= g.chart_width / 4;
    g.chart_bottom += g.chart_width / 4;
    g.horizon_y = g.chart_bottom;
    g.centre_y = g.chart_bottom;
    g.alt_az_mode = true;
}

ChartProjection prepare_chart_projection(const ChartGeometry& g, bool alt_az) {
    ChartProjection p;
    p.l0 = alt_az ? g.centre_az : g.centre_ra;
    p.b0 = alt_az ? g.centre_alt : g.centre_dec;
    p.sin_b0 = std::sin(p.b0);
    p.cos_b0 = std::cos(p.b0);
    p.scale_k = scale_of(g);
    p.centre_x = g.centre_x;
    p.centre_y = g.centre_y;
    p.x_sign = alt_az ? -1 : g.x_sign;
    p.y_sign = alt_az ? -1 : g.y_sign;
    return p;
}

// The projection by the haversine of the distance from the centre and the position angle:
// the reference form, exact near the centre and the antipode.
ChartPoint project_by_distance(const ChartProjection& p, double lon, double lat, double limit,
                               double* distance_rad) {
    // Longitude difference from the centre, [0, 2 pi).
    double dl = std::fmod(lon - p.l0, two_pi);
    if (dl < 0.0) dl += two_pi;
    // Haversine of the angular distance from the centre.
    const double cos_lat = std::cos(lat);
    const double h = cos_lat * p.cos_b0 * haversine(dl) + haversine(lat - p.b0);
    const double distance = 2.0 * std::asin(std::sqrt(std::clamp(h, 0.0, 1.0)));
    if (distance_rad != nullptr) *distance_rad = distance;
    ChartPoint out;
    if (1.0 - h < antipode_h_margin) {
        out.x = antipode_x;
        out.y = 0;
        out.inside = false;
        return out;
    }
    if (distance < centre_distance_rad) {
        out.x = p.centre_x;
        out.y = p.centre_y;
    } else {
        // Cosine and sine of the position angle about the centre.
        const double q = (std::sin(lat) - p.sin_b0 * std::cos(distance)) /
                         (std::sin(distance) * p.cos_b0);
        double s = std::sqrt(std::fabs(1.0 - q * q));
        if (dl < astro::pi) s = -s;
        // Stereographic radius in pixels.
        const double rho = p.scale_k * std::tan(0.5 * distance);
        out.x = pixel_from_centre(p.centre_x, round_to_integer(p.x_sign * rho * s));
        out.y = pixel_from_centre(p.centre_y, -static_cast<std::int64_t>(round_to_integer(p.y_sign * rho * q)));
    }
    out.inside = distance <= limit;
    return out;
}

// The stereographic projection in closed form on the unit vector of (lon, lat) turned into
// the centre's frame: east E = cos lat sin dl, north N = sin lat cos B0 - cos lat sin B0
// cos dl, towards the centre Z = sin lat sin B0 + cos lat cos B0 cos dl = cos distance;
// the pixel offsets are K E / (1 + Z) and K N / (1 + Z). This is the same mapping as
// project_by_distance with two sine-cosine pairs instead of ten library calls. Where the
// two forms could round to different pels or disagree on `inside` (an offset within
// 1e-6 pel of a half, a distance within rounding of the limit, the centre, the far side
// of the sky), the reference form decides, so the pels are those of project_by_distance.
ChartPoint project_prepared(const ChartProjection& p, double lon, double lat, double limit,
                            double* distance_rad) {
    if (distance_rad != nullptr) return project_by_distance(p, lon, lat, limit, distance_rad);
    return project_prepared(p, lon, lat, prepare_projection_limit(limit));
}

ProjectionLimit prepare_projection_limit(double limit_rad) { return {limit_rad, haversine(limit_rad)}; }

ChartPoint project_prepared(const ChartProjection& p, double lon, double lat, const ProjectionLimit& limit_of_chart) {
    const double limit = limit_of_chart.limit_rad;
    const double sin_lat = std::sin(lat);
    const double cos_lat = std::cos(lat);
    const double dl = lon - p.l0;
    const double sin_dl = std::sin(dl);
    const double cos_dl = std::cos(dl);
    const double east = cos_lat * sin_dl;
    const double north = sin_lat * p.cos_b0 - cos_lat * p.sin_b0 * cos_dl;
    const double towards = sin_lat * p.sin_b0 + cos_lat * p.cos_b0 * cos_dl;
    // (1 - Z) / 2 = sin^2(distance / 2); the limit's value of it decides `inside`.
    const double half_chord_sq = 0.5 * (1.0 - towards);
    const double limit_half_chord_sq = limit_of_chart.half_chord_sq;
    const bool clear_of_limit =
        std::fabs(half_chord_sq - limit_half_chord_sq) > 1e-9 * limit_half_chord_sq + 1e-15;
    if (!(half_chord_sq > 1e-12 && towards > -0.99 && clear_of_limit))
        return project_by_distance(p, lon, lat, limit, nullptr);
    const double f = p.scale_k / (1.0 + towards);
    const double x_offset = p.x_sign * (-f * east);
    const double y_offset = p.y_sign * (f * north);
    auto near_half = [](double v) {
        const double a = std::fabs(v);
        return !(a < 1e7) || std::fabs(a - std::floor(a) - 0.5) < 1e-6;
    };
    if (near_half(x_offset) || near_half(y_offset)) return project_by_distance(p, lon, lat, limit, nullptr);
    ChartPoint out;
    out.x = p.centre_x + round_to_integer(x_offset);
    out.y = p.centre_y - round_to_integer(y_offset);
    out.inside = half_chord_sq <= limit_half_chord_sq;
    return out;
}

ChartPoint project_to_chart(const ChartGeometry& g, double lon, double lat, double limit,
                            bool alt_az) {
    return project_prepared(prepare_chart_projection(g, alt_az), lon, lat, limit);
}

SkyPoint chart_to_sky(const ChartGeometry& g, double dx, double dy, bool alt_az) {
    const double l0 = alt_az ? g.centre_az : g.centre_ra;
    const double b0 = alt_az ? g.centre_alt : g.centre_dec;
    if (std::fabs(dx) < 1e-8 && std::fabs(dy) < 1e-8) return {l0, b0};
    const double k = scale_of(g);
    // Position angle from the +dy axis towards +dx, and angular distance from the centre.
    const double a = std::atan2(dx, dy);
    const double distance = 2.0 * std::atan(std::sqrt(dx * dx + dy * dy) / k);
    const double s = std::clamp(std::cos(a) * std::sin(distance) * std::cos(b0) +
                                    std::cos(distance) * std::sin(b0),
                                -1.0, 1.0);
    const double lat = std::asin(s);
    const double g_hav = std::min(
        (haversine(distance) - haversine(lat - b0)) / (std::cos(lat) * std::cos(b0)), 1.0);
    const double dl = 2.0 * std::asin(std::sqrt(std::fabs(g_hav)));
    const double lon = dx < 0.0 ? l0 - dl : l0 + dl;
    return {astro::normalize_radians(lon), lat};
}

VisibleDistance visible_distance_and_scale(const ChartGeometry& g) {
    VisibleDistance v;
    v.scale_k = scale_of(g);
    v.visible_distance = g.rectangular_chart
                             ? 2.0 * std::atan(1.4142136 * std::tan(0.25 * g.field_size))
                             : 0.5 * g.field_size;
    return v;
}

bool outside_chart_circle(const ChartGeometry& g, int x, int y) {
    const long long dx = static_cast<long long>(x) - g.centre_x;
    const long long dy = static_cast<long long>(y) - g.centre_y;
    const long long r = g.chart_radius;
    return dx * dx + dy * dy >= r * r;
}

namespace {

// Moves an end of a segment along it onto an edge: `across` is the end's coordinate
// across the edge (x for the left and right edges, y for bottom and top), `along` the
// other one, and `slope` the change of `along` per unit of `across`.
void move_end_to_edge(int& across, int& along, double slope, int edge) {
    along += round_to_integer(slope * (edge - across));
    across = edge;
}

std::optional<PixelSegment> clip_to_rectangle(const ChartGeometry& g, int x1, int y1, int x2,
                                              int y2) {
    const int left = g.chart_left + 1;
    const int right = g.chart_right - 1;
    const int bottom = g.chart_bottom + 1;
    const int top = g.chart_top - 1;
    // Left and right edges, with the ends ordered by x.
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (x2 < left || x1 > right) return std::nullopt;
    if (x1 < left || x2 > right) {
        const double slope = static_cast<double>(y2 - y1) / (x2 - x1);
        if (x1 < left) move_end_to_edge(x1, y1, slope, left);
        if (x2 > right) move_end_to_edge(x2, y2, slope, right);
    }
    // Bottom and top edges, with the ends ordered by y.
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (y2 < bottom || y1 > top) return std::nullopt;
    if (y1 < bottom || y2 > top) {
        const double inverse_slope = static_cast<double>(x2 - x1) / (y2 - y1);
        if (y1 < bottom) move_end_to_edge(y1, x1, inverse_slope, bottom);
        if (y2 > top) move_end_to_edge(y2, x2, inverse_slope, top);
    }
    return PixelSegment{x1, y1, x2, y2};
}

std::optional<PixelSegment> clip_to_circle(const ChartGeometry& g, int x1, int y1, int x2,
                                           int y2) {
    if (g.half_disc_frame && (y1 < g.chart_bottom || y2 < g.chart_bottom)) return std::nullopt;
    const bool out1 = outside_chart_circle(g, x1, y1);
    const bool out2 = outside_chart_circle(g, x2, y2);
    if (out1 && out2) return std::nullopt;
    if (!out1 && !out2) return PixelSegment{x1, y1, x2, y2};
    // Bisection between the inside end P and the outside end Q until the midpoint moves
    // by at most 2 pixels.
    int px = out1 ? x2 : x1;
    int py = out1 ? y2 : y1;
    int qx = out1 ? x1 : x2;
    int qy = out1 ? y1 : y2;
    const int inside_x = px;
    const int inside_y = py;
    int last_x = qx;
    int last_y = qy;
    bool moved = true;
    while (moved) {
        const int mx = (px + qx) / 2;
        const int my = (py + qy) / 2;
        moved = std::abs(mx - last_x) > 2 || std::abs(my - last_y) > 2;
        last_x = mx;
        last_y = my;
        if (outside_chart_circle(g, mx, my)) {
            qx = mx;
            qy = my;
        } else {
            px = mx;
            py = my;
        }
    }
    return PixelSegment{inside_x, inside_y, last_x, last_y};
}

}  // namespace

std::optional<PixelSegment> clip_segment(const ChartGeometry& g, int x1, int y1, int x2, int y2) {
    return g.rectangular_chart ? clip_to_rectangle(g, x1, y1, x2, y2)
                               : clip_to_circle(g, x1, y1, x2, y2);
}

void draw_clipped_segment(pm::PresentationSpace& ps, ChartGeometry& g, int x1, int y1, int x2,
                          int y2) {
    ++g.segments_drawn;
    const std::optional<PixelSegment> s = clip_segment(g, x1, y1, x2, y2);
    if (!s) return;
    ps.move({s->x1, s->y1});
    ps.line({s->x2, s->y2});
}

int sky_line_steps(double d_rad, double field_size) {
    const int by_field = round_to_integer(8.0 * d_rad / field_size);
    const int by_circle = round_to_integer(64.0 * d_rad / two_pi);
    return std::clamp(std::max(by_field, by_circle), 1, 64);
}

SkyPoint epoch_to_horizontal(const ChartReductions& r, double ra_rad, double dec_rad) {
    astro::precess_prepared(r.epoch_to_date, ra_rad, dec_rad);
    const astro::HorizontalPosition h =
        astro::equatorial_to_horizontal(r.chart_jd, ra_rad, dec_rad, r.observer);
    const double altitude = h.altitude_rad + astro::refraction(h.altitude_rad, r.observer.temperature_c,
                                                              r.observer.pressure_mbar);
    return {h.azimuth_rad, altitude};
}

void draw_sky_line(pm::PresentationSpace& ps, ChartGeometry& g, const PlotRequest& request,
                   double ra1, double dec1, double ra2, double dec2) {
    const double limit = visible_distance_and_scale(g).visible_distance;
    double d = astro::angular_separation(ra1, dec1, ra2, dec2);
    if (d < 1e-8) d = two_pi;
    const int n = sky_line_steps(d, g.field_size);
    double d_ra = ra2 - ra1;
    if (std::fabs(d_ra) > astro::pi && std::fabs(d_ra) < whole_circle_ra)
        d_ra = d_ra > 0.0 ? d_ra - two_pi : d_ra + two_pi;
    const double step_ra = d_ra / n;
    const double step_dec = (dec2 - dec1) / n;
    const bool alt_az = g.alt_az_mode;
    const ChartProjection projection = prepare_chart_projection(g, alt_az);
    const ProjectionLimit visible = prepare_projection_limit(limit);
    auto project_point = [&](int i) {
        const double ra = ra1 + i * step_ra;
        const double dec = dec1 + i * step_dec;
        if (!alt_az) return project_prepared(projection, ra, dec, visible);
        const SkyPoint h = epoch_to_horizontal(request.reductions, ra, dec);
        return project_prepared(projection, h.lon, h.lat, visible);
    };
    ChartPoint previous = project_point(0);
    for (int i = 1; i <= n; ++i) {
        const ChartPoint next = project_point(i);
        if (previous.inside || next.inside)
            draw_clipped_segment(ps, g, previous.x, previous.y, next.x, next.y);
        if (g.segments_drawn > g.segment_refresh_every) {
            if (!request.animating()) request.repaint();
            g.segments_drawn = 0;
        }
        previous = next;
    }
}

void compute_ra_window(ChartGeometry& g, const PlotRequest& request, bool full_search) {
    if (std::fabs(g.centre_dec - astro::half_pi) < pole_offset_rad)
        g.centre_dec = astro::half_pi - pole_offset_rad;
    if (std::fabs(g.centre_dec + astro::half_pi) < pole_offset_rad)
        g.centre_dec = -(astro::half_pi - pole_offset_rad);
    // A chart laid out in altitude and azimuth is turned against the equator: its corners
    // say nothing of its right-ascension extent, so it reads the whole circle.
    if (full_search || request.animating() || g.alt_az_mode ||
        std::fabs(astro::half_pi - std::fabs(g.centre_dec)) < 0.52 * g.field_size) {
        g.ra_from = 0.0;
        g.ra_to = two_pi - 1e-10;
        return;
    }
    // The two corners on the side of the nearer pole.
    const double dy = g.centre_dec > 0.0 ? g.centre_y - g.chart_bottom : g.centre_y - g.chart_top;
    SkyPoint from = chart_to_sky(g, g.chart_left - g.centre_x, dy, false);
    const SkyPoint to = chart_to_sky(g, g.chart_right - g.centre_x, dy, false);
    if (request.reductions.precess_to_epoch)
        astro::precess_prepared(request.reductions.epoch_to_j2000, from.lon, from.lat);
    g.ra_from = astro::normalize_radians(from.lon - ra_window_margin);
    g.ra_to = astro::normalize_radians(to.lon + ra_window_margin);
}

void compute_dec_window(ChartGeometry& g) {
    g.dec_from = g.centre_dec - 0.71 * g.field_size;
    g.dec_to = g.centre_dec + 0.71 * g.field_size;
    const double m = astro::half_pi - 0.03 * g.field_size;
    if (g.dec_from < -m) g.dec_from = -m;
    if (g.dec_to > m) g.dec_to = m;
}

}  // namespace vespra::chart
