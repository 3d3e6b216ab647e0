// Pausing the calling thread.
#pragma once

#include <cstdint>

namespace vespra::pm {

// Suspends the calling thread for at least `duration_ms` milliseconds; 0 only yields.
void sleep_ms(std::uint32_t duration_ms);

}  // namespace vespra::pm
