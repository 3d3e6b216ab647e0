#include "catalog/companion_files.h"

#include <cstdio>
#include <utility>

#include "pm/dos/file_search.h"

namespace vespra::catalog {
namespace {

struct File {
    std::FILE* f;
    explicit File(const std::filesystem::path& p) : f(pm::open_regular_file(p)) {}
    ~File() {
        if (f) std::fclose(f);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
};

void drop_line_end(std::string& s) {
    if (!s.empty() && s.back() == '\n') s.pop_back();
    if (!s.empty() && s.back() == '\r') s.pop_back();
}

// The line that starts at the stream's position, as a name: at most 127 characters, its
// line end (and a carriage return before it) removed.
std::string read_name_at(std::FILE* f) {
    std::string line;
    int c;
    while ((c = getc_unlocked(f)) != EOF && c != '\n')
        if (line.size() < name_line_max_chars + 1) line.push_back(static_cast<char>(c));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > name_line_max_chars) line.resize(name_line_max_chars);
    return line;
}

}  // namespace

std::optional<std::string> read_name_line(const std::filesystem::path& names_file, std::uint32_t n) {
    File file(names_file);
    if (!file.f) return std::nullopt;
    if (n == 0) return std::string();
    std::uint32_t current = 1;
    int c;
    // Skip the lines before line n.
    while (current < n && (c = getc_unlocked(file.f)) != EOF)
        if (c == '\n') ++current;
    if (current < n) return std::string();  // past the end of the file
    return read_name_at(file.f);
}

NameLineReader::NameLineReader(std::filesystem::path names_file) : path_(std::move(names_file)) {}

NameLineReader::~NameLineReader() {
    if (file_) std::fclose(file_);
}

NameLineReader::NameLineReader(NameLineReader&& other) noexcept
    : path_(std::move(other.path_)),
      file_(std::exchange(other.file_, nullptr)),
      open_failed_(other.open_failed_),
      line_starts_(std::move(other.line_starts_)),
      indexed_to_end_(other.indexed_to_end_) {}

bool NameLineReader::open() {
    if (file_) return true;
    if (open_failed_) return false;
    file_ = pm::open_regular_file(path_);
    open_failed_ = file_ == nullptr;
    if (file_) line_starts_.assign(1, 0);
    return file_ != nullptr;
}

std::optional<std::string> NameLineReader::read(std::uint32_t n) {
    if (!open()) return std::nullopt;
    if (n == 0) return std::string();
    // Index the line starts up to line n, going on from the last one known.
    if (line_starts_.size() < n && !indexed_to_end_) {
        std::int64_t offset = line_starts_.back();
        if (fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) return std::string();
        int c;
        while (line_starts_.size() < n && (c = getc_unlocked(file_)) != EOF) {
            ++offset;
            if (c == '\n') line_starts_.push_back(offset);
        }
        if (line_starts_.size() < n) indexed_to_end_ = true;
    }
    if (line_starts_.size() < n) return std::string();  // past the end of the file
    if (fseeko(file_, static_cast<off_t>(line_starts_[n - 1]), SEEK_SET) != 0) return std::string();
    return read_name_at(file_);
}

bool in_reference_list(const std::filesystem::path& reference_file, std::string_view key) {
    if (key.empty()) return false;  // an object without key has no descriptive text
    File file(reference_file);
    if (!file.f) return false;
    std::string piece;
    for (;;) {
        // One read of at most 21 characters, ending after a line feed.
        piece.clear();
        int c = 0;
        while (piece.size() < reference_piece_max_chars && (c = getc_unlocked(file.f)) != EOF) {
            piece.push_back(static_cast<char>(c));
            if (c == '\n') break;
        }
        if (piece.empty()) return false;  // end of the file
        drop_line_end(piece);
        if (const std::size_t blank = piece.find(' '); blank != std::string::npos) piece.resize(blank);
        if (piece == key) return true;
    }
}

}  // namespace vespra::catalog
