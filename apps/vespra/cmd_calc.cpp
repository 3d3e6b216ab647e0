// `vespra calc`: the astronomical calculator on the command line. Julian days and dates,
// sidereal time, conversions between the equatorial, horizontal and ecliptic frames,
// precession between epochs, refraction, angular separation, and a summary of tonight's
// sky at 22:00 local time. Angles are read and written in sexagesimal forms; --json gives
// radians and Julian days for scripts.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astro/aberration.h"
#include "astro/calendar.h"
#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/horizontal.h"
#include "astro/julian_day.h"
#include "astro/nutation.h"
#include "astro/obliquity.h"
#include "astro/observer.h"
#include "astro/precession.h"
#include "astro/refraction.h"
#include "astro/sexagesimal.h"
#include "astro/sidereal_time.h"
#include "astro/sun_position.h"
#include "shell/json_writer.h"
#include "shell/setting_names.h"
#include "shell/typed_values.h"
#include "subcommand.h"

namespace vespra::app {
namespace {

using namespace vespra::astro;

// Printed unchanged to stdout by run_calc. It is a raw string, so a closing parenthesis directly
// followed by a double quote would end it early. The ranges and defaults quoted here are typed
// again in the readers below, for example 0..120 minutes for --dst and -99..99 degrees for --temp,
// so a change in one place needs the same change in the other.
constexpr const char* help_text = R"(Usage: vespra calc <form> [arguments] [options]

The astronomical calculator. Dates use historical year numbering (1 BC is -1, there
is no year 0), the Julian calendar before 1582 October 15 and the Gregorian calendar
from then on. Times are Universal Time unless --lag (and --dst) give the zone of the
time typed. Angles are read as sexagesimal fields separated by ':', '/' or blanks:
right ascension h:m:s, everything else d:m:s with an optional sign ("-0:08" is minus
8 arcminutes). Longitudes are East positive, azimuths count from North through East.

Forms:
  jd DATE [TIME]               Julian day of a date and time, and the weekday.
                               DATE is YYYY-MM-DD (year -4713..9999, not 0), TIME
                               hh:mm[:ss.s], 00:00:00 when left out.
  date JD                      Calendar date, time and weekday of a Julian day
                               (0 .. 5373484.4999, up to AD 9999 December 31).
  sidereal WHEN [--lon D:M:S]  Greenwich and local mean sidereal time.
  horizontal RA DEC WHEN       Altitude and azimuth of an equatorial position of
                               date for the place of --lat/--lon, with the refracted
                               (apparent) altitude for --temp and --pressure.
  equatorial ALT AZ WHEN       Right ascension and declination of date of a
                               (geometric) altitude and azimuth, for --lat/--lon.
  ecliptic RA DEC [--at WHEN]  Ecliptic longitude and latitude of an equatorial
                               position, with the mean obliquity of WHEN (J2000.0
                               when left out).
  from-ecliptic LON LAT [--at WHEN]
                               Right ascension and declination of an ecliptic position.
  precess RA DEC --from EPOCH --to EPOCH
                               Precession of an equatorial position between two
                               epochs: J2000, B1950, B1900 or a Julian day
                               (1 .. 9999999).
  refraction ALT [--temp C] [--pressure MBAR]
                               Refraction to add to a true altitude.
  separation RA1 DEC1 RA2 DEC2 Angular separation of two positions.
  tonight [--lat D:M --lon D:M --lag H:M --dst MIN --date YYYY-MM-DD]
                               For 22:00 local time tonight (or on --date): Julian
                               day, weekday, sidereal time and the Sun's position.
                               The place is Greenwich (51:28:38 N, 0:00 E, time lag
                               0:00) unless given.

WHEN is a Julian day (2451545.0), a date (2000-01-01) or a date and time joined by
'T' (2000-01-01T12:00:00); the jd and sidereal forms also take the time as a second
argument.

Options:
  --lat D:M:S       observer latitude, North positive (default 51:28:38)
  --lon D:M:S       observer longitude, East positive (default 0)
  --lag H:M         zone of the times typed: hours:minutes East of UT (default 0:00;
                    the minutes take the sign of the hours)
  --dst MIN         daylight-saving shift of the times typed, 0..120 minutes
  --temp C          ambient temperature, -99..99 degrees Celsius (default 10)
  --pressure MBAR   atmospheric pressure, 0..2000 millibars (default 1013.3)
  --json            write the results as JSON, angles in radians, times as Julian days
  --help            show this text

Examples:
  vespra calc jd 2000-01-01 12:00:00          JD 2451545.000000, a Saturday
  vespra calc date 2299160.5                  1582-10-15 00:00:00.0, Friday
  vespra calc sidereal 2000-01-01             GMST 6h 39m 52.3s
  vespra calc horizontal 23:09:16.641 -6:43:11.61 1987-04-10T19:21:00 --lat 38:55:17 --lon -77:03:56
  vespra calc precess 2:44:12.975 +49:13:39.90 --from J2000 --to 2462088.69
  vespra calc refraction 0 --temp 10 --pressure 1013.3    0.5707 degree
  vespra calc separation 14:15:39.7 +19:10:57 13:25:11.6 -11:09:41
  vespra calc tonight --lat 48:51 --lon 2:21 --lag 1:00

Exit status: 0 success, 2 bad usage or input (with a message on stderr).
)";

// The default observer: the Royal Observatory, Greenwich.
constexpr double default_latitude_deg = 51.0 + 28.0 / 60.0 + 38.0 / 3600.0;
// Hours on the local clock, daylight saving included: form_tonight sets this time on the local
// date and only then converts to UT.
constexpr double tonight_local_hour = 22.0;
// 9999 December 31, 24h: the last instant a date of four-digit years can show.
constexpr double last_julian_day = 5373484.5;

// Indexed directly by the weekday numbers of the calendar routines, which run from 1 for Sunday to
// 7 for Saturday; the empty entry 0 keeps the index free of an offset. 2000 January 1 has weekday
// 7 and reads "Saturday".
const char* const weekday_names[8] = {"",          "Sunday",   "Monday", "Tuesday",
                                      "Wednesday", "Thursday", "Friday", "Saturday"};

// Thrown by the argument readers for bad usage or input; caught at the command's top,
// turned into the message on stderr and exit status 2.
struct UsageError {
    // Text without the program prefix or a line end; run_calc adds both when it prints the
    // message.
    std::string message;
};

// Being noreturn, it lets the readers test an optional, call fail, and dereference the value on
// the next line without an else branch.
[[noreturn]] void fail(std::string message) { throw UsageError{std::move(message)}; }

// ---------------------------------------------------------------------------------------
// The command line: positional arguments and options.

struct Arguments {
    // The form name is not among these: run_calc starts the reading after it, so index 0 is the
    // first argument of the form.
    std::vector<std::string> positional;
    // Raw texts, empty optionals when the option was not given. They are converted by the form
    // that uses them, which is also where a range error is found, so the same text can be read
    // with the limits that suit the form.
    std::optional<std::string> lat, lon, lag, dst, temp, pressure, at, from, to, date;
    bool json = false;
    bool help = false;
};

// A token starting with '-' is an option unless it reads as a negative number or angle
// ("-12:30", "-0.5").
bool looks_like_option(std::string_view token) {
    // A lone "-" is too short to be an option and stays positional.
    if (token.size() < 2 || token[0] != '-') return false;
    // The character after the minus decides: a digit or a point means a number, so "-6:43:11" and
    // "-.5" are positional, while "--lat", "-h" and "--" are options.
    const char c = token[1];
    return !((c >= '0' && c <= '9') || c == '.');
}

// Splits argv from index first onwards into positional tokens and options, which may be mixed in
// any order. Nothing is converted here; the only failures are an unknown option and a missing
// value. When an option is repeated, the last value replaces the earlier ones.
Arguments read_arguments(int argc, char** argv, int first) {
    Arguments args;
    struct ValueOption {
        const char* name;
        std::optional<std::string> Arguments::*field;
    };
    // Pairs each option name with a pointer to its member in Arguments, so that one loop can store
    // all of them. A new option that takes a value needs a member there and a row here.
    const ValueOption value_options[] = {
        {"--lat", &Arguments::lat},   {"--lon", &Arguments::lon},
        {"--lag", &Arguments::lag},   {"--dst", &Arguments::dst},
        {"--temp", &Arguments::temp}, {"--pressure", &Arguments::pressure},
        {"--at", &Arguments::at},     {"--from", &Arguments::from},
        {"--to", &Arguments::to},     {"--date", &Arguments::date},
    };
    bool options_ended = false;
    for (int i = first; i < argc; ++i) {
        const std::string_view token = argv[i];
        if (options_ended || !looks_like_option(token)) {
            args.positional.emplace_back(token);
            continue;
        }
        // The marker itself is dropped, and each later token is positional even when it starts
        // with a minus and a letter. The test stands before the name lookup, which would reject
        // "--" as unknown.
        if (token == "--") {
            options_ended = true;
            continue;
        }
        if (token == "--json") {
            args.json = true;
            continue;
        }
        if (token == "--help" || token == "-h") {
            args.help = true;
            continue;
        }
        // --name=value or --name value.
        const std::size_t eq = token.find('=');
        // Without an equals sign eq is npos, and substr then yields the whole token as the name.
        // "--lat=51:28" gives the name "--lat" and the value "51:28".
        const std::string_view name = token.substr(0, eq);
        bool known = false;
        for (const ValueOption& o : value_options) {
            if (name != o.name) continue;
            known = true;
            std::string value;
            if (eq != std::string_view::npos) {
                value = std::string(token.substr(eq + 1));
            } else {
                // The value is the next token whatever it looks like, which is how "--lon
                // -77:03:56" works. Only the end of the command line counts as a missing value.
                if (i + 1 >= argc) fail(std::string("option ") + o.name + " needs a value");
                // Advancing i consumes the value, so the outer loop does not see it again as a
                // positional argument.
                value = argv[++i];
            }
            args.*(o.field) = value;
        }
        if (!known) fail("unknown option '" + std::string(token) + "'");
    }
    return args;
}

// ---------------------------------------------------------------------------------------
// Readers of numbers, angles, dates and epochs. Each fails with a message naming what
// was being read.

std::optional<double> read_decimal(std::string_view text) { return shell::read_decimal(text); }

// Reads a plain decimal number and accepts both ends of the range. A caller that needs an open end
// must test for it itself, as form_date does for the last Julian day.
double decimal_in_range(std::string_view text, const char* what, double low, double high) {
    const std::optional<double> v = read_decimal(text);
    if (!v) fail(std::string(what) + ": '" + std::string(text) + "' is not a number");
    if (*v < low || *v > high) {
        char buf[160];
        // Ten significant digits show a limit such as 5373484.5 in full, where plain %g would
        // shorten it to 5.37348e+06. The user's text can have any length; snprintf cuts the
        // message at the buffer size.
        std::snprintf(buf, sizeof buf, "%s must be within %.10g .. %.10g (got %s)", what, low, high,
                      std::string(text).c_str());
        fail(buf);
    }
    return *v;
}

// Returns radians. The fields are hours, so 6:00:00 becomes a quarter turn, and 24:00:00 is
// refused because it names the same direction as 0:00:00.
double right_ascension_arg(std::string_view text, const char* what) {
    const std::optional<double> ra = parse_hms_strict(text);
    if (!ra) fail(std::string(what) + ": '" + std::string(text) + "' is not h:m:s");
    if (*ra >= two_pi) fail(std::string(what) + " must be below 24h (got " + std::string(text) + ")");
    return *ra;
}

// An angle d:m:s within [low_deg, high_deg] (high excluded when high_open).
double angle_arg(std::string_view text, const char* what, double low_deg, double high_deg,
                 bool high_open = false) {
    const std::optional<double> a = parse_dms_strict(text);
    if (!a) fail(std::string(what) + ": '" + std::string(text) + "' is not d:m:s");
    // The parser returns radians, but the limits are given in degrees, so the value is converted
    // for the test only; the caller gets the unconverted radians back.
    const double d = *a * radians_to_degrees;
    // Compare in degrees with a margin far below the last digit anyone types.
    const double margin = 1e-9;
    // An open upper end gets no margin, so an azimuth of 360 is refused while 359:59:59 passes.
    // The lower end has the margin in both cases.
    if (d < low_deg - margin || (high_open ? d >= high_deg : d > high_deg + margin)) {
        char buf[200];
        std::snprintf(buf, sizeof buf, "%s must be within %g .. %g degrees%s (got %s)", what, low_deg,
                      high_deg, high_open ? " (excluded)" : "", std::string(text).c_str());
        fail(buf);
    }
    return *a;
}

using CalendarDate = shell::CalendarInstant;

// Unwraps a result of the shell readers: the value if there is one, otherwise a UsageError
// carrying the reader's own message. This joins their error reporting to the exception path that
// run_calc catches.
template <class T>
T value_or_fail(shell::Reading<T> reading) {
    if (!reading) fail(reading.error);
    return *reading.value;
}

// Passes d to the reader along with the text and stores the result back. On a bad time fail throws
// before the assignment, so d is left as it was.
void read_time_into(std::string_view text, CalendarDate& d) { d = value_or_fail(shell::read_time_of_day(text, d)); }

// Accepts a date alone or a date and time joined by 'T'; instant_arg relies on the second form
// when a whole instant comes as one token.
CalendarDate read_date(std::string_view text) { return value_or_fail(shell::read_date_time(text)); }

bool looks_like_date(std::string_view text) { return shell::looks_like_date(text); }

// Zone of the times typed: time lag "h:m" (minutes take the sign of the hours) and DST.
struct Zone {
    // A fraction of a day, positive East of UT: a lag of 1:30 is stored as 0.0625.
    double time_lag_days = 0.0;
    // Kept in minutes and apart from the lag, because the conversion routines take the two as
    // separate arguments.
    double dst_minutes = 0.0;
};

// Reads --lag and --dst; an absent option leaves its shift at zero, which makes local time equal
// to UT.
Zone read_zone(const Arguments& args) {
    Zone z;
    if (args.lag) {
        const std::optional<double> lag_hours = parse_dms_strict(*args.lag);
        if (!lag_hours) fail("--lag: '" + *args.lag + "' is not h:m");
        // The angle reader has treated the hours as degrees and returned radians, so converting
        // back to degrees gives hours. "-3:30" comes out as -3.5, since the sign covers the
        // minutes too.
        const double hours = *lag_hours * radians_to_degrees;  // read with the d:m reader
        // A margin far below a second keeps the ends of the range in it after the conversions.
        if (hours < -12.0 - 1e-9 || hours > 14.0 + 1e-9) fail("--lag must be within -12:00 .. +14:00");
        // Hours to days: -3.5 hours becomes about -0.145833.
        z.time_lag_days = hours / 24.0;
    }
    if (args.dst) z.dst_minutes = decimal_in_range(*args.dst, "--dst", 0.0, 120.0);
    return z;
}

// Tells the user how a date inside the ten-day gap of 1582 is taken, and does nothing for other
// dates. The note goes to stderr, so the results on stdout, JSON included, are not disturbed, and
// the command still succeeds.
void note_dropped_days(const CalendarDate& d) {
    if (!is_date_dropped_by_gregorian_reform(d.year, d.month, d.day)) return;
    // The round trip through the Julian day turns the Gregorian reading into the Julian calendar
    // date of the same day, because days before 2299160.5 are expressed in that calendar.
    // 1582-10-10 gives 2299155.5, which comes back as September 30.
    const DateTime julian = date_from_julian_day(julian_day_from_date(d.year, d.month, d.day, 0, 0, 0));
    std::fprintf(stderr,
                 "vespra calc: note: 1582 October 5..14 were dropped by the Gregorian reform; "
                 "the date is read as Gregorian, the same day as Julian 1582-%02.0f-%02.0f\n",
                 julian.month, julian.day);
}

// An instant from one token (a Julian day, a date, or date'T'time) or, where allowed, a
// date and a time as two tokens; the zone of --lag/--dst turns local time into UT.
double instant_arg(const std::vector<std::string>& tokens, std::size_t& index, const Zone& zone,
                   bool time_may_follow) {
    if (index >= tokens.size()) fail("an instant (Julian day or date) is missing");
    // The index moves past each token that is used. Callers compare it with the number of tokens
    // afterwards to find arguments that were not understood.
    const std::string& first = tokens[index++];
    if (!looks_like_date(first)) {
        // Both ends are allowed here, including 5373484.5 itself. The zone is not applied on this
        // path, so --lag and --dst do not shift a typed Julian day.
        const double jd = decimal_in_range(first, "Julian day", 0.0, last_julian_day);
        return jd;  // a Julian day is always UT
    }
    CalendarDate d = read_date(first);
    // A second token is taken as the time only if the first has no 'T' part and the second
    // contains a colon. For "2000-01-01" "12:00:00" the index ends at 2; for "2000-01-01" "12" it
    // stays at 1, and the caller reports "12" as unexpected.
    if (time_may_follow && first.find_first_of("Tt") == std::string::npos && index < tokens.size() &&
        tokens[index].find(':') != std::string::npos)
        read_time_into(tokens[index++], d);
    note_dropped_days(d);
    // Lag and daylight saving are both subtracted. 2000-01-01 12:00 with --lag 1:00 and --dst 60
    // is 10:00 UT, Julian day 2451544.916667.
    return chart_jd_from_local_jd(shell::julian_day_of(d), zone.time_lag_days, zone.dst_minutes);
}

// Returns the epoch as a Julian day. The option name is put before the reader's message because
// precess reads two epochs, and the user must see which one failed.
double epoch_arg(const std::string& text, const char* what) {
    const shell::Reading<shell::EpochChoice> epoch = shell::read_epoch(text, false);
    if (!epoch) fail(std::string(what) + ": " + epoch.error);
    return epoch->jd;
}

// Builds the observer from the options, with angles in radians. Without --temp or --pressure the
// members keep the defaults that Observer gives them; without --lat or --lon the place is
// Greenwich.
Observer observer_from(const Arguments& args) {
    Observer o;
    o.latitude_rad = args.lat ? angle_arg(*args.lat, "--lat", -90.0, 90.0)
                              : default_latitude_deg * degrees_to_radians;
    o.longitude_rad = args.lon ? angle_arg(*args.lon, "--lon", -180.0, 180.0) : 0.0;
    if (args.temp) o.temperature_c = decimal_in_range(*args.temp, "--temp", -99.0, 99.0);
    if (args.pressure) o.pressure_mbar = decimal_in_range(*args.pressure, "--pressure", 0.0, 2000.0);
    return o;
}

// Each form calls this before it touches args.positional, because the forms then index the vector
// without further checks. Both bounds are inclusive.
void expect_positional_count(const Arguments& args, std::size_t low, std::size_t high,
                             const char* form) {
    if (args.positional.size() < low || args.positional.size() > high)
        fail(std::string("the ") + form + " form takes " +
             (low == high ? std::to_string(low) : std::to_string(low) + " to " + std::to_string(high)) +
             " argument(s); see 'vespra calc --help'");
}

// ---------------------------------------------------------------------------------------
// Output: sexagesimal texts for people, JSON for scripts.

std::string format_hms(double angle_rad) {
    // The conversion takes radians, so callers holding sidereal time in hours must multiply by
    // hours_to_radians first.
    const Hms h = radians_to_hms(angle_rad);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02.0fh %02.0fm %04.1fs", h.hours, h.minutes, h.seconds);
    return buf;
}

// Signed d:m:s; the degrees keep their minus sign also for angles above -1 degree.
std::string format_dms(double angle_rad) {
    const Dms d = radians_to_dms(angle_rad);
    char buf[64];
    // The plus flag writes a sign for both directions, and a degrees field of negative zero prints
    // as "-00", so minus 8 arcminutes reads -00° 08' 00". The two hex escapes are the degree sign
    // in UTF-8.
    std::snprintf(buf, sizeof buf, "%+03.0f\xC2\xB0 %02.0f' %02.0f\"", d.degrees, d.arcminutes,
                  d.arcseconds);
    return buf;
}

// Unsigned d:m:s of an angle in [0, 2*pi) (azimuth, ecliptic longitude), 360 shown as 0.
std::string format_dms_turn(double angle_rad) {
    Dms d = radians_to_dms(angle_rad);
    // An angle just under a full turn can be carried up to 360 when its seconds are rounded; it is
    // shown as 000° then, like the direction it is equal to.
    if (d.degrees >= 360.0) d.degrees -= 360.0;
    char buf[64];
    // The absolute value removes the minus sign of a negative zero, which would otherwise be
    // printed in this unsigned form.
    std::snprintf(buf, sizeof buf, "%03.0f\xC2\xB0 %02.0f' %02.0f\"", std::fabs(d.degrees), d.arcminutes,
                  d.arcseconds);
    return buf;
}

// The date as shown with seconds to one decimal, rounded with the carry.
DateTime displayed_date(double jd) { return shell::displayed_date_time(jd, 1); }

std::string format_date(const DateTime& d) { return shell::date_time_text(d, 1); }

// One result line: a label and its text, or a JSON member.
class Output {
public:
    // The forms issue the text calls and the JSON calls side by side without asking for the mode;
    // each method ignores calls that belong to the other one. Text lines are printed at once,
    // while JSON members are collected until finish. A form should therefore do all its checks
    // before its first text call, so that a usage error leaves no partial result on stdout.
    explicit Output(bool json) : json_(json) {}
    void text(const char* label, const std::string& value) {
        if (!json_) std::printf("%-24s %s\n", label, value.c_str());
    }
    void number(const char* key, double value) {
        if (json_) object_.number(key, value);
    }
    void integer(const char* key, long value) {
        if (json_) object_.integer(key, value);
    }
    void string(const char* key, const std::string& value) {
        if (json_) object_.string(key, value);
    }
    // Prints the collected object as one line. It must be called once after the form has returned;
    // without it the JSON mode prints nothing.
    void finish() {
        if (json_) std::printf("%s\n", object_.text().c_str());
    }

private:
    bool json_;
    // Stays empty in text mode.
    shell::JsonObject object_;
};

// Takes radians and writes decimal degrees, used in brackets behind the sexagesimal text.
std::string degrees_text(double angle_rad, int decimals) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f\xC2\xB0", decimals, angle_rad * radians_to_degrees);
    return buf;
}

