// Profile files: small keyed stores of the program's settings and markers, addressed by
// application name and key, as the program's profile services expect.
//
// File format (text, one record per line, every line ended by "\n"):
//
//     VESPRA profile 1
//     [VESPRA]
//     LogoSeen=t:0
//     Settings=x:9001000009000000ffffffff...
//     [PM_ControlPanel]
//     LogoDisplayTime=t:-1
//     end 3 5c0b21d7
//
// - The first line is exactly "VESPRA profile 1".
// - "[name]" opens the section of an application; the entries below it belong to it.
// - "key=t:text" holds a text value, "key=x:hex" binary data, two lower-case hex digits
//   per byte.
// - Application names, keys and texts are bytes; a byte below 0x20, from 0x7f up, and
//   the characters '\', '=', '[' and ']' are written as "\xNN" (two hex digits).
// - The last line "end N CRC" gives the number of entries and the CRC-32 (IEEE, as in
//   zip and PNG, eight lower-case hex digits) of every byte of the file before that line.
//   Nothing follows it.
//
// A file that lacks the first line or the end line, whose count or checksum disagrees,
// that holds an application or key twice, or any line that does not parse, is damaged: it
// reads as an empty profile (state `damaged`), never as part of one. A truncated file
// therefore always reads as damaged, and so does garbage.
//
// Writing: every write saves the whole profile at once, atomically (pm/dos/output_file.h),
// so a crash or a kill during a save leaves the old or the new profile, and the next save
// removes a temporary file that a killed one left. A profile at a symbolic link is written
// at the link's target; the link stays. Before the first
// save over a damaged file, the damaged file is kept as "<name>.damaged" beside it. A file
// that exists but cannot be read (permissions, a directory ...) is never overwritten: the
// writes fail. One Profile object per file at a time: a save writes this object's view.
//
// Not thread-safe; the main thread owns profiles.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vespra::pm {

enum class ProfileState {
    loaded,      // the file was read and is sound
    absent,      // there is no file yet; it is created by the first write
    damaged,     // the file is truncated or garbled; it reads as empty
    unreadable,  // the file exists but cannot be read; it reads as empty, writes fail
    closed,      // close() was called
};

class Profile {
public:
    // Opens the profile file `path` and reads it; never fails (see state()).
    static Profile open(std::filesystem::path path);

    ProfileState state() const { return state_; }
    const std::filesystem::path& path() const { return path_; }

    // The bytes stored under `application`/`key`, or nothing when there is no such entry.
    std::optional<std::vector<std::uint8_t>> query_data(std::string_view application,
                                                        std::string_view key) const;
    // The value as text, up to its first NUL byte; nothing when there is no such entry.
    std::optional<std::string> query_string(std::string_view application,
                                            std::string_view key) const;
    // The value read as a decimal integer (an optional sign and digits, within 32 bits);
    // `default_value` when there is no such entry or its text is not such a number.
    std::int32_t query_int(std::string_view application, std::string_view key,
                           std::int32_t default_value) const;

    // Store a value and save the profile. Return whether the file now holds it; on
    // failure the profile is unchanged in memory and on disk.
    bool write_data(std::string_view application, std::string_view key,
                    std::span<const std::uint8_t> data);
    bool write_string(std::string_view application, std::string_view key, std::string_view text);

    // Forgets the contents; later queries find nothing and writes fail.
    void close();

private:
    struct Value {
        bool is_text = false;
        std::string bytes;
    };
    using Entries = std::map<std::string, std::map<std::string, Value>, std::less<>>;

    bool store(std::string_view application, std::string_view key, Value value);
    const Value* find(std::string_view application, std::string_view key) const;

    std::filesystem::path path_;
    ProfileState state_ = ProfileState::absent;
    Entries entries_;
};

// The CRC-32 (IEEE 802.3, reflected, initial and final value 0xffffffff) of `bytes`.
std::uint32_t crc32_ieee(std::string_view bytes);

}  // namespace vespra::pm
