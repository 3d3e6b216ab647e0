// `vespra find NAME|NUMBER`: where a star, deep-sky object or solar-system body stands
// for an instant and place, and whether it is above the horizon.
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "astro/constants.h"
#include "lookup/object_query.h"
#include "lookup_command.h"
#include "pm/dos/file_search.h"
#include "pm/gpi/code_page_850.h"
#include "shell/json_writer.h"
#include "shell/lookup_settings.h"
#include "subcommand.h"

namespace vespra::app {
namespace {

// Resolves one name or catalogue number to an object and prints where it stands, as text or as one
// JSON object. The registrar at the end hands run_find to the subcommand table; run_find parses
// the arguments, fills a ProgramState through set_up_lookup, locates the object and turns its
// right ascension and declination into altitude and azimuth. The set-up has to come first, because
// the solar-system table, the text context, the epoch name and the chart title are all taken from
// that state. Results go to stdout, and the messages for an object without a position go to
// stderr.
constexpr const char* help_text = R"(Usage: vespra find [options] NAME|NUMBER

Finds a star, deep-sky object, the Sun, the Moon or a planet and prints where it
stands: its name and catalogue, right ascension and declination of the epoch,
altitude (refraction included) and azimuth (from north through east) for the instant
and place, and whether it is above the horizon.

The object is named as for `vespra info`: BS 7001 or HR 7001, SAO 67174, NGC 1976,
IC 434, M 42 (or M42), Jupiter, or a common name (Vega, Orion Nebula). Every
catalogue file of the set is searched.

)";

constexpr const char* examples = R"(
Exit status: 0 found, 1 not found, 2 bad usage or an invalid value.

Examples:
  vespra find M42
  vespra find Vega --date 2024-01-15 --time 22:00 --city Berlin
  vespra find Jupiter --now --json
)";

// Each of the 16 points owns a sector 22.5 degrees wide centred on it, so adding 0.5 before the
// floor rounds to the nearest point. At 350 degrees, 15.56 + 0.5 floors to 16, and the remainder
// wraps it to 0, N.
const char* compass_point(double azimuth_deg) {
    static const char* const points[] = {"N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
                                         "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"};
    int index = static_cast<int>(std::floor(azimuth_deg / 22.5 + 0.5)) % 16;
    // The remainder keeps the sign of a negative azimuth: -30 degrees gives -1, which becomes 15,
    // NNW.
    if (index < 0) index += 16;
    return points[index];
}

// The row without its "Name: " / "Catalogue: " heading.
std::string after_heading(const std::string& row) {
    // Cuts at the first ": " only, so a later one stays in the value; a row without a heading
    // comes back whole.
    const std::size_t colon = row.find(": ");
    return colon == std::string::npos ? row : row.substr(colon + 2);
}

int run_find(int argc, char** argv) {
    if (wants_help(argc, argv)) {
        print_lookup_help(help_text, examples);
        return exit_ok;
    }
    pm::StderrMessageBoxes boxes;
    auto state = std::make_unique<shell::ProgramState>();
    shell::ProgramState& s = *state;
    return run_reporting_usage_errors("find", [&]() -> int {
        const LookupOptions o = parse_lookup_options(argc, argv, false);
        // A name with a space, such as Orion Nebula, has to be quoted into one argument, since two
        // positionals are refused.
        if (o.positional.size() != 1) usage_error("give one object: vespra find NAME|NUMBER (see --help)");
        std::string error;
        const std::optional<lookup::ObjectQuery> query = lookup::parse_object_query(o.positional[0], error);
        if (!query) usage_error(error);
        const pm::FileSearch search = pm::FileSearch::standard(o.data_dir.value_or(""));
        if (!set_up_lookup(s, o, search, boxes)) return exit_usage;
        // Every star and deep-sky flag is passed as true, so the search does not depend on which
        // files the profile selects.
        const lookup::LocatedObject found =
            lookup::locate_object(*query, catalog::StarDatabases{true, true, true, true, true},
                                  catalog::DeepSkyDatabases{true, true, true, true}, search, boxes);
        const astro::SolarSystemTable table = shell::solar_system_of(s);
        const lookup::CatalogueTextContext context = shell::text_context_of(s);
        const lookup::ObjectInformation info = lookup::information_of(found, context, table, search, boxes);
        if (info.kind == lookup::FoundKind::nothing) {
            // An int in the variant means the object was recognised but has no position for the
            // date, which deserves a different message from a failed catalogue search.
            if (std::holds_alternative<int>(found))
                std::fprintf(stderr, "vespra find: %s cannot be computed for this date\n", query->text.c_str());
            else
                std::fprintf(stderr, "vespra find: '%s' was not found in the catalogues\n", query->text.c_str());
            return exit_failure;
        }
        const astro::HorizontalPosition h = lookup::information_horizontal(info.ra_rad, info.dec_rad, context.chart);
        const double alt_deg = h.altitude_rad * astro::radians_to_degrees;
        const double az_deg = h.azimuth_rad * astro::radians_to_degrees;
        // Strictly greater, so an altitude of exactly 0 is reported as below the horizon.
        const bool above = h.altitude_rad > 0.0;
        // The rows are in code page 850 and both output forms need UTF-8.
        const std::string name = pm::utf8_from_cp850(after_heading(info.rows[lookup::row_name]));
        const std::string catalogue = pm::utf8_from_cp850(after_heading(info.rows[2]));
        const std::string instant = pm::utf8_from_cp850(s.chart_title);
        if (o.json) {
            shell::JsonObject j;
            j.string("kind", kind_name(info.kind)).string("key", info.key).string("name", name);
            j.string("catalogue", catalogue);
            j.number("ra_hours", info.ra_rad * 12.0 / astro::pi, "%.6f");
            j.number("dec_degrees", info.dec_rad * astro::radians_to_degrees, "%.5f");
            j.string("epoch", s.epoch_name);
            j.number("altitude_degrees", alt_deg, "%.3f").number("azimuth_degrees", az_deg, "%.3f");
            j.boolean("above_horizon", above).string("observation", instant);
            std::printf("%s\n", j.text().c_str());
            return exit_ok;
        }
        // With both texts this prints "name (kind, catalogue)". Without a name the catalogue text
        // takes its place and is not repeated in the brackets; without a catalogue the comma goes
        // too.
        std::printf("%s (%s%s%s)\n", name.empty() ? catalogue.c_str() : name.c_str(), kind_name(info.kind),
                    catalogue.empty() || name.empty() ? "" : ", ", name.empty() ? "" : catalogue.c_str());
        std::printf("%s\n%s  (epoch %s)\n", pm::utf8_from_cp850(info.rows[lookup::row_right_ascension]).c_str(),
                    pm::utf8_from_cp850(info.rows[lookup::row_declination]).c_str(), s.epoch_name.c_str());
        std::printf("Altitude: %+.2f°  Azimuth: %.2f° (%s)\n", alt_deg, az_deg, compass_point(az_deg));
        std::printf("%s the horizon at %s\n", above ? "Above" : "Below", instant.c_str());
        return exit_ok;
    });
}

const SubcommandRegistrar registrar{{"find", "where a star, deep-sky object or body stands", &run_find}};

}  // namespace
}  // namespace vespra::app
