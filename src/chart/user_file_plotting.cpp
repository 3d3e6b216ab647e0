/*
 * Draws two kinds of user text files on a chart: coordinate files, whose points become markers,
 * labels and connecting lines, and element files, whose objects become ephemeris tracks. A
 * coordinate file is parsed whole and its items are handled in file order, recursing into included
 * files, with one shared pass object carrying colour, equinox and previous point across file
 * boundaries. An element file is parsed whole too, and each usable object is handed to the track
 * routine. Both paths test the request between items, and invalid numbers end either one by
 * clearing its continue flag and showing a message.
 */
#include "chart/user_file_plotting.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "astro/orbital_elements.h"
#include "astro/precession.h"
#include "astro/user_files.h"
#include "chart/projection.h"

namespace vespra::chart {

namespace {

using pm::Point;

// Default character set of the chart: the labels of coordinate files.
constexpr int chart_char_set = 3;

// Rewinds first, so the whole text is returned even if the caller has already read from the
// stream. The clear() has to precede seekg, which does nothing while the fail bit is set.
std::string read_all(std::istream& file) {
    file.clear();
    file.seekg(0);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void stop_for_invalid_numbers(PlotRequest& request, const UserFilePlotOptions& o, pm::MessageBoxes& messages,
                              UserFileResult& result) {
    // Cleared before the message is shown, so whoever tests the flag meanwhile already sees the
    // stop. This function only records the failure; the caller must still leave its own loop.
    request.plot_continue.store(false);
    messages.show_message(o.owner, msg_invalid_user_file, pm::MB_MOVEABLE_CANCEL, true);
    result.invalid_numbers = true;
}

// The state of one coordinate file pass, shared with the files it includes.
struct CoordinatePass {
    // Keeps references only, so the pass must not outlive the arguments of plot_coordinate_file.
    CoordinatePass(pm::PresentationSpace& p, ChartGeometry& g, PlotRequest& r, const UserFilePlotOptions& o,
                   const pm::FileSearch& f, pm::MessageBoxes& m)
        : ps(p), geometry(g), request(r), options(o), files(f), messages(m) {}
    pm::PresentationSpace& ps;
    ChartGeometry& geometry;
    PlotRequest& request;
    const UserFilePlotOptions& options;
    const pm::FileSearch& files;
    pm::MessageBoxes& messages;
    // Projection and visible distance are computed once, before the first point, and hold only
    // while the geometry stays as it was then.
    ChartProjection projection;
    double visible_distance = 0.0;
    // Colour and equinox are not restored after an include: a nested file starts with the values
    // current in its includer, and any change it makes applies to the includer's following items.
    pm::ColourIndex colour = astro::coordinate_file_initial_colour;
    double equinox_jd = astro::coordinate_file_initial_equinox;
    // The previous point of the "@D" block (chart epoch), if any.
    bool has_previous = false;
    // Stored after precession, so a change of equinox between two points does not upset the line
    // joining them.
    double previous_ra = 0.0;
    double previous_dec = 0.0;
    // The files being read, outermost first (device and inode, so that another name or a
    // link to the same file is the same file), and how many were read in all.
    std::vector<std::pair<dev_t, ino_t>> include_chain;
    // Starts at 1 for the outermost file and never goes down, so a file included twice in
    // succession counts twice.
    int files_read = 1;
    UserFileResult result;
};

// The identity of a file: its device and inode; nothing when it cannot be examined.
std::optional<std::pair<dev_t, ino_t>> file_identity(const std::filesystem::path& path) {
    struct stat st {};
    // stat follows symbolic links, so a link and its target give the same pair.
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return std::pair{st.st_dev, st.st_ino};
}

// True when a point projected at p (horizontal latitude `lat` on horizon charts) is on the
// chart for its marker and label.
bool point_on_chart(const ChartGeometry& g, const ChartPoint& p, double lat) {
    if (!p.inside) return false;
    if (g.horizon_chart && lat < 0.0) return false;
    // A point exactly on an edge counts as on the chart. On the other chart types p.inside alone
    // decides.
    if (g.rectangular_chart || g.horizon_chart)
        return p.x >= g.chart_left && p.x <= g.chart_right && p.y >= g.chart_bottom && p.y <= g.chart_top;
    return true;
}

// Draws one data point; false when its numbers are invalid.
bool draw_coordinate_point(CoordinatePass& pass, const astro::CoordinatePoint& point) {
    if (!point.valid) return false;
    double ra = point.ra_rad;
    double dec = point.dec_rad;
    const double epoch_jd = pass.request.reductions.epoch_jd;
    // Converts ra and dec in place to the chart's epoch. When the equinox already equals the
    // epoch, the file's numbers are used unchanged.
    if (pass.equinox_jd != epoch_jd) astro::precess_equatorial(pass.equinox_jd, epoch_jd, ra, dec);
    if (!std::isfinite(ra) || !std::isfinite(dec)) return false;
    const ChartGeometry& g = pass.geometry;
    double lon = ra;
    double lat = dec;
    // The horizontal position serves only the projection of the marker and label; the connecting
    // line below is given the equatorial ra and dec.
    if (g.alt_az_mode) {
        const SkyPoint horizontal = epoch_to_horizontal(pass.request.reductions, ra, dec);
        lon = horizontal.lon;
        lat = horizontal.lat;
    }
    if (!std::isfinite(lon) || !std::isfinite(lat)) return false;
    const ChartPoint p = project_prepared(pass.projection, lon, lat, pass.visible_distance);
    pm::PresentationSpace& ps = pass.ps;
    ps.set_colour(pass.colour);
    // A point without a label gets no marker either and is not counted; it serves only as a vertex
    // of the line.
    if (!point.label.empty() && point_on_chart(g, p, lat)) {
        if (point.marker) {
            ps.set_marker(pm::MARKSYM_SMALLCIRCLE);
            ps.marker({p.x, p.y});
            // Shifted right and down to clear the circle: a marker at (200, 150) has its text at
            // (205, 146).
            ps.char_string_at({p.x + 5, p.y - 4}, point.label);
        } else {
            ps.char_string_at({p.x, p.y}, point.label);
        }
        ++pass.result.points_drawn;
    }
    // Drawn even when either end is off the chart, so a line crossing the chart between two
    // outside points is still passed on.
    if (pass.has_previous)
        draw_sky_line(ps, pass.geometry, pass.request, pass.previous_ra, pass.previous_dec, ra, dec);
    pass.has_previous = true;
    pass.previous_ra = ra;
    pass.previous_dec = dec;
    return true;
}

// The file an "@I" line names: beside the including file, else through the search.
std::optional<std::filesystem::path> include_path(const CoordinatePass& pass, const std::filesystem::path& including,
                                                  const std::string& name) {
    if (name.empty()) return std::nullopt;
    const std::filesystem::path named(name);
    // The error_code overload makes a failed file test count as "not a regular file" instead of
    // throwing.
    std::error_code ec;
    if (named.is_absolute()) {
        if (std::filesystem::is_regular_file(named, ec)) return named;
        return std::nullopt;
    }
    // Relative to the including file, not the working directory, so nested files find their
    // neighbours.
    const std::filesystem::path beside = including.parent_path() / named;
    if (std::filesystem::is_regular_file(beside, ec)) return beside;
    return pass.files.find(name);
}

// Reads the items of one file's text; false when the pass must end (stopped or invalid).
bool plot_coordinate_text(CoordinatePass& pass, std::string_view text, const std::filesystem::path& path,
                          int nesting) {
    const std::vector<astro::CoordinateItem> items = astro::parse_coordinate_file(text, pass.colour, pass.equinox_jd);
    for (const astro::CoordinateItem& item : items) {
        if (!pass.request.continues()) return false;
        switch (item.kind) {
            case astro::CoordinateItemKind::colour:
                pass.colour = item.colour;
                break;
            case astro::CoordinateItemKind::equinox:
                if (!item.valid || !std::isfinite(item.equinox_jd)) {
                    stop_for_invalid_numbers(pass.request, pass.options, pass.messages, pass.result);
                    return false;
                }
                pass.equinox_jd = item.equinox_jd;
                break;
            case astro::CoordinateItemKind::block_start:
                // Breaks the line: the next point is joined to nothing. Without such an item the
                // first point of an included file is joined to the last one before the include.
                pass.has_previous = false;
                break;
            case astro::CoordinateItemKind::point:
                if (!draw_coordinate_point(pass, item.point)) {
                    stop_for_invalid_numbers(pass.request, pass.options, pass.messages, pass.result);
                    return false;
                }
                break;
            case astro::CoordinateItemKind::include: {
                // Comes before the checks, so even an include that is then skipped triggers a
                // repaint.
                pass.request.repaint();
                // The outermost file has nesting 0. Includes beyond the limit, like those not
                // found or not readable, are skipped and the rest of the file is still drawn.
                if (nesting >= astro::max_coordinate_file_nesting) break;
                const std::optional<std::filesystem::path> included = include_path(pass, path, item.include_name);
                if (!included) break;
                const std::optional<std::pair<dev_t, ino_t>> identity = file_identity(*included);
                if (!identity) break;
                // A file that is already being read (it includes itself, directly or
                // through others), or one more file than a pass reads, makes the file
                // invalid: it would repeat without end or nearly so.
                if (std::find(pass.include_chain.begin(), pass.include_chain.end(), *identity) !=
                        pass.include_chain.end() ||
                    pass.files_read >= astro::max_coordinate_files_read) {
                    stop_for_invalid_numbers(pass.request, pass.options, pass.messages, pass.result);
                    // Set for both causes above, the repeated file as well as the exceeded file
                    // count.
                    pass.result.circular_include = true;
                    return false;
                }
                std::ifstream nested(*included, std::ios::binary);
                if (!nested) break;
                ++pass.files_read;
                // The chain holds only files still open in the recursion. A file that includes B
                // twice in a row is accepted, since B is popped in between; A including B
                // including A is stopped.
                pass.include_chain.push_back(*identity);
                const bool go_on = plot_coordinate_text(pass, read_all(nested), *included, nesting + 1);
                pass.include_chain.pop_back();
                // Passes the stop up through every level without showing the message again.
                if (!go_on) return false;
                break;
            }
        }
    }
    return true;
}

}  // namespace

UserFileResult plot_coordinate_file(pm::PresentationSpace& ps, ChartGeometry& geometry, PlotRequest& request,
                                    const UserFilePlotOptions& options, std::istream& file,
                                    const std::filesystem::path& path, const pm::FileSearch& files,
                                    pm::MessageBoxes& messages) {
    CoordinatePass pass(ps, geometry, request, options, files, messages);
    // Restarts the segment count and sets the refresh interval for this phase, before any line is
    // drawn.
    geometry.segments_drawn = 0;
    geometry.segment_refresh_every = refresh_every_user_file;
    pass.projection = prepare_chart_projection(geometry, geometry.alt_az_mode);
    pass.visible_distance = visible_distance_and_scale(geometry).visible_distance;
    ps.set_mix(pm::FM_OVERPAINT);
    ps.set_background_mix(pm::BM_LEAVEALONE);
    ps.set_line_type(pm::LINETYPE_DEFAULT);
    ps.set_char_set(chart_char_set);
    // The outermost file heads the chain, so a file that includes itself is caught at its first
    // include. If it cannot be examined, the chain starts empty.
    if (const std::optional<std::pair<dev_t, ino_t>> identity = file_identity(path))
        pass.include_chain.push_back(*identity);
    // The return value is not needed here: the outcome is already in pass.result and in the
    // request's continue flag.
    plot_coordinate_text(pass, read_all(file), path, 0);
    return pass.result;
}

UserFileResult plot_element_file(pm::PresentationSpace& ps, ChartGeometry& geometry, PlotRequest& request,
                                 const UserFilePlotOptions& options, std::istream& file,
                                 astro::SolarSystemTable& table, BodyPixelPositions& pixels,
                                 pm::MessageBoxes& messages) {
    UserFileResult result;
    geometry.segments_drawn = 0;
    geometry.segment_refresh_every = refresh_every_user_file;
    ps.set_line_type(pm::LINETYPE_DEFAULT);
    const astro::ElementFile parsed = astro::parse_element_file(read_all(file));
    const ChartReductions& reductions = request.reductions;
    for (const astro::ElementFileObject& object : parsed.objects) {
        if (!request.continues()) break;
        // Tells an object given by its own orbital elements from a numbered body. Only the former
        // ends the phase when invalid, and only its label is passed to the track routine.
        const bool elements_body = object.object == astro::object_elements_body;
        if (!object.valid) {
            if (!elements_body) continue;  // a "@P" number that names no body
            stop_for_invalid_numbers(request, options, messages, result);
            break;
        }
        astro::EphemerisTrackInputs track;
        track.object = object.object;
        track.start_jd = reductions.chart_jd;
        track.step_days = object.track_interval_days;
        // A count of 0 or less becomes 1, a single position at the chart's date; larger counts are
        // cut to the maximum.
        track.count = std::clamp(object.track_points, 1, max_element_file_track_points);
        track.epoch_jd = reductions.epoch_jd;
        track.observer = reductions.observer;
        track.apparent_places = reductions.apparent_places;
        track.elements = object.elements.elements;
        ps.set_colour(object.colour);
        const EphemerisTrackResult drawn = plot_ephemeris_track(ps, geometry, request, options.bodies, table, track,
                                                                elements_body ? std::string_view(object.label)
                                                                              : std::string_view{},
                                                                pixels);
        if (drawn.invalid_numbers) {
            stop_for_invalid_numbers(request, options, messages, result);
            break;
        }
        // An object with no point drawn is neither counted nor worth a repaint.
        if (drawn.points_drawn > 0) {
            ++result.objects_drawn;
            if (!options.suppress_interim_refresh) request.repaint();
        }
    }
    // After a stop this still holds the objects counted up to then.
    return result;
}

}  // namespace vespra::chart
