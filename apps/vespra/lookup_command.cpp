/*
 * Turns the command line of a lookup into options, puts them into the program state, and formats
 * the object found as text rows or JSON. Parsing comes first and only collects the setting options
 * as text; the set-up then loads the profile and lays those settings over it. The row and JSON
 * functions only read the finished object information, whose code page 850 rows they convert to
 * UTF-8.
 */
#include "lookup_command.h"

#include <cmath>
#include <cstring>

#include "astro/constants.h"
#include "pm/gpi/code_page_850.h"
#include "shell/json_writer.h"
#include "shell/typed_values.h"

namespace vespra::app {

const char* const lookup_options_help = R"(Settings (override the profile):
  --epoch J2000|B1950|B1900|DATE|JD
                             equinox of the coordinates shown and typed (default from
                             the profile, J2000 without one)
  --on LIST, --off LIST      switch settings on or off (the names of `vespra chart
                             --help`: db_sao, db_star1, proper_motion, full_search ...)
  --temp C, --pressure MBAR, --height M
                             ambient conditions (refraction) and the observer's height
  --json                     print JSON instead of text
)";

namespace {

// Both bounds are allowed values. The code relies on usage_error not returning, since the last
// line reads the optional without another check.
double decimal_in(std::string_view option, std::string_view text, double low, double high) {
    const std::optional<double> v = shell::read_decimal(text);
    if (!v || *v < low || *v > high)
        usage_error(std::string(option) + ": '" + std::string(text) + "' is not a number from " +
                    std::to_string(low) + " to " + std::to_string(high));
    return *v;
}

}  // namespace

bool wants_help(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

void print_lookup_help(const char* help_text, const char* examples) {
    std::fputs(help_text, stdout);
    std::fputs(observation_options_help, stdout);
    std::fputs("\n", stdout);
    std::fputs(lookup_options_help, stdout);
    std::fputs(examples, stdout);
}

LookupOptions parse_lookup_options(int argc, char** argv, bool radius_allowed) {
    LookupOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        // Advances the loop's index, so the word after an option is consumed whatever it looks
        // like: in `--temp -5` the -5 becomes the value and is not examined as an option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage_error(std::string(a) + " needs a value");
            return argv[++i];
        };
        if (take_observation_option(argc, argv, i, o)) continue;
        if (a == "--json") {
            // Without radius_allowed, --radius and --skip fall through to the unknown-option
            // error.
            o.json = true;
        } else if (a == "--radius" && radius_allowed) {
            o.radius = value();
        } else if (a == "--skip" && radius_allowed) {
            o.skip = value();
        } else if (a == "--epoch" || a == "--on" || a == "--off" || a == "--temp" || a == "--pressure" ||
                   a == "--height") {
            // Kept in typed order and not checked here; a bad number is reported when
            // set_up_lookup applies it.
            o.settings.emplace_back(std::string(a), value());
        } else if (a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9')) {
            // A minus followed by a digit is a negative number, so -12.5 becomes positional while
            // -x is refused. A lone - is positional too.
            usage_error("unknown option '" + std::string(a) + "' (see --help)");
        } else {
            o.positional.emplace_back(a);
        }
    }
    check_observation_options(o);
    return o;
}

bool set_up_lookup(shell::ProgramState& s, const LookupOptions& o, const pm::FileSearch& search,
                   pm::MessageBoxes& boxes) {
    // The profile must be loaded before the loop, or its values would replace the typed ones. With
    // a repeated --temp the last one stands.
    load_profile_settings(s, o, search, boxes);
    for (const auto& [option, v] : o.settings) {
        if (option == "--epoch") {
            apply_epoch_option(s, v);
        } else if (option == "--on" || option == "--off") {
            switch_settings(s, v, option == "--on");
        } else if (option == "--temp") {
            s.temperature_c = decimal_in(option, v, -100.0, 100.0);
        } else if (option == "--pressure") {
            s.pressure_mbar = decimal_in(option, v, 0.0, 2000.0);
        } else if (option == "--height") {
            s.height_m = decimal_in(option, v, -1000.0, 100000.0);
        }
    }
    return set_up_observation(s, o, search, boxes);
}

// Rows count from 1, so element 0 is never read. Empty rows are dropped, so a position in the
// result does not tell the row number.
std::vector<std::string> shown_rows(const lookup::ObjectInformation& info) {
    std::vector<std::string> rows;
    for (int r = 1; r <= lookup::information_row_count; ++r)
        if (!info.rows[static_cast<std::size_t>(r)].empty())
            rows.push_back(pm::utf8_from_cp850(info.rows[static_cast<std::size_t>(r)]));
    return rows;
}

// Keeps empty rows, so that row r is always at index r - 1 of the result.
std::vector<std::string> all_rows(const lookup::ObjectInformation& info) {
    std::vector<std::string> rows;
    for (int r = 1; r <= lookup::information_row_count; ++r)
        rows.push_back(pm::utf8_from_cp850(info.rows[static_cast<std::size_t>(r)]));
    return rows;
}

const char* kind_name(lookup::FoundKind kind) {
    switch (kind) {
    case lookup::FoundKind::star: return "star";
    case lookup::FoundKind::deep_sky: return "deep-sky";
    case lookup::FoundKind::solar_system: return "solar-system";
    // Leaves the switch for the shared return, which also covers a value outside the enumeration.
    case lookup::FoundKind::nothing: break;
    }
    return "nothing";
}

std::string information_json(const lookup::ObjectInformation& info) {
    shell::JsonObject o;
    o.string("kind", kind_name(info.kind));
    o.string("key", info.key);
    // Half a turn is 12 hours: pi/2 radians gives 6.000000.
    o.number("ra_hours", info.ra_rad * 12.0 / astro::pi, "%.6f");
    o.number("dec_degrees", info.dec_rad * astro::radians_to_degrees, "%.5f");
    o.strings("rows", all_rows(info));
    return o.text();
}

}  // namespace vespra::app
