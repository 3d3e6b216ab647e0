// The readers of typed values shared by the command line and the dialogs, the clock
// reader, the display rounding of dates, the JSON writer and the setting-name tables.
// Reference: JD 2451545.0 is 2000 January 1, 12h; JD 2433282.42345905 is B1950.0.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "astro/constants.h"
#include "astro/julian_day.h"
#include "catalog/city_file.h"
#include "catalog/constellations.h"
#include "chart/constellation_regions.h"
#include "shell/json_writer.h"
#include "shell/setting_names.h"
#include "shell/typed_values.h"

namespace vespra::shell {
namespace {

// Feeds literal texts and numbers to the readers, formatters and name tables, and compares the
// results with fixed expected values. A reader's result tests false when the text is refused, and
// the date and epoch readers then carry an error text that is searched for a fragment, not
// compared whole. Several inputs are built with the Julian day functions of astro, so a fault
// there would show here too. The tests share no state, and the output-file test works in a
// temporary directory that it creates and removes itself.
TEST(TypedValues, DecimalsAndWholeNumbersAreCompleteAndFinite) {
    EXPECT_EQ(read_decimal(" -12.5 "), -12.5);
    EXPECT_EQ(read_decimal("+3"), 3.0);
    EXPECT_EQ(read_whole("+7"), 7);
    EXPECT_EQ(read_whole("-7"), -7);
    // The C library's strtod would take "1e3", "nan" and "inf", so the reader has to be stricter
    // than a plain conversion.
    for (const char* bad : {"", "-", "1e3", "nan", "NaN", "inf", "-inf", "1.5x", "--1", "+-1", "12 3"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(read_decimal(bad));
    }
    // 99999999999 does not fit in 32 bits (the largest signed value is 2147483647); it must be
    // refused, not wrapped.
    for (const char* bad : {"", "1.5", "7x", "99999999999", "++1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(read_whole(bad));
    }
}

TEST(TypedValues, DatesWithTimesAndTheirRanges) {
    // The leading minus belongs to the year, so the date separators count only after it: year -44,
    // month 3, day 15.
    const Reading<CalendarInstant> d = read_date_time("-44-03-15T10:30:15.5");
    ASSERT_TRUE(d) << d.error;
    EXPECT_EQ(d->year, -44);
    EXPECT_EQ(d->month, 3);
    EXPECT_EQ(d->day, 15);
    EXPECT_EQ(d->hour, 10);
    EXPECT_EQ(d->minute, 30);
    EXPECT_EQ(d->second, 15.5);
    EXPECT_TRUE(d->has_time);
    EXPECT_TRUE(read_date_time("2024-02-29"));
    // With no year 0, year -4713 is 4713 BC, the year in which the Julian day count starts.
    EXPECT_TRUE(read_date_time("-4713-01-01"));
    struct Case {
        const char* text;
        const char* error_part;
    };
    // Range errors name the field at fault, while an incomplete text names the expected pattern.
    // 2023 is no leap year, so the message must give 28 as the month's last day. Second 60 is
    // refused, so a leap second cannot be typed.
    const Case bad[] = {
        {"2023-02-29", "day must be within 1 .. 28"}, {"0-01-01", "no year 0"},
        {"10000-01-01", "9999"},                      {"2000-13-01", "month"},
        {"2000-01", "YYYY-MM-DD"},                    {"2000-01-01T24:00", "hour"},
        {"2000-01-01T12:60", "minute"},               {"2000-01-01T12:00:60", "second"},
        {"2000-01-01T12", "hh:mm"},                   {"2000-01-01T12:00:-1", "second"},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.text);
        const Reading<CalendarInstant> r = read_date_time(c.text);
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find(c.error_part), std::string::npos) << r.error;
    }
}

TEST(TypedValues, InstantsAreJulianDaysOrDates) {
    EXPECT_EQ(*read_instant("2451545.0"), 2451545.0);
    EXPECT_EQ(*read_instant("2000-01-01T12:00"), 2451545.0);
    // 5373484.5 is 10000 January 1, 0h, the first instant after the last year that a typed date
    // may have.
    EXPECT_FALSE(read_instant("5373484.5"));
    EXPECT_FALSE(read_instant("-1"));
    EXPECT_FALSE(read_instant("yesterday"));
}

TEST(TypedValues, EpochsNameTheAcceptedFormsWhenRefused) {
    // Letter case and a trailing ".0" make no difference, and the name comes back in one spelling:
    // "b1900" gives "B1900".
    EXPECT_EQ(read_epoch("j2000.0")->jd, astro::jd_j2000);
    EXPECT_EQ(read_epoch("B1950")->jd, astro::jd_b1950);
    EXPECT_EQ(read_epoch("b1900")->name, "B1900");
    EXPECT_TRUE(read_epoch("date")->of_chart_date);
    EXPECT_EQ(read_epoch("2451000.5")->jd, 2451000.5);
    // A B or J before a year is not enough: B2000 is refused, not computed as an epoch of its own.
    const Reading<EpochChoice> b2000 = read_epoch("B2000");
    ASSERT_FALSE(b2000);
    for (const char* form : {"J2000", "B1950", "B1900", "DATE", "Julian day"})
        EXPECT_NE(b2000.error.find(form), std::string::npos) << b2000.error;
    // Passing false withdraws DATE, and the refusal must then not offer the chart's date either.
    EXPECT_FALSE(read_epoch("DATE", false));
    EXPECT_EQ(read_epoch("DATE", false).error.find("chart's date"), std::string::npos);
    EXPECT_FALSE(read_epoch("0.5"));
    EXPECT_FALSE(read_epoch("nan"));
    // The epoch of a chart is reached by precession unless it is J2000 without proper motion.
    EXPECT_FALSE(epoch_needs_precession(false, astro::jd_j2000, false));
    // Proper motion alone calls for the calculation, even when the epoch is J2000 itself.
    EXPECT_TRUE(epoch_needs_precession(false, astro::jd_j2000, true));
    EXPECT_TRUE(epoch_needs_precession(false, astro::jd_b1950, false));
    EXPECT_TRUE(epoch_needs_precession(true, astro::jd_j2000, false));
}

TEST(TypedValues, TheClockIsReadAsUniversalTime) {
    // 2000-01-01 13:00:00.50 in central Europe (UT minus local time -60 minutes) is 12:00:00.5 UT.
    const ClockSource clock = [] { return std::optional<pm::DateTime>(pm::DateTime{2000, 1, 1, 13, 0, 0, 50, 6, -60}); };
    // 13:00 plus -60 minutes is 12:00, and 50 hundredths are 0.5 s. The tolerance of 1e-8 day is
    // about 0.9 ms; doubles of this size are about 0.04 ms apart.
    EXPECT_NEAR(*clock_julian_day_ut(clock), 2451545.0 + 0.5 / 86400.0, 1e-8);
    // A clock that gives no time must lead to no value, not to a made-up day.
    EXPECT_FALSE(clock_julian_day_ut([] { return std::optional<pm::DateTime>(); }));
}

TEST(TypedValues, DatesAreShownRoundedWithTheCarry) {
    struct Case {
        double jd;
        int decimals;
        const char* text;
    };
    const double second = 1.0 / 86400.0;
    // Rounding must come before the split into fields. 59 s + 0.6 s rounds to 60 and carries
    // through minute, hour, day and month into the year 2000, while 59.4 s stays in 1999. With one
    // decimal, 59.96 s becomes 60.0 and carries as well.
    const Case cases[] = {
        // 22:00 typed becomes a Julian day a hair below it: shown as 22:00:00, not 21:59:59.
        {astro::julian_day_from_date(2026, 12, 22, 22, 0, 0) - 1e-9, 0, "2026-12-22 22:00:00"},
        {astro::julian_day_from_date(2026, 12, 22, 22, 0, 0) + 1e-9, 0, "2026-12-22 22:00:00"},
        {astro::julian_day_from_date(1999, 12, 31, 23, 59, 59) + 0.6 * second, 0, "2000-01-01 00:00:00"},
        {astro::julian_day_from_date(1999, 12, 31, 23, 59, 59) + 0.4 * second, 0, "1999-12-31 23:59:59"},
        {astro::julian_day_from_date(1999, 12, 31, 23, 59, 59) + 0.96 * second, 1, "2000-01-01 00:00:00.0"},
        {astro::julian_day_from_date(-44, 3, 15, 12, 0, 0), 0, "-0044-03-15 12:00:00"},
        {astro::julian_day_from_date(-44, 3, 15, 12, 0, 0), 1, "-0044-03-15 12:00:00.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Both calls need the same number of decimals: the first rounds to it, the second prints
        // it.
        EXPECT_EQ(date_time_text(displayed_date_time(c.jd, c.decimals), c.decimals), c.text);
    }
    // The weekday belongs to the date shown: 2000-01-01 is a Saturday (7).
    EXPECT_EQ(displayed_date_time(astro::julian_day_from_date(1999, 12, 31, 23, 59, 59) + 0.6 * second, 0).weekday, 7);
}

TEST(TypedValues, TimeLagTextsHaveOneSignForZero) {
    EXPECT_EQ(time_lag_text(-0.0), "UT+00:00");
    // -0.4 minutes rounds to zero and must not leave a minus sign behind.
    EXPECT_EQ(time_lag_text(-0.4), "UT+00:00");
    // The hours are zero here, so the sign has to come from the whole lag and not from the hours
    // field.
    EXPECT_EQ(time_lag_text(-8.0), "UT-00:08");
    EXPECT_EQ(time_lag_text(-150.0), "UT-02:30");
    EXPECT_EQ(time_lag_text(60.0), "UT+01:00");
}

TEST(JsonWriter, EscapesEveryControlCharacterAndWritesOnlyJsonNumbers) {
    EXPECT_EQ(json_quoted("a\"b\\c"), R"("a\"b\\c")");
    EXPECT_EQ(json_quoted(std::string("\x01\n\t\x1f\x7f", 5)), R"("\u0001\n\t\u001f\u007f")");
    EXPECT_EQ(json_quoted("Cap\xC3\xA9"), "\"Cap\xC3\xA9\"");
    JsonObject o;
    // printf would write -1e-9 with "%.3f" as "-0.000", so the sign of a rounded zero has to be
    // removed. JSON has no notation for NaN or infinity, hence null.
    o.number("zero", -0.0)
        .number("small", -1e-9, "%.3f")
        .number("nan", std::nan(""))
        .number("inf", std::numeric_limits<double>::infinity())
        .integer("n", -3)
        .string("key\"", "v")
        .boolean("b", true)
        .null("none");
    EXPECT_EQ(o.text(),
              R"({"zero": 0, "small": 0.000, "nan": null, "inf": null, "n": -3, "key\"": "v", "b": true, "none": null})");
}

TEST(SettingNames, TablesFindTheirEntries) {
    auto s = std::make_unique<ProgramState>();
    const FlagSettingName* f = find_flag_setting("label_declutter");
    ASSERT_NE(f, nullptr);
    // The table entry holds a pointer to member, so it needs a ProgramState to read the flag from.
    EXPECT_TRUE(s.get()->*f->member);  // on by default
    EXPECT_EQ(find_flag_setting("Label_Declutter"), nullptr);
    EXPECT_EQ(find_twilight_choice("nautical")->depression_deg, 12);
    // "none" is an entry of its own that switches twilight off; an unknown word gives a null
    // pointer instead.
    EXPECT_FALSE(find_twilight_choice("none")->on);
    EXPECT_EQ(find_twilight_choice("dusk"), nullptr);
    // A little below zero still counts as day, and exactly -12 belongs to the nautical band, not
    // to the astronomical one.
    EXPECT_EQ(sky_state_name(-0.1), "day");
    EXPECT_EQ(sky_state_name(-5.9), "civil twilight");
    EXPECT_EQ(sky_state_name(-12.0), "nautical twilight");
    EXPECT_EQ(sky_state_name(-17.0), "astronomical twilight");
    EXPECT_EQ(sky_state_name(-18.5), "night");
    EXPECT_EQ(colour_named("darkcyan", true), pm::CLR_DARKCYAN);
    // The second argument narrows the choice: red is refused with true and found with false.
    EXPECT_FALSE(colour_named("red", true));
    EXPECT_EQ(colour_named("red", false), pm::CLR_RED);
}

TEST(NameLookup, CitiesMatchWithoutCaseBlanksOrUnderscores) {
    catalog::CityList list;
    list.entries = {"Berlin +1:00 13:25 52:31\n", "Cape_Town +2:00 18:25 -33:55\n", "New_York -5:00 -74:00 40:43\n",
                    "Bern +1:00 7:26 46:57\n"};
    EXPECT_EQ(catalog::find_city(list, "Cape Town"), 1u);
    EXPECT_EQ(catalog::find_city(list, "cape_town"), 1u);
    EXPECT_EQ(catalog::find_city(list, "NEWYORK"), 2u);
    EXPECT_FALSE(catalog::find_city(list, "Atlantis"));
    EXPECT_FALSE(catalog::find_city(list, ""));
    // Both names are one edit away from "Berln": adding an i gives Berlin, dropping the l gives
    // Bern.
    const std::vector<std::string> near = catalog::nearest_city_names(list, "Berln", 2);
    ASSERT_EQ(near.size(), 2u);
    EXPECT_EQ(near[0], "Berlin");
    EXPECT_EQ(near[1], "Bern");
    // Names too far from the typed one are left out, so the list may be shorter than the number
    // asked for.
    EXPECT_TRUE(catalog::nearest_city_names(list, "Xyzzyq", 3).empty());
}

TEST(NameLookup, ConstellationsByEnglishNames) {
    const int uma = catalog::find_constellation("UMa");
    // 0 means not found. Without this stop, the comparisons with uma below would also hold if
    // every lookup failed.
    ASSERT_NE(uma, 0);
    EXPECT_EQ(catalog::find_constellation("Great Bear"), uma);
    EXPECT_EQ(catalog::find_constellation("ursa_major"), uma);
    EXPECT_EQ(catalog::find_constellation("Big Dipper"), uma);
    EXPECT_EQ(catalog::find_constellation("southern cross"), catalog::find_constellation("Cru"));
    EXPECT_EQ(catalog::find_constellation("Little Bear"), catalog::find_constellation("UMi"));
    EXPECT_EQ(catalog::find_constellation("Hunter"), catalog::find_constellation("Ori"));
    EXPECT_EQ(catalog::find_constellation("Water Bearer"), catalog::find_constellation("Aqr"));
    EXPECT_EQ(catalog::find_constellation("Xyz"), 0);
    EXPECT_EQ(catalog::find_constellation(" "), 0);
}

TEST(ConstellationRegions, TheCentreIsCarriedToTheEpoch) {
    const int ori = catalog::find_constellation("Ori");
    const chart::ConstellationRegion j2000 = *chart::constellation_region(ori);
    const chart::ConstellationRegion same = *chart::constellation_region_at_epoch(ori, astro::jd_j2000);
    // Exact equality is meant: at J2000 the centre must come back without any rounding from a
    // precession step.
    EXPECT_EQ(same.centre_ra_rad, j2000.centre_ra_rad);
    // The difference in radians is turned into seconds of time and divided by the 50 years between
    // the epochs; 3.3 s a year is about 165 s in all.
    const chart::ConstellationRegion b1950 = *chart::constellation_region_at_epoch(ori, astro::jd_b1950);
    // Near 5.6 h, +6 deg the right ascension decreases by about 3.3 s of time a year back.
    EXPECT_NEAR((j2000.centre_ra_rad - b1950.centre_ra_rad) * astro::radians_to_hours * 3600.0 / 50.0, 3.3, 0.3);
    EXPECT_EQ(b1950.field_size_rad, j2000.field_size_rad);
    EXPECT_FALSE(chart::constellation_region_at_epoch(0, astro::jd_b1950));
}

TEST(OutputFiles, ProblemsAreFoundBeforeWriting) {
    namespace fs = std::filesystem;
    // The process number keeps test runs that go on at the same time out of each other's
    // directory.
    const fs::path dir = fs::temp_directory_path() / ("vespra_output_check_" + std::to_string(getpid()));
    fs::create_directories(dir);
    EXPECT_FALSE(output_file_problem((dir / "new.png").string()));
    EXPECT_FALSE(output_file_problem("-"));
    // A missing file is fine as long as its directory exists; here the directory itself is
    // missing.
    EXPECT_EQ(output_file_problem((dir / "missing" / "new.png").string()), std::string("No such file or directory"));
    EXPECT_EQ(output_file_problem(dir.string()), std::string("Is a directory"));
    EXPECT_FALSE(fs::exists(dir / "new.png"));  // the check writes nothing
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vespra::shell
