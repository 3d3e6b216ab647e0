// Bitmap files ("BM" and "BA", old and extended headers, 1/4/8/24 bits) and PNG files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "pm/gpi/bmp_file.h"
#include "pm/gpi/png_file.h"

namespace vespra::pm {
namespace {

// An image of `colours` different colours spread over w x h pels.
RgbImage sample_image(int w, int h, int colours) {
    RgbImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Green is 255 - i, so indices below 256 give different colours, whatever red and blue
            // wrap to. The number of colours really present also depends on the size: 5 x 4 pels
            // with colours = 1000 reach only i = 4 * 7 + 3 * 3 = 37.
            const int i = (x * 7 + y * 3) % colours;
            image.at(x, y) = {static_cast<std::uint8_t>(i * 37), static_cast<std::uint8_t>(255 - i),
                              static_cast<std::uint8_t>(i * 101)};
        }
    return image;
}

TEST(GpiBmpFile, RoundTripsEveryDepthWithBothHeaders) {
    struct Case {
        int bits, colours, w, h;
    };
    // No width fills its 4-byte line: 13 pels take 13 bits, 7 take 28 bits, 33 take 33 bytes and 5
    // take 15 bytes. Each case therefore also covers the padding at the end of a row.
    const std::vector<Case> cases = {{1, 2, 13, 3}, {4, 16, 7, 5}, {8, 200, 33, 9}, {24, 1000, 5, 4}};
    for (const Case& c : cases) {
        for (const bool old_header : {true, false}) {
            const RgbImage image = sample_image(c.w, c.h, c.colours);
            const std::vector<std::uint8_t> bytes = encode_bmp(image, {c.bits, old_header});
            ASSERT_FALSE(bytes.empty()) << c.bits;
            // The header size follows the 14-byte file header, so its low byte at 14 tells the two
            // kinds apart: 12 for old, 40 for extended.
            EXPECT_EQ(bytes[14], old_header ? 12 : 40);
            const BmpReadResult read = decode_bmp(bytes);
            EXPECT_EQ(read.error, BmpError::none) << c.bits << " old " << old_header;
            EXPECT_EQ(read.image, image) << c.bits << " old " << old_header;
        }
    }
    // More colours than the depth holds cannot be written.
    EXPECT_TRUE(encode_bmp(sample_image(4, 4, 3), {1, false}).empty());
    // Three colours would fit 16 bits, so here it is the depth itself that is refused.
    EXPECT_TRUE(encode_bmp(sample_image(4, 4, 3), {16, false}).empty());
}

// The bytes are written out by hand, so a mistake made alike in the encoder and the decoder cannot
// cancel out as it could in a round trip.
TEST(GpiBmpFile, ReadsHandMadeFilesOfBothHeaders) {
    // Old header, 1 bit, 3 x 2: colour 0 red, colour 1 blue; rows "101" then "011".
    const std::vector<std::uint8_t> old_1bit = {
        'B', 'M', 40, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0, 0,  // file header, pel data at 32
        12, 0, 0, 0, 3, 0, 2, 0, 1, 0, 1, 0,             // 12-byte header: 3 x 2, 1 plane, 1 bit
        0, 0, 255, 255, 0, 0,                            // colours (blue, green, red)
        0xA0, 0, 0, 0, 0x60, 0, 0, 0};                   // bottom row first, 4-byte lines
    const BmpReadResult a = decode_bmp(old_1bit);
    ASSERT_EQ(a.error, BmpError::none);
    const Rgb red{255, 0, 0}, blue{0, 0, 255};
    // Row y = 0 is the bottom one and comes first in the file. The high bit is the leftmost pel:
    // 0xA0 is 1010 0000, giving indices 1, 0, 1, or blue, red, blue.
    EXPECT_EQ(a.image.at(0, 0), blue);
    EXPECT_EQ(a.image.at(1, 0), red);
    EXPECT_EQ(a.image.at(2, 0), blue);
    EXPECT_EQ(a.image.at(0, 1), red);
    EXPECT_EQ(a.image.at(2, 1), blue);

    // Extended header, 4 bits, 3 x 1, top-down (negative height), two colours used; the
    // index 5 beyond the table reads as black.
    std::vector<std::uint8_t> ext_4bit = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,
                                          40, 0, 0, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 4, 0,
                                          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                                          10, 20, 30, 0, 40, 50, 60, 0,  // colour table
                                          0x10, 0x50, 0, 0};             // pels 1, 0, 5
    const BmpReadResult b = decode_bmp(ext_4bit);
    ASSERT_EQ(b.error, BmpError::none);
    EXPECT_EQ(b.image.width, 3);
    // The stored height is -1; the sign only selects the row order, and the image reports the
    // positive height.
    EXPECT_EQ(b.image.height, 1);
    // The first pel is the high half of 0x10, index 1. Entries here take four bytes in the order
    // blue, green, red, unused, so 40, 50, 60 becomes Rgb{60, 50, 40}.
    EXPECT_EQ(b.image.at(0, 0), (Rgb{60, 50, 40}));
    EXPECT_EQ(b.image.at(1, 0), (Rgb{30, 20, 10}));
    EXPECT_EQ(b.image.at(2, 0), (Rgb{0, 0, 0}));
}

