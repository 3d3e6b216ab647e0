// Notes files (comments and one-level includes), national names and the existence tests.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "catalog/national_names.h"
#include "catalog/notes_file.h"
#include "catalog_fixtures.h"

namespace vespra::catalog {
namespace {

using testing::TempDir;
using Lines = std::vector<std::string>;

TEST(NotesFile, CommentsAndIncludes) {
    TempDir dir;
    dir.write_text("OTHER.TXT", ".* comment of the included file\none\ntwo\nthree\n");
    dir.write_text("NGC224.TXT", ".* first line is a comment\n.im OTHER.TXT\nafter\n");
    const pm::FileSearch search({dir.path()});
    EXPECT_EQ(read_notes_file(search, "NGC224.TXT"), (Lines{"one", "two", "three", "", "after"}));

    // The letters i and m in either case; the included name is found without regard to case.
    for (const char* prefix : {".IM", ".Im", ".iM"}) {
        dir.write_text("S1.TXT", std::string(prefix) + "  other.txt\n");
        EXPECT_EQ(read_notes_file(search, "S1.TXT"), (Lines{"one", "two", "three", ""})) << prefix;
    }
}

TEST(NotesFile, IncludesAreFollowedOneLevelDeep) {
    TempDir dir;
    dir.write_text("INNER.TXT", "deep\n");
    dir.write_text("MIDDLE.TXT", "middle\n.im INNER.TXT\n");
    dir.write_text("Mars.TXT", "top\n.im MIDDLE.TXT\n.im MISSING.TXT\n.important, not an include\n");
    const pm::FileSearch search({dir.path()});
    EXPECT_EQ(read_notes_file(search, "Mars.TXT"),
              (Lines{"top", "middle", ".im INNER.TXT", "", "", ".important, not an include"}));
    EXPECT_FALSE(read_notes_file(search, "NONE.TXT").has_value());
}

TEST(NotesFile, OnlyRegularFilesAreReadAndEachUpToTheCap) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "PIPE.TXT").c_str(), 0600), 0);
    dir.write_text("DEVICES.TXT", "before\n.im /dev/zero\n.im PIPE.TXT\nafter\n");
    // A regular include larger than the cap: its first notes_file_max_bytes bytes are shown.
    const std::string line(99, 'x');  // 100 bytes with its line end
    std::string big;
    while (big.size() < notes_file_max_bytes + 1000) big += line + "\n";
    dir.write_text("BIG.TXT", big);
    dir.write_text("HUGE.TXT", ".im BIG.TXT\nend\n");
    const pm::FileSearch search({dir.path()});
    // The devices and the FIFO add only the empty line in their place (and no wait).
    EXPECT_EQ(read_notes_file(search, "DEVICES.TXT"), (Lines{"before", "", "", "after"}));
    EXPECT_FALSE(read_notes_file(search, "PIPE.TXT").has_value());
    EXPECT_FALSE(read_notes_file(search, "/dev/zero").has_value());
    const std::optional<Lines> huge = read_notes_file(search, "HUGE.TXT");
    ASSERT_TRUE(huge);
    const std::size_t whole_lines = notes_file_max_bytes / 100;
    ASSERT_EQ(huge->size(), whole_lines + 1 + 2);  // the whole lines, the cut one, "" and "end"
    EXPECT_EQ((*huge)[whole_lines], std::string(notes_file_max_bytes % 100, 'x'));
    EXPECT_EQ(huge->back(), "end");
}

TEST(NotesFile, LongLinesShownInPiecesAndLineEnds) {
    TempDir dir;
    dir.write_text("Ori.TXT", std::string(130, 'a') + "\r\nlast");
    const std::optional<Lines> lines = read_notes_file(pm::FileSearch({dir.path()}), "Ori.TXT");
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, (Lines{std::string(127, 'a'), "aaa", "last"}));
}

TEST(ExistenceTests, NotesAndPhotosFoundInEitherDirectoryAndAnyCase) {
    TempDir work, shipped;
    work.write_text("mars.txt", "notes\n");
    shipped.write_text("NGC224.bmp", "BM");
    const pm::FileSearch search({work.path(), shipped.path()});
    EXPECT_TRUE(notes_file_exists(search, "Mars"));
    EXPECT_FALSE(photo_file_exists(search, "Mars"));
    EXPECT_TRUE(photo_file_exists(search, "NGC224"));
    EXPECT_FALSE(notes_file_exists(search, "NGC224"));
    EXPECT_FALSE(notes_file_exists(search, ""));  // an object without key
    std::filesystem::create_directory(work / "Moon.TXT");  // a directory is no notes file
    EXPECT_FALSE(notes_file_exists(search, "Moon"));
    EXPECT_EQ(notes_file_name("Ori"), "Ori.TXT");
    EXPECT_EQ(photo_file_name("EARTH"), "EARTH.BMP");
}

TEST(NationalNames, LineOfTheConstellationNumber) {
    TempDir dir;
    std::string text;
    for (int n = 1; n <= 88; ++n) text += "Name" + std::to_string(n) + "\n";
    dir.write_text("VESPRA.CON", text);
    const pm::FileSearch search({dir.path()});
    EXPECT_EQ(read_national_name(search, 1), "Name1");
    EXPECT_EQ(read_national_name(search, 88), "Name88");
    EXPECT_EQ(read_national_name(search, 0), "");
    EXPECT_EQ(read_national_name(search, 89), "");
    TempDir empty;
    EXPECT_FALSE(read_national_name(pm::FileSearch({empty.path()}), 1).has_value());
}

}  // namespace
}  // namespace vespra::catalog
