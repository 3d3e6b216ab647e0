/*
 * Connects the chart module's animation loop to the desktop's drawing code. run_chart_animation
 * gathers the settings, hands the loop a DesktopAnimationPasses object and afterwards copies the
 * results into ProgramState. The loop calls that object to change the instant or field, move the
 * centre and draw; these calls share the request's reductions, the chart geometry, the sky colour
 * and the table of solar-system positions. The order therefore matters: recentre and the drawing
 * calls use whatever set_instant and set_field stored last.
 */
#include "shell/animation_driver.h"

#include <cstdio>

#include "astro/constants.h"
#include "astro/orbital_elements.h"
#include "astro/pluto_position.h"
#include "astro/precession.h"
#include "astro/sidereal_time.h"
#include "astro/sky_colour.h"
#include "chart/chart_frame.h"
#include "chart/coordinate_lines.h"
#include "chart/projection.h"
#include "shell/chart_request.h"

namespace vespra::shell {

namespace {

// The Sun's depth below the horizon, in degrees, that conventionally bounds civil twilight.
constexpr int civil_twilight_deg = 6;

// Sums over all frames, so a star drawn in ten frames counts ten times; one failed frame marks the
// whole run as failed.
void add(ChartDriverResult& total, const chart::StarPlotResult& r) {
    total.failed = total.failed || r.failed;
    total.stars_drawn += r.stars_drawn;
    total.records_read += r.records_read;
}

// Holds references to nearly everything it is given, including the settings and parts, so those
// must outlive it. The program state is only read here; geometry and request are changed in place,
// where the loop sees the changes.
class DesktopAnimationPasses final : public chart::AnimationPasses {
public:
    DesktopAnimationPasses(pm::PresentationSpace& ps, bool sky_chart, pm::ColourIndex sky_colour,
                           const chart::WindowRect& window, pm::Fixed scale, chart::PlotRequest& request,
                           ChartDriverContext& context, const AnimationFrameParts& parts,
                           const chart::AnimationSettings& settings, ChartDriverResult& result)
        : ps_(ps), sky_chart_(sky_chart), sky_colour_(sky_colour), window_(window), scale_(scale),
          request_(request), context_(context), s_(*context.state), g_(*context.geometry), parts_(parts),
          settings_(settings), result_(result), limit_mag100_(parts.stars.star_limit_mag100),
          table_(s_.solar_system_table) {}

    void draw_frame_content(bool first_frame) override {
        // Photographic frames add just stars and bodies on top of what is there, which is how the
        // trails build up. Full frames also repeat the line tables, except in the first frame, and
        // the coordinate lines. Each stage asks continues() before it draws, so a cancelled plot
        // ends quickly.
        const bool full = !settings_.photographic;
        if (!first_frame && full) draw_line_tables();
        draw_stars(first_frame);
        if (full && s_.coordinate_lines && request_.continues())
            chart::draw_coordinate_lines(ps_, g_, request_, s_.coordinate_lines_kind, context_.grid_step_rad,
                                         context_.grid_step_rad, false, s_.suppress_interim_refresh);
        if (request_.continues()) draw_solar_system(first_frame);
    }

    void set_instant(double chart_jd) override {
        const chart::ChartReductions& r = request_.reductions;
        // With epoch_is_chart_date the epoch moves along with every instant; otherwise the epoch
        // of the previous reductions is carried on unchanged. It is taken before the assignment
        // below, since r refers to the very object being replaced.
        const double epoch_jd = s_.epoch_is_chart_date ? chart_jd : r.epoch_jd;
        request_.reductions = chart::prepare_chart_reductions(chart_jd, epoch_jd, r.observer, r.precess_to_epoch,
                                                              r.apparent_places, r.proper_motion);
        // Without forced twilight the sky keeps the colour passed at construction, whatever the
        // instant.
        if (s_.sim_force_twilight)
            sky_colour_ = astro::sky_colour_from_sun(chart_jd, r.observer, civil_twilight_deg, s_.sky_colour).colour;
    }

    void set_field(double field_size_rad, std::int16_t star_limit_mag100) override {
        g_.field_size = field_size_rad;
        limit_mag100_ = star_limit_mag100;
        // The declination window depends on field and centre, so each change of either in this
        // class is followed by this call; otherwise stars would be chosen for the previous frame's
        // area.
        chart::compute_dec_window(g_);
    }

