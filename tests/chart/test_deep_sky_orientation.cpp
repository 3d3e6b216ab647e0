// The direction of the sky at points of the chart, checked against the projection itself:
// a point one degree away along a position angle must lie in the window direction that
// sky_orientation_at gives, on equatorial charts of every orientation (including points
// far from the centre, where the meridians converge) and on a horizon chart.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astro/julian_day.h"
#include "chart/chart_reductions.h"
#include "chart/deep_sky_orientation.h"
#include "chart/projection.h"
#include "fixtures/stars_dso/catalogue_fixture.h"

namespace vespra::chart {
namespace {

using test::deg;

// The point at angular distance d from (ra, dec) along position angle pa (north through
// east), all radians.
void offset_along(double ra, double dec, double pa, double d, double& ra2, double& dec2) {
    dec2 = std::asin(std::sin(dec) * std::cos(d) + std::cos(dec) * std::sin(d) * std::cos(pa));
    ra2 = ra + std::atan2(std::sin(pa) * std::sin(d) * std::cos(dec), std::cos(d) - std::sin(dec) * std::sin(dec2));
}

double angle_difference_deg(double a_rad, double b_rad) {
    double d = std::remainder(a_rad - b_rad, 2.0 * test::pi);
    return std::fabs(d) / deg;
}

struct Point2 {
    double ra, dec;
};

void expect_orientation_matches_projection(const ChartGeometry& g, const ChartReductions& reductions,
                                           const std::vector<Point2>& points) {
    const bool alt_az = g.alt_az_mode;
    const ChartProjection projection = prepare_chart_projection(g, alt_az);
    auto project = [&](double ra, double dec, double& lon, double& lat) {
        lon = ra;
        lat = dec;
        if (alt_az) {
            const SkyPoint h = epoch_to_horizontal(reductions, ra, dec);
            lon = h.lon;
            lat = h.lat;
        }
        return project_prepared(projection, lon, lat, 10.0);
    };
    for (const Point2& p : points) {
        double lon = 0.0, lat = 0.0;
        const ChartPoint at = project(p.ra, p.dec, lon, lat);
        const SkyOrientation o = sky_orientation_at(projection, alt_az, p.ra, p.dec, lon, lat, reductions);
        for (double pa_deg : {0.0, 40.0, 90.0, 135.0, 250.0}) {
            double ra2 = 0.0, dec2 = 0.0, lon2 = 0.0, lat2 = 0.0;
            offset_along(p.ra, p.dec, pa_deg * deg, 1.0 * deg, ra2, dec2);
            const ChartPoint to = project(ra2, dec2, lon2, lat2);
            const double seen = std::atan2(to.y - at.y, to.x - at.x);
            EXPECT_LT(angle_difference_deg(seen, o.window_angle(pa_deg * deg)), 3.0)
                << "point " << p.ra / deg << "," << p.dec / deg << " PA " << pa_deg << " signs " << g.x_sign
                << "," << g.y_sign;
        }
    }
}

TEST(SkyOrientation, EquatorialChartsOfEveryOrientation) {
    const std::vector<Point2> points = {
        {90.0 * deg, 40.0 * deg},   // the centre
        {90.0 * deg, 65.0 * deg},   // towards the pole
        {120.0 * deg, 50.0 * deg},  // east, where north is turned
        {60.0 * deg, 20.0 * deg},
    };
    for (const auto& [x_sign, y_sign] : std::vector<std::pair<int, int>>{{1, -1}, {-1, -1}, {1, 1}, {-1, 1}}) {
        ChartGeometry g = test::region_chart(90.0 * deg, 40.0 * deg, 70.0 * deg, 1001);
        g.x_sign = static_cast<std::int16_t>(x_sign);
        g.y_sign = static_cast<std::int16_t>(y_sign);
        expect_orientation_matches_projection(g, ChartReductions{}, points);
    }
}

TEST(SkyOrientation, CentreOfAnEquatorialChart) {
    ChartGeometry g = test::region_chart(0.0, 0.0, 10.0 * deg);
    EXPECT_NEAR(centre_sky_orientation(g).north_angle_rad, 90.0 * deg, 1e-12);
    EXPECT_EQ(centre_sky_orientation(g).east_turn, +1);
    g.x_sign = -1;
    EXPECT_EQ(centre_sky_orientation(g).east_turn, -1);
    g.y_sign = +1;
    EXPECT_NEAR(centre_sky_orientation(g).north_angle_rad, -90.0 * deg, 1e-12);
    EXPECT_EQ(centre_sky_orientation(g).east_turn, +1);
}

TEST(SkyOrientation, HorizonChart) {
    ChartGeometry g;
    layout_chart(g, WindowRect{0, 0, 4001, 4001}, kind_horizon_south);
    apply_horizon_half_disc(g);
    g.horizon_chart = true;
    g.centre_az = test::pi;
    g.field_size = 182.0 * deg;
    const astro::Observer observer{50.0 * deg, 10.0 * deg, 0.0, 10.0, 1013.3};
    const double chart_jd = astro::julian_day_from_date(2024, 3, 1, 21, 0, 0);
    const ChartReductions reductions =
        prepare_chart_reductions(chart_jd, astro::jd_j2000, observer, false, false, false);
    // Points in the southern sky of that evening, east and west of the meridian.
    const std::vector<Point2> points = {
        {100.0 * deg, 5.0 * deg}, {140.0 * deg, 0.0}, {70.0 * deg, 20.0 * deg}, {115.0 * deg, -20.0 * deg}};
    for (const Point2& p : points) {
        const SkyPoint h = epoch_to_horizontal(reductions, p.ra, p.dec);
        ASSERT_GT(h.lat, 15.0 * deg) << "test points must stand well above the horizon";
    }
    expect_orientation_matches_projection(g, reductions, points);
}

}  // namespace
}  // namespace vespra::chart
