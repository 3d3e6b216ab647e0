#include "chart/deep_sky_orientation.h"

#include <cmath>

#include "astro/precession.h"
#include "astro/sidereal_time.h"

namespace vespra::chart {

namespace {

// Closer to the centre than this, the direction towards the centre is undefined and the
// orientation of the centre is taken.
constexpr double centre_distance_rad = 1e-7;

// Position angle of the point (l2, b2) seen from (l1, b1), radians from the frame's north
// (increasing latitude) through increasing longitude.
double position_angle(double l1, double b1, double l2, double b2) {
    const double dl = l2 - l1;
    return std::atan2(std::sin(dl) * std::cos(b2),
                      std::cos(b1) * std::sin(b2) - std::sin(b1) * std::cos(b2) * std::cos(dl));
}

// Sense of increasing position angle in the window for orientation signs (sx, sy).
int east_turn_of(int x_sign, int y_sign) { return -x_sign * y_sign; }

// Orientation of the frame's north at (l, b): the window angle of the direction towards
// the frame's pole, and the turning sense, for the projection's signs.
SkyOrientation frame_orientation_at(const ChartProjection& p, double l, double b) {
    const int turn = east_turn_of(p.x_sign, p.y_sign);
    const double h = std::sin(0.5 * (b - p.b0)) * std::sin(0.5 * (b - p.b0)) +
                     std::cos(b) * p.cos_b0 * std::sin(0.5 * (l - p.l0)) * std::sin(0.5 * (l - p.l0));
    if (2.0 * std::asin(std::sqrt(std::fmin(h, 1.0))) < centre_distance_rad)
        return SkyOrientation{std::atan2(-static_cast<double>(p.y_sign), 0.0), turn};
    // The point lies at position angle pa_point from the centre, drawn at the window
    // offset (-x_sign sin pa, -y_sign cos pa); the centre lies the opposite way.
    const double pa_point = position_angle(p.l0, p.b0, l, b);
    const double to_centre = std::atan2(p.y_sign * std::cos(pa_point), p.x_sign * std::sin(pa_point));
    const double pa_centre = position_angle(l, b, p.l0, p.b0);
    return SkyOrientation{to_centre - turn * pa_centre, turn};
}

}  // namespace

SkyOrientation centre_sky_orientation(const ChartGeometry& geometry) {
    return SkyOrientation{std::atan2(-static_cast<double>(geometry.y_sign), 0.0),
                          east_turn_of(geometry.x_sign, geometry.y_sign)};
}

SkyOrientation sky_orientation_at(const ChartProjection& projection, bool alt_az, double ra_rad,
                                  double dec_rad, double az_rad, double alt_rad,
                                  const ChartReductions& reductions) {
    if (!alt_az) return frame_orientation_at(projection, ra_rad, dec_rad);
    // The frame's north is the zenith; the parallactic angle q is the position angle of
    // the zenith seen from the point, so north lies q from the zenith the other way.
    SkyOrientation zenith = frame_orientation_at(projection, az_rad, alt_rad);
    astro::precess_prepared(reductions.epoch_to_date, ra_rad, dec_rad);
    const double hour_angle =
        astro::local_sidereal_time(reductions.chart_jd, reductions.observer.longitude_rad) - ra_rad;
    const double latitude = reductions.observer.latitude_rad;
    const double q = std::atan2(std::sin(hour_angle), std::tan(latitude) * std::cos(dec_rad) -
                                                          std::sin(dec_rad) * std::cos(hour_angle));
    // Position angles on the sky turn the opposite way to azimuth-wise angles from the
    // zenith.
    return SkyOrientation{zenith.north_angle_rad + zenith.east_turn * q, -zenith.east_turn};
}

}  // namespace vespra::chart
