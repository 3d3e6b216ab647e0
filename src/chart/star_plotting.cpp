#include "chart/star_plotting.h"

#include "chart/label_placement.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "astro/constants.h"
#include "astro/julian_day.h"
#include "astro/aberration.h"
#include "astro/nutation.h"
#include "astro/precession.h"
#include "astro/space_motion.h"
#include "catalog/catalogue_file.h"
#include "catalog/companion_files.h"
#include "catalog/constellations.h"
#include "catalog/magnitude_limits.h"
#include "catalog/star_catalog.h"
#include "chart/catalogue_block_scan.h"
#include "chart/projection.h"
#include "resources/string_table.h"

namespace vespra::chart {

namespace {

using pm::ColourIndex;
using pm::Point;

// Message numbers of the star phase.
constexpr int msg_star_file_missing = 215;
constexpr int msg_star_names_missing = 216;

// Symbol shapes of the magnitude tables.
enum class StarShape {
    pel,                  // a single pel
    plus1,                // plus sign, arms 1
    plus2_cross1,         // plus arms 2 and diagonal cross arms 1
    plus3_cross1_centre,  // plus arms 3, cross arms 1, then a white centre pel
    plus4_cross2_grid,    // plus arms 4, cross arms 2, then a white grid of 4 lines
    filled_circle,        // full arc with outline and fill
};

struct MagnitudeBand {
    int upper_mag100;  // the band holds magnitudes up to and including this value
    StarShape shape;
    int radius;         // filled circles
    ColourIndex colour;  // monochrome mode; unused in colour mode
};

constexpr int faintest = std::numeric_limits<int>::max();

// Colour mode: size by magnitude, colour by spectral class.
constexpr std::array<MagnitudeBand, 7> colour_mode_bands = {{
    {0, StarShape::filled_circle, 6, pm::CLR_WHITE},
    {100, StarShape::filled_circle, 5, pm::CLR_WHITE},
    {200, StarShape::filled_circle, 4, pm::CLR_WHITE},
    {300, StarShape::filled_circle, 3, pm::CLR_WHITE},
    {400, StarShape::filled_circle, 2, pm::CLR_WHITE},
    {500, StarShape::plus1, 0, pm::CLR_WHITE},
    {faintest, StarShape::pel, 0, pm::CLR_WHITE},
}};

// Monochrome mode: shape and colour both by magnitude.
constexpr std::array<MagnitudeBand, 12> monochrome_bands = {{
    {0, StarShape::plus4_cross2_grid, 0, pm::CLR_CYAN},
    {100, StarShape::plus3_cross1_centre, 0, pm::CLR_CYAN},
    {200, StarShape::plus2_cross1, 0, pm::CLR_WHITE},
    {300, StarShape::plus1, 0, pm::CLR_WHITE},
    {400, StarShape::pel, 0, pm::CLR_WHITE},
    {500, StarShape::pel, 0, pm::CLR_CYAN},
    {600, StarShape::pel, 0, pm::CLR_YELLOW},
    {700, StarShape::pel, 0, pm::CLR_GREEN},
    {800, StarShape::pel, 0, pm::CLR_PALEGRAY},
    {900, StarShape::pel, 0, pm::CLR_DARKCYAN},
    {1000, StarShape::pel, 0, pm::CLR_DARKGREEN},
    {faintest, StarShape::pel, 0, pm::CLR_BROWN},
}};

template <std::size_t N>
const MagnitudeBand& band_of(const std::array<MagnitudeBand, N>& bands, int magnitude_mag100) {
    for (const MagnitudeBand& band : bands)
        if (magnitude_mag100 <= band.upper_mag100) return band;
    return bands.back();
}

void draw_segment(pm::PresentationSpace& ps, int x1, int y1, int x2, int y2) {
    ps.move(Point{x1, y1});
    ps.line(Point{x2, y2});
}

void draw_plus(pm::PresentationSpace& ps, int x, int y, int arm) {
    draw_segment(ps, x - arm, y, x + arm, y);
    draw_segment(ps, x, y - arm, x, y + arm);
}

void draw_cross(pm::PresentationSpace& ps, int x, int y, int arm) {
    draw_segment(ps, x - arm, y + arm, x + arm, y - arm);
    draw_segment(ps, x + arm, y + arm, x - arm, y - arm);
}

void draw_shape(pm::PresentationSpace& ps, const MagnitudeBand& band, int x, int y,
                ColourIndex colour, ColourIndex highlight) {
    ps.set_colour(colour);
    switch (band.shape) {
    case StarShape::pel:
        ps.set_pel(Point{x, y});
        break;
    case StarShape::plus1:
        draw_plus(ps, x, y, 1);
        break;
    case StarShape::plus2_cross1:
        draw_plus(ps, x, y, 2);
        draw_cross(ps, x, y, 1);
        break;
    case StarShape::plus3_cross1_centre:
        draw_plus(ps, x, y, 3);
        draw_cross(ps, x, y, 1);
        ps.set_colour(highlight);
        ps.set_pel(Point{x, y});
        break;
    case StarShape::plus4_cross2_grid:
        draw_plus(ps, x, y, 4);
        draw_cross(ps, x, y, 2);
        ps.set_colour(highlight);
        draw_segment(ps, x - 2, y - 1, x + 2, y - 1);
        draw_segment(ps, x - 2, y + 1, x + 2, y + 1);
        draw_segment(ps, x - 1, y - 2, x - 1, y + 2);
        draw_segment(ps, x + 1, y - 2, x + 1, y + 2);
        break;
    case StarShape::filled_circle:
        ps.set_arc_params(pm::ArcParams{band.radius, band.radius, 0, 0});
        ps.move(Point{x, y});
        ps.full_arc(pm::DRO_OUTLINEFILL, pm::fixed_one);
        break;
    }
}

bool is_white_sky(ColourIndex sky_colour) { return pm::same_colour(sky_colour, pm::CLR_WHITE); }

}  // namespace

std::string catalogue_status_text(std::string_view data_file, const std::filesystem::path& path,
                                  double ra_from, double ra_to) {
    const std::string_view name = data_file.substr(0, data_file.find('.'));
    char window[96];
    std::snprintf(window, sizeof window, "%.*s: R.A. %.2f --> %.2f Hours", static_cast<int>(name.size()),
                  name.data(), ra_from * astro::radians_to_hours, ra_to * astro::radians_to_hours);
    const char* prefix = resources::load_string(402);
    std::string text = prefix != nullptr ? prefix : "";
    text += window;
    text += " (";
    text += path.string();
    text += ")";
    return text;
}

ColourIndex star_colour(char spectral_class) {
    switch (spectral_class) {
    case 'O':
    case 'W':
        return pm::CLR_PINK;
    case 'B':
        return pm::CLR_BLUE;
    case 'A':
        return pm::CLR_CYAN;
    case 'F':
        return pm::CLR_GREEN;
    case 'G':
        return pm::CLR_WHITE;
    case 'K':
        return pm::CLR_YELLOW;
    case 'M':
    case 'C':
    case 'N':
    case 'R':
    case 'S':
        return pm::CLR_RED;
    default:
        return pm::CLR_WHITE;
    }
}

int draw_star_symbol(pm::PresentationSpace& ps, StarSymbolState& state, bool sample,
                     bool use_faint_limit, int x, int y, int magnitude_mag100,
                     ColourIndex colour) {
    --state.refresh_countdown;
    if (use_faint_limit && magnitude_mag100 > state.star_limit_mag100) return 0;
    ps.set_background_mix(pm::BM_LEAVEALONE);
    ps.set_line_type(pm::LINETYPE_DEFAULT);
    const bool white_sky = is_white_sky(state.sky_colour);
    auto on_sky = [white_sky](ColourIndex c) {
        return white_sky ? pm::CLR_BLACK : c;
    };
    if (sample || state.spectral_colours) {
        const MagnitudeBand& band = band_of(colour_mode_bands, magnitude_mag100);
        const ColourIndex c = (white_sky && pm::same_colour(colour, pm::CLR_WHITE)) ? pm::CLR_BLACK : colour;
        draw_shape(ps, band, x, y, c, c);
    } else {
        const MagnitudeBand& band = band_of(monochrome_bands, magnitude_mag100);
        draw_shape(ps, band, x, y, on_sky(band.colour), on_sky(pm::CLR_WHITE));
    }
    return 1;
}

namespace {

constexpr double ra_01s_to_rad = 7.272205216643039e-06;     // 0.1 s of time
constexpr double dec_arcsec_to_rad = 4.84813681109536e-06;  // 1 arcsecond

// The Bayer / Flamsteed label of a designation record into `out` ("" when it has none):
// "<Flamsteed> " then the Greek letter abbreviation and its superscript digit.
void format_designation_label(const catalog::DesignationRecord& d, bool flamsteed, bool bayer,
                              char* out, std::size_t size) {
    out[0] = '\0';
    if (d.constellation == 0) return;
    std::size_t used = 0;
    auto append = [&](const char* format, auto value) {
        if (used >= size) return;
        const int n = std::snprintf(out + used, size - used, format, value);
        if (n > 0) used += static_cast<std::size_t>(n);
    };
    if (flamsteed && d.has_flamsteed()) append("%d ", d.flamsteed_number());
    if (bayer && d.bayer_letter != 0) {
        const std::string_view letter = catalog::greek_letter_abbreviation(d.bayer_letter);
        if (used < size) {
            const int n = std::snprintf(out + used, size - used, "%.*s", static_cast<int>(letter.size()),
                                        letter.data());
            if (n > 0) used += static_cast<std::size_t>(n);
        }
        if (d.bayer_superscript() != 0) append("%d", d.bayer_superscript());
    }
}

// The catalogue-number label: "sao<n>" for an SAO number, "bs<n>" for a BS number (stored
// negative), "" for none.
void format_catalogue_number_label(std::int32_t number, char* out, std::size_t size) {
    if (number > 0)
        std::snprintf(out, size, "sao%ld", static_cast<long>(number));
    else if (number < 0)
        std::snprintf(out, size, "bs%ld", std::labs(static_cast<long>(number)));
    else
        out[0] = '\0';
}

// Per-plot working values of the star phase.
struct StarPass {
    StarPass(const ChartGeometry& g, PlotRequest& r, const StarPlotOptions& o, pm::MessageBoxes& m)
        : geometry(g), request(r), options(o), messages(m) {}
    const ChartGeometry& geometry;
    PlotRequest& request;
    const StarPlotOptions& options;
    pm::MessageBoxes& messages;
    catalog::MagnitudeLimits limits;
    ChartProjection projection;
    bool alt_az = false;
    double visible_distance = 0.0;
    ProjectionLimit visible_limit;  // of visible_distance
    double label_edge_distance = 0.0;
    bool animating = false;
    bool photographic = false;
    bool labels_on = false;
    pm::FontMetrics label_metrics;
    ColourIndex label_colour = pm::CLR_CYAN;
    // Chart rectangle a star must lie in on rectangular charts.
    int left = 0, right = 0, bottom = 0, top = 0;
    bool precess = false;
    bool space_motion = false;
    double motion_centuries = 0.0;
    StarSymbolState symbol;
    StarPlotResult result;
};

// The names files of a catalogue found missing during its pass (designations: the .CON
// file; common names: the .NAM file), each reported once.
struct MissingNameFiles {
    bool designations = false;
    bool common_names = false;
};

// Writes the labels of one drawn star of magnitude `magnitude_mag100` (after the space
// motion), through the chart's label placement when there is one.
void draw_star_labels(pm::PresentationSpace& ps, StarPass& pass,
                      const catalog::StarFileSelection& selection, catalog::NameLineReader& names,
                      MissingNameFiles& missing,
                      const catalog::StarRecord& record, int x, int y, int magnitude_mag100) {
    const StarPlotOptions& o = pass.options;
    const int w = pass.label_metrics.average_char_width;
    const int h = pass.label_metrics.max_baseline_extent;
    const int a = pass.label_metrics.lowercase_ascent;
    // Message 216 once per file and pass; the other file's labels go on.
    auto file_missing = [&](bool& shown) {
        if (shown) return;
        shown = true;
        pass.messages.show_message(o.owner, msg_star_names_missing, pm::MB_MOVEABLE_OK, true);
    };
    auto label = [&](Point at, std::string_view text, LabelKind kind) {
        if (pass.request.labels != nullptr)
            pass.request.labels->add(ps, at, text, magnitude_mag100, kind, LabelObject::star);
        else
            ps.char_string_at(at, text);
    };
    ps.set_colour(pass.label_colour);
    if ((o.star_bayer || o.star_flamsteed) && record.designation_number != 0 && !missing.designations) {
        const catalog::DesignationLookup d = catalog::read_designation(selection, record.designation_number);
        if (d.status == catalog::DesignationStatus::file_missing) {
            file_missing(missing.designations);
        } else if (d.status == catalog::DesignationStatus::found) {
            char text[48];
            format_designation_label(d.record, o.star_flamsteed, o.star_bayer, text, sizeof text);
            if (text[0] != '\0') label(Point{x + w, y - a}, text, LabelKind::designation);
        }
    }
    if (o.star_common_names && record.name_line != 0 && !missing.common_names) {
        const std::optional<std::string> name = names.read(record.name_line);
        if (!name) {
            file_missing(missing.common_names);
        } else if (!name->empty()) {
            label(Point{x + w, y + h / 2}, *name, LabelKind::name);
        }
    }
    if (o.star_catalogue_numbers && !pass.photographic) {
        char text[24];
        format_catalogue_number_label(record.catalogue_number, text, sizeof text);
        const int length = static_cast<int>(std::char_traits<char>::length(text));
        if (length > 0) {
            const int label_y = record.catalogue_number > 0 ? y + h / 2 : y - a;
            label(Point{x - (length + 2) * w, label_y}, text, LabelKind::catalogue_number);
        }
    }
}

// What the reduction of one record decided.
enum class StarOutcome : std::uint8_t {
    left_out,     // fails a magnitude limit, lies below the horizon or off the chart
    past_window,  // beyond the window's end: the file holds nothing more for this chart
    to_draw,      // goes to the symbol routine at (x, y)
};

struct PreparedStar {
    StarOutcome outcome = StarOutcome::left_out;
    std::int16_t magnitude_mag100 = 0;  // after the space motion
    char spectral_class = ' ';
    int x = 0;
    int y = 0;
    double distance_rad = 0.0;  // from the centre; only when the labels of an animation need it
};

// Reduces and projects one record: the part of the star phase that depends on nothing
// but the record and the pass's fixed values, so blocks of records may be prepared on
// worker threads while the plot thread draws.
PreparedStar prepare_star(const StarPass& pass, const catalog::StarRecord& record, double ra_to) {
    const ChartReductions& reductions = pass.request.reductions;
    PreparedStar out;
    std::int16_t magnitude = record.magnitude_mag100;
    // Magnitude limits (the faint limit after the space motion when that is applied).
    if (!reductions.proper_motion && !catalog::star_passes_faint_limit(magnitude, pass.limits)) return out;
    if (!catalog::star_passes_bright_limit(magnitude, pass.limits)) return out;
    // J2000 position.
    const double catalogue_ra = record.ra_01s * ra_01s_to_rad;
    double ra = catalogue_ra;
    double dec = record.dec_arcsec * dec_arcsec_to_rad;
    if (pass.space_motion) {
        astro::StarMotionFields motion{record.magnitude_mag100, record.pm_ra_01s_per_century,
                                       record.pm_dec_arcsec_per_century, record.radial_velocity_km_s,
                                       record.distance_pc};
        astro::apply_space_motion(pass.motion_centuries, ra, dec, motion);
        magnitude = motion.magnitude_mag100;
    }
    if (reductions.proper_motion && !catalog::star_passes_faint_limit(magnitude, pass.limits)) return out;
    // Mean place of the chart's epoch.
    if (pass.precess) astro::precess_prepared(reductions.j2000_to_epoch, ra, dec);
    // The file is sorted by right ascension: past the window's end nothing follows.
    if (ra > ra_to && catalogue_ra > ra_to) {
        out.outcome = StarOutcome::past_window;
        return out;
    }
    if (reductions.apparent_places) {
        astro::apply_nutation(reductions.nutation, ra, dec);
        astro::apply_aberration(reductions.nutation, ra, dec);
    }
    double lon = ra;
    double lat = dec;
    if (pass.alt_az) {
        // Altitude and azimuth of the position of date, refraction added.
        const SkyPoint horizontal = epoch_to_horizontal(reductions, ra, dec);
        if (pass.geometry.horizon_chart && horizontal.lat < 0.0) return out;
        lon = horizontal.lon;
        lat = horizontal.lat;
    } else if (std::fabs(dec - pass.projection.b0) > pass.visible_distance) {
        // Farther from the centre in declination alone than the chart reaches.
        return out;
    }
    // The distance from the centre only matters to labels during an animation.
    const bool distance_used = pass.labels_on && pass.animating;
    const ChartPoint p = distance_used ? project_prepared(pass.projection, lon, lat, pass.visible_distance,
                                                          &out.distance_rad)
                                       : project_prepared(pass.projection, lon, lat, pass.visible_limit);
    if (!p.inside) return out;
    if (pass.geometry.rectangular_chart &&
        (p.x < pass.left || p.x > pass.right || p.y < pass.bottom || p.y > pass.top))
        return out;
    out.outcome = StarOutcome::to_draw;
    out.magnitude_mag100 = magnitude;
    out.spectral_class = record.spectral_class;
    out.x = p.x;
    out.y = p.y;
    return out;
}

// Streams one opened, positioned catalogue file over the window: blocks of records are
// reduced and projected on the work pool, and drawn here record by record in file order,
// testing `plot_continue` between records (catalogue_block_scan.h).
void plot_star_records(pm::PresentationSpace& ps, StarPass& pass, catalog::CatalogueStream& stream,
                       const catalog::StarFileSelection& selection, double ra_to) {
    const StarPlotOptions& o = pass.options;
    const int length = selection.record_length == catalog::star_record_bytes_short ? catalog::star_record_bytes_short
                                                                                    : catalog::star_record_bytes_full;
    MissingNameFiles missing;
    catalog::NameLineReader names(selection.names_path);  // one index of the names file per pass
    const StarPass& fixed = pass;
    auto prepare = [&fixed, length, ra_to](const unsigned char* bytes) {
        return prepare_star(fixed, catalog::decode_star_record(bytes, length), ra_to);
    };
    // The bitmap is held over a block's records, let go for each repaint.
    auto draw = [&](const unsigned char* bytes, const PreparedStar& star) {
        if (!pass.request.continues()) return false;
        ++pass.result.records_read;
        if (star.outcome == StarOutcome::past_window) return false;
        if (star.outcome == StarOutcome::left_out) return true;
        ps.hold_bitmap();
        const int drawn = draw_star_symbol(ps, pass.symbol, false, o.use_faint_limit, star.x, star.y,
                                           star.magnitude_mag100, star_colour(star.spectral_class));
        if (drawn != 0) {
            ++pass.result.stars_drawn;
            const bool label_here = pass.labels_on && !pass.photographic &&
                                    (!pass.animating || star.distance_rad < pass.label_edge_distance);
            if (label_here)
                draw_star_labels(ps, pass, selection, names, missing, catalog::decode_star_record(bytes, length),
                                 star.x, star.y, star.magnitude_mag100);
        }
        // Interim refresh, rationed by the countdown.
        if (o.suppress_interim_refresh) pass.symbol.refresh_countdown = refresh_countdown_suppressed;
        if (pass.symbol.refresh_countdown <= 0) {
            const int every = (o.star_limit_mag100 - o.bright_limit_mag100) / 100;
            pass.symbol.refresh_countdown = every < 5 ? 5 : every;
            ps.release_bitmap();
            pass.request.repaint();
        }
        return true;
    };
    auto block_done = [&ps] { ps.release_bitmap(); };
    auto past_window = [length, ra_to](const unsigned char* bytes) {
        return catalog::decode_star_record(bytes, length).ra_01s * ra_01s_to_rad > ra_to;
    };
    // The hold ends with the scan, however it ends.
    struct Release {
        pm::PresentationSpace& ps;
        ~Release() { ps.release_bitmap(); }
    } release{ps};
    scan_catalogue_blocks<PreparedStar>(stream, length, prepare, draw, block_done, past_window);
}

}  // namespace

StarPlotResult plot_stars(pm::PresentationSpace& ps, const ChartGeometry& geometry,
                          PlotRequest& request, const StarPlotOptions& options,
                          const pm::FileSearch& files, pm::MessageBoxes& messages,
                          double ra_from, double ra_to) {
    StarPass pass(geometry, request, options, messages);
    pass.limits = catalog::MagnitudeLimits{options.star_limit_mag100, options.bright_limit_on,
                                           options.bright_limit_mag100};
    pass.alt_az = geometry.alt_az_mode;
    pass.projection = prepare_chart_projection(geometry, pass.alt_az);
    pass.animating = request.animating();
    pass.photographic =
        (request.simulation_running && options.sim_mode == sim_mode_photographic) ||
        (request.zoom_command != 0 && options.zoom_mode == zoom_mode_photographic);
    pass.labels_on = options.star_common_names || options.star_bayer || options.star_flamsteed ||
                     options.star_catalogue_numbers;
    if (pass.labels_on) {
        ps.set_char_set(star_label_font_id);
        pass.label_metrics = ps.font_metrics();
    }
    pass.label_colour = is_white_sky(options.sky_colour) ? pm::CLR_DARKBLUE : pm::CLR_CYAN;
    pass.symbol = StarSymbolState{options.star_limit_mag100, options.spectral_colours, options.sky_colour,
                                  options.suppress_interim_refresh ? refresh_countdown_suppressed
                                                                   : options.star_limit_mag100 / 100};
    // Visible distance; labels keep a tenth of the field clear of the edge; animations keep
    // symbols a hundredth of the field inside the frame.
    pass.visible_distance = visible_distance_and_scale(geometry).visible_distance;
    pass.label_edge_distance = pass.visible_distance - geometry.field_size / 10.0;
    const int inset = pass.animating ? 4 : 0;
    if (pass.animating) pass.visible_distance -= geometry.field_size / 100.0;
    pass.visible_limit = prepare_projection_limit(pass.visible_distance);
    pass.left = geometry.chart_left + inset;
    pass.right = geometry.chart_right - inset;
    pass.bottom = geometry.chart_bottom + inset;
    pass.top = geometry.chart_top - inset;
    const ChartReductions& reductions = request.reductions;
    pass.precess = reductions.precess_to_epoch && reductions.epoch_jd != astro::jd_j2000;
    pass.space_motion = reductions.proper_motion && !options.db_sao;
    pass.motion_centuries = astro::centuries_since_j2000(reductions.chart_jd);

    const catalog::StarDatabases databases{options.db_yale, options.db_star1, options.db_star2,
                                           options.db_star3, options.db_sao};
    catalog::StarFileSelection selection;
    const int last_index = request.simulation_running ? 0 : catalog::star_catalogue_count - 1;
    for (int index = 0; index <= last_index && request.continues(); ++index) {
        if (!request.simulation_running && !catalog::star_file_enabled(index, databases)) continue;
        if (!catalog::select_star_file(selection, index, files)) continue;
        if (request.window != nullptr)
            request.window->show_status(catalogue_status_text(selection.data_file, selection.data_path, ra_from, ra_to));
        // A file that cannot be opened, or whose size does not fit its header or a record
        // of which reads short (a damaged file), ends the plot with message 215.
        auto fail_pass = [&] {
            messages.show_message(options.owner, msg_star_file_missing, pm::MB_MOVEABLE_OK, true);
            if (request.window != nullptr) request.window->request_close();
            request.plot_continue.store(false);
            pass.result.failed = true;
        };
        catalog::CatalogueStream stream = catalog::open_catalogue_file(selection.data_path);
        if (!stream) {
            fail_pass();
            break;
        }
        const std::optional<catalog::CatalogueHeader> header =
            catalog::read_fitting_catalogue_header(stream, selection.record_length);
        if (!header) {
            fail_pass();
            break;
        }
        if (!catalog::file_may_have_visible_stars(header->brightest_mag100, header->second_bound_mag100,
                                                  pass.limits))
            continue;
        const std::int64_t start = catalog::find_start_offset(stream, ra_from, selection.record_length);
        if (!stream.seek(start)) continue;
        plot_star_records(ps, pass, stream, selection, ra_to);
        if (stream.read_was_damaged()) {
            fail_pass();
            break;
        }
    }
    ps.set_char_set(default_char_set_id);
    ps.set_arc_params(pm::ArcParams{});
    return pass.result;
}

}  // namespace vespra::chart
