// The magnitude limits that every catalogue reader applies (settings of the program
// state, copied by the caller): the faint limit serves stars and deep-sky objects alike.
#pragma once

#include <cstdint>

namespace vespra::catalog {

struct MagnitudeLimits {
    std::int16_t star_limit_mag100 = 500;     // faint limit, 0.01 mag: fainter is left out
    bool bright_limit_on = false;             // also leave out what is brighter than:
    std::int16_t bright_limit_mag100 = -200;  // the bright limit, 0.01 mag
};

}  // namespace vespra::catalog
