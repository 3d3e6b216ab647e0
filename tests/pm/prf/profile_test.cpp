// Profile files: values survive a save and a reopen, the documented text format is what
// is read, damage of any kind reads as an absent profile, and a save is atomic even when
// the writing process is killed in the middle of it.
#include "pm/prf/profile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pm/dos/output_file.h"
#include "pm/prf/profile_paths.h"

namespace vespra::pm {
namespace {

namespace fs = std::filesystem;

// Gives each test a new directory of its own, so no profile, temporary file or changed permission
// of one test can reach another.
class ProfileFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable copy of the path
        // and not the path object itself.
        std::string pattern = (fs::path(::testing::TempDir()) / "vespra-prf-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // One test takes the write permission off the directory. Without giving it back here, an
        // ordinary user could not remove the files inside. The error code keeps a failed cleanup
        // from throwing.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    // A file that cannot be opened reads as an empty string, so comparisons with known contents
    // fail instead of stopping the test.
    static std::string read_file(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Bypasses Profile and its checks to put exact bytes at the path. The stream closes on return,
    // so a following open sees the whole content.
    static void write_raw(const fs::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // A file in the documented format with a correct end line.
    static std::string with_end_line(const std::string& body, int entries) {
        // The longest possible line fits: four characters for "end ", eleven for an int, a space,
        // eight hex digits, the newline and the terminating zero make 26.
        char end[40];
        // The checksum covers everything before the end line, but not the end line itself. It is
        // written as eight lower-case hex digits with leading zeros.
        std::snprintf(end, sizeof end, "end %d %08x\n", entries,
                      static_cast<unsigned>(crc32_ieee(body)));
        return body + end;
    }
    fs::path dir_;
};

// The newline, the equals sign and the zero bytes would split a line, end a key or cut a C string
// short if the data went into the text file unencoded.
const std::vector<std::uint8_t> sample_record = {0x90, 0x01, 0x00, 0x00, 0x09, 0xff, '\n', '=', 0x00};

TEST_F(ProfileFiles, ValuesSurviveASaveAndAReopen) {
    const fs::path path = dir_ / "VESPRA.INI";
    {
        Profile p = Profile::open(path);
        EXPECT_EQ(p.state(), ProfileState::absent);
        // An absent profile answers queries with no value, and is not an error.
        EXPECT_FALSE(p.query_data("VESPRA", "Settings"));
        ASSERT_TRUE(p.write_data("VESPRA", "Settings", sample_record));
        ASSERT_TRUE(p.write_string("VESPRA", "LogoSeen", "0"));
        // Names and texts with the bytes the format escapes, and code page 850 bytes.
        ASSERT_TRUE(p.write_string("A=[b]\\", "k=\x01", "line\nnext \xF8 end"));
        // The first successful write creates the file and moves the state from absent to loaded,
        // without a reopen.
        EXPECT_EQ(p.state(), ProfileState::loaded);
    }
    // The first object is gone by now, so whatever this one finds must have come from the file.
    Profile p = Profile::open(path);
    ASSERT_EQ(p.state(), ProfileState::loaded);
    EXPECT_EQ(p.query_data("VESPRA", "Settings"), sample_record);
    EXPECT_EQ(p.query_string("VESPRA", "LogoSeen"), "0");
    EXPECT_EQ(p.query_int("VESPRA", "LogoSeen", -1), 0);
    EXPECT_EQ(p.query_string("A=[b]\\", "k=\x01"), "line\nnext \xF8 end");
    EXPECT_FALSE(p.query_string("VESPRA", "Missing"));
    // The key exists, but under another application. Keys are looked up inside their application
    // only.
    EXPECT_FALSE(p.query_string("Missing", "Settings"));
    // A rewrite of one key keeps the others.
    ASSERT_TRUE(p.write_string("VESPRA", "LogoSeen", "1"));
    Profile again = Profile::open(path);
    EXPECT_EQ(again.query_string("VESPRA", "LogoSeen"), "1");
    EXPECT_EQ(again.query_data("VESPRA", "Settings"), sample_record);
}

TEST_F(ProfileFiles, QueryIntReadsWholeDecimalNumbersOnly) {
    const fs::path path = dir_ / "user.ini";
    Profile p = Profile::open(path);
    struct Row {
        const char* text;
        std::int32_t expected;
    };
    // The whole text must be one decimal number that fits 32 bits. A sign is accepted, while
    // leading space, trailing letters, a hex prefix and an empty text give the default. 2147483647
    // is the largest value that fits, and one more also gives the default. No row expects -99 as a
    // real number, so it marks the refusals clearly.
    const Row rows[] = {{"0", 0},        {"-1", -1},   {"+7", 7},    {"2147483647", 2147483647},
                        {"2147483648", -99}, {"12x", -99}, {"", -99}, {" 5", -99}, {"0x10", -99}};
    for (const Row& r : rows) {
        ASSERT_TRUE(p.write_string("PM_ControlPanel", "LogoDisplayTime", r.text));
        EXPECT_EQ(p.query_int("PM_ControlPanel", "LogoDisplayTime", -99), r.expected) << r.text;
    }
    EXPECT_EQ(p.query_int("PM_ControlPanel", "Absent", -1), -1);
}

TEST_F(ProfileFiles, ReadsTheDocumentedFormat) {
    // Check value of the CRC-32 used in the end line.
    EXPECT_EQ(crc32_ieee("123456789"), 0xCBF43926u);
    // Names and texts escape special bytes as a backslash, an x and two hex digits: 5d is the
    // closing bracket and 3d the equals sign. The doubled backslashes put the escape itself into
    // the file. A "t:" value is text and an "x:" value is pairs of hex digits.
    const std::string body =
        "VESPRA profile 1\n"
        "[VESPRA]\n"
        "LogoSeen=t:0\n"
        "Settings=x:9001ff00\n"
        "[Odd\\x5dName]\n"
        "a\\x3db=t:tab\\x09here\\xf8\n";
    const fs::path path = dir_ / "hand.ini";
    // The count of 3 is that of the entries: LogoSeen, Settings and "a=b". The two application
    // headers are not counted.
    write_raw(path, with_end_line(body, 3));
    Profile p = Profile::open(path);
    ASSERT_EQ(p.state(), ProfileState::loaded);
    EXPECT_EQ(p.query_string("VESPRA", "LogoSeen"), "0");
    EXPECT_EQ(p.query_data("VESPRA", "Settings"), (std::vector<std::uint8_t>{0x90, 0x01, 0xff, 0x00}));
    EXPECT_EQ(p.query_string("Odd]Name", "a=b"), "tab\there\xF8");
}

TEST_F(ProfileFiles, EveryTruncationOfAProfileReadsAsDamaged) {
    const fs::path path = dir_ / "VESPRA.INI";
    {
        Profile p = Profile::open(path);
        ASSERT_TRUE(p.write_data("VESPRA", "Settings", sample_record));
        ASSERT_TRUE(p.write_string("VESPRA", "LogoSeen", "0"));
    }
    const std::string whole = read_file(path);
    ASSERT_GT(whole.size(), 40u);
    // The loop starts with an empty file, which must read as damaged and not as absent, and ends
    // with a file that lacks just its final newline.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        write_raw(path, whole.substr(0, n));
        Profile p = Profile::open(path);
        EXPECT_EQ(p.state(), ProfileState::damaged) << "truncated to " << n << " bytes";
        // Nothing may be salvaged: even where the cut comes after a complete entry, that entry
        // must not be handed out.
        EXPECT_FALSE(p.query_data("VESPRA", "Settings")) << n;
        EXPECT_FALSE(p.query_string("VESPRA", "LogoSeen")) << n;
    }
}

TEST_F(ProfileFiles, GarbageAndTamperedFilesReadAsDamaged) {
    const std::string good_body = "VESPRA profile 1\n[VESPRA]\nLogoSeen=t:0\n";
    // The fixed seed gives the same noise in each run, so a failure can be repeated.
    std::mt19937 rng(12345);
    std::string noise(3000, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    struct Row {
        const char* what;
        std::string bytes;
    };
    // Most rows carry a correct checksum for their altered body, so the checksum cannot be what
    // rejects them. Each of those rows tests one rule of the parser by itself.
    const Row rows[] = {
        {"random bytes", noise},
        {"another program's ini", "[VESPRA]\nSettings=1\n"},
        {"one flipped byte", [&] {
             // The first line takes bytes 0 to 16, so byte 20 is the S of the application name,
             // and the flip turns it into R. The file stays well formed and its count stays right,
             // which leaves the checksum to notice.
             std::string s = with_end_line(good_body, 1);
             s[20] ^= 0x01;
             return s;
         }()},
        {"wrong entry count", with_end_line(good_body, 2)},
        {"bytes after the end line", with_end_line(good_body, 1) + "x"},
        {"duplicate key", with_end_line(good_body + "LogoSeen=t:1\n", 2)},
        {"duplicate application", with_end_line(good_body + "[VESPRA]\nX=t:1\n", 2)},
        {"entry before any application",
         with_end_line("VESPRA profile 1\nLogoSeen=t:0\n", 1)},
        {"odd hex digits", with_end_line("VESPRA profile 1\n[V]\nS=x:abc\n", 1)},
        {"bad escape", with_end_line("VESPRA profile 1\n[V]\nS=t:\\x4\n", 1)},
        {"unknown value kind", with_end_line("VESPRA profile 1\n[V]\nS=q:1\n", 1)},
        {"unescaped control byte", with_end_line("VESPRA profile 1\n[V]\nS=t:a\rb\n", 1)},
        {"other format version", with_end_line("VESPRA profile 2\n[V]\nS=t:1\n", 1)},
    };
    const fs::path path = dir_ / "VESPRA.INI";
    for (const Row& r : rows) {
        write_raw(path, r.bytes);
        Profile p = Profile::open(path);
        EXPECT_EQ(p.state(), ProfileState::damaged) << r.what;
        EXPECT_FALSE(p.query_string("VESPRA", "LogoSeen")) << r.what;
    }
    // The control case: the untampered file is sound.
    write_raw(path, with_end_line(good_body, 1));
    // Without this case the rows above would also pass if with_end_line built files that are never
    // accepted.
    EXPECT_EQ(Profile::open(path).state(), ProfileState::loaded);
}

TEST_F(ProfileFiles, SavingOverADamagedFileKeepsACopyOfIt) {
    const fs::path path = dir_ / "VESPRA.INI";
    write_raw(path, "not a profile\n");
    Profile p = Profile::open(path);
    // Opening only reports the damage. The copy is made by the save that follows, before the bad
    // file is replaced.
    ASSERT_EQ(p.state(), ProfileState::damaged);
    ASSERT_TRUE(p.write_string("VESPRA", "LogoSeen", "0"));
    // The copy must hold the original bytes exactly, so that a user can still rescue something by
    // hand.
    EXPECT_EQ(read_file(dir_ / "VESPRA.INI.damaged"), "not a profile\n");
    EXPECT_EQ(Profile::open(path).query_string("VESPRA", "LogoSeen"), "0");
}

// The temporary files of saves beside the profile (see pm/dos/output_file.h).
std::vector<fs::path> temporaries_of(const fs::path& profile) {
    std::vector<fs::path> found;
    // For VESPRA.INI the prefix is ".VESPRA.INI.tmp-". Only the start of a name is compared, as
    // the rest differs from save to save.
    const std::string prefix = "." + profile.filename().string() + ".tmp-";
    for (const auto& e : fs::directory_iterator(profile.parent_path()))
        if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path());
    return found;
}

TEST_F(ProfileFiles, AnInterruptedSaveLeavesThePreviousProfileAndTheNextSaveCleansUp) {
    const fs::path path = dir_ / "VESPRA.INI";
    // This object stays open across the interrupted save and makes the next one, as a second
    // running program would.
    Profile p = Profile::open(path);
    ASSERT_TRUE(p.write_string("VESPRA", "LogoSeen", "old"));
    const std::string before = read_file(path);

    // A save of a new version stops after its temporary file was written, as when the
    // program is killed before the rename.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child has to end inside this block. If it returned from the test, it would run the
    // fixture's cleanup and delete the directory that the parent still uses.
    if (child == 0) {
        OutputFile* out = new OutputFile(path);  // never destroyed: the process just ends
        // The text has no end line, so it would read as damaged if any of it reached the real
        // path.
        out->write("VESPRA profile 1\n[VESPRA]\nLogo");
        ::_exit(0);
    }
    int status = 0;
    // Waiting for the child makes sure that it has stopped writing before the directory is
    // examined.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The one leftover proves that the interrupted save really began. Otherwise the next checks
    // would show nothing.
    ASSERT_EQ(temporaries_of(path).size(), 1u);
    EXPECT_EQ(read_file(path), before);
    EXPECT_EQ(Profile::open(path).query_string("VESPRA", "LogoSeen"), "old");

    // The stray temporary file does not hinder the next save, which removes it.
    ASSERT_TRUE(p.write_string("VESPRA", "LogoSeen", "new"));
    EXPECT_EQ(Profile::open(path).query_string("VESPRA", "LogoSeen"), "new");
    EXPECT_TRUE(temporaries_of(path).empty());
}

TEST_F(ProfileFiles, AProfileAtASymbolicLinkKeepsTheLink) {
    fs::create_directories(dir_ / "real");
    const fs::path target = dir_ / "real" / "VESPRA.INI";
    const fs::path link = dir_ / "VESPRA.INI";
    // The target file does not exist yet, so the link dangles, and the first write has to create
    // the file behind it.
    fs::create_symlink(target, link);
    Profile p = Profile::open(link);
    ASSERT_TRUE(p.write_string("VESPRA", "LogoSeen", "0"));
    // The second write replaces a file that exists. A rename onto the link's own path would put a
    // plain file in place of the link, and the target would keep the old value.
    ASSERT_TRUE(p.write_string("VESPRA", "LogoSeen", "1"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Profile::open(target).query_string("VESPRA", "LogoSeen"), "1");
}

TEST_F(ProfileFiles, KillingTheWriterLeavesTheOldOrTheNewProfile) {
    const fs::path path = dir_ / "VESPRA.INI";
    // Two large versions, so that a kill often falls inside a write.
    const std::vector<std::uint8_t> version_a(200000, 0xAA);
    // The versions differ in length and in every byte, so a file mixed from both can equal
    // neither.
    const std::vector<std::uint8_t> version_b(150000, 0xBB);
    std::mt19937 rng(7);
    int killed_while_running = 0;
    for (int round = 0; round < 25; ++round) {
        // The pipe tells the parent when the child has finished its first save. From then on a
        // complete profile must exist at any moment.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            Profile p = Profile::open(path);
            bool ok = p.write_data("VESPRA", "Settings", version_a);
            const char byte = ok ? '1' : '0';
            if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
            // Starts with version_b and alternates without end, so a child that has come this far
            // goes on saving until the signal stops it.
            for (bool a = false;; a = !a) p.write_data("VESPRA", "Settings", a ? version_a : version_b);
        }
        ::close(ready[1]);
        // The parent has closed its own write end by now. If the child dies before it reports, the
        // read returns 0 and the test fails instead of waiting for ever.
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ASSERT_EQ(byte, '1');
        // A random wait of 0 to 19999 microseconds spreads the kills over different points of a
        // save.
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFSIGNALED(status)) ++killed_while_running;

        Profile p = Profile::open(path);
        ASSERT_EQ(p.state(), ProfileState::loaded) << "round " << round;
        const auto data = p.query_data("VESPRA", "Settings");
        ASSERT_TRUE(data);
        // Compared with == inside EXPECT_TRUE, so a failure does not print vectors of up to 200000
        // bytes.
        EXPECT_TRUE(*data == version_a || *data == version_b) << "round " << round;
        // The killed saves leave at most the temporary file of the last one behind.
        EXPECT_LE(temporaries_of(path).size(), 1u) << "round " << round;
    }
    // A child that left through _exit is not counted, so the total shows that each round really
    // ended a running writer.
    EXPECT_EQ(killed_while_running, 25);
}

TEST_F(ProfileFiles, AnUnreadablePathReadsAsEmptyAndIsNeverOverwritten) {
    const fs::path path = dir_ / "VESPRA.INI";
    fs::create_directory(path);  // a directory where the file should be
    Profile p = Profile::open(path);
    // Unreadable is kept apart from damaged: a save over a damaged file replaces it, while here
    // the write is refused and what stands at the path stays.
    EXPECT_EQ(p.state(), ProfileState::unreadable);
    EXPECT_FALSE(p.query_data("VESPRA", "Settings"));
    EXPECT_FALSE(p.write_string("VESPRA", "LogoSeen", "0"));
    EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(ProfileFiles, AFailedWriteLeavesTheProfileUnchanged) {
    // No file yet, and its directory cannot be created (not even with every right).
    Profile p = Profile::open("/proc/vespra-no-such-dir/VESPRA.INI");
    EXPECT_EQ(p.state(), ProfileState::absent);
    EXPECT_FALSE(p.write_string("VESPRA", "LogoSeen", "0"));
    // The value that could not be saved must not be visible in memory either.
    EXPECT_FALSE(p.query_string("VESPRA", "LogoSeen"));

    // Below a regular file: unreadable, and writes fail.
    const fs::path blocker = dir_ / "not-a-directory";
    write_raw(blocker, "x");
    // The parent of this path is a regular file, so it differs from the missing directory above:
    // the state is unreadable and not absent.
    Profile b = Profile::open(blocker / "VESPRA.INI");
    EXPECT_EQ(b.state(), ProfileState::unreadable);
    EXPECT_FALSE(b.write_string("VESPRA", "LogoSeen", "0"));
    EXPECT_EQ(read_file(blocker), "x");

    const fs::path path = dir_ / "VESPRA.INI";
    Profile q = Profile::open(path);
    ASSERT_TRUE(q.write_string("VESPRA", "LogoSeen", "0"));
    // Without write permission on the directory no temporary file can be created or renamed in it,
    // although VESPRA.INI itself remains writable.
    fs::permissions(dir_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    // A process with root rights can write regardless, so the refused save cannot be provoked. The
    // skip leaves the test here, and the earlier checks have already run.
    if (::access(dir_.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore permissions";
    EXPECT_FALSE(q.write_string("VESPRA", "LogoSeen", "1"));
    // The failed save has to take back the change in memory, so that the object and the file still
    // agree on "0".
    EXPECT_EQ(q.query_string("VESPRA", "LogoSeen"), "0");
    EXPECT_EQ(Profile::open(path).query_string("VESPRA", "LogoSeen"), "0");
}

TEST_F(ProfileFiles, AClosedProfileFindsNothingAndRefusesWrites) {
    const fs::path path = dir_ / "VESPRA.INI";
    Profile p = Profile::open(path);
    ASSERT_TRUE(p.write_string("VESPRA", "LogoSeen", "0"));
    // Closing drops the values from the object but leaves the file alone, as the reopen at the end
    // shows.
    p.close();
    EXPECT_EQ(p.state(), ProfileState::closed);
    EXPECT_FALSE(p.query_string("VESPRA", "LogoSeen"));
    EXPECT_FALSE(p.write_string("VESPRA", "LogoSeen", "1"));
    EXPECT_EQ(Profile::open(path).query_string("VESPRA", "LogoSeen"), "0");
}

TEST(ProfilePaths, FollowTheDesktopDirectoryRules) {
    struct Row {
        const char* xdg;
        const char* home;
        const char* user_profile;
        const char* working_directory;
    };
    // An absolute xdg value is used directly for both paths. A null, empty or relative one is
    // ignored, and the paths then start from the home directory: .config for the user profile and
    // .local/share for the working directory.
    const Row rows[] = {
        {"/x/cfg", "/home/u", "/x/cfg/vespra/user.ini", "/x/cfg/vespra"},
        {nullptr, "/home/u", "/home/u/.config/vespra/user.ini", "/home/u/.local/share/vespra"},
        {"", "/home/u", "/home/u/.config/vespra/user.ini", "/home/u/.local/share/vespra"},
        {"relative/dir", "/home/u", "/home/u/.config/vespra/user.ini", "/home/u/.local/share/vespra"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(user_profile_path_from(r.xdg, r.home), fs::path(r.user_profile)) << r.home;
        EXPECT_EQ(default_working_directory_from(r.xdg, r.home), fs::path(r.working_directory));
    }
    EXPECT_EQ(settings_profile_path("/w"), fs::path("/w/VESPRA.INI"));
}

}  // namespace
}  // namespace vespra::pm
