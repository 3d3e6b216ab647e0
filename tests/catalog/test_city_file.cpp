// The city list: comments, the 400-entry table and its messages, field splitting, and
// the signs of place texts.
#include <gtest/gtest.h>

#include "catalog/city_file.h"
#include "resources/string_table.h"
#include "catalog_fixtures.h"

namespace vespra::catalog {
namespace {

using testing::TempDir;

// Checks how a city list is read from disk, how one entry is split into its four texts, and how a
// place text becomes a signed number. Each file test writes its list into a directory of its own,
// passes that directory or the written path to read_city_file, and compares the entries and the
// message numbers recorded. Entries stay raw lines until select_city splits them. The helper here
// numbers its cities from 0, so the last of n is City(n-1).
std::string cities(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "City" + std::to_string(i) + " +1:00 13:25 52:31\n";
    return text;
}

TEST(CityFile, MissingFileShowsMessage212) {
    TempDir dir;
    pm::RecordingMessageBoxes messages;
    const CityList list = read_city_file(pm::FileSearch({dir.path()}), messages);
    // The opened flag tells a list that was not found from one that was found but holds no city,
    // since entries is empty in both cases.
    EXPECT_FALSE(list.opened);
    EXPECT_TRUE(list.entries.empty());
    EXPECT_EQ(messages.ids(), std::vector<int>{212});
}

TEST(CityFile, CommentsSkippedAndEntriesKeptAsRead) {
    TempDir dir;
    dir.write_text("vespra.cty",  // found without regard to case
                   "* City list\n"
                   "Berlin +1:00 13:25 52:31\n"
                   "\n"
                   "   \t\n"
                   "London\t-0:08\t-0:05\t51:30\r\n"
                   "*Accra -0:12 -0:12 5:33\n"
                   "Kathmandu +5:45 85:19 27:42");
    pm::RecordingMessageBoxes messages;
    const CityList list = read_city_file(pm::FileSearch({dir.path()}), messages);
    EXPECT_TRUE(list.opened);
    EXPECT_TRUE(messages.shown.empty());
    // Four of the seven lines drop out: two comments, the empty line and the one of blanks. Kept
    // lines retain their tabs and line end, CR LF becomes LF, and the last line gets no line end
    // added.
    const std::vector<std::string> expected = {"Berlin +1:00 13:25 52:31\n",
                                               "London\t-0:08\t-0:05\t51:30\n",
                                               "Kathmandu +5:45 85:19 27:42"};
    EXPECT_EQ(list.entries, expected);
}

TEST(CityFile, AFileWithoutAnyCityShowsMessage2910) {
    TempDir dir;
    for (const char* text : {"", "* only a comment\n", "\n  \t\n*\n", "\r\n"}) {
        pm::RecordingMessageBoxes messages;
        const CityList list = read_city_file(dir.write_text("VESPRA.CTY", text), messages);
        EXPECT_TRUE(list.opened) << text;
        EXPECT_TRUE(list.entries.empty()) << text;
        EXPECT_EQ(messages.ids(), std::vector<int>{msg_city_file_empty}) << text;
    }
    EXPECT_NE(std::string(resources::load_string(msg_city_file_empty)).find("VESPRA.CTY"), std::string::npos);
}

TEST(CityFile, FourHundredEntriesFitAndMoreShowMessage211) {
    TempDir dir;
    pm::RecordingMessageBoxes exact;
    // The comment after the 400th city must not count as a surplus entry, so a full table followed
    // by other lines stays silent.
    const CityList full = read_city_file(dir.write_text("FULL.CTY", cities(400) + "* end\n"), exact);
    EXPECT_EQ(full.entries.size(), 400u);
    EXPECT_TRUE(exact.shown.empty());

    pm::RecordingMessageBoxes messages;
    const CityList list = read_city_file(dir.write_text("MORE.CTY", cities(450)), messages);
    ASSERT_EQ(list.entries.size(), 400u);
    // The first 400 cities are kept in file order and the other 50 are dropped, with one message
    // for all of them.
    EXPECT_EQ(list.entries.back(), "City399 +1:00 13:25 52:31\n");
    EXPECT_EQ(messages.ids(), std::vector<int>{211});
}

TEST(CityFile, LongLineIsCutAndItsRestIsNoEntry) {
    TempDir dir;
    const std::string long_name(70, 'N');
    pm::RecordingMessageBoxes messages;
    const CityList list = read_city_file(
        dir.write_text("VESPRA.CTY", long_name + " +1:00 13:25 52:31\nQuito -5:00 -78:31 -0:14\n"), messages);
    ASSERT_EQ(list.entries.size(), 2u);
    // An entry holds at most 55 characters, here 54 of the name and the line end. The other 16
    // letters and the coordinates are skipped; read as a line of their own, they would take the
    // place of Quito.
    EXPECT_EQ(list.entries[0], std::string(54, 'N') + "\n");
    EXPECT_EQ(select_city(list.entries[1]).city_name, "Quito");
}

TEST(SelectCity, SplitsTheFourFields) {
    struct Case {
        const char* entry;
        CityFields fields;
    };
    // Runs of blanks and tabs separate the fields, so the underscore keeps a name of two words
    // together. A fifth word is ignored and absent fields come back empty.
    const Case cases[] = {
        {"Berlin +1:00 13:25 52:31\n", {"Berlin", "+1:00", "13:25", "52:31"}},
        {"St._John's\t-3:30  -52:43\t47:34 extra\n", {"St._John's", "-3:30", "-52:43", "47:34"}},
        {"  Adelaide +9:30", {"Adelaide", "+9:30", "", ""}},
        {"\n", {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        const CityFields f = select_city(c.entry);
        EXPECT_EQ(f.city_name, c.fields.city_name) << c.entry;
        EXPECT_EQ(f.time_lag_text, c.fields.time_lag_text) << c.entry;
        EXPECT_EQ(f.longitude_text, c.fields.longitude_text) << c.entry;
        EXPECT_EQ(f.latitude_text, c.fields.latitude_text) << c.entry;
    }
}

TEST(PlaceText, TheSignBelongsToTheWholeValue) {
    struct Case {
        const char* text;
        bool valid;
        double value;  // hours or degrees
    };
    // The minutes must move the value away from zero on both sides: -34:56 is -(34 + 56/60) =
    // -34.93, whereas adding the minutes to -34 would give -33.07.
    const Case cases[] = {
        {"-0:08", true, -8.0 / 60.0},  // London's time lag: west of Greenwich
        {"-0:14", true, -14.0 / 60.0},
        {"+5:45", true, 5.75},
        {"-3:30", true, -3.5},
        {"13:25", true, 13.0 + 25.0 / 60.0},
        {"-34:56", true, -(34.0 + 56.0 / 60.0)},
        {"52", true, 52.0},  // no minutes
        {"-0:00", true, 0.0},
        {" +1:00\n", true, 1.0},
        {"1:-30", false, 0.0},  // minutes carry no sign of their own
        {"52 30", true, 52.5},               // blanks separate as ':' does
        {"52:31:30", true, 52.0 + 31.0 / 60},  // the first two numbers are used
        {"-33  56", true, -(33.0 + 56.0 / 60.0)},
        {"1:2:3", true, 1.0 + 2.0 / 60.0},
        {"1:x", false, 0.0},
        {":30", false, 0.0},
        {"ab", false, 0.0},
        {"", false, 0.0},
        {"-", false, 0.0},
    };
    for (const Case& c : cases) {
        const PlaceText p = parse_place_text(c.text);
        EXPECT_EQ(p.valid, c.valid) << c.text;
        // The value in an invalid row is only a filler and is not compared.
        if (c.valid) {
            EXPECT_NEAR(p.value(), c.value, 1e-12) << c.text;
        }
    }
    const PlaceText london = parse_place_text("-0:08");
    // An integer 0 cannot hold a minus, so the sign is kept apart and whole and minutes stay
    // positive.
    EXPECT_TRUE(london.negative);
    EXPECT_EQ(london.whole, 0);
    EXPECT_EQ(london.minutes, 8);
}

}  // namespace
}  // namespace vespra::catalog
