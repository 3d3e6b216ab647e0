// The program's string table: numbered texts (messages, window and phase titles), in
// code page 850 bytes as the program shows them.
#pragma once

namespace vespra::resources {

// The text of string `id`, or nullptr when the table has no such string.
const char* load_string(int id);

}  // namespace vespra::resources
