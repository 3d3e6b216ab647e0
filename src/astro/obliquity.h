// Obliquity of the ecliptic.
#pragma once

namespace vespra::astro {

// Mean obliquity of the ecliptic of date in radians (Laskar's polynomial, cut after the
// seventh power of T/10), for a Julian day; J2000.0 -> 23 deg 26' 21.448".
double mean_obliquity(double jd);

}  // namespace vespra::astro