// Writes the Julian day alone, six decimals in text and the plain double in JSON. Six decimals
// resolve about 0.09 second. Forms that show a weekday write it themselves, since it depends on
// local time.
void print_jd_and_weekday(Output& out, double jd) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.6f", jd);
    out.text("Julian day:", buf);
    out.number("jd", jd);
}

// ---------------------------------------------------------------------------------------
// The forms.

void form_jd(const Arguments& args, Output& out) {
    expect_positional_count(args, 1, 2, "jd");
    // instant_arg would also accept a Julian day, which makes no sense as input to this form, so
    // it is refused first.
    if (!looks_like_date(args.positional[0])) fail("jd: '" + args.positional[0] + "' is not YYYY-MM-DD");
    const Zone zone = read_zone(args);
    std::size_t index = 0;
    const double jd = instant_arg(args.positional, index, zone, true);
    if (index != args.positional.size()) fail("jd: unexpected argument '" + args.positional[index] + "'");
    // The weekday belongs to the local calendar day, so the UT instant is shifted back. 2000-01-01
    // 00:30 with --lag 1:00 is still Friday, December 31 in UT, but the date typed is a Saturday.
    const double local_jd = local_jd_from_chart_jd(jd, zone.time_lag_days, zone.dst_minutes);
    print_jd_and_weekday(out, jd);
    const int weekday = day_of_week(local_jd);
    out.text("Weekday:", weekday_names[weekday]);
    out.integer("weekday", weekday);
    out.string("weekday_name", weekday_names[weekday]);
    // With no shift the UT line would only repeat the typed date, and local_jd would equal jd;
    // both are left out, so scripts must treat local_jd as optional.
    if (zone.time_lag_days != 0.0 || zone.dst_minutes != 0.0) {
        out.text("Universal Time:", format_date(displayed_date(jd)));
        out.number("local_jd", local_jd);
    }
}

