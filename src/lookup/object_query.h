// An object named on the command line ("Vega", "M42", "NGC 1976", "IC434", "BS 7001",
// "SAO 67174", "Jupiter", "Orion Nebula") and its lookup through the find routines of the
// find dialogs: catalogue numbers by their prefix, then a solar-system body, an
// alternative designation (case and blanks ignored: "m42" is "M 42"), a star's common
// name and a deep-sky object's common name (exactly, then without regard to case).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "astro/solar_system.h"
#include "lookup/find.h"
#include "lookup/object_information.h"

namespace vespra::lookup {

struct ObjectQuery {
    enum class Kind { sao, bs, ngc, ic, name };
    Kind kind = Kind::name;
    int number = 0;    // the catalogue number (positive) for the numbered kinds
    std::string text;  // the name as typed, blanks around it removed
};

// Reads the query; an error text (std::nullopt and `error` set) for an empty text, a
// prefix without a number, or a number out of its catalogue's range (SAO and BS 1 to
// 258 997, NGC and IC 1 to 9 999).
std::optional<ObjectQuery> parse_object_query(std::string_view text, std::string& error);

// What a query found: a star, a deep-sky object or a body (object number 1..10).
using LocatedObject = std::variant<std::monostate, LocatedStar, LocatedDeepSky, int>;

LocatedObject locate_object(const ObjectQuery& query, const catalog::StarDatabases& stars,
                            const catalog::DeepSkyDatabases& deep_sky, const pm::FileSearch& files,
                            pm::MessageBoxes& messages);

// The information text of what a query found (kind `nothing` for nothing); a body takes
// its row from `table` (computed for the same instant and epoch).
ObjectInformation information_of(const LocatedObject& found, const CatalogueTextContext& context,
                                 const astro::SolarSystemTable& table, const pm::FileSearch& files,
                                 pm::MessageBoxes& messages);

}  // namespace vespra::lookup
