// ZERUVAR, the resource library of line tables: hands out a table by its number.
#include <type_traits>

#include "catalog/line_tables.h"
#include "zeruvar_tables.h"

// Maps a table number from the catalog constants to one of three line tables and hands its lines
// and entry count to the caller through the two pointers, returning 1. In all other cases it
// returns 0 and leaves both outputs untouched.
extern "C" __attribute__((visibility("default"))) int vespra_line_table(int number,
                                                                        const char* const** lines,
                                                                        int* entry_count) {
    if (!lines || !entry_count) return 0;
    const ZeruvarTable* table = nullptr;
    switch (number) {
        case vespra::catalog::table_constellation_boundaries: table = &zeruvar_table_1067; break;
        case vespra::catalog::table_constellation_figures: table = &zeruvar_table_1238; break;
        case vespra::catalog::table_milky_way: table = &zeruvar_table_4094; break;
        default: return 0;
    }
    // An empty table is answered like an unknown number, so a caller that gets 1 has at least one
    // entry.
    if (!table->lines || table->entry_count <= 0) return 0;
    *lines = table->lines;
    *entry_count = table->entry_count;
    return 1;
}

static_assert(std::is_same_v<decltype(&vespra_line_table), vespra::catalog::LineTableQuery>,
              "the exported function must match the loader's query type");
