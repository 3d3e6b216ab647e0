// The line-table library: the built ZERUVAR module hands out the tables of data/lines/
// by number, and a missing module, a module without the query function or an unknown
// table number is a failure result.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalog/line_tables.h"

namespace vespra::catalog {
namespace {

// The lines of a table file read independently of the library.
std::vector<std::string> file_lines(const std::filesystem::path& p) {
    std::vector<std::string> lines;
    std::ifstream in(p);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(LineTables, BuiltLibraryHandsOutEachTableWithItsEntryCount) {
    std::string error;
    std::optional<LineTableLibrary> library = LineTableLibrary::load(VESPRA_ZERUVAR_PATH, &error);
    ASSERT_TRUE(library.has_value()) << error;
    const std::pair<int, const char*> tables[] = {
        {table_constellation_boundaries, "boundaries.txt"},
        {table_constellation_figures, "figures.txt"},
        {table_milky_way, "milkyway.txt"},
    };
    for (const auto& [number, file] : tables) {
        const std::filesystem::path path = std::filesystem::path(VESPRA_SHIPPED_DATA_DIR) / "lines" / file;
        const std::optional<LineTable> table = library->table(number);
        if (!std::filesystem::exists(path)) {
            // Built without the text file: the table is absent.
            EXPECT_FALSE(table.has_value()) << number;
            continue;
        }
        ASSERT_TRUE(table.has_value()) << number;
        const std::vector<std::string> lines = file_lines(path);
        ASSERT_EQ(table->entry_count, static_cast<int>(lines.size())) << file;
        for (int i = 0; i < table->entry_count; ++i) ASSERT_EQ(table->lines[i], lines[i]) << file << ":" << i + 1;
    }
    EXPECT_FALSE(library->table(1000).has_value());
    EXPECT_FALSE(library->table(0).has_value());
    library->free();
    EXPECT_FALSE(library->table(table_milky_way).has_value());
}

TEST(LineTables, TheShippedTablesHaveTheirNumbersAsEntryCounts) {
    const std::filesystem::path lines = std::filesystem::path(VESPRA_SHIPPED_DATA_DIR) / "lines";
    if (!std::filesystem::exists(lines / "boundaries.txt")) GTEST_SKIP() << "no line tables in data/";
    std::optional<LineTableLibrary> library = LineTableLibrary::load(VESPRA_ZERUVAR_PATH);
    ASSERT_TRUE(library.has_value());
    for (const int number : {table_constellation_boundaries, table_constellation_figures, table_milky_way}) {
        const std::optional<LineTable> table = library->table(number);
        ASSERT_TRUE(table.has_value()) << number;
        EXPECT_EQ(table->entry_count, number);
        EXPECT_EQ(table->lines[0][0], '@') << number;  // each table starts with a command
    }
}

TEST(LineTables, LoadedByNameThroughTheModuleSearch) {
    std::optional<LineTableLibrary> library = LineTableLibrary::load("ZERUVAR");
    EXPECT_TRUE(library.has_value());
}

TEST(LineTables, MissingLibraryOrQueryFunctionIsAFailure) {
    std::string error;
    EXPECT_FALSE(LineTableLibrary::load("/nonexistent/ZERUVAR.so", &error).has_value());
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(LineTableLibrary::load("NOSUCHMODULE").has_value());
    // A loadable library that is not the resource library: the maths library.
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(static_cast<double (*)(double)>(&::cos)), &info), 0);
    ASSERT_NE(info.dli_fname, nullptr);
    error.clear();
    EXPECT_FALSE(LineTableLibrary::load(info.dli_fname, &error).has_value());
    EXPECT_NE(error.find(line_table_symbol), std::string::npos) << error;
}

}  // namespace
}  // namespace vespra::catalog
