/*
 * Gathers fields of the program state into the argument structures the lookups take, reading the
 * state without changing it. The functions build on each other: the identification settings
 * include both catalogue selections, and the solar-system table takes its instant, epoch and
 * observer from the text context, so table and information texts agree on them.
 */
#include "shell/lookup_settings.h"

namespace vespra::shell {

catalog::StarDatabases star_databases_of(const ProgramState& s) {
    // The values are matched by position, so their order must follow the declaration of
    // StarDatabases.
    return catalog::StarDatabases{s.db_yale, s.db_star1, s.db_star2, s.db_star3, s.db_sao};
}

catalog::DeepSkyDatabases deep_sky_databases_of(const ProgramState& s) {
    return catalog::DeepSkyDatabases{s.db_ngc, s.db_deepsky1, s.db_deepsky2, s.db_deepsky3};
}

lookup::IdentifySettings identify_settings_of(const ProgramState& s) {
    lookup::IdentifySettings o;
    o.skip_solar_system = s.skip_solar_system;
    o.skip_stars = s.skip_stars;
    o.skip_deep_sky = s.skip_deep_sky;
    o.full_search = s.full_search;
    o.star_databases = star_databases_of(s);
    o.star_limits = catalog::MagnitudeLimits{s.star_limit_mag100, s.bright_limit_on, s.bright_limit_mag100};
    o.deep_sky_databases = deep_sky_databases_of(s);
    catalog::DeepSkyFilter& f = o.deep_sky_filter;
    // The filter carries its own limits, so this must come after the star limits are filled in
    // above.
    f.limits = o.star_limits;
    f.dso_galaxies = s.dso_galaxies;
    f.dso_nebulae = s.dso_nebulae;
    f.dso_open_clusters = s.dso_open_clusters;
    f.dso_globular_clusters = s.dso_globular_clusters;
    f.dso_asterisms = s.dso_asterisms;
    f.dso_dark_nebulae = s.dso_dark_nebulae;
    f.dso_unknown_magnitude = s.dso_unknown_magnitude;
    f.dso_unknown_type = s.dso_unknown_type;
    return o;
}

lookup::CatalogueTextContext text_context_of(const ProgramState& s, pm::WindowId owner) {
    lookup::CatalogueTextContext c;
    c.chart.chart_jd = s.chart_jd;
    // When the epoch follows the chart date, chart_jd is used directly and the stored epoch_jd
    // plays no part.
    c.chart.epoch_jd = s.epoch_is_chart_date ? s.chart_jd : s.epoch_jd;
    c.chart.observer.latitude_rad = s.observer_latitude;
    c.chart.observer.longitude_rad = s.observer_longitude;
    c.chart.observer.height_m = s.height_m;
    c.chart.observer.temperature_c = s.temperature_c;
    c.chart.observer.pressure_mbar = s.pressure_mbar;
    c.proper_motion = s.proper_motion;
    c.owner = owner;
    return c;
}

astro::SolarSystemTable solar_system_of(const ProgramState& s) {
    const lookup::CatalogueTextContext c = text_context_of(s);
    astro::SolarSystemInputs inputs;
    inputs.chart_jd = c.chart.chart_jd;
    inputs.epoch_jd = c.chart.epoch_jd;
    inputs.observer = c.chart.observer;
    inputs.apparent_places = s.apparent_places;
    // Both ends are included, and no setting, not even skip_solar_system, leaves a body of this
    // range out.
    for (int object = astro::first_body_object; object <= astro::last_body_object; ++object)
        inputs.included[static_cast<std::size_t>(object)] = true;
    return astro::compute_solar_system(inputs);
}

}  // namespace vespra::shell
