/*
 * Reads constellation names in the user's language and finds a constellation by such a name. The
 * lookup walks the numbers upward through the single-name reader, so the first match wins.
 */
#include "catalog/national_names.h"

#include "catalog/companion_files.h"
#include "catalog/constellations.h"
#include "pm/gpi/code_page_850.h"

namespace vespra::catalog {

std::optional<std::string> read_national_name(const std::filesystem::path& path, int n) {
    if (n < 1 || n > constellation_count) {
        std::optional<std::string> line = read_name_line(path, 0);  // the file's presence only
        return line;
    }
    // The same rule as a names-file line: 128-byte reads, line end removed.
    return read_name_line(path, static_cast<std::uint32_t>(n));
}

std::optional<std::string> read_national_name(const pm::FileSearch& search, int n) {
    return read_national_name(search.resolve(national_names_file_name), n);
}

int find_constellation_by_national_name(const pm::FileSearch& search, std::string_view text) {
    const std::string key = name_match_key(text);
    // Text that reduces to an empty key matches nothing, not even a name whose own key is empty.
    if (key.empty()) return 0;
    const std::filesystem::path path = search.resolve(national_names_file_name);
    for (int n = 1; n <= constellation_count; ++n) {
        const std::optional<std::string> name = read_national_name(path, n);
        // No value means the file cannot be opened, so the remaining numbers are not tried.
        if (!name) return 0;
        if (!name->empty() && name_match_key(pm::utf8_from_cp850(*name)) == key) return n;
    }
    return 0;
}

}  // namespace vespra::catalog
