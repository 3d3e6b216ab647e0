/*
 * Renders an animation off screen, one complete plot for each frame. run_film gives the step loop
 * two objects that share one request: FilmPasses draws a frame and keeps it in its bitmap, and
 * FilmWindow passes that same bitmap to the sink at each hand-over. The loop's steps reach the
 * next plot through the program state, which set_instant, set_field and recentre write. The sink,
 * the frame limit and a failed plot all end the film by clearing the request's plot_continue,
 * after which run_film puts the saved state values back.
 */
#include "shell/animation_film.h"

#include <memory>
#include <utility>

#include "astro/orbital_elements.h"
#include "astro/pluto_position.h"
#include "astro/solar_system.h"
#include "chart/chart_fonts.h"
#include "chart/chart_frame.h"
#include "pm/gpi/presentation_space.h"
#include "shell/animation_driver.h"
#include "shell/chart_request.h"
#include "shell/plot_thread.h"

namespace vespra::shell {

namespace {

// The plot window of a frame's chart: it only notes how the plot ended.
class FrameChartWindow final : public chart::PlotWindow {
public:
    void request_repaint() override {}
    void show_title(std::string_view) override {}
    void show_status(std::string_view) override {}
    void request_close() override {}
    void post_end_message(std::uint32_t message) override { end_message.store(message); }
    std::atomic<std::uint32_t> end_message{0};
};

// The loop's window: each hand-over gives the finished frame to the sink.
class FilmWindow final : public chart::PlotWindow {
public:
    FilmWindow(chart::PlotRequest& request, const pm::Bitmap& frame, const FilmSettings& settings,
               const FilmFrameSink& sink)
        : request_(request), frame_(frame), settings_(settings), sink_(sink) {}
    void request_repaint() override {}
    void show_title(std::string_view) override {}
    void show_status(std::string_view) override {}
    void request_close() override {}
    void post_end_message(std::uint32_t) override {}
    // Returns true even for the last frame; the film is ended through plot_continue. The frame is
    // counted before the sink's answer is weighed, so with a limit of 3 the third hand-over still
    // delivers its picture, finds 3 >= 3 and clears the flag.
    bool hand_over_frame(std::uint32_t) override {
        chart::AnimationFrameInfo info;
        request_.animation.snapshot(info);
        ++frames;
        const bool more = sink_(frame_, info);
        if (!more || (settings_.frames > 0 && frames >= settings_.frames)) {
            complete = true;
            request_.plot_continue.store(false);
        }
        return true;
    }
    long frames = 0;
    bool complete = false;

private:
    chart::PlotRequest& request_;
    const pm::Bitmap& frame_;
    const FilmSettings& settings_;
    const FilmFrameSink& sink_;
};

// The solar system rows are indexed one higher than the state's body number: locked_body 0 selects
// row 1.
int locked_object(const ProgramState& s) { return s.locked_body + 1; }

// Applies the loop's steps to the program state and draws with one plot session, reused from frame
// to frame. The session's bitmap holds the latest plot; frame_ holds the film's picture, which in
// photographic exposure gathers several plots.
class FilmPasses final : public chart::AnimationPasses {
public:
    FilmPasses(ProgramState& s, const FilmSettings& settings, const pm::FileSearch& files, pm::MessageBoxes& messages,
               chart::PlotRequest& film_request, std::atomic<bool>& keep_going,
               std::atomic<std::atomic<bool>*>* interrupt_target, FilmResult& result)
        : s_(s), settings_(settings), files_(files), messages_(messages), film_request_(film_request),
          keep_going_(keep_going), interrupt_target_(interrupt_target), result_(result) {
        session_.driver.files = &files;
        session_.driver.messages = &messages;
        if (!settings.line_table_module.empty()) session_.driver.line_table_module = settings.line_table_module;
    }

    void draw_frame_content(bool first_frame) override {
        // A frame is laid over the film only if there is a picture to keep: the first frame, and
        // the one after redraw_frame, replace it. The request to clear counts for a single frame,
        // so it is reset once read.
        const bool overlay = settings_.loop.photographic && !first_frame && !clear_next_;
        clear_next_ = false;
        // Over earlier frames only the moving sky is drawn again.
        ProgramState& s = s_;
        const bool lines[] = {s.constellation_boundaries, s.constellation_lines, s.constellation_full_names,
                              s.constellation_abbreviations, s.milky_way, s.coordinate_lines};
        if (overlay) {
            s.constellation_boundaries = s.constellation_lines = s.constellation_full_names = false;
            s.constellation_abbreviations = s.milky_way = s.coordinate_lines = false;
        }
        // The plot is over when this returns, so the switches can be put back without disturbing
        // it. That happens before the failure check, so a failed frame restores them too.
        const bool drawn = draw_chart_of_frame();
        if (overlay) {
            s.constellation_boundaries = lines[0];
            s.constellation_lines = lines[1];
            s.constellation_full_names = lines[2];
            s.constellation_abbreviations = lines[3];
            s.milky_way = lines[4];
            s.coordinate_lines = lines[5];
        }
        if (!drawn) {
            film_request_.plot_continue.store(false);
            return;
        }
        if (overlay)
            add_over(frame_, session_.bitmap, empty_frame());
        else
            frame_ = session_.bitmap;
    }

