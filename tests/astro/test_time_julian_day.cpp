// Julian day, calendar date and weekday. Reference dates from J. Meeus, Astronomical
// Algorithms (2nd ed.), chapter 7 (his years are astronomical: his -1000 is 1001 BC,
// written -1001 here), and the program's own documented cases.
#include <gtest/gtest.h>

#include <cmath>

#include "astro/calendar.h"
#include "astro/julian_day.h"

namespace vespra::astro {
namespace {

struct DateCase {
    double year, month, day, hour, minute, second;  // historical year numbering
    double jd;
};

// 1e-6 day = 0.0864 s.
constexpr double jd_tolerance_days = 1e-6;

const DateCase date_cases[] = {
    {2000, 1, 1, 12, 0, 0, 2451545.0},
    {1999, 1, 1, 0, 0, 0, 2451179.5},
    {1987, 1, 27, 0, 0, 0, 2446822.5},
    {1987, 6, 19, 12, 0, 0, 2446966.0},
    {1988, 1, 27, 0, 0, 0, 2447187.5},
    {1988, 6, 19, 12, 0, 0, 2447332.0},
    {1957, 10, 4, 19, 26, 24, 2436116.31},
    {1900, 1, 1, 0, 0, 0, 2415020.5},
    {1600, 1, 1, 0, 0, 0, 2305447.5},
    {1600, 12, 31, 0, 0, 0, 2305812.5},
    {1582, 10, 15, 0, 0, 0, 2299160.5},  // first Gregorian day
    {1582, 10, 4, 0, 0, 0, 2299159.5},   // last Julian day, the day before
    {837, 4, 10, 7, 12, 0, 2026871.8},
    {333, 1, 27, 12, 0, 0, 1842713.0},
    {-124, 12, 31, 0, 0, 0, 1676496.5},
    {-123, 1, 1, 0, 0, 0, 1676497.5},
    {-1001, 7, 12, 12, 0, 0, 1356001.0},
    {-1001, 2, 29, 0, 0, 0, 1355866.5},  // 1001 BC is a Julian leap year
    {-1002, 8, 17, 21, 36, 0, 1355671.4},
    {-4713, 1, 1, 12, 0, 0, 0.0},
};

TEST(JulianDay, FromDateMatchesPublishedDates) {
    for (const DateCase& c : date_cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_NEAR(julian_day_from_date(c.year, c.month, c.day, c.hour, c.minute, c.second), c.jd,
                    jd_tolerance_days);
    }
}

TEST(JulianDay, DateFromJulianDayGivesBackPublishedDates) {
    for (const DateCase& c : date_cases) {
        SCOPED_TRACE(testing::Message() << "JD " << std::fixed << c.jd);
        const DateTime d = date_from_julian_day(c.jd);
        EXPECT_EQ(d.year, c.year);
        EXPECT_EQ(d.month, c.month);
        EXPECT_EQ(d.day, c.day);
        const double seconds_of_day = (d.hour * 60.0 + d.minute) * 60.0 + d.second;
        EXPECT_NEAR(seconds_of_day, (c.hour * 60.0 + c.minute) * 60.0 + c.second, 0.1);
    }
}

TEST(JulianDay, DateFromJulianDayOfAFractionalEarlyDate) {
    // Meeus example 7.c: JD 1507900.13 is -584 May 28.63, i.e. 585 BC, 15h 07m 12s.
    const DateTime d = date_from_julian_day(1507900.13);
    EXPECT_EQ(d.year, -585);
    EXPECT_EQ(d.month, 5);
    EXPECT_EQ(d.day, 28);
    EXPECT_NEAR((d.hour * 60.0 + d.minute) * 60.0 + d.second, 0.63 * 86400.0, 0.1);
}

TEST(JulianDay, RoundTripsKeepTheSecondsAcrossEras) {
    // Every 1234.5678 days over ten thousand years: the date found gives the day back.
    for (double jd = 0.0; jd < 5373484.0; jd += 1234.5678) {
        const DateTime d = date_from_julian_day(jd);
        ASSERT_GE(d.second, 0.0);
        ASSERT_LT(d.second, 60.0);
        ASSERT_NE(d.year, 0.0);
        const double back = julian_day_from_date(d.year, d.month, d.day, d.hour, d.minute, d.second);
        ASSERT_NEAR(back, jd, 1e-7) << "JD " << jd;
    }
}

TEST(JulianDay, YearBeforeOneIsOneBeforeChrist) {
    // 1 BC (historical -1) is astronomical year 0, a Julian leap year.
    const double feb29 = julian_day_from_date(-1, 2, 29, 0, 0, 0);
    const double mar1 = julian_day_from_date(-1, 3, 1, 0, 0, 0);
    const double jan1_ad1 = julian_day_from_date(1, 1, 1, 0, 0, 0);
    EXPECT_EQ(mar1 - feb29, 1.0);
    EXPECT_EQ(jan1_ad1 - julian_day_from_date(-1, 1, 1, 0, 0, 0), 366.0);
    const DateTime d = date_from_julian_day(feb29);
    EXPECT_EQ(d.year, -1);
    EXPECT_EQ(d.month, 2);
    EXPECT_EQ(d.day, 29);
}

TEST(JulianDay, DroppedOctoberDaysAndOverlongMonthsRunOn) {
    // 1582 October 5..14 are read as Gregorian dates: the same days as Julian Sept 25..Oct 4.
    EXPECT_EQ(julian_day_from_date(1582, 10, 5, 0, 0, 0), 2299150.5);
    EXPECT_EQ(julian_day_from_date(1582, 10, 14, 0, 0, 0), 2299159.5);
    // February 30 is not rejected: it lands on March 2 in 2001, March 1 in 2000.
    EXPECT_EQ(julian_day_from_date(2001, 2, 30, 0, 0, 0), julian_day_from_date(2001, 3, 2, 0, 0, 0));
    EXPECT_EQ(julian_day_from_date(2000, 2, 30, 0, 0, 0), julian_day_from_date(2000, 3, 1, 0, 0, 0));
}

TEST(JulianDay, SecondsAreNotRounded) {
    const double jd = julian_day_from_date(2000, 1, 1, 12, 0, 59.9999);
    const DateTime d = date_from_julian_day(jd);
    EXPECT_EQ(d.minute, 0.0);
    EXPECT_NEAR(d.second, 59.9999, 1e-4);
}

TEST(JulianDay, WeekdayChangesAtMidnight) {
    struct Case {
        double jd;
        int weekday;  // 1 = Sunday
    };
    const Case cases[] = {
        {2451544.5, 7},      // 2000 January 1, 0h: Saturday
        {2451545.0, 7},      // same day, noon
        {2451545.4999, 7},   // just before midnight
        {2451545.5, 1},      // Sunday 0h
        {2434923.5, 4},      // 1954 June 30: Wednesday (Meeus example 7.e)
        {2299160.5, 6},      // 1582 October 15: Friday
        {2299159.5, 5},      // 1582 October 4: Thursday
        {0.0, 2},            // 4713 BC January 1, noon: Monday
        {-0.75, 1},          // the Sunday before
    };
    for (const Case& c : cases) {
        EXPECT_EQ(day_of_week(c.jd), c.weekday) << "JD " << c.jd;
        EXPECT_EQ(date_from_julian_day(c.jd).weekday, c.weekday) << "JD " << c.jd;
    }
}

TEST(JulianDay, CenturyCounts) {
    EXPECT_EQ(centuries_since_j2000(jd_j2000 + 36525.0), 1.0);
    EXPECT_EQ(centuries_since1900(2415020.0 - 36525.0), -1.0);
    EXPECT_EQ(centuries_since1900(jd_j2000), 1.0);
}

TEST(JulianDay, ChartTimeFromLocalTimeAndBack) {
    // 22:00 local at UT+1 with one hour of daylight saving is 20:00 UT.
    const double local = julian_day_from_date(2024, 7, 1, 22, 0, 0);
    const double chart = chart_jd_from_local_jd(local, 1.0 / 24.0, 60.0);
    EXPECT_NEAR(chart, julian_day_from_date(2024, 7, 1, 20, 0, 0), 1e-9);
    EXPECT_NEAR(local_jd_from_chart_jd(chart, 1.0 / 24.0, 60.0), local, 1e-9);
}

TEST(Calendar, LeapYearsInAstronomicalNumbering) {
    struct Case {
        int year_astronomical;
        bool leap;
    };
    const Case cases[] = {
        {2000, true}, {1900, false}, {2024, true}, {2023, false}, {1600, true},
        {1583, false}, {1584, true},
        {1500, true},   // Julian rule before 1583: every fourth year
        {1582, false}, {0, true},  // 1 BC
        {-3, false},               // 4 BC
        {-4, true},                // 5 BC
        {-1000, true},             // 1001 BC
    };
    for (const Case& c : cases)
        EXPECT_EQ(is_leap_year_astronomical(c.year_astronomical), c.leap) << c.year_astronomical;
}

TEST(Calendar, DaysInMonthOfHistoricalYears) {
    struct Case {
        int year_historical, month, days;
    };
    const Case cases[] = {
        {-1, 2, 29},  // 1 BC: leap
        {-4, 2, 28},  // 4 BC: not leap
        {-5, 2, 29},  // 5 BC: leap
        {1900, 2, 28}, {2000, 2, 29}, {1500, 2, 29}, {2023, 4, 30}, {2023, 12, 31},
        {2023, 0, 0},  {2023, 13, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(days_in_month(c.year_historical, c.month), c.days)
            << c.year_historical << "-" << c.month;
    EXPECT_EQ(astronomical_year_from_historical(-1), 0);
    EXPECT_EQ(historical_year_from_astronomical(0), -1);
    EXPECT_EQ(historical_year_from_astronomical(-4712), -4713);
}

TEST(Calendar, DaysDroppedByTheGregorianReform) {
    EXPECT_FALSE(is_date_dropped_by_gregorian_reform(1582, 10, 4));
    EXPECT_TRUE(is_date_dropped_by_gregorian_reform(1582, 10, 5));
    EXPECT_TRUE(is_date_dropped_by_gregorian_reform(1582, 10, 14));
    EXPECT_FALSE(is_date_dropped_by_gregorian_reform(1582, 10, 15));
    EXPECT_FALSE(is_date_dropped_by_gregorian_reform(1583, 10, 10));
}

}  // namespace
}  // namespace vespra::astro
