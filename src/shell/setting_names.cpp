/*
 * Maps fixed names to program-state switches, twilight settings and colours, and puts a name to
 * the sky for a given Sun altitude. The lookups walk constant tables from the front and compare
 * exactly, so case matters, and a miss comes back as nullptr or nullopt for the caller to handle.
 * Pointers and spans handed out refer to static tables and stay valid for the whole run. The sky
 * description takes its twilight limits from the same table as the twilight setting, so a change
 * there moves both.
 */
#include "shell/setting_names.h"

namespace vespra::shell {
namespace {

using S = ProgramState;

// Pairs a name with a pointer to member, so that one generic path can read or set a switch as
// state.*f.member. The names equal the members' own spelling and must stay unique, because the
// search returns the first match.
constexpr FlagSettingName flag_settings[] = {
    {"rectangular_chart", &S::rectangular_chart},
    {"chart_inverted", &S::chart_inverted},
    {"chart_unmirrored", &S::chart_unmirrored},
    {"spectral_colours", &S::spectral_colours},
    {"cross_wire", &S::cross_wire},
    {"coordinate_lines", &S::coordinate_lines},
    {"include_deep_sky", &S::include_deep_sky},
    {"highlight_photos", &S::highlight_photos},
    {"milky_way", &S::milky_way},
    {"constellation_lines", &S::constellation_lines},
    {"constellation_boundaries", &S::constellation_boundaries},
    {"constellation_full_names", &S::constellation_full_names},
    {"constellation_abbreviations", &S::constellation_abbreviations},
    {"star_common_names", &S::star_common_names},
    {"star_bayer", &S::star_bayer},
    {"star_flamsteed", &S::star_flamsteed},
    {"star_catalogue_numbers", &S::star_catalogue_numbers},
    {"deep_sky_names", &S::deep_sky_names},
    {"deep_sky_catalogue_names", &S::deep_sky_catalogue_names},
    {"label_declutter", &S::label_declutter},
    {"db_yale", &S::db_yale},
    {"db_sao", &S::db_sao},
    {"db_star1", &S::db_star1},
    {"db_star2", &S::db_star2},
    {"db_star3", &S::db_star3},
    {"db_ngc", &S::db_ngc},
    {"db_deepsky1", &S::db_deepsky1},
    {"db_deepsky2", &S::db_deepsky2},
    {"db_deepsky3", &S::db_deepsky3},
    {"dso_galaxies", &S::dso_galaxies},
    {"dso_nebulae", &S::dso_nebulae},
    {"dso_open_clusters", &S::dso_open_clusters},
    {"dso_globular_clusters", &S::dso_globular_clusters},
    {"dso_asterisms", &S::dso_asterisms},
    {"dso_dark_nebulae", &S::dso_dark_nebulae},
    {"dso_unknown_magnitude", &S::dso_unknown_magnitude},
    {"dso_unknown_type", &S::dso_unknown_type},
    {"apparent_places", &S::apparent_places},
    {"proper_motion", &S::proper_motion},
    {"suppress_interim_refresh", &S::suppress_interim_refresh},
    {"full_search", &S::full_search},
    {"bright_limit_on", &S::bright_limit_on},
    {"twilight_on", &S::twilight_on},
    {"include_solar_system", &S::include_solar_system},
    {"planet_names", &S::planet_names},
    {"invert_overlay_colour", &S::invert_overlay_colour},
    {"plot_default_dta", &S::plot_default_dta},
    {"plot_default_orb", &S::plot_default_orb},
};

// "sunset" is on with a depression of 0 while "none" is off, so test `on` and not the number. The
// entries "civil", "nautical" and "astronomical" must remain: sky_state_name dereferences their
// lookups without a test.
constexpr TwilightChoice twilight_table[] = {
    {"none", false, 999}, {"sunset", true, 0}, {"civil", true, 6}, {"nautical", true, 12}, {"astronomical", true, 18},
};

struct ColourName {
    std::string_view name;
    pm::ColourIndex colour;
};

// Names are a single lower-case word: "darkblue" is found, "dark_blue" is not.
constexpr ColourName colour_names[] = {
    {"white", pm::CLR_WHITE},         {"black", pm::CLR_BLACK},         {"blue", pm::CLR_BLUE},
    {"red", pm::CLR_RED},             {"pink", pm::CLR_PINK},           {"green", pm::CLR_GREEN},
    {"cyan", pm::CLR_CYAN},           {"yellow", pm::CLR_YELLOW},       {"darkgray", pm::CLR_DARKGRAY},
    {"darkblue", pm::CLR_DARKBLUE},   {"darkred", pm::CLR_DARKRED},     {"darkpink", pm::CLR_DARKPINK},
    {"darkgreen", pm::CLR_DARKGREEN}, {"darkcyan", pm::CLR_DARKCYAN},   {"brown", pm::CLR_BROWN},
    {"palegray", pm::CLR_PALEGRAY},
};

// The Sun's upper limb touches the horizon at a refracted centre altitude of -16'.
constexpr double sunset_altitude_deg = -0.27;

}  // namespace

std::span<const FlagSettingName> flag_setting_names() { return flag_settings; }

const FlagSettingName* find_flag_setting(std::string_view name) {
    for (const FlagSettingName& f : flag_settings)
        if (f.name == name) return &f;
    return nullptr;
}

std::span<const TwilightChoice> twilight_choices() { return twilight_table; }

const TwilightChoice* find_twilight_choice(std::string_view name) {
    for (const TwilightChoice& t : twilight_table)
        if (t.name == name) return &t;
    return nullptr;
}

// The limits are tried from the highest altitude down, and each test relies on those before it
// having failed, so the order must stay. An altitude of -0.27 is still "day", -3 is civil, -10
// nautical, -15 astronomical and -20 "night". A NaN fails every comparison and also gives "night".
std::string_view sky_state_name(double sun_altitude_deg) {
    if (sun_altitude_deg >= sunset_altitude_deg) return "day";
    // The table holds degrees below the horizon as positive numbers, so the value is negated to
    // make an altitude. The limit itself, here -6, still counts as civil.
    if (sun_altitude_deg >= -find_twilight_choice("civil")->depression_deg) return "civil twilight";
    if (sun_altitude_deg >= -find_twilight_choice("nautical")->depression_deg) return "nautical twilight";
    if (sun_altitude_deg >= -find_twilight_choice("astronomical")->depression_deg) return "astronomical twilight";
    return "night";
}

std::optional<pm::ColourIndex> colour_named(std::string_view name, bool sky_only) {
    for (const ColourName& c : colour_names)
        if (c.name == name) {
            // The record check in reset_settings_outside_ranges keeps its own list of these four
            // sky colours. A colour added here but not there would be put back to the default at
            // the next load.
            const bool sky_choice = c.colour == pm::CLR_WHITE || c.colour == pm::CLR_BLACK ||
                                    c.colour == pm::CLR_DARKBLUE || c.colour == pm::CLR_DARKCYAN;
            // With sky_only a known colour such as "red" gives the same empty result as an unknown
            // name, so the caller cannot tell the two apart.
            if (sky_only && !sky_choice) return std::nullopt;
            return c.colour;
        }
    return std::nullopt;
}

}  // namespace vespra::shell
