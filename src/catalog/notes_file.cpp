/*
 * Builds the lines shown for an object's notes and tests whether its notes or photo file can be
 * opened. read_notes_file splits the text with read_lines, drops comments, expands includes and
 * passes the rest to append_shown. Included text skips the include test, so an include cannot
 * recurse.
 */
#include "catalog/notes_file.h"

#include <cstdio>

namespace vespra::catalog {
namespace {

// Owns the handle for one scope, so it is closed on each return path; f is null when opening
// failed, and users test it before reading.
struct File {
    std::FILE* f;
    explicit File(const std::filesystem::path& p) : f(pm::open_regular_file(p)) {}
    ~File() {
        if (f) std::fclose(f);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
};

// The lines of a text file without their line ends (a "\r\n" end counts as one), of its
// first notes_file_max_bytes bytes.
std::vector<std::string> read_lines(std::FILE* f) {
    std::vector<std::string> lines;
    std::string line;
    // Tells whether bytes have come since the last line end: "a\nb" gives two lines, while "a\n"
    // gives one and no empty line after it.
    bool any = false;
    int c;
    std::size_t left = notes_file_max_bytes;
    // The budget is tested before the read, so no byte past the limit is taken; a line cut there
    // is kept as the last one.
    while (left-- > 0 && (c = getc_unlocked(f)) != EOF) {
        any = true;
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(std::move(line));
            // A moved-from string has unspecified contents, so it is emptied before reuse.
            line.clear();
            any = false;
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    if (any) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

bool is_comment(std::string_view line) { return line.size() >= 2 && line[0] == '.' && line[1] == '*'; }

// The file name of an include line (".im", blanks, name), or nothing for any other line.
std::optional<std::string_view> include_name(std::string_view line) {
    if (line.size() < 4 || line[0] != '.' || (line[1] != 'i' && line[1] != 'I') ||
        (line[2] != 'm' && line[2] != 'M') || (line[3] != ' ' && line[3] != '\t'))
        return std::nullopt;
    // Starts at the blank after ".im"; a line with blanks alone yields an empty name, which still
    // counts as an include.
    std::string_view rest = line.substr(3);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.remove_suffix(1);
    return rest;
}

// Appends a line as shown: pieces of at most 127 characters.
void append_shown(std::vector<std::string>& out, std::string_view line) {
    // The loop below would add nothing for an empty line, and the blank line would vanish.
    if (line.empty()) {
        out.emplace_back();
        return;
    }
    // A line of 300 characters becomes pieces of 127, 127 and 46.
    for (std::size_t i = 0; i < line.size(); i += notes_line_max_chars)
        out.emplace_back(line.substr(i, notes_line_max_chars));
}

}  // namespace

std::string notes_file_name(std::string_view key) { return std::string(key) + ".TXT"; }
std::string photo_file_name(std::string_view key) { return std::string(key) + ".BMP"; }

std::optional<std::vector<std::string>> read_notes_file(const pm::FileSearch& search,
                                                        std::string_view file_name) {
    File file(search.resolve(file_name));
    if (!file.f) return std::nullopt;
    std::vector<std::string> shown;
    for (const std::string& line : read_lines(file.f)) {
        if (is_comment(line)) continue;
        if (const std::optional<std::string_view> name = include_name(line)) {
            if (!name->empty()) {
                File included(search.resolve(*name));
                if (included.f)
                    for (const std::string& inner : read_lines(included.f))
                        if (!is_comment(inner)) append_shown(shown, inner);  // includes end here
            }
            shown.emplace_back();  // in place of the include line
            continue;
        }
        append_shown(shown, line);
    }
    return shown;
}

bool file_exists_for_reading(const pm::FileSearch& search, std::string_view file_name) {
    const std::optional<std::filesystem::path> p = search.find(file_name);
    if (!p) return false;
    File f(*p);
    return f.f != nullptr;
}

bool notes_file_exists(const pm::FileSearch& search, std::string_view key) {
    // Without the key test an empty key would look for a file named just ".TXT".
    return !key.empty() && file_exists_for_reading(search, notes_file_name(key));
}

bool photo_file_exists(const pm::FileSearch& search, std::string_view key) {
    return !key.empty() && file_exists_for_reading(search, photo_file_name(key));
}

}  // namespace vespra::catalog
