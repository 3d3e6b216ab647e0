/*
 * Searches the catalogue files and places what is found on the chart, keeping nothing between
 * calls: each search or list reads the files again. A common-name search runs in two stages: the
 * names file becomes a set of matching line numbers, then the data file is read until a record
 * refers to one of them. Searches by number or alternative designation go straight to the data
 * file. chart_place_of takes a J2000 position through the chart's own reductions and projection to
 * a pixel. The list builders walk the same enabled files in the same index order, and sort once at
 * the end.
 */
#include "lookup/find.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

#include "astro/aberration.h"
#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/julian_day.h"
#include "astro/nutation.h"
#include "astro/precession.h"
#include "astro/solar_system.h"
#include "astro/space_motion.h"
#include "catalog/companion_files.h"
#include "chart/projection.h"

namespace vespra::lookup {

namespace {

// The locate functions report only data files that cannot be opened; a names file that cannot be
// read is passed over silently there and reported only by the list builders.
constexpr int msg_star_file_missing = 215;
constexpr int msg_star_names_missing = 216;
constexpr int msg_deep_sky_file_missing = 217;
constexpr int msg_deep_sky_names_missing = 218;

// Every line of a names file as the names reader gives them (line end removed, at most
// 127 characters); nothing when the file cannot be opened.
std::optional<std::vector<std::string>> names_file_lines(const std::filesystem::path& path) {
    // An empty path gives the same result as a file that cannot be opened, so callers test one
    // failure. A file that opens but holds nothing gives an empty vector instead.
    if (path.empty()) return std::nullopt;
    // In binary mode lines end at the line feed alone, and the carriage return of a CR LF pair
    // stays in the text until it is removed below.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > catalog::name_line_max_chars) line.resize(catalog::name_line_max_chars);
        // Blank lines are kept too: catalogue records refer to names by line number, so dropping
        // one would shift every name after it.
        lines.push_back(line);
    }
    return lines;
}

// Only A to Z change; other bytes pass through whatever the locale.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_name(std::string_view a, std::string_view b, bool ignore_case) {
    if (!ignore_case) return a == b;
    return pm::equal_ignoring_case(a, b);
}

// Case and blanks ignored: "m42" and "M 42".
std::string loose(std::string_view text) {
    std::string out;
    // Only the space character is dropped, wherever it stands, so "M-42" becomes "m-42" and still
    // differs from "m42".
    for (char c : text)
        if (c != ' ') out.push_back(lower(c));
    return out;
}

// The 1-based line numbers of a names file whose line equals `name`.
std::set<std::uint32_t> matching_lines(const std::vector<std::string>& lines, std::string_view name, bool ignore_case) {
    // A set, because the same name may stand on several lines and a record may refer to any of
    // them.
    std::set<std::uint32_t> found;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (same_name(lines[i], name, ignore_case)) found.insert(static_cast<std::uint32_t>(i + 1));
    return found;
}

}  // namespace

// The comparison is by byte, so capitals come before small letters: "Zeta" sorts before "alpha".
// Duplicates stay in the list.
void sort_names(std::vector<std::string>& names) { std::stable_sort(names.begin(), names.end()); }

std::optional<LocatedStar> locate_star(int number, std::string_view name, const catalog::StarDatabases& databases,
                                       const pm::FileSearch& files, pm::MessageBoxes& messages, bool ignore_case) {
    catalog::StarFileSelection selection;
    for (int index = 0; index < catalog::star_catalogue_count; ++index) {
        if (!catalog::star_file_enabled(index, databases)) continue;
        if (number < 0 && index >= 4) continue;  // a BS number is never in the SAO files
        if (!catalog::select_star_file(selection, index, files)) continue;
        std::set<std::uint32_t> lines;
        if (number == 0) {
            const std::optional<std::vector<std::string>> names = names_file_lines(selection.names_path);
            if (!names) continue;  // no names: no star of this file has one
            lines = matching_lines(*names, name, ignore_case);
            // With no matching line, no record of this file can match, so its data file is not
            // opened at all.
            if (lines.empty()) continue;
        }
        catalog::CatalogueStream stream = catalog::open_catalogue_file(selection.data_path);
        if (!stream) {
            messages.show_message(0, msg_star_file_missing, pm::MB_MOVEABLE_OK, true);
            continue;
        }
        // The offset for 0.0 is where the scan begins, at the first record. A failed seek skips
        // the file without a message.
        if (!stream.seek(catalog::find_start_offset(stream, 0.0, selection.record_length))) continue;
        catalog::StarRecord record;
        while (catalog::read_star_record(stream, selection.record_length, record)) {
            const bool match = number != 0 ? record.catalogue_number == number
                                           : record.name_line != 0 && lines.count(record.name_line) != 0;
            // Returning here ends the search over all files, so a star present in two enabled
            // files is reported from the one with the lower index.
            if (match) return LocatedStar{record, selection};
        }
    }
    return std::nullopt;
}

