#include "chart/moon_phase_drawing.h"

#include <algorithm>
#include <cmath>

#include "astro/constants.h"
#include "astro/numeric.h"

namespace vespra::chart {

namespace {

// Angular step along the direction for chart_direction_deg, radians, and the pel scale of
// the private projection it measures in (only the direction counts, so any scale serves;
// a large one keeps the rounding of pels small against the step).
constexpr double direction_step_rad = 0.01;
constexpr double direction_scale_px = 1.0e5;

// The sky point at angular distance d from (ra, dec) in position angle pa.
SkyPoint offset_point(double ra, double dec, double pa, double d) {
    const double sin_dec2 = std::sin(dec) * std::cos(d) + std::cos(dec) * std::sin(d) * std::cos(pa);
    const double dec2 = astro::clamped_asin(sin_dec2);
    const double ra2 = ra + std::atan2(std::sin(pa) * std::sin(d) * std::cos(dec),
                                       std::cos(d) - std::sin(dec) * sin_dec2);
    return {astro::normalize_radians(ra2), dec2};
}

}  // namespace

double bright_limb_position_angle_rad(double moon_ra_rad, double moon_dec_rad, double sun_ra_rad,
                                      double sun_dec_rad) {
    const double d_ra = sun_ra_rad - moon_ra_rad;
    double chi = std::atan2(std::cos(sun_dec_rad) * std::sin(d_ra),
                            std::sin(sun_dec_rad) * std::cos(moon_dec_rad) -
                                std::cos(sun_dec_rad) * std::sin(moon_dec_rad) * std::cos(d_ra));
    if (chi < 0.0) chi += astro::two_pi;
    return chi;
}

double chart_direction_deg(const ChartGeometry& geometry, const ChartReductions& reductions,
                           double ra_rad, double dec_rad, double position_angle_rad) {
    const bool alt_az = geometry.alt_az_mode;
    ChartProjection projection = prepare_chart_projection(geometry, alt_az);
    projection.scale_k = direction_scale_px;
    projection.centre_x = 0;
    projection.centre_y = 0;
    auto project = [&](double pa) {
        const SkyPoint q = offset_point(ra_rad, dec_rad, pa, direction_step_rad);
        const SkyPoint on_chart = alt_az ? epoch_to_horizontal(reductions, q.lon, q.lat) : q;
        return project_prepared(projection, on_chart.lon, on_chart.lat, astro::pi);
    };
    // The step forwards minus the step backwards: the curvature of the line cancels.
    const ChartPoint ahead = project(position_angle_rad);
    const ChartPoint behind = project(position_angle_rad + astro::pi);
    return std::atan2(static_cast<double>(ahead.y - behind.y), static_cast<double>(ahead.x - behind.x)) *
           astro::radians_to_degrees;
}

std::vector<pm::Point> terminator_points(pm::Point centre, int radius_px, double fraction, double chi_deg) {
    const int n = std::max(5, radius_px / 4);
    const double r = radius_px;
    const double chi = chi_deg * astro::degrees_to_radians;
    const double c = std::cos(chi);
    const double s = std::sin(chi);
    std::vector<pm::Point> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double u = -r + i * 2.0 * r / n;
        const double v = r * (2.0 * fraction - 1.0) * std::sqrt(std::fabs(1.0 - u * u / (r * r)));
        const double x = u * c + v * s;
        const double y = v * c - u * s;
        points.push_back({centre.x + astro::round_to_integer(x), centre.y - astro::round_to_integer(y)});
    }
    return points;
}

void fill_moon_lit_part(pm::PresentationSpace& ps, pm::Point centre, int radius_px, double fraction,
                        double chi_deg) {
    if (!(fraction > moon_lit_part_min_fraction) || radius_px <= 0) return;
    ps.set_arc_params(pm::ArcParams{});
    const pm::Fixed multiplier = pm::make_fixed(radius_px);
    // An invisible arc of sweep 0 moves to the start of the bright half circle.
    const pm::LineType line_type = ps.line_type();
    ps.set_line_type(pm::LINETYPE_INVISIBLE);
    ps.partial_arc(centre, multiplier, chi_deg, 0.0);
    ps.set_line_type(line_type);
    ps.begin_path();
    ps.partial_arc(centre, multiplier, chi_deg, 180.0);
    const std::vector<pm::Point> terminator = terminator_points(centre, radius_px, fraction, chi_deg);
    ps.poly_line(terminator);
    ps.close_figure();
    ps.end_path();
    ps.fill_path();
}

}  // namespace vespra::chart
