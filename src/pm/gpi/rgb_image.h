// A true-colour image: the form photos are read into and PNG/bitmap files are written
// from. Rows bottom to top like Bitmap (origin bottom-left, y upwards).
#pragma once

#include <vector>

#include "pm/gpi/bitmap.h"
#include "pm/gpi/colour.h"

namespace vespra::pm {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // width * height, row y = 0 (bottom) first

    RgbImage() = default;
    RgbImage(int w, int h, Rgb fill = {}) : width(w), height(h),
        pixels(static_cast<std::size_t>(w > 0 && h > 0 ? w * h : 0), fill) {
        if (w <= 0 || h <= 0) width = height = 0;
    }
    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    Rgb& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    friend bool operator==(const RgbImage&, const RgbImage&) = default;
};

// The bitmap through the palette (pel_palette).
RgbImage rgb_image_of(const Bitmap& bitmap);

}  // namespace vespra::pm
