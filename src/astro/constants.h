// Angle and time constants used by every astronomical routine, with the values the
// program uses (so that results reproduce exactly).
#pragma once

namespace vespra::astro {

inline constexpr double pi = 3.141592653589793;
inline constexpr double two_pi = 6.283185307179586;
inline constexpr double half_pi = 1.5707963267948966;
inline constexpr double degrees_to_radians = 0.017453292519943295;
inline constexpr double radians_to_degrees = 57.29577951308232;
inline constexpr double radians_to_hours = 3.819718634205488;   // 12 / pi
inline constexpr double hours_to_radians = 0.2617993877991494;  // pi / 12
inline constexpr double arcseconds_to_radians = 4.84813681109536e-06;

inline constexpr double days_per_julian_century = 36525.0;

}  // namespace vespra::astro
