// `vespra calc` run as a program: the documented examples, the JSON numbers for scripts,
// and bad input (message on stderr, exit status 2). The program is the one built beside
// the resource module of this build tree.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "astro/constants.h"
#include "astro/julian_day.h"
#include "astro/sidereal_time.h"
#include "astro/sun_position.h"
#include "run_program.h"

namespace {

using namespace vespra::astro;
using vespra::apptest::vespra_program;
using CalcRun = vespra::apptest::ProgramRun;

// Runs `vespra calc ARGS...`.
CalcRun calc(std::initializer_list<const char*> args) {
    std::vector<std::string> words{"calc"};
    words.insert(words.end(), args.begin(), args.end());
    return vespra::apptest::run_program(words);
}

// The number of a JSON member "key": value in a flat object.
std::optional<double> json_number(const std::string& json, const std::string& key) {
    const std::string marker = "\"" + key + "\": ";
    const std::size_t at = json.find(marker);
    if (at == std::string::npos) return std::nullopt;
    return std::strtod(json.c_str() + at + marker.size(), nullptr);
}

class CalcCommand : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(vespra_program()))
            << "build the vespra program first: " << vespra_program();
    }
};

TEST_F(CalcCommand, DocumentedExamplesPrintTheirResults) {
    struct Case {
        std::initializer_list<const char*> args;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{"jd", "2000-01-01", "12:00:00"}, {"2451545.000000", "Saturday"}},
        {{"jd", "1582-10-04"}, {"2299159.500000", "Thursday"}},
        {{"jd", "1582-10-15"}, {"2299160.500000", "Friday"}},
        {{"date", "2299160.5"}, {"1582-10-15 00:00:00.0", "Friday", "Gregorian"}},
        {{"date", "0"}, {"-4713-01-01 12:00:00.0", "Monday", "Julian"}},
        // 23:59:59.999 shows as the next day, with that day's weekday.
        {{"date", "2451545.49999999"}, {"2000-01-02 00:00:00.0", "Sunday"}},
        {{"date", "2451545.0", "--lag", "-5:30"}, {"2000-01-01 06:30:00.0"}},
        {{"date", "2451545.0", "--lag=-12:00", "--dst=120"}, {"2000-01-01 02:00:00.0"}},
        {{"sidereal", "2000-01-01"}, {"Greenwich sidereal time: 06h 39m 52.3s"}},
        {{"sidereal", "2451544.5", "--lon", "90"}, {"Local sidereal time:     12h 39m 52.3s"}},
        {{"precess", "2:44:12.975", "+49:13:39.90", "--from", "J2000", "--to", "2462088.69"},
         {"02h 46m 11.3s", "+49\xC2\xB0 20' 55\""}},
        {{"refraction", "0", "--temp", "10", "--pressure", "1013.3"}, {"0.5707\xC2\xB0"}},
        {{"refraction", "-5"}, {"0.5707\xC2\xB0"}},
        {{"separation", "14:15:39.70", "+19:10:57", "13:25:11.59", "-11:09:41"}, {"32.793"}},
        // The minus sign of a declination above -1 degree survives into the text.
        {{"from-ecliptic", "0", "-0:08"}, {"Declination:             -00\xC2\xB0 07'"}},
    };
    for (const Case& c : cases) {
        const CalcRun r = calc(c.args);
        SCOPED_TRACE(*c.args.begin());
        EXPECT_EQ(r.status, 0) << r.err;
        for (const std::string& s : c.shown) EXPECT_NE(r.out.find(s), std::string::npos) << s << " in\n" << r.out;
    }
}

