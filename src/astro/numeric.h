// Numeric helpers shared by the whole program: integer part and fraction toward zero,
// rounding half away from zero, signs, and the reduction of angles to their ranges.
#pragma once

#include <cstdint>

namespace vespra::astro {

// Integer part toward zero, as a double: floor(x) for x >= 0, ceil(x) for x < 0.
double truncate_to_integer(double x);

// x - truncate_to_integer(x); carries the sign of x (fractional_part(-1.25) = -0.25).
double fractional_part(double x);

// Rounds half away from zero to a 32-bit int (2.5 -> 3, -2.5 -> -3).
std::int32_t round_to_integer(double x);

// Same rounding as round_to_integer, keeping the low 16 bits (two's complement).
std::int16_t round_to_short(double x);

// -1.0, 0.0 or +1.0 after the sign of x (0.0 for both zeros).
double sign_of(double x);

// sign_of(a) * |b|: unlike std::copysign, a zero a gives 0.
double copy_sign(double a, double b);

// asin(x) in radians with x first clamped to [-1, 1], for arguments that rounding can push
// a hair beyond (a direction at a pole).
double clamped_asin(double x);

// sin^2(x / 2), x in radians.
double haversine(double x);

// Angle in radians reduced to [0, 2*pi). A tiny negative angle whose sum with 2*pi rounds
// to 2*pi gives 0, so the result never equals 2*pi.
double normalize_radians(double x_rad);

// x - truncate_to_integer(x / 360) * 360: degrees in (-360, 360), sign of x kept.
double reduce_degrees(double x_deg);

}  // namespace vespra::astro
