// Writing the files the program produces (charts, exported pictures, profiles, the user's
// data file) the way careful tools do:
//
// - "-" is standard output;
// - a symbolic link is followed to its target, which is written (the link stays);
// - a regular file, or a path where nothing exists yet, is replaced whole: the contents go
//   to a uniquely named temporary file in the target's directory, are flushed to the disk
//   and renamed over the target, which keeps its permission bits (a new file gets
//   0666 less the umask). A failure or a kill at any moment leaves the old file or the new
//   one under the target's name, never a mixture;
// - anything else (a device, a FIFO, a terminal, a file reached through /proc/self/fd
//   such as /dev/stdout) is written into directly, and its write errors are reported.
//
// Temporary files are named "." + target name + ".tmp-" + six random characters. A
// writer holds a lock on its temporary file while it exists; each replacement first
// removes the unlocked temporary files of the same target, which are what an earlier
// writer killed mid-way left behind. So no replacement leaves more than one behind, and
// the next one removes it.
//
// Failures are returned as a std::error_code of the system category; its message() is the
// system's reason ("No space left on device"). Nothing here throws.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace vespra::pm {

// Writes `contents` as the whole of the file `path` by the rules above. Returns an empty
// error_code when every byte reached the file (and a replaced file is in place).
std::error_code write_output_file(const std::filesystem::path& path, std::string_view contents);

// Appends `contents` to the end of the file `path`, creating it (0666 less the umask) when
// it does not exist; never truncates. A symbolic link is followed. Every write lands at the
// end of the file even when another program appends at the same time (O_APPEND); a
// regular file is flushed to the disk before this returns.
std::error_code append_to_file(const std::filesystem::path& path, std::string_view contents);

// Removes the unlocked temporary files that writers of `target` left behind (see above).
// write_output_file does this itself; start-up may call it for the files it owns.
void remove_stale_temporaries(const std::filesystem::path& target);

// A file written piece by piece (PNG and vector-graphics writers), by the same rules as
// write_output_file. Writes are buffered; the first failure is kept and later writes do
// nothing. commit() puts the file in place; an OutputFile destroyed without a successful
// commit() removes its temporary file, so a replaced target keeps its old contents.
//
//     OutputFile out(path);
//     out.write(data, size);     // as often as needed
//     std::error_code e = out.commit();
class OutputFile {
public:
    explicit OutputFile(const std::filesystem::path& path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Appends bytes; false once anything failed (see error()).
    bool write(const void* data, std::size_t size);
    bool write(std::string_view text) { return write(text.data(), text.size()); }
    // Flushes, syncs and (for a replaced file) renames into place. Returns error() after it;
    // call once.
    std::error_code commit();
    // The first failure so far (opening included); empty while all is well.
    std::error_code error() const { return error_; }

private:
    bool flush_buffer();
    void discard();

    int fd_ = -1;
    bool owns_fd_ = false;           // false for standard output
    bool replacing_ = false;         // a temporary file is renamed over target_
    bool committed_ = false;
    std::filesystem::path target_;   // the resolved file that is written or replaced
    std::filesystem::path temporary_;
    std::error_code error_;
    std::string buffer_;
};

}  // namespace vespra::pm
