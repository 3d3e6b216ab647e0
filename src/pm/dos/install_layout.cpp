/*
 * Derives the data and module folders from the location of the running binary. Both lookups go
 * through one helper, which steps from the bin folder to its parent and adds the wanted subfolder.
 * An unknown executable path or an absent folder passes through as nullopt.
 */
#include "pm/dos/install_layout.h"

#include <system_error>

namespace vespra::pm {
namespace fs = std::filesystem;

namespace {

std::optional<fs::path> installed_folder(const fs::path& executable, const fs::path& below_prefix) {
    const fs::path bin = executable.parent_path();
    if (bin.filename() != "bin") return std::nullopt;
    // For /opt/v/bin/vespra and share/vespra this gives /opt/v/share/vespra.
    const fs::path folder = bin.parent_path() / below_prefix;
    std::error_code ec;
    // The error_code overload turns a failed lookup into nullopt instead of an exception.
    if (!fs::is_directory(folder, ec)) return std::nullopt;
    return folder;
}

}  // namespace

std::optional<fs::path> executable_path() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::nullopt;
    return exe;
}

std::optional<fs::path> installed_data_directory_of(const fs::path& executable) {
    return installed_folder(executable, fs::path("share") / "vespra");
}

std::optional<fs::path> installed_module_directory_of(const fs::path& executable) {
    return installed_folder(executable, fs::path("lib") / "vespra");
}

std::optional<fs::path> installed_data_directory() {
    const std::optional<fs::path> exe = executable_path();
    return exe ? installed_data_directory_of(*exe) : std::nullopt;
}

std::optional<fs::path> installed_module_directory() {
    const std::optional<fs::path> exe = executable_path();
    return exe ? installed_module_directory_of(*exe) : std::nullopt;
}

}  // namespace vespra::pm
