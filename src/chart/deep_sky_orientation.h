// How the sky lies at a point of the chart: the window direction of the celestial north
// pole and the sense in which position angles (counted from north through east) turn.
// Deep-sky symbols use it to lay an object's major axis along its position angle.
//
// The projection is conformal, so a direction on the sky at a point keeps its angle to
// the great circle towards the chart centre, which the projection draws as a straight
// radial line. On equatorial charts that gives north directly; on horizontal charts the
// same construction gives the direction of the zenith, and the parallactic angle of the
// point turns it to north.
#pragma once

#include "chart/chart_reductions.h"
#include "chart/projection.h"

namespace vespra::chart {

struct SkyOrientation {
    // Window angle of the direction to the celestial north pole, radians counter-clockwise
    // from +x (pi/2: north is up).
    double north_angle_rad = 1.5707963267948966;
    // +1: position angles turn counter-clockwise in the window (east to the left of north,
    // the view of the sky from below); -1: clockwise (a mirrored or inverted chart).
    int east_turn = +1;

    // Window angle of the sky direction with position angle `pa_rad`.
    double window_angle(double pa_rad) const { return north_angle_rad + east_turn * pa_rad; }
};

// The orientation at the centre of an equatorial chart with the geometry's signs.
SkyOrientation centre_sky_orientation(const ChartGeometry& geometry);

// The orientation at the point (ra_rad, dec_rad), equatorial of the chart's epoch, of a
// chart projected with `projection` (prepared for the geometry's `alt_az_mode`). On a
// horizontal chart the point's horizontal position (az_rad, alt_rad, as projected) and
// the reductions (instant, observer, epoch -> date) give the parallactic angle; on an
// equatorial chart they are not used.
SkyOrientation sky_orientation_at(const ChartProjection& projection, bool alt_az, double ra_rad,
                                  double dec_rad, double az_rad, double alt_rad,
                                  const ChartReductions& reductions);

}  // namespace vespra::chart
