/*
 * Converts between bitmap files and RgbImage, whose row 0 is the bottom row. Reading goes from
 * read_bmp, which loads the whole file, to decode_bmp, which checks each part's extent against the
 * byte count before touching it. Writing goes through append_bitmap for both a single file and an
 * array, so the two share one layout. The encoders only build bytes in memory, and
 * write_file_bytes puts them on disk as a separate step.
 */
#include "pm/gpi/bmp_file.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "pm/dos/file_search.h"
#include "pm/dos/output_file.h"

namespace vespra::pm {
namespace {

constexpr std::uint32_t file_header_size = 14;   // type, size, hot spot, pel offset
constexpr std::uint32_t array_header_size = 14;  // "BA", size, next, display width, height
constexpr std::int64_t max_side = 32768;         // pels, either way

// Does no bounds check: the caller must already know that at + 1 lies inside the span, or at + 3
// for u32_at.
std::uint32_t u16_at(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8);
}
std::uint32_t u32_at(std::span<const std::uint8_t> b, std::size_t at) {
    return u16_at(b, at) | (u16_at(b, at + 2) << 16);
}

// The fields of an information header that the decoder uses.
struct InfoHeader {
    std::int64_t width = 0;
    std::int64_t height = 0;  // negative: scan lines top to bottom
    std::uint32_t planes = 0;
    std::uint32_t bits = 0;
    std::uint32_t compression = 0;
    std::uint32_t colours_used = 0;
    std::uint32_t colour_entry_size = 0;  // 3 (old header) or 4
};

}  // namespace

BmpReadResult decode_bmp(std::span<const std::uint8_t> bytes) {
    auto fail = [](BmpError error) { return BmpReadResult{error, {}}; };
    if (bytes.size() < 2) return fail(BmpError::truncated_header);
    std::size_t base = 0;
    if (bytes[0] == 'B' && bytes[1] == 'A') {
        base = array_header_size;
    } else if (!(bytes[0] == 'B' && bytes[1] == 'M')) {
        return fail(BmpError::not_a_bitmap);
    }
    // For an array this is 28, for a single bitmap 14. The size check that follows covers both the
    // header size field and the pel offset field, which lies just before it.
    const std::size_t info = base + file_header_size;
    if (bytes.size() < info + 4) return fail(BmpError::truncated_header);
    const std::uint32_t pel_offset = u32_at(bytes, base + 10);
    const std::uint32_t header_size = u32_at(bytes, info);
    // Sizes 13 to 15 are refused because the extended branch reads without further checks up to
    // the bits per pel field, which ends at header offset 16.
    if (header_size != 12 && (header_size < 16 || header_size > 124)) return fail(BmpError::bad_header);
    if (bytes.size() < info + header_size) return fail(BmpError::truncated_header);

    InfoHeader h;
    if (header_size == 12) {
        h.width = u16_at(bytes, info + 4);
        h.height = u16_at(bytes, info + 6);
        h.planes = u16_at(bytes, info + 8);
        h.bits = u16_at(bytes, info + 10);
        h.colour_entry_size = 3;
    } else {
        h.width = static_cast<std::int32_t>(u32_at(bytes, info + 4));
        h.height = static_cast<std::int32_t>(u32_at(bytes, info + 8));
        h.planes = u16_at(bytes, info + 12);
        h.bits = u16_at(bytes, info + 14);
        // Each optional field is read only when the header covers its last byte: compression
        // occupies offsets 16 to 19 and needs a header of 20, colours used occupies 32 to 35 and
        // needs 36.
        h.compression = header_size >= 20 ? u32_at(bytes, info + 16) : 0;
        h.colours_used = header_size >= 36 ? u32_at(bytes, info + 32) : 0;
        h.colour_entry_size = 4;
    }
    // The height is held in 64 bits, so negating even the lowest 32-bit value cannot overflow; the
    // range check below then refuses it.
    const std::int64_t rows = h.height < 0 ? -h.height : h.height;
    if (h.planes != 1 || h.width <= 0 || h.width > max_side || rows == 0 || rows > max_side) {
        return fail(BmpError::bad_header);
    }
    if (h.compression != 0 || (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 24)) {
        return fail(BmpError::unsupported_format);
    }

    // Colour table.
    std::vector<Rgb> colours;
    if (h.bits <= 8) {
        const std::uint32_t full = 1u << h.bits;
        // An oversized count is cut to what the depth can address: 300 colours at 8 bits read 256
        // entries, while 10 colours read only 10.
        const std::uint32_t count = (h.colours_used == 0) ? full : std::min(h.colours_used, full);
        const std::size_t table = info + header_size;
        if (bytes.size() < table + static_cast<std::size_t>(count) * h.colour_entry_size) {
            return fail(BmpError::truncated_colours);
        }
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::size_t at = table + static_cast<std::size_t>(i) * h.colour_entry_size;
            // The file stores blue first, so the three bytes are picked up in reverse.
            colours.push_back({bytes[at + 2], bytes[at + 1], bytes[at]});
        }
    }

    // Pel data: every scan line must be in the file.
    const std::int64_t row_bytes = ((h.width * h.bits + 31) / 32) * 4;
    // Lines are rounded up to whole 32-bit units: 10 pels of 4 bits are 40 bits, (40 + 31) / 32 =
    // 2 units, so 8 bytes. The sum is done in 64 bits because the largest sides at 24 bits pass 3
    // billion bytes. The offset counts from the start of the bytes, so base is not added for an
    // array.
    if (static_cast<std::int64_t>(pel_offset) + row_bytes * rows > static_cast<std::int64_t>(bytes.size())) {
        return fail(BmpError::truncated_pels);
    }
    RgbImage image(static_cast<int>(h.width), static_cast<int>(rows));
    for (std::int64_t line = 0; line < rows; ++line) {
        const std::size_t start = pel_offset + static_cast<std::size_t>(line * row_bytes);
        const int y = static_cast<int>(h.height > 0 ? line : rows - 1 - line);
        for (int x = 0; x < image.width; ++x) {
            Rgb colour;
            if (h.bits == 24) {
                const std::size_t at = start + static_cast<std::size_t>(3 * x);
                colour = {bytes[at + 2], bytes[at + 1], bytes[at]};
            } else {
                const std::size_t bit = static_cast<std::size_t>(x) * h.bits;
                const std::uint8_t byte = bytes[start + bit / 8];
                // The leftmost pel sits in the highest bits. At 4 bits, x = 1 gives bit 4 and a
                // shift of 8 - 4 - 4 = 0, the low nibble; at 1 bit, x = 0 gives a shift of 7.
                const unsigned index = (byte >> (8 - h.bits - bit % 8)) & ((1u << h.bits) - 1);
                colour = index < colours.size() ? colours[index] : Rgb{};
            }
            image.at(x, y) = colour;
        }
    }
    return {BmpError::none, std::move(image)};
}

