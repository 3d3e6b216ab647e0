// Bodies given by orbital elements referred to a fixed equinox. The rectangular path of
// these routines is checked against the planets' spherical path with the same elements,
// and against the frame properties the method relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/julian_day.h"
#include "astro/obliquity.h"
#include "astro/orbit_from_elements.h"
#include "astro/planet_elements.h"
#include "astro/planet_position.h"
#include "astro/precession.h"

namespace vespra::astro {
namespace {

constexpr double arcsec = arcseconds_to_radians;

// An asteroid-like orbit, angles in degrees as a file gives them.
OrbitalElements sample_orbit(double equinox, double inclination_deg) {
    OrbitalElements el;
    el.t0 = 2460000.5;
    el.equinox = equinox;
    el.a = 2.77;
    el.e = 0.0785;
    el.i = inclination_deg * degrees_to_radians;
    el.M0 = 60.0 * degrees_to_radians;
    el.n = gaussian_constant / (el.a * std::sqrt(el.a));
    el.Omega = 80.3 * degrees_to_radians;
    el.omega = 73.6 * degrees_to_radians;
    return el;
}

TEST(OrbitElements, AgreesWithThePlanetPathForTheSameElements) {
    // Mars' elements of date without the perturbation fields, referred to the equinox of
    // date: the rectangular equatorial path must give the planet routine's position.
    for (double jd : {2433282.5, 2452879.5, 2469807.5}) {
        OrbitalElements el = *planet_elements(object_mars, jd);
        el.dl = el.db = el.dr = 0.0;
        const PlanetPosition spherical = planet_position(jd, el, true);
        el.equinox = jd;
        const ElementsPosition rectangular = elements_position(jd, el, jd);
        ASSERT_TRUE(rectangular.valid);
        EXPECT_LT(angular_separation(spherical.ra_rad, spherical.dec_rad, rectangular.ra_rad, rectangular.dec_rad),
                  0.01 * arcsec)
            << jd;
        EXPECT_NEAR(rectangular.delta_au, spherical.delta_au, 1e-9) << jd;
        EXPECT_NEAR(rectangular.r_au, spherical.r_au, 1e-9) << jd;
    }
}

TEST(OrbitElements, BodyInTheEclipticOfTheChartInstantHasNoLatitude) {
    const double jd = 2460123.25;
    const ElementsPosition p = elements_position(jd, sample_orbit(jd, 0.0), jd);
    ASSERT_TRUE(p.valid);
    const EclipticPosition ecl = equatorial_to_ecliptic(mean_obliquity(jd), p.ra_rad, p.dec_rad);
    EXPECT_NEAR(ecl.latitude_rad, 0.0, 1e-3 * arcsec);
}

TEST(OrbitElements, EpochEqualToTheElementsEquinoxLeavesThePositionUnprecessed) {
    const double jd = 2460123.25;
    const OrbitalElements el = sample_orbit(jd_b1950, 10.6);
    const ElementsPosition in_b1950 = elements_position(jd, el, jd_b1950);
    ElementsPosition back = elements_position(jd, el, jd_j2000);
    precess_equatorial(jd_j2000, jd_b1950, back.ra_rad, back.dec_rad);
    EXPECT_LT(angular_separation(in_b1950.ra_rad, in_b1950.dec_rad, back.ra_rad, back.dec_rad), 1e-4 * arcsec);
    // And precession to J2000 does move it (by about 0.7 degree over 50 years).
    const ElementsPosition in_j2000 = elements_position(jd, el, jd_j2000);
    EXPECT_GT(angular_separation(in_b1950.ra_rad, in_b1950.dec_rad, in_j2000.ra_rad, in_j2000.dec_rad),
              0.5 * degrees_to_radians);
}

TEST(OrbitElements, ParabolicCometAtPerihelion) {
    OrbitalElements el;
    el.t0 = 2460400.5;
    el.equinox = jd_j2000;
    el.a = 0.6;  // q
    el.e = 1.0;
    el.i = 120.0 * degrees_to_radians;
    el.Omega = 30.0 * degrees_to_radians;
    el.omega = 200.0 * degrees_to_radians;
    const HeliocentricVector h = heliocentric_rectangular(el.t0, el, orbit_constants(el));
    ASSERT_TRUE(h.valid);
    EXPECT_DOUBLE_EQ(h.r_au, 0.6);
    EXPECT_NEAR(std::sqrt(h.v.x * h.v.x + h.v.y * h.v.y + h.v.z * h.v.z), 0.6, 1e-12);
    // The light-time step takes the comet back by the geocentric distance of the
    // perihelion instant, to where it is a little farther out.
    const ElementsPosition p = elements_position(el.t0, el, jd_j2000);
    ASSERT_TRUE(p.valid);
    const double delta_at_perihelion = geocentric_from_rectangular(h.v, sun_rectangular(el.t0, jd_j2000)).delta_au;
    const HeliocentricVector earlier =
        heliocentric_rectangular(el.t0 - light_time_days_per_au * delta_at_perihelion, el, orbit_constants(el));
    EXPECT_GT(p.r_au, 0.6);
    EXPECT_DOUBLE_EQ(p.r_au, earlier.r_au);
}

TEST(OrbitElements, HyperbolicBodyDecadesAfterPerihelionHasAFinitePosition) {
    OrbitalElements el = sample_orbit(jd_j2000, 40.0);
    el.a = 2.0;  // q
    el.e = 3.36;
    const double a_prime = el.a / (el.e - 1.0);
    el.n = gaussian_constant / (a_prime * std::sqrt(a_prime));
    const ElementsPosition p = elements_position(el.t0 + 44.0 * 365.25, el, jd_j2000);
    ASSERT_TRUE(p.valid);
    // Outbound at about v = k / sqrt(q / (e - 1)) = 0.0187 AU a day: some 300 AU.
    EXPECT_GT(p.r_au, 100.0);
    EXPECT_LT(p.r_au, 1000.0);
}

TEST(OrbitElements, InvalidNumbersGiveAFlagNotAPosition) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    OrbitalElements bad_axis = sample_orbit(jd_j2000, 5.0);
    bad_axis.a = 0.0;
    bad_axis.n = std::numeric_limits<double>::infinity();
    OrbitalElements bad_node = sample_orbit(jd_j2000, 5.0);
    bad_node.Omega = nan;
    OrbitalElements bad_equinox = sample_orbit(nan, 5.0);
    for (const OrbitalElements& el : {bad_axis, bad_node, bad_equinox}) {
        const ElementsPosition p = elements_position(2460000.5, el, jd_j2000);
        EXPECT_FALSE(p.valid);
    }
}

}  // namespace
}  // namespace vespra::astro
