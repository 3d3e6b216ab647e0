/*
 * Hands out line tables from a loadable module: load finds its query function, table asks that
 * function by number and checks the answer. The function pointer is kept beside the module because
 * it is usable only while the module stays loaded.
 */
#include "catalog/line_tables.h"

namespace vespra::catalog {

std::optional<LineTableLibrary> LineTableLibrary::load(std::string_view module, std::string* error) {
    std::optional<pm::Module> m = pm::load_module(module, error);
    if (!m) return std::nullopt;
    auto query = reinterpret_cast<LineTableQuery>(m->query_symbol(line_table_symbol));
    if (!query) {
        if (error) *error = std::string(module) + ": no line-table function " + line_table_symbol;
        return std::nullopt;
    }
    return LineTableLibrary(std::move(*m), query);
}

std::optional<LineTable> LineTableLibrary::table(int number) const {
    if (!query_ || !module_.loaded()) return std::nullopt;
    LineTable t;
    if (query_(number, &t.lines, &t.entry_count) != 1) return std::nullopt;
    if (!t.lines || t.entry_count <= 0) return std::nullopt;
    return t;
}

void LineTableLibrary::free() {
    // Cleared first, so a later table call returns nothing.
    query_ = nullptr;
    module_.free();
}

}  // namespace vespra::catalog