void form_date(const Arguments& args, Output& out) {
    expect_positional_count(args, 1, 1, "date");
    const double jd = decimal_in_range(args.positional[0], "Julian day", 0.0, last_julian_day);
    // The range check above includes its upper end, but that instant is already midnight of the
    // next year, so equality is refused here.
    if (jd >= last_julian_day) fail("Julian day must be below 5373484.5 (AD 10000 January 1)");
    const Zone zone = read_zone(args);
    const double local_jd = local_jd_from_chart_jd(jd, zone.time_lag_days, zone.dst_minutes);
    // The checks below use the rounded local date, because both the zone and the rounding can
    // carry a valid Julian day out of the years that can be shown: 5373484.4999 with --lag 1:00
    // falls in AD 10000.
    const DateTime d = displayed_date(local_jd);
    // The last tenth of a second of 9999 would show as AD 10000 January 1.
    if (d.year > shell::last_year || d.year < shell::first_year)
        fail("the date must lie within 4713 BC January 1 .. AD 9999 December 31 23:59:59.9 (Julian day " +
             args.positional[0] + " shows as " + format_date(d) + ")");
    // JSON gets the unrounded fields and the text gets the rounded ones. At 23:59:59.97 the text
    // shows 00:00:00.0 of the next day with that day's weekday, while JSON keeps the old day and
    // its seconds.
    const DateTime exact = date_from_julian_day(local_jd);
    const bool zoned = zone.time_lag_days != 0.0 || zone.dst_minutes != 0.0;
    out.text(zoned ? "Local date and time:" : "Date and time (UT):", format_date(d));
    out.text("Weekday:", weekday_names[d.weekday]);
    // 2299160.5 is 1582 October 15, 0h, the first Gregorian day. The local value is compared, so
    // the label matches the date shown and not the UT date.
    out.text("Calendar:", local_jd < 2299160.5 ? "Julian" : "Gregorian");
    out.number("jd", jd);
    out.number("year", exact.year);
    out.number("month", exact.month);
    out.number("day", exact.day);
    out.number("hour", exact.hour);
    out.number("minute", exact.minute);
    out.number("second", exact.second);
    out.integer("weekday", exact.weekday);
    out.string("weekday_name", weekday_names[exact.weekday]);
}

