// The string table: texts are found by number exactly as the program shows them, in code
// page 850 bytes, and the table is ordered so that the binary search finds every entry.
#include "resources/string_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vespra::resources {
namespace {

// Holds the string table to its rules from both ends: some tests walk string_table() entry by
// entry, others ask load_string for single ids, and this one joins the two by looking up each
// entry it has walked. Strict ascent also rules out duplicate ids, which a search could not tell
// apart. The later tests pin exact wording, id ranges that must have no gap, ids that must yield
// null, and the byte values allowed in a text.
TEST(StringTable, IdsAreStrictlyAscendingSoEveryEntryIsFound) {
    const auto table = string_table();
    ASSERT_FALSE(table.empty());
    for (std::size_t i = 1; i < table.size(); ++i)
        EXPECT_LT(table[i - 1].id, table[i].id) << "entry " << i;
    for (const StringEntry& e : table) {
        ASSERT_NE(e.text, nullptr) << e.id;
        // Both sides are char pointers, so EXPECT_EQ compares addresses: the lookup must return
        // this very entry, not another with equal wording.
        EXPECT_EQ(load_string(e.id), e.text) << e.id;
        // show_message loads at most 100 characters of a text.
        EXPECT_LE(std::strlen(e.text), 100u) << e.id;
    }
}

// EXPECT_STREQ compares contents here, so a lost trailing blank, as in 263 or 402, fails.
TEST(StringTable, SpotChecksOfMessagesTitlesLabelsAndHints) {
    struct Row {
        int id;
        const char* text;
    };
    const Row rows[] = {
        {198, "The time interval between plots must be within 0 and 60 minutes."},
        {219, "Unable to retrieve the VESPRA.INI profile. It will be created when first saving "
              "the settings."},
        {220, "Unable to write the VESPRA.INI profile information."},
        {230, "Unable to load the error text string."},
        {263, "No entry was selected ! "},  // the trailing blank belongs to the text
        {341, "Blue"},
        {356, "White"},
        {401, "VESPRA"},
        {402, "Drawing in progress..Plotting "},
        {406, "VESPRA - Error Information"},
        {413, "Drawing Coordinates from default file"},
        {416, "Drawing Orbital Elements from User file"},
        {431, "Epoch:     "},
        {1301, "Refresh current chart plot, start animation or abort."},
        {1318, "Bring up the Constellation settings dialog."},
        {2204, "Julius Caesar introduced the leap year in 44 BC. Accept any how ?"},
        {2271, "The name is incorrect (form: EPM.EXE) or the file can not be found in the PATH."},
    };
    for (const Row& r : rows) {
        const char* text = load_string(r.id);
        ASSERT_NE(text, nullptr) << r.id;
        EXPECT_STREQ(text, r.text) << r.id;
    }
}

TEST(StringTable, EveryColourNameAndToolbarHintInItsRangeExists) {
    for (int id = 341; id <= 356; ++id) EXPECT_NE(load_string(id), nullptr) << id;
    for (int id = 1301; id <= 1318; ++id) EXPECT_NE(load_string(id), nullptr) << id;
    for (int id = 424; id <= 438; ++id) EXPECT_NE(load_string(id), nullptr) << id;
}

// 1300 and 1319 lie just outside the hint range 1301 to 1318, where a search that settles for the
// nearest id would show.
TEST(StringTable, UnknownIdsHaveNoText) {
    for (int id : {0, -1, 197, 214, 408, 1300, 1319, 99999})
        EXPECT_EQ(load_string(id), nullptr) << id;
}

// The cast counts bytes from 0x80 up as 128 to 255, so accented letters pass while a tab or line
// feed fails.
TEST(StringTable, TextsAreSingleByteWithoutControlCharacters) {
    for (const StringEntry& e : string_table())
        for (const char* p = e.text; *p != '\0'; ++p)
            EXPECT_GE(static_cast<unsigned char>(*p), 0x20u) << e.id;
}

}  // namespace
}  // namespace vespra::resources
