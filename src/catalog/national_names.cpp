#include "catalog/national_names.h"

#include "catalog/companion_files.h"
#include "catalog/constellations.h"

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

}  // namespace vespra::catalog
