/*
 * Builds the paths of both profiles and the default working directory. The functions without
 * parameters read the environment and pass it to their _from counterparts, which share
 * xdg_directory; nothing is created or checked on disk.
 */
#include "pm/prf/profile_paths.h"

#include <cstdlib>

namespace vespra::pm {
namespace {

// $VAR/vespra when VAR holds an absolute path, else $HOME/<fallback>/vespra. Without a
// usable HOME either, the relative <fallback>/vespra (below the current directory).
std::filesystem::path xdg_directory(const char* xdg_value, const char* home,
                                    std::string_view fallback) {
    // The null test must come first, since getenv returns null for an unset variable; an empty
    // value fails on its terminating NUL.
    if (xdg_value != nullptr && xdg_value[0] == '/') return std::filesystem::path(xdg_value) / "vespra";
    std::filesystem::path base =
        home != nullptr && home[0] == '/' ? std::filesystem::path(home) : std::filesystem::path();
    // With home "/home/u" and fallback ".config" this gives /home/u/.config/vespra.
    return base / fallback / "vespra";
}

}  // namespace

std::filesystem::path user_profile_path_from(const char* xdg_config_home, const char* home) {
    return xdg_directory(xdg_config_home, home, ".config") / user_profile_name;
}

std::filesystem::path default_working_directory_from(const char* xdg_data_home, const char* home) {
    return xdg_directory(xdg_data_home, home, ".local/share");
}

std::filesystem::path user_profile_path() {
    return user_profile_path_from(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

std::filesystem::path default_working_directory() {
    return default_working_directory_from(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path settings_profile_path(const std::filesystem::path& working_directory) {
    return working_directory / settings_profile_name;
}

}  // namespace vespra::pm
