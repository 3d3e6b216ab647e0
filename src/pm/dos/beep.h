// Tones. A desktop has no tone generator we may rely on, so a beep is the terminal bell:
// when the output is a terminal, the bell character is written and the call lasts
// `duration_ms` like a tone would (so that tone sequences keep their rhythm); the
// frequency cannot be rendered and is ignored. Headless (the output is not a terminal) a
// beep does nothing and returns at once.
#pragma once

#include <cstdint>

namespace vespra::pm {

// Beeps on the program's standard error.
void beep(std::uint32_t frequency_hz, std::uint32_t duration_ms);

// Beeps on file descriptor `fd`; returns whether the bell was written.
bool beep_to(int fd, std::uint32_t frequency_hz, std::uint32_t duration_ms);

}  // namespace vespra::pm
