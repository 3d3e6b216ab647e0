/*
 * Turns pointer events over the plotted chart into sky positions, measured angles, region
 * selections and object look-ups. Each event is first checked against the plot's window size, then
 * its pel is converted with the geometry and reductions of the plotted chart, so later changes to
 * the settings do not shift the answer. Button 1 drags measure and can record positions in
 * USER.DTA, button 2 drags choose the centre and field of a new plot, and a double click calls the
 * identify function. The line and circle are drawn in exclusive-or, so each must be erased from
 * the same start and current points before these change.
 */
#include "shell/pointer_interactions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/horizontal.h"
#include "astro/precession.h"
#include "astro/refraction.h"
#include "astro/sexagesimal.h"
#include "chart/projection.h"
#include "lookup/identify.h"
#include "pm/dos/output_file.h"

namespace vespra::shell {

namespace {

// Text beyond 199 characters is cut off by snprintf. Arguments pass through C varargs, so strings
// must be given as char pointers, not std::string.
template <class... Args>
std::string format(const char* fmt, Args... args) {
    char text[200];
    std::snprintf(text, sizeof text, fmt, args...);
    return text;
}

// The colour the figures are drawn with in exclusive-or: it turns the dark sky light.
constexpr pm::ColourIndex figure_colour = pm::CLR_WHITE;
// In radians; the smallest field a region drag can yield.
constexpr double one_arcsecond = astro::arcseconds_to_radians;

}  // namespace

// The signs undo the chart's mirroring and inversion. An alt-az chart uses -1 for both: with
// centre_x 400 and px 450, dx is -1 * (400 - 450) = 50. One pair of coordinates comes straight
// from the projection and the other is derived from it.
PointerSky pointer_sky_at(const chart::ChartGeometry& g, const chart::ChartReductions& r, int px, int py) {
    const bool alt_az = g.alt_az_mode;
    const int sx = alt_az ? -1 : g.x_sign;
    const int sy = alt_az ? -1 : g.y_sign;
    const double dx = sx * (g.centre_x - px);
    const double dy = sy * (g.centre_y - py);
    const chart::SkyPoint p = chart::chart_to_sky(g, dx, dy, alt_az);
    PointerSky sky;
    if (alt_az) {
        sky.az = p.lon;
        sky.alt = p.lat;
        // The chart shows refracted altitudes; the sky position lies lower by the refraction.
        const double t = r.observer.temperature_c, mbar = r.observer.pressure_mbar;
        double true_alt = p.lat - astro::refraction(p.lat, t, mbar);
        // The first pass takes the refraction at the apparent altitude, the second at the better
        // estimate. Both subtract from p.lat, so the corrections do not add up: with 0.10 degrees
        // at an apparent 5.00 the estimate is 4.90, and if refraction there is 0.11 the result is
        // 4.89. sky.alt keeps the apparent value.
        true_alt = p.lat - astro::refraction(true_alt, t, mbar);
        const astro::EquatorialPosition e = astro::horizontal_to_equatorial(r.chart_jd, true_alt, p.lon, r.observer);
        sky.ra = e.ra_rad;
        sky.dec = e.dec_rad;
        // The conversion above gives a position for the chart's date, while sky.ra and sky.dec are
        // wanted for the chart's epoch, as in the other branch. The call changes both in place.
        if (r.epoch_jd != r.chart_jd) astro::precess_equatorial(r.chart_jd, r.epoch_jd, sky.ra, sky.dec);
    } else {
        sky.ra = p.lon;
        sky.dec = p.lat;
        const chart::SkyPoint h = chart::epoch_to_horizontal(r, p.lon, p.lat);
        sky.az = h.lon;
        sky.alt = h.lat;
    }
    return sky;
}

bool chart_valid_for_pointer(const ProgramState& state, const PlotSession& session, int client_width,
                             int client_height) {
    if (!state.chart_exists.load() && state.plot_busy != plot_ended) return false;
    const chart::WindowRect& w = session.chart_window;
    // After a resize the pels no longer match the geometry the chart was laid out with, so any
    // difference in size makes it invalid until the next plot.
    return w.right - w.left == client_width && w.top - w.bottom == client_height;
}

std::string position_text(const PointerSky& s) {
    // Right ascension goes from radians to hours by 12/pi, so pi/2 shows as 6.00 hr.
    return format("Dec: %.2f\xF8  RA: %.2f hr  <->  Alt: %.1f\xF8  Azm: %.1f\xF8", s.dec * astro::radians_to_degrees,
                  s.ra * 12.0 / astro::pi, s.alt * astro::radians_to_degrees, s.az * astro::radians_to_degrees);
}

std::string angle_text(double angle_rad) {
    const astro::Dms d = astro::radians_to_dms(angle_rad);
    return format("Angle is: %3.0f\xF8:%02.0f':%02.0f\" ", d.degrees, d.arcminutes, d.arcseconds);
}

std::string region_text(double field_rad, std::string_view field_size_text) {
    const astro::Dms d = astro::radians_to_dms(field_rad);
    // A string_view need not end in a null, so it is copied to a std::string, which lives until
    // the call to format is over.
    return format("Target Field-size: %3.0f\xF8:%02.0f':%02.0f\"  (from Field-size: %s)", d.degrees, d.arcminutes,
                  d.arcseconds, std::string(field_size_text).c_str());
}

std::string user_dta_line(const PointerSky& s) {
    // Hours, then degrees: a position at RA pi and Dec 0 is written as 12.0000 and 0.0000.
    return format("%.4f  %.4f\n", s.ra * 12.0 / astro::pi, s.dec * astro::radians_to_degrees);
}

PointerInteractions::PointerInteractions(DesktopContext& context, IdentifyCall identify)
    : context_(context), identify_(std::move(identify)) {}

bool PointerInteractions::valid() const {
    const pm::ChartWindow* w = context_.chart_window;
    if (w == nullptr) return false;
    return chart_valid_for_pointer(context_.state, context_.session, w->client_width(), w->client_height());
}

void PointerInteractions::message(int id) {
    context_.services.messages.show_message(context_.services.main_window, id, pm::MB_MOVEABLE_CANCEL, true);
}

// Drawing the same line twice in exclusive-or restores the chart, so this one method both shows
// and erases. It works only if the start and current points are unchanged between the two calls;
// line_shown_ records which state the screen is in.
void PointerInteractions::toggle_line() {
    if (context_.chart_window == nullptr) return;
    const pm::Point from{start_x_, start_y_}, to{current_x_, current_y_};
    context_.chart_window->draw_exclusive_or([&](pm::PresentationSpace& ps) {
        ps.set_colour(figure_colour);
        ps.set_line_type(pm::LINETYPE_SOLID);
        ps.move(from);
        ps.line(to);
    });
    line_shown_ = !line_shown_;
}

void PointerInteractions::toggle_circle() {
    if (context_.chart_window == nullptr) return;
    const double r = std::hypot(current_x_ - start_x_, current_y_ - start_y_);
    // Offsets of 3 and 4 pels give radius 5. At the start of a drag the distance is 0, and the
    // minimum of 1 keeps a figure to draw and later erase.
    const int radius = std::max(1, static_cast<int>(std::lround(r)));
    const pm::Point centre{start_x_, start_y_};
    context_.chart_window->draw_exclusive_or([&](pm::PresentationSpace& ps) {
        ps.set_colour(figure_colour);
        ps.set_line_type(pm::LINETYPE_SOLID);
        ps.set_arc_params(pm::ArcParams{});
        ps.move(centre);
        ps.full_arc(pm::DRO_OUTLINE, pm::make_fixed(radius));
    });
    circle_shown_ = !circle_shown_;
}

void PointerInteractions::write_user_dta(std::string_view text) {
    const std::error_code e = pm::append_to_file(context_.files.path_for_writing(user_dta_file), text);
    // The failure is silent, and measure_end then writes no closing line and plays no tone.
    if (e) recording_ = false;  // the file went away under us: no more lines
}

void PointerInteractions::pointer_event(const pm::PointerEvent& e) {
    switch (e.kind) {
    case pm::PointerEventKind::move: move(e); break;
    case pm::PointerEventKind::button1_drag_start: measure_start(e); break;
    case pm::PointerEventKind::button1_drag_end: measure_end(); break;
    case pm::PointerEventKind::button2_drag_start: region_start(e); break;
    case pm::PointerEventKind::button2_drag_end: region_end(e); break;
    case pm::PointerEventKind::button1_double_click:
        // double_click reads its position from these members, so they must be set before the call.
        current_x_ = e.x;
        current_y_ = e.y;
        double_click();
        break;
    case pm::PointerEventKind::button2_click: break;  // the pop-up menu is the window's
    }
}

// Erasing comes before everything else: toggle_line and toggle_circle need the old current point,
// and the early return below must not leave a figure behind when a plot has started or the pointer
// is outside.
void PointerInteractions::move(const pm::PointerEvent& e) {
    // Erase the figures at their old places.
    if (line_shown_) toggle_line();
    if (circle_shown_) toggle_circle();
    ProgramState& s = context_.state;
    if (s.plot_busy == plot_drawing || !e.inside || !valid()) return;
    current_x_ = e.x;
    current_y_ = e.y;
    if (region_dragging_) {
        context_.chart_window->set_pointer(pm::PointerShape::none);
        toggle_circle();
    } else {
        context_.chart_window->set_pointer(pm::PointerShape::chart);
        if (measuring_) toggle_line();
    }
    // Updated even when position_indication is off; that setting governs only the title and the
    // recording below.
    pointer_sky_ = pointer_sky_at(s.chart_geometry, context_.session.request.reductions, e.x, e.y);
    if (!s.position_indication) return;
    if (measuring_) {
        const double angle = astro::angular_separation(drag_start_sky_.ra, drag_start_sky_.dec, pointer_sky_.ra,
                                                       pointer_sky_.dec);
        context_.host.show_title(angle_text(angle));
        if (recording_) write_user_dta(user_dta_line(pointer_sky_));
    } else if (region_dragging_) {
        // The drag runs from the centre to the edge of the circle, so the separation is doubled:
        // 1.5 degrees of drag means a field of 3 degrees.
        const double field = 2.0 * astro::angular_separation(s.region_ra, s.region_dec, pointer_sky_.ra, pointer_sky_.dec);
        context_.host.show_title(region_text(field, s.field_size_text));
    } else {
        context_.host.show_title(position_text(pointer_sky_));
    }
}

void PointerInteractions::measure_start(const pm::PointerEvent& e) {
    if (context_.chart_window != nullptr) context_.chart_window->activate();
    // A recording left on by an earlier drag must not carry over into one started without Shift.
    recording_ = false;
    ProgramState& s = context_.state;
    if (valid()) {
        drag_start_sky_ = pointer_sky_at(s.chart_geometry, context_.session.request.reductions, e.x, e.y);
        if (s.position_indication && !s.hide_frame_controls) {
            measuring_ = true;
            start_x_ = current_x_ = e.x;
            start_y_ = current_y_ = e.y;
            // Draws the line at zero length and sets line_shown_, so the first move has a figure
            // to erase like every later one.
            toggle_line();
        }
    }
    if (e.shift) {
        // The file is opened for appending by writing the start of a line list; an existing
        // USER.DTA keeps everything it holds.
        const std::error_code error =
            pm::append_to_file(context_.files.path_for_writing(user_dta_file), "@D\n");
        if (error) {
            message(msg_user_dta_unwritable);
        } else {
            const pm::ToneStep tone[] = {{800, 200}};
            context_.services.tones.play(tone);
            recording_ = true;
        }
    }
}

void PointerInteractions::measure_end() {
    if (context_.state.position_indication && measuring_ && valid() && line_shown_) toggle_line();
    if (recording_) {
        // An empty line closes the list that measure_start opened with @D.
        write_user_dta("\n");
        const pm::ToneStep tone[] = {{1200, 200}};
        context_.services.tones.play(tone);
    }
    // Both flags are cleared whatever the checks above decided, so no drag outlives its button.
    measuring_ = false;
    recording_ = false;
}

void PointerInteractions::region_start(const pm::PointerEvent& e) {
    if (context_.chart_window != nullptr) context_.chart_window->activate();
    ProgramState& s = context_.state;
    if (!valid()) {
        // With nothing plotted yet the click is ignored without a message, and likewise while a
        // plot is being drawn.
        if (s.chart_exists.load() || s.first_plot_done) {
            if (s.plot_busy != plot_drawing) message(msg_chart_not_valid);
        }
        return;
    }
    const PointerSky sky = pointer_sky_at(s.chart_geometry, context_.session.request.reductions, e.x, e.y);
    // The centre goes into the program state at once, at full precision, while the texts carry
    // three decimals. move and region_end measure the field from these values.
    s.region_ra = sky.ra;
    s.region_dec = sky.dec;
    s.region_ra_text = format("%.3f", sky.ra * 12.0 / astro::pi);
    s.region_dec_text = format("%.3f", sky.dec * astro::radians_to_degrees);
    start_x_ = current_x_ = e.x;
    start_y_ = current_y_ = e.y;
    toggle_circle();
    region_dragging_ = true;
}

void PointerInteractions::region_end(const pm::PointerEvent& e) {
    if (!region_dragging_) return;
    // The circle still stands at the last move's point, not at e, so it is erased from the current
    // members before the new position is used.
    if (circle_shown_) toggle_circle();
    ProgramState& s = context_.state;
    const PointerSky sky = pointer_sky_at(s.chart_geometry, context_.session.request.reductions, e.x, e.y);
    double field = 2.0 * astro::angular_separation(s.region_ra, s.region_dec, sky.ra, sky.dec);
    // Keeps the field above zero, which the division for the zoom ratio needs. It matters when the
    // current field is itself below 50 arcseconds, as otherwise the next test already refuses so
    // small a value.
    if (field < one_arcsecond) field = one_arcsecond;
    const double current = s.chart_geometry.field_size;
    // Catches clicks and tiny drags: on a 10 degree chart, a field of 0.2 degrees or less only
    // sounds the warning.
    if (field <= current / 50.0) {
        context_.services.tones.alarm(pm::Tone::warning);
    } else if (s.plot_busy == plot_drawing) {
        context_.services.tones.alarm(pm::Tone::error);
    } else {
        s.region_field_text = format("%.4f", field * astro::radians_to_degrees);
        s.region_field = field;
        s.region_set = true;
        s.region_alt_az = false;
        s.plot_command = cmd_region_plot;
        s.zoom_command = 0;
        if (s.zoom_animation_on) {
            s.zoom_command = static_cast<std::int16_t>(field < current ? cmd_zoom_in : 67);
            // The ratio is never below 1, as the command holds the direction. From 10 degrees, a
            // field of 2 gives 5 and a field of 20 gives 2.
            s.zoom_ratio = field < current ? current / field : field / current;
            // An animation starts from the present field, so the target survives only in
            // region_field_text and the ratio.
            s.region_field = current;
        }
        // Posted last, when the state the plot command relies on is complete.
        context_.services.commands.post_command(cmd_region_plot);
    }
    // Reached by refused drags too, so the next move goes back to showing positions.
    region_dragging_ = false;
    if (context_.chart_window != nullptr) context_.chart_window->set_pointer(pm::PointerShape::chart);
}

void PointerInteractions::double_click() {
    ProgramState& s = context_.state;
    if (!valid()) {
        if ((s.chart_exists.load() || s.first_plot_done) && s.plot_busy != plot_drawing) message(msg_chart_not_valid);
        return;
    }
    pointer_sky_ = pointer_sky_at(s.chart_geometry, context_.session.request.reductions, current_x_, current_y_);
    const double radius =
        lookup::search_radius_for(s.use_search_radius, s.search_radius_text, s.chart_geometry.field_size);
    if (s.settings_changed) {
        message(lookup::msg_settings_changed);
        // Cleared after the notice, so it appears once per change, and the look-up still goes
        // ahead.
        s.settings_changed = false;
    }
    // The function is optional; without one, a double click only updates pointer_sky_ and gives
    // the notices above.
    if (identify_) identify_(context_, pointer_sky_.ra, pointer_sky_.dec, radius);
}

}  // namespace vespra::shell
