// Checks of the catalogue and auxiliary files against their formats, for `vespra
// catalogs`: where each file was found, what it holds (record counts, magnitude ranges of
// the header and of the records, right-ascension order, companion line and record
// counts) and, for a damaged file, why. A check never trusts a count or an offset it has
// not verified against the file's size, so a damaged file gives a report, not a crash.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pm/dos/file_search.h"

namespace vespra::catalog {

struct FileReport {
    std::string name;                          // "YALE.DAT", "ZERUVAR table 1067" ...
    std::optional<std::filesystem::path> where;  // nothing when the file was not found
    std::vector<std::string> facts;            // what the file holds
    std::vector<std::string> warnings;         // allowed by the format, but worth knowing
    std::vector<std::string> problems;         // format violations: the file is damaged
    bool found() const { return where.has_value(); }
    bool damaged() const { return !problems.empty(); }
};

// Star entry 0..9 of the catalogue set: the data file and its ".NAM", ".CON", ".REF"
// companions (one report each; companions that are missing and not needed give none).
std::vector<FileReport> check_star_catalogue(const pm::FileSearch& search, int index);
// Deep-sky entry 0..3: the data file, ".NAM" and ".REF".
std::vector<FileReport> check_deep_sky_catalogue(const pm::FileSearch& search, int index);
// VESPRA.CTY, VESPRA.CON.
FileReport check_city_file(const pm::FileSearch& search);
FileReport check_national_names(const pm::FileSearch& search);
// The resource library and its three tables (module by name or path).
std::vector<FileReport> check_line_tables(const std::string& module);
// A file that is only looked for (README.TXT, EARTH.BMP, VESPRA.DTA, VESPRA.ORB).
FileReport check_present(const pm::FileSearch& search, const std::string& name);

}  // namespace vespra::catalog
