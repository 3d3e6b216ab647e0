/*
 * Turns chart options from the command line into program state in two stages. take_chart_option
 * first collects them in a ChartOptions, checking --fit and --size at once and keeping the rest as
 * text. After the profile is loaded, apply_chart_settings replays the stored overrides in order
 * through apply_setting, which checks values as it writes them. select_chart comes last, because a
 * constellation is centred for the epoch and instant already in the state. Bad input ends in
 * usage_error, and the code after those calls reads the values without another test, so it relies
 * on usage_error not returning.
 */
#include "chart_options.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "astro/constants.h"
#include "astro/orbital_elements.h"
#include "astro/sexagesimal.h"
#include "catalog/constellations.h"
#include "catalog/national_names.h"
#include "chart/chart_geometry.h"
#include "chart/constellation_regions.h"
#include "pm/dos/file_search.h"
#include "shell/setting_names.h"
#include "shell/typed_values.h"
#include "observation_options.h"

namespace vespra::app {

using shell::ProgramState;

namespace {

std::optional<double> decimal(std::string_view text) { return shell::read_decimal(text); }

std::optional<int> whole(std::string_view text) { return shell::read_whole(text); }

// Both limits belong to the accepted range, so --pressure takes 0 and 2000 themselves.
double decimal_in(std::string_view option, std::string_view text, double low, double high) {
    const std::optional<double> v = decimal(text);
    if (!v || *v < low || *v > high)
        usage_error(std::string(option) + ": '" + std::string(text) + "' is not a number from " +
                    std::to_string(low) + " to " + std::to_string(high));
    return *v;
}

// ---- Setting names --------------------------------------------------------------------

// --ephemeris: the bodies whose tracks are drawn, by name ("none": no tracks).
void select_ephemeris_bodies(ProgramState& s, std::string_view list) {
    // Clearing first makes each --ephemeris replace the profile's bodies and those of an earlier
    // --ephemeris instead of adding to them; "none" stops with everything cleared.
    s.ephemeris_objects.fill(0);
    s.ephemeris_on = 0;
    if (list == "none") return;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        // Without a comma the name was the whole remainder, so the list becomes empty and the loop
        // ends after this name.
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        // Doubled or trailing commas are tolerated: "Mars,,Venus," selects two bodies.
        if (name.empty()) continue;
        // 0 stands for no match, which requires first_body_object to be above 0.
        int found = 0;
        for (int object = astro::first_body_object; object <= astro::last_body_object; ++object)
            if (pm::equal_ignoring_case(astro::solar_system_object_name(object), name)) found = object;
        if (found == 0) usage_error("--ephemeris: unknown body '" + std::string(name) + "' (see --help)");
        s.ephemeris_objects[static_cast<std::size_t>(found)] = 1;
        s.ephemeris_on = 1;
    }
}

pm::ColourIndex colour_named(std::string_view option, std::string_view name, bool sky_only) {
    const std::optional<pm::ColourIndex> colour = shell::colour_named(name, sky_only);
    if (!colour) usage_error(std::string(option) + ": unknown colour '" + std::string(name) + "'");
    return *colour;
}

}  // namespace

bool take_chart_option(int argc, char** argv, int& i, ChartOptions& o) {
    const std::string_view a = argv[i];
    // Leaves i on the value just taken, so the caller's own ++i moves to the next option. The text
    // is not inspected, which lets values with a leading minus such as -5:00 through.
    auto value = [&]() -> std::string {
        if (i + 1 >= argc) usage_error(std::string(a) + " needs a value");
        return argv[++i];
    };
    if (a == "--zenith") {
        o.zenith = true;
    } else if (a == "--horizon") {
        o.horizon = value();
    } else if (a == "--region") {
        // Three separate statements keep the arguments in the order right ascension, declination,
        // field. They are set together, so later code tests region_ra alone.
        o.region_ra = value();
        o.region_dec = value();
        o.region_field = value();
    } else if (a == "--constellation") {
        o.constellation = value();
    } else if (a == "--fit") {
        const std::string f = value();
        if (f != "x" && f != "y") usage_error("--fit: x or y");
        o.fit_y = f == "y";
    } else if (a == "--size") {
        const std::string s = value();
        const std::size_t x = s.find('x');
        // "800x600" splits at the first x into 800 and 600; with no x both halves stay empty and
        // fall into the same error as a bad number.
        const std::optional<int> w = x == std::string::npos ? std::nullopt : whole(std::string_view(s).substr(0, x));
        const std::optional<int> h = x == std::string::npos ? std::nullopt : whole(std::string_view(s).substr(x + 1));
        if (!w || !h || *w < 16 || *h < 16 || *w > 8192 || *h > 8192)
            usage_error("--size: WxH with each from 16 to 8192 pixels");
        o.width = *w;
        o.height = *h;
    } else if (a == "--on" || a == "--off" || a == "--faint" || a == "--bright" || a == "--grid" ||
               a == "--grid-spacing" || a == "--sky" || a == "--background" || a == "--twilight" ||
               a == "--epoch" || a == "--temp" || a == "--pressure" || a == "--height" || a == "--ephemeris" ||
               a == "--ephemeris-interval" || a == "--ephemeris-points" || a == "--dta" || a == "--orb") {
        // The value is stored unchecked. An option added to this list also needs a branch in
        // apply_setting, which passes over names it does not know.
        std::string v = value();
        o.settings.emplace_back(std::string(a), std::move(v));
    } else if (a == "--rectangular" || a == "--circular" || a == "--mirror" || a == "--invert") {
        o.settings.emplace_back(std::string(a), "");
    } else {
        return false;
    }
    return true;
}

