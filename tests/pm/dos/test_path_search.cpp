// Finding a program along a PATH-like list: order of the directories, empty entries,
// files that are no programs, names with a slash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "pm/dos/path_search.h"

namespace vespra::pm {
namespace {

namespace fs = std::filesystem;

// Each test gets its own directory tree with the subdirectories a and b, and list() names them in
// that order, as a search list joined by a colon. make() puts a small script into the tree, and
// its flag decides whether the owner may execute it. The tests then ask the search functions for
// names and compare the path found, or the lack of one.
class PathSearch : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("vespra_path_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(root);
        fs::create_directories(root / "a");
        fs::create_directories(root / "b");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path make(const fs::path& path, bool executable) {
        std::ofstream(path) << "#!/bin/sh\n";
        fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
        return path;
    }
    std::string list() const { return (root / "a").string() + ":" + (root / "b").string(); }
    fs::path root;
};

TEST_F(PathSearch, FirstDirectoryHoldingAProgramWins) {
    // With edit only in b, the search must go on past a; the copy added to a then takes over.
    make(root / "b" / "edit", true);
    EXPECT_EQ(search_path(list(), "edit"), root / "b" / "edit");
    make(root / "a" / "edit", true);
    EXPECT_EQ(search_path(list(), "edit"), root / "a" / "edit");
}

TEST_F(PathSearch, FilesThatAreNoProgramsAndMissingNamesAreNotFound) {
    make(root / "a" / "notes", false);
    // A directory normally carries execute permission too, so that bit alone cannot mark a
    // program.
    fs::create_directories(root / "b" / "dir");
    EXPECT_FALSE(search_path(list(), "notes"));
    EXPECT_FALSE(search_path(list(), "dir"));
    EXPECT_FALSE(search_path(list(), "missing"));
    EXPECT_FALSE(search_path(list(), ""));
    EXPECT_FALSE(search_path("", "edit"));
}

TEST_F(PathSearch, NameWithASlashIsTakenAsItStands) {
    const fs::path program = make(root / "b" / "edit", true);
    EXPECT_EQ(search_path("", program.string()), program);
    // Holds as long as the working directory has no b/edit of its own.
    EXPECT_FALSE(search_path(list(), "b/edit")) << "relative to the current directory, not to PATH";
}

TEST(PathSearchEnvironment, UsesTheVariable) {
    // Needs sh somewhere on the PATH of the test run.
    EXPECT_TRUE(search_environment_path("PATH", "sh"));
    EXPECT_FALSE(search_environment_path("VESPRA_UNSET_VARIABLE_FOR_TEST", "sh"));
}

}  // namespace
}  // namespace vespra::pm