std::optional<LocatedDeepSky> locate_deep_sky(int number, std::string_view name, DeepSkyNameMode mode,
                                              const catalog::DeepSkyDatabases& databases,
                                              const pm::FileSearch& files, pm::MessageBoxes& messages,
                                              bool ignore_case) {
    // Built once for the whole scan; only the alternative-name comparison with `ignore_case` uses
    // it.
    const std::string loose_name = loose(name);
    catalog::DeepSkyFileSelection selection;
    for (int index = 0; index < catalog::deep_sky_catalogue_count; ++index) {
        if (!catalog::deep_sky_file_enabled(index, databases)) continue;
        if (!catalog::select_deep_sky_file(selection, index, files)) continue;
        std::set<std::uint32_t> lines;
        // Only a common name needs the names file, so the other searches work even when it cannot
        // be read.
        if (number == 0 && mode == DeepSkyNameMode::common_name) {
            const std::optional<std::vector<std::string>> names = names_file_lines(selection.names_path);
            if (!names) continue;
            lines = matching_lines(*names, name, ignore_case);
            if (lines.empty()) continue;
        }
        catalog::CatalogueStream stream = catalog::open_catalogue_file(selection.data_path);
        if (!stream) {
            messages.show_message(0, msg_deep_sky_file_missing, pm::MB_MOVEABLE_OK, true);
            continue;
        }
        if (!stream.seek(catalog::find_deep_sky_start_offset(stream, 0.0))) continue;
        catalog::DeepSkyRecord record;
        while (catalog::read_deep_sky_record(stream, record)) {
            bool match = false;
            // A non-zero number decides alone; `name` and `mode` are then ignored.
            if (number != 0) {
                match = record.catalogue_number == number;
            } else if (mode == DeepSkyNameMode::alternative_name) {
                // A blank first character means the record has no alternative designation.
                if (record.alternative[0] != ' ') {
                    const std::string_view alt = record.alternative_designation();
                    // The exact comparison comes first, so the loose form of a designation is
                    // built only for records that fail it.
                    match = alt == name || (ignore_case && loose(alt) == loose_name);
                }
            } else {
                match = record.name_line != 0 && lines.count(record.name_line) != 0;
            }
            if (match) return LocatedDeepSky{record, selection};
        }
    }
    return std::nullopt;
}

// `ra` and `dec` are copies that each step overwrites, so the order matters: motion is applied in
// the J2000 frame, precession carries the result to the chart epoch, and the apparent-place
// corrections work on that.
ChartPlace chart_place_of(double ra, double dec, const catalog::StarRecord* motion,
                          const chart::ChartGeometry& geometry, const chart::ChartReductions& reductions) {
    // A null `motion` leaves the position unmoved, for objects without motion data.
    if (motion != nullptr && reductions.proper_motion) {
        // The initialisers are matched by position, so they must keep the member order of
        // StarMotionFields.
        astro::StarMotionFields fields{motion->magnitude_mag100, motion->pm_ra_01s_per_century,
                                       motion->pm_dec_arcsec_per_century, motion->radial_velocity_km_s,
                                       motion->distance_pc};
        astro::apply_space_motion(astro::centuries_since_j2000(reductions.chart_jd), ra, dec, fields);
    }
    // At an epoch of exactly J2000 the position is already in the chart's frame.
    if (reductions.precess_to_epoch && reductions.epoch_jd != astro::jd_j2000)
        astro::precess_prepared(reductions.j2000_to_epoch, ra, dec);
    if (reductions.apparent_places) {
        astro::apply_nutation(reductions.nutation, ra, dec);
        astro::apply_aberration(reductions.nutation, ra, dec);
    }
    double lon = ra;
    double lat = dec;
    if (geometry.alt_az_mode) {
        const chart::SkyPoint h = chart::epoch_to_horizontal(reductions, ra, dec);
        // Only a horizon chart drops what lies below the horizon; another chart in horizontal
        // coordinates keeps it. An altitude of exactly 0 stays.
        if (geometry.horizon_chart && h.lat < 0.0) return ChartPlace{FindStatus::off_chart};
        lon = h.lon;
        lat = h.lat;
    }
    const double limit = chart::visible_distance_and_scale(geometry).visible_distance;
    double distance = 0.0;
    const chart::ChartPoint p =
        chart::project_prepared(chart::prepare_chart_projection(geometry, geometry.alt_az_mode), lon, lat, limit, &distance);
    // Written as a negation so that a distance that is not a number also counts as off the chart;
    // a distance equal to the limit is kept.
    if (!(distance <= limit)) return ChartPlace{FindStatus::off_chart};
    // The edges belong to the chart: with chart_right at 500, x = 500 is visible and 501 is not. y
    // grows from chart_bottom up to chart_top.
    if (p.x < geometry.chart_left || p.x > geometry.chart_right || p.y < geometry.chart_bottom || p.y > geometry.chart_top)
        return ChartPlace{FindStatus::off_chart};
    return ChartPlace{FindStatus::visible, p.x, p.y};
}

