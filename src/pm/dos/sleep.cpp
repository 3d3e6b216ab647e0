/*
 * Pauses the calling thread, or gives up its time slice when the duration is zero.
 */
#include "pm/dos/sleep.h"

#include <chrono>
#include <thread>

namespace vespra::pm {

void sleep_ms(std::uint32_t duration_ms) {
    if (duration_ms == 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(duration_ms));
}

}  // namespace vespra::pm
