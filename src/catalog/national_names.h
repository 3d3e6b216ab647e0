// National constellation names "VESPRA.CON": 88 lines, line n (1-based) the name of
// constellation n in the user's language (numbering of constellations.h), without its line
// end. Optional: without the file the national names are simply missing (no message).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "pm/dos/file_search.h"

namespace vespra::catalog {

inline constexpr std::string_view national_names_file_name = "VESPRA.CON";

// The national name of constellation n (1..88): line n of the file, at most 127
// characters, line end removed; "" when the file has no such line or n is out of range;
// nothing when the file cannot be opened.
std::optional<std::string> read_national_name(const pm::FileSearch& search, int n);
std::optional<std::string> read_national_name(const std::filesystem::path& path, int n);

// The constellation (1..88) whose national name equals `text` as find_constellation
// compares names (the file's text read as code page 850, `text` as UTF-8); 0 when none matches or the file cannot be opened.
int find_constellation_by_national_name(const pm::FileSearch& search, std::string_view text);

}  // namespace vespra::catalog
