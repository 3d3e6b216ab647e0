// The file search: working directory first, then the shipped data; names matched exactly
// first, then without regard to case.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "pm/dos/file_search.h"

namespace vespra::pm {
namespace {
namespace fs = std::filesystem;

// A fresh temporary tree for one test, with a working and a shipped directory, removed with
// everything in it when the object goes out of scope. The searches under test are given the two in
// that order.
struct Dirs {
    fs::path root;
    fs::path work;
    fs::path shipped;
    Dirs() {
        // mkdtemp replaces the six X in place, so it needs a writable string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "vespra-search-XXXXXX").string();
        root = mkdtemp(pattern.data());
        work = root / "work";
        shipped = root / "shipped";
        fs::create_directories(work);
        fs::create_directories(shipped);
    }
    ~Dirs() {
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Leaves a file holding the single byte x, which a later test reads back to prove which file
    // it opened.
    static fs::path touch(const fs::path& p) {
        std::ofstream(p) << "x";
        return p;
    }
};

TEST(FileSearch, WorkingDirectoryFirstThenShippedAnyCase) {
    Dirs d;
    Dirs::touch(d.shipped / "YALE.DAT");
    Dirs::touch(d.shipped / "MARS.TXT");
    Dirs::touch(d.work / "mars.txt");
    Dirs::touch(d.shipped / "NGC224.bmp");
    // The order of the list is the order of precedence.
    const FileSearch search({d.work, d.shipped});
    struct Case {
        const char* name;
        fs::path found;  // empty: not found
    };
    // Mars.TXT is spelled so in neither directory; both hold a variant, and the order of the
    // directories decides. The empty name and "." would lead to a directory itself and so count as
    // not found.
    const Case cases[] = {
        {"YALE.DAT", d.shipped / "YALE.DAT"},
        {"yale.dat", d.shipped / "YALE.DAT"},
        {"Mars.TXT", d.work / "mars.txt"},  // the working directory wins
        {"NGC224.BMP", d.shipped / "NGC224.bmp"},
        {"SAO1.DAT", {}},
        {"", {}},
        {".", {}},
    };
    for (const Case& c : cases) {
        const std::optional<fs::path> p = search.find(c.name);
        if (c.found.empty())
            EXPECT_FALSE(p.has_value()) << c.name;
        else
            EXPECT_EQ(p, c.found) << c.name;
    }
    // A name found nowhere resolves to the first directory, so the caller still gets a path to
    // name or to try.
    EXPECT_EQ(search.resolve("SAO1.DAT"), d.work / "SAO1.DAT");
}

// An exact spelling is preferred within a directory. When only variants exist, MARS.TXT is chosen,
// the first of the two in byte order, so the result does not hang on the order in which the
// directory is listed.
TEST(FileSearch, ExactNameWinsAndDirectoriesAreNoFiles) {
    Dirs d;
    Dirs::touch(d.work / "Mars.TXT");
    Dirs::touch(d.work / "MARS.TXT");
    fs::create_directory(d.work / "VESPRA.DTA");
    Dirs::touch(d.shipped / "vespra.dta");
    const FileSearch search({d.work, d.shipped});
    EXPECT_EQ(search.find("MARS.TXT"), d.work / "MARS.TXT");
    EXPECT_EQ(search.find("Mars.TXT"), d.work / "Mars.TXT");
    EXPECT_EQ(search.find("mars.txt"), d.work / "MARS.TXT");  // stable choice among variants
    // The directory in the working folder matches exactly, yet it is passed over in favour of a
    // differently spelled regular file further on.
    EXPECT_EQ(search.find("VESPRA.DTA"), d.shipped / "vespra.dta");
}

TEST(FileSearch, PathsAndWriting) {
    Dirs d;
    fs::create_directory(d.shipped / "lines");
    Dirs::touch(d.shipped / "lines" / "figures.txt");
    Dirs::touch(d.work / "user.dta");
    const FileSearch search({d.work, d.shipped});
    EXPECT_EQ(search.find("lines/figures.txt"), d.shipped / "lines" / "figures.txt");
    EXPECT_FALSE(search.find("lines/FIGURES.TXT").has_value());  // paths are not folded
    // An absolute path is found as it stands.
    EXPECT_EQ(search.find((d.shipped / "lines" / "figures.txt").string()), d.shipped / "lines" / "figures.txt");
    // Writing to the existing spelling avoids a second file that differs only in case.
    EXPECT_EQ(search.path_for_writing("USER.DTA"), d.work / "user.dta");  // the existing variant
    EXPECT_EQ(search.path_for_writing("VESPRA.INI"), d.work / "VESPRA.INI");
    Dirs::touch(d.shipped / "SHIPPED.TXT");
    EXPECT_EQ(search.path_for_writing("SHIPPED.TXT"), d.work / "SHIPPED.TXT");  // never the shipped data
}

TEST(FileSearch, StandardSearchHonoursTheDataDirectoryVariable) {
    Dirs d;
    const char* old = std::getenv("VESPRA_DATA_DIR");
    // Copied before the variable is changed, as the pointer from getenv may not outlive that.
    const std::string saved = old ? old : "";
    setenv("VESPRA_DATA_DIR", d.shipped.c_str(), 1);
    const FileSearch search = FileSearch::standard(d.work);
    ASSERT_EQ(search.directories().size(), 2u);
    EXPECT_EQ(search.directories()[0], d.work);
    EXPECT_EQ(search.directories()[1], d.shipped);
    unsetenv("VESPRA_DATA_DIR");
    // Without the variable the directory fixed at build time is used.
    EXPECT_EQ(FileSearch::shipped_data_directory(), fs::path(VESPRA_SHIPPED_DATA_DIR));
    if (old) setenv("VESPRA_DATA_DIR", saved.c_str(), 1);
    EXPECT_FALSE(FileSearch::standard().directories()[0].empty());
}

TEST(FileSearch, OnlyRegularFilesAreFoundOrOpened) {
    Dirs d;
    // Opening a FIFO for reading normally blocks until a writer comes, so a search or open that
    // did not check the file type could hang here.
    ASSERT_EQ(::mkfifo((d.work / "VESPRA.CTY").c_str(), 0600), 0);
    fs::create_directories(d.work / "YALE.DAT");
    Dirs::touch(d.shipped / "YALE.DAT");
    const FileSearch search({d.work, d.shipped});
    // Passed over where they stand: the regular file behind them is found.
    EXPECT_EQ(search.find("YALE.DAT"), d.shipped / "YALE.DAT");
    EXPECT_FALSE(search.find("VESPRA.CTY"));
    EXPECT_FALSE(search.find("/dev/zero"));
    // Nothing to open instead of them.
    EXPECT_EQ(search.resolve("VESPRA.CTY"), fs::path());
    // An empty path says that something is there but is no regular file; a name that is merely
    // missing gives a path in the working directory, as the next line shows.
    EXPECT_EQ(search.resolve("/dev/zero"), fs::path());
    EXPECT_EQ(search.resolve("MISSING.DAT"), d.work / "MISSING.DAT");

    EXPECT_EQ(open_regular_file(d.work / "VESPRA.CTY"), nullptr);  // a FIFO, not waited for
    EXPECT_EQ(open_regular_file("/dev/zero"), nullptr);
    EXPECT_EQ(open_regular_file(d.work / "YALE.DAT"), nullptr);  // a directory
    EXPECT_EQ(open_regular_file(""), nullptr);
    std::FILE* f = open_regular_file(d.shipped / "YALE.DAT");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fgetc(f), 'x');
    std::fclose(f);
}

TEST(EqualIgnoringCase, AsciiLettersOnly) {
    EXPECT_TRUE(equal_ignoring_case("Mars.TXT", "MARS.txt"));
    EXPECT_FALSE(equal_ignoring_case("Mars", "Marz"));
    EXPECT_FALSE(equal_ignoring_case("Mars", "Mars "));
    // These two bytes differ by 0x20, just as ASCII upper and lower case do, so folding by that
    // bit without a check for the letter range would wrongly make them equal.
    EXPECT_FALSE(equal_ignoring_case("\xE4", "\xC4"));  // code page bytes are not folded
}

}  // namespace
}  // namespace vespra::pm
