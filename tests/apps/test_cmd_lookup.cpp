// `vespra info`, `vespra find` and `vespra identify` run as programs: the information
// lines, where an object stands, the objects near a position in their order, JSON, and
// the exit statuses of bad usage and of nothing found.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using vespra::apptest::ProgramRun;

// Berlin at 22:00 local time (UT+1) on 2024 January 15, every setting at its default and
// a working directory of its own (no user files).
// The empty working directory of this test process, removed when the process ends.
struct EmptyWorkingDirectory {
    fs::path path = fs::temp_directory_path() / ("vespra_lookup_test_" + std::to_string(getpid()));
    EmptyWorkingDirectory() { fs::create_directories(path); }
    ~EmptyWorkingDirectory() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

ProgramRun run(const std::string& command, std::vector<std::string> args) {
    static const EmptyWorkingDirectory working;
    const fs::path& empty = working.path;
    std::vector<std::string> words = {command};
    words.insert(words.end(), args.begin(), args.end());
    for (const char* w : {"--no-profile", "--date", "2024-01-15", "--time", "22:00", "--dst", "0", "--lat", "52:31",
                          "--lon", "13:25", "--lag", "1:00", "--data"})
        words.emplace_back(w);
    words.push_back(empty.string());
    return vespra::apptest::run_program(words);
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(LookupCommands, InfoPrintsTheLinesOfTheIdentificationWindow) {
    const ProgramRun vega = run("info", {"Vega"});
    ASSERT_EQ(vega.status, 0) << vega.err;
    EXPECT_EQ(vega.out,
              "Name: 3 Alpha Lyr (v), Vega\n"
              "Catalogue: BS 7001\n"
              "Constellation: Lyra  (Lyr )\n"
              "English name: Lyre (Harp)\n"
              "National name: Leier\n"
              "Right Ascension: 18:36:56.3 h\n"
              "Declination: +38:47:01 \u00b0\n"
              "Magnitude: +0.03\n"
              "B-V Color Index: +0.00\n"
              "Distance: 8 parsec trig./spec.  \n"
              "Spectral Class: A0,  Radial Velocity: Unknown\n"
              "Proper Motion: \n"
              "R.A: +1.7 sec/century,  Dec: +29 sec/century\n"
              "Alt: +02:40:34\u00b0  -   Azm: 23:09:42.6 h ( 347.4 \u00b0)\n");
    // The same object by number, by designation in any case, and as JSON.
    EXPECT_EQ(run("info", {"BS 7001"}).out, vega.out);
    EXPECT_EQ(run("info", {"HR7001"}).out, vega.out);
    const ProgramRun m42 = run("info", {"m42"});
    ASSERT_EQ(m42.status, 0);
    EXPECT_TRUE(has(m42.out, "Catalogue: NGC 1976 , M 42\nType: Nebula (bright)\n")) << m42.out;
    const ProgramRun json = run("info", {"NGC 224", "--json"});
    ASSERT_EQ(json.status, 0);
    EXPECT_TRUE(has(json.out, "\"kind\": \"deep-sky\", \"key\": \"NGC224\"")) << json.out;
    EXPECT_TRUE(has(json.out, "\"Name: Andromeda Galaxy\", \"Catalogue: NGC 224 , M 31\"")) << json.out;
    const ProgramRun jupiter = run("info", {"Jupiter"});
    ASSERT_EQ(jupiter.status, 0);
    EXPECT_TRUE(has(jupiter.out, "Name: Jupiter\nRight Ascension: ")) << jupiter.out;
}

TEST(LookupCommands, FindSaysWhereAndWhetherAboveTheHorizon) {
    const ProgramRun m42 = run("find", {"M42"});
    ASSERT_EQ(m42.status, 0) << m42.err;
    EXPECT_TRUE(has(m42.out, "Orion Nebula (deep-sky, NGC 1976 , M 42)\n")) << m42.out;
    EXPECT_TRUE(has(m42.out, "Azimuth: 178.9")) << m42.out;  // near the meridian in the south
    EXPECT_TRUE(has(m42.out, "Above the horizon at ")) << m42.out;
    // Antares does not rise at Berlin on a January evening.
    const ProgramRun antares = run("find", {"Antares", "--json"});
    ASSERT_EQ(antares.status, 0);
    EXPECT_TRUE(has(antares.out, "\"above_horizon\": false")) << antares.out;
}

TEST(LookupCommands, IdentifyListsTheObjectsInPassOrder) {
    const ProgramRun r = run("identify", {"5:35:17", "-5:23:28", "--radius", "0:20:00"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "Pointer: R.A: 5.59 h, Dec: -5.39\u00b0, Radius: 0.33\u00b0\n")) << r.out;
    const std::size_t trapezium = r.out.find("1. star BS1893\n");
    const std::size_t nebula = r.out.find(". deep-sky NGC1976\n");
    ASSERT_NE(trapezium, std::string::npos) << r.out;
    ASSERT_NE(nebula, std::string::npos) << r.out;
    EXPECT_LT(trapezium, nebula);
    // Nothing within 1" of an empty spot: exit 1 and the nothing-found text.
    const ProgramRun none = run("identify", {"3:00:00", "-60:00:00", "--radius", "0:00:01"});
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(has(none.out, "No objects found within current search-radius.")) << none.out;
    // Skipping every kind: nothing is searched, the page says so.
    const ProgramRun skipped = run("identify", {"5:35:17", "-5:23:28", "--skip", "planets,stars,deep-sky"});
    EXPECT_EQ(skipped.status, 1);
    EXPECT_TRUE(has(skipped.out, ">>> Planets, Sun, Moon have been skipped.\n>>> Stars have been skipped.\n"
                                 ">>> Deep-sky Objects have been skipped.\n"))
        << skipped.out;
}

TEST(LookupCommands, BadUsageAndNothingFound) {
    struct Case {
        std::string command;
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {"info", {}, 2, "give one object"},
        {"info", {"NGC 0"}, 2, "NGC numbers run from 1 to 9999"},
        {"info", {"SAO 258998"}, 2, "SAO numbers run from 1 to 258997"},
        {"find", {"BS"}, 2, "BS needs a number"},
        {"find", {"Vega", "--bogus"}, 2, "unknown option '--bogus'"},
        {"identify", {"25:00:00", "0:00"}, 2, "RA: h:m:s from 0 to 24 h"},
        {"identify", {"1:00:00", "0:00", "--radius", "x"}, 2, "--radius"},
        {"identify", {"1:00:00", "0:00", "--skip", "moons"}, 2, "--skip: planets, stars or deep-sky"},
        {"info", {"Xyzzy"}, 1, "'Xyzzy' was not found in the catalogues"},
        {"find", {"NGC 9999"}, 1, "was not found"},
    };
    for (const Case& c : cases) {
        const ProgramRun r = run(c.command, c.args);
        EXPECT_EQ(r.status, c.status) << c.command << " " << r.err;
        EXPECT_TRUE(has(r.err, c.message)) << c.command << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

}  // namespace
