// `vespra identify RA DEC [--radius R]`: the objects the identification passes accept
// around a sky position, in their order (planets, Sun and Moon; stars; deep-sky objects;
// each in catalogue order), with their information texts.
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "astro/constants.h"
#include "astro/sexagesimal.h"
#include "lookup/identify.h"
#include "lookup_command.h"
#include "pm/dos/file_search.h"
#include "shell/json_writer.h"
#include "shell/lookup_settings.h"
#include "subcommand.h"

namespace vespra::app {
namespace {

// Lists the objects around a given sky position, as numbered text or as a JSON array. run_identify
// checks the position and radius, fills a ProgramState through set_up_lookup, applies the --skip
// list to it and starts identify_at with settings drawn from that state. The search reports each
// object to a CollectingPresenter, whose vector is read only after identify_at has returned. Both
// output forms and the exit status are derived from that vector.
constexpr const char* help_text = R"(Usage: vespra identify [options] RA DEC [--radius D:M:S]

Lists the objects near a sky position as a double click on the chart identifies
them: first the planets, Sun and Moon, then the stars of the selected star files,
then the deep-sky objects of the selected deep-sky files, each in catalogue order,
with the information text of each. RA is h:m:s and DEC d:m:s in the epoch of the
coordinates (--epoch, default J2000). A deep-sky object counts when its centre lies
within the radius plus a quarter of its major axis.

  --radius D:M:S             search radius (default: the profile's identification
                             radius, 02:00:00 without one)
  --skip LIST                leave out a comma list of planets, stars, deep-sky

The catalogue files, magnitude limits and deep-sky types come from the profile and
--on/--off (db_sao, full_search, dso_dark_nebulae ...).

)";

constexpr const char* examples = R"(
Exit status: 0 objects found, 1 nothing found, 2 bad usage or an invalid value.

Examples:
  vespra identify 5:35:17 -5:23:28
  vespra identify 18:36:56 38:47:01 --radius 0:30:00 --on db_sao
)";

// Collects every object and walks on (Find More) to the end.
class CollectingPresenter final : public lookup::IdentifyPresenter {
public:
    // Answering find_more every time keeps the search going instead of stopping at the first
    // object. A report of kind nothing carries no object and is dropped, so an empty vector means
    // nothing was found.
    lookup::IdentifyAnswer show(const lookup::SearchRequest&, const lookup::ObjectInformation& object) override {
        if (object.kind != lookup::FoundKind::nothing) objects.push_back(object);
        return lookup::IdentifyAnswer::find_more;
    }
    // Holds copies in the order they were reported; the printed numbers and the JSON array follow
    // it.
    std::vector<lookup::ObjectInformation> objects;
};

