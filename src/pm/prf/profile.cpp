/*
 * Loads a keyed store from a checksummed text file, answers lookups from memory and rewrites the
 * file when a value is stored. Profile::open gets the bytes from read_whole_file, and
 * parse_profile accepts them whole or rejects them, which settles the state that later writes
 * depend on. Queries go through find and touch no file. Both write methods go through store, which
 * serialises an updated copy with format_profile and adopts it in memory only once it is on disk.
 * Formatter and parser share needs_escape and crc32_ieee, so a change to either function alters
 * which existing files still load.
 */
#include "pm/prf/profile.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "pm/dos/output_file.h"

namespace vespra::pm {
namespace {

constexpr std::string_view header_line = "VESPRA profile 1";
// A profile is a few kilobytes; anything far larger is not one of ours.
constexpr std::uintmax_t max_profile_bytes = 4u << 20;

// Each entry is the effect of shifting one byte through the CRC register, worked out at compile
// time. Entry 128 shows the steps: seven shifts bring it down to 1, and the eighth finds the low
// bit set and leaves 0xedb88320.
constexpr std::array<std::uint32_t, 256> make_crc_table() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> crc_table = make_crc_table();

constexpr char hex_digits[] = "0123456789abcdef";

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The parser relies on these choices: an escaped newline cannot end a record, an escaped '='
// leaves the first raw one as the separator, and an escaped '[' keeps a key from looking like a
// section line.
bool needs_escape(unsigned char c) {
    return c < 0x20 || c >= 0x7f || c == '\\' || c == '=' || c == '[' || c == ']';
}

void append_escaped(std::string& out, std::string_view bytes) {
    for (char ch : bytes) {
        // A plain char may be negative; as unsigned, its high half is a valid index into
        // hex_digits. '=' is 0x3d, so "a=b" comes out as a\x3db.
        const auto c = static_cast<unsigned char>(ch);
        if (needs_escape(c)) {
            out += "\\x";
            out += hex_digits[c >> 4];
            out += hex_digits[c & 15];
        } else {
            out += ch;
        }
    }
}

// Undoes append_escaped; nothing when `text` holds a bad escape or a byte that should
// have been escaped.
std::optional<std::string> unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            // A whole escape needs four characters. For \x41 on its own, i + 3 is 3 and the size
            // is 4, so it passes; with the last digit cut off the size is 3 and the text is
            // refused.
            if (i + 3 >= text.size() || text[i + 1] != 'x') return std::nullopt;
            const int hi = hex_value(text[i + 2]);
            const int lo = hex_value(text[i + 3]);
            if (hi < 0 || lo < 0) return std::nullopt;
            out += static_cast<char>(hi * 16 + lo);
            i += 3;
        } else if (needs_escape(c)) {
            return std::nullopt;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::optional<std::string> decode_hex(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = hex_value(text[i]);
        const int lo = hex_value(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
    }
    return out;
}

enum class ReadResult { ok, absent, unreadable };

// Tells a file that does not exist, which store may create, from one that exists but cannot be
// read, which store must leave alone. `out` is filled only on ok.
ReadResult read_whole_file(const std::filesystem::path& path, std::string& out) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        // Of the errors, only "no such file" counts as absent. A permission error must come out as
        // unreadable, or a later write could replace a file whose contents were never seen.
        return ec && ec != std::errc::no_such_file_or_directory ? ReadResult::unreadable
                                                                : ReadResult::absent;
    }
    if (!std::filesystem::is_regular_file(status)) return ReadResult::unreadable;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return ReadResult::unreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in) return ReadResult::unreadable;
    if (size > max_profile_bytes) {
        // A single NUL has no closing newline, so parse_profile refuses it and the profile ends up
        // damaged without the large file being loaded.
        out.assign(1, '\0');  // readable, but certainly not a profile
        return ReadResult::ok;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return ReadResult::unreadable;
    out = std::move(buffer).str();
    return ReadResult::ok;
}

}  // namespace

