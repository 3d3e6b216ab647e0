// The information text of solar-system bodies: the exact line formats (code page 850,
// degree sign 0xF8), the Moon's distance in kilometres and its new-Moon magnitude text,
// altitude and azimuth from the position of date whatever the chart epoch, and the
// bodies that have no text.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "astro/constants.h"
#include "astro/julian_day.h"
#include "astro/sexagesimal.h"
#include "astro/solar_system.h"
#include "lookup/solar_system_info.h"

namespace vespra::lookup {
namespace {

using namespace vespra::astro;

InformationContext context_at(double jd, double epoch) {
    InformationContext c;
    c.chart_jd = jd;
    c.epoch_jd = epoch;
    c.observer.latitude_rad = 52.5 * degrees_to_radians;
    c.observer.longitude_rad = 13.4 * degrees_to_radians;
    return c;
}

SolarSystemTable chart_table(const InformationContext& c) {
    SolarSystemInputs in;
    in.chart_jd = c.chart_jd;
    in.epoch_jd = c.epoch_jd;
    in.observer = c.observer;
    in.included = solar_system_inclusion(false, false, {});
    return compute_solar_system(in);
}

TEST(SolarSystemInfo, LinesOfAPlanetAsFormatted) {
    const InformationContext c = context_at(2460400.5, jd_j2000);
    SolarSystemTable table = chart_table(c);
    // A row with known numbers: 5h 35m 17.3s, -5 deg 23' 28", 1.23456 AU.
    SolarSystemRow& mars = table.rows[object_mars];
    mars.ra_rad = (5.0 + 35.0 / 60.0 + 17.3 / 3600.0) * hours_to_radians;
    mars.dec_rad = -(5.0 + 23.0 / 60.0 + 28.0 / 3600.0) * degrees_to_radians;
    mars.delta = 1.23456;
    const std::optional<SolarSystemInformation> info = solar_system_information(object_mars, table, c);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->key, "Mars");
    EXPECT_EQ(info->rows[1], "Name: Mars");
    EXPECT_EQ(info->rows[7], "Right Ascension:  5:35:17.3 h");
    EXPECT_EQ(info->rows[8], "Declination: -05:23:28\xF8 ");
    EXPECT_EQ(info->rows[11], "Distance: 1.2346 AU");
    // Magnitude and the diameter line come from the physical data of the same row.
    const BodyPhysicalData data = body_physical_data(object_mars, mars, table, c.chart_jd, c.epoch_jd);
    char expected[96];
    std::snprintf(expected, sizeof expected, "Magnitude: %+.1f", data.magnitude);
    EXPECT_EQ(info->rows[9], expected);
    std::snprintf(expected, sizeof expected, "Diameter: %.1f \", Elongation: %.1f\xF8, Phase: %.2f",
                  9.36 / 1.23456, data.elongation_deg, data.illuminated_fraction);
    EXPECT_EQ(info->rows[12], expected);
    // Altitude and azimuth lines.
    const HorizontalPosition h = information_horizontal(mars.ra_rad, mars.dec_rad, c);
    const Dms alt = radians_to_dms(h.altitude_rad);
    const Hms az = radians_to_hms(h.azimuth_rad);
    std::snprintf(expected, sizeof expected, "Altitude: %+03.0f:%02.0f:%02.0f\xF8 ", alt.degrees, alt.arcminutes,
                  alt.arcseconds);
    EXPECT_EQ(info->rows[13], expected);
    std::snprintf(expected, sizeof expected, "Azimuth: %2.0f:%02.0f:%04.1f h  ( %.1f\xF8 )", az.hours, az.minutes,
                  az.seconds, h.azimuth_rad * radians_to_degrees);
    EXPECT_EQ(info->rows[14], expected);
    for (int row : {2, 3, 4, 5, 6, 10, 15, 16}) EXPECT_TRUE(info->rows[row].empty()) << row;
}

TEST(SolarSystemInfo, MoonDistanceInKilometresAndNewMoon) {
    // 2024 April 8, 18:00 UT: twenty minutes before the new Moon.
    const InformationContext new_moon = context_at(julian_day_from_date(2024, 4, 8, 18, 0, 0), jd_j2000);
    const SolarSystemTable table = chart_table(new_moon);
    const std::optional<SolarSystemInformation> info = solar_system_information(object_moon, table, new_moon);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->rows[9], "Magnitude: New Moon");
    char expected[64];
    std::snprintf(expected, sizeof expected, "Distance: %.0f km", table.rows[object_moon].delta);
    EXPECT_EQ(info->rows[11], expected);
    // A week later the Moon has a magnitude.
    const InformationContext later = context_at(julian_day_from_date(2024, 4, 15, 18, 0, 0), jd_j2000);
    const std::optional<SolarSystemInformation> quarter =
        solar_system_information(object_moon, chart_table(later), later);
    ASSERT_TRUE(quarter.has_value());
    EXPECT_EQ(quarter->rows[9].rfind("Magnitude: -", 0), 0u) << quarter->rows[9];
}

TEST(SolarSystemInfo, AltitudeAndAzimuthDoNotDependOnTheChartEpoch) {
    // The same sky in J2000, B1950 and of-date positions: one altitude and azimuth, since
    // each is precessed to the date before it is turned into the horizon frame.
    const double jd = julian_day_from_date(1985, 11, 20, 21, 30, 0);
    std::string altitude, azimuth;
    for (double epoch : {jd_j2000, jd_b1950, jd}) {
        const InformationContext c = context_at(jd, epoch);
        const std::optional<SolarSystemInformation> info = solar_system_information(object_saturn, chart_table(c), c);
        ASSERT_TRUE(info.has_value());
        if (altitude.empty()) {
            altitude = info->rows[13];
            azimuth = info->rows[14];
        }
        EXPECT_EQ(info->rows[13], altitude) << epoch;
        EXPECT_EQ(info->rows[14], azimuth) << epoch;
    }
}

TEST(SolarSystemInfo, BodiesWithoutAText) {
    const InformationContext c = context_at(julian_day_from_date(1850, 1, 1, 0, 0, 0), jd_j2000);
    const SolarSystemTable table = chart_table(c);
    EXPECT_FALSE(solar_system_information(object_pluto, table, c).has_value());  // out of its interval
    EXPECT_TRUE(solar_system_information(object_neptune, table, c).has_value());
    EXPECT_FALSE(solar_system_information(object_mars, SolarSystemTable{}, c).has_value());  // not computed
    EXPECT_FALSE(solar_system_information(11, table, c).has_value());
}

TEST(SolarSystemInfo, ElementsBodyHasPositionLinesOnly) {
    const InformationContext c = context_at(2460400.5, jd_j2000);
    SolarSystemRow row;
    row.ra_rad = 1.0;
    row.dec_rad = 0.5;
    row.delta = 0.75;
    row.r_au = 1.1;
    row.computed = true;
    const std::optional<SolarSystemInformation> info = elements_body_information("C/2023 A3", row, c);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->key, "C/2023 A3");
    EXPECT_EQ(info->rows[1], "Name: C/2023 A3");
    EXPECT_EQ(info->rows[11], "Distance: 0.7500 AU");
    EXPECT_FALSE(info->rows[7].empty());
    EXPECT_FALSE(info->rows[13].empty());
    EXPECT_TRUE(info->rows[9].empty());
    EXPECT_TRUE(info->rows[12].empty());
}

}  // namespace
}  // namespace vespra::lookup
