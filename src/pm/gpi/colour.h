// Colour indices of the drawing layer and the one palette that turns them into RGB for
// the screen, PNG files and the printer.
//
// The program names colours by index (CLR_BLUE 1 ... CLR_PALEGRAY 15, plus CLR_WHITE -2
// and CLR_BLACK -1). A Bitmap pixel cannot hold 18 values in 4 bits, and two of the
// indices are the same colour as others (CLR_BACKGROUND is white, CLR_NEUTRAL black), so
// a pixel stores the *pel value* of the 16-colour device instead of the index:
//
//   pel  colour       indices                pel  colour      indices
//    0   black        CLR_BLACK, CLR_NEUTRAL   8   dark grey   CLR_DARKGRAY
//    1   dark blue    CLR_DARKBLUE             9   blue        CLR_BLUE
//    2   dark green   CLR_DARKGREEN           10   green       CLR_GREEN
//    3   dark cyan    CLR_DARKCYAN            11   cyan        CLR_CYAN
//    4   dark red     CLR_DARKRED             12   red         CLR_RED
//    5   dark pink    CLR_DARKPINK            13   pink        CLR_PINK
//    6   brown        CLR_BROWN               14   yellow      CLR_YELLOW
//    7   pale grey    CLR_PALEGRAY            15   white       CLR_WHITE, CLR_BACKGROUND
//
// In this order the bitwise complement of a pel (15 - pel) is its inverse colour (black
// and white, blue and brown, dark grey and pale grey ...), which is what the inverting
// copy for printing needs, and the exclusive-or of a white figure on black is white (a
// white pel 0 would make exclusive-or drawing in white invisible).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace vespra::pm {

// A colour index as the program's settings and drawing code hold it (int32 in the
// settings record).
using ColourIndex = std::int32_t;

inline constexpr ColourIndex CLR_WHITE = -2;
inline constexpr ColourIndex CLR_BLACK = -1;
inline constexpr ColourIndex CLR_BACKGROUND = 0;
inline constexpr ColourIndex CLR_BLUE = 1;
inline constexpr ColourIndex CLR_RED = 2;
inline constexpr ColourIndex CLR_PINK = 3;
inline constexpr ColourIndex CLR_GREEN = 4;
inline constexpr ColourIndex CLR_CYAN = 5;
inline constexpr ColourIndex CLR_YELLOW = 6;
inline constexpr ColourIndex CLR_NEUTRAL = 7;
inline constexpr ColourIndex CLR_DARKGRAY = 8;
inline constexpr ColourIndex CLR_DARKBLUE = 9;
inline constexpr ColourIndex CLR_DARKRED = 10;
inline constexpr ColourIndex CLR_DARKPINK = 11;
inline constexpr ColourIndex CLR_DARKGREEN = 12;
inline constexpr ColourIndex CLR_DARKCYAN = 13;
inline constexpr ColourIndex CLR_BROWN = 14;
inline constexpr ColourIndex CLR_PALEGRAY = 15;

// A pel value of a Bitmap, 0..15 (table above).
using Pel = std::uint8_t;
inline constexpr int pel_count = 16;

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// RGB of each pel value, the one palette of the screen, PNG files and the printer.
inline constexpr std::array<Rgb, pel_count> pel_palette = {{
    {0, 0, 0},        // 0 black
    {0, 0, 128},      // 1 dark blue
    {0, 128, 0},      // 2 dark green
    {0, 128, 128},    // 3 dark cyan
    {128, 0, 0},      // 4 dark red
    {128, 0, 128},    // 5 dark pink
    {128, 128, 0},    // 6 brown
    {204, 204, 204},  // 7 pale grey
    {128, 128, 128},  // 8 dark grey
    {0, 0, 255},      // 9 blue
    {0, 255, 0},      // 10 green
    {0, 255, 255},    // 11 cyan
    {255, 0, 0},      // 12 red
    {255, 0, 255},    // 13 pink
    {255, 255, 0},    // 14 yellow
    {255, 255, 255},  // 15 white
}};

// Pel value of colour index 0..15 (CLR_BACKGROUND ... CLR_PALEGRAY).
inline constexpr std::array<Pel, pel_count> pel_of_index = {
    15, 9, 12, 13, 10, 11, 14, 0, 8, 1, 4, 5, 2, 3, 6, 7,
};

// True for the indices the layer knows: CLR_WHITE (-2) to CLR_PALEGRAY (15).
constexpr bool is_valid_colour(ColourIndex colour) {
    return colour >= CLR_WHITE && colour <= CLR_PALEGRAY;
}

// Pel value of a valid colour index; nullopt for any other number.
constexpr std::optional<Pel> pel_of_colour(ColourIndex colour) {
    if (colour == CLR_WHITE) return Pel{15};
    if (colour == CLR_BLACK) return Pel{0};
    if (colour >= 0 && colour < pel_count) return pel_of_index[static_cast<std::size_t>(colour)];
    return std::nullopt;
}

// The colour index of a pel value (0..15): white reads back as CLR_WHITE and black as
// CLR_BLACK, every other pel as its own index (CLR_BLUE ... CLR_PALEGRAY).
constexpr ColourIndex colour_of_pel(Pel pel) {
    constexpr std::array<ColourIndex, pel_count> colour_of = {
        CLR_BLACK,    CLR_DARKBLUE, CLR_DARKGREEN, CLR_DARKCYAN, CLR_DARKRED, CLR_DARKPINK,
        CLR_BROWN,    CLR_PALEGRAY, CLR_DARKGRAY,  CLR_BLUE,     CLR_GREEN,   CLR_CYAN,
        CLR_RED,      CLR_PINK,     CLR_YELLOW,    CLR_WHITE,
    };
    return colour_of[pel & 0x0F];
}

// The inverse colour of a pel (black <-> white, blue <-> brown ...).
constexpr Pel inverse_pel(Pel pel) { return static_cast<Pel>(~pel & 0x0F); }

// True when two colour indices are drawn as the same pel (CLR_WHITE and CLR_BACKGROUND,
// CLR_BLACK and CLR_NEUTRAL, or equal indices).
constexpr bool same_colour(ColourIndex a, ColourIndex b) {
    return pel_of_colour(a).has_value() && pel_of_colour(a) == pel_of_colour(b);
}

}  // namespace vespra::pm
