/*
 * Turns typed text into a catalogue number or a name, looks it up among bodies, stars and deep-sky
 * objects, and builds the text for the hit. parse_object_query fills an ObjectQuery, locate_object
 * turns that into a variant whose std::monostate alternative means nothing was found, and
 * information_of picks the text routine by the alternative held. No state is kept between the
 * calls; databases, file search and message boxes come in from the caller.
 */
#include "lookup/object_query.h"

#include <cstdlib>

namespace vespra::lookup {

namespace {

std::string_view trimmed(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && pm::equal_ignoring_case(text.substr(0, prefix.size()), prefix);
}

// The digits after a prefix (blanks between allowed); nothing when anything else follows.
std::optional<long> number_after(std::string_view rest) {
    rest = trimmed(rest);
    // Nine characters at most keep n at or below 999 999 999, which fits even a 32-bit long, so
    // the loop cannot overflow. Leading zeros count towards the nine.
    if (rest.empty() || rest.size() > 9) return std::nullopt;
    long n = 0;
    for (char c : rest) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

std::optional<ObjectQuery> parse_object_query(std::string_view text, std::string& error) {
    const std::string_view t = trimmed(text);
    ObjectQuery query;
    query.text = std::string(t);
    if (t.empty()) {
        error = "give the name or catalogue number of an object";
        return std::nullopt;
    }
    struct Prefix {
        std::string_view text;
        ObjectQuery::Kind kind;
        long max;
    };
    // Longer prefixes first ("SAO" before "S...", "NGC" before "N...").
    constexpr Prefix prefixes[] = {
        {"SAO", ObjectQuery::Kind::sao, star_number_max}, {"NGC", ObjectQuery::Kind::ngc, deep_sky_number_max},
        {"BS", ObjectQuery::Kind::bs, star_number_max},   {"HR", ObjectQuery::Kind::bs, star_number_max},
        {"IC", ObjectQuery::Kind::ic, deep_sky_number_max},
    };
    for (const Prefix& p : prefixes) {
        if (!starts_with_ignoring_case(t, p.text)) continue;
        const std::string_view rest = t.substr(p.text.size());
        const std::optional<long> n = number_after(rest);
        if (!n) {
            // "IC" alone, or a name that merely begins with these letters ("Icarus").
            if (!trimmed(rest).empty() && (trimmed(rest)[0] < '0' || trimmed(rest)[0] > '9')) continue;
            // Reached by a bare prefix and by text that begins with a digit but is no plain
            // number: "NGC 12a" ends here instead of being tried as a name.
            error = "'" + query.text + "': " + std::string(p.text) + " needs a number";
            return std::nullopt;
        }
        // Zero has to be refused here, because locate_object passes number 0 to the find routines
        // when it searches by name.
        if (*n < 1 || *n > p.max) {
            error = "'" + query.text + "': " + std::string(p.text) + " numbers run from 1 to " + std::to_string(p.max);
            return std::nullopt;
        }
        query.kind = p.kind;
        query.number = static_cast<int>(*n);
        return query;
    }
    // No prefix applied, so kind keeps its default `name`, number stays 0 and locate_object works
    // from the text.
    return query;
}

LocatedObject locate_object(const ObjectQuery& query, const catalog::StarDatabases& stars,
                            const catalog::DeepSkyDatabases& deep_sky, const pm::FileSearch& files,
                            pm::MessageBoxes& messages) {
    auto star = [&](int number, std::string_view name, bool ignore_case) -> LocatedObject {
        if (std::optional<LocatedStar> s = locate_star(number, name, stars, files, messages, ignore_case)) return *s;
        return std::monostate{};
    };
    auto dso = [&](int number, std::string_view name, DeepSkyNameMode mode, bool ignore_case) -> LocatedObject {
        if (std::optional<LocatedDeepSky> d = locate_deep_sky(number, name, mode, deep_sky, files, messages, ignore_case))
            return *d;
        return std::monostate{};
    };
    switch (query.kind) {
    case ObjectQuery::Kind::sao: return star(query.number, {}, false);
    // The sign tells the two catalogues of a find routine apart: SAO and NGC numbers go in
    // positive, BS and IC numbers negative, so "BS 7001" is searched as -7001.
    case ObjectQuery::Kind::bs: return star(-query.number, {}, false);
    case ObjectQuery::Kind::ngc: return dso(query.number, {}, DeepSkyNameMode::common_name, false);
    case ObjectQuery::Kind::ic: return dso(-query.number, {}, DeepSkyNameMode::common_name, false);
    case ObjectQuery::Kind::name: break;
    }
    // body_named gives 0 for a text that is no body; any other value becomes the int alternative
    // of the result.
    if (const int body = body_named(query.text); body != 0) return body;
    LocatedObject found = dso(0, query.text, DeepSkyNameMode::alternative_name, true);
    // The exact pass covers stars and deep-sky objects before case is ignored for either, so an
    // exact deep-sky name beats a star name that matches only without regard to case. The test at
    // the top of the loop also keeps a hit from the alternative designations.
    for (bool ignore_case : {false, true}) {
        if (!std::holds_alternative<std::monostate>(found)) break;
        found = star(0, query.text, ignore_case);
        if (!std::holds_alternative<std::monostate>(found)) break;
        found = dso(0, query.text, DeepSkyNameMode::common_name, ignore_case);
    }
    return found;
}

ObjectInformation information_of(const LocatedObject& found, const CatalogueTextContext& context,
                                 const astro::SolarSystemTable& table, const pm::FileSearch& files,
                                 pm::MessageBoxes& messages) {
    if (const LocatedStar* star = std::get_if<LocatedStar>(&found))
        return star_information(star->record, star->selection, context, files, messages);
    if (const LocatedDeepSky* dso = std::get_if<LocatedDeepSky>(&found))
        return deep_sky_information(dso->record, dso->selection, context, files, messages);
    ObjectInformation info;
    if (const int* body = std::get_if<int>(&found)) {
        // A body without a text leaves info at its defaults, just as std::monostate does.
        if (const std::optional<SolarSystemInformation> text = solar_system_information(*body, table, context.chart)) {
            info.kind = FoundKind::solar_system;
            info.key = text->key;
            info.rows = text->rows;
            // Indexing is in range here, since solar_system_information returns nothing for a
            // number outside the bodies.
            info.ra_rad = table.rows[static_cast<std::size_t>(*body)].ra_rad;
            info.dec_rad = table.rows[static_cast<std::size_t>(*body)].dec_rad;
        }
    }
    return info;
}

}  // namespace vespra::lookup