TEST(GpiBmpFile, BitmapArrayShowsItsFirstBitmap) {
    // The two images differ in size, so decoding the wrong entry cannot pass the comparison below.
    const std::vector<RgbImage> images = {sample_image(6, 4, 16), sample_image(9, 2, 5)};
    for (const bool old_header : {true, false}) {
        const std::vector<std::uint8_t> bytes = encode_bmp_array(images, {4, old_header});
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes[0], 'B');
        EXPECT_EQ(bytes[1], 'A');
        // The first entry points at the second, which is again an array entry.
        const std::size_t next = bytes[6] | (bytes[7] << 8) | (bytes[8] << 16) | (static_cast<std::size_t>(bytes[9]) << 24);
        // Guards the two reads that follow, since next comes straight from the file bytes.
        ASSERT_LT(next + 1, bytes.size());
        EXPECT_EQ(bytes[next], 'B');
        EXPECT_EQ(bytes[next + 1], 'A');
        const BmpReadResult read = decode_bmp(bytes);
        EXPECT_EQ(read.error, BmpError::none);
        EXPECT_EQ(read.image, images[0]);
    }
}

TEST(GpiBmpFile, EveryTruncationIsAnErrorAndNamesWhereTheFileEnded) {
    const std::vector<std::vector<std::uint8_t>> files = {
        encode_bmp(sample_image(5, 3, 2), {1, true}), encode_bmp(sample_image(6, 4, 100), {8, false}),
        encode_bmp(sample_image(3, 3, 9), {24, false}),
        encode_bmp_array(std::vector<RgbImage>{sample_image(4, 4, 16)}, {4, false})};
    for (const auto& file : files) {
        // The whole file must decode first; otherwise the failures below would say nothing about
        // the cut.
        ASSERT_EQ(decode_bmp(file).error, BmpError::none);
        // Runs from the empty file up to one byte short of the full one. It passes only if the
        // encoder writes no spare bytes after the last row.
        for (std::size_t length = 0; length < file.size(); ++length) {
            const BmpReadResult read = decode_bmp(std::span(file.data(), length));
            EXPECT_NE(read.error, BmpError::none) << "length " << length << " of " << file.size();
            // A failed read hands back no pels at all, not the rows decoded so far.
            EXPECT_EQ(read.image.pixels.size(), 0u);
        }
    }
    const auto& palette_file = files[1];  // 8 bits: 54 bytes of headers, then the colours
    // Low byte of the colour count, at 14 + 32 in the extended header. The 6 x 4 image has 24
    // pels, so its number of colours fits in one byte.
    const std::size_t colours = palette_file[46];
    // Also keeps colours - 1 below from wrapping round when the count is 0.
    ASSERT_GT(colours, 10u);
    EXPECT_EQ(decode_bmp(std::span(palette_file.data(), 10)).error, BmpError::truncated_header);
    // The extended header covers bytes 14 to 53, so a cut at 40 falls inside it, while the cut at
    // 10 falls inside the file header.
    EXPECT_EQ(decode_bmp(std::span(palette_file.data(), 40)).error, BmpError::truncated_header);
    // Leaves the table exactly one 4-byte entry short.
    EXPECT_EQ(decode_bmp(std::span(palette_file.data(), 54 + 4 * (colours - 1))).error, BmpError::truncated_colours);
    // A row of 6 pels is padded to 8 bytes, so the byte cut off is only padding, yet the file
    // still counts as truncated.
    EXPECT_EQ(decode_bmp(std::span(palette_file.data(), palette_file.size() - 1)).error, BmpError::truncated_pels);
}

