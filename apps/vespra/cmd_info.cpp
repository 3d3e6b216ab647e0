// `vespra info NAME|NUMBER`: the information text of a star, deep-sky object or
// solar-system body, the lines of the identification window, for an instant and place.
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "lookup/object_query.h"
#include "lookup_command.h"
#include "pm/dos/file_search.h"
#include "shell/lookup_settings.h"
#include "subcommand.h"

namespace vespra::app {
namespace {

constexpr const char* help_text = R"(Usage: vespra info [options] NAME|NUMBER

Prints the information text of a star, deep-sky object, the Sun, the Moon or a planet,
line for line as the identification window shows it: name and designation,
catalogue, type, constellation, right ascension and declination of the epoch,
magnitude, colour index or size, distance, spectral class, proper motion, and the
altitude and azimuth for the instant and place.

The object is named by its catalogue number (BS 7001 or HR 7001, SAO 67174,
NGC 1976, IC 434), its alternative designation (M 42, M42, C 14), a body's name
(Jupiter), or a common name (Vega, Orion Nebula; exact, then in any case). Every
catalogue file of the set is searched, in the order of the star and deep-sky sets.

)";

constexpr const char* examples = R"(
Exit status: 0 found, 1 not found (or a body that cannot be computed for the date),
2 bad usage or an invalid value.

Examples:
  vespra info Vega
  vespra info M42 --date 2024-01-15 --time 22:00 --city Berlin
  vespra info "NGC 224" --json
)";

int run_info(int argc, char** argv) {
    if (wants_help(argc, argv)) {
        print_lookup_help(help_text, examples);
        return exit_ok;
    }
    // The lambda captures the boxes and the state by reference, so both are declared ahead of it
    // and last until it has returned its exit code.
    pm::StderrMessageBoxes boxes;
    auto state = std::make_unique<shell::ProgramState>();
    return run_reporting_usage_errors("info", [&]() -> int {
        const LookupOptions o = parse_lookup_options(argc, argv, false);
        // usage_error must not come back to this point: the code below reads positional[0] and
        // dereferences query without testing them again. The wrapper run_reporting_usage_errors is
        // what ends the command in that case.
        if (o.positional.size() != 1) usage_error("give one object: vespra info NAME|NUMBER (see --help)");
        std::string error;
        const std::optional<lookup::ObjectQuery> query = lookup::parse_object_query(o.positional[0], error);
        if (!query) usage_error(error);
        const pm::FileSearch search = pm::FileSearch::standard(o.data_dir.value_or(""));
        // Has to succeed before solar_system_of and text_context_of read the state further down.
        // On failure the command ends here with the usage code and prints nothing of its own.
        if (!set_up_lookup(*state, o, search, boxes)) return exit_usage;
        // All five star flags and all four deep-sky flags are set, so the databases searched do
        // not depend on any setting in the state.
        const lookup::LocatedObject found =
            lookup::locate_object(*query, catalog::StarDatabases{true, true, true, true, true},
                                  catalog::DeepSkyDatabases{true, true, true, true}, search, boxes);
        const astro::SolarSystemTable table = shell::solar_system_of(*state);
        const lookup::ObjectInformation info =
            lookup::information_of(found, shell::text_context_of(*state), table, search, boxes);
        // A result without text has two causes. When found holds an int, the name was recognised
        // as a body but gave nothing for the date; otherwise no catalogue had the object. Both go
        // to stderr, so stdout stays empty for a script, and both return the same code.
        if (info.kind == lookup::FoundKind::nothing) {
            if (std::holds_alternative<int>(found))
                std::fprintf(stderr, "vespra info: %s cannot be computed for this date\n", query->text.c_str());
            else
                std::fprintf(stderr, "vespra info: '%s' was not found in the catalogues\n", query->text.c_str());
            return exit_failure;
        }
        if (o.json) {
            std::printf("%s\n", information_json(info).c_str());
        } else {
            for (const std::string& row : shown_rows(info)) std::printf("%s\n", row.c_str());
        }
        return exit_ok;
    });
}

// run_info has internal linkage and is reached through the pointer given here. The object stands
// at namespace scope, so its constructor runs during static initialisation.
const SubcommandRegistrar registrar{{"info", "the information text of a star, deep-sky object or body", &run_info}};

}  // namespace
}  // namespace vespra::app
