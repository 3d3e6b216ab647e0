// Observation time and place: the place texts and their checks, the chart instant, the
// describing texts, and the date checks. Reference values: JD 2451545.0 is 2000 January
// 1, 12h (a Saturday); Greenwich mean sidereal time at 2000 January 1, 0h UT is
// 6h 39m 52.3s (Astronomical Almanac 2000, B6).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "astro/constants.h"
#include "pm/win/message_box.h"
#include "shell/observation.h"

namespace vespra::shell {
namespace {

constexpr double deg = astro::degrees_to_radians;

// Greenwich with no time lag and no daylight saving, so local time is UT until a test changes a
// text. The texts are parsed once here; tests that overwrite one afterwards rely on the checking
// functions to take up the new text.
std::unique_ptr<ProgramState> state_at(const char* year, const char* month, const char* day,
                                       const char* hour, const char* minute, const char* second) {
    auto s = std::make_unique<ProgramState>();
    s->year_text = year;
    s->month_text = month;
    s->day_text = day;
    s->hour_text = hour;
    s->minute_text = minute;
    s->second_text = second;
    s->dst_text = "0";
    s->time_lag_text = "0:00";
    s->longitude_text = "0:00";
    s->latitude_text = "51:29";
    s->city_name = "Greenwich";
    parse_observation_texts(*s);
    return s;
}

TEST(ObservationPlace, LeadingMinusMakesTheWholeValueNegative) {
    auto s = state_at("2000", "1", "1", "12", "0", "0");
    // Zero degrees carry no sign as an integer, so the minus has to come from the text. It covers
    // the minutes too: -33:52 is -(33 + 52/60) = -33.87, where adding the minutes to -33 would
    // give -32.13.
    s->longitude_text = "-0:08";
    s->latitude_text = "-33:52";
    s->time_lag_text = "-0:30";
    pm::RecordingMessageBoxes boxes;
    ASSERT_TRUE(validate_and_compute(*s, boxes, 0));
    EXPECT_NEAR(s->observer_longitude, -(8.0 / 60.0) * deg, 1e-12);
    EXPECT_NEAR(s->observer_latitude, -(33.0 + 52.0 / 60.0) * deg, 1e-12);
    EXPECT_NEAR(s->time_lag_days, -0.5 / 24.0, 1e-12);
    // Local noon half an hour behind UT is 12:30 UT.
    EXPECT_NEAR(s->chart_jd, 2451545.0 + 0.5 / 24.0, 1e-9);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(ObservationPlace, RangeChecksReportTheLastFailingField) {
    struct Case {
        const char *latitude, *longitude, *time_lag;
        int expect_message;  // 0: accepted
        int expect_field;
    };
    // The limits themselves pass and one minute more fails, as with latitude 90:01 and longitude
    // 180:01. When several fields are bad, the time lag wins over the longitude and the longitude
    // over the latitude.
    const Case cases[] = {
        {"90", "0", "0", 0, 0},                  // 90 without minutes is 90:00
        {"-90:00", "180:00", "-12:00", 0, 0},
        {"90:01", "0", "0", 209, field_latitude},
        {"45:60", "0", "0", 209, field_latitude},
        {"45", "180:01", "0", 208, field_longitude},
        {"45", "0:-30", "0", 208, field_longitude},  // minutes below 0
        {"45", "0", "12:30", 207, field_time_lag},
        {"91", "181", "13", 207, field_time_lag},    // the time lag replaces the others
        {"91", "181", "1", 208, field_longitude},
        {"abc", "0", "0", 209, field_latitude},
    };
    for (const Case& c : cases) {
        auto s = state_at("2000", "1", "1", "12", "0", "0");
        s->latitude_text = c.latitude;
        s->longitude_text = c.longitude;
        s->time_lag_text = c.time_lag;
        pm::RecordingMessageBoxes boxes;
        int field = 0;
        const bool ok = validate_and_compute(*s, boxes, 0, &field);
        EXPECT_EQ(ok, c.expect_message == 0) << c.latitude << " " << c.longitude << " " << c.time_lag;
        if (c.expect_message != 0) {
            // Exactly one box per refusal, even with three bad fields, and the field reported
            // belongs to that message.
            EXPECT_EQ(boxes.ids(), std::vector<int>{c.expect_message}) << c.latitude;
            EXPECT_EQ(field, c.expect_field) << c.latitude;
        }
    }
}

TEST(ObservationTime, ChartInstantWeekdayAndTexts) {
    auto s = state_at("2000", "1", "1", "1", "0", "0");
    // A written plus sign is accepted. The lag takes 1h local back to 0h UT, and 15 degrees east
    // add one hour of sidereal time, so 6:39:52 at Greenwich is 7:39:52 here.
    s->time_lag_text = "+1:00";
    s->longitude_text = "15:00";
    s->dst_text = "0";
    pm::RecordingMessageBoxes boxes;
    ASSERT_TRUE(validate_and_compute(*s, boxes, 0));
    EXPECT_NEAR(s->chart_jd, 2451544.5, 1e-9);  // 1h local at UT+1 is 0h UT
    // Weekdays count from Sunday as 1.
    EXPECT_EQ(s->obs_weekday, 7);               // Saturday
    const ObservationTexts t = compose_observation_texts(*s);
    EXPECT_EQ(t.julian_day_text, " 2451544.5000");  // "%13.4f"
    EXPECT_EQ(t.greenwich_sidereal_text, "6:39:52");
    EXPECT_EQ(t.local_sidereal_text, "7:39:52");
    EXPECT_EQ(s->chart_title, "Greenwich: Saturday 1 January 2000, 1:0:0 Hours");

    // Daylight saving moves the instant back; an epoch that follows the date follows it.
    s->dst_text = "60";
    s->epoch_is_chart_date = true;
    ASSERT_TRUE(validate_and_compute(*s, boxes, 0));
    // 60 minutes are 1/24 day: 1h on the clock is now 23h UT on 31 December.
    EXPECT_NEAR(s->chart_jd, 2451544.5 - 1.0 / 24.0, 1e-9);
    // Compared exactly, since the epoch has to be the chart instant itself, not a second
    // computation that could round differently.
    EXPECT_EQ(s->epoch_jd, s->chart_jd);
}

TEST(ObservationTime, ClockFillsTheTextsOrReportsMessage210) {
    auto s = state_at("1999", "1", "1", "0", "0", "0");
    pm::RecordingMessageBoxes boxes;
    // The clock is passed in as a function, so the test can replace the system clock; an empty
    // optional stands for a clock that could not be read.
    EXPECT_FALSE(read_clock(*s, boxes, true, [] { return std::optional<pm::DateTime>{}; }));
    EXPECT_EQ(boxes.ids(), std::vector<int>{210});
    EXPECT_FALSE(s->clock_valid);
    EXPECT_EQ(s->year_text, "1999");  // the previous texts stay

    pm::DateTime c{};
    c.year = 2024, c.month = 3, c.day = 9, c.hours = 22, c.minutes = 5, c.seconds = 7;
    EXPECT_TRUE(read_clock(*s, boxes, true, [c] { return std::optional<pm::DateTime>{c}; }));
    EXPECT_TRUE(s->clock_valid);
    EXPECT_EQ(s->year_text, "2024");
    EXPECT_EQ(s->minute_text, "5");
    EXPECT_EQ(s->second_text, "7");
}

TEST(ObservationDate, ChecksAndQuestions) {
    struct Case {
        const char *year, *month, *day, *hour;
        int answer;                 // answer to a question box
        bool expect_ok;
        std::vector<int> expect_messages;
    };
    // Years are written without a year 0, so BC years move up by one before the leap rule: -1
    // becomes 0 and -45 becomes -44, both divisible by 4, while -4 becomes -3. The Gregorian rule
    // drops 1900, divisible by 100 but not by 400; 1500 still follows the Julian rule. 10 October
    // 1582 lies in the gap between 4 and 15 October: box 2207 asks, No refuses and Cancel lets the
    // date stand.
    const Case cases[] = {
        {"0", "1", "1", "0", pm::MBID_OK, false, {201}},
        {"-4714", "1", "1", "0", pm::MBID_OK, false, {201}},
        {"2000", "13", "1", "0", pm::MBID_OK, false, {202}},
        {"2000", "1", "1.5", "0", pm::MBID_OK, false, {203}},
        {"1900", "2", "29", "0", pm::MBID_OK, false, {2205}},   // Gregorian: not a leap year
        {"1500", "2", "29", "0", pm::MBID_OK, true, {}},        // Julian: a leap year
        {"2000", "4", "31", "0", pm::MBID_OK, false, {2205}},
        {"-1", "2", "29", "0", pm::MBID_OK, true, {}},          // 1 BC = year 0: leap
        {"-4", "2", "29", "0", pm::MBID_OK, false, {2205}},     // 4 BC = year -3: not leap
        {"-45", "2", "29", "0", MBID_NO, false, {2204}},        // before Julius Caesar's reform
        {"-45", "2", "29", "0", MBID_YES, true, {2204}},
        {"-45", "2", "30", "0", MBID_YES, false, {2205}},       // never a 30 February
        {"1582", "10", "10", "0", MBID_NO, false, {2207}},
        {"1582", "10", "10", "0", pm::MBID_CANCEL, true, {2207}},
        {"1582", "10", "15", "0", MBID_NO, true, {}},
        {"2000", "1", "1", "24", pm::MBID_OK, false, {204}},
    };
    for (const Case& c : cases) {
        auto s = state_at(c.year, c.month, c.day, c.hour, "0", "0");
        pm::RecordingMessageBoxes boxes;
        boxes.answer = c.answer;
        EXPECT_EQ(check_date_and_time_fields(*s, boxes, 0), c.expect_ok)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour;
        // The whole list is compared, so a row with an empty list must raise no box at all, and 30
        // February of -45 must fail without the 2204 question coming first.
        EXPECT_EQ(boxes.ids(), c.expect_messages) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(ObservationDate, DaylightSavingAndRefreshInterval) {
    auto s = state_at("2000", "1", "1", "0", "0", "0");
    // One recorder serves all three checks, so the final list also proves their order and that the
    // accepted call in between added no box: 199 is for daylight saving, 198 for the interval.
    pm::RecordingMessageBoxes boxes;
    s->dst_text = "121";
    EXPECT_FALSE(check_date_and_time_fields(*s, boxes, 0));
    s->dst_text = "120";
    s->auto_refresh_text = "61";
    EXPECT_TRUE(check_date_and_time_fields(*s, boxes, 0));  // only checked with auto-refresh
    s->auto_refresh = true;
    EXPECT_FALSE(check_date_and_time_fields(*s, boxes, 0));
    EXPECT_EQ(boxes.ids(), (std::vector<int>{199, 198}));
}

}  // namespace
}  // namespace vespra::shell
