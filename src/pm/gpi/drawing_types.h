// The small value types of the drawing layer: pixel points and rectangles, the 16.16
// fixed-point multiplier, arc parameters, and the enums of mixes, line types, markers,
// fill/outline control and bit-block operations, each with the platform's numbers.
#pragma once

#include <cstdint>

namespace vespra::pm {

// A pixel position: origin at the bitmap's bottom-left pel, y upwards. Any 32-bit value
// is allowed; whatever falls outside the bitmap is clipped.
struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend constexpr bool operator==(Point, Point) = default;
};

// A pixel rectangle given by two corners, both inclusive (left <= right, bottom <= top
// is not required: operations order the corners themselves).
struct Rect {
    std::int32_t left = 0;
    std::int32_t bottom = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;
    friend constexpr bool operator==(Rect, Rect) = default;
};

// 16.16 fixed-point number: 65536 is 1.0.
using Fixed = std::int32_t;
inline constexpr Fixed fixed_one = 65536;
constexpr Fixed make_fixed(std::int32_t whole) { return static_cast<Fixed>(whole * 65536); }
constexpr double fixed_to_double(Fixed value) { return static_cast<double>(value) / 65536.0; }

// The arc parameters: the unit circle point (cos t, sin t) becomes the pixel offset
// (P cos t + R sin t, S cos t + Q sin t) from the arc's centre, times the multiplier of
// the arc call. {1, 1, 0, 0} (the default) draws circles of radius = multiplier; P = a,
// Q = b draws an ellipse with semi-axes a (along x) and b (along y); P = a cos θ,
// Q = b cos θ, R = -b sin θ, S = a sin θ puts the major axis a at angle θ
// counter-clockwise from +x.
struct ArcParams {
    std::int32_t p = 1;
    std::int32_t q = 1;
    std::int32_t r = 0;
    std::int32_t s = 0;
    friend constexpr bool operator==(ArcParams, ArcParams) = default;
};

// Foreground mix: how a drawn pel combines with the pel already in the bitmap.
enum Mix : std::int32_t {
    FM_DEFAULT = 0,      // same as FM_OVERPAINT
    FM_OVERPAINT = 2,    // the drawing colour replaces the pel
    FM_XOR = 4,          // pel value XOR the colour's pel value: drawing twice restores
    FM_LEAVEALONE = 5,   // the pel is not changed
    FM_INVERT = 12,      // the pel becomes its inverse colour (whatever the colour): twice restores
    FM_NOTCOPYSRC = 14,  // the inverse of the drawing colour replaces the pel
};

// Background mix: how the background of a figure is drawn (the cell behind the glyphs of
// a text, the gaps of a broken line) in the background colour.
enum BackgroundMix : std::int32_t {
    BM_DEFAULT = 0,      // same as BM_LEAVEALONE
    BM_OVERPAINT = 2,    // the background colour replaces the pel
    BM_XOR = 4,          // pel value XOR the background colour's pel value
    BM_LEAVEALONE = 5,   // the background is not drawn
};

// Line types: the pattern of drawn pels along a line, counted in pels along the line's
// major axis. The pattern continues along connected lines (polylines, a line from the end
// of the previous one) and restarts at every move.
enum LineType : std::int32_t {
    LINETYPE_DEFAULT = 0,        // solid
    LINETYPE_DOT = 1,            // 1 on, 2 off
    LINETYPE_SHORTDASH = 2,      // 4 on, 4 off
    LINETYPE_DASHDOT = 3,        // 6 on, 3 off, 1 on, 3 off
    LINETYPE_DOUBLEDOT = 4,      // 1 on, 2 off, 1 on, 5 off
    LINETYPE_LONGDASH = 5,       // 10 on, 4 off
    LINETYPE_DASHDOUBLEDOT = 6,  // 6 on, 2 off, 1 on, 2 off, 1 on, 2 off
    LINETYPE_SOLID = 7,          // solid
    LINETYPE_INVISIBLE = 8,      // nothing drawn; the current position still moves
    LINETYPE_ALTERNATE = 9,      // every other pel
};

// Marker symbols, centred on the marker's point. Sizes in pels (arm = pels from the
// centre to the end of a stroke).
enum MarkerSymbol : std::int32_t {
    MARKSYM_DEFAULT = 0,         // same as MARKSYM_CROSS
    MARKSYM_CROSS = 1,           // diagonal cross, arms 3
    MARKSYM_PLUS = 2,            // plus, arms 3
    MARKSYM_DIAMOND = 3,         // diamond outline, corners 3 from the centre
    MARKSYM_SQUARE = 4,          // square outline, 7 x 7
    MARKSYM_SIXPOINTSTAR = 5,    // vertical stroke and two slanted ones, (-3,-2)-(3,2) and (-3,2)-(3,-2)
    MARKSYM_EIGHTPOINTSTAR = 6,  // plus and cross, arms 3
    MARKSYM_SOLIDDIAMOND = 7,    // filled diamond, corners 3 from the centre
    MARKSYM_SOLIDSQUARE = 8,     // filled square, 7 x 7
    MARKSYM_DOT = 9,             // filled disc of radius 1 (a 3 x 3 plus)
    MARKSYM_SMALLCIRCLE = 10,    // circle outline of radius 2
    MARKSYM_BLANK = 64,          // nothing drawn
};

// What a box, full arc or closed partial arc draws.
enum ArcControl : std::int32_t {
    DRO_FILL = 1,         // the interior, boundary included
    DRO_OUTLINE = 2,      // the boundary only, in the current line type
    DRO_OUTLINEFILL = 3,  // interior and boundary (one colour: the same pels as DRO_FILL)
};

// Bit-block copy operations.
enum BlitOperation : std::int32_t {
    ROP_SRCCOPY = 0x00CC,     // plain copy
    ROP_NOTSRCCOPY = 0x0033,  // every pel replaced by the inverse colour of the source pel
};

// Selection flag of a logical font: bold.
inline constexpr std::uint16_t FATTR_SEL_BOLD = 0x0020;

}  // namespace vespra::pm
