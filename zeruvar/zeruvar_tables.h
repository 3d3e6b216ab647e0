// The line tables built into the resource library, one per text file of data/lines/
// (generated at build time by embed_lines).
#pragma once

struct ZeruvarTable {
    const char* const* lines;  // entry_count NUL-terminated lines; null when absent
    int entry_count;           // 0 when the table was built without its text file
};

extern const ZeruvarTable zeruvar_table_1067;  // constellation boundaries
extern const ZeruvarTable zeruvar_table_1238;  // constellation figures and name positions
extern const ZeruvarTable zeruvar_table_4094;  // Milky Way outline
