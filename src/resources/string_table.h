// The program's string table: numbered texts (messages, window and phase titles, labels,
// list entries, toolbar hints), in code page 850 bytes as the program shows them.
#pragma once

#include <span>

namespace vespra::resources {

struct StringEntry {
    int id;
    const char* text;
};

// The text of string `id`, or nullptr when the table has no such string.
const char* load_string(int id);

// Every entry, ordered by id, each id once.
std::span<const StringEntry> string_table();

}  // namespace vespra::resources
