/*
 * Writes one bell character to a terminal and then sleeps for the tone's length, even if the write
 * failed; other descriptors return at once.
 */
#include "pm/dos/beep.h"

#include <unistd.h>

#include "pm/dos/sleep.h"

namespace vespra::pm {

bool beep_to(int fd, std::uint32_t, std::uint32_t duration_ms) {
    if (::isatty(fd) != 1) return false;
    const char bell = '\a';
    const bool written = ::write(fd, &bell, 1) == 1;
    sleep_ms(duration_ms);
    return written;
}

void beep(std::uint32_t frequency_hz, std::uint32_t duration_ms) {
    beep_to(STDERR_FILENO, frequency_hz, duration_ms);
}

}  // namespace vespra::pm
