// Finding a star, deep-sky object or solar-system body by name or number: the catalogue
// scans (first match in catalogue-set order ends the search), the position of the found
// object on the drawn chart (visible with its pixel, or off the chart), the lists of
// common and alternative names the find dialogs offer, and the body list.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/deep_sky_catalog.h"
#include "catalog/star_catalog.h"
#include "chart/chart_geometry.h"
#include "chart/chart_reductions.h"
#include "pm/dos/file_search.h"
#include "pm/win/message_box.h"

namespace vespra::lookup {

inline constexpr int msg_bad_star_number = 225;
inline constexpr int msg_bad_deep_sky_number = 226;
inline constexpr int msg_no_selection = 227;
inline constexpr int msg_not_found = 228;
inline constexpr int msg_replot_question = 222;
inline constexpr int msg_no_body_selected = 263;
inline constexpr int msg_pluto_not_computable = 264;
inline constexpr int msg_centre_question = 267;
inline constexpr int star_number_max = 258997;
inline constexpr int deep_sky_number_max = 9999;
inline constexpr std::size_t alternative_letters_max = 36;

// A star found in the catalogue set: its record and the file it came from.
struct LocatedStar {
    catalog::StarRecord record;
    catalog::StarFileSelection selection;
};

// number > 0 an SAO number, < 0 minus a BS number (never searched in the SAO files), 0 by
// the common `name` (a names-file line equal to it exactly; with `ignore_case` also
// without regard to the case of ASCII letters). The enabled entries are scanned in index
// order from their first record; a data file that cannot be opened gives message 215 and
// is passed over.
std::optional<LocatedStar> locate_star(int number, std::string_view name, const catalog::StarDatabases& databases,
                                       const pm::FileSearch& files, pm::MessageBoxes& messages,
                                       bool ignore_case = false);

enum class DeepSkyNameMode { common_name, alternative_name };

struct LocatedDeepSky {
    catalog::DeepSkyRecord record;
    catalog::DeepSkyFileSelection selection;
};

// number > 0 NGC, < 0 minus IC, 0 by `name`: a common name (names file) or an alternative
// designation (trailing blanks removed; with `ignore_case` also without regard to case
// and blanks, so that "m42" finds "M 42"). Message 217 for a data file that cannot be
// opened.
std::optional<LocatedDeepSky> locate_deep_sky(int number, std::string_view name, DeepSkyNameMode mode,
                                              const catalog::DeepSkyDatabases& databases,
                                              const pm::FileSearch& files, pm::MessageBoxes& messages,
                                              bool ignore_case = false);

// Where a found object stands on the drawn chart.
enum class FindStatus { not_found = 0, visible = 1, off_chart = 2 };
struct ChartPlace {
    FindStatus status = FindStatus::not_found;
    int x = 0;  // pixel, when visible
    int y = 0;
};

// The chart place of a J2000 position: moved by proper motion (stars, when the
// reductions say so, with `motion` the record's fields), precessed to the chart epoch,
// reduced to the apparent place when that is on; on a chart laid out in horizontal
// coordinates turned into altitude and azimuth with refraction (below the horizon of a
// horizon chart: off the chart); beyond the chart's angular limit, or projected outside
// the chart rectangle: off the chart.
ChartPlace chart_place_of(double ra_j2000, double dec_j2000, const catalog::StarRecord* motion,
                          const chart::ChartGeometry& geometry, const chart::ChartReductions& reductions);

// The common names of the enabled star files (every names-file line but placeholders
// beginning with '*'), sorted ascending. Message 216 when YALE's names file cannot be
// read while YALE is enabled.
std::vector<std::string> star_common_names(const catalog::StarDatabases& databases, const pm::FileSearch& files,
                                            pm::MessageBoxes& messages);
// The same over the deep-sky files (message 218 for the NGC names file).
std::vector<std::string> deep_sky_common_names(const catalog::DeepSkyDatabases& databases,
                                               const pm::FileSearch& files, pm::MessageBoxes& messages);
// The distinct first characters of the alternative designations (at most 36, in the
// order first met, then sorted).
std::vector<std::string> alternative_name_letters(const catalog::DeepSkyDatabases& databases,
                                                  const pm::FileSearch& files);
// Every alternative designation (trailing blanks removed) beginning with `letter`, sorted.
std::vector<std::string> alternative_names_starting(char letter, const catalog::DeepSkyDatabases& databases,
                                                    const pm::FileSearch& files);

// The ten bodies in the identification order (object numbers 1..10) and their names
// sorted as the solar-system dialog lists them.
std::vector<std::string> sorted_body_names();
// The object number 1..10 of a body name (any case); 0 when none.
int body_named(std::string_view name);

// The sorted insertion of a list box: names in ascending byte order.
void sort_names(std::vector<std::string>& names);

}  // namespace vespra::lookup
