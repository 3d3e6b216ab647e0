// The line tables of the resource library ZERUVAR: constellation boundaries (table 1067),
// constellation figures and name positions (1238) and the Milky Way outline (4094). Each
// table is an array of pointers to NUL-terminated text lines; a table's number is also
// the entry count it is meant to have, but a reader takes the entry count the library
// hands out with the table (never more lines than the table holds).
//
// The library exports one C function, line_table_symbol:
//   int vespra_line_table(int number, const char* const** lines, int* entry_count)
// which for a known table stores the table and its entry count and returns 1, and returns
// 0 for any other number (or a table the library was built without).
//
// The library is loaded for one plot and freed at its end: a LineTableLibrary holds it;
// the tables obtained from it are valid while it lives.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "pm/dos/module.h"

namespace vespra::catalog {

inline constexpr int table_constellation_boundaries = 1067;
inline constexpr int table_constellation_figures = 1238;
inline constexpr int table_milky_way = 4094;
inline constexpr const char* line_table_symbol = "vespra_line_table";
inline constexpr std::string_view line_table_module_name = "ZERUVAR";

using LineTableQuery = int (*)(int number, const char* const** lines, int* entry_count);

struct LineTable {
    const char* const* lines = nullptr;  // entry_count NUL-terminated lines
    int entry_count = 0;
};

class LineTableLibrary {
public:
    // Loads the module (by name, searched as pm::load_module does, or by path); nothing
    // when it cannot be loaded or does not export the query function (the chart driver
    // then shows message 258). The reason goes to *error when error is not null.
    static std::optional<LineTableLibrary> load(std::string_view module = line_table_module_name,
                                                std::string* error = nullptr);

    // Table `number`; nothing when the library does not hand it out or hands out an empty
    // or null table.
    std::optional<LineTable> table(int number) const;

    // Frees the library; the tables obtained become invalid.
    void free();

private:
    LineTableLibrary(pm::Module module, LineTableQuery query)
        : module_(std::move(module)), query_(query) {}
    pm::Module module_;
    LineTableQuery query_ = nullptr;
};

}  // namespace vespra::catalog
