// The off-screen bitmap every chart is drawn into: width x height pels, one byte each
// holding a pel value 0..15 of the 16-colour palette (colour.h), origin at the
// bottom-left pixel, y upwards. A plain value: copyable, no drawing state, no locking
// (the presentation space that draws into it takes the lock its owner gives it).
#pragma once

#include <cstdint>
#include <vector>

#include "pm/gpi/colour.h"

namespace vespra::pm {

class Bitmap {
public:
    Bitmap() = default;
    // A bitmap of `width` x `height` pels (negative sizes count as 0), every pel set to
    // `fill` (a valid colour index; an invalid one fills white).
    Bitmap(int width, int height, ColourIndex fill = CLR_BACKGROUND);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Raw pel value at (x, y), y counted from the bottom row. Precondition: contains(x, y).
    Pel pel(int x, int y) const { return pels_[index(x, y)]; }
    void set_pel(int x, int y, Pel value) { pels_[index(x, y)] = static_cast<Pel>(value & 0x0F); }

    // Colour index at (x, y) (colour_of_pel: white reads CLR_WHITE, black CLR_BLACK);
    // nullopt outside the bitmap.
    std::optional<ColourIndex> colour_at(int x, int y) const;

    // Sets every pel to `colour` (an invalid index leaves the bitmap unchanged).
    void fill(ColourIndex colour);

    // Rows bottom to top, each `width()` bytes, for image writers and copies.
    const std::vector<Pel>& pels() const { return pels_; }
    // The `width()` pels of row y (counted from the bottom), for span writers; every value
    // stored must be a pel value 0..15. Precondition: 0 <= y < height().
    Pel* row_pels(int y) { return pels_.data() + index(0, y); }

    friend bool operator==(const Bitmap&, const Bitmap&) = default;

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    int width_ = 0;
    int height_ = 0;
    std::vector<Pel> pels_;
};

}  // namespace vespra::pm
