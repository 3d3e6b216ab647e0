/*
 * Turns the program state into a plot request just before a chart is drawn. The steps build on
 * each other: the clock refresh comes first because the reductions are built from chart_jd, and
 * the centre is then computed with those reductions. The geometry goes into the state's own
 * chart_geometry, while the request receives the reductions, window, kind and flags.
 */
#include "shell/chart_request.h"

#include "astro/constants.h"
#include "astro/horizontal.h"
#include "astro/julian_day.h"
#include "astro/precession.h"
#include "astro/refraction.h"
#include "astro/sidereal_time.h"
#include "chart/projection.h"
#include "shell/typed_values.h"

namespace vespra::shell {

// The refraction is added once for each end of the diameter: were it 0.01 rad, the field would be
// pi + 0.02, about 3.162 rad.
double full_sky_field_size(const ProgramState& s) {
    return astro::pi + 2.0 * astro::refraction(0.0, s.temperature_c, s.pressure_mbar);
}

bool refresh_time_for_plot(ProgramState& s, pm::MessageBoxes& messages, const ClockSource& clock) {
    // A locked time is still refreshed when auto_refresh is on and time_refreshed is not yet set;
    // otherwise the lock leaves the instant alone and counts as success.
    if (s.lock_date_time && !(s.auto_refresh && !s.time_refreshed)) return true;
    return refresh_observation_time(s, messages, clock);
}

chart::ChartReductions chart_reductions_of(const ProgramState& s) {
    astro::Observer observer;
    observer.latitude_rad = s.observer_latitude;
    observer.longitude_rad = s.observer_longitude;
    observer.height_m = s.height_m;
    observer.temperature_c = s.temperature_c;
    observer.pressure_mbar = s.pressure_mbar;
    const double epoch_jd = s.epoch_is_chart_date ? s.chart_jd : s.epoch_jd;
    const bool precess = s.precess_to_epoch || epoch_needs_precession(false, epoch_jd, s.proper_motion);
    return chart::prepare_chart_reductions(s.chart_jd, epoch_jd, observer, precess, s.apparent_places,
                                           s.proper_motion);
}

namespace {

// Carries a position of the equinox of date to the chart's epoch.
void date_to_epoch(const chart::ChartReductions& r, double& ra, double& dec) {
    // An exact comparison is enough: chart_reductions_of passes the same chart_jd for both
    // instants when the epoch is the chart date.
    if (r.epoch_jd == r.chart_jd) return;
    astro::precess_equatorial(r.chart_jd, r.epoch_jd, ra, dec);
}

// Relies on the horizon kinds being numbered consecutively in quarter turns from north: the kind
// two above it gives 2 * pi/2 = pi.
double horizon_view_azimuth(std::uint16_t kind) {
    return (kind - chart::kind_horizon_north) * astro::half_pi;
}

}  // namespace

void set_chart_centre(ProgramState& s, chart::ChartGeometry& g, std::uint16_t kind,
                      const chart::ChartReductions& r) {
    s.plot_command = kind;
    g.plot_command = kind;
    g.rectangular_chart = s.rectangular_chart;
    g.x_sign = s.chart_unmirrored ? +1 : -1;
    g.y_sign = s.chart_inverted ? +1 : -1;
    // The state's geometry is reused from plot to plot, so flags set for an earlier horizon or
    // region chart must be cleared before the branches below.
    g.horizon_chart = false;
    g.alt_az_mode = false;
    g.half_disc_frame = false;
    s.region_chart = chart::is_region_kind(kind);
    if (chart::is_region_kind(kind)) {
        g.centre_ra = s.region_ra;
        g.centre_dec = s.region_dec;
        g.field_size = s.region_field;
        if (s.region_alt_az) {
            // A region found from a horizon view keeps the horizon's layout: altitude up,
            // centred on the region's (refracted) altitude and azimuth at the chart instant.
            g.alt_az_mode = true;
            const chart::SkyPoint h = chart::epoch_to_horizontal(r, s.region_ra, s.region_dec);
            g.centre_az = h.lon;
            g.centre_alt = h.lat;
        }
        // The region's centre and field are used as stored; going on would overwrite the field
        // size and precess the centre.
        return;
    }
    g.field_size = full_sky_field_size(s);
    if (chart::is_horizon_kind(kind)) {
        g.alt_az_mode = true;
        g.horizon_chart = true;
        g.centre_az = horizon_view_azimuth(kind);
        g.centre_alt = 0.0;
        const astro::EquatorialPosition eq = astro::horizontal_to_equatorial(
            s.chart_jd, 0.0, g.centre_az, s.observer_latitude, s.observer_longitude);
        g.centre_ra = eq.ra_rad;
        g.centre_dec = eq.dec_rad;
    } else {
        g.centre_ra = astro::local_sidereal_time(s.chart_jd, s.observer_longitude);
        g.centre_dec = s.observer_latitude;
    }
    date_to_epoch(r, g.centre_ra, g.centre_dec);
}

bool prepare_chart_request(ProgramState& s, chart::PlotRequest& request, chart::PlotWindow* window,
                           std::uint16_t kind, pm::MessageBoxes& messages, const ClockSource& clock) {
    // Invalid place texts are reported and the chart is drawn all the same, from the last
    // place and instant that were valid.
    refresh_time_for_plot(s, messages, clock);
    // Must follow the refresh and precede set_chart_centre, which precesses the centre with these
    // reductions.
    request.reductions = chart_reductions_of(s);
    set_chart_centre(s, s.chart_geometry, kind, request.reductions);
    request.window = window;
    request.chart_kind = kind;
    request.simulation_running = s.simulation_on;
    request.zoom_command = static_cast<std::uint16_t>(s.zoom_command);
    request.plot_continue.store(true);
    return true;
}

}  // namespace vespra::shell
