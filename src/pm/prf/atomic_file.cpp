/*
 * Writes a file by way of a flushed temporary and a rename, using POSIX calls. The two steps can
 * be called apart: the path returned by the first is used up by the second, which renames or
 * removes it. Failures come back as an empty optional or false, without the cause.
 */
#include "pm/prf/atomic_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

namespace vespra::pm {
namespace {

bool write_all(int fd, std::string_view contents) {
    const char* p = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked: with 10 left and n = 4, the loop goes on with the
        // last 6.
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Flushes the directory so that a rename inside it survives a power loss.
void sync_directory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::filesystem::path> write_temporary_beside(const std::filesystem::path& target,
                                                            std::string_view contents) {
    const std::filesystem::path dir = target.parent_path();
    if (!dir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) return std::nullopt;
    }
    // rename works only within one file system, hence the target's own directory. mkstemp fills in
    // the X's in place, so pattern becomes the real name.
    std::string pattern = (dir / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return std::nullopt;
    // The flush must come before the rename, or the new name could reach the disk ahead of its
    // contents.
    const bool ok = write_all(fd, contents) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!ok || !closed) {
        ::unlink(pattern.c_str());
        return std::nullopt;
    }
    return std::filesystem::path(pattern);
}

bool replace_with_temporary(const std::filesystem::path& temporary,
                            const std::filesystem::path& target) {
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The target is already replaced here, so a failed directory flush does not change the result.
    sync_directory(target.parent_path());
    return true;
}

bool write_file_atomically(const std::filesystem::path& target, std::string_view contents) {
    const auto temporary = write_temporary_beside(target, contents);
    return temporary && replace_with_temporary(*temporary, target);
}

}  // namespace vespra::pm