TEST(GpiBmpFile, MalformedHeadersAreRefused) {
    const std::vector<std::uint8_t> good = encode_bmp(sample_image(4, 2, 2), {8, false});
    // Changes one byte in a fresh copy of the good file, so each error is due to that byte alone.
    auto patched = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] = value;
        return decode_bmp(bytes).error;
    };
    EXPECT_EQ(patched(0, 'X'), BmpError::not_a_bitmap);
    EXPECT_EQ(patched(14, 13), BmpError::bad_header);   // header size
    EXPECT_EQ(patched(26, 2), BmpError::bad_header);    // planes
    // The width is 4, so its upper bytes are already 0 and clearing the low byte makes the whole
    // field 0.
    EXPECT_EQ(patched(18, 0), BmpError::bad_header);    // width 0
    EXPECT_EQ(patched(28, 16), BmpError::unsupported_format);  // bits per pel
    EXPECT_EQ(patched(30, 1), BmpError::unsupported_format);   // compressed
    std::vector<std::uint8_t> far_pels = good;
    // Byte 13 is the top byte of the little-endian offset, which becomes more than two thousand
    // million.
    far_pels[13] = 0x7F;  // pel data offset beyond the file
    EXPECT_EQ(decode_bmp(far_pels).error, BmpError::truncated_pels);
    EXPECT_EQ(read_bmp("/nonexistent/photo.BMP").error, BmpError::cannot_open);
}

// Gives each test a directory of its own, made before the body and removed with its contents
// afterwards, even when an ASSERT ends the body early.
class GpiImageFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests running at the same time out of each other's
        // directories.
        dir_ = std::filesystem::temp_directory_path() / ("vespra_gpi_" + std::to_string(getpid()) + "_" +
                                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(GpiImageFileOnDisk, BitmapFileRoundTripThroughTheFileSystem) {
    const RgbImage image = sample_image(10, 7, 16);
    ASSERT_TRUE(write_file_bytes(dir_ / "M31.BMP", encode_bmp(image, {4, false})));
    const BmpReadResult read = read_bmp(dir_ / "M31.BMP");
    EXPECT_EQ(read.error, BmpError::none);
    EXPECT_EQ(read.image, image);
}

TEST_F(GpiImageFileOnDisk, PngOfABitmapReadsBackThroughThePalette) {
    Bitmap bitmap(17, 9, CLR_DARKBLUE);
    // Seventeen columns put all 16 pel values into the image, one pel per column; column 16 uses
    // value 0 again. Everything else keeps the dark blue background, which the check at (1, 0)
    // relies on.
    for (int x = 0; x < 17; ++x) bitmap.set_pel(x, x % 9, static_cast<Pel>(x % 16));
    ASSERT_TRUE(write_png(dir_ / "chart.png", bitmap));
    const auto read = read_png(dir_ / "chart.png");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, rgb_image_of(bitmap));
    EXPECT_EQ(read->at(0, 0), pel_palette[0]);  // bottom row stays at the bottom
    EXPECT_EQ(read->at(1, 0), (Rgb{0, 0, 128}));

    // The 30 pels all differ in colour, more than the 16 entries of the pel palette could hold.
    const RgbImage rgb = sample_image(6, 5, 1000);
    ASSERT_TRUE(write_png(dir_ / "photo.png", rgb));
    // An empty result never equals an image, so a failed read fails here too.
    EXPECT_EQ(read_png(dir_ / "photo.png"), rgb);
}

TEST_F(GpiImageFileOnDisk, FailedPngWritesLeaveNoFileAndBadFilesDoNotRead) {
    EXPECT_FALSE(write_png(dir_ / "missing" / "chart.png", Bitmap(4, 4)));
    EXPECT_FALSE(write_png(dir_ / "empty.png", Bitmap()));
    // Must come before garbage.png is written, since it checks that neither failed write left
    // anything behind.
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
    {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // read_png opens the file.
        std::ofstream(dir_ / "garbage.png") << "not a png at all";
    }
    EXPECT_FALSE(read_png(dir_ / "garbage.png").has_value());
    EXPECT_FALSE(read_png(dir_ / "absent.png").has_value());
}

}  // namespace
}  // namespace vespra::pm