    void set_instant(double chart_jd) override { s_.chart_jd = chart_jd; }

    void set_field(double field_size_rad, std::int16_t star_limit_mag100) override {
        s_.region_field = field_size_rad;
        s_.star_limit_mag100 = star_limit_mag100;
    }

    // Also true when there is nothing to centre: in a zoom, without a lock, or on a chart that is
    // not a region. Before returning false it sets stopped_by_lock, which tells run_film's caller
    // the reason.
    bool recentre() override {
        if (!settings_.loop.simulation || !s_.lock_on_planet || !chart::is_region_kind(s_.plot_command)) return true;
        if (centre_region_on_locked_body(s_)) return true;
        messages_.show_message(0, msg_pluto_out_of_range, pm::MB_MOVEABLE_OK, true);
        result_.stopped_by_lock = true;
        return false;
    }

    // The next frame starts from a clean chart (photographic exposure; full refresh draws
    // every frame whole anyway).
    void redraw_frame() override { clear_next_ = true; }

    const pm::Bitmap& frame() const { return frame_; }

private:
    // One chart, drawn as `vespra chart` draws it. False when it did not end normally.
    bool draw_chart_of_frame() {
        // The plot uses this local object, so the function must not return between starting the
        // plot and wait_for_plot.
        FrameChartWindow window;
        if (!keep_going_.load()) return false;
        // Published before the plot starts, so an interrupt during the plot finds the flag to
        // clear, and withdrawn after the wait, so the pointer does not outlive session_.
        if (interrupt_target_ != nullptr) interrupt_target_->store(&session_.request.plot_continue);
        const bool started =
            start_plot_thread(s_, session_, window, settings_.client, s_.plot_command, messages_);
        // Passes on a stop that came after the check above, while the plot was being started.
        if (started && !keep_going_.load()) session_.request.plot_continue.store(false);
        wait_for_plot(session_);
        if (interrupt_target_ != nullptr) interrupt_target_->store(nullptr);
        if (!started) {
            result_.failed = true;
            return false;
        }
        const bool ended = window.end_message.load() == chart::plot_end_message;
        if (ended)
            end_of_plot(s_);
        else
            plot_stopped(s_);
        // A plot cut short because keep_going was cleared is an interruption; only one that ends
        // early with the flag still set counts as failed.
        if (!ended && keep_going_.load()) result_.failed = true;
        return ended;
    }

    // The chart's frame alone (sky, border, cross wire and letters) as this frame's chart
    // has it, to tell what the chart drew over it.
    pm::Bitmap empty_frame() const {
        pm::Bitmap empty(session_.bitmap.width(), session_.bitmap.height(), s_.background_colour);
        pm::PresentationSpace ps(empty);
        chart::create_plot_fonts(ps);
        // A copy, so that laying out this helper frame cannot alter the state's geometry, which
        // the loop reads.
        chart::ChartGeometry g = s_.chart_geometry;
        chart::FrameOptions f;
        f.cross_wire = s_.cross_wire;
        f.chart_inverted = s_.chart_inverted;
        f.chart_unmirrored = s_.chart_unmirrored;
        f.background_colour = s_.background_colour;
        // This must be the colour the chart was drawn with. With another one the bare sky would
        // differ from the empty frame, and add_over would paint it over the trails.
        f.sky_colour = session_.sky_colour.load();
        if (chart::is_horizon_kind(s_.plot_command))
            chart::draw_horizon_frame(ps, g, settings_.client, pm::fixed_one, s_.plot_command, f, false);
        else
            chart::draw_frame(ps, g, settings_.client, pm::fixed_one, s_.plot_command, f);
        return empty;
    }

    // Every pel the chart drew (where it differs from its empty frame) onto the film.
    static void add_over(pm::Bitmap& film, const pm::Bitmap& chart, const pm::Bitmap& empty) {
        // Pictures of different sizes cannot be laid over each other, so the new chart replaces
        // the film and the earlier trails go.
        if (film.width() != chart.width() || film.height() != chart.height()) {
            film = chart;
            return;
        }
        const std::vector<pm::Pel>& c = chart.pels();
        const std::vector<pm::Pel>& e = empty.pels();
        for (int y = 0; y < chart.height(); ++y)
            for (int x = 0; x < chart.width(); ++x) {
                // Rows follow one another without gaps: in a chart 640 pels wide, x 5 of row 2 has
                // index 2 * 640 + 5 = 1285.
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(chart.width()) +
                                      static_cast<std::size_t>(x);
                // A pel equal to the empty frame leaves the film as it is, which keeps the older
                // trails; elsewhere the newest colour wins.
                if (c[i] != e[i]) film.set_pel(x, y, c[i]);
            }
    }

