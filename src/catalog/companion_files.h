// The text companions of the catalogue data files, shared by stars and deep-sky objects.
//
// Names file (".NAM"): one common name per line; line n (1-based) is the name of every
// record whose name line is n. A line holds at most 127 characters; the line end is not
// part of the name. A line whose first character is '*' is a placeholder: it keeps the
// numbering but is never offered in a list of names.
//
// Reference list (".REF"): object keys, one per line; only the text up to the first blank
// of a line counts, and a line is taken at most 21 characters at a time (a longer line is
// read in pieces and each piece is compared on its own). Keys compare exactly.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vespra::catalog {

inline constexpr std::size_t name_line_max_chars = 127;
inline constexpr std::size_t reference_piece_max_chars = 21;

// Line n (1-based) of the names file without its line end: "" for n = 0 and for a line
// number past the end of the file; nothing when the file cannot be opened (the caller
// shows its message: 216 for stars, 218 for deep-sky objects). Lines are counted by their
// line ends; a line longer than 127 characters gives its first 127. A carriage return
// before the line feed is part of the line end.
std::optional<std::string> read_name_line(const std::filesystem::path& names_file, std::uint32_t n);

// The lines of one names file read over a whole pass (the chart's labels): the same
// results as read_name_line, but the file is opened at the first read and stays open, and
// the start of every line passed is remembered, so that no read scans the file from its
// start again. The file is read as it is during the pass. Not thread-safe; move-only.
class NameLineReader {
public:
    explicit NameLineReader(std::filesystem::path names_file);
    ~NameLineReader();
    NameLineReader(NameLineReader&& other) noexcept;
    NameLineReader& operator=(NameLineReader&&) = delete;
    NameLineReader(const NameLineReader&) = delete;
    NameLineReader& operator=(const NameLineReader&) = delete;

    // As read_name_line(names_file, n).
    std::optional<std::string> read(std::uint32_t n);

private:
    bool open();

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    bool open_failed_ = false;
    std::vector<std::int64_t> line_starts_;  // byte offset of line k + 1 at index k
    bool indexed_to_end_ = false;            // every line start is in line_starts_
};

// True when a placeholder line (first character '*').
inline bool is_placeholder_name(std::string_view line) { return !line.empty() && line[0] == '*'; }

// True when `key` stands in the reference list; false when it does not or the list cannot
// be opened (no message).
bool in_reference_list(const std::filesystem::path& reference_file, std::string_view key);

}  // namespace vespra::catalog