BmpReadResult read_bmp(const std::filesystem::path& path) {
    std::FILE* f = open_regular_file(path);
    if (!f) return {BmpError::cannot_open, {}};
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[65536];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, f)) > 0) bytes.insert(bytes.end(), block, block + got);
    // fread returns 0 both at the end of the file and on an error, so only ferror tells a complete
    // file from a partial one. It must be asked before the file is closed.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return {BmpError::cannot_open, {}};
    return decode_bmp(bytes);
}

namespace {

void put_u16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put_u16(out, v & 0xFFFF);
    put_u16(out, v >> 16);
}
// Overwrites four bytes that are already in the buffer, for fields whose value is known only after
// later data has been appended.
void set_u32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

// The side limits match those of decode_bmp, so an accepted size can also be read back.
bool layout_valid(const RgbImage& image, BmpLayout layout) {
    const int bits = layout.bits_per_pel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
    if (image.width <= 0 || image.height <= 0 || image.width > max_side || image.height > max_side) return false;
    return true;
}

// Appends the file header, information header, colour table and pel data of one
// bitmap whose file header starts at out.size(); false when the colours do not fit.
bool append_bitmap(std::vector<std::uint8_t>& out, const RgbImage& image, BmpLayout layout) {
    // The colour pass comes first and can fail before anything has been appended to the buffer. It
    // keeps one index per pel in the order of image.pixels, which the pel loop below looks up
    // again by y * width + x.
    const int bits = layout.bits_per_pel;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> indices;
    if (bits <= 8) {
        indices.reserve(image.pixels.size());
        for (const Rgb& colour : image.pixels) {
            auto found = std::find(palette.begin(), palette.end(), colour);
            if (found == palette.end()) {
                // The limit is tested only when a new colour turns up, so an image with exactly 16
                // colours still fits 4 bits and the 17th fails.
                if (palette.size() >= (1u << bits)) return false;
                palette.push_back(colour);
                // push_back may move the palette's storage, so the iterator is taken afresh.
                found = palette.end() - 1;
            }
            indices.push_back(static_cast<std::uint8_t>(found - palette.begin()));
        }
        // The old header has no count of colours used: its table is always full.
        if (layout.old_header) palette.resize(1u << bits, Rgb{});
    }
    const std::uint32_t header_size = layout.old_header ? 12 : 40;
    const std::uint32_t entry_size = layout.old_header ? 3 : 4;
    const std::size_t file_start = out.size();
    // Counted from the start of the whole buffer, which matters for later array entries. A single
    // file with the 40-byte header and 3 colours gets 14 + 40 + 3 * 4 = 66.
    const std::uint32_t pel_offset = static_cast<std::uint32_t>(
        file_start + file_header_size + header_size + palette.size() * entry_size);
    const std::size_t row_bytes = ((static_cast<std::size_t>(image.width) * static_cast<std::size_t>(bits) + 31) / 32) * 4;

    out.push_back('B');
    out.push_back('M');
    put_u32(out, 0);  // size, set below
    put_u16(out, 0);
    put_u16(out, 0);
    put_u32(out, pel_offset);
    put_u32(out, header_size);
    if (layout.old_header) {
        put_u16(out, static_cast<std::uint32_t>(image.width));
        put_u16(out, static_cast<std::uint32_t>(image.height));
        put_u16(out, 1);
        put_u16(out, static_cast<std::uint32_t>(bits));
    } else {
        put_u32(out, static_cast<std::uint32_t>(image.width));
        put_u32(out, static_cast<std::uint32_t>(image.height));
        put_u16(out, 1);
        put_u16(out, static_cast<std::uint32_t>(bits));
        put_u32(out, 0);                                                        // no compression
        put_u32(out, static_cast<std::uint32_t>(row_bytes * static_cast<std::size_t>(image.height)));
        put_u32(out, 3780);                                                     // 96 dpi in pels per metre
        put_u32(out, 3780);
        put_u32(out, static_cast<std::uint32_t>(palette.size()));               // colours used
        put_u32(out, 0);                                                        // all important
    }
    for (const Rgb& colour : palette) {
        out.push_back(colour.b);
        out.push_back(colour.g);
        out.push_back(colour.r);
        if (entry_size == 4) out.push_back(0);
    }
    // Row 0 is the bottom row, so ascending y gives the bottom to top order that a positive height
    // announces.
    for (int y = 0; y < image.height; ++y) {
        // The zeroed row supplies the padding bytes, and it lets indices narrower than a byte be
        // merged in with OR.
        std::vector<std::uint8_t> row(row_bytes, 0);
        for (int x = 0; x < image.width; ++x) {
            if (bits == 24) {
                const Rgb colour = image.at(x, y);
                row[static_cast<std::size_t>(3 * x)] = colour.b;
                row[static_cast<std::size_t>(3 * x + 1)] = colour.g;
                row[static_cast<std::size_t>(3 * x + 2)] = colour.r;
            } else {
                const unsigned index = indices[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)];
                const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bits);
                // Mirrors the shift in decode_bmp: at 4 bits, x = 0 is shifted by 4 into the high
                // nibble and x = 1 by 0 into the low one.
                row[bit / 8] = static_cast<std::uint8_t>(row[bit / 8] | (index << (8 - bits - static_cast<int>(bit % 8))));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    // The size covers this bitmap from its own "BM" on, not the entries before it in an array.
    set_u32(out, file_start + 2, static_cast<std::uint32_t>(out.size() - file_start));
    return true;
}

}  // namespace

