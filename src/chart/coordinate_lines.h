// The coordinate lines of a chart: the celestial equator, the zero meridian of right
// ascension, the ecliptic and the pole crosses, and the full grid of declination circles
// and hour circles. Drawn by the chart driver after the stars and deep-sky objects.
// Every line is a sky line of the projection (equatorial of the chart's epoch).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "chart/chart_geometry.h"
#include "chart/plot_request.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::chart {

inline constexpr std::int16_t coordinate_lines_basic = 1;  // equator, zero meridian, ecliptic
inline constexpr std::int16_t coordinate_lines_grid = 2;   // the full celestial grid

// The grid step (the same angle in right ascension and declination) of `grid_spacing`:
// 1 -> 15 degrees (1 h), 2 -> 30 degrees (2 h), 3 -> 7.5 degrees (0.5 h), radians;
// nothing for any other value (the previous step stays).
std::optional<double> grid_step_rad(std::int16_t grid_spacing);

// The declinations of the grid's declination circles within the declination window:
// multiples of the step, north of the equator first, then south (the equator itself is
// drawn by the basic lines), radians.
std::vector<double> grid_declination_circles(const ChartGeometry& geometry, double dec_step_rad);

// The right ascensions of the grid's hour circles over the right-ascension window, counted
// on past 2 pi when the window wraps through 0 h; the zero meridian (0 and 2 pi) is left
// out, since the basic lines draw it. Radians.
std::vector<double> grid_hour_circles(const ChartGeometry& geometry, double ra_step_rad);

// Draws the coordinate lines of `coordinate_lines_kind` (1 basic, 2 basic and grid) with
// the grid steps in radians. refresh_flag is true from the chart driver (interim repaints
// every 10 segments unless suppress_interim_refresh), false from animation steps. Stops
// between lines when `plot_continue` is cleared.
void draw_coordinate_lines(pm::PresentationSpace& ps, ChartGeometry& geometry,
                           const PlotRequest& request, std::int16_t coordinate_lines_kind,
                           double ra_step_rad, double dec_step_rad, bool refresh_flag,
                           bool suppress_interim_refresh);

// The declination circle at dec_rad: the sky line from right ascension 0 to 2 pi.
void draw_declination_circle(pm::PresentationSpace& ps, ChartGeometry& geometry,
                             const PlotRequest& request, double dec_rad);

// The ecliptic of the chart's epoch in CLR_BROWN: whole for fields above 90 degrees,
// otherwise over the ecliptic longitudes of the chart's right-ascension window.
void draw_ecliptic(pm::PresentationSpace& ps, ChartGeometry& geometry, const PlotRequest& request);

// The ecliptic from longitude from_rad to to_rad (from < to), in at least 4 sky lines.
void draw_ecliptic_arc(pm::PresentationSpace& ps, ChartGeometry& geometry,
                       const PlotRequest& request, double from_rad, double to_rad);

}  // namespace vespra::chart