namespace {

// Appends every line of names file `path` but the placeholders; false when it cannot be read.
bool append_common_names(std::vector<std::string>& names, const std::filesystem::path& path) {
    const std::optional<std::vector<std::string>> lines = names_file_lines(path);
    if (!lines) return false;
    for (const std::string& line : *lines)
        if (!catalog::is_placeholder_name(line)) names.push_back(line);
    return true;
}

}  // namespace

std::vector<std::string> star_common_names(const catalog::StarDatabases& databases, const pm::FileSearch& files,
                                            pm::MessageBoxes& messages) {
    std::vector<std::string> names;
    catalog::StarFileSelection selection;
    for (int index = 0; index < catalog::star_catalogue_count; ++index) {
        if (!catalog::star_file_enabled(index, databases)) continue;
        if (!catalog::select_star_file(selection, index, files)) continue;
        // The append must stand to the left of the index test: the other way round, the names of
        // every file after the first would never be added. Only the first file's failure is
        // reported, and the list goes on with the remaining files.
        if (!append_common_names(names, selection.names_path) && index == 0)
            messages.show_message(0, msg_star_names_missing, pm::MB_MOVEABLE_OK | pm::MB_ICONEXCLAMATION, true);
    }
    sort_names(names);
    return names;
}

std::vector<std::string> deep_sky_common_names(const catalog::DeepSkyDatabases& databases,
                                               const pm::FileSearch& files, pm::MessageBoxes& messages) {
    std::vector<std::string> names;
    catalog::DeepSkyFileSelection selection;
    for (int index = 0; index < catalog::deep_sky_catalogue_count; ++index) {
        if (!catalog::deep_sky_file_enabled(index, databases)) continue;
        if (!catalog::select_deep_sky_file(selection, index, files)) continue;
        // As in star_common_names, the append runs for every file and must come before the index
        // test.
        if (!append_common_names(names, selection.names_path) && index == 0)
            messages.show_message(0, msg_deep_sky_names_missing, pm::MB_MOVEABLE_OK | pm::MB_ICONEXCLAMATION, true);
    }
    sort_names(names);
    return names;
}

namespace {

// Calls `each` with every record of the enabled deep-sky files, from their first record.
template <class Each>
void for_each_deep_sky_record(const catalog::DeepSkyDatabases& databases, const pm::FileSearch& files, Each each) {
    catalog::DeepSkyFileSelection selection;
    for (int index = 0; index < catalog::deep_sky_catalogue_count; ++index) {
        if (!catalog::deep_sky_file_enabled(index, databases)) continue;
        if (!catalog::select_deep_sky_file(selection, index, files)) continue;
        catalog::CatalogueStream stream = catalog::open_catalogue_file(selection.data_path);
        // Files that cannot be opened or positioned are skipped silently, since there is no
        // message box to report to here.
        if (!stream || !stream.seek(catalog::find_deep_sky_start_offset(stream, 0.0))) continue;
        // One record is reused for the whole file, so `each` must copy whatever it wants to keep.
        catalog::DeepSkyRecord record;
        while (catalog::read_deep_sky_record(stream, record)) each(record);
    }
}

}  // namespace

std::vector<std::string> alternative_name_letters(const catalog::DeepSkyDatabases& databases,
                                                  const pm::FileSearch& files) {
    std::vector<std::string> letters;
    for_each_deep_sky_record(databases, files, [&](const catalog::DeepSkyRecord& record) {
        // Once 36 characters are held the remaining records are still read but ignored, so a
        // character first met later is missing from the list.
        if (record.alternative[0] == ' ' || letters.size() >= alternative_letters_max) return;
        const std::string letter(1, record.alternative[0]);
        // The comparison is exact, so "M" and "m" count as two entries.
        if (std::find(letters.begin(), letters.end(), letter) == letters.end()) letters.push_back(letter);
    });
    sort_names(letters);
    return letters;
}

std::vector<std::string> alternative_names_starting(char letter, const catalog::DeepSkyDatabases& databases,
                                                    const pm::FileSearch& files) {
    std::vector<std::string> names;
    for_each_deep_sky_record(databases, files, [&](const catalog::DeepSkyRecord& record) {
        // The blank test also makes a request for the letter ' ' give an empty list. Case matters
        // here.
        if (record.alternative[0] == ' ' || record.alternative[0] != letter) return;
        // Makes a string of its own, because the record is overwritten by the next read.
        names.emplace_back(record.alternative_designation());
    });
    sort_names(names);
    return names;
}

// After sorting, a name's place in the list no longer tells its object number; body_named turns
// the name back into one.
std::vector<std::string> sorted_body_names() {
    std::vector<std::string> names;
    for (int object = astro::first_body_object; object <= astro::last_body_object; ++object)
        names.emplace_back(astro::solar_system_object_name(object));
    sort_names(names);
    return names;
}

// The whole name must match, apart from case. Object numbers start at 1, which leaves 0 free to
// mean no such body.
int body_named(std::string_view name) {
    for (int object = astro::first_body_object; object <= astro::last_body_object; ++object)
        if (pm::equal_ignoring_case(astro::solar_system_object_name(object), name)) return object;
    return 0;
}

}  // namespace vespra::lookup