std::uint32_t crc32_ieee(std::string_view bytes) {
    std::uint32_t c = 0xffffffffu;
    // The register's low byte, mixed with the input byte, picks the table entry that stands for
    // eight single-bit steps. Empty input gives 0, as the two inversions cancel.
    for (char ch : bytes) c = crc_table[(c ^ static_cast<unsigned char>(ch)) & 0xffu] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

namespace {

// Application -> key -> (is text, bytes).
using FileEntries = std::map<std::string, std::map<std::string, std::pair<bool, std::string>>,
                             std::less<>>;

// Maps iterate in key order, so equal contents give identical bytes whatever order they were
// stored in. Works on FileEntries because Profile::Value is private and cannot be named here.
std::string format_profile(const FileEntries& entries) {
    std::string out;
    out += header_line;
    out += '\n';
    std::size_t count = 0;
    for (const auto& [application, keys] : entries) {
        if (keys.empty()) continue;
        out += '[';
        append_escaped(out, application);
        out += "]\n";
        for (const auto& [key, value] : keys) {
            append_escaped(out, key);
            if (value.first) {
                out += "=t:";
                append_escaped(out, value.second);
            } else {
                out += "=x:";
                for (char ch : value.second) {
                    const auto c = static_cast<unsigned char>(ch);
                    out += hex_digits[c >> 4];
                    out += hex_digits[c & 15];
                }
            }
            out += '\n';
            ++count;
        }
    }
    char end_line[40];
    // The checksum covers what `out` holds at this point, so the end line must be added
    // afterwards. With a 64-bit count the longest line is 4 + 20 + 1 + 8 characters, a newline and
    // a NUL: 35 bytes, within the 40.
    std::snprintf(end_line, sizeof end_line, "end %zu %08x\n", count,
                  static_cast<unsigned>(crc32_ieee(out)));
    out += end_line;
    return out;
}

// Parses a whole profile file; nothing when any part of it is damaged.
std::optional<FileEntries> parse_profile(std::string_view text) {
    // The end line: the last line of the file, which must end with "\n".
    if (text.empty() || text.back() != '\n') return std::nullopt;
    // Searches from just before the final newline and so finds the one that ends the line above.
    // The body keeps that newline, since format_profile had it in `out` when it took the checksum.
    const std::size_t end_start = text.rfind('\n', text.size() - 2);
    if (end_start == std::string_view::npos) return std::nullopt;
    const std::string_view body = text.substr(0, end_start + 1);
    const std::string_view end_line = text.substr(end_start + 1, text.size() - end_start - 2);

    std::size_t declared_count = 0;
    unsigned declared_crc = 0;
    {
        if (end_line.substr(0, 4) != "end ") return std::nullopt;
        const char* p = end_line.data() + 4;
        const char* last = end_line.data() + end_line.size();
        auto [after_count, ec1] = std::from_chars(p, last, declared_count);
        if (ec1 != std::errc{} || after_count == last || *after_count != ' ') return std::nullopt;
        const char* crc_text = after_count + 1;
        if (last - crc_text != 8) return std::nullopt;
        auto [after_crc, ec2] = std::from_chars(crc_text, last, declared_crc, 16);
        if (ec2 != std::errc{} || after_crc != last) return std::nullopt;
    }
    if (crc32_ieee(body) != declared_crc) return std::nullopt;

    FileEntries entries;
    // Points at the map of the section being read; std::map elements stay put when others are
    // added, so it remains valid. Null until the first section line, which makes an entry ahead of
    // it an error.
    std::map<std::string, std::pair<bool, std::string>>* section = nullptr;
    std::size_t count = 0;
    std::size_t pos = 0;
    bool first = true;
    while (pos < body.size()) {
        const std::size_t eol = body.find('\n', pos);
        const std::string_view line = body.substr(pos, eol - pos);
        pos = eol + 1;
        if (first) {
            if (line != header_line) return std::nullopt;
            first = false;
            continue;
        }
        if (!line.empty() && line.front() == '[') {
            if (line.size() < 2 || line.back() != ']') return std::nullopt;
            auto name = unescape(line.substr(1, line.size() - 2));
            if (!name || entries.count(*name) != 0) return std::nullopt;
            section = &entries[*name];
            continue;
        }
        const std::size_t eq = line.find('=');
        // A kind letter and a colon must follow the '='. "a=t:" has eq 1 and size 4, just enough,
        // and holds an empty value.
        if (section == nullptr || eq == std::string_view::npos || line.size() < eq + 3 ||
            line[eq + 2] != ':')
            return std::nullopt;
        auto key = unescape(line.substr(0, eq));
        const char kind = line[eq + 1];
        const std::string_view payload = line.substr(eq + 3);
        std::optional<std::string> value;
        if (kind == 't') value = unescape(payload);
        else if (kind == 'x') value = decode_hex(payload);
        // A kind other than 't' or 'x' leaves `value` unset and is refused here, along with bad
        // escapes, bad hex and a repeated key.
        if (!key || !value || section->count(*key) != 0) return std::nullopt;
        (*section)[*key] = {kind == 't', std::move(*value)};
        ++count;
    }
    if (first || count != declared_count) return std::nullopt;
    return entries;
}

}  // namespace

Profile Profile::open(std::filesystem::path path) {
    Profile profile;
    profile.path_ = std::move(path);
    std::string text;
    switch (read_whole_file(profile.path_, text)) {
    case ReadResult::absent:
        profile.state_ = ProfileState::absent;
        return profile;
    case ReadResult::unreadable:
        profile.state_ = ProfileState::unreadable;
        return profile;
    case ReadResult::ok:
        break;
    }
    auto parsed = parse_profile(text);
    if (!parsed) {
        profile.state_ = ProfileState::damaged;
        return profile;
    }
    for (auto& [application, keys] : *parsed)
        for (auto& [key, value] : keys)
            profile.entries_[application][key] = Value{value.first, std::move(value.second)};
    profile.state_ = ProfileState::loaded;
    return profile;
}

// The pointer refers into entries_, so it must not be kept across a store or close.
const Profile::Value* Profile::find(std::string_view application, std::string_view key) const {
    const auto app = entries_.find(application);
    if (app == entries_.end()) return nullptr;
    const auto it = app->second.find(std::string(key));
    return it == app->second.end() ? nullptr : &it->second;
}

std::optional<std::vector<std::uint8_t>> Profile::query_data(std::string_view application,
                                                             std::string_view key) const {
    const Value* v = find(application, key);
    if (v == nullptr) return std::nullopt;
    return std::vector<std::uint8_t>(v->bytes.begin(), v->bytes.end());
}

std::optional<std::string> Profile::query_string(std::string_view application,
                                                 std::string_view key) const {
    const Value* v = find(application, key);
    if (v == nullptr) return std::nullopt;
    return v->bytes.substr(0, v->bytes.find('\0'));
}

std::int32_t Profile::query_int(std::string_view application, std::string_view key,
                                std::int32_t default_value) const {
    const auto text = query_string(application, key);
    if (!text || text->empty()) return default_value;
    const char* first = text->data();
    const char* last = first + text->size();
    // from_chars takes a minus sign but no plus, so a plus is skipped first. "+12" gives 12; "12 "
    // leaves a character over and 2147483648 does not fit, so both give the default.
    if (*first == '+') ++first;
    std::int32_t value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    return ec == std::errc{} && ptr == last ? value : default_value;
}

// Works on a copy and commits last, so an early return leaves entries_ and state_ as they were. A
// successful save turns an absent or damaged profile into a loaded one; a damaged one starts with
// no entries, so its new file holds just this value.
bool Profile::store(std::string_view application, std::string_view key, Value value) {
    if (state_ == ProfileState::unreadable || state_ == ProfileState::closed) return false;

    Entries updated = entries_;
    updated[std::string(application)][std::string(key)] = std::move(value);
    FileEntries plain;
    for (const auto& [app, keys] : updated)
        for (const auto& [k, v] : keys) plain[app][k] = {v.is_text, v.bytes};

    if (state_ == ProfileState::damaged) {
        // Keep what was there for inspection before it is replaced.
        std::error_code ec;
        std::filesystem::path kept = path_;
        kept += ".damaged";
        std::filesystem::copy_file(path_, kept, std::filesystem::copy_options::overwrite_existing,
                                   ec);
    }
    if (!path_.parent_path().empty()) {
        std::error_code ec;
        std::filesystem::create_directories(path_.parent_path(), ec);
        if (ec) return false;
    }
    if (write_output_file(path_, format_profile(plain))) return false;
    entries_ = std::move(updated);
    state_ = ProfileState::loaded;
    return true;
}

bool Profile::write_data(std::string_view application, std::string_view key,
                         std::span<const std::uint8_t> data) {
    return store(application, key, Value{false, std::string(data.begin(), data.end())});
}

bool Profile::write_string(std::string_view application, std::string_view key,
                           std::string_view text) {
    // A NUL inside the text is stored as \x00 and kept, though query_string stops at it.
    return store(application, key, Value{true, std::string(text)});
}

void Profile::close() {
    // path_ stays readable after closing; store checks the state and refuses.
    entries_.clear();
    state_ = ProfileState::closed;
}

}  // namespace vespra::pm