void form_sidereal(const Arguments& args, Output& out) {
    expect_positional_count(args, 1, 2, "sidereal");
    const Zone zone = read_zone(args);
    std::size_t index = 0;
    const double jd = instant_arg(args.positional, index, zone, true);
    if (index != args.positional.size()) fail("sidereal: unexpected argument '" + args.positional[index] + "'");
    // Read directly and not through observer_from, since longitude is the only part of the place
    // that sidereal time depends on.
    const double longitude = args.lon ? angle_arg(*args.lon, "--lon", -180.0, 180.0) : 0.0;
    // Greenwich time comes in hours and is converted, while local_sidereal_time already returns
    // radians; both are then formatted and written alike.
    const double gmst_rad = greenwich_sidereal_time(jd) * hours_to_radians;
    const double lmst_rad = local_sidereal_time(jd, longitude);
    print_jd_and_weekday(out, jd);
    out.text("Greenwich sidereal time:", format_hms(gmst_rad));
    out.text("Longitude:", format_dms(longitude));
    out.text("Local sidereal time:", format_hms(lmst_rad));
    out.number("longitude_rad", longitude);
    out.number("greenwich_sidereal_time_rad", gmst_rad);
    out.number("local_sidereal_time_rad", lmst_rad);
}

void form_horizontal(const Arguments& args, Output& out) {
    expect_positional_count(args, 3, 3, "horizontal");
    const double ra = right_ascension_arg(args.positional[0], "right ascension");
    const double dec = angle_arg(args.positional[1], "declination", -90.0, 90.0);
    const Zone zone = read_zone(args);
    // The instant is the third argument. Exactly three are allowed, so a time has to be joined to
    // its date by 'T', and the last parameter of instant_arg is false.
    std::size_t index = 2;
    const double jd = instant_arg(args.positional, index, zone, false);
    const Observer o = observer_from(args);
    const HorizontalPosition h = equatorial_to_horizontal(jd, ra, dec, o);
    // Refraction raises the object, so it is added to the geometric altitude. The azimuth needs no
    // such correction.
    const double apparent = h.altitude_rad + refraction(h.altitude_rad, o.temperature_c, o.pressure_mbar);
    print_jd_and_weekday(out, jd);
    out.text("Altitude:", format_dms(h.altitude_rad) + "  (" + degrees_text(h.altitude_rad, 4) + ")");
    out.text("Apparent altitude:", format_dms(apparent) + "  (" + degrees_text(apparent, 4) + ")");
    out.text("Azimuth (N->E):", format_dms_turn(h.azimuth_rad) + "  (" + degrees_text(h.azimuth_rad, 4) + ")");
    out.number("altitude_rad", h.altitude_rad);
    out.number("apparent_altitude_rad", apparent);
    out.number("azimuth_rad", h.azimuth_rad);
}

