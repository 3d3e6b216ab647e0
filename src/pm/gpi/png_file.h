// PNG files of bitmaps and true-colour images (libpng).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "pm/gpi/bitmap.h"
#include "pm/gpi/rgb_image.h"

namespace vespra::pm {

// How a palette PNG is compressed. The default is chosen for speed on charts (large
// areas of one colour, thin lines): no row filter and zlib's run-length strategy, which
// encode a chart several times faster than libpng's adaptive filters with the default
// strategy, in a file of much the same size (smaller for a dense chart).
struct PngEncoding {
    int filters = 0x08;       // PNG_FILTER_NONE; any PNG_FILTER_* mask
    int zlib_strategy = 3;    // Z_RLE; Z_DEFAULT_STRATEGY = 0, Z_FILTERED = 1 ...
    int zlib_level = 6;       // 1 fastest .. 9 smallest
};

// The bitmap as a 4-bit palette PNG with the 16 colours of pel_palette (the bitmap's top
// row first, as PNG wants), in memory; nullopt for an empty bitmap or when libpng fails.
std::optional<std::string> encode_palette_png(const Bitmap& bitmap, const PngEncoding& encoding);

// Writes the bitmap as encode_palette_png with the default encoding makes it, by the
// rules of pm/dos/output_file.h ("-" is standard output, a device is written directly, a
// regular file replaced whole). False when the file cannot be written or the bitmap is
// empty, with the reason in `*error` when given; a failed write leaves no partial file
// behind.
bool write_png(const std::filesystem::path& path, const Bitmap& bitmap, std::error_code* error = nullptr);
// Writes the image as an 8-bit RGB PNG; false as above.
bool write_png(const std::filesystem::path& path, const RgbImage& image, std::error_code* error = nullptr);

// Reads any PNG (palette, grey, RGB, with or without alpha, 8 or 16 bits) as RGB (alpha
// dropped); nullopt when the file cannot be read or is not a valid PNG.
std::optional<RgbImage> read_png(const std::filesystem::path& path);

}  // namespace vespra::pm
