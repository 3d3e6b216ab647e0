// The Moon's phase on the chart: the position angle of its bright limb, that direction as
// it appears on the chart, and the lit part drawn as a filled path of the half circle on
// the bright side and the terminator.
//
// Angles on the chart ("window angles") are degrees counted counter-clockwise from the +x
// axis of the bitmap (x right, y up). The lit part is described by the angle `chi_deg` at
// which its half circle starts: the half circle runs from chi_deg through chi_deg + 180,
// so that the middle of the bright limb lies at window angle chi_deg + 90. On an upright,
// unmirrored chart centred on the Moon (north up, east left) chi_deg equals the position
// angle of the bright limb.
#pragma once

#include <vector>

#include "chart/plot_request.h"
#include "chart/projection.h"
#include "pm/gpi/drawing_types.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::chart {

// Illuminated fraction at or below which the Moon is drawn without a lit part (new Moon).
inline constexpr double moon_lit_part_min_fraction = 0.01;

// Position angle of the Moon's bright limb (the direction towards the Sun), radians in
// [0, 2 pi), from north through east: atan2(cos ds sin(as - a), sin ds cos d - cos ds sin d
// cos(as - a)) with (a, d) the Moon's and (as, ds) the Sun's right ascension and
// declination (radians, one frame).
double bright_limb_position_angle_rad(double moon_ra_rad, double moon_dec_rad, double sun_ra_rad,
                                      double sun_dec_rad);

// Window angle (degrees, counter-clockwise from +x) in which the direction of position angle
// `position_angle_rad` at the sky point (ra, dec) (equatorial of the chart's epoch) points
// on the chart: the chart's projection, orientation signs and, in `alt_az_mode`, the turn
// into altitude and azimuth (reductions of the request) all apply.
double chart_direction_deg(const ChartGeometry& geometry, const ChartReductions& reductions,
                           double ra_rad, double dec_rad, double position_angle_rad);

// The terminator from the end of the lit half circle back to its start: n + 1 points,
// n = max(5, radius / 4) (integer division); for i = 0..n, u = -r + i 2r / n and
// v = r (2k - 1) sqrt|1 - u^2 / r^2|, turned by chi: x' = u cos chi + v sin chi,
// y' = v cos chi - u sin chi, at (centre.x + x', centre.y - y') rounded half away from zero.
// k is the illuminated fraction 0..1.
std::vector<pm::Point> terminator_points(pm::Point centre, int radius_px, double fraction,
                                         double chi_deg);

// Fills the lit part of a Moon of radius `radius_px` centred on `centre` in the current
// colour and mix (nothing when fraction <= moon_lit_part_min_fraction): a path made of the
// half circle from chi_deg through 180 degrees and the terminator back, filled with the
// winding rule. The arc parameters become the default ones.
void fill_moon_lit_part(pm::PresentationSpace& ps, pm::Point centre, int radius_px, double fraction,
                        double chi_deg);

}  // namespace vespra::chart
