#include "astro/numeric.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "astro/constants.h"

namespace vespra::astro {

double truncate_to_integer(double x) { return x >= 0.0 ? std::floor(x) : std::ceil(x); }

double fractional_part(double x) { return x - truncate_to_integer(x); }

namespace {

// Half-away-from-zero rounding as a double, before it is narrowed.
double rounded_half_away(double x) {
    return x >= 0.0 ? truncate_to_integer(x + 0.5) : truncate_to_integer(x - 0.5);
}

}  // namespace

std::int32_t round_to_integer(double x) {
    const double r = rounded_half_away(x);
    // Values beyond the 32-bit range (or not a number) cannot be narrowed without undefined
    // behaviour; they saturate (NaN gives 0).
    if (!(r == r)) return 0;
    if (r >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

std::int16_t round_to_short(double x) {
    const double r = rounded_half_away(x);
    if (!(r == r)) return 0;
    // Keep the low 16 bits of the rounded value; values beyond the 64-bit range saturate.
    std::int64_t wide;
    if (r >= 9.2e18)
        wide = std::numeric_limits<std::int64_t>::max();
    else if (r <= -9.2e18)
        wide = std::numeric_limits<std::int64_t>::min();
    else
        wide = static_cast<std::int64_t>(r);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(wide) & 0xFFFFu));
}

double sign_of(double x) {
    if (x > 0.0) return 1.0;
    if (x < 0.0) return -1.0;
    return 0.0;
}

double copy_sign(double a, double b) { return sign_of(a) * std::fabs(b); }

double clamped_asin(double x) { return std::asin(x > 1.0 ? 1.0 : (x < -1.0 ? -1.0 : x)); }

double haversine(double x) {
    const double s = std::sin(x / 2.0);
    return s * s;
}

double normalize_radians(double x_rad) {
    double r = std::fmod(x_rad, two_pi);
    if (r < 0.0) r += two_pi;
    // A tiny negative remainder plus 2*pi rounds to 2*pi itself, outside [0, 2*pi).
    if (r >= two_pi) r = 0.0;
    return r + 0.0;  // turns -0.0 into +0.0
}

double reduce_degrees(double x_deg) { return x_deg - truncate_to_integer(x_deg / 360.0) * 360.0; }

}  // namespace vespra::astro
