// Identification of the objects near a sky position: the solar-system, star and deep-sky
// passes over the positions of the last chart and the catalogue files (read afresh), in
// that order, each object accepted shown one at a time to a presenter (the
// identification window, or the command line) that answers Find More, Cancel or
// Controls. The first acceptable object in catalogue order is shown, not the nearest;
// Find More walks on in that order. When nothing (more) is found the presenter is shown
// the nothing-found page (an empty text of kind `nothing`).
//
// All comparisons are made in J2000 (the catalogues' equinox): the pointer position and
// the solar-system positions are carried from the chart epoch to J2000 first.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "astro/solar_system.h"
#include "catalog/deep_sky_catalog.h"
#include "catalog/magnitude_limits.h"
#include "catalog/star_catalog.h"
#include "lookup/object_information.h"
#include "pm/dos/file_search.h"
#include "pm/win/message_box.h"

namespace vespra::lookup {

inline constexpr int msg_chart_not_valid = 223;
inline constexpr int msg_settings_changed = 255;
inline constexpr int title_search_in_progress = 421;  // "Search in progress...please be patient"

// The search request: the pointer position (chart epoch) and the radius, radians.
struct SearchRequest {
    double ra_rad = 0.0;
    double dec_rad = 0.0;
    double radius_rad = 0.0;
};

// The identification options and the catalogue settings the passes read.
struct IdentifySettings {
    bool skip_solar_system = false;
    bool skip_stars = false;
    bool skip_deep_sky = false;
    bool full_search = false;
    catalog::StarDatabases star_databases{};
    catalog::MagnitudeLimits star_limits{};
    catalog::DeepSkyDatabases deep_sky_databases{};
    catalog::DeepSkyFilter deep_sky_filter{};
};

// What the presenter answers for a shown object.
enum class IdentifyAnswer { find_more, cancel, controls };

class IdentifyPresenter {
public:
    virtual ~IdentifyPresenter() = default;
    // Shows one object (kind != nothing) or the nothing-found page (kind == nothing, every
    // row empty). The answer to the nothing-found page is not used.
    virtual IdentifyAnswer show(const SearchRequest& request, const ObjectInformation& object) = 0;
    // The star and deep-sky passes run (string 421 in the main window's title) or ended.
    virtual void searching(bool /*on*/) {}
};

// The right-ascension window of a search around (ra, dec) with the radius (J2000): the
// whole circle with full_search or when 1.04 radius > pi/2 - |dec|; otherwise
// ra -+ 1.5 w with w = 2 asin(sin(radius/2) / cos dec), each reduced into [0, 2 pi).
// `from` >= `to` means the window wraps through 0 h.
struct RaWindow {
    double from = 0.0;
    double to = 0.0;
};
RaWindow search_ra_window(double ra_rad, double dec_rad, double radius_rad, bool full_search);

// The search radius of a chart: `search_radius_text` (degrees:minutes:seconds) when
// use_search_radius is on, else 1 % of a field of 45 degrees or more, 1.5 % from 15
// degrees, 2 % below.
double search_radius_for(bool use_search_radius, std::string_view search_radius_text, double field_size_rad);

// The radius as the identification window writes it back into `search_radius_text`:
// "%02.0f:%02.0f:%02.0f" degrees, minutes and seconds of arc.
std::string search_radius_text_of(double radius_rad);

// What the search did.
struct IdentifyOutcome {
    int objects_shown = 0;        // objects (not counting the nothing-found page)
    bool cancelled = false;       // the user ended the search on an object
    bool controls = false;        // ... with Controls (open the identification options)
    bool nothing_found_shown = false;
};

// Everything the passes read besides the settings.
struct IdentifySources {
    const pm::FileSearch* files = nullptr;
    pm::MessageBoxes* messages = nullptr;
    // The positions of the last chart (rows referred to the chart epoch), or nullptr when
    // the chart computed no solar system.
    const astro::SolarSystemTable* solar_system = nullptr;
};

// The driver: runs the passes the options leave in, showing each accepted object, and the
// nothing-found page unless the user cancelled on an object.
IdentifyOutcome identify_at(const SearchRequest& request, const IdentifySettings& settings,
                            const CatalogueTextContext& context, const IdentifySources& sources,
                            IdentifyPresenter& presenter);

}  // namespace vespra::lookup
