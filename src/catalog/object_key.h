// Object keys: the short text that names an object's notes file (key + ".TXT"), photo file
// (key + ".BMP"), reference-list entry and descriptive text.
//   star with SAO number       "S" + number          S12345
//   star with BS number        "BS" + number         BS7001
//   deep-sky object NGC / IC   "NGC"/"IC" + number   NGC224, IC342 (no suffix letter)
//   deep-sky without number    letters and digits of the alternative designation, in
//                              order, at most 7      Mel20, M31
//   solar-system body          its name              Mercury ... Pluto, Moon
//   constellation              IAU abbreviation      And, CMa
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vespra::catalog {

struct DeepSkyRecord;

inline constexpr std::size_t deep_sky_key_max_chars = 7;

// The key of a star by its catalogue number (> 0 SAO, < 0 minus BS); "" for 0.
std::string star_key(std::int32_t catalogue_number);
// The key of a deep-sky object.
std::string deep_sky_key(const DeepSkyRecord& record);
// The key from a catalogue number and an alternative designation (10 characters or fewer).
std::string deep_sky_key(std::int16_t catalogue_number, std::string_view alternative);
// The key of solar-system object 1..10 (1 Mercury, 2 Venus, 3 Sun, 4 Neptune, 5 Uranus,
// 6 Saturn, 7 Jupiter, 8 Mars, 9 Pluto, 10 Moon); "" for any other number.
std::string_view solar_system_key(int object_number);
// The key of constellation 1..88 ("And"); "" for any other number.
std::string_view constellation_object_key(int n);

}  // namespace vespra::catalog
