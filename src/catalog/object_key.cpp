/*
 * Builds the short keys that name an object's companion files. For numbered stars and deep-sky
 * objects the sign of the number picks the prefix; the rest get a filtered designation or a fixed
 * name, and an empty key means there is none.
 */
#include "catalog/object_key.h"

#include <array>

#include "catalog/constellations.h"
#include "catalog/deep_sky_catalog.h"

namespace vespra::catalog {

std::string star_key(std::int32_t catalogue_number) {
    if (catalogue_number > 0) return "S" + std::to_string(catalogue_number);
    // Widened first, because the lowest int32 has no positive counterpart in 32 bits.
    if (catalogue_number < 0) return "BS" + std::to_string(-static_cast<std::int64_t>(catalogue_number));
    return {};
}

std::string deep_sky_key(std::int16_t catalogue_number, std::string_view alternative) {
    if (catalogue_number > 0) return "NGC" + std::to_string(catalogue_number);
    if (catalogue_number < 0) return "IC" + std::to_string(-static_cast<int>(catalogue_number));
    std::string key;
    if (alternative.empty() || alternative.front() == ' ') return key;  // no designation
    for (char c : alternative) {
        // The limit counts kept characters, not those read: "Mel 20" loses its blank and gives
        // "Mel20".
        if (c == '\0' || key.size() == deep_sky_key_max_chars) break;
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool digit = c >= '0' && c <= '9';
        if (letter || digit) key.push_back(c);
    }
    return key;
}

std::string deep_sky_key(const DeepSkyRecord& record) {
    // The explicit length bounds the scan when the field holds no NUL.
    return deep_sky_key(record.catalogue_number,
                        std::string_view(record.alternative, sizeof record.alternative));
}

std::string_view solar_system_key(int object_number) {
    // Slot 0 is a filler, so that object numbers index directly.
    static constexpr std::array<std::string_view, 11> names{
        "", "Mercury", "Venus", "Sun", "Neptune", "Uranus", "Saturn", "Jupiter", "Mars", "Pluto", "Moon"};
    if (object_number < 1 || object_number > 10) return {};
    return names[static_cast<std::size_t>(object_number)];
}

std::string_view constellation_object_key(int n) { return constellation_key(n); }

}  // namespace vespra::catalog
