// Finding a program along a list of directories, as the shell finds a command along
// PATH: `DosSearchPath` of the program's platform.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace vespra::pm {

// The first "<dir>/<name>" that is a regular file (or a link to one) with an execute
// permission, for the directories of `directories` separated by ':' in order (an empty
// entry is the current directory). A `name` containing '/' is not searched: it is taken
// as it stands. Nothing when `name` is empty or no directory holds it.
std::optional<std::filesystem::path> search_path(std::string_view directories, std::string_view name);

// search_path over the environment variable `variable` (usually "PATH"); nothing when the
// variable is not set.
std::optional<std::filesystem::path> search_environment_path(const char* variable, std::string_view name);

}  // namespace vespra::pm