    bool recentre() override {
        // A zoom keeps its centre, and so does a chart in alt_az_mode.
        if (!settings_.simulation || g_.alt_az_mode) return true;
        const chart::ChartReductions& r = request_.reductions;
        if (locked()) {
            astro::SolarSystemInputs inputs = solar_system_inputs();
            // The followed body is computed even if the user has left it out of the chart, because
            // its row supplies the new centre.
            inputs.included[static_cast<std::size_t>(locked_object())] = true;
            table_ = astro::compute_solar_system(inputs, table_);
            const astro::SolarSystemRow& row = table_.rows[static_cast<std::size_t>(locked_object())];
            // Out of range there is no usable place to follow: the user is told, false is returned
            // and the centre stays where it was.
            if (locked_object() == astro::object_pluto && row.delta > astro::pluto_out_of_range_test) {
                context_.messages->show_message(0, msg_pluto_out_of_range, pm::MB_MOVEABLE_OK, true);
                return false;
            }
            g_.centre_ra = row.ra_rad;
            g_.centre_dec = row.dec_rad;
            chart::compute_dec_window(g_);
        } else if (!chart::is_region_kind(request_.chart_kind)) {
            // A zenith chart stays on the zenith: the local sidereal time and the latitude,
            // carried to the chart's epoch as at the start of the plot.
            double ra = astro::local_sidereal_time(r.chart_jd, r.observer.longitude_rad);
            double dec = r.observer.latitude_rad;
            // Sidereal time and latitude give the zenith for the equinox of the chart's instant.
            // When the epoch is that same instant there is nothing to carry over.
            if (r.epoch_jd != r.chart_jd) astro::precess_equatorial(r.chart_jd, r.epoch_jd, ra, dec);
            g_.centre_ra = ra;
            g_.centre_dec = dec;
            chart::compute_dec_window(g_);
        }
        return true;
    }

    void redraw_frame() override {
        chart::FrameOptions f;
        f.cross_wire = s_.cross_wire;
        f.chart_inverted = s_.chart_inverted;
        f.chart_unmirrored = s_.chart_unmirrored;
        f.background_colour = s_.background_colour;
        f.sky_colour = sky_colour_;
        // The window around the chart as at the start of the plot, so that nothing of an
        // earlier frame stays beside the chart's edge.
        ps_.set_colour(s_.background_colour);
        ps_.set_mix(pm::FM_OVERPAINT);
        ps_.move(pm::Point{window_.left, window_.bottom});
        // The right and top edges of the window lie outside it, while the box includes its corner:
        // a window from 0 to 640 is filled up to 639.
        ps_.box(pm::DRO_FILL, pm::Point{window_.right - 1, window_.top - 1});
        if (sky_chart_)
            chart::draw_frame(ps_, g_, window_, scale_, request_.chart_kind, f);
        else
            chart::draw_horizon_frame(ps_, g_, window_, scale_, request_.chart_kind, f, false);
    }

    const astro::SolarSystemTable& table() const { return table_; }
    bool solar_system_computed() const { return solar_computed_; }

private:
    // A lock counts only in a simulation of a region chart; a zenith chart follows the zenith
    // instead. The upper bound on locked_body keeps locked_object() at or below last_body_object,
    // and so inside the table.
    bool locked() const {
        return settings_.simulation && s_.lock_on_planet && s_.locked_body < astro::last_body_object &&
               chart::is_region_kind(request_.chart_kind);
    }
    // locked_body is one less than the object number: 0 means object 1.
    int locked_object() const { return s_.locked_body + 1; }

    astro::SolarSystemInputs solar_system_inputs() const {
        astro::SolarSystemInputs in;
        const chart::ChartReductions& r = request_.reductions;
        in.chart_jd = r.chart_jd;
        in.epoch_jd = r.epoch_jd;
        in.observer = r.observer;
        in.apparent_places = r.apparent_places;
        std::array<bool, astro::last_body_object + 1> ephemeris{};
        // Only the value 1 selects an object for the ephemeris; any other value leaves it out.
        for (int object = astro::first_body_object; object <= astro::last_body_object; ++object)
            ephemeris[static_cast<std::size_t>(object)] = s_.ephemeris_objects[static_cast<std::size_t>(object)] == 1;
        in.included = astro::solar_system_inclusion(request_.simulation_running, s_.include_solar_system, ephemeris);
        return in;
    }

    void draw_line_tables() {
        // Boundaries and Milky Way are drawn with the constellation names switched off; only the
        // figures use the options as given, so names are not written several times over each
        // other.
        chart::LineTableOptions plain = parts_.line_options;
        plain.constellation_full_names = false;
        plain.constellation_abbreviations = false;
        if (parts_.boundaries != nullptr && request_.continues())
            chart::draw_line_table(ps_, g_, request_, *parts_.boundaries, true, false, plain);
        if (parts_.figures != nullptr && request_.continues())
            chart::draw_line_table(ps_, g_, request_, *parts_.figures, parts_.figure_lines, false, parts_.line_options);
        if (parts_.milky_way != nullptr && request_.continues())
            chart::draw_line_table(ps_, g_, request_, *parts_.milky_way, true, false, plain);
    }

    void draw_stars(bool first_frame) {
        if (!request_.continues()) return;
        // A copy, because limit and sky colour may differ from frame to frame while parts_ must
        // keep its starting values.
        chart::StarPlotOptions o = parts_.stars;
        o.star_limit_mag100 = limit_mag100_;
        o.sky_colour = sky_colour_;
        // After the first frame the screen shows finished frames only: no interim repaints
        // during a zoom or a full-refresh simulation (a photographic one shows its trails grow).
        if (!first_frame && (!settings_.simulation || !settings_.photographic)) o.suppress_interim_refresh = true;
        add(result_, chart::plot_stars(ps_, g_, request_, o, *context_.files, *context_.messages, g_.ra_from, g_.ra_to));
    }

