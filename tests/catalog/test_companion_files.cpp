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

TEST(NameLineReader, GivesWhatReadNameLineGivesInAnyOrder) {
    TempDir dir;
    const std::vector<std::string> texts = {
        "Sirius\n*\nVega\r\n" + std::string(200, 'x') + "\nPolaris",
        std::string(127, 'y') + "\r\n" + std::string(128, 'z') + "\n\n\nlast\n",
        "",
        "\n\n\n",
        "no line end at all",
    };
    // Ascending, descending, repeated, far past the end and back.
    const std::vector<std::uint32_t> order = {3, 1, 5, 5, 2, 0, 9, 4, 65535, 6, 1, 7, 3};
    for (std::size_t t = 0; t < texts.size(); ++t) {
        const auto path = dir.write_text("N" + std::to_string(t) + ".NAM", texts[t]);
        NameLineReader reader(path);
        for (std::uint32_t n : order) EXPECT_EQ(reader.read(n), read_name_line(path, n)) << "text " << t << " line " << n;
    }
    NameLineReader missing(dir / "MISSING.NAM");
    EXPECT_FALSE(missing.read(0));
    EXPECT_FALSE(missing.read(3));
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
