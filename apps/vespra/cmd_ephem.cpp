// `vespra ephem`: positions, distances, phases and magnitudes of the Sun, the Moon, the
// planets, Pluto and the bodies of an orbital-element file, for one instant or a series,
// as the chart computes them: right ascension and declination in the chart epoch
// (apparent places on request), geocentric and heliocentric distance, elongation, phase,
// apparent diameter, magnitude, and the altitude and azimuth for a place. A readable
// table by default; --csv and --json for scripts.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "astro/constants.h"
#include "astro/julian_day.h"
#include "astro/observer.h"
#include "astro/orbital_elements.h"
#include "astro/pluto_position.h"
#include "astro/sexagesimal.h"
#include "astro/solar_system.h"
#include "astro/user_files.h"
#include "lookup/solar_system_info.h"
#include "pm/dos/work_pool.h"
#include "pm/win/message_box.h"
#include "shell/json_writer.h"
#include "shell/typed_values.h"
#include "subcommand.h"

namespace vespra::app {
namespace {

using namespace vespra::astro;

// Computes one output line for every pairing of a body with an instant and prints them as a table,
// CSV or JSON. parse_arguments and parse_epoch turn the text into values, and run_ephem builds a
// list of targets and a list of instants from them. compute_line then fills the lines in parallel
// on the shared work pool, and Writer prints them one after another. All lines are finished and
// checked before the first is printed, so a body that cannot be computed leaves stdout empty.
// Angles are radians inside, except the elongation, which is carried in degrees.
constexpr const char* help_text = R"(Usage: vespra ephem BODY... [options]
       vespra ephem all [options]
       vespra ephem --elements FILE [options]

Positions of the Sun, the Moon, the planets and Pluto, or of the objects of an
orbital-element file, computed as the chart computes them, for one instant or a
series of instants.

BODY is one of mercury, venus, sun, mars, jupiter, saturn, uranus, neptune, pluto,
moon (any case), or its object number 1..10; "all" gives the ten in the order of
their object numbers. Pluto can be computed from 1885 to 2099 only; outside that
interval its line says "out of range".

Instants (Universal Time):
  --at WHEN         one instant (default: now)
  --start WHEN --step DAYS --count N
                    a series: N instants (1..10000) from WHEN, DAYS apart (may be
                    negative or 0)
WHEN is a Julian day (2451545.0), a date (2000-01-01, 0h) or a date and time joined
by 'T' (2000-01-01T12:00 or 2000-01-01T12:00:00).

Place and reductions:
  --lat D:M:S       observer latitude, North positive (default 51:28:38)
  --lon D:M:S       observer longitude, East positive (default 0)
  --height M        height above sea level, metres (default 0)
  --temp C          temperature for the refraction, -99..99 C (default 10)
  --pressure MBAR   pressure for the refraction, 0..2000 mbar (default 1013.3)
  --epoch EPOCH     equinox of the positions: J2000 (default), B1950, B1900, date
                    (the equinox of each instant) or a Julian day
  --apparent        apparent places: nutation and aberration of the instant, and the
                    Moon seen from the place (topocentric)

Orbital-element file (--elements FILE): the objects of its "@O" lines (comets and
asteroids, named) and "@P" lines (solar-system bodies) are listed in file order.
Element lines with numbers that cannot be computed stop the command with message 269.

Output:
  (default)         a table: body, date and time, right ascension and declination,
                    geocentric distance (AU; the Moon km), heliocentric distance (AU),
                    elongation from the Sun (degrees), illuminated fraction, apparent
                    diameter (arcseconds), visual magnitude, altitude (refracted) and
                    azimuth (degrees, from North through East)
  --csv             the same as comma-separated values with a header line, angles in
                    degrees
  --json            a JSON array of objects, angles in radians, times as Julian days
  --help            show this text

The altitude and azimuth are formed from the position of date: a position in another
epoch is precessed back to the instant first. Without --apparent the Moon's position,
and so its altitude, is geocentric.

Examples:
  vespra ephem mars --at 2003-08-28
  vespra ephem all --at 2024-04-08T18:00 --lat 40:00 --lon -100:00
  vespra ephem moon --start 2024-04-08 --step 1 --count 30 --csv
  vespra ephem --elements comets.orb --at 2460400.5 --json

Exit status: 0 success, 1 a file that cannot be read or holds numbers that cannot be
computed, 2 bad usage or input (with a message on stderr).
)";

// 51 + 0.466667 + 0.010556 gives about 51.477222 degrees, the 51:28:38 of the help text.
constexpr double default_latitude_deg = 51.0 + 28.0 / 60.0 + 38.0 / 3600.0;
// Bounds the memory as well as the output, since all lines are held at once: "all" with the full
// count makes 100000 lines.
constexpr int max_count = 10000;
// Number of the message shown when the element file cannot be opened.
constexpr int message_element_file_open = 234;
// Number of the message shown for element lines that are not valid and for bodies whose
// computation failed.
constexpr int message_invalid_data = 269;

// Carries the text of a usage mistake from the parsing functions up to run_ephem, which prints it
// and returns exit_usage.
struct UsageError {
    std::string message;
};

// Marked noreturn, so callers may use an optional right after the check that calls this, and
// functions can end in it without a return value.
[[noreturn]] void fail(std::string message) { throw UsageError{std::move(message)}; }

enum class Format { table, csv, json };

// The command line after parsing. The optionals record what was given, which lets the checks at
// the end of parse_arguments tell an omitted option from one set to its default.
struct Arguments {
    // Object numbers in the order typed; a body named twice is listed twice.
    std::vector<int> objects;
    std::string elements_file;
    // Empty means the present moment, unless a series is given.
    std::optional<double> at_jd;
    std::optional<double> start_jd;
    std::optional<double> step_days;
    std::optional<int> count;
    Observer observer;
    std::string epoch_text = "J2000";
    bool apparent = false;
    Format format = Format::table;
};

// Changes A to Z only and leaves other bytes alone, so the result does not depend on the locale.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Accepts a decimal fraction too; the only caller that needs an integer, --count, tests for it
// separately.
std::optional<double> whole_number_text(std::string_view text) { return shell::read_decimal(text); }

// Both limits are allowed values. The message shows them with six decimals, for example
// 0.000000..2000.000000 for --pressure.
double number_argument(std::string_view option, std::string_view text, double lo, double hi) {
    const std::optional<double> v = whole_number_text(text);
    if (!v || *v < lo || *v > hi)
        fail(std::string(option) + ": '" + std::string(text) + "' is not a number in " + std::to_string(lo) + ".." +
             std::to_string(hi));
    return *v;
}

// "YYYY-MM-DD" with an optional "Thh:mm[:ss]", or a Julian day.
double parse_when(std::string_view option, std::string_view text) {
    // The reading holds either the Julian day or the reason it was refused, and that reason is
    // passed on behind the option's name.
    const shell::Reading<double> jd = shell::read_instant(text);
    if (!jd) fail(std::string(option) + ": " + jd.error);
    return *jd;
}

// Accepts a name in any case or the plain decimal number. The number is compared as text, so "5"
// matches object 5 but "05" matches nothing.
int object_from_name(std::string_view text) {
    const std::string name = lower(text);
    for (int object = first_body_object; object <= last_body_object; ++object)
        if (name == lower(solar_system_object_name(object)) || name == std::to_string(object)) return object;
    fail("unknown body '" + std::string(text) + "' (mercury ... moon, 1..10 or all)");
}

// Reads options and body names in any mixture, then checks the combinations. Leaves by UsageError
// on the first mistake, so a returned value is consistent.
Arguments parse_arguments(int argc, char** argv) {
    Arguments args;
    args.observer.latitude_rad = default_latitude_deg * degrees_to_radians;
    // The index is stepped only after the check, so the message can still name the option itself.
    // The returned view points into argv and stays valid for the whole run.
    auto value = [&](int& i) -> std::string_view {
        if (i + 1 >= argc) fail(std::string(argv[i]) + " needs a value");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view token = argv[i];
        if (token == "--at") {
            args.at_jd = parse_when(token, value(i));
        } else if (token == "--start") {
            args.start_jd = parse_when(token, value(i));
        } else if (token == "--step") {
            args.step_days = number_argument(token, value(i), -1e6, 1e6);
        } else if (token == "--count") {
            const std::string_view v = value(i);
            const double n = number_argument(token, v, 1, max_count);
            // 2.5 is a number in range and gets as far as this test; it is refused here because
            // the cast below would cut it to 2.
            if (n != std::floor(n)) fail("--count: '" + std::string(v) + "' is not a whole number");
            args.count = static_cast<int>(n);
        } else if (token == "--lat") {
            const std::string_view v = value(i);
            const std::optional<double> lat = parse_dms_strict(v);
            // The parsed angle is in radians, so the bound of half pi is 90 degrees either way,
            // poles included.
            if (!lat || std::fabs(*lat) > half_pi) fail("--lat: '" + std::string(v) + "' is not a latitude");
            args.observer.latitude_rad = *lat;
        } else if (token == "--lon") {
            const std::string_view v = value(i);
            const std::optional<double> lon = parse_dms_strict(v);
            // Longitudes run from -180 to 180 degrees, so 190 East has to be given as -170.
            if (!lon || std::fabs(*lon) > pi) fail("--lon: '" + std::string(v) + "' is not a longitude");
            args.observer.longitude_rad = *lon;
        } else if (token == "--height") {
            args.observer.height_m = number_argument(token, value(i), -500.0, 10000.0);
        } else if (token == "--temp") {
            args.observer.temperature_c = number_argument(token, value(i), -99.0, 99.0);
        } else if (token == "--pressure") {
            args.observer.pressure_mbar = number_argument(token, value(i), 0.0, 2000.0);
        } else if (token == "--epoch") {
            args.epoch_text = std::string(value(i));
        } else if (token == "--apparent") {
            args.apparent = true;
        } else if (token == "--elements") {
            args.elements_file = std::string(value(i));
        } else if (token == "--csv") {
            // The format is a single value, so the last of --csv and --json on the line wins.
            args.format = Format::csv;
        } else if (token == "--json") {
            args.format = Format::json;
        } else if (token.size() > 1 && token.front() == '-' && !(token[1] >= '0' && token[1] <= '9')) {
            // A dash followed by a digit does not come here but goes on to the body names, so "-5"
            // is reported as an unknown body and not as an unknown option.
            fail("unknown option '" + std::string(token) + "'");
        } else if (lower(token) == "all") {
            // Adds to the list without clearing it, so "mars all" lists Mars first and again in
            // its turn.
            for (int object = first_body_object; object <= last_body_object; ++object) args.objects.push_back(object);
        } else {
            args.objects.push_back(object_from_name(token));
        }
    }
    if (args.objects.empty() && args.elements_file.empty()) fail("no body given (see vespra ephem --help)");
    if (!args.objects.empty() && !args.elements_file.empty()) fail("give bodies or --elements, not both");
    // True as soon as one of the three series options is given, which lets the next test catch an
    // incomplete set such as --start with --count but no --step.
    const bool series = args.start_jd || args.step_days || args.count;
    if (series && (!args.start_jd || !args.step_days || !args.count))
        fail("a series needs --start, --step and --count together");
    if (series && args.at_jd) fail("give --at or a series, not both");
    return args;
}

using Epoch = shell::EpochChoice;

// Turns the epoch text into a choice that may depend on the instant; compute_line asks it for a
// Julian day for every line.
Epoch parse_epoch(const std::string& text) {
    const shell::Reading<Epoch> epoch = shell::read_epoch(text);
    if (!epoch) fail("--epoch: " + epoch.error);
    return *epoch;
}

// Fails as a usage error when the clock gives no time, since --at can take its place.
double now_jd() {
    const std::optional<double> jd = shell::clock_julian_day_ut();
    if (!jd) fail("the system clock cannot be read; give --at");
    return *jd;
}

// What one line of output shows.
struct EphemerisLine {
    std::string name;
    double jd = 0.0;
    // False only for Pluto outside the years it can be computed for. The physical data and the
    // horizontal position are then left unfilled, and Writer must not print them.
    bool in_range = true;
    // Selects kilometres in place of astronomical units for the distance, and leaves out the
    // heliocentric distance.
    bool moon = false;
    SolarSystemRow row;
    BodyPhysicalData data;
    bool has_physical = true;  // false for an elements body: no diameter, no magnitude
    HorizontalPosition horizontal{};
};

// Computes one body at one instant without touching shared state, which is what allows many calls
// at the same time. The position comes first, from the solar-system table or from the orbital
// elements; elongation, phase, magnitude, altitude and azimuth are derived from it.
EphemerisLine compute_line(const std::string& name, int object, double jd, const Epoch& epoch,
                           const Arguments& args, const OrbitalElements* elements) {
    EphemerisLine line;
    line.name = name;
    line.jd = jd;
    line.moon = object == object_moon;
    // Resolved anew for every line, because with the epoch "date" each instant of a series has its
    // own equinox.
    const double epoch_jd = epoch.at(jd);
    // The Sun of the same instant and epoch, for the elongation and the phase.
    SolarSystemInputs inputs;
    inputs.chart_jd = jd;
    inputs.epoch_jd = epoch_jd;
    inputs.observer = args.observer;
    inputs.apparent_places = args.apparent;
    inputs.included[object_sun] = true;
    // The number used for an elements body lies outside this range and is kept from being used as
    // an index; for such a body the table then holds just the Sun.
    if (object >= first_body_object && object <= last_body_object) inputs.included[object] = true;
    SolarSystemTable table = compute_solar_system(inputs);
    if (object >= first_body_object && object <= last_body_object) {
        line.row = table.rows[object];
        // The position code marks a Pluto date it cannot handle by an oversized distance.
        // Returning here keeps that marker from being used as a real distance in the steps below.
        if (object == object_pluto && line.row.delta > pluto_out_of_range_test) {
            line.in_range = false;
            return line;
        }
    } else {
        // The body's own elements are used here, with the same instant, epoch, observer and
        // apparent setting that the table above received, so the row and the Sun's row fit
        // together.
        const BodyAtInstant body = body_at_instant(object_elements_body, jd, epoch_jd, args.observer, args.apparent,
                                                   elements);
        line.row = body.row;
        line.has_physical = false;
    }
    // The table is passed along for the Sun's place, from which elongation and phase follow.
    line.data = body_physical_data(object, line.row, table, jd, epoch_jd);
    // Both the instant and the epoch are handed over, because right ascension and declination are
    // in the chart epoch while altitude and azimuth need the position of date.
    lookup::InformationContext context{jd, epoch_jd, args.observer};
    line.horizontal = lookup::information_horizontal(line.row.ra_rad, line.row.dec_rad, context);
    return line;
}

// The instant shown to the second, rounded with the carry into the minute, hour and day.
std::string date_text(double jd) { return shell::date_time_text(shell::displayed_date_time(jd, 0), 0); }

// Pads with zeros to a fixed width so the column lines up: 6 hours, 5 minutes, 7.2 seconds gives
// "06h 05m 07.2s".
std::string ra_text(double ra_rad) {
    const Hms h = radians_to_hms(ra_rad);
    char text[32];
    std::snprintf(text, sizeof text, "%02.0fh %02.0fm %04.1fs", h.hours, h.minutes, h.seconds);
    return text;
}

// The sign is written on the degrees and counts in their width of three, so 5 degrees 7 minutes 9
// seconds gives +05 07' 09".
std::string dec_text(double dec_rad) {
    const Dms d = radians_to_dms(dec_rad);
    char text[32];
    std::snprintf(text, sizeof text, "%+03.0f %02.0f' %02.0f\"", d.degrees, d.arcminutes, d.arcseconds);
    return text;
}

// Quotes a field only when it holds a comma, a quote or a line feed, and doubles the quotes
// inside: a"b becomes "a""b". Names from an element file can contain such characters.
std::string csv_field(const std::string& s) {
    if (s.find_first_of(",\"\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Prints the result in one of three formats. The calls must come as header, then line for each
// result, then footer, because the JSON brackets and commas are spread over the three.
class Writer {
public:
    Writer(Format format, const std::string& epoch_label) : format_(format), epoch_label_(epoch_label) {}

    void header() {
        // The column widths here repeat those in table_line; a change to one needs the same change
        // to the other.
        if (format_ == Format::table) {
            std::printf("%-12s %-19s %-14s %-12s %14s %9s %6s %5s %8s %5s %6s %6s\n", "Body", "Date (UT)",
                        ("RA " + epoch_label_).c_str(), "Dec", "Distance", "r (AU)", "Elong", "Phase", "Diam\"",
                        "Mag", "Alt", "Az");
        } else if (format_ == Format::csv) {
            // The order of these names is the order of the arguments in csv_line.
            std::printf("body,jd_ut,date_ut,ra_deg,dec_deg,distance,distance_unit,r_au,elongation_deg,"
                        "illuminated_fraction,diameter_arcsec,magnitude,altitude_deg,azimuth_deg\n");
        } else {
            std::printf("[");
        }
    }

    void line(const EphemerisLine& l) {
        switch (format_) {
            case Format::table: table_line(l); break;
            case Format::csv: csv_line(l); break;
            case Format::json: json_line(l); break;
        }
        // Counted after printing, since json_line must still see zero at the first line to leave
        // out its comma.
        ++lines_;
    }

    void footer() {
        // Without lines the line break is dropped as well, so an empty result prints as [] and
        // stays valid JSON.
        if (format_ == Format::json) std::printf("%s]\n", lines_ ? "\n" : "");
    }

private:
    void table_line(const EphemerisLine& l) {
        // Tested first because the remaining fields of such a line were never computed.
        if (!l.in_range) {
            std::printf("%-12s %-19s out of range (1885 to 2099 only)\n", l.name.c_str(), date_text(l.jd).c_str());
            return;
        }
        char distance[24], magnitude[16], diameter[16];
        // The Moon's distance is already in kilometres in the row; no conversion is made here,
        // only the unit and the number of decimals differ.
        if (l.moon)
            std::snprintf(distance, sizeof distance, "%.0f km", l.row.delta);
        else
            std::snprintf(distance, sizeof distance, "%.6f AU", l.row.delta);
        // The dash is put in first and overwritten only when there is a value; diameter and
        // heliocentric distance below work the same way.
        std::snprintf(magnitude, sizeof magnitude, "%s", "-");
        if (l.data.has_magnitude) std::snprintf(magnitude, sizeof magnitude, "%+.1f", l.data.magnitude);
        std::snprintf(diameter, sizeof diameter, "%s", "-");
        if (l.has_physical) std::snprintf(diameter, sizeof diameter, "%.1f", l.data.diameter_arcsec);
        char r[16];
        std::snprintf(r, sizeof r, "%s", "-");
        if (!l.moon) std::snprintf(r, sizeof r, "%.5f", l.row.r_au);
        std::printf("%-12s %-19s %-14s %-12s %14s %9s %6.1f %5.2f %8s %5s %+6.1f %6.1f\n", l.name.c_str(),
                    date_text(l.jd).c_str(), ra_text(l.row.ra_rad).c_str(), dec_text(l.row.dec_rad).c_str(), distance,
                    r, l.data.elongation_deg, l.data.illuminated_fraction, diameter, magnitude,
                    l.horizontal.altitude_rad * radians_to_degrees, l.horizontal.azimuth_rad * radians_to_degrees);
    }

    void csv_line(const EphemerisLine& l) {
        if (!l.in_range) {
            // Name, Julian day and date are kept so the line can still be matched to its instant;
            // the values that could not be computed are left empty.
            std::printf("%s,%.6f,%s,,,,,,,,,,,\n", csv_field(l.name).c_str(), l.jd, date_text(l.jd).c_str());
            return;
        }
        // These strings stay empty for values that do not exist, which gives an empty CSV field
        // where the table shows a dash.
        std::string magnitude, diameter, r;
        char buf[32];
        if (l.data.has_magnitude) {
            std::snprintf(buf, sizeof buf, "%.2f", l.data.magnitude);
            magnitude = buf;
        }
        if (l.has_physical) {
            std::snprintf(buf, sizeof buf, "%.2f", l.data.diameter_arcsec);
            diameter = buf;
        }
        if (!l.moon) {
            std::snprintf(buf, sizeof buf, "%.8f", l.row.r_au);
            r = buf;
        }
        // The precision of the distance is passed as an argument: one decimal for the Moon's
        // kilometres, eight for astronomical units. The unit in the next column follows the same
        // test.
        std::printf("%s,%.6f,%s,%.6f,%.6f,%.*f,%s,%s,%.3f,%.4f,%s,%s,%.4f,%.4f\n", csv_field(l.name).c_str(), l.jd,
                    date_text(l.jd).c_str(), l.row.ra_rad * radians_to_degrees, l.row.dec_rad * radians_to_degrees,
                    l.moon ? 1 : 8, l.row.delta, l.moon ? "km" : "AU", r.c_str(), l.data.elongation_deg,
                    l.data.illuminated_fraction, diameter.c_str(), magnitude.c_str(),
                    l.horizontal.altitude_rad * radians_to_degrees, l.horizontal.azimuth_rad * radians_to_degrees);
    }

    void json_line(const EphemerisLine& l) {
        shell::JsonObject o;
        o.string("body", l.name).number("jd", l.jd, "%.8f");
        // An object out of range carries only body, jd and in_range, so a reader should test
        // in_range before looking for the other members.
        if (!l.in_range) {
            o.boolean("in_range", false);
        } else {
            o.boolean("in_range", true)
                .number("ra_rad", l.row.ra_rad, "%.12f")
                .number("dec_rad", l.row.dec_rad, "%.12f")
                .number("distance", l.row.delta, "%.10g")
                .string("distance_unit", l.moon ? "km" : "AU");
            // A value that does not exist is written as null and not left out, so all in-range
            // objects have the same members.
            if (l.moon)
                o.null("r_au");
            else
                o.number("r_au", l.row.r_au, "%.10g");
            // The elongation arrives in degrees and is converted, as the JSON output gives angles
            // in radians.
            o.number("elongation_rad", l.data.elongation_deg * degrees_to_radians, "%.10f")
                .number("illuminated_fraction", l.data.illuminated_fraction, "%.6f");
            if (l.has_physical)
                o.number("diameter_arcsec", l.data.diameter_arcsec, "%.4f");
            else
                o.null("diameter_arcsec");
            if (l.data.has_magnitude)
                o.number("magnitude", l.data.magnitude, "%.3f");
            else
                o.null("magnitude");
            o.number("altitude_rad", l.horizontal.altitude_rad, "%.10f")
                .number("azimuth_rad", l.horizontal.azimuth_rad, "%.10f");
        }
        // The comma is written before every object except the first, so no trailing comma is left
        // for the footer to remove.
        std::printf("%s\n  %s", lines_ ? "," : "", o.text().c_str());
    }

    Format format_;
    std::string epoch_label_;
    // Number of lines printed so far; only its being zero or not matters to the JSON output.
    int lines_ = 0;
};

// A body to list: a solar-system object, or a named body with its elements.
struct Target {
    std::string name;
    // Either a number from the solar-system range or object_elements_body, which tells
    // compute_line to use the elements below.
    int object;
    // Left at its defaults for a solar-system body, where it is not used.
    OrbitalElements elements;
};

// Reads in binary, so line ends arrive unchanged. An empty file gives an empty string; only a file
// that cannot be opened gives no value.
std::optional<std::string> read_text_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the command from arguments to printed lines. Usage mistakes return 2, an unreadable file or
// numbers that cannot be computed return 1, and in both cases nothing has been printed to stdout
// yet.
int run_ephem(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help") {
            std::fputs(help_text, stdout);
            return exit_ok;
        }
    }
    Arguments args;
    Epoch epoch;
    try {
        args = parse_arguments(argc, argv);
        epoch = parse_epoch(args.epoch_text);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "vespra ephem: %s\n", e.message.c_str());
        return exit_usage;
    }
    pm::StderrMessageBoxes messages;

    std::vector<Target> targets;
    // The name shown is looked up from the object number, so "5", "JUPITER" and "jupiter" all
    // print alike.
    for (int object : args.objects) targets.push_back({std::string(solar_system_object_name(object)), object, {}});
    if (!args.elements_file.empty()) {
        const std::optional<std::string> text = read_text_file(args.elements_file);
        if (!text) {
            messages.show_message(0, message_element_file_open, pm::MB_MOVEABLE_OK, false);
            return exit_failure;
        }
        // The result lists the objects in file order, and the targets below keep that order in the
        // output.
        const ElementFile file = parse_element_file(*text);
        for (const ElementFileObject& o : file.objects) {
            if (!o.valid) {
                // A "@P" number outside 1..10 names nothing to compute: passed over.
                if (o.object != object_elements_body && file.equinox_valid) continue;
                // The file and line number are printed ahead of the general message, which by
                // itself does not say where the bad numbers are.
                std::fprintf(stderr, "vespra ephem: %s line %d\n", args.elements_file.c_str(), o.line_number);
                messages.show_message(0, message_invalid_data, pm::MB_MOVEABLE_OK, true);
                return exit_failure;
            }
            if (o.object == object_elements_body)
                targets.push_back({o.label, object_elements_body, o.elements.elements});
            else
                targets.push_back({std::string(solar_system_object_name(o.object)), o.object, {}});
        }
    }

    std::vector<double> instants;
    if (args.start_jd) {
        // Each instant is formed from the start by multiplication and not by adding to the one
        // before, so rounding does not pile up over a long series. Start 2460000.5 with step 0.5
        // and count 3 gives 2460000.5, 2460001.0 and 2460001.5; a step of 0 repeats the start.
        for (int k = 0; k < *args.count; ++k) instants.push_back(*args.start_jd + k * *args.step_days);
    } else {
        instants.push_back(args.at_jd.value_or(now_jd()));
    }

    std::string epoch_label = epoch.of_chart_date ? "date" : epoch.name;
    // Three standard equinoxes keep their plain names; any other fixed epoch was given as a Julian
    // day and gets the prefix JD, so the table's heading cannot be mistaken for a year.
    if (!epoch.of_chart_date && epoch.jd != jd_j2000 && epoch.jd != jd_b1950 && epoch.jd != jd_b1900)
        epoch_label = "JD" + epoch.name;
    Writer out(args.format, epoch_label);
    // Every line is computed on its own, so runs of instants are computed on the shared
    // work pool; the lines are then checked and written in order.
    std::vector<EphemerisLine> lines(targets.size() * instants.size());
    // Groups lines so that the pool is not handed a task for each one. 10 bodies at 100 instants
    // make 1000 lines in four tasks, the last covering 768 to 999.
    constexpr std::size_t lines_per_task = 256;
    std::vector<std::future<void>> computed;
    // With an element file that yields no objects there are no lines, the loop is skipped, and
    // only the header and footer are printed.
    for (std::size_t first = 0; first < lines.size(); first += lines_per_task) {
        const std::size_t last = std::min(lines.size(), first + lines_per_task);
        // first and last are copied because they change or end with each turn of the loop while
        // the task may still be waiting. Everything else is taken by reference and must stay alive
        // and unchanged until the futures have been collected.
        computed.push_back(pm::shared_work_pool().submit([&, first, last] {
            for (std::size_t i = first; i < last; ++i) {
                const Target& target = targets[i / instants.size()];
                // Each task writes only to its own stretch of the vector, which was sized
                // beforehand and never grows, so no lock is needed.
                lines[i] = compute_line(target.name, target.object, instants[i % instants.size()], epoch, args,
                                        &target.elements);
            }
        }));
    }
    // Waits for every task in turn, and passes on an exception thrown inside one.
    for (std::future<void>& f : computed) f.get();
    // Runs over all lines before the header is printed, so a failure never leaves half a table or
    // an unclosed JSON array. Pluto out of range is no failure and is exempt.
    for (const EphemerisLine& line : lines) {
        if (!line.row.computed && line.in_range) {
            std::fprintf(stderr, "vespra ephem: %s at JD %.6f\n", line.name.c_str(), line.jd);
            messages.show_message(0, message_invalid_data, pm::MB_MOVEABLE_OK, true);
            return exit_failure;
        }
    }
    out.header();
    for (const EphemerisLine& line : lines) out.line(line);
    out.footer();
    return exit_ok;
}

// Registers run_ephem under its command name when the program starts.
const SubcommandRegistrar registrar{{"ephem", "positions, distances, phases and magnitudes of the Sun, Moon and planets",
                                     &run_ephem}};

}  // namespace
}  // namespace vespra::app
