#include "shell/program_state.h"

namespace vespra::shell {

void restore_defaults(ProgramState& s) {
    // The defaults are the initialisers of ProgramState; take them from a fresh object so
    // that they are written down once.
    const ProgramState d;

    // Chart view options.
    s.rectangular_chart = d.rectangular_chart;
    s.chart_unmirrored = d.chart_unmirrored;
    s.x_sign = d.x_sign;
    s.chart_inverted = d.chart_inverted;
    s.y_sign = d.y_sign;
    s.spectral_colours = d.spectral_colours;
    s.invert_overlay_colour = d.invert_overlay_colour;
    s.cross_wire = d.cross_wire;
    s.coordinate_lines = d.coordinate_lines;
    s.coordinate_lines_kind = d.coordinate_lines_kind;
    s.grid_spacing = d.grid_spacing;

    // Chart content; the user files are forgotten.
    s.include_solar_system = d.include_solar_system;
    s.include_deep_sky = d.include_deep_sky;
    s.highlight_photos = d.highlight_photos;
    s.milky_way = d.milky_way;
    s.plot_default_orb = d.plot_default_orb;
    s.plot_default_dta = d.plot_default_dta;
    s.show_user_orb = d.show_user_orb;
    s.show_user_dta = d.show_user_dta;
    s.user_orb_file.clear();
    s.user_dta_file.clear();

    // Names and constellations.
    s.planet_names = d.planet_names;
    s.star_common_names = d.star_common_names;
    s.star_bayer = d.star_bayer;
    s.star_flamsteed = d.star_flamsteed;
    s.star_catalogue_numbers = d.star_catalogue_numbers;
    s.deep_sky_names = d.deep_sky_names;
    s.deep_sky_catalogue_names = d.deep_sky_catalogue_names;
    s.label_declutter = d.label_declutter;
    s.constellation_lines = d.constellation_lines;
    s.constellation_boundaries = d.constellation_boundaries;
    s.constellation_full_names = d.constellation_full_names;
    s.constellation_abbreviations = d.constellation_abbreviations;

    // Databases, limiting magnitudes, deep-sky types.
    s.db_yale = d.db_yale;
    s.db_sao = d.db_sao;
    s.db_star1 = d.db_star1;
    s.db_star2 = d.db_star2;
    s.db_star3 = d.db_star3;
    s.db_ngc = d.db_ngc;
    s.db_deepsky1 = d.db_deepsky1;
    s.db_deepsky2 = d.db_deepsky2;
    s.db_deepsky3 = d.db_deepsky3;
    s.star_limit_mag100 = d.star_limit_mag100;
    s.limit_mag_table = build_limit_mag_table();
    s.bright_limit_on = d.bright_limit_on;
    s.bright_limit_mag100 = d.bright_limit_mag100;
    s.dso_galaxies = d.dso_galaxies;
    s.dso_nebulae = d.dso_nebulae;
    s.dso_open_clusters = d.dso_open_clusters;
    s.dso_globular_clusters = d.dso_globular_clusters;
    s.dso_asterisms = d.dso_asterisms;
    s.dso_dark_nebulae = d.dso_dark_nebulae;
    s.dso_unknown_magnitude = d.dso_unknown_magnitude;
    s.dso_unknown_type = d.dso_unknown_type;

    // Colours, twilight (the depression is a start-up value), ambient conditions, accuracy.
    s.background_colour = d.background_colour;
    s.sky_colour = d.sky_colour;
    s.twilight_on = d.twilight_on;
    s.height_m = d.height_m;
    s.temperature_c = d.temperature_c;
    s.pressure_mbar = d.pressure_mbar;
    s.apparent_places = d.apparent_places;
    s.proper_motion = d.proper_motion;
    s.epoch_name = d.epoch_name;
    s.epoch_jd = d.epoch_jd;
    s.epoch_is_chart_date = d.epoch_is_chart_date;
    s.precess_to_epoch = d.precess_to_epoch;

    // Simulation and zoom animation; the spare field carries the limiting magnitude.
    s.simulation_on = d.simulation_on;
    s.sim_force_twilight = d.sim_force_twilight;
    s.sim_mode = d.sim_mode;
    s.sim_cycles = d.sim_cycles;
    s.sim_direction = d.sim_direction;
    s.sim_spare = s.star_limit_mag100;
    s.sim_step_days = d.sim_step_days;
    s.sim_step_hours = d.sim_step_hours;
    s.sim_step_minutes = d.sim_step_minutes;
    s.zoom_animation_on = d.zoom_animation_on;
    s.zoom_auto_start = d.zoom_auto_start;
    s.zoom_demo_mode = d.zoom_demo_mode;
    s.zoom_keep_trails = d.zoom_keep_trails;
    s.zoom_factor = d.zoom_factor;
    s.zoom_steps = d.zoom_steps;
    s.zoom_mode = d.zoom_mode;
    s.zoom_mag_step10 = d.zoom_mag_step10;

    // Identification, printing and ephemerides.
    s.skip_solar_system = d.skip_solar_system;
    s.skip_stars = d.skip_stars;
    s.skip_deep_sky = d.skip_deep_sky;
    s.full_search = d.full_search;
    s.use_search_radius = d.use_search_radius;
    s.search_radius_text = d.search_radius_text;
    s.print_queued = d.print_queued;
    s.print_colour_mode = d.print_colour_mode;
    s.ephemeris_interval_days = d.ephemeris_interval_days;
    s.ephemeris_points = d.ephemeris_points;
    s.ephemeris_on = d.ephemeris_on;
    s.ephemeris_objects = d.ephemeris_objects;

    // The printer choice is emptied; with no queue left no printer is selected either.
    s.printer_queue.clear();
    s.printer_queue_name.clear();
    s.printer_props.reset();
    s.printer_driver.clear();
    s.printer_description.clear();
    s.printer_props_size = 0;
    s.printer_selected = false;

    // Window, toolbar and behaviour (toolbar visibility, auto-start and the window
    // placement are start-up values and stay).
    s.save_window_pos = d.save_window_pos;
    s.reserved_0ac = d.reserved_0ac;
    s.disable_ready_tune = d.disable_ready_tune;
    s.position_indication = d.position_indication;
    s.comet_pointer = d.comet_pointer;
    s.suppress_interim_refresh = d.suppress_interim_refresh;
    s.hide_frame_controls = d.hide_frame_controls;
    s.toolbar_icons = default_toolbar_icons();
    s.editor_name = "E.EXE";

    // Observation settings that have defaults (the city and the refresh interval stay).
    s.dst_minutes = d.dst_minutes;
    s.lock_date_time = d.lock_date_time;
    s.title_shows_time = d.title_shows_time;
    s.auto_refresh = d.auto_refresh;

    s.lock_on_planet = false;
    s.locked_body = 255;
    s.star_search_mode = d.star_search_mode;
    s.deep_sky_search_mode = d.deep_sky_search_mode;
}

}  // namespace vespra::shell
