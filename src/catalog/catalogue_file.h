// The binary catalogue data files (".DAT") of stars and deep-sky objects: little-endian
// integer fields, the 8-byte catalogue header, and the shared 32 768-byte stream buffer.
//
// Catalogue header (first 8 bytes of every ".DAT" file):
//   offset 0, int32  record count N
//   offset 4, int16  brightest magnitude in the file, 0.01 mag
//   offset 6, int16  second magnitude bound, 0.01 mag (only the bright-limit rule uses it)
// Records follow from offset 8, sorted by ascending right ascension; record k (0-based)
// lies at byte offset 8 + k * record length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace vespra::catalog {

inline constexpr std::int64_t catalogue_header_bytes = 8;
inline constexpr std::size_t catalogue_buffer_bytes = 32768;

// Little-endian fields of a record held in bytes.
inline std::int16_t decode_int16(const unsigned char* p) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}
inline std::uint16_t decode_uint16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::int32_t decode_int32(const unsigned char* p) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) |
                                     (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}
// A 24-bit field: three bytes, least significant first, sign-extended from bit 7 of the
// third byte (-8 388 608 .. +8 388 607).
inline std::int32_t decode_int24(const unsigned char* p) {
    const std::uint32_t u = static_cast<std::uint32_t>(p[0]) |
                            (static_cast<std::uint32_t>(p[1]) << 8) |
                            (static_cast<std::uint32_t>(p[2]) << 16);
    return (u & 0x800000u) ? static_cast<std::int32_t>(u) - 0x1000000 : static_cast<std::int32_t>(u);
}

struct CatalogueHeader {
    std::int32_t record_count = 0;         // N as stored (may be wrong in a damaged file)
    std::int16_t brightest_mag100 = 0;     // brightest magnitude in the file, 0.01 mag
    std::int16_t second_bound_mag100 = 0;  // second magnitude bound, 0.01 mag
};

// An open catalogue data file, read sequentially through a fully buffered stream. The
// stream uses the one shared 32 768-byte buffer when that is free; a stream opened while
// another one still holds it gets a buffer of its own (so two open streams never share
// one buffer). Closed by the destructor or `close`. Move-only.
class CatalogueStream {
public:
    CatalogueStream() = default;
    CatalogueStream(CatalogueStream&& other) noexcept;
    CatalogueStream& operator=(CatalogueStream&& other) noexcept;
    CatalogueStream(const CatalogueStream&) = delete;
    CatalogueStream& operator=(const CatalogueStream&) = delete;
    ~CatalogueStream();

    bool is_open() const { return file_ != nullptr; }
    explicit operator bool() const { return is_open(); }
    void close();

    // Positions the stream at `offset` bytes from the start; false on failure.
    bool seek(std::int64_t offset);
    // Reads up to `bytes` bytes into `out`; returns the number read (short at the end).
    std::size_t read(void* out, std::size_t bytes);
    // Reads up to `bytes` bytes without judging a short read (the caller does); sets
    // `failed` on a read error.
    std::size_t read_unjudged(void* out, std::size_t bytes, bool& failed);
    // Reads exactly `bytes` bytes; false on a short read.
    bool read_exact(void* out, std::size_t bytes) { return read(out, bytes) == bytes; }
    // True once a read came back short other than at the very end of the file (part of a
    // record, or a read error): the file is damaged or changed while it was read.
    bool read_was_damaged() const { return read_damaged_; }
    // Sets the damage flag: a scan reached records that a block read found cut short.
    void mark_damaged() { read_damaged_ = true; }
    // The size of the file in bytes (-1 when unknown); the position is kept.
    std::int64_t size_bytes();

private:
    friend CatalogueStream open_catalogue_file(const std::filesystem::path& path);
    std::FILE* file_ = nullptr;
    bool owns_shared_buffer_ = false;
    bool read_damaged_ = false;
    char* own_buffer_ = nullptr;
};

// Opens the file for binary reading with a fully buffered 32 768-byte buffer; a stream
// that is not open when the file cannot be opened or is not a regular file (a device or
// FIFO is never read as a catalogue).
CatalogueStream open_catalogue_file(const std::filesystem::path& path);

// Reads the 8-byte header at offset 0; nothing on a short read. The position afterwards
// is offset 8.
std::optional<CatalogueHeader> read_catalogue_header(CatalogueStream& stream);

// Records of `record_length` bytes that one block read takes: as many as the stream
// buffer holds.
inline constexpr std::size_t records_per_block(int record_length) {
    return record_length > 0 ? catalogue_buffer_bytes / static_cast<std::size_t>(record_length) : 0;
}

// Reads up to `max_records` records of `record_length` bytes into `out` (room for
// max_records * record_length bytes) with one read from the stream's position. Returns
// the number of whole records read: fewer than asked at the end of the file. `cut_short`
// is set when the read ended inside a record or failed (the bytes of a partial record do
// not count): the file is damaged. The stream's damage flag is left to the caller
// (mark_damaged), so that a scan which reads ahead reports the damage only when it
// reaches those records.
std::size_t read_record_block(CatalogueStream& stream, int record_length, unsigned char* out,
                              std::size_t max_records, bool& cut_short);

// The header, when the file's size fits it: exactly 8 + N x record_length bytes for its
// record count N >= 0. Nothing when the header cannot be read or the size does not fit
// (an empty, truncated, lengthened or garbled file): the file is damaged. Costs one size
// query besides the header read; records within the count then never lie past the end.
// The position afterwards is offset 8.
std::optional<CatalogueHeader> read_fitting_catalogue_header(CatalogueStream& stream, int record_length);

// The byte offset of record k for a record length (8 + k * length).
inline constexpr std::int64_t record_offset(std::int64_t k, int record_length) {
    return catalogue_header_bytes + k * record_length;
}

}  // namespace vespra::catalog
