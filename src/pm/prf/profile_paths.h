// Where the program's profiles live.
//
// - The user profile (the desktop's logo display time, the program's logo marker) is
//   "user.ini" in $XDG_CONFIG_HOME/vespra, or ~/.config/vespra when XDG_CONFIG_HOME is
//   unset, empty or not absolute.
// - The settings profile "VESPRA.INI" lives in the user's working directory: the
//   directory the caller names (the --data option), or by default $XDG_DATA_HOME/vespra,
//   or ~/.local/share/vespra when XDG_DATA_HOME is unset, empty or not absolute.
//
// The *_from functions take the environment values (nullptr for unset) so that the rules
// can be tested without touching the process environment.
#pragma once

#include <filesystem>
#include <string_view>

namespace vespra::pm {

inline constexpr std::string_view settings_profile_name = "VESPRA.INI";
inline constexpr std::string_view user_profile_name = "user.ini";

std::filesystem::path user_profile_path_from(const char* xdg_config_home, const char* home);
std::filesystem::path default_working_directory_from(const char* xdg_data_home, const char* home);

// The same, from the process environment.
std::filesystem::path user_profile_path();
std::filesystem::path default_working_directory();

// "VESPRA.INI" in `working_directory`.
std::filesystem::path settings_profile_path(const std::filesystem::path& working_directory);

}  // namespace vespra::pm
