/*
 * Draws one sky or horizon chart from a copy of the program state on a second thread, then merges
 * the outcome into the live state on the main thread. Starting a plot first joins and merges the
 * previous one, because the request, snapshot and result in the session are reused. The drawing
 * thread posts a message when it is through; the main thread then calls wait_for_plot and after it
 * end_of_plot or plot_stopped, which read the merged geometry. While both threads run they meet in
 * the session, where flags are atomic and the bitmap has its mutex.
 */
#include "shell/plot_thread.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "astro/constants.h"
#include "astro/sexagesimal.h"
#include "astro/sky_colour.h"
#include "chart/chart_fonts.h"
#include "chart/chart_frame.h"
#include "chart/projection.h"
#include "pm/gpi/presentation_space.h"
#include "resources/string_table.h"

namespace vespra::shell {

namespace {

constexpr int civil_twilight_deg = 6;

astro::Observer observer_of(const ProgramState& s) {
    astro::Observer o;
    o.latitude_rad = s.observer_latitude;
    o.longitude_rad = s.observer_longitude;
    o.height_m = s.height_m;
    o.temperature_c = s.temperature_c;
    o.pressure_mbar = s.pressure_mbar;
    return o;
}

// The sky colour is a parameter because twilight may have replaced s.sky_colour; the frame has to
// match the colour given to the chart driver.
chart::FrameOptions frame_options(const ProgramState& s, pm::ColourIndex sky_colour) {
    chart::FrameOptions f;
    f.cross_wire = s.cross_wire;
    f.chart_inverted = s.chart_inverted;
    f.chart_unmirrored = s.chart_unmirrored;
    f.background_colour = s.background_colour;
    f.sky_colour = sky_colour;
    return f;
}

}  // namespace

pm::ColourIndex plot_sky_colour(const ProgramState& s, bool simulation_running) {
    // This test comes first, so a forced simulation uses 6 degrees even when twilight_on is set
    // with another depression, say 18.
    if (simulation_running && s.sim_force_twilight)
        return astro::sky_colour_from_sun(s.chart_jd, observer_of(s), civil_twilight_deg, s.sky_colour).colour;
    if (s.twilight_on)
        return astro::sky_colour_from_sun(s.chart_jd, observer_of(s), s.twilight_depression, s.sky_colour).colour;
    return s.sky_colour;
}

void run_plot_thread(ProgramState& s, PlotSession& session) {
    chart::PlotRequest& request = session.request;
    chart::ChartGeometry& g = s.chart_geometry;
    s.chart_exists = false;

    // Layout from the client rectangle, the presentation space and its fonts.
    chart::layout_chart(g, session.chart_window, request.chart_kind);
    const int width = session.chart_window.right - session.chart_window.left;
    // Window coordinates grow upwards, so the height is top minus bottom; the reverse would be
    // negative and fail the size test below.
    const int height = session.chart_window.top - session.chart_window.bottom;

    // Sky colour (twilight) and the bitmap filled with the background colour.
    const pm::ColourIndex sky_colour = plot_sky_colour(s, request.simulation_running);
    session.sky_colour.store(sky_colour);
    {
        // Replacing the bitmap swaps the pels under anyone painting from it, hence the lock. It
        // ends with this block because std::mutex cannot be locked twice by one thread, and the
        // presentation space below is handed the same mutex.
        std::lock_guard<std::mutex> lock(session.bitmap_mutex);
        session.chart_bitmap_valid = width > 0 && height > 0;
        session.bitmap = pm::Bitmap(width, height, s.background_colour);
    }
    // The run goes on without a bitmap instead of returning, so the window still gets its end
    // message; the driver is skipped and `ended` comes out false.
    if (!session.chart_bitmap_valid)
        session.driver.messages->show_message(0, msg_no_bitmap, pm::MB_MOVEABLE_OK, true);
    pm::PresentationSpace ps(session.bitmap);
    ps.set_bitmap_mutex(&session.bitmap_mutex);
    if (session.vector_device != nullptr && session.chart_bitmap_valid) {
        // The vector chart starts as the bitmap does: filled with the background colour.
        const pm::Pel ground = pm::pel_of_colour(s.background_colour).value_or(0);
        // The box corners are inclusive: a chart 640 wide fills 0 to 639. With vector_inverted the
        // ground is inverted here, as the device is filled directly and not through the
        // presentation space.
        session.vector_device->fill_box({0, 0}, {width - 1, height - 1},
                                        pm::pel_palette[session.vector_inverted ? pm::inverse_pel(ground) : ground]);
        ps.set_vector_device(session.vector_device, sky_colour, session.vector_inverted);
    }
    chart::create_plot_fonts(ps);

    // The empty chart frame.
    const bool sky_chart = !chart::is_horizon_kind(request.chart_kind);
    const chart::FrameOptions frame = frame_options(s, sky_colour);
    if (sky_chart) {
        // Zenith and horizon charts drop the planet lock, in the snapshot only; apply_plot_results
        // carries the cleared flag back.
        if (chart::is_zenith_kind(request.chart_kind)) s.lock_on_planet = false;
        chart::draw_frame(ps, g, session.chart_window, pm::fixed_one, request.chart_kind, frame);
    } else {
        s.lock_on_planet = false;
        chart::draw_horizon_frame(ps, g, session.chart_window, pm::fixed_one, request.chart_kind, frame, true);
    }
    // Shows the empty frame at once, before the much longer drawing of the objects.
    request.repaint();

    // The chart driver.
    session.driver.state = &s;
    // Both pointers lead into this run's state. They are set for each plot because
    // start_plot_thread makes a new snapshot every time.
    session.driver.geometry = &g;
    session.result = {};
    if (session.chart_bitmap_valid) {
        session.result = draw_chart(ps, sky_chart, s.background_colour, sky_colour, session.chart_window,
                                    pm::fixed_one, request, session.driver);
        s.chart_exists = true;
    }

    // The end message.
    const bool ended = request.continues() && session.chart_bitmap_valid && !request.simulation_running &&
                       !session.result.failed;
    // A simulation frame counts as not ended even when fully drawn, so it takes the plot_stopped
    // path, where the animation state is handled.
    if (!ended) s.chart_exists = false;
    if (request.window != nullptr)
        request.window->post_end_message(ended ? chart::plot_end_message : chart::plot_stopped_message);
}

bool start_plot_thread(ProgramState& s, PlotSession& session, chart::PlotWindow& window,
                       const chart::WindowRect& client, std::uint16_t chart_kind, pm::MessageBoxes& messages,
                       const ClockSource& clock) {
    if (s.plot_busy == plot_drawing) return false;
    // The old thread must be joined before session.thread is assigned, since assigning to a
    // joinable std::thread terminates the program. It also has to let go of the request and
    // snapshot that are rewritten below.
    wait_for_plot(session);
    if (!prepare_chart_request(s, session.request, &window, chart_kind, messages, clock)) return false;
    session.chart_window = client;
    if (session.driver.messages == nullptr) session.driver.messages = &messages;
    // The plot's own copy of the state; its results come back in wait_for_plot.
    s.solar_system_computed = false;
    session.snapshot = std::make_unique<ProgramState>(s);
    // Kept apart from the snapshot, whose options the plot may switch off; comparing the two later
    // shows which ones it did.
    session.line_options_at_start = {s.constellation_boundaries, s.constellation_lines, s.constellation_full_names,
                                     s.constellation_abbreviations, s.milky_way};
    ProgramState& snapshot = *session.snapshot;
    try {
        // The references stay valid because the snapshot lives in the session until a later start,
        // which joins this thread first.
        session.thread = std::thread([&snapshot, &session] { run_plot_thread(snapshot, session); });
    } catch (const std::system_error&) {
        session.snapshot.reset();
        const char* title = resources::load_string(405);
        messages.show_text(0, "ERROR - Unable to perform 'beginthread'.", title != nullptr ? title : "",
                           pm::MB_MOVEABLE | pm::MB_ICONHAND);
        return false;
    }
    // Set only once the thread exists, so after a failed start wait_for_plot has nothing to apply.
    session.results_target = &s;
    // The end message is posted to the main thread, which is still in this function, so its
    // handler cannot run before this assignment and have its plot_ended overwritten.
    s.plot_busy = plot_drawing;
    return true;
}

void stop_plot(ProgramState&, PlotSession& session) { session.request.plot_continue.store(false); }

void wait_for_plot(PlotSession& session) {
    if (session.thread.joinable()) session.thread.join();
    if (session.results_target != nullptr && session.snapshot) {
        apply_plot_results(*session.results_target, session);
        // Cleared so that a second wait does not write the same old results over newer state.
        session.results_target = nullptr;
    }
}

void apply_plot_results(ProgramState& s, const PlotSession& session) {
    if (!session.snapshot) return;
    const ProgramState& plot = *session.snapshot;
    s.chart_geometry = plot.chart_geometry;
    s.chart_exists = plot.chart_exists.load();
    s.solar_system_computed = plot.solar_system_computed.load();
    s.solar_system_table = plot.solar_system_table;
    s.body_pixel_positions = plot.body_pixel_positions;
    // The options whose line table could not be had are off from now on.
    const PlotSession::LineOptions& at_start = session.line_options_at_start;
    // Only a change from on to off is copied. An option that was off at the start and switched on
    // by the user during the plot stays on.
    if (at_start.boundaries && !plot.constellation_boundaries) s.constellation_boundaries = false;
    if (at_start.lines && !plot.constellation_lines) s.constellation_lines = false;
    if (at_start.full_names && !plot.constellation_full_names) s.constellation_full_names = false;
    if (at_start.abbreviations && !plot.constellation_abbreviations) s.constellation_abbreviations = false;
    if (at_start.milky_way && !plot.milky_way) s.milky_way = false;
    if (!plot.lock_on_planet) s.lock_on_planet = false;
    // A zoom animation ends on its last frame's field.
    if (session.request.zoom_command != 0 && !session.request.simulation_running) {
        // The test above reads the request's zoom command, which belongs to this plot; the one in
        // the state is cleared by the end handlers.
        s.region_field = plot.region_field;
        s.region_field_text = plot.region_field_text;
    }
}

std::string field_size_text(double field_size_rad, const char* degrees_format) {
    const astro::Dms dms = astro::radians_to_dms(field_size_rad);
    char degrees[32];
    std::snprintf(degrees, sizeof degrees, degrees_format, dms.degrees);
    char rest[64];
    // Parts of 1, 30 and 0 give 1, the degree sign, then :30':00". A hex escape swallows every hex
    // digit after it, so the character following \xF8 must not be one; here it is a colon.
    std::snprintf(rest, sizeof rest, "\xF8:%02.0f':%02.0f\" ", dms.arcminutes, dms.arcseconds);
    return std::string(degrees) + rest;
}

void end_of_plot(ProgramState& s) {
    s.plot_busy = plot_ended;
    s.time_refreshed = false;
    s.settings_changed = false;
    // This is the finished plot's geometry only if wait_for_plot has already run; otherwise the
    // title describes the chart before it.
    const chart::ChartGeometry& g = s.chart_geometry;
    s.field_size_text = field_size_text(g.field_size);
    if (!s.title_shows_time) {
        char title[160];
        std::snprintf(title, sizeof title, "Sky chart for: R.A: %.2f Hours, Dec: %.2f \xF8, Field-size: %s",
                      g.centre_ra * astro::radians_to_hours, g.centre_dec * astro::radians_to_degrees,
                      s.field_size_text.c_str());
        s.chart_title = title;
    }
    s.first_plot_done = true;
    s.zoom_command = 0;
}

void plot_stopped(ProgramState& s) {
    // Worked out first, because zoom_command is cleared further down.
    const bool animation = s.simulation_on || (s.zoom_command != 0 && s.zoom_demo_mode);
    s.plot_busy = animation ? plot_stopped_animation : plot_ended;
    s.time_refreshed = false;
    s.first_plot_done = true;
    s.zoom_command = 0;
    s.field_size_text = field_size_text(s.chart_geometry.field_size, "%3.0f");
    const char* text = resources::load_string(title_plot_aborted);
    s.chart_title = text != nullptr ? text : "";
}

}  // namespace vespra::shell
