#include "pm/gpi/png_file.h"

#include "pm/dos/output_file.h"

#include <png.h>
#include <zlib.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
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

// libpng's error and write callbacks for an encoder writing into a std::string. Errors
// leave through longjmp to the setjmp in encode_palette_png; nothing with a destructor
// lives between the two.
void png_error_exit(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_warning_ignored(png_structp, png_const_charp) {}
void png_append(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void png_flush_nothing(png_structp) {}

// Two pels a byte, the left one in the high nibble.
void pack_row(const Pel* source, std::size_t width, png_byte* target) {
    std::size_t x = 0;
    for (; x + 1 < width; x += 2) *target++ = static_cast<png_byte>(((source[x] & 0x0F) << 4) | (source[x + 1] & 0x0F));
    if (x < width) *target = static_cast<png_byte>((source[x] & 0x0F) << 4);
}

// Runs libpng over the bitmap's rows, top row first, packing each into `row`; false when
// libpng reported an error.
bool run_palette_encoder(png_structp png, png_infop info, const PngEncoding& encoding, std::string* out,
                         const Bitmap& bitmap, const png_color* palette, png_byte* row) {
    if (setjmp(png_jmpbuf(png))) return false;
    const auto width = static_cast<std::size_t>(bitmap.width());
    const auto height = static_cast<std::size_t>(bitmap.height());
    png_set_write_fn(png, out, png_append, png_flush_nothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 4,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, pel_count);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, encoding.filters);
    png_set_compression_strategy(png, encoding.zlib_strategy);
    png_set_compression_level(png, encoding.zlib_level);
    png_set_compression_buffer_size(png, 1u << 16);
    png_write_info(png, info);
    const Pel* pels = bitmap.pels().data();
    for (std::size_t r = 0; r < height; ++r) {
        pack_row(pels + (height - 1 - r) * width, width, row);
        png_write_row(png, row);
    }
    png_write_end(png, info);
    return true;
}

static_assert(PngEncoding{}.filters == PNG_FILTER_NONE && PngEncoding{}.zlib_strategy == Z_RLE);

}  // namespace

std::optional<std::string> encode_palette_png(const Bitmap& bitmap, const PngEncoding& encoding) {
    if (bitmap.empty()) return std::nullopt;
    std::vector<png_byte> row((static_cast<std::size_t>(bitmap.width()) + 1) / 2);
    std::array<png_color, pel_count> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = png_color{pel_palette[i].r, pel_palette[i].g, pel_palette[i].b};

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_error_exit, png_warning_ignored);
    if (png == nullptr) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return std::nullopt;
    }
    std::string out;
    out.reserve(1u << 16);
    const bool encoded = run_palette_encoder(png, info, encoding, &out, bitmap, palette.data(), row.data());
    png_destroy_write_struct(&png, &info);
    if (!encoded) return std::nullopt;
    return out;
}

bool write_png(const std::filesystem::path& path, const Bitmap& bitmap, std::error_code* error) {
    const std::optional<std::string> bytes = encode_palette_png(bitmap, PngEncoding{});
    const std::error_code written =
        bytes ? write_output_file(path, *bytes) : std::make_error_code(std::errc::invalid_argument);
    if (error) *error = written;
    return !written;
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