void form_equatorial(const Arguments& args, Output& out) {
    expect_positional_count(args, 3, 3, "equatorial");
    const double alt = angle_arg(args.positional[0], "altitude", -90.0, 90.0);
    // The upper end is open: an azimuth of 360 degrees must be typed as 0.
    const double az = angle_arg(args.positional[1], "azimuth", 0.0, 360.0, true);
    const Zone zone = read_zone(args);
    std::size_t index = 2;
    const double jd = instant_arg(args.positional, index, zone, false);
    const Observer o = observer_from(args);
    // The altitude is used as geometric; no refraction is taken off. Feeding in the apparent
    // altitude printed by the horizontal form would not lead back to the same position.
    const EquatorialPosition q = horizontal_to_equatorial(jd, alt, az, o);
    print_jd_and_weekday(out, jd);
    out.text("Right ascension:", format_hms(q.ra_rad));
    out.text("Declination:", format_dms(q.dec_rad));
    out.number("ra_rad", q.ra_rad);
    out.number("dec_rad", q.dec_rad);
}

// Chooses the instant whose mean obliquity the two ecliptic forms use: J2000.0 without --at,
// otherwise the instant given, with --lag and --dst applied to a calendar date.
double obliquity_instant(const Arguments& args) {
    if (!args.at) return jd_j2000;
    const Zone zone = read_zone(args);
    // instant_arg works on a token list, so the single option value is wrapped in one.
    std::vector<std::string> tokens{*args.at};
    std::size_t index = 0;
    return instant_arg(tokens, index, zone, false);
}

