#include "pm/gpi/png_file.h"

#include "pm/dos/output_file.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

namespace vespra::pm {

RgbImage rgb_image_of(const Bitmap& bitmap) {
    RgbImage image(bitmap.width(), bitmap.height());
    for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = pel_palette[bitmap.pels()[i] & 0x0F];
    return image;
}

namespace {

// Encodes the image in memory and writes it as one output file.
bool write_png_image(const std::filesystem::path& path, png_image& image, const void* buffer,
                     png_int_32 row_stride, const void* colormap, std::error_code* error) {
    png_alloc_size_t size = 0;
    std::string encoded;
    bool ok = png_image_write_get_memory_size(image, size, 0, buffer, row_stride, colormap) != 0;
    if (ok) {
        encoded.resize(size);
        ok = png_image_write_to_memory(&image, encoded.data(), &size, 0, buffer, row_stride, colormap) != 0;
        encoded.resize(size);
    }
    png_image_free(&image);
    std::error_code written = ok ? write_output_file(path, encoded) : std::make_error_code(std::errc::invalid_argument);
    if (error) *error = written;
    return !written;
}

}  // namespace

bool write_png(const std::filesystem::path& path, const Bitmap& bitmap, std::error_code* error) {
    if (bitmap.empty()) {
        if (error) *error = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width());
    image.height = static_cast<png_uint_32>(bitmap.height());
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = pel_count;
    std::array<png_byte, 3 * pel_count> colormap{};
    for (int i = 0; i < pel_count; ++i) {
        colormap[static_cast<std::size_t>(3 * i)] = pel_palette[static_cast<std::size_t>(i)].r;
        colormap[static_cast<std::size_t>(3 * i + 1)] = pel_palette[static_cast<std::size_t>(i)].g;
        colormap[static_cast<std::size_t>(3 * i + 2)] = pel_palette[static_cast<std::size_t>(i)].b;
    }
    // A negative stride tells libpng that the first row in memory is the bottom row.
    return write_png_image(path, image, bitmap.pels().data(), -static_cast<png_int_32>(bitmap.width()),
                           colormap.data(), error);
}

bool write_png(const std::filesystem::path& path, const RgbImage& rgb, std::error_code* error) {
    if (rgb.width <= 0 || rgb.height <= 0) {
        if (error) *error = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(rgb.width);
    image.height = static_cast<png_uint_32>(rgb.height);
    image.format = PNG_FORMAT_RGB;
    static_assert(sizeof(Rgb) == 3, "Rgb must be three packed bytes");
    return write_png_image(path, image, rgb.pixels.data(), -static_cast<png_int_32>(3 * rgb.width), nullptr, error);
}

std::optional<RgbImage> read_png(const std::filesystem::path& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    if (image.width == 0 || image.height == 0 || image.width > 65535 || image.height > 65535) {
        png_image_free(&image);
        return std::nullopt;
    }
    RgbImage rgb(static_cast<int>(image.width), static_cast<int>(image.height));
    const png_color background{0, 0, 0};
    if (png_image_finish_read(&image, &background, rgb.pixels.data(), -static_cast<png_int_32>(3 * rgb.width),
                              nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    return rgb;
}

}  // namespace vespra::pm
