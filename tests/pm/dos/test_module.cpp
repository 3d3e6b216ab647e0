// Loading a module by name or path, querying a symbol, freeing it.
#include <gtest/gtest.h>

#include "pm/dos/module.h"

namespace vespra::pm {
namespace {

// Follows one module through its life: loaded, moved, freed. An unknown or null symbol name gives
// a null pointer, and so does any query after free().
TEST(Module, LoadQueryAndFree) {
    std::string error;
    std::optional<Module> m = load_module(VESPRA_ZERUVAR_PATH, &error);
    ASSERT_TRUE(m.has_value()) << error;
    EXPECT_TRUE(m->loaded());
    EXPECT_NE(m->query_symbol("vespra_line_table"), nullptr);
    EXPECT_EQ(m->query_symbol("no_such_symbol"), nullptr);
    EXPECT_EQ(m->query_symbol(nullptr), nullptr);
    // The move hands over the loaded module: the source reports itself unloaded, and the symbols
    // are reached through the new object.
    Module moved = std::move(*m);
    EXPECT_FALSE(m->loaded());
    EXPECT_NE(moved.query_symbol("vespra_line_table"), nullptr);
    moved.free();
    EXPECT_FALSE(moved.loaded());
    EXPECT_EQ(moved.query_symbol("vespra_line_table"), nullptr);
}

TEST(Module, ByNameFromTheBuiltModuleDirectory) {
    EXPECT_EQ(built_resource_module_path(), VESPRA_ZERUVAR_PATH);
    // The file ending may be given or left out.
    for (const char* name : {"ZERUVAR", "ZERUVAR.so"}) {
        std::optional<Module> m = load_module(name);
        ASSERT_TRUE(m.has_value()) << name;
        EXPECT_NE(m->query_symbol("vespra_line_table"), nullptr);
    }
}

TEST(Module, MissingModuleIsAFailureWithAReason) {
    std::string error;
    EXPECT_FALSE(load_module("/nonexistent/dir/ZERUVAR.so", &error).has_value());
    EXPECT_FALSE(error.empty());
    // Emptied so that the message of the first failure cannot satisfy the second check.
    error.clear();
    EXPECT_FALSE(load_module("VESPRA_NO_SUCH_MODULE", &error).has_value());
    EXPECT_FALSE(error.empty());
    // The error text is optional; a failure without it is still reported by the empty result.
    EXPECT_FALSE(load_module("").has_value());
}

}  // namespace
}  // namespace vespra::pm