void form_ecliptic(const Arguments& args, Output& out) {
    expect_positional_count(args, 2, 2, "ecliptic");
    const double ra = right_ascension_arg(args.positional[0], "right ascension");
    const double dec = angle_arg(args.positional[1], "declination", -90.0, 90.0);
    const double jd = obliquity_instant(args);
    // The same obliquity must be used in both directions: a position converted here returns
    // through from-ecliptic only with the same --at.
    const double eps = mean_obliquity(jd);
    const EclipticPosition e = equatorial_to_ecliptic(eps, ra, dec);
    out.text("Obliquity:", format_dms(eps));
    out.text("Ecliptic longitude:", format_dms_turn(e.longitude_rad) + "  (" + degrees_text(e.longitude_rad, 6) + ")");
    out.text("Ecliptic latitude:", format_dms(e.latitude_rad) + "  (" + degrees_text(e.latitude_rad, 6) + ")");
    out.number("jd", jd);
    out.number("obliquity_rad", eps);
    out.number("longitude_rad", e.longitude_rad);
    out.number("latitude_rad", e.latitude_rad);
}

void form_from_ecliptic(const Arguments& args, Output& out) {
    expect_positional_count(args, 2, 2, "from-ecliptic");
    // Longitude runs over a full turn with 360 excluded, unlike an observer's longitude, which is
    // signed and ends at 180 on both sides.
    const double lon = angle_arg(args.positional[0], "ecliptic longitude", 0.0, 360.0, true);
    const double lat = angle_arg(args.positional[1], "ecliptic latitude", -90.0, 90.0);
    const double jd = obliquity_instant(args);
    const double eps = mean_obliquity(jd);
    const EquatorialPosition q = ecliptic_to_equatorial(eps, lon, lat);
    out.text("Obliquity:", format_dms(eps));
    out.text("Right ascension:", format_hms(q.ra_rad));
    out.text("Declination:", format_dms(q.dec_rad));
    out.number("jd", jd);
    out.number("obliquity_rad", eps);
    out.number("ra_rad", q.ra_rad);
    out.number("dec_rad", q.dec_rad);
}

