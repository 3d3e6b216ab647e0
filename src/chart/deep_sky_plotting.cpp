#include "chart/deep_sky_plotting.h"

#include "chart/label_placement.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "astro/constants.h"
#include "astro/julian_day.h"
#include "astro/numeric.h"
#include "astro/precession.h"
#include "catalog/catalogue_file.h"
#include "catalog/companion_files.h"
#include "chart/catalogue_block_scan.h"
#include "chart/projection.h"
#include "chart/star_plotting.h"

namespace vespra::chart {

namespace {

using pm::ColourIndex;
using pm::Point;

constexpr int msg_deep_sky_file_missing = 217;
constexpr int msg_deep_sky_names_missing = 218;

// Fields of 185 degrees or more show no position angle.
constexpr double max_oriented_field_rad = 3.2288591161895095;
// Half of 0.1 arcminute in radians: a semi-axis in radians per unit of the axis fields.
constexpr double semi_axis_rad_per_01arcmin = 1.454441043328608e-05;
// Semi-axis in radians of a major axis in 0.1 arcminute: M * (pi / 180) / 1200.
constexpr double semi_axis_deg_factor = 0.017453292519943295 / 1200.0;
constexpr int sample_major_semi_axis = 4;
constexpr int min_major_semi_axis = 4;
constexpr int min_minor_semi_axis = 2;
constexpr int photo_box_margin = 2;

enum class DsoOutline {
    ellipse,            // one ellipse
    double_ellipse,     // an ellipse and one with both semi-axes 2 pels smaller
    ellipse_or_marker,  // an ellipse, or MARKSYM_SMALLCIRCLE when the size is unknown
};

// Which settings show a symbol.
enum class DsoShownBy {
    galaxies,
    nebulae,
    globular_or_open_clusters,
    open_clusters,
    globular_clusters,
    asterisms,
    unknown_type,
    always,
};

struct DsoSymbol {
    char code;
    DsoOutline outline;
    pm::LineType line_type;
    ColourIndex colour;
    DsoShownBy shown_by;
    bool galaxy;  // a missing minor axis gives half the major semi-axis
};

constexpr std::array<DsoSymbol, 24> dso_symbols = {{
    {'K', DsoOutline::double_ellipse, pm::LINETYPE_DEFAULT, pm::CLR_DARKCYAN, DsoShownBy::galaxies, true},
    {'X', DsoOutline::ellipse, pm::LINETYPE_DEFAULT, pm::CLR_DARKCYAN, DsoShownBy::galaxies, true},
    {'Y', DsoOutline::double_ellipse, pm::LINETYPE_DEFAULT, pm::CLR_DARKCYAN, DsoShownBy::galaxies, true},
    {'d', DsoOutline::ellipse, pm::LINETYPE_DOT, pm::CLR_DARKRED, DsoShownBy::nebulae, false},
    {'N', DsoOutline::ellipse, pm::LINETYPE_DEFAULT, pm::CLR_BROWN, DsoShownBy::nebulae, false},
    {'F', DsoOutline::ellipse, pm::LINETYPE_DOT, pm::CLR_BROWN, DsoShownBy::nebulae, false},
    {'f', DsoOutline::ellipse, pm::LINETYPE_DOT, pm::CLR_BROWN, DsoShownBy::nebulae, false},
    {'P', DsoOutline::double_ellipse, pm::LINETYPE_DEFAULT, pm::CLR_BROWN, DsoShownBy::nebulae, false},
    {'C', DsoOutline::ellipse, pm::LINETYPE_DOT, pm::CLR_DARKGRAY, DsoShownBy::globular_or_open_clusters, false},
    {'c', DsoOutline::ellipse, pm::LINETYPE_DOT, pm::CLR_DARKGRAY, DsoShownBy::globular_or_open_clusters, false},
    {'O', DsoOutline::ellipse, pm::LINETYPE_DOT, pm::CLR_DARKGREEN, DsoShownBy::open_clusters, false},
    {'G', DsoOutline::ellipse, pm::LINETYPE_DOT, pm::CLR_PINK, DsoShownBy::globular_clusters, false},
    {'g', DsoOutline::ellipse, pm::LINETYPE_DOT, pm::CLR_PINK, DsoShownBy::globular_clusters, false},
    {'A', DsoOutline::ellipse_or_marker, pm::LINETYPE_DEFAULT, pm::CLR_DARKCYAN, DsoShownBy::asterisms, false},
    {'1', DsoOutline::ellipse_or_marker, pm::LINETYPE_DEFAULT, pm::CLR_DARKGRAY, DsoShownBy::asterisms, false},
    {'4', DsoOutline::ellipse_or_marker, pm::LINETYPE_DEFAULT, pm::CLR_DARKGRAY, DsoShownBy::asterisms, false},
    {'2', DsoOutline::ellipse_or_marker, pm::LINETYPE_DEFAULT, pm::CLR_PALEGRAY, DsoShownBy::asterisms, false},
    {'5', DsoOutline::ellipse_or_marker, pm::LINETYPE_DEFAULT, pm::CLR_PALEGRAY, DsoShownBy::asterisms, false},
    {'3', DsoOutline::ellipse_or_marker, pm::LINETYPE_DEFAULT, pm::CLR_DARKGREEN, DsoShownBy::asterisms, false},
    {'M', DsoOutline::ellipse_or_marker, pm::LINETYPE_DEFAULT, pm::CLR_DARKGREEN, DsoShownBy::asterisms, false},
    {'Q', DsoOutline::ellipse_or_marker, pm::LINETYPE_DEFAULT, pm::CLR_YELLOW, DsoShownBy::asterisms, false},
    {'-', DsoOutline::ellipse_or_marker, pm::LINETYPE_DEFAULT, pm::CLR_GREEN, DsoShownBy::unknown_type, false},
    {'?', DsoOutline::ellipse_or_marker, pm::LINETYPE_DEFAULT, pm::CLR_GREEN, DsoShownBy::unknown_type, false},
    {'D', DsoOutline::ellipse_or_marker, pm::LINETYPE_DEFAULT, pm::CLR_GREEN, DsoShownBy::unknown_type, false},
}};

// Any code not in the table: drawn whenever it reaches the symbol routine.
constexpr DsoSymbol other_symbol = {'\0', DsoOutline::ellipse_or_marker, pm::LINETYPE_DEFAULT,
                                    pm::CLR_GREEN, DsoShownBy::always, false};

const DsoSymbol& symbol_of(char code) {
    for (const DsoSymbol& symbol : dso_symbols)
        if (symbol.code == code) return symbol;
    return other_symbol;
}

bool symbol_shown(const DsoSymbol& symbol, const DeepSkySymbolState& s) {
    switch (symbol.shown_by) {
    case DsoShownBy::galaxies: return s.dso_galaxies;
    case DsoShownBy::nebulae: return s.dso_nebulae;
    case DsoShownBy::globular_or_open_clusters: return s.dso_globular_clusters || s.dso_open_clusters;
    case DsoShownBy::open_clusters: return s.dso_open_clusters;
    case DsoShownBy::globular_clusters: return s.dso_globular_clusters;
    case DsoShownBy::asterisms: return s.dso_asterisms;
    case DsoShownBy::unknown_type: return s.dso_unknown_type;
    case DsoShownBy::always: return true;
    }
    return true;
}

// Arc parameters of an ellipse with semi-axes a (major) and b, its major axis at window
// angle theta (none: along x).
pm::ArcParams ellipse_params(int a, int b, std::optional<double> theta) {
    if (!theta) return pm::ArcParams{a, b, 0, 0};
    const double c = std::cos(*theta);
    const double s = std::sin(*theta);
    return pm::ArcParams{astro::round_to_integer(a * c), astro::round_to_integer(b * c),
                         astro::round_to_integer(-b * s), astro::round_to_integer(a * s)};
}

void draw_ellipse(pm::PresentationSpace& ps, int x, int y, int a, int b, std::optional<double> theta) {
    ps.set_arc_params(ellipse_params(a, b, theta));
    ps.move(Point{x, y});
    ps.full_arc(pm::DRO_OUTLINE, pm::fixed_one);
}

bool is_white_sky(ColourIndex sky_colour) { return pm::same_colour(sky_colour, pm::CLR_WHITE); }

}  // namespace

int draw_deep_sky_symbol(pm::PresentationSpace& ps, const ChartGeometry& geometry,
                         DeepSkySymbolState& state, bool sample, int x, int y,
                         const catalog::DeepSkyRecord& record, const SkyOrientation& orientation) {
    --state.refresh_countdown;
    const DsoSymbol& symbol = symbol_of(record.type_code);
    if (!sample && !symbol_shown(symbol, state)) return 0;

    // Semi-axes in pels from the axes in 0.1 arcminute and the chart's scale.
    const double field = geometry.field_size;
    int a = sample_major_semi_axis;
    if (!sample)
        a = astro::round_to_integer(record.major_axis_01arcmin * semi_axis_rad_per_01arcmin / field *
                                    (geometry.chart_right - geometry.chart_left));
    if (a < min_major_semi_axis) a = min_major_semi_axis;
    int b = 0;
    if (record.minor_axis_01arcmin != 0)
        b = astro::round_to_integer(record.minor_axis_01arcmin * semi_axis_rad_per_01arcmin / field *
                                    (geometry.chart_top - geometry.chart_bottom));
    else
        b = symbol.galaxy ? a / 2 : a;
    if (b < min_minor_semi_axis) b = min_minor_semi_axis;

    // The major axis along the position angle on the sky.
    std::optional<double> theta;
    if (record.position_angle_deg != catalog::deep_sky_pa_unknown && field < max_oriented_field_rad)
        theta = orientation.window_angle(record.position_angle_deg * astro::degrees_to_radians);

    ps.set_background_mix(pm::BM_LEAVEALONE);
    ps.set_colour(symbol.colour);
    ps.set_line_type(symbol.line_type);
    if (symbol.outline == DsoOutline::ellipse_or_marker && record.major_axis_01arcmin == 0) {
        ps.set_marker(pm::MARKSYM_SMALLCIRCLE);
        ps.marker(Point{x, y});
    } else {
        draw_ellipse(ps, x, y, a, b, theta);
        if (symbol.outline == DsoOutline::double_ellipse) draw_ellipse(ps, x, y, a - 2, b - 2, theta);
    }
    ps.set_line_type(pm::LINETYPE_DEFAULT);

    if (!sample && state.highlight_photos && state.photos != nullptr && state.photos->has_photo(record)) {
        ps.set_colour(pm::CLR_GREEN);
        const int half = a + photo_box_margin;
        ps.move(Point{x - half, y - half});
        ps.box(pm::DRO_OUTLINE, Point{x + half, y + half});
    }
    return 1;
}

namespace {

// The catalogue label: "ngc<n><suffix>" / "ic<n><suffix>", or the alternative designation
// of an object without number (trailing blanks removed).
void format_catalogue_label(const catalog::DeepSkyRecord& r, char* out, std::size_t size) {
    if (r.catalogue_number != 0) {
        std::snprintf(out, size, "%s%d%c", r.catalogue_number > 0 ? "ngc" : "ic",
                      std::abs(static_cast<int>(r.catalogue_number)), catalog::deep_sky_suffix_shown(r.suffix));
    } else {
        const std::string_view alt = r.alternative_designation();
        std::snprintf(out, size, "%.*s", static_cast<int>(alt.size()), alt.data());
    }
}

struct DeepSkyPass {
    DeepSkyPass(const ChartGeometry& g, PlotRequest& r, const DeepSkyPlotOptions& o, pm::MessageBoxes& m)
        : geometry(g), request(r), options(o), messages(m) {}
    const ChartGeometry& geometry;
    PlotRequest& request;
    const DeepSkyPlotOptions& options;
    pm::MessageBoxes& messages;
    catalog::DeepSkyFilter filter;
    ChartProjection projection;
    bool alt_az = false;
    double visible_distance = 0.0;
    bool precess = false;
    bool labels_on = false;
    pm::FontMetrics label_metrics;
    ColourIndex label_colour = pm::CLR_PALEGRAY;
    DeepSkySymbolState symbol;
    DeepSkyPlotResult result;
};

// A label centred on x (by the font's average width), through the chart's label placement
// when there is one; `magnitude_mag10` orders the labels of competing objects.
void draw_centred(pm::PresentationSpace& ps, const PlotRequest& request, int x, int y, int w, std::string_view text,
                  int magnitude_mag10, LabelKind kind) {
    if (text.empty()) return;
    const Point at{x - static_cast<int>(text.size()) * w / 2, y};
    if (request.labels == nullptr) {
        ps.char_string_at(at, text);
        return;
    }
    // 0.1 mag to 0.01 mag; dark objects (0) and unknown magnitudes (255) after the others.
    const bool known = magnitude_mag10 != 0 && magnitude_mag10 != catalog::deep_sky_magnitude_unknown;
    request.labels->add(ps, at, text, known ? magnitude_mag10 * 10 : 30000, kind, LabelObject::deep_sky);
}

// Writes the labels of one drawn object; false when the names file cannot be opened
// (message 218 shown).
bool draw_deep_sky_labels(pm::PresentationSpace& ps, DeepSkyPass& pass,
                          catalog::NameLineReader& names, const catalog::DeepSkyRecord& record, int x,
                          int y) {
    const DeepSkyPlotOptions& o = pass.options;
    const int w = pass.label_metrics.average_char_width;
    const int h = pass.label_metrics.max_baseline_extent;
    ps.set_colour(pass.label_colour);
    if (o.deep_sky_catalogue_names) {
        char text[24];
        format_catalogue_label(record, text, sizeof text);
        draw_centred(ps, pass.request, x, y - h / 2 - h, w, text, record.magnitude_mag10, LabelKind::catalogue_number);
    }
    if (o.deep_sky_names) {
        if (record.name_line != 0) {
            const std::optional<std::string> name = names.read(record.name_line);
            if (!name) {
                pass.messages.show_message(o.owner, msg_deep_sky_names_missing, pm::MB_MOVEABLE_OK, true);
                return false;
            }
            draw_centred(ps, pass.request, x, y + h / 2, w, *name, record.magnitude_mag10, LabelKind::name);
        } else if (record.catalogue_number == 0 && !o.deep_sky_catalogue_names) {
            draw_centred(ps, pass.request, x, y + h / 2, w, record.alternative_designation(), record.magnitude_mag10,
                         LabelKind::designation);
        }
    }
    return true;
}

// Ends the plot after a missing or damaged data file or a missing names file.
void fail_pass(DeepSkyPass& pass) {
    if (pass.request.window != nullptr) pass.request.window->request_close();
    pass.request.plot_continue.store(false);
    pass.result.failed = true;
}

// What the reduction of one record decided.
enum class DeepSkyOutcome : std::uint8_t {
    left_out,     // not selected, below the horizon or off the chart
    past_window,  // beyond the window's end: the file holds nothing more for this chart
    to_draw,      // goes to the symbol routine at (x, y)
};

struct PreparedDeepSky {
    DeepSkyOutcome outcome = DeepSkyOutcome::left_out;
    int x = 0;
    int y = 0;
    bool partly_outside = false;  // the centre lies off the chart, the edge reaches into it
    SkyOrientation orientation;
};

// Selects, reduces and projects one record: the part of the phase that depends on nothing
// but the record and the pass's fixed values (it runs on worker threads).
PreparedDeepSky prepare_deep_sky(const DeepSkyPass& pass, const catalog::DeepSkyRecord& record, double ra_to) {
    const ChartReductions& reductions = pass.request.reductions;
    const ChartGeometry& g = pass.geometry;
    PreparedDeepSky out;
    // Type and magnitude selection.
    if (!catalog::deep_sky_record_passes(record, pass.filter)) return out;
    // Mean place of the chart's epoch.
    const double catalogue_ra = catalog::deep_sky_ra_rad(record.ra_6s);
    const astro::EquatorialPosition j2000 = catalog::deep_sky_position(record);
    double ra = j2000.ra_rad;
    double dec = j2000.dec_rad;
    if (pass.precess) astro::precess_prepared(reductions.j2000_to_epoch, ra, dec);
    if (ra > ra_to && catalogue_ra > ra_to) {
        out.outcome = DeepSkyOutcome::past_window;
        return out;
    }
    // Semi-major axis in radians: an object whose edge reaches into the chart is drawn.
    const double semi_axis = record.major_axis_01arcmin * semi_axis_deg_factor;
    double lon = ra;
    double lat = dec;
    if (pass.alt_az) {
        const SkyPoint horizontal = epoch_to_horizontal(reductions, ra, dec);
        if (g.horizon_chart && horizontal.lat < 0.0) return out;
        lon = horizontal.lon;
        lat = horizontal.lat;
    } else if (std::fabs(dec - pass.projection.b0) - semi_axis > pass.visible_distance) {
        return out;
    }
    double distance = 0.0;
    const ChartPoint p = project_prepared(pass.projection, lon, lat, pass.visible_distance, &distance);
    bool partly_outside = false;
    if (record.major_axis_01arcmin != 0) {
        if (distance - semi_axis > pass.visible_distance) return out;
        partly_outside = distance > pass.visible_distance;
    } else if (distance > pass.visible_distance) {
        return out;
    }
    if (p.x > g.chart_right || p.y < g.chart_bottom || p.y > g.chart_top) return out;
    if (g.rectangular_chart && !partly_outside && p.x < g.chart_left) return out;
    out.orientation = record.position_angle_deg != catalog::deep_sky_pa_unknown
                          ? sky_orientation_at(pass.projection, pass.alt_az, ra, dec, lon, lat, reductions)
                          : SkyOrientation{};
    out.outcome = DeepSkyOutcome::to_draw;
    out.x = p.x;
    out.y = p.y;
    out.partly_outside = partly_outside;
    return out;
}

// Streams one opened, positioned data file over the window: blocks of records are
// prepared on the work pool and drawn here in file order, testing `plot_continue` between
// records (catalogue_block_scan.h).
void plot_deep_sky_records(pm::PresentationSpace& ps, DeepSkyPass& pass, catalog::CatalogueStream& stream,
                           const catalog::DeepSkyFileSelection& selection, double ra_to) {
    catalog::NameLineReader names(selection.names_path);  // one index of the names file per pass
    const ChartGeometry& g = pass.geometry;
    const DeepSkyPlotOptions& o = pass.options;
    const DeepSkyPass& fixed = pass;
    auto prepare = [&fixed, ra_to](const unsigned char* bytes) {
        return prepare_deep_sky(fixed, catalog::decode_deep_sky_record(bytes), ra_to);
    };
    auto draw = [&](const unsigned char* bytes, const PreparedDeepSky& object) {
        if (!pass.request.continues()) return false;
        ++pass.result.records_read;
        if (object.outcome == DeepSkyOutcome::past_window) return false;
        if (object.outcome == DeepSkyOutcome::left_out) return true;
        const catalog::DeepSkyRecord record = catalog::decode_deep_sky_record(bytes);
        if (draw_deep_sky_symbol(ps, g, pass.symbol, false, object.x, object.y, record, object.orientation) != 0) {
            ++pass.result.objects_drawn;
            if (!object.partly_outside && pass.labels_on &&
                !draw_deep_sky_labels(ps, pass, names, record, object.x, object.y)) {
                fail_pass(pass);
                return false;
            }
        }
        // Interim refresh, rationed by the countdown.
        if (o.suppress_interim_refresh) pass.symbol.refresh_countdown = refresh_countdown_suppressed;
        if (pass.symbol.refresh_countdown <= 0) {
            pass.symbol.refresh_countdown = o.star_limit_mag100 / 100;
            pass.request.repaint();
        }
        return true;
    };
    auto past_window = [ra_to](const unsigned char* bytes) {
        return catalog::deep_sky_ra_rad(catalog::decode_deep_sky_record(bytes).ra_6s) > ra_to;
    };
    scan_catalogue_blocks<PreparedDeepSky>(stream, catalog::deep_sky_record_bytes, prepare, draw, [] {},
                                           past_window);
}

}  // namespace

DeepSkyPlotResult plot_deep_sky(pm::PresentationSpace& ps, const ChartGeometry& geometry,
                                PlotRequest& request, const DeepSkyPlotOptions& options,
                                const pm::FileSearch& files, pm::MessageBoxes& messages,
                                double ra_from, double ra_to) {
    DeepSkyPass pass(geometry, request, options, messages);
    pass.filter = catalog::DeepSkyFilter{
        catalog::MagnitudeLimits{options.star_limit_mag100, options.bright_limit_on, options.bright_limit_mag100},
        options.dso_galaxies, options.dso_nebulae, options.dso_open_clusters, options.dso_globular_clusters,
        options.dso_asterisms, options.dso_dark_nebulae, options.dso_unknown_magnitude, options.dso_unknown_type};
    pass.alt_az = geometry.alt_az_mode;
    pass.projection = prepare_chart_projection(geometry, pass.alt_az);
    pass.visible_distance = visible_distance_and_scale(geometry).visible_distance;
    // During an animation symbols keep a hundredth of the field clear of the frame.
    if (request.animating()) pass.visible_distance -= geometry.field_size / 100.0;
    pass.precess = request.reductions.precess_to_epoch && request.reductions.epoch_jd != astro::jd_j2000;
    pass.labels_on = options.deep_sky_names || options.deep_sky_catalogue_names;
    if (pass.labels_on) {
        ps.set_char_set(deep_sky_label_font_id);
        pass.label_metrics = ps.font_metrics();
    }
    pass.label_colour = is_white_sky(options.sky_colour) ? pm::CLR_DARKGRAY : pm::CLR_PALEGRAY;
    std::optional<DeepSkyPhotoIndex> photos;
    if (options.highlight_photos) photos.emplace(files);
    pass.symbol = DeepSkySymbolState{options.dso_galaxies,
                                     options.dso_nebulae,
                                     options.dso_open_clusters,
                                     options.dso_globular_clusters,
                                     options.dso_asterisms,
                                     options.dso_unknown_type,
                                     options.highlight_photos,
                                     photos ? &*photos : nullptr,
                                     options.suppress_interim_refresh ? refresh_countdown_suppressed
                                                                      : options.star_limit_mag100 / 100};

    const catalog::DeepSkyDatabases databases{options.db_ngc, options.db_deepsky1, options.db_deepsky2,
                                              options.db_deepsky3};
    catalog::DeepSkyFileSelection selection;
    for (int index = 0; index < catalog::deep_sky_catalogue_count && request.continues(); ++index) {
        if (!catalog::deep_sky_file_enabled(index, databases)) continue;
        if (!catalog::select_deep_sky_file(selection, index, files)) continue;
        if (request.window != nullptr)
            request.window->show_status(catalogue_status_text(selection.data_file, selection.data_path, ra_from, ra_to));
        catalog::CatalogueStream stream = catalog::open_catalogue_file(selection.data_path);
        if (!stream) {
            messages.show_message(options.owner, msg_deep_sky_file_missing, pm::MB_MOVEABLE_OK, true);
            fail_pass(pass);
            break;
        }
        // A file whose size does not fit its header, or a record of which reads short, is
        // damaged: message 217, as for a file that cannot be opened.
        const std::optional<catalog::CatalogueHeader> header =
            catalog::read_fitting_catalogue_header(stream, catalog::deep_sky_record_bytes);
        if (!header) {
            messages.show_message(options.owner, msg_deep_sky_file_missing, pm::MB_MOVEABLE_OK, true);
            fail_pass(pass);
            break;
        }
        if (!catalog::deep_sky_header_passes(header->brightest_mag100, header->second_bound_mag100, pass.filter))
            continue;
        if (!stream.seek(catalog::find_deep_sky_start_offset(stream, ra_from))) continue;
        plot_deep_sky_records(ps, pass, stream, selection, ra_to);
        if (pass.result.failed) break;
        if (stream.read_was_damaged()) {
            messages.show_message(options.owner, msg_deep_sky_file_missing, pm::MB_MOVEABLE_OK, true);
            fail_pass(pass);
            break;
        }
    }
    if (pass.labels_on) ps.set_char_set(default_char_set_id);
    ps.set_arc_params(pm::ArcParams{});
    return pass.result;
}

}  // namespace vespra::chart
