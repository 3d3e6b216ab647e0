// Small catalogue files written by the tests: a temporary directory that removes itself,
// and byte builders for the little-endian records of the catalogue formats.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace vespra::catalog::testing {

using Bytes = std::vector<unsigned char>;

// Owns one directory for the length of a test: the constructor creates it and the destructor
// deletes it with its contents. Copying is disabled because two owners would both delete the same
// directory.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vespra-catalog-XXXXXX").string();
        // mkdtemp overwrites the X characters in place with a unique ending, so it needs the
        // string's writable buffer, not c_str().
        if (char* made = mkdtemp(pattern.data())) path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        // The overload with an error code does not throw on file system errors, which a destructor
        // must not do.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // An existing file of that name is replaced. Binary mode keeps the bytes on disk identical to
    // those built.
    std::filesystem::path write(std::string_view name, const Bytes& bytes) const {
        const std::filesystem::path p = path_ / name;
        std::ofstream out(p, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return p;
    }
    std::filesystem::path write_text(std::string_view name, std::string_view text) const {
        const std::filesystem::path p = path_ / name;
        std::ofstream out(p, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        return p;
    }

private:
    std::filesystem::path path_;
};

// Takes an int so that signed and unsigned 16-bit fields both fit: -1 becomes FF FF and 32767
// becomes FF 7F.
inline void put16(Bytes& b, int v) {
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
// Keeps the low three bytes in two's complement and drops the top one, so values must fit in 24
// bits: 1000 becomes E8 03 00, -1 becomes FF FF FF.
inline void put24(Bytes& b, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    b.push_back(static_cast<unsigned char>(u & 0xFF));
    b.push_back(static_cast<unsigned char>((u >> 8) & 0xFF));
    b.push_back(static_cast<unsigned char>((u >> 16) & 0xFF));
}
inline void put32(Bytes& b, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>((u >> (8 * i)) & 0xFF));
}

// Eight bytes, the count at 0 and the magnitudes at 4 and 6: header(3, 150, 600) gives 03 00 00 00
// 96 00 58 02. Tests damage these bytes by index.
inline Bytes header(std::int32_t count, std::int16_t brightest, std::int16_t second) {
    Bytes b;
    put32(b, count);
    put16(b, brightest);
    put16(b, second);
    return b;
}

// A star record of 30 bytes (or its first 16) with the fields a test cares about.
struct StarFields {
    std::int32_t number = 0;
    std::int32_t ra_01s = 0;
    std::int32_t dec_arcsec = 0;
    std::int16_t magnitude = 500;
    std::uint16_t name_line = 0;
    std::uint16_t designation = 0;
};
// RA starts at byte 3, declination at 6, magnitude at 12, name line at 14 and designation at 16.
// Any length other than 30 yields the 16-byte form, which ends after the name line.
inline Bytes star_record(const StarFields& s, int length = 30) {
    Bytes b;
    put24(b, s.number);
    put24(b, s.ra_01s);
    put24(b, s.dec_arcsec);
    b.push_back('A');
    b.push_back('0');
    b.push_back(0);
    put16(b, s.magnitude);
    put16(b, s.name_line);
    if (length == 30) {
        put16(b, s.designation);
        for (int i = 0; i < 5; ++i) put16(b, 0x7FFF);
        b.push_back('c');
        b.push_back(0);
    }
    return b;
}

// A 32-byte deep-sky record.
struct DeepSkyFields {
    std::int16_t number = 0;
    char suffix = ' ';
    std::string alternative;  // padded with blanks to 10
    std::int16_t ra_6s = 0;
    std::int16_t dec_arcmin = 0;
    std::uint8_t magnitude10 = 100;
    char type = 'X';
};
// The fields must add up to 32 bytes, since readers step by that length; RA starts at byte 14 and
// the type is byte 25.
inline Bytes deep_sky_record(const DeepSkyFields& d) {
    Bytes b;
    put16(b, d.number);
    b.push_back(static_cast<unsigned char>(d.suffix));
    std::string alt = d.alternative;
    // Pads a short text and cuts a long one, so the fields behind it keep their offsets.
    alt.resize(10, ' ');
    for (char c : alt) b.push_back(static_cast<unsigned char>(c));
    b.push_back(0);
    put16(b, d.ra_6s);
    put16(b, d.dec_arcmin);
    put16(b, 10);
    put16(b, 5);
    put16(b, 32767);
    b.push_back(d.magnitude10);
    b.push_back(static_cast<unsigned char>(d.type));
    put16(b, 0);
    b.push_back(' ');
    b.push_back(1);
    put16(b, 0);
    return b;
}

inline void append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

}  // namespace vespra::catalog::testing
