#include "catalog/companion_files.h"

#include <cstdio>

namespace vespra::catalog {
namespace {

struct File {
    std::FILE* f;
    explicit File(const std::filesystem::path& p) : f(p.empty() ? nullptr : std::fopen(p.c_str(), "r")) {}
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

}  // namespace

std::optional<std::string> read_name_line(const std::filesystem::path& names_file, std::uint32_t n) {
    File file(names_file);
    if (!file.f) return std::nullopt;
    std::string line;
    if (n == 0) return line;
    std::uint32_t current = 1;
    int c;
    // Skip the lines before line n.
    while (current < n && (c = getc_unlocked(file.f)) != EOF)
        if (c == '\n') ++current;
    if (current < n) return line;  // past the end of the file
    while ((c = getc_unlocked(file.f)) != EOF && c != '\n')
        if (line.size() < name_line_max_chars + 1) line.push_back(static_cast<char>(c));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > name_line_max_chars) line.resize(name_line_max_chars);
    return line;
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
