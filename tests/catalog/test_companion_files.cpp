// Names files and reference lists.
#include <gtest/gtest.h>

#include "catalog/companion_files.h"
#include "catalog_fixtures.h"

namespace vespra::catalog {
namespace {

using testing::TempDir;

TEST(ReadNameLine, CountsLinesIncludingPlaceholders) {
    TempDir dir;
    const std::string long_line(200, 'x');
    const auto path = dir.write_text("YALE.NAM", "Sirius\n*\nVega\r\n" + long_line + "\nPolaris");
    struct Case {
        std::uint32_t n;
        std::string name;
    };
    const Case cases[] = {
        {0, ""},
        {1, "Sirius"},
        {2, "*"},  // a placeholder keeps its number
        {3, "Vega"},
        {4, std::string(127, 'x')},  // cut to 127; the rest does not shift the numbering
        {5, "Polaris"},              // last line without line end
        {6, ""},                     // past the end of the file
        {60000, ""},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> name = read_name_line(path, c.n);
        ASSERT_TRUE(name.has_value());
        EXPECT_EQ(*name, c.name) << c.n;
    }
    EXPECT_TRUE(is_placeholder_name("*"));
    EXPECT_FALSE(is_placeholder_name("Vega"));
    EXPECT_FALSE(read_name_line(dir / "NONE.NAM", 1).has_value());
}

TEST(ReferenceList, KeyUpToTheFirstBlankAndLongLinesInPieces) {
    TempDir dir;
    const auto path = dir.write_text("NGC.REF",
                                     "NGC224 Andromeda galaxy, with more words\n"
                                     "ABCDEFGHIJKLMNOPQRSTUVWXYZ\n"
                                     "BS2491\r\n"
                                     "\n"
                                     "S12345");
    struct Case {
        const char* key;
        bool found;
    };
    const Case cases[] = {
        {"NGC224", true},
        {"BS2491", true},  // a CR LF line end is not part of the key
        {"S12345", true},  // last line without line end
        {"ngc224", false},  // keys compare exactly
        {"NGC22", false},
        {"Andromeda", false},
        // 26 characters are read as a piece of 21 and one of 5, each compared on its own.
        {"ABCDEFGHIJKLMNOPQRSTU", true},
        {"VWXYZ", true},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", false},
        {"", false},  // an object without key
    };
    for (const Case& c : cases) EXPECT_EQ(in_reference_list(path, c.key), c.found) << c.key;
    EXPECT_FALSE(in_reference_list(dir / "NONE.REF", "NGC224"));
}

}  // namespace
}  // namespace vespra::catalog