void form_precess(const Arguments& args, Output& out) {
    expect_positional_count(args, 2, 2, "precess");
    // Not const, because precess_equatorial overwrites both values in place. After the call they
    // refer to the target epoch, and the starting position is no longer held.
    double ra = right_ascension_arg(args.positional[0], "right ascension");
    double dec = angle_arg(args.positional[1], "declination", -90.0, 90.0);
    // Neither epoch has a default, so both must be given.
    if (!args.from || !args.to) fail("precess needs --from EPOCH and --to EPOCH");
    const double jd_from = epoch_arg(*args.from, "--from");
    const double jd_to = epoch_arg(*args.to, "--to");
    precess_equatorial(jd_from, jd_to, ra, dec);
    out.text("Right ascension:", format_hms(ra));
    out.text("Declination:", format_dms(dec));
    out.number("jd_from", jd_from);
    out.number("jd_to", jd_to);
    out.number("ra_rad", ra);
    out.number("dec_rad", dec);
}

void form_refraction(const Arguments& args, Output& out) {
    expect_positional_count(args, 1, 1, "refraction");
    const double alt = angle_arg(args.positional[0], "altitude", -90.0, 90.0);
    // Only temperature and pressure are used from the observer; the place does not enter the
    // refraction.
    const Observer o = observer_from(args);
    const double r = refraction(alt, o.temperature_c, o.pressure_mbar);
    char buf[96];
    // The same angle in degrees and in arcminutes: 0.5707 degree is shown with 34.2'.
    std::snprintf(buf, sizeof buf, "%.4f\xC2\xB0  (%.1f')", r * radians_to_degrees, r * radians_to_degrees * 60.0);
    out.text("Refraction:", buf);
    out.text("Apparent altitude:", format_dms(alt + r));
    out.number("altitude_rad", alt);
    out.number("temperature_c", o.temperature_c);
    out.number("pressure_mbar", o.pressure_mbar);
    out.number("refraction_rad", r);
}

void form_separation(const Arguments& args, Output& out) {
    expect_positional_count(args, 4, 4, "separation");
    const double ra1 = right_ascension_arg(args.positional[0], "first right ascension");
    const double dec1 = angle_arg(args.positional[1], "first declination", -90.0, 90.0);
    const double ra2 = right_ascension_arg(args.positional[2], "second right ascension");
    const double dec2 = angle_arg(args.positional[3], "second declination", -90.0, 90.0);
    // The order of the two positions does not matter to the result, which is an unsigned angle
    // from 0 to 180 degrees.
    const double d = angular_separation(ra1, dec1, ra2, dec2);
    out.text("Separation:", format_dms(d) + "  (" + degrees_text(d, 6) + ")");
    out.number("separation_rad", d);
}

// Today's date at the place: the clock's UT plus the time lag (and daylight saving).
CalendarDate today_at_place(const Zone& zone) {
    const std::optional<double> jd_now = shell::clock_julian_day_ut();
    if (!jd_now) fail("the system clock cannot be read; give --date");
    // The zone is applied before the date is taken apart. At 23:30 UT with --lag 1:00 the place is
    // already at 00:30 of the next day, and that day is the one returned.
    const DateTime local = date_from_julian_day(local_jd_from_chart_jd(*jd_now, zone.time_lag_days, zone.dst_minutes));
    // Only the date fields are filled from the clock; form_tonight sets the time of day.
    CalendarDate d;
    d.year = static_cast<int>(local.year);
    d.month = static_cast<int>(local.month);
    d.day = static_cast<int>(local.day);
    return d;
}

std::string sky_state(double sun_altitude_deg) { return std::string(shell::sky_state_name(sun_altitude_deg)); }

