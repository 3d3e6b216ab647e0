// The layout of an installed program. `cmake --install` puts the program at
// <prefix>/bin/vespra, its shipped data (catalogues, help panels) in <prefix>/share/vespra
// and its loadable modules (the line-table library, the vector writer, the desktop) in
// <prefix>/lib/vespra. The program finds them from its own place, so that an installed
// copy works from any prefix and after the build tree is gone; a program run from the
// build tree (not in a folder named "bin") uses the build's folders instead.
#pragma once

#include <filesystem>
#include <optional>

namespace vespra::pm {

// The running program's file (/proc/self/exe), or nothing when it cannot be told.
std::optional<std::filesystem::path> executable_path();

// For the program file `executable`: <prefix>/share/vespra and <prefix>/lib/vespra when
// `executable` lies in <prefix>/bin and that folder exists; nothing otherwise.
std::optional<std::filesystem::path> installed_data_directory_of(const std::filesystem::path& executable);
std::optional<std::filesystem::path> installed_module_directory_of(const std::filesystem::path& executable);

// The same for the running program.
std::optional<std::filesystem::path> installed_data_directory();
std::optional<std::filesystem::path> installed_module_directory();

}  // namespace vespra::pm
