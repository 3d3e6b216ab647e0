/*
 * Looks up a body's display name by its object number.
 */
#include "astro/orbital_elements.h"

namespace vespra::astro {

std::string_view solar_system_object_name(int object) {
    static constexpr std::string_view names[] = {"",       "Mercury", "Venus",   "Sun",
                                                 "Neptune", "Uranus", "Saturn", "Jupiter",
                                                 "Mars",   "Pluto",   "Moon"};
    // The table has 11 entries, so 11 (object_elements_body) must stop here.
    if (object < first_body_object || object > last_body_object) return "";
    return names[object];
}

}  // namespace vespra::astro
