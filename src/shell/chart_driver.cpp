#include "shell/chart_driver.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "astro/constants.h"
#include "chart/chart_area.h"
#include "chart/coordinate_lines.h"
#include "chart/label_placement.h"
#include "chart/deep_sky_plotting.h"
#include "chart/line_table_drawing.h"
#include "chart/projection.h"
#include "chart/solar_system_plotting.h"
#include "chart/star_plotting.h"
#include "chart/user_file_plotting.h"
#include "resources/string_table.h"
#include "shell/animation_driver.h"

namespace vespra::shell {

namespace {

void show_title(const chart::PlotRequest& request, int string_id) {
    if (request.window == nullptr) return;
    const char* text = resources::load_string(string_id);
    request.window->show_title(text != nullptr ? text : "");
}

chart::StarPlotOptions star_options(const ProgramState& s, pm::ColourIndex sky_colour) {
    chart::StarPlotOptions o;
    o.db_yale = s.db_yale;
    o.db_star1 = s.db_star1;
    o.db_star2 = s.db_star2;
    o.db_star3 = s.db_star3;
    o.db_sao = s.db_sao;
    o.star_limit_mag100 = s.star_limit_mag100;
    o.bright_limit_on = s.bright_limit_on;
    o.bright_limit_mag100 = s.bright_limit_mag100;
    o.spectral_colours = s.spectral_colours;
    o.sky_colour = sky_colour;
    o.star_common_names = s.star_common_names;
    o.star_bayer = s.star_bayer;
    o.star_flamsteed = s.star_flamsteed;
    o.star_catalogue_numbers = s.star_catalogue_numbers;
    o.suppress_interim_refresh = s.suppress_interim_refresh;
    o.sim_mode = s.sim_mode;
    o.zoom_mode = s.zoom_mode;
    o.use_faint_limit = true;
    return o;
}

chart::DeepSkyPlotOptions deep_sky_options(const ProgramState& s, pm::ColourIndex sky_colour) {
    chart::DeepSkyPlotOptions o;
    o.db_ngc = s.db_ngc;
    o.db_deepsky1 = s.db_deepsky1;
    o.db_deepsky2 = s.db_deepsky2;
    o.db_deepsky3 = s.db_deepsky3;
    o.star_limit_mag100 = s.star_limit_mag100;
    o.bright_limit_on = s.bright_limit_on;
    o.bright_limit_mag100 = s.bright_limit_mag100;
    o.dso_galaxies = s.dso_galaxies;
    o.dso_nebulae = s.dso_nebulae;
    o.dso_open_clusters = s.dso_open_clusters;
    o.dso_globular_clusters = s.dso_globular_clusters;
    o.dso_asterisms = s.dso_asterisms;
    o.dso_dark_nebulae = s.dso_dark_nebulae;
    o.dso_unknown_magnitude = s.dso_unknown_magnitude;
    o.dso_unknown_type = s.dso_unknown_type;
    o.deep_sky_names = s.deep_sky_names;
    o.deep_sky_catalogue_names = s.deep_sky_catalogue_names;
    o.highlight_photos = s.highlight_photos;
    o.sky_colour = sky_colour;
    o.suppress_interim_refresh = s.suppress_interim_refresh;
    return o;
}

chart::SolarSystemPlotOptions solar_system_options(const ProgramState& s, pm::ColourIndex sky_colour) {
    chart::SolarSystemPlotOptions o;
    o.planet_names = s.planet_names;
    o.invert_overlay_colour = s.invert_overlay_colour;
    o.include_solar_system = s.include_solar_system;
    o.sky_colour = sky_colour;
    return o;
}

// The solar-system inputs of the chart instant and epoch, for the bodies in `included`.
astro::SolarSystemInputs solar_system_inputs(const chart::PlotRequest& request) {
    astro::SolarSystemInputs in;
    in.chart_jd = request.reductions.chart_jd;
    in.epoch_jd = request.reductions.epoch_jd;
    in.observer = request.reductions.observer;
    in.apparent_places = request.reductions.apparent_places;
    return in;
}

// The title of a file phase: the phase's string, then " (" the file's name ")", in the
// title's 80 bytes.
void show_file_title(const chart::PlotRequest& request, int string_id, std::string_view name) {
    if (request.window == nullptr) return;
    const char* text = resources::load_string(string_id);
    std::string title = text != nullptr ? text : "";
    title += " (";
    title += name;
    title += ")";
    if (title.size() > title_text_bytes - 1) title.resize(title_text_bytes - 1);
    request.window->show_title(title);
}

// A user's file: the name as it stands (a path), else through the file search.
std::optional<std::filesystem::path> find_user_file(const pm::FileSearch& files, std::string_view name) {
    if (name.empty()) return std::nullopt;
    std::error_code ec;
    const std::filesystem::path as_given{std::string(name)};
    if (std::filesystem::is_regular_file(as_given, ec)) return as_given;
    return files.find(name);
}

bool any_line_table_option(const ProgramState& s) {
    return s.constellation_boundaries || s.constellation_lines || s.constellation_full_names ||
           s.constellation_abbreviations || s.milky_way;
}

// The three tables of one plot, with the library that holds them.
struct LineTables {
    std::optional<catalog::LineTableLibrary> library;
    std::optional<catalog::LineTable> boundaries;
    std::optional<catalog::LineTable> figures;
    std::optional<catalog::LineTable> milky_way;
};

// Loads the library and its tables; a library or table that cannot be had switches its
// options off and shows message 258.
LineTables load_line_tables(ProgramState& s, const ChartDriverContext& context) {
    LineTables t;
    if (!any_line_table_option(s)) return t;
    t.library = catalog::LineTableLibrary::load(context.line_table_module);
    bool missing = !t.library.has_value();
    if (missing) {
        s.constellation_boundaries = false;
        s.constellation_lines = false;
        s.constellation_full_names = false;
        s.constellation_abbreviations = false;
        s.milky_way = false;
    } else {
        t.boundaries = t.library->table(catalog::table_constellation_boundaries);
        t.figures = t.library->table(catalog::table_constellation_figures);
        t.milky_way = t.library->table(catalog::table_milky_way);
        if (!t.boundaries && s.constellation_boundaries) s.constellation_boundaries = false, missing = true;
        if (!t.figures && (s.constellation_lines || s.constellation_full_names ||
                           s.constellation_abbreviations)) {
            // Without the figure table there are neither figures nor name positions.
            s.constellation_lines = false;
            s.constellation_full_names = false;
            s.constellation_abbreviations = false;
            missing = true;
        }
        if (!t.milky_way && s.milky_way) s.milky_way = false, missing = true;
    }
    if (missing) context.messages->show_message(0, msg_line_tables_missing, pm::MB_MOVEABLE_OK, true);
    return t;
}

chart::LineTableText text_of(const catalog::LineTable& table) {
    return {table.lines, table.entry_count};
}

void add(ChartDriverResult& total, const chart::StarPlotResult& r) {
    total.failed = total.failed || r.failed;
    total.stars_drawn += r.stars_drawn;
    total.records_read += r.records_read;
}

void add(ChartDriverResult& total, const chart::DeepSkyPlotResult& r) {
    total.failed = total.failed || r.failed;
    total.deep_sky_drawn += r.objects_drawn;
    total.records_read += r.records_read;
}

}  // namespace

ChartDriverResult draw_chart(pm::PresentationSpace& ps, bool sky_chart,
                             pm::ColourIndex /*background_colour*/, pm::ColourIndex sky_colour,
                             const chart::WindowRect& window, pm::Fixed scale,
                             chart::PlotRequest& request, ChartDriverContext& context) {
    // The frame selector, window and scale are what animation steps redraw the frame with.
    ProgramState& s = *context.state;
    chart::ChartGeometry& g = *context.geometry;
    ChartDriverResult result;

    // 1. The faint limit, changed by a zoom animation and restored after the stars.
    const std::int16_t remembered_limit = s.star_limit_mag100;
    const bool restore_limit = request.zoom_command != 0 && s.zoom_mag_step10 != 0;

    // 2. Windows of the catalogue reading and the grid.
    chart::compute_ra_window(g, request, s.full_search);
    chart::compute_dec_window(g);

    // 3. Grid step.
    if (const std::optional<double> step = chart::grid_step_rad(s.grid_spacing)) context.grid_step_rad = *step;

    // The chart area the frame has just defined: what a phase draws outside it is taken
    // back after the phase; star and deep-sky labels are placed inside it. An animation
    // redraws its frame for every step and writes its labels as they come, as before.
    const bool still_chart = !request.animating();
    const chart::ChartArea area(g, ps.bitmap().width(), ps.bitmap().height());
    const chart::FrameOutside frame_outside =
        still_chart ? chart::FrameOutside(ps.bitmap(), area) : chart::FrameOutside();
    chart::LabelPlacement labels(area, s.label_declutter && still_chart);
    request.labels = still_chart ? &labels : nullptr;
    auto end_phase = [&](bool repaint) {
        if (still_chart) frame_outside.restore(ps);
        if (repaint) request.repaint();
    };

    // 4. The line tables, for this plot only.
    LineTables tables = load_line_tables(s, context);
    chart::LineTableOptions line_options;
    line_options.constellation_full_names = s.constellation_full_names;
    line_options.constellation_abbreviations = s.constellation_abbreviations;
    line_options.suppress_interim_refresh = s.suppress_interim_refresh;
    line_options.names_files = context.files;

    const chart::LineTableText boundary_text = tables.boundaries ? text_of(*tables.boundaries) : chart::LineTableText{};
    const chart::LineTableText figure_text = tables.figures ? text_of(*tables.figures) : chart::LineTableText{};
    const chart::LineTableText milky_way_text = tables.milky_way ? text_of(*tables.milky_way) : chart::LineTableText{};

    // 5. Constellation boundaries.
    if (request.continues() && s.constellation_boundaries && tables.boundaries) {
        show_title(request, title_boundaries);
        chart::LineTableOptions boundary_options = line_options;
        boundary_options.constellation_full_names = false;
        boundary_options.constellation_abbreviations = false;
        chart::draw_line_table(ps, g, request, text_of(*tables.boundaries), true, true, boundary_options);
        end_phase(true);
    }
    // 6. Constellation figures and names.
    if (request.continues() && tables.figures &&
        (s.constellation_lines || s.constellation_full_names || s.constellation_abbreviations)) {
        show_title(request, title_figures);
        chart::draw_line_table(ps, g, request, text_of(*tables.figures), s.constellation_lines, true,
                               line_options);
        end_phase(true);
    }
    // 7. Milky Way.
    if (request.continues() && s.milky_way && tables.milky_way) {
        show_title(request, title_milky_way);
        chart::LineTableOptions milky_way_options = line_options;
        milky_way_options.constellation_full_names = false;
        milky_way_options.constellation_abbreviations = false;
        chart::draw_line_table(ps, g, request, text_of(*tables.milky_way), true, true, milky_way_options);
        end_phase(true);
    }

    // 8. Stars and deep-sky objects over the right-ascension window.
    const chart::StarPlotOptions stars = star_options(s, sky_colour);
    const chart::DeepSkyPlotOptions deep_sky = deep_sky_options(s, sky_colour);
    const pm::FileSearch& files = *context.files;
    pm::MessageBoxes& messages = *context.messages;
    const bool interim = !s.suppress_interim_refresh;
    auto repaint_if = [&](bool wanted) { end_phase(wanted); };
    if (request.animating()) {
        // A simulation or zoom animation: the star phase repeats frame by frame.
        AnimationFrameParts parts;
        if (s.constellation_boundaries && tables.boundaries) parts.boundaries = &boundary_text;
        if (tables.figures && (s.constellation_lines || s.constellation_full_names || s.constellation_abbreviations))
            parts.figures = &figure_text;
        parts.figure_lines = s.constellation_lines;
        if (s.milky_way && tables.milky_way) parts.milky_way = &milky_way_text;
        parts.line_options = line_options;
        parts.stars = stars;
        parts.bodies = solar_system_options(s, sky_colour);
        run_chart_animation(ps, sky_chart, sky_colour, window, scale, request, context, parts, result);
        // Deep-sky objects over the last frame of a zoom, at its faint limit.
        if (request.continues() && s.include_deep_sky && !request.simulation_running) {
            chart::DeepSkyPlotOptions last_frame = deep_sky;
            last_frame.star_limit_mag100 = result.animation.star_limit_mag100;
            add(result, chart::plot_deep_sky(ps, g, request, last_frame, files, messages, g.ra_from, g.ra_to));
            request.repaint();
        }
    } else if (g.ra_to > g.ra_from) {
        if (request.continues()) {
            add(result, chart::plot_stars(ps, g, request, stars, files, messages, g.ra_from, g.ra_to));
            repaint_if(interim);
        }
        if (request.continues() && s.include_deep_sky) {
            add(result, chart::plot_deep_sky(ps, g, request, deep_sky, files, messages, g.ra_from, g.ra_to));
            repaint_if(interim);
        }
    } else {
        // The window wraps through 0 h (or a simulation runs): first up to 24 h, then from 0 h.
        if (request.continues() && !request.simulation_running) {
            add(result, chart::plot_stars(ps, g, request, stars, files, messages, g.ra_from, astro::two_pi));
            repaint_if(interim);
        }
        if (request.continues()) {
            add(result, chart::plot_stars(ps, g, request, stars, files, messages, 0.0, g.ra_to));
            end_phase(true);
        }
        if (s.include_deep_sky && !request.simulation_running) {
            if (request.continues()) {
                add(result, chart::plot_deep_sky(ps, g, request, deep_sky, files, messages, g.ra_from,
                                                 astro::two_pi));
                repaint_if(interim);
            }
            if (request.continues()) {
                add(result, chart::plot_deep_sky(ps, g, request, deep_sky, files, messages, 0.0, g.ra_to));
                end_phase(true);
            }
        }
    }
    // The star and deep-sky labels of every pass (both halves of a window that wraps
    // through 0 h) are placed together once the objects are drawn: names first, then
    // designations, then catalogue numbers, each brightest first.
    if (labels.declutter()) {
        labels.place_queued(ps);  // inside the chart area: nothing to take back
        request.repaint();
    }

    // 9. The faint limit as it was before a zoom animation.
    if (restore_limit) s.star_limit_mag100 = remembered_limit;

    // 10. Coordinate lines.
    if (request.continues() && s.coordinate_lines && !request.simulation_running && request.zoom_command == 0) {
        chart::draw_coordinate_lines(ps, g, request, s.coordinate_lines_kind, context.grid_step_rad,
                                     context.grid_step_rad, true, s.suppress_interim_refresh);
        end_phase(true);
    }

    // 11. Solar system.
    const chart::SolarSystemPlotOptions bodies = solar_system_options(s, sky_colour);
    s.body_pixel_positions = {};
    if (request.continues() && s.include_solar_system && !request.simulation_running && request.zoom_command == 0) {
        show_title(request, title_planet_positions);
        astro::SolarSystemInputs inputs = solar_system_inputs(request);
        inputs.included = astro::solar_system_inclusion(false, true, {});
        s.solar_system_table = chart::plot_solar_system(ps, g, request, bodies, inputs, s.solar_system_table,
                                                        s.body_pixel_positions);
        s.solar_system_computed = true;
        end_phase(true);
    }
    // 12. Ephemeris tracks of the selected bodies.
    if (request.continues() && s.ephemeris_on == 1 && !request.simulation_running) {
        for (int object = astro::first_body_object; object <= astro::last_body_object && request.continues(); ++object) {
            if (s.ephemeris_objects[static_cast<std::size_t>(object)] != 1) continue;
            const astro::SolarSystemInputs inputs = solar_system_inputs(request);
            astro::EphemerisTrackInputs track;
            track.object = object;
            track.start_jd = inputs.chart_jd;
            track.step_days = s.ephemeris_interval_days;
            track.count = std::clamp(s.ephemeris_points, 0, max_ephemeris_points);
            track.epoch_jd = inputs.epoch_jd;
            track.observer = inputs.observer;
            track.apparent_places = inputs.apparent_places;
            const chart::EphemerisTrackResult drawn = chart::plot_ephemeris_track(
                ps, g, request, bodies, s.solar_system_table, track, {}, s.body_pixel_positions);
            end_phase(drawn.last_visible);
        }
    }
    // 13.-16. The default and user coordinate files, then the default and user
    // orbital-element files.
    chart::UserFilePlotOptions user_files;
    user_files.bodies = bodies;
    user_files.suppress_interim_refresh = s.suppress_interim_refresh;
    auto user_file_phase = [&](bool wanted, std::string_view name, int missing_message, int title, bool elements) {
        if (!request.continues() || !wanted || request.simulation_running) return;
        const std::optional<std::filesystem::path> path = find_user_file(files, name);
        std::ifstream file;
        if (path) file.open(*path, std::ios::binary);
        if (!path || !file) {
            messages.show_message(0, missing_message, pm::MB_MOVEABLE_OK, true);
            result.user_file_missing = true;
            return;
        }
        show_file_title(request, title, name);
        if (elements)
            chart::plot_element_file(ps, g, request, user_files, file, s.solar_system_table, s.body_pixel_positions,
                                     messages);
        else
            chart::plot_coordinate_file(ps, g, request, user_files, file, *path, files, messages);
        end_phase(true);
    };
    user_file_phase(s.plot_default_dta, default_coordinate_file, msg_default_dta_missing, title_default_dta, false);
    user_file_phase(s.show_user_dta, s.user_dta_file, msg_user_dta_missing, title_user_dta, false);
    user_file_phase(s.plot_default_orb, default_element_file, msg_default_orb_missing, title_default_orb, true);
    user_file_phase(s.show_user_orb, s.user_orb_file, msg_user_orb_missing, title_user_orb, true);

    // 17. The resource library is freed with `tables` at the end of the plot.
    if (tables.library) tables.library->free();
    labels.place_queued(ps);  // those a stop before the placement left queued
    if (still_chart) frame_outside.restore(ps);
    request.labels = nullptr;
    result.label_boxes = labels.boxes();
    result.labels_left_out = labels.left_out();
    return result;
}

}  // namespace vespra::shell