std::vector<std::uint8_t> encode_bmp(const RgbImage& image, BmpLayout layout) {
    std::vector<std::uint8_t> out;
    if (!layout_valid(image, layout) || !append_bitmap(out, image, layout)) return {};
    return out;
}

std::vector<std::uint8_t> encode_bmp_array(std::span<const RgbImage> images, BmpLayout layout) {
    std::vector<std::uint8_t> out;
    if (images.empty()) return {};
    std::size_t previous_next_field = 0;
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (!layout_valid(images[i], layout)) return {};
        const std::size_t entry = out.size();
        // The position of an entry is known only once the one before it is complete, so its offset
        // is patched back here. The last entry is never patched and keeps its 0.
        if (i > 0) set_u32(out, previous_next_field, static_cast<std::uint32_t>(entry));
        out.push_back('B');
        out.push_back('A');
        // Counts the three headers but neither colours nor pels: 14 + 14 + 12 = 40 with the old
        // header, 14 + 14 + 40 = 68 with the extended one.
        put_u32(out, array_header_size + file_header_size + (layout.old_header ? 12 : 40));
        previous_next_field = out.size();
        put_u32(out, 0);  // next entry, set when there is one
        put_u16(out, 0);  // display width and height: any
        put_u16(out, 0);
        // One image that does not fit discards the whole array, including the entries already
        // encoded.
        if (!append_bitmap(out, images[i], layout)) return {};
    }
    return out;
}

bool write_file_bytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // write_output_file gives a result that tests true on failure, hence the negation.
    return !write_output_file(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace vespra::pm