void check_chart_options(const ChartOptions& o) {
    // No kind at all is valid and gives the zenith chart in select_chart, so --zenith matters only
    // for this count.
    const int kinds = (o.zenith ? 1 : 0) + (o.horizon ? 1 : 0) + (o.region_ra ? 1 : 0) + (o.constellation ? 1 : 0);
    if (kinds > 1) usage_error("give one of --zenith, --horizon, --region and --constellation");
}

namespace {

void apply_setting(ProgramState& s, const std::string& option, const std::string& v) {
    if (option == "--on" || option == "--off") {
        switch_settings(s, v, option == "--on");
    } else if (option == "--rectangular" || option == "--circular") {
        s.rectangular_chart = option == "--rectangular";
    } else if (option == "--mirror") {
        s.chart_unmirrored = false;
    } else if (option == "--invert") {
        s.chart_inverted = true;
    } else if (option == "--faint") {
        // Limits are held in hundredths of a magnitude: 6.5 becomes 650, and the top value 29.99
        // becomes 2999, well within 16 bits. Rounding matters because 4.35 * 100.0 falls just
        // below 435 and a plain cast would give 434.
        s.star_limit_mag100 = static_cast<std::int16_t>(std::lround(decimal_in(option, v, -2.0, 29.99) * 100.0));
    } else if (option == "--bright") {
        s.bright_limit_mag100 = static_cast<std::int16_t>(std::lround(decimal_in(option, v, -2.0, 25.0) * 100.0));
        // Giving a limit also switches it on, whatever the profile says.
        s.bright_limit_on = true;
    } else if (option == "--grid") {
        if (v != "basic" && v != "full") usage_error("--grid: basic or full");
        s.coordinate_lines = true;
        // The check above left two possible words, so anything but "basic" is "full" here.
        s.coordinate_lines_kind = v == "basic" ? 1 : 2;
    } else if (option == "--grid-spacing") {
        const std::optional<int> n = whole(v);
        if (!n || *n < 1 || *n > 3) usage_error("--grid-spacing: 1, 2 or 3");
        s.grid_spacing = static_cast<std::int16_t>(*n);
    } else if (option == "--sky") {
        s.sky_colour = colour_named(option, v, true);
    } else if (option == "--background") {
        s.background_colour = colour_named(option, v, false);
    } else if (option == "--twilight") {
        const shell::TwilightChoice* t = shell::find_twilight_choice(v);
        if (!t) usage_error("--twilight: none, sunset, civil, nautical or astronomical");
        s.twilight_on = t->on;
        s.twilight_depression = t->depression_deg;
    } else if (option == "--epoch") {
        apply_epoch_option(s, v);
    } else if (option == "--ephemeris") {
        select_ephemeris_bodies(s, v);
    } else if (option == "--ephemeris-interval") {
        // Negative intervals are accepted; 36525 days is one Julian century.
        s.ephemeris_interval_days = decimal_in(option, v, -36525.0, 36525.0);
    } else if (option == "--ephemeris-points") {
        const std::optional<int> n = whole(v);
        if (!n || *n < 1 || *n > 999) usage_error("--ephemeris-points: a number from 1 to 999");
        s.ephemeris_points = *n;
    } else if (option == "--dta") {
        // An empty argument gets past take_chart_option, which only checks that an argument is
        // present, so it is refused here.
        if (v.empty()) usage_error("--dta needs a file name");
        s.user_dta_file = v;
        s.show_user_dta = true;
    } else if (option == "--orb") {
        if (v.empty()) usage_error("--orb needs a file name");
        s.user_orb_file = v;
        s.show_user_orb = true;
    } else if (option == "--temp") {
        s.temperature_c = decimal_in(option, v, -100.0, 100.0);
    } else if (option == "--pressure") {
        s.pressure_mbar = decimal_in(option, v, 0.0, 2000.0);
    } else if (option == "--height") {
        s.height_m = decimal_in(option, v, -1000.0, 100000.0);
    }
}

// A constellation by abbreviation, Latin, English or national name; 0 when none.
int constellation_named(const std::string& text, const pm::FileSearch& search) {
    // National names are tried only when the first lookup finds nothing, so on a clash the first
    // lookup wins.
    const int n = catalog::find_constellation(text);
    return n != 0 ? n : catalog::find_constellation_by_national_name(search, text);
}

}  // namespace

