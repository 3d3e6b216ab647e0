// The one table from the program's single-byte texts (PC code page 850) to Unicode, used
// to find the glyph of every byte drawn (the degree sign is byte 0xF8).
#pragma once

#include <string>
#include <string_view>

namespace vespra::pm {

// Unicode code point of code page 850 byte `byte`. Bytes below 0x80 are ASCII (control
// bytes map to themselves and have no glyph).
char32_t unicode_of_cp850(unsigned char byte);

// The text as UTF-8 (for file names, window titles and terminals).
std::string utf8_from_cp850(std::string_view cp850_text);

}  // namespace vespra::pm
