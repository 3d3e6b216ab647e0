#include "pm/dos/output_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>

namespace vespra::pm {
namespace {

constexpr std::size_t buffer_size = 64 * 1024;
constexpr int max_link_hops = 40;
constexpr std::string_view temporary_infix = ".tmp-";
constexpr std::size_t temporary_random_chars = 6;  // mkstemp's XXXXXX

std::error_code last_error() { return {errno, std::system_category()}; }

bool write_all(int fd, const char* p, std::size_t left, std::error_code& error) {
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = last_error();
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The process's umask, read without changing it (umask() can only be read by setting it,
// which would race with other threads creating files).
mode_t current_umask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    return 022;
}

// Flushes the directory so that a rename inside it survives a power loss.
void sync_directory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool is_process_fd_path(const std::string& p) {
    return p.rfind("/proc/", 0) == 0 || p.rfind("/dev/fd/", 0) == 0;
}

// Where a write to `path` goes: the path with its chain of symbolic links followed, and
// whether the chain leads into /proc (a descriptor of this process such as /dev/stdout),
// which is then written directly through `path` itself.
struct ResolvedPath {
    std::filesystem::path path;
    bool through_process_fd = false;
    std::error_code error;
};

ResolvedPath resolve_links(const std::filesystem::path& path) {
    ResolvedPath r;
    r.path = path;
    for (int hop = 0; hop < max_link_hops; ++hop) {
        if (is_process_fd_path(r.path.string())) {
            r.through_process_fd = true;
            return r;
        }
        struct stat st {};
        if (::lstat(r.path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return r;
        std::array<char, 4096> text{};
        const ssize_t n = ::readlink(r.path.c_str(), text.data(), text.size() - 1);
        if (n < 0) {
            r.error = last_error();
            return r;
        }
        const std::filesystem::path link(std::string(text.data(), static_cast<std::size_t>(n)));
        r.path = link.is_absolute() ? link : r.path.parent_path() / link;
    }
    r.error = std::error_code(ELOOP, std::system_category());
    return r;
}

std::string temporary_prefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + std::string(temporary_infix);
}

}  // namespace

void remove_stale_temporaries(const std::filesystem::path& target) {
    const std::string prefix = temporary_prefix(target);
    const std::filesystem::path dir = target.parent_path().empty() ? "." : target.parent_path();
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + temporary_random_chars || name.rfind(prefix, 0) != 0) continue;
        const std::filesystem::path candidate = dir / name;
        const int fd = ::open(candidate.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) continue;
        struct stat held {}, named {};
        // A writer that is alive holds its lock; only a left-over file can be locked here.
        // The name must still be that file: a writer may have renamed it in the meantime.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(candidate.c_str(), &named) == 0 && named.st_ino == held.st_ino && named.st_dev == held.st_dev)
            ::unlink(candidate.c_str());
        ::close(fd);
    }
}

OutputFile::OutputFile(const std::filesystem::path& path) {
    if (path == "-") {
        fd_ = STDOUT_FILENO;
        return;
    }
    const ResolvedPath resolved = resolve_links(path);
    if (resolved.error) {
        error_ = resolved.error;
        return;
    }
    target_ = resolved.path;
    struct stat st {};
    const bool exists = ::stat(target_.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) {
        error_ = last_error();
        return;
    }
    if (resolved.through_process_fd || (exists && !S_ISREG(st.st_mode))) {
        // Written in place: a device, a FIFO, a terminal, or a descriptor of this process.
        int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC;
        if (exists && S_ISREG(st.st_mode)) flags |= O_TRUNC;
        fd_ = ::open(path.c_str(), flags);
        if (fd_ < 0) error_ = last_error();
        else owns_fd_ = true;
        return;
    }

    replacing_ = true;
    const std::filesystem::path dir = target_.parent_path();
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string pattern = (dir / (temporary_prefix(target_) + "XXXXXX")).string();
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) {
            error_ = last_error();
            return;
        }
        // Lock it, then make sure a cleaner of another writer did not remove it between
        // its creation and the lock.
        struct stat held {}, named {};
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &held) == 0 && ::lstat(pattern.c_str(), &named) == 0 &&
            held.st_ino == named.st_ino && held.st_dev == named.st_dev) {
            fd_ = fd;
            owns_fd_ = true;
            temporary_ = pattern;
            break;
        }
        ::close(fd);
    }
    if (fd_ < 0) {
        error_ = std::error_code(EAGAIN, std::system_category());
        return;
    }
    if (exists) {
        // The replacement keeps the target's owner (where allowed) and permission bits.
        if (st.st_uid != ::geteuid() || st.st_gid != ::getegid())
            if (::fchown(fd_, st.st_uid, st.st_gid) != 0) { /* kept as the writer's own */ }
        if (::fchmod(fd_, st.st_mode & 07777) != 0) error_ = last_error();
    } else if (::fchmod(fd_, 0666 & ~current_umask()) != 0) {
        error_ = last_error();
    }
    remove_stale_temporaries(target_);
}

OutputFile::~OutputFile() {
    if (!committed_) discard();
}

void OutputFile::discard() {
    if (replacing_ && !temporary_.empty()) ::unlink(temporary_.c_str());
    if (owns_fd_ && fd_ >= 0) ::close(fd_);
    fd_ = -1;
    temporary_.clear();
}

bool OutputFile::flush_buffer() {
    if (error_) return false;
    if (buffer_.empty()) return true;
    const bool ok = write_all(fd_, buffer_.data(), buffer_.size(), error_);
    buffer_.clear();
    return ok;
}

bool OutputFile::write(const void* data, std::size_t size) {
    if (error_ || committed_) return false;
    const char* bytes = static_cast<const char*>(data);
    if (buffer_.size() + size <= buffer_size) {
        buffer_.append(bytes, size);
        return true;
    }
    if (!flush_buffer()) return false;
    if (size >= buffer_size) return write_all(fd_, bytes, size, error_);
    buffer_.append(bytes, size);
    return true;
}

std::error_code OutputFile::commit() {
    if (committed_) return error_;
    if (!error_ && fd_ < 0) error_ = std::error_code(EBADF, std::system_category());
    flush_buffer();
    if (error_) {
        discard();
        committed_ = true;
        return error_;
    }
    committed_ = true;
    if (replacing_) {
        // The lock is held until the file has its final name, so no cleaner takes it.
        if (::fsync(fd_) != 0 || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
            error_ = last_error();
            ::unlink(temporary_.c_str());
        } else {
            sync_directory(target_.parent_path());
        }
        ::close(fd_);
    } else {
        struct stat st {};
        if (::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) && ::fsync(fd_) != 0) error_ = last_error();
        if (owns_fd_ && ::close(fd_) != 0 && !error_) error_ = last_error();
    }
    fd_ = -1;
    temporary_.clear();
    return error_;
}

std::error_code write_output_file(const std::filesystem::path& path, std::string_view contents) {
    OutputFile out(path);
    out.write(contents);
    return out.commit();
}

std::error_code append_to_file(const std::filesystem::path& path, std::string_view contents) {
    const bool to_stdout = path == "-";
    const int fd = to_stdout ? STDOUT_FILENO
                             : ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return last_error();
    std::error_code error;
    write_all(fd, contents.data(), contents.size(), error);
    struct stat st {};
    if (!error && !to_stdout && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::fsync(fd) != 0) error = last_error();
    if (!to_stdout && ::close(fd) != 0 && !error) error = last_error();
    return error;
}

}  // namespace vespra::pm