    ProgramState& s_;
    const FilmSettings& settings_;
    const pm::FileSearch& files_;
    pm::MessageBoxes& messages_;
    // The request of the whole film, whose flag ends the loop; session_.request belongs to the
    // plot of one frame.
    chart::PlotRequest& film_request_;
    std::atomic<bool>& keep_going_;
    std::atomic<std::atomic<bool>*>* interrupt_target_;
    FilmResult& result_;
    PlotSession session_;
    pm::Bitmap frame_;
    bool clear_next_ = false;
};

}  // namespace

bool centre_region_on_locked_body(ProgramState& s) {
    // The highest number let through is last_body_object - 1, which locked_object turns into
    // last_body_object. Anything above means no body to centre on, and the region stays as it is.
    if (s.locked_body >= astro::last_body_object) return true;
    const chart::ChartReductions r = chart_reductions_of(s);
    astro::SolarSystemInputs in;
    in.chart_jd = r.chart_jd;
    in.epoch_jd = r.epoch_jd;
    in.observer = r.observer;
    in.apparent_places = r.apparent_places;
    in.included[static_cast<std::size_t>(locked_object(s))] = true;
    const astro::SolarSystemRow row = astro::compute_solar_system(in).rows[static_cast<std::size_t>(locked_object(s))];
    // For Pluto, a delta above the test value means that no place is available. The return comes
    // before the region is written, so the previous centre stays.
    if (locked_object(s) == astro::object_pluto && row.delta > astro::pluto_out_of_range_test) return false;
    s.region_ra = row.ra_rad;
    s.region_dec = row.dec_rad;
    s.region_set = true;
    return true;
}

void make_zoom_region(ProgramState& s) {
    // Read before plot_command is overwritten below: both the centre and the choice of region kind
    // depend on the chart's former kind.
    const std::uint16_t kind = s.plot_command;
    const bool full_y = chart::is_full_y_kind(kind);
    chart::ChartGeometry g;
    set_chart_centre(s, g, kind, chart_reductions_of(s));
    s.region_ra = g.centre_ra;
    s.region_dec = g.centre_dec;
    s.region_field = g.field_size;
    s.region_set = true;
    // The centre stored above is a right ascension and declination, so the region must not be
    // taken as altitude and azimuth.
    s.region_alt_az = false;
    s.plot_command = full_y ? chart::kind_region_y_size : chart::kind_region_x_size;
}

std::vector<double> simulation_instants(const chart::AnimationSettings& settings, double start_jd, long frames) {
    std::vector<double> instants;
    chart::SimulationClock clock =
        chart::start_simulation_clock(start_jd, settings.sim_cycles, settings.sim_step_days, settings.sim_direction);
    // The instant is recorded before the clock advances, so 3 frames give the clock's first
    // instant and the two after it. A count of zero or less gives an empty list.
    for (long i = 0; i < frames; ++i) {
        instants.push_back(clock.jd);
        chart::advance_simulation_clock(clock);
    }
    return instants;
}

FilmResult run_film(ProgramState& s, const FilmSettings& settings, const pm::FileSearch& files,
                    pm::MessageBoxes& messages, const FilmFrameSink& sink, std::atomic<bool>& keep_going,
                    std::atomic<std::atomic<bool>*>* interrupt_target) {
    FilmResult result;
    const double start_jd = s.chart_jd;
    const std::int16_t start_limit = s.star_limit_mag100;
    const double start_field = s.region_field;
    const double start_ra = s.region_ra;
    const double start_dec = s.region_dec;

    chart::PlotRequest request;
    request.plot_continue.store(true);
    request.simulation_running = settings.loop.simulation;
    request.zoom_command = settings.loop.simulation ? 0 : settings.loop.zoom_command;
    // Built before the window, which keeps a reference to its bitmap. Locals are destroyed in
    // reverse order, so the window goes first.
    FilmPasses passes(s, settings, files, messages, request, keep_going, interrupt_target, result);
    FilmWindow window(request, passes.frame(), settings, sink);
    request.window = &window;

    // The loop reads the field it starts from, and later the centre and field of the frame
    // drawn last, in the state's geometry (each plot hands its geometry back).
    if (chart::is_region_kind(s.plot_command)) s.chart_geometry.field_size = s.region_field;
    result.outcome = chart::run_animation_loop(request, settings.loop, s.chart_geometry, start_jd, start_limit, passes);
    result.frames = window.frames;
    result.interrupted = !keep_going.load();

    // Restored whichever way the loop ended, so the next chart or film starts from the same
    // instant, region and faint limit.
    s.chart_jd = start_jd;
    s.star_limit_mag100 = start_limit;
    s.region_field = start_field;
    s.region_ra = start_ra;
    s.region_dec = start_dec;
    return result;
}

}  // namespace vespra::shell
