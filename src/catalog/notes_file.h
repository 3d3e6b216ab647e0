// Notes and photos named after object keys, and the existence tests.
//
// Notes file: key + ".TXT", a text file of lines of up to 127 characters:
//   - a line whose first two characters are ".*" is a comment and is skipped;
//   - a line made of ".im" (i and m in either case), one or more blanks and a file name
//     includes that file's lines in its place (its comments skipped), followed by one
//     empty line; includes are followed one level deep only: inside an included file such
//     a line is shown as it stands; a missing include file adds only the empty line;
//   - every other line is shown as it stands, without its line end (a line longer than
//     127 characters is shown as pieces of 127).
// Only regular files are read, each up to notes_file_max_bytes.
// Photo file: key + ".BMP". A notes or photo file exists when opening it succeeds; the
// test opens and closes it at once.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pm/dos/file_search.h"

namespace vespra::catalog {

inline constexpr std::size_t notes_line_max_chars = 127;
// Of a notes file and of each file it includes, at most this many bytes are read (the
// rest is not shown): notes are short texts, and a huge or endless file must not take
// the program's memory and time.
inline constexpr std::size_t notes_file_max_bytes = 1 << 20;

std::string notes_file_name(std::string_view key);  // key + ".TXT"
std::string photo_file_name(std::string_view key);  // key + ".BMP"

// The lines of the notes file `file_name` (e.g. "NGC224.TXT", "README.TXT") as shown;
// nothing when the file cannot be opened. Include files are found through the search.
std::optional<std::vector<std::string>> read_notes_file(const pm::FileSearch& search,
                                                        std::string_view file_name);

// True when the file can be opened for reading (the test opens and closes it).
bool file_exists_for_reading(const pm::FileSearch& search, std::string_view file_name);
bool notes_file_exists(const pm::FileSearch& search, std::string_view key);
bool photo_file_exists(const pm::FileSearch& search, std::string_view key);

}  // namespace vespra::catalog
