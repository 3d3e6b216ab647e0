// The solar-system driver: which bodies a chart computes, the corrections of apparent
// places, Pluto out of its interval, and the points of ephemeris tracks.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/julian_day.h"
#include "astro/moon_position.h"
#include "astro/precession.h"
#include "astro/solar_system.h"

namespace vespra::astro {
namespace {

constexpr double arcsec = arcseconds_to_radians;

// Fixes the place and the epoch so that two calls with the same jd differ only in the apparent
// flag, which lets a test put the whole difference down to that flag. With the first argument of
// solar_system_inclusion false, the set of tracked bodies restricts nothing;
// SimulationComputesOnlyTheTrackedBodies below checks that rule. Rows are given for J2000 whatever
// the date.
SolarSystemInputs chart_inputs(double jd, bool apparent) {
    SolarSystemInputs in;
    in.chart_jd = jd;
    in.epoch_jd = jd_j2000;
    in.observer.latitude_rad = 48.2 * degrees_to_radians;
    in.observer.longitude_rad = 16.4 * degrees_to_radians;
    in.observer.height_m = 200.0;
    in.apparent_places = apparent;
    in.included = solar_system_inclusion(false, false, {});
    return in;
}

TEST(SolarSystemDriver, ApparentPlacesAddNutationAberrationAndTheMoonsParallax) {
    const double jd = 2460400.75;
    const SolarSystemTable mean = compute_solar_system(chart_inputs(jd, false));
    const SolarSystemTable apparent = compute_solar_system(chart_inputs(jd, true));
    EXPECT_TRUE(mean.solar_system_computed);
    // The Moon has to stay out of this loop: its parallax moves it by more than 0.1 degree, that
    // is 360 arcseconds, far beyond the upper bound of 40 used here.
    for (int object = 1; object <= 9; ++object) {
        const SolarSystemRow& a = mean.rows[object];
        const SolarSystemRow& b = apparent.rows[object];
        ASSERT_TRUE(a.computed && b.computed) << object;
        // Nutation (up to 17") and aberration (20.5") together: a few to 40 arcseconds.
        const double shift = angular_separation(a.ra_rad, a.dec_rad, b.ra_rad, b.dec_rad);
        // A flag that is ignored gives a shift of zero and fails this lower bound.
        EXPECT_GT(shift, 2.0 * arcsec) << object;
        EXPECT_LT(shift, 40.0 * arcsec) << object;
        // Exact equality, because the corrections may change the direction only, not the distance.
        EXPECT_EQ(a.delta, b.delta) << object;
    }
    // With apparent places off the Moon is geocentric: its own routine's position, moved
    // from the date to the epoch.
    MoonPosition moon = moon_position(jd, false, Observer{});
    // Rotates moon.ra_rad and moon.dec_rad in place. It must run before the comparison, since the
    // table's row already refers to the epoch while moon_position gives the place of the date.
    precess_equatorial(jd, jd_j2000, moon.ra_rad, moon.dec_rad);
    EXPECT_LT(angular_separation(mean.rows[object_moon].ra_rad, mean.rows[object_moon].dec_rad, moon.ra_rad,
                                 moon.dec_rad),
              1e-3 * arcsec);
    // With them on it is topocentric: moved by up to its parallax, about a degree.
    const double moon_shift = angular_separation(mean.rows[object_moon].ra_rad, mean.rows[object_moon].dec_rad,
                                                 apparent.rows[object_moon].ra_rad, apparent.rows[object_moon].dec_rad);
    // Parallax shrinks as the Moon climbs towards the zenith, so both bounds belong to this
    // instant and this observer. Another jd or place in chart_inputs may need other limits.
    EXPECT_GT(moon_shift, 0.1 * degrees_to_radians);
    EXPECT_LT(moon_shift, 1.0 * degrees_to_radians);
    // Shared values: the Sun's semidiameter (959.63" at 1 AU) and the Moon's phase.
    EXPECT_NEAR(mean.sun_semidiameter_rad, 0.004652419467286165 / mean.rows[object_sun].delta, 1e-15);
    EXPECT_GT(mean.moon_semidiameter_rad, 0.0);
}

TEST(SolarSystemDriver, PlutoBefore1885KeepsItsPositionAndSignalsTheRange) {
    const double jd_1850 = julian_day_from_date(1850, 6, 1, 0, 0, 0);
    // Plays the part of the table from an earlier computation, from which the driver takes over
    // what it cannot compute anew.
    SolarSystemTable previous;
    previous.rows[object_pluto].ra_rad = 1.25;
    previous.rows[object_pluto].dec_rad = -0.125;
    previous.rows[object_pluto].visible = true;
    const SolarSystemTable table = compute_solar_system(chart_inputs(jd_1850, false), previous);
    // The value 100.0 is the out-of-range signal. Pluto's real distance stays below 50 AU, so it
    // can't be mistaken for a computed one.
    EXPECT_EQ(table.rows[object_pluto].delta, 100.0);
    // 1.25 and -0.125 have exact binary forms, and the values must be carried over untouched, so
    // no tolerance is needed.
    EXPECT_EQ(table.rows[object_pluto].ra_rad, 1.25);
    EXPECT_EQ(table.rows[object_pluto].dec_rad, -0.125);
    EXPECT_TRUE(table.rows[object_pluto].visible);  // the plotting's flag is its own
    // Only Pluto is limited by its interval; the other bodies of the same call must still be
    // computed.
    EXPECT_TRUE(table.rows[object_mars].computed);
}

TEST(SolarSystemDriver, SimulationComputesOnlyTheTrackedBodies) {
    // Indexed by object number, so the eleven entries cover 0 to 10; the loops below check 1 to
    // 10.
    std::array<bool, 11> ephemeris{};
    ephemeris[object_mars] = true;
    ephemeris[object_moon] = true;
    const std::array<bool, 11> simulating = solar_system_inclusion(true, false, ephemeris);
    const std::array<bool, 11> including = solar_system_inclusion(true, true, ephemeris);
    const std::array<bool, 11> still = solar_system_inclusion(false, false, ephemeris);
    // The same tracked set goes through three flag combinations. It narrows the result only when
    // the first flag is true and the second false; then just Mars and the Moon remain.
    for (int object = 1; object <= 10; ++object) {
        EXPECT_EQ(simulating[object], object == object_mars || object == object_moon) << object;
        EXPECT_TRUE(including[object]) << object;
        EXPECT_TRUE(still[object]) << object;
    }
    SolarSystemInputs in = chart_inputs(2460400.75, false);
    // Replaces the full set from chart_inputs, to show that the driver obeys the selection and
    // leaves the other rows marked as not computed.
    in.included = simulating;
    const SolarSystemTable table = compute_solar_system(in);
    for (int object = 1; object <= 10; ++object)
        EXPECT_EQ(table.rows[object].computed, simulating[object]) << object;
}

TEST(SolarSystemDriver, PlutoTrackStopsAtTheFirstPointAfter2099) {
    EphemerisTrackInputs in;
    in.object = object_pluto;
    in.start_jd = julian_day_from_date(2099, 12, 24, 12, 0, 0);
    in.step_days = 2.0;
    // Ten points in steps of two days would run to 2100 January 11, so the end of Pluto's interval
    // cuts the track short, not the count.
    in.count = 10;
    in.epoch_jd = jd_j2000;
    const EphemerisTrack track = ephemeris_track_positions(in);
    // Dec 24.5, 26.5, 28.5, 30.5; 2100 Jan 1.5 is outside the interval.
    ASSERT_EQ(track.points.size(), 4u);
    EXPECT_TRUE(track.ended_out_of_range);
    // 1e-9 day is about 0.09 ms, close to the resolution of a double at this size of Julian day.
    EXPECT_NEAR(track.points.back().body.jd, julian_day_from_date(2099, 12, 30, 12, 0, 0), 1e-9);
    EXPECT_EQ(track.points[0].point_number, 1);
    EXPECT_EQ(track.points[3].point_number, 4);
    // The first point has no predecessor to draw a line from; numbering starts at 1.
    EXPECT_FALSE(track.points[0].joined_to_previous);
    EXPECT_TRUE(track.points[1].joined_to_previous);
}

TEST(SolarSystemDriver, TrackWithStepZeroRepeatsOnePointWithoutLines) {
    EphemerisTrackInputs in;
    in.object = object_jupiter;
    in.start_jd = 2460400.5;
    // A zero step still yields count points, but they all fall on the same instant. They get
    // number 0 instead of 1, 2, 3 and no joining lines.
    in.step_days = 0.0;
    in.count = 3;
    in.epoch_jd = jd_j2000;
    const EphemerisTrack track = ephemeris_track_positions(in);
    ASSERT_EQ(track.points.size(), 3u);
    for (const EphemerisTrackPoint& p : track.points) {
        EXPECT_EQ(p.point_number, 0);
        EXPECT_FALSE(p.joined_to_previous);
        // Same instant, same computation: the results must agree to the last bit.
        EXPECT_EQ(p.body.row.ra_rad, track.points[0].body.row.ra_rad);
    }
}

TEST(SolarSystemDriver, MoonTrackPointsCarryTheSunOfTheSameInstant) {
    EphemerisTrackInputs in;
    in.object = object_moon;
    in.start_jd = 2460408.5;
    in.step_days = 7.0;
    // The points lie 0, 7 and 14 days after the start, all before full Moon. A fourth, at day 21,
    // would be waning and break the rising check below.
    in.count = 3;
    in.epoch_jd = jd_j2000;
    const EphemerisTrack track = ephemeris_track_positions(in);
    ASSERT_EQ(track.points.size(), 3u);
    // Lies below any possible fraction, so the first point passes the comparison.
    double previous_fraction = -1.0;
    for (const EphemerisTrackPoint& p : track.points) {
        // Recomputes the Sun on its own for the point's jd. The exact comparisons that follow fail
        // if the track reuses the Sun of its start or of a neighbouring point.
        const BodyAtInstant sun = body_at_instant(object_sun, p.body.jd, jd_j2000, Observer{}, false);
        EXPECT_EQ(p.body.sun_row.ra_rad, sun.row.ra_rad);
        EXPECT_EQ(p.body.sun_row.delta, sun.row.delta);
        // Waxing from the new Moon of April 8 through the first week and a half.
        EXPECT_GT(p.body.moon_illuminated_fraction, previous_fraction);
        previous_fraction = p.body.moon_illuminated_fraction;
    }
}

TEST(SolarSystemDriver, ElementsBodyTrackEndsAtInvalidNumbers) {
    EphemerisTrackInputs in;
    in.object = object_elements_body;
    in.start_jd = 2460400.5;
    in.step_days = 1.0;
    in.count = 5;
    in.epoch_jd = jd_j2000;
    in.elements.t0 = 2460000.5;
    in.elements.equinox = jd_j2000;
    in.elements.a = 0.0;  // n from a = 0 would divide by zero
    in.elements.e = 0.2;
    // The infinite daily motion is set directly, as the result that a = 0 would lead to, so the
    // track meets a non-finite number at its very first point.
    in.elements.n = std::numeric_limits<double>::infinity();
    const EphemerisTrack track = ephemeris_track_positions(in);
    // The failing point is not stored, hence the empty list; the cause is reported in
    // invalid_numbers, a different flag from the ended_out_of_range of Pluto's track.
    EXPECT_TRUE(track.points.empty());
    EXPECT_TRUE(track.invalid_numbers);
}

}  // namespace
}  // namespace vespra::astro
