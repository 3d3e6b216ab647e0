// The platform's bitmap files: a single bitmap ("BM") or a bitmap array ("BA", of which
// the first bitmap is the picture). Little-endian throughout.
//
// Single bitmap, from the file start (an array entry has the same layout after its
// 14-byte array header: type "BA", size, offset of the next entry, display width and
// height, 2 + 4 + 4 + 2 + 2 bytes):
//   0  2  type "BM"
//   2  4  size of the file
//   6  4  hot spot x, y (2 + 2)
//  10  4  offset of the pel data from the start of the FILE
//  14  4  size of the information header that follows:
//         12: old header  -  width u16, height u16, planes u16, bits per pel u16;
//                            colour table of 3-byte entries (blue, green, red)
//         16..64: extended header - width i32, height i32, planes u16, bits per pel u16,
//                            compression u32, (image size, resolutions) and at header
//                            offset 32 the number of colours used u32 (0: 2^bits); fields
//                            the header is too short for are 0; colour table of 4-byte
//                            entries (blue, green, red, unused)
//  14 + header size: colour table (bits per pel 1, 4 or 8)
// Pel data: scan lines bottom to top (a negative extended height means top to bottom),
// each padded to a multiple of 4 bytes; 1 bit per pel most significant bit first, 4 bits
// high nibble first, 8 bits an index, 24 bits blue, green, red. Only uncompressed data
// and one plane are read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "pm/gpi/rgb_image.h"

namespace vespra::pm {

// Why a bitmap file could not be read.
enum class BmpError {
    none = 0,
    cannot_open,         // the file cannot be opened or read
    not_a_bitmap,        // neither "BM" nor "BA" at the start
    truncated_header,    // the file ends inside the file or information header
    bad_header,          // header size, planes, width or height out of range
    unsupported_format,  // compression or bits per pel other than 1, 4, 8, 24
    truncated_colours,   // the file ends inside the colour table
    truncated_pels,      // the pel data end before the last scan line
};

struct BmpReadResult {
    BmpError error = BmpError::none;
    RgbImage image;  // empty unless error == none
};

// Decodes the bitmap (or the first bitmap of an array) in `bytes`. Never reads outside
// `bytes`; colour indices beyond the colour table read as black.
BmpReadResult decode_bmp(std::span<const std::uint8_t> bytes);
// Reads and decodes a regular file (a device or FIFO gives cannot_open).
BmpReadResult read_bmp(const std::filesystem::path& path);

// How a bitmap file is written.
struct BmpLayout {
    int bits_per_pel = 24;      // 1, 4, 8 or 24
    bool old_header = false;    // true: 12-byte header; false: 40-byte extended header
};

// Encodes one image as a "BM" file. For 1, 4 and 8 bits the colour table holds the
// image's colours in the order they first occur (bottom row first); empty result when
// the image has more colours than 2^bits, an unsupported depth, or no pels.
std::vector<std::uint8_t> encode_bmp(const RgbImage& image, BmpLayout layout);
// Encodes the images as a "BA" bitmap array, one entry each in order (each entry's
// next-offset points at the following entry, 0 for the last). Empty result as above or
// for no images.
std::vector<std::uint8_t> encode_bmp_array(std::span<const RgbImage> images, BmpLayout layout);
// Writes bytes to a file by the rules of pm/dos/output_file.h; false when it cannot be
// written.
bool write_file_bytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace vespra::pm