TEST_F(CalcCommand, JsonGivesRadiansAndJulianDays) {
    const double deg = degrees_to_radians, arcsec = arcseconds_to_radians;
    // Meeus 13.b: Venus from Washington (his azimuth from the South; apparent sidereal time).
    CalcRun r = calc({"horizontal", "23:09:16.641", "-6:43:11.61", "1987-04-10T19:21:00", "--lat", "38:55:17",
                  "--lon", "-77:03:56", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NEAR(*json_number(r.out, "altitude_rad"), 15.1249 * deg, 4 * arcsec);
    EXPECT_NEAR(*json_number(r.out, "azimuth_rad"), 248.0337 * deg, 4 * arcsec);
    EXPECT_GT(*json_number(r.out, "apparent_altitude_rad"), *json_number(r.out, "altitude_rad"));

    // The zenith of a place has its latitude as declination and local sidereal time as RA.
    r = calc({"equatorial", "90", "0", "2451544.5", "--lat", "40", "--lon", "-75", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NEAR(*json_number(r.out, "dec_rad"), 40 * deg, 1e-9);
    EXPECT_NEAR(*json_number(r.out, "ra_rad"), local_sidereal_time(2451544.5, -75 * deg), 1e-9);

    // Meeus 13.a: Pollux on the ecliptic of J2000.0.
    r = calc({"ecliptic", "7:45:18.946", "28:01:34.26", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NEAR(*json_number(r.out, "longitude_rad"), 113.215630 * deg, 0.05 * arcsec);
    EXPECT_NEAR(*json_number(r.out, "latitude_rad"), 6.684170 * deg, 0.05 * arcsec);

    // 1 BC is year -1: its March 1 follows February 29.
    r = calc({"jd", "-1-03-01", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(*json_number(r.out, "jd"), 1721117.5);
    r = calc({"date", "1721116.5", "--json"});
    EXPECT_EQ(*json_number(r.out, "year"), -1);
    EXPECT_EQ(*json_number(r.out, "month"), 2);
    EXPECT_EQ(*json_number(r.out, "day"), 29);
}

TEST_F(CalcCommand, TonightIsTwentyTwoHoursLocalTime) {
    // Stockholm, summer time on a fixed date: 22:00 at UT+1 and one hour DST is 20:00 UT.
    CalcRun r = calc({"tonight", "--date", "2024-07-01", "--lat", "59:20", "--lon", "18:04", "--lag", "1:00",
                  "--dst", "60", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const double jd = julian_day_from_date(2024, 7, 1, 20, 0, 0);
    EXPECT_NEAR(*json_number(r.out, "jd"), jd, 1e-9);
    EXPECT_EQ(*json_number(r.out, "weekday"), 2);  // Monday
    EXPECT_NEAR(*json_number(r.out, "sun_longitude_rad"), sun_position(jd).longitude_rad, 1e-12);
    // The midsummer Sun at 20:00 UT from Stockholm is a few degrees up, in the north-west.
    const double alt_deg = *json_number(r.out, "sun_altitude_rad") * radians_to_degrees;
    const double az_deg = *json_number(r.out, "sun_azimuth_rad") * radians_to_degrees;
    EXPECT_GT(alt_deg, -5.0);
    EXPECT_LT(alt_deg, 5.0);
    EXPECT_GT(az_deg, 300.0);
    EXPECT_LT(az_deg, 340.0);

    // With no arguments: Greenwich, tonight by the clock.
    r = calc({"tonight"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("22:00:00.0 UT+00:00"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Sun altitude:"), std::string::npos) << r.out;

    // A lag of minus nothing is no lag: one sign, in the text and in JSON.
    r = calc({"tonight", "--date", "2024-01-01", "--lag", "-0:00"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("22:00:00.0 UT+00:00"), std::string::npos) << r.out;
    r = calc({"tonight", "--date", "2024-01-01", "--lag", "-0:00", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"time_lag_days\": 0,"), std::string::npos) << r.out;
}

TEST_F(CalcCommand, BadInputIsRefusedWithExitStatusTwo) {
    struct Case {
        std::initializer_list<const char*> args;
        const char* message;
    };
    const Case cases[] = {
        {{}, "which calculation"},
        {{"bogus"}, "unknown form"},
        {{"jd", "2000-02-30"}, "day must be within 1 .. 29"},
        {{"jd", "-4-02-29"}, "day must be within 1 .. 28"},  // 4 BC is no leap year
        {{"jd", "0-01-01"}, "no year 0"},
        {{"jd", "2000-01-01", "24:00"}, "hour"},
        {{"jd", "2000-01-01", "--wat"}, "unknown option"},
        {{"date", "abc"}, "not a number"},
        {{"date", "-1"}, "Julian day"},
        {{"horizontal", "24:00", "0", "2451545"}, "below 24h"},
        {{"horizontal", "1:00", "95", "2451545"}, "declination"},
        {{"horizontal", "1:00", "45", "2451545", "--lat", "12:75"}, "--lat"},
        {{"precess", "1:00", "10", "--from", "J2000"}, "--to"},
        {{"precess", "1:00", "10", "--from", "J2000", "--to", "0.5"}, "1 .. 9999999"},
        {{"refraction", "10", "--pressure", "-5"}, "--pressure"},
        {{"separation", "1", "2", "3"}, "4 argument"},
        {{"tonight", "--lat"}, "needs a value"},
        // The last tenth of a second of 9999 would show as 10000-01-01.
        {{"date", "5373484.49999999"}, "shows as 10000-01-01"},
        {{"precess", "1:00", "10", "--from", "B2000", "--to", "J2000"}, "give J2000, B1950, B1900 or a Julian day"},
    };
    for (const Case& c : cases) {
        const CalcRun r = calc(c.args);
        SCOPED_TRACE(c.message);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(CalcCommand, HelpDocumentsEveryForm) {
    const CalcRun r = calc({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* form : {"jd DATE", "date JD", "sidereal WHEN", "horizontal RA DEC WHEN", "equatorial ALT AZ",
                             "ecliptic RA DEC", "from-ecliptic LON LAT", "precess RA DEC", "refraction ALT",
                             "separation RA1", "tonight", "--json"})
        EXPECT_NE(r.out.find(form), std::string::npos) << form;
}

}  // namespace