int run_identify(int argc, char** argv) {
    if (wants_help(argc, argv)) {
        print_lookup_help(help_text, examples);
        return exit_ok;
    }
    pm::StderrMessageBoxes boxes;
    auto state = std::make_unique<shell::ProgramState>();
    shell::ProgramState& s = *state;
    return run_reporting_usage_errors("identify", [&]() -> int {
        const LookupOptions o = parse_lookup_options(argc, argv, true);
        if (o.positional.size() != 2) usage_error("give a position: vespra identify RA DEC (see --help)");
        const std::optional<double> ra = astro::parse_hms_strict(o.positional[0]);
        const std::optional<double> dec = astro::parse_dms_strict(o.positional[1]);
        // The range is half open: 0 h is accepted and 24 h, the same direction, is refused.
        // Declination below includes both poles. The limits are in radians, as the parsers return
        // them.
        if (!ra || *ra < 0.0 || *ra >= astro::two_pi) usage_error("RA: h:m:s from 0 to 24 h");
        if (!dec || *dec < -astro::half_pi || *dec > astro::half_pi) usage_error("DEC: d:m:s from -90 to +90 degrees");
        std::optional<double> radius;
        if (o.radius) {
            radius = astro::parse_dms_strict(*o.radius);
            // The upper limit of pi already covers the whole sphere from any position.
            if (!radius || *radius <= 0.0 || *radius > astro::pi)
                usage_error("--radius: d:m:s above 0 and up to 180:00:00");
        }
        const pm::FileSearch search = pm::FileSearch::standard(o.data_dir.value_or(""));
        if (!set_up_lookup(s, o, search, boxes)) return exit_usage;
        // Runs after set_up_lookup so that the list acts on the finished state. It only ever sets
        // flags, so a skip already present in the state stays in force.
        if (o.skip) {
            std::string_view list = *o.skip;
            while (!list.empty()) {
                // For "stars,planets" the first turn takes "stars" and leaves "planets"; the
                // second finds no comma, takes the rest and empties the list, which ends the loop.
                // Empty entries, as in "stars,,planets", are passed over, while an unknown word is
                // a usage error.
                const std::size_t comma = list.find(',');
                const std::string_view name = list.substr(0, comma);
                list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
                if (name == "planets") s.skip_solar_system = true;
                else if (name == "stars") s.skip_stars = true;
                else if (name == "deep-sky") s.skip_deep_sky = true;
                else if (!name.empty()) usage_error("--skip: planets, stars or deep-sky, not '" + std::string(name) + "'");
            }
        }
        // Without --radius the radius text of the state applies; 02:00:00 gives 2 degrees, about
        // 0.0349 radians.
        const double r = radius ? *radius : astro::parse_dms(s.search_radius_text.c_str());
        const astro::SolarSystemTable table = shell::solar_system_of(s);
        // Only pointers are stored here, so search, boxes and table have to stay alive until
        // identify_at returns.
        lookup::IdentifySources sources{&search, &boxes, &table};
        CollectingPresenter presenter;
        const lookup::SearchRequest request{*ra, *dec, r};
        lookup::identify_at(request, shell::identify_settings_of(s), shell::text_context_of(s), sources, presenter);
        if (o.json) {
            std::string objects = "[";
            // The separator goes before every element but the first, so no comma trails and an
            // empty result gives "[]".
            for (std::size_t i = 0; i < presenter.objects.size(); ++i)
                objects += (i == 0 ? "" : ", ") + information_json(presenter.objects[i]);
            objects += "]";
            shell::JsonObject j;
            // Radians become hours and degrees for output: 5:35:17 is written as 5.588056 and
            // -5:23:28 as -5.39111.
            j.number("ra_hours", *ra * 12.0 / astro::pi, "%.6f").number("dec_degrees", *dec * astro::radians_to_degrees, "%.5f");
            j.number("radius_degrees", r * astro::radians_to_degrees, "%.5f").string("epoch", s.epoch_name);
            // The array is already JSON text, so it is added raw; as a string it would be quoted.
            j.raw("objects", objects);
            std::printf("%s\n", j.text().c_str());
        } else {
            std::printf("Pointer: R.A: %.2f h, Dec: %.2f\u00b0, Radius: %.2f\u00b0\n", *ra * 12.0 / astro::pi,
                        *dec * astro::radians_to_degrees, r * astro::radians_to_degrees);
            for (std::size_t i = 0; i < presenter.objects.size(); ++i) {
                const lookup::ObjectInformation& object = presenter.objects[i];
                std::printf("\n%zu. %s %s\n", i + 1, kind_name(object.kind), object.key.c_str());
                for (const std::string& row : shown_rows(object)) std::printf("   %s\n", row.c_str());
            }
            if (presenter.objects.empty()) {
                std::printf("*** No (more) objects found ***\nNo objects found within current search-radius.\n");
                // These lines point out that an empty list may come from a skipped group rather
                // than an empty field. They test the state, not the option.
                if (s.skip_solar_system) std::printf(">>> Planets, Sun, Moon have been skipped.\n");
                if (s.skip_stars) std::printf(">>> Stars have been skipped.\n");
                if (s.skip_deep_sky) std::printf(">>> Deep-sky Objects have been skipped.\n");
            }
        }
        // The status is the same for text and JSON, so a script can test for an empty result
        // without parsing the output.
        return presenter.objects.empty() ? exit_failure : exit_ok;
    });
}

const SubcommandRegistrar registrar{{"identify", "the objects near a sky position, as identification lists them", &run_identify}};

}  // namespace
}  // namespace vespra::app
