/*
 * Maps the program's file names to paths across an ordered list of directories and opens the
 * results for reading. find searches all directories, while path_for_writing looks only in the
 * first; resolve builds on find and falls back to a path in the first directory. Its empty result
 * for something that is not a regular file fits open_regular_file, which returns nullptr for an
 * empty path. The directories are read afresh on each call.
 */
#include "pm/dos/file_search.h"

#include "pm/dos/install_layout.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace vespra::pm {
namespace fs = std::filesystem;

namespace {

// Independent of the locale: bytes outside a..z, including those of UTF-8 letters, compare as they
// are.
char fold_ascii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_regular(const fs::path& p) {
    // With the error_code overload a missing or unreadable path gives false instead of an
    // exception.
    std::error_code ec;
    return fs::is_regular_file(p, ec);  // follows symbolic links
}

// A plain name: no directory parts, not "." or "..".
bool is_plain_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// The entry of `dir` whose name equals `name` ignoring case; the exact name wins.
std::optional<fs::path> match_in(const fs::path& dir, std::string_view name) {
    const fs::path exact = dir / fs::path(name);
    if (is_regular(exact)) return exact;
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    // A directory that is missing or cannot be listed counts as holding no match, so the search
    // goes on to the next one.
    if (ec) return std::nullopt;
    std::optional<fs::path> found;
    for (const fs::directory_entry& entry : it) {
        const std::string entry_name = entry.path().filename().string();
        if (!equal_ignoring_case(entry_name, name)) continue;
        if (!is_regular(entry.path())) continue;
        // Several case variants: take the lowest in byte order, so the choice is stable.
        if (!found || entry_name < found->filename().string()) found = entry.path();
    }
    return found;
}

std::string env_or_empty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

}  // namespace

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold_ascii(a[i]) != fold_ascii(b[i])) return false;
    return true;
}

FileSearch::FileSearch(std::vector<fs::path> directories) : directories_(std::move(directories)) {}

fs::path FileSearch::default_working_directory() {
    const std::string xdg = env_or_empty("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored and HOME is tried next.
    if (!xdg.empty() && xdg.front() == '/') return fs::path(xdg) / "vespra";
    const std::string home = env_or_empty("HOME");
    if (!home.empty()) return fs::path(home) / ".local" / "share" / "vespra";
    return fs::current_path() / "vespra";
}

fs::path FileSearch::shipped_data_directory() {
    const std::string over = env_or_empty("VESPRA_DATA_DIR");
    if (!over.empty()) return fs::path(over);
    if (const std::optional<fs::path> installed = installed_data_directory()) return *installed;
#ifdef VESPRA_SHIPPED_DATA_DIR
    return fs::path(VESPRA_SHIPPED_DATA_DIR);
#else
    return fs::path("data");
#endif
}

FileSearch FileSearch::standard(const fs::path& working_dir) {
    return FileSearch({working_dir.empty() ? default_working_directory() : working_dir,
                       shipped_data_directory()});
}

std::optional<fs::path> FileSearch::find(std::string_view name) const {
    if (is_plain_name(name)) {
        // Directory order outranks exact spelling: "mars.txt" in the first directory is taken
        // before "Mars.TXT" in the second, even when the latter was asked for.
        for (const fs::path& dir : directories_)
            if (auto p = match_in(dir, name)) return p;
        return std::nullopt;
    }
    // A name with an embedded NUL is refused because the system calls would see only the part
    // before it.
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    if (name.front() == '/') {
        fs::path p{name};
        if (is_regular(p)) return p;
        return std::nullopt;
    }
    for (const fs::path& dir : directories_) {
        fs::path p = dir / fs::path(name);
        if (is_regular(p)) return p;
    }
    return std::nullopt;
}

fs::path FileSearch::path_for_writing(std::string_view name) const {
    const fs::path first = directories_.empty() ? fs::path(".") : directories_.front();
    // Reusing the spelling already on disk keeps a write to "MARS.TXT" from creating a second file
    // beside "Mars.TXT".
    if (is_plain_name(name))
        if (auto p = match_in(first, name)) return *p;
    return first / fs::path(name);
}

fs::path FileSearch::resolve(std::string_view name) const {
    if (auto p = find(name)) return *p;
    const fs::path first = directories_.empty() ? fs::path(".") : directories_.front();
    fs::path where = first / fs::path(name);
    std::error_code ec;
    // A path where nothing exists is still returned, so the caller's open fails in the normal way.
    if (fs::exists(where, ec) && !is_regular(where)) return {};
    return where;
}

std::FILE* open_regular_file(const fs::path& path) {
    if (path.empty()) return nullptr;
    // Opened without waiting (a FIFO would block until a writer comes), then kept only
    // when it is a regular file, and read with blocking reads.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat st {};
    // The type is checked on the open descriptor, so it holds for the very file that will be read
    // even if the path changes meanwhile. F_SETFL with 0 clears O_NONBLOCK again.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, 0) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "rb");
    // fdopen takes over the descriptor only on success; then the caller's fclose closes it,
    // otherwise it must be closed here.
    if (f == nullptr) ::close(fd);
    return f;
}

}  // namespace vespra::pm
