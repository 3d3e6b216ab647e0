// Where the program's files are found. The program opens its catalogues, companion
// files, notes, photos and user files by plain names ("YALE.DAT", "Mars.TXT") as if they
// lay in one current directory. On Linux that directory is a search over two places:
//   1. the user's working directory (VESPRA.INI, USER.DTA, notes, the user's own files;
//      default $XDG_DATA_HOME/vespra, else ~/.local/share/vespra, or one given by the
//      caller, e.g. `--data DIR`), then
//   2. the shipped data directory (the catalogues that come with the program): the
//      environment variable VESPRA_DATA_DIR when set, else <prefix>/share/vespra of an
//      installed program (pm/dos/install_layout.h), else the build's data/ folder.
// In each place a name is matched first exactly, then without regard to case (ASCII
// letters), because the program builds names like "Mars.TXT" and "NGC224.BMP" while the
// file system is case-sensitive. The first place that holds a match wins. Nothing is
// cached: a file replaced or added in a directory is found by the next lookup.
// Every write goes to the working directory (`path_for_writing`); the shipped data never
// changes at run time.
//
// Thread-safety: a FileSearch is an immutable value after construction; lookups may run
// on any thread.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace vespra::pm {

class FileSearch {
public:
    // Searches the given directories in order (a missing directory simply holds nothing).
    explicit FileSearch(std::vector<std::filesystem::path> directories);

    // The program's standard search: the working directory (`working_dir` when given and
    // not empty, else the default above), then the shipped data directory.
    static FileSearch standard(const std::filesystem::path& working_dir = {});

    // The working directory of the standard search when none is given.
    static std::filesystem::path default_working_directory();
    // The shipped data directory: $VESPRA_DATA_DIR when set and not empty, else the
    // installed program's data directory, else the build's data directory.
    static std::filesystem::path shipped_data_directory();

    // The path of the regular file (or a symbolic link to one) that `name` names, or
    // nothing when no directory holds it. `name` is usually a plain file name; a name
    // containing '/' is a path, taken as it stands when absolute and otherwise relative to
    // each directory, without case folding.
    std::optional<std::filesystem::path> find(std::string_view name) const;

    // Where a file of this name is written: the existing case-insensitive match in the
    // first directory when there is one, else first directory / name.
    std::filesystem::path path_for_writing(std::string_view name) const;

    // The path to open for `name`: `find(name)` when found, else the path it would have in
    // the first directory (so that opening it fails the usual way). When something that is
    // not a regular file (a device, a FIFO, a directory) stands at that path, the result is
    // empty: the program's readers open only regular files and an empty path opens nothing.
    std::filesystem::path resolve(std::string_view name) const;

    const std::vector<std::filesystem::path>& directories() const { return directories_; }

private:
    std::vector<std::filesystem::path> directories_;
};

// Opens `path` (links followed) for reading in binary mode when it is a regular file;
// nullptr when it is anything else (a device or FIFO is neither waited for nor read) or
// cannot be opened. Every reader of the program's data files opens them through this.
std::FILE* open_regular_file(const std::filesystem::path& path);

// True when a and b are equal ignoring the case of ASCII letters.
bool equal_ignoring_case(std::string_view a, std::string_view b);

}  // namespace vespra::pm
