// Obliquity, ecliptic and horizontal frames, angular separation, rectangular vectors and
// rotations. References: J. Meeus, Astronomical Algorithms (2nd ed.), examples 13.a,
// 13.b, 17.a and 22.a; the IAU value of the J2000.0 obliquity.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/horizontal.h"
#include "astro/obliquity.h"
#include "astro/sidereal_time.h"

namespace vespra::astro {
namespace {

constexpr double arcsec = arcseconds_to_radians;
double deg(double d, double m = 0.0, double s = 0.0) {
    return (d + m / 60.0 + s / 3600.0) * degrees_to_radians;
}
double hrs(double h, double m = 0.0, double s = 0.0) { return (h + m / 60.0 + s / 3600.0) * hours_to_radians; }

TEST(Frames, MeanObliquity) {
    EXPECT_NEAR(mean_obliquity(2451545.0), deg(23, 26, 21.448), 0.001 * arcsec);
    EXPECT_NEAR(mean_obliquity(2446895.5), deg(23, 26, 27.407), 0.001 * arcsec);  // 1987 Apr 10
}

TEST(Frames, EclipticOfPollux) {
    // Meeus 13.a: Pollux, equinox J2000.0.
    const double eps = 23.4392911 * degrees_to_radians;
    const EclipticPosition e = equatorial_to_ecliptic(eps, hrs(7, 45, 18.946), deg(28, 1, 34.26));
    EXPECT_NEAR(e.longitude_rad, 113.215630 * degrees_to_radians, 0.01 * arcsec);
    EXPECT_NEAR(e.latitude_rad, 6.684170 * degrees_to_radians, 0.01 * arcsec);
    const EquatorialPosition q = ecliptic_to_equatorial(eps, e.longitude_rad, e.latitude_rad);
    EXPECT_NEAR(q.ra_rad, hrs(7, 45, 18.946), 1e-4 * arcsec);
    EXPECT_NEAR(q.dec_rad, deg(28, 1, 34.26), 1e-4 * arcsec);
}

TEST(Frames, EclipticRoundTripsAndRanges) {
    const double eps = mean_obliquity(2451545.0);
    for (double lon = 0.05; lon < two_pi; lon += 0.7)
        for (double lat : {-1.5, -0.6, 0.0, 0.3, 1.2}) {
            const EquatorialPosition q = ecliptic_to_equatorial(eps, lon, lat);
            ASSERT_GE(q.ra_rad, 0.0);
            ASSERT_LT(q.ra_rad, two_pi);
            const EclipticPosition e = equatorial_to_ecliptic(eps, q.ra_rad, q.dec_rad);
            EXPECT_NEAR(e.longitude_rad, lon, 1e-9);
            EXPECT_NEAR(e.latitude_rad, lat, 1e-12);
        }
}

TEST(Frames, HorizontalPositionOfVenusFromWashington) {
    // Meeus 13.b: 1987 April 10, 19h 21m 00s UT; his azimuth counts from the South, ours
    // from the North; he uses apparent sidereal time, we mean (0.24 s of time apart).
    const double jd = 2446895.5 + (19.0 + 21.0 / 60.0) / 24.0;
    const double lat = deg(38, 55, 17), lon = -deg(77, 3, 56);
    const HorizontalPosition h =
        equatorial_to_horizontal(jd, hrs(23, 9, 16.641), -deg(6, 43, 11.61), lat, lon);
    EXPECT_NEAR(h.altitude_rad, 15.1249 * degrees_to_radians, 4.0 * arcsec);
    EXPECT_NEAR(h.azimuth_rad, (68.0337 + 180.0) * degrees_to_radians, 4.0 * arcsec);
}

TEST(Frames, HorizontalAzimuthCountsFromNorthThroughEast) {
    const double jd = 2451545.0;
    const double lst = local_sidereal_time(jd, 0.0);
    const double lat = deg(50);
    // On the meridian south of the zenith: azimuth 180 degrees; six hours later (west) 270.
    const HorizontalPosition south = equatorial_to_horizontal(jd, lst, deg(10), lat, 0.0);
    EXPECT_NEAR(south.azimuth_rad, pi, 1e-9);
    EXPECT_NEAR(south.altitude_rad, deg(50), 1e-9);
    const HorizontalPosition east = equatorial_to_horizontal(jd, lst + half_pi, 0.0, lat, 0.0);
    EXPECT_NEAR(east.azimuth_rad, half_pi, 1e-9);
    EXPECT_NEAR(east.altitude_rad, 0.0, 1e-9);
}

TEST(Frames, HorizontalRoundTripsNearThePolesAndAtEveryLongitude) {
    // horizontal_to_equatorial must give a right ascension in [0, 2*pi) whatever the
    // sidereal time and longitude, including far west and far east places.
    const double jds[] = {2451544.5, 2451545.49, 2460000.3, 2415020.9};
    const double latitudes[] = {deg(89.9), deg(-89.9), deg(66.5), 0.0, deg(-33.9)};
    const double longitudes[] = {-pi, -deg(179.99), -deg(77, 3, 56), 0.0, deg(151.2), pi};
    for (double jd : jds)
        for (double lat : latitudes)
            for (double lon : longitudes)
                for (double ra = 0.1; ra < two_pi; ra += 1.1)
                    for (double dec : {deg(-80), deg(-5), deg(45), deg(89.5)}) {
                        const HorizontalPosition h = equatorial_to_horizontal(jd, ra, dec, lat, lon);
                        ASSERT_GE(h.azimuth_rad, 0.0);
                        ASSERT_LT(h.azimuth_rad, two_pi);
                        const EquatorialPosition q =
                            horizontal_to_equatorial(jd, h.altitude_rad, h.azimuth_rad, lat, lon);
                        ASSERT_GE(q.ra_rad, 0.0) << "lon " << lon << " jd " << jd;
                        ASSERT_LT(q.ra_rad, two_pi) << "lon " << lon << " jd " << jd;
                        // Compare directions: the separation is small even where RA is ill-defined.
                        EXPECT_LT(angular_separation(q.ra_rad, q.dec_rad, ra, dec), 1e-6 * arcsec);
                    }
}

TEST(Frames, RightAscensionFromHorizontalNeedsMoreThanOneTurnCorrection) {
    // Far West at a small sidereal time, an object low in the East: sidereal time + longitude
    // - hour angle lies below -2*pi, so one addition of 2*pi is not enough.
    const double jd = 2451544.5 - 6.6645 / 24.0 / 1.0027379 + 0.01;  // sidereal time about 0.24h
    ASSERT_LT(greenwich_sidereal_time(jd), 0.5);
    const double lon = -pi;
    const EquatorialPosition q = horizontal_to_equatorial(jd, deg(5), deg(100), deg(40), lon);
    EXPECT_GE(q.ra_rad, 0.0);
    EXPECT_LT(q.ra_rad, two_pi);
    const HorizontalPosition h = equatorial_to_horizontal(jd, q.ra_rad, q.dec_rad, deg(40), lon);
    EXPECT_NEAR(h.altitude_rad, deg(5), 1e-9);
    EXPECT_NEAR(h.azimuth_rad, deg(100), 1e-9);
}

TEST(Frames, AngularSeparation) {
    // Meeus 17.a: Arcturus and Spica, 32.7930 degrees.
    EXPECT_NEAR(angular_separation(deg(213.9154), deg(19.1825), deg(201.2983), deg(-11.1614)),
                deg(32.7930), 0.5 * arcsec);
    // Small angles stay exact, antipodes give pi, not NaN.
    EXPECT_NEAR(angular_separation(1.0, 0.5, 1.0, 0.5 + 1e-10), 1e-10, 1e-16);
    EXPECT_NEAR(angular_separation(0.3, 0.4, 0.3 + pi, -0.4), pi, 1e-7);
    EXPECT_NEAR(angular_separation(0.0, half_pi, 2.0, half_pi), 0.0, 1e-8);
}

TEST(Frames, RectangularVectorsAndRotations) {
    const RectangularVector v = spherical_to_rectangular(2.0, half_pi, deg(30));
    EXPECT_NEAR(v.x, 0.0, 1e-15);
    EXPECT_NEAR(v.y, std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(v.z, 1.0, 1e-15);

    double x = 1.0, y = 0.0;
    rotate_x_y(half_pi, x, y);  // +90 degrees: the x axis goes to the y axis
    EXPECT_NEAR(x, 0.0, 1e-15);
    EXPECT_NEAR(y, 1.0, 1e-15);
    double p = 1.0, q = 0.0;
    rotate_pair(half_pi, p, q);  // -90 degrees
    EXPECT_NEAR(p, 0.0, 1e-15);
    EXPECT_NEAR(q, -1.0, 1e-15);
    // Both use the values before the update: rotating back restores the pair.
    double a = 0.3, b = -0.8;
    rotate_pair(0.7, a, b);
    rotate_x_y(0.7, a, b);
    EXPECT_NEAR(a, 0.3, 1e-15);
    EXPECT_NEAR(b, -0.8, 1e-15);
}

}  // namespace
}  // namespace vespra::astro