    void draw_solar_system(bool first_frame) {
        const bool locked_simulation = locked();
        // A followed body is reason enough to go on, even with the solar system and the ephemeris
        // both switched off.
        if (!s_.include_solar_system && s_.ephemeris_on != 1 && !locked_simulation) return;
        chart::SolarSystemPlotOptions o = parts_.bodies;
        o.sky_colour = sky_colour_;
        const astro::SolarSystemInputs inputs = solar_system_inputs();
        // Stored rows are reused when they already fit the instant. A zoom does not move in time,
        // so one computation serves its later frames; in a locked simulation recentre has just
        // computed the table. The first frame, and every frame of an unlocked simulation, computes
        // anew.
        const bool stored = (!settings_.simulation && solar_computed_) || (locked_simulation && !first_frame);
        if (stored) {
            for (int object = astro::first_body_object; object <= astro::last_body_object && request_.continues();
                 ++object) {
                // The second test lets the followed body through although the inclusion flags may
                // leave it out.
                if (!inputs.included[static_cast<std::size_t>(object)] && object != locked_object()) continue;
                astro::SolarSystemRow& row = table_.rows[static_cast<std::size_t>(object)];
                if (!row.computed) continue;
                // Here an out-of-range Pluto is passed over without a message, unlike in recentre.
                if (object == astro::object_pluto && row.delta > astro::pluto_out_of_range_test) continue;
                row.visible = chart::draw_body(ps_, g_, request_, o, table_, object, 0, {}, row, pixels_) != 0;
            }
        } else {
            table_ = chart::plot_solar_system(ps_, g_, request_, o, inputs, table_, pixels_);
            solar_computed_ = true;
        }
    }

    pm::PresentationSpace& ps_;
    bool sky_chart_;
    pm::ColourIndex sky_colour_;
    chart::WindowRect window_;
    pm::Fixed scale_;
    chart::PlotRequest& request_;
    ChartDriverContext& context_;
    const ProgramState& s_;
    chart::ChartGeometry& g_;
    const AnimationFrameParts& parts_;
    const chart::AnimationSettings& settings_;
    ChartDriverResult& result_;
    std::int16_t limit_mag100_;
    // Starts from s_, so it must stay declared after it: members are initialised in order of
    // declaration.
    astro::SolarSystemTable table_;
    chart::BodyPixelPositions pixels_{};
    // Set only by a full computation in draw_solar_system, not by recentre; it decides whether the
    // table goes back to the program state.
    bool solar_computed_ = false;
};

}  // namespace

chart::AnimationSettings animation_settings_of(const ProgramState& s, const chart::PlotRequest& request) {
    chart::AnimationSettings a;
    a.simulation = request.simulation_running;
    // The two animations keep separate modes, and the request decides which one counts, not the
    // menu flags.
    a.photographic = request.simulation_running ? s.sim_mode == chart::sim_mode_photographic
                                                : s.zoom_mode == chart::zoom_mode_photographic;
    a.sim_cycles = s.sim_cycles;
    // The loop gets exactly -1 or +1; a stored 0 runs forward.
    a.sim_direction = s.sim_direction < 0 ? -1 : +1;
    a.sim_step_days = chart::simulation_step_days(s.sim_step_days, s.sim_step_hours, s.sim_step_minutes);
    a.zoom_command = request.zoom_command;
    a.zoom_ratio = s.zoom_ratio;
    a.zoom_steps = s.zoom_steps;
    a.zoom_mag_step10 = s.zoom_mag_step10;
    a.zoom_demo_mode = s.zoom_demo_mode;
    a.zoom_keep_trails = s.zoom_keep_trails;
    return a;
}

// Example: 0.0174533 radians gives "1.000".
std::string zoom_field_text(double field_size_rad) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", field_size_rad * astro::radians_to_degrees);
    return text;
}

void run_chart_animation(pm::PresentationSpace& ps, bool sky_chart, pm::ColourIndex sky_colour,
                         const chart::WindowRect& window, pm::Fixed scale, chart::PlotRequest& request,
                         ChartDriverContext& context, const AnimationFrameParts& parts, ChartDriverResult& result) {
    ProgramState& s = *context.state;
    const chart::AnimationSettings settings = animation_settings_of(s, request);
    DesktopAnimationPasses passes(ps, sky_chart, sky_colour, window, scale, request, context, parts, settings,
                                  result);
    result.animation = chart::run_animation_loop(request, settings, *context.geometry, request.reductions.chart_jd,
                                                 parts.stars.star_limit_mag100, passes);
    // If no frame computed the solar system, the table stored earlier and its flag stay untouched.
    if (passes.solar_system_computed()) {
        s.solar_system_table = passes.table();
        s.solar_system_computed = true;
    }
    // After a zoom the region takes the field at which the loop ended, also when it stopped early,
    // so value and text match the chart last reached.
    if (!settings.simulation && request.zoom_command != 0) {
        s.region_field = result.animation.field_size;
        s.region_field_text = zoom_field_text(result.animation.field_size);
    }
}

}  // namespace vespra::shell
