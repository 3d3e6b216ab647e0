// Bit-block copies: plain and inverting, clipped, stretched and shrunk, within one
// bitmap; and the bitmap lock.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "gpi_test_support.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::pm {
namespace {

// 4 x 3 source, pel value = 4 y + x (all different).
Bitmap numbered_source() {
    // The values run from 0 to 11, so a pel taken from a wrong row or column shows up by its
    // value.
    Bitmap source(4, 3, CLR_BLACK);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) source.set_pel(x, y, static_cast<Pel>(4 * y + x));
    return source;
}

TEST(GpiBitBlt, PlainCopyLandsAtTheTargetAndIsClippedAtTheEdges) {
    const Bitmap source = numbered_source();
    // In turn, the block fits completely, loses its two left columns and bottom row, keeps only
    // its lower left 2 x 2 corner, and misses the target altogether.
    for (const Point at : {Point{1, 2}, Point{-2, -1}, Point{5, 4}, Point{8, 8}}) {
        Bitmap target(7, 6, CLR_WHITE);
        PresentationSpace ps(target);
        ps.bit_blt(source, at, ROP_SRCCOPY);
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 7; ++x) {
                // Goes back from target to source: with the block at (5, 4), target pel (6, 5)
                // expects source pel (1, 1), value 5.
                const int sx = x - at.x, sy = y - at.y;
                const Pel expected = source.contains(sx, sy) ? source.pel(sx, sy) : *pel_of_colour(CLR_WHITE);
                EXPECT_EQ(target.pel(x, y), expected) << x << "," << y << " from " << at.x << "," << at.y;
            }
        }
    }
}

TEST(GpiBitBlt, InvertingCopyPrintsEachColourAsItsInverse) {
    Bitmap chart(3, 1, CLR_BLACK);
    chart.set_pel(1, 0, *pel_of_colour(CLR_DARKBLUE));
    chart.set_pel(2, 0, *pel_of_colour(CLR_PALEGRAY));
    // The page starts green, a colour none of the results has, so a pel left unwritten would be
    // noticed.
    Bitmap page(3, 1, CLR_GREEN);
    PresentationSpace ps(page);
    ps.bit_blt(chart, {0, 0}, ROP_NOTSRCCOPY);
    EXPECT_EQ(page.colour_at(0, 0), CLR_WHITE);  // a dark sky prints light
    EXPECT_EQ(page.colour_at(1, 0), CLR_YELLOW);
    EXPECT_EQ(page.colour_at(2, 0), CLR_DARKGRAY);
}

TEST(GpiBitBlt, StretchRepeatsAndShrinkDropsPelsAndLines) {
    const Bitmap source = numbered_source();
    Bitmap big(8, 6, CLR_WHITE);
    // Rectangle corners are inclusive: 4 x 3 pels are spread over 8 x 6, each one becoming a 2 x 2
    // block.
    PresentationSpace(big).bit_blt(source, Rect{0, 0, 3, 2}, Rect{0, 0, 7, 5}, ROP_SRCCOPY);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(big.pel(x, y), source.pel(x / 2, y / 2)) << x << "," << y;

    Bitmap small(2, 1, CLR_WHITE);
    // Halving 4 x 2 pels keeps columns 0 and 2 of the bottom row, values 0 and 2.
    PresentationSpace(small).bit_blt(source, Rect{0, 0, 3, 1}, Rect{0, 0, 1, 0}, ROP_SRCCOPY);
    EXPECT_EQ(small.pel(0, 0), source.pel(0, 0));
    EXPECT_EQ(small.pel(1, 0), source.pel(2, 0));
}

TEST(GpiBitBlt, CopyWithinOneBitmapReadsTheSourceBeforeWriting) {
    Bitmap bitmap = numbered_source();
    const Bitmap before = bitmap;
    PresentationSpace ps(bitmap);
    // Columns 1 and 2 belong to both rectangles. Copying in place from left to right would smear
    // column 0 across the row, giving 0 0 0 0 instead of 0 0 1 2 at the bottom.
    ps.bit_blt(bitmap, Rect{0, 0, 2, 2}, Rect{1, 0, 3, 2}, ROP_SRCCOPY);  // one pel to the right
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(bitmap.pel(0, y), before.pel(0, y));
        for (int x = 1; x < 4; ++x) EXPECT_EQ(bitmap.pel(x, y), before.pel(x - 1, y)) << x << "," << y;
    }
}

TEST(GpiBitmap, DrawingTakesTheBitmapLockAndReleasesIt) {
    Bitmap bitmap(20, 20, CLR_BLACK);
    std::mutex lock;
    PresentationSpace ps(bitmap);
    // std::mutex is not recursive, so a drawing call that takes it must not call another that
    // takes it again.
    ps.set_bitmap_mutex(&lock);
    ps.set_colour(CLR_WHITE);
    ps.move({1, 1});
    ps.line({18, 18});
    ps.full_arc(DRO_OUTLINE, make_fixed(5));
    ps.box(DRO_FILL, {3, 3});
    ps.char_string_at({2, 2}, "M");
    ps.marker({9, 9});
    ps.set_pel({0, 0});
    EXPECT_EQ(ps.query_pel({0, 0}), CLR_WHITE);
    EXPECT_TRUE(lock.try_lock());
    lock.unlock();
    // While another thread holds the lock, nothing is written.
    lock.lock();
    std::thread painter([&] { ps.set_colour(CLR_RED); ps.set_pel({19, 19}); });
    // Gives the painter time to reach the lock. If it starts later, the check below still holds.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(bitmap.colour_at(19, 19), CLR_BLACK);
    lock.unlock();
    // After the join the painter's write is complete and may be read without the lock.
    painter.join();
    EXPECT_EQ(bitmap.colour_at(19, 19), CLR_RED);
}

}  // namespace
}  // namespace vespra::pm