void select_chart(ProgramState& s, const ChartOptions& o, const pm::FileSearch& search) {
    if (o.horizon) {
        constexpr std::string_view names[] = {"north", "east", "south", "west"};
        for (int k = 0; k < 4; ++k)
            if (*o.horizon == names[k]) {
                // Relies on the four horizon kinds being consecutive numbers in the order of
                // names: "south" gives kind_horizon_north + 2.
                s.plot_command = static_cast<std::uint16_t>(chart::kind_horizon_north + k);
                return;
            }
        usage_error("--horizon: north, east, south or west");
    }
    // Used by region and constellation charts alike; a horizon chart has already returned, so
    // --fit has no effect on it.
    const std::uint16_t region_kind = o.fit_y ? chart::kind_region_y_size : chart::kind_region_x_size;
    if (o.region_ra) {
        const std::optional<double> ra = astro::parse_hms_strict(*o.region_ra);
        const std::optional<double> dec = astro::parse_dms_strict(*o.region_dec);
        const std::optional<double> field = astro::parse_dms_strict(*o.region_field);
        // 24 h is refused because it is the same direction as 0 h, while both poles are valid
        // declinations below.
        if (!ra || *ra < 0.0 || *ra >= astro::two_pi) usage_error("--region: right ascension h:m:s from 0 to 24 h");
        if (!dec || *dec < -astro::half_pi || *dec > astro::half_pi)
            usage_error("--region: declination d:m:s from -90 to +90 degrees");
        // The tiny tolerance lets 0:00:01 pass even when its conversion to radians rounds slightly
        // below one arcsecond.
        if (!field || *field < astro::arcseconds_to_radians * (1.0 - 1e-9) ||
            *field > 320.0 * astro::degrees_to_radians)
            usage_error("--region: field size d:m:s from 0:00:01 to 320:00:00");
        // The state is written only after all three values have passed, so a bad field size cannot
        // leave a half-changed region.
        s.region_ra = *ra;
        s.region_dec = *dec;
        s.region_field = *field;
        s.region_set = true;
        // The typed text is kept beside the radians; the constellation branch below sets only the
        // numbers.
        s.region_ra_text = *o.region_ra;
        s.region_dec_text = *o.region_dec;
        s.region_field_text = *o.region_field;
        s.plot_command = region_kind;
        return;
    }
    if (o.constellation) {
        const int n = constellation_named(*o.constellation, search);
        // With the epoch of date the chart's own instant serves as the epoch, so chart_jd must be
        // set before this call.
        const double epoch_jd = s.epoch_is_chart_date ? s.chart_jd : s.epoch_jd;
        const std::optional<chart::ConstellationRegion> r = chart::constellation_region_at_epoch(n, epoch_jd);
        // An unknown name and a constellation without a region end in the same message.
        if (n == 0 || !r) usage_error("--constellation: unknown constellation '" + *o.constellation + "'");
        const double ra = r->centre_ra_rad;
        const double dec = r->centre_dec_rad;
        s.region_ra = ra;
        s.region_dec = dec;
        s.region_field = r->field_size_rad;
        s.region_set = true;
        s.plot_command = region_kind;
        return;
    }
    s.plot_command = o.fit_y ? chart::kind_zenith_y_size : chart::kind_zenith_x_size;
}

void apply_chart_settings(ProgramState& s, const ChartOptions& o) {
    // Order matters when options touch the same setting: after "--rectangular --circular" the
    // chart is circular.
    for (const auto& [option, value] : o.settings) apply_setting(s, option, value);
}

}  // namespace vespra::app
