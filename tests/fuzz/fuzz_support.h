// Shared pieces of the libFuzzer harnesses: a scratch directory per process (in memory
// when /dev/shm exists) into which each input is written as the file a reader opens, and
// the lines of an input.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace vespra::fuzz {

// A directory of this process, removed at exit.
inline const std::filesystem::path& scratch_dir() {
    static const std::filesystem::path dir = [] {
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                      : std::filesystem::temp_directory_path();
        std::string pattern = (base / "vespra-fuzz-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        if (made == nullptr) std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(scratch_dir(), ignored);
        });
        return std::filesystem::path(made);
    }();
    return dir;
}

// Writes the bytes as `name` in the scratch directory and returns its path.
inline std::filesystem::path write_input(std::string_view name, const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path path = scratch_dir() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

// Copies a shipped data file into the scratch directory (the companions of a fuzzed file).
inline void copy_shipped(std::string_view name) {
    std::error_code ignored;
    std::filesystem::copy_file(std::filesystem::path(VESPRA_SHIPPED_DATA_DIR) / name, scratch_dir() / name,
                               std::filesystem::copy_options::overwrite_existing, ignored);
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input's lines (without their line feeds).
inline std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace vespra::fuzz
