// PNG files of bitmaps and true-colour images (libpng).
#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

#include "pm/gpi/bitmap.h"
#include "pm/gpi/rgb_image.h"

namespace vespra::pm {

// Writes the bitmap as an 8-bit palette PNG with the 16 colours of pel_palette (the
// bitmap's top row first, as PNG wants), by the rules of pm/dos/output_file.h ("-" is
// standard output, a device is written directly, a regular file replaced whole). False
// when the file cannot be written or the bitmap is empty, with the reason in `*error` when
// given; a failed write leaves no partial file behind.
bool write_png(const std::filesystem::path& path, const Bitmap& bitmap, std::error_code* error = nullptr);
// Writes the image as an 8-bit RGB PNG; false as above.
bool write_png(const std::filesystem::path& path, const RgbImage& image, std::error_code* error = nullptr);

// Reads any PNG (palette, grey, RGB, with or without alpha, 8 or 16 bits) as RGB (alpha
// dropped); nullopt when the file cannot be read or is not a valid PNG.
std::optional<RgbImage> read_png(const std::filesystem::path& path);

}  // namespace vespra::pm
