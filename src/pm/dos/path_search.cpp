/*
 * Tries a program name against a colon-separated directory list and returns the first match that
 * is a regular, executable file. The environment variant fetches the list and hands it to the same
 * search.
 */
#include "pm/dos/path_search.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace vespra::pm {

namespace {

bool is_executable_file(const std::filesystem::path& path) {
    std::error_code ec;
    // Directories usually carry execute permission too, so access() alone would accept them.
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    return ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::optional<std::filesystem::path> search_path(std::string_view directories, std::string_view name) {
    if (name.empty()) return std::nullopt;
    if (name.find('/') != std::string_view::npos) {
        const std::filesystem::path path{std::string(name)};
        if (is_executable_file(path)) return path;
        return std::nullopt;
    }
    std::size_t start = 0;
    while (true) {
        // With "/bin::/opt" the entries are "/bin", "" and "/opt", and the empty one becomes ".".
        const std::size_t end = directories.find(':', start);
        const std::string_view dir =
            directories.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::filesystem::path candidate = dir.empty() ? std::filesystem::path(".") : std::filesystem::path(std::string(dir));
        candidate /= std::string(name);
        if (is_executable_file(candidate)) return candidate;
        // Tested after the candidate, so the last entry is still tried; a trailing ':' therefore
        // adds the current directory.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> search_environment_path(const char* variable, std::string_view name) {
    const char* value = std::getenv(variable);
    if (value == nullptr) return std::nullopt;
    return search_path(value, name);
}

}  // namespace vespra::pm