// Puts together one evening's summary. The local Julian day serves the date and weekday, the UT
// one serves sidereal time and the Sun; mixing them would shift the sky by the zone, about 15
// degrees for each hour.
void form_tonight(const Arguments& args, Output& out) {
    expect_positional_count(args, 0, 0, "tonight");
    const Zone zone = read_zone(args);
    const Observer o = observer_from(args);
    CalendarDate d = args.date ? read_date(*args.date) : today_at_place(zone);
    // Overwrites any time of day that came with --date, so the summary is for 22:00 in each case.
    d.hour = tonight_local_hour;
    d.minute = 0.0;
    d.second = 0.0;
    const double local_jd = shell::julian_day_of(d);
    // With --lag 1:00 and no daylight saving, 22:00 local becomes 21:00 UT.
    const double jd = chart_jd_from_local_jd(local_jd, zone.time_lag_days, zone.dst_minutes);

    // The Sun: geometric longitude of date, then the apparent place of date (nutation and
    // aberration) for its altitude.
    const SunPosition sun = sun_position(jd);
    // The zero is the ecliptic latitude: the Sun is taken to lie on the ecliptic, which its
    // latitude never leaves by more than about an arcsecond.
    EquatorialPosition q = ecliptic_to_equatorial(mean_obliquity(jd), sun.longitude_rad, 0.0);
    const NutationState nutation_state = prepare_nutation_and_aberration(jd);
    // Both corrections change q in place and share the state prepared for this instant. The right
    // ascension and declination printed further down are therefore the apparent ones, while the
    // longitude printed is still the geometric one.
    apply_nutation(nutation_state, q.ra_rad, q.dec_rad);
    apply_aberration(nutation_state, q.ra_rad, q.dec_rad);
    const HorizontalPosition h = equatorial_to_horizontal(jd, q.ra_rad, q.dec_rad, o);
    const double apparent_alt = h.altitude_rad + refraction(h.altitude_rad, o.temperature_c, o.pressure_mbar);
    const int weekday = day_of_week(local_jd);
    const double gmst_rad = greenwich_sidereal_time(jd) * hours_to_radians;
    const double lmst_rad = local_sidereal_time(jd, o.longitude_rad);

    const std::string zone_text =
        shell::time_lag_text(zone.time_lag_days * 1440.0) + (zone.dst_minutes != 0.0 ? " + DST" : "");
    out.text("Latitude (N+):", format_dms(o.latitude_rad));
    out.text("Longitude (E+):", format_dms(o.longitude_rad));
    out.text("Local date and time:", format_date(displayed_date(local_jd)) + " " + zone_text);
    out.text("Universal Time:", format_date(displayed_date(jd)));
    print_jd_and_weekday(out, jd);
    out.text("Weekday:", weekday_names[weekday]);
    out.text("Greenwich sidereal time:", format_hms(gmst_rad));
    out.text("Local sidereal time:", format_hms(lmst_rad));
    char distance[48];
    std::snprintf(distance, sizeof distance, "%.6f AU", sun.distance_au);
    out.text("Sun longitude (of date):", format_dms_turn(sun.longitude_rad));
    out.text("Sun distance:", distance);
    out.text("Sun right ascension:", format_hms(q.ra_rad));
    out.text("Sun declination:", format_dms(q.dec_rad));
    // Shows the altitude with refraction, and the sky state is judged from that same value in
    // degrees. JSON writes it as sun_altitude_rad, so there too it is the apparent altitude.
    out.text("Sun altitude:", format_dms(apparent_alt) + "  (" + sky_state(apparent_alt * radians_to_degrees) + ")");
    out.text("Sun azimuth (N->E):", format_dms_turn(h.azimuth_rad));

    out.number("latitude_rad", o.latitude_rad);
    out.number("longitude_rad", o.longitude_rad);
    out.number("time_lag_days", zone.time_lag_days);
    out.number("dst_minutes", zone.dst_minutes);
    out.number("local_jd", local_jd);
    out.integer("weekday", weekday);
    out.string("weekday_name", weekday_names[weekday]);
    out.number("greenwich_sidereal_time_rad", gmst_rad);
    out.number("local_sidereal_time_rad", lmst_rad);
    out.number("sun_longitude_rad", sun.longitude_rad);
    out.number("sun_distance_au", sun.distance_au);
    out.number("sun_ra_rad", q.ra_rad);
    out.number("sun_dec_rad", q.dec_rad);
    out.number("sun_altitude_rad", apparent_alt);
    out.number("sun_azimuth_rad", h.azimuth_rad);
    out.string("sky", sky_state(apparent_alt * radians_to_degrees));
}

// Ties a form name to its function. Each such function checks its own arguments, computes, and
// reports through Output; errors leave it as UsageError.
struct Form {
    std::string_view name;
    void (*run)(const Arguments&, Output&);
};

// Searched from top to bottom for an exact match, so names must be unique but their order is free.
// A new form needs a row here and its lines in help_text.
constexpr Form forms[] = {
    {"jd", &form_jd},
    {"date", &form_date},
    {"sidereal", &form_sidereal},
    {"horizontal", &form_horizontal},
    {"equatorial", &form_equatorial},
    {"ecliptic", &form_ecliptic},
    {"from-ecliptic", &form_from_ecliptic},
    {"precess", &form_precess},
    {"refraction", &form_refraction},
    {"separation", &form_separation},
    {"tonight", &form_tonight},
};

// Entry point of the subcommand: argv[1] names the form and the rest are its arguments. The tokens
// are split first, then the matching form reads, computes and writes, and finish closes the
// output. Each UsageError raised on the way ends in the catch block; other exceptions pass through
// to the caller.
int run_calc(int argc, char** argv) {
    try {
        if (argc < 2) fail("which calculation? see 'vespra calc --help'");
        const std::string_view form_name = argv[1];
        // Tested before the arguments are read, since in this position help stands in place of a
        // form name.
        if (form_name == "--help" || form_name == "-h" || form_name == "help") {
            std::fputs(help_text, stdout);
            return exit_ok;
        }
        const Arguments args = read_arguments(argc, argv, 2);
        // Help wins over the form: "vespra calc jd --help" prints the text without checking that
        // jd has its date, and an unknown form name followed by --help is not reported either.
        if (args.help) {
            std::fputs(help_text, stdout);
            return exit_ok;
        }
        for (const Form& f : forms) {
            if (f.name != form_name) continue;
            Output out(args.json);
            f.run(args, out);
            out.finish();
            return exit_ok;
        }
        // Reached only when no row matched, because a matching form returns from inside the loop.
        fail("unknown form '" + std::string(form_name) + "'; see 'vespra calc --help'");
    } catch (const UsageError& e) {
        std::fprintf(stderr, "vespra calc: %s\n", e.message.c_str());
        // Nothing has gone to stdout as a result by then, so a script can rely on the exit status
        // and read the reason from stderr.
        return exit_usage;
    }
}

// A namespace-scope object whose construction hands over the command's name, its one-line summary
// and run_calc. Nothing in this namespace calls run_calc directly.
SubcommandRegistrar reg{{"calc", "astronomical calculator: Julian day, sidereal time, frames, precession, refraction",
                         &run_calc}};

}  // namespace
}  // namespace vespra::app
