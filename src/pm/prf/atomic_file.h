// Replacing a file atomically: the new contents go to a temporary file in the same
// directory, are flushed to the disk, and the temporary file is then renamed over the
// target. A crash or a kill at any moment leaves either the old file or the new one under
// the target's name, never a mixture; at worst a stray temporary file remains beside it
// (named "." + target name + ".tmp-" + six random characters).
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace vespra::pm {

// Writes `contents` to a new temporary file beside `target` (creating the target's
// directory if needed) and flushes it to the disk. Returns the temporary file's path, or
// nothing when it could not be created, written or flushed (no temporary file is left).
std::optional<std::filesystem::path> write_temporary_beside(const std::filesystem::path& target,
                                                            std::string_view contents);

// Renames `temporary` over `target` and flushes the directory entry. On failure the
// temporary file is removed and `target` is untouched. Returns whether it succeeded.
bool replace_with_temporary(const std::filesystem::path& temporary,
                            const std::filesystem::path& target);

// Both steps: returns whether `target` now holds `contents`.
bool write_file_atomically(const std::filesystem::path& target, std::string_view contents);

}  // namespace vespra::pm
