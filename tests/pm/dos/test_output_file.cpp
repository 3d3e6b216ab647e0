// Output files: a regular or new file is replaced whole through a temporary file in its
// directory and keeps its mode; a symbolic link is followed and stays; a device or FIFO is
// written directly with its errors reported; "-" is standard output; temporary files that
// a killed writer left are removed by the next write; appending never truncates.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "pm/dos/output_file.h"

namespace vespra::pm {
namespace {
namespace fs = std::filesystem;

// Each test gets an empty directory of its own, so names() can be compared with the complete
// expected contents and a left-over temporary file shows up. The write functions return an error
// code that is false on success, which is why a successful write is tested with EXPECT_FALSE.
class OutputFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vespra-output-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Reads to the end of file; on a FIFO that means until the writer has closed it.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void write_plain(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    // Every name in the directory, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> n;
        // The iterator also yields names beginning with a dot, such as the temporary files, and in
        // no fixed order, hence the sort.
        for (const auto& e : fs::directory_iterator(dir_)) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }
    static mode_t mode_of(const fs::path& p) {
        struct stat st {};
        EXPECT_EQ(::stat(p.c_str(), &st), 0);
        // Keeps the permission bits and drops the file type, which st_mode holds as well.
        return st.st_mode & 07777;
    }
    fs::path dir_;
};

TEST_F(OutputFiles, NewAndExistingRegularFilesAreReplacedWholeAndKeepTheirMode) {
    // With this mask a new file gets 0666 & ~027 = 0640.
    const mode_t saved = ::umask(027);
    const fs::path fresh = dir_ / "chart.png";
    EXPECT_FALSE(write_output_file(fresh, "new chart"));
    EXPECT_EQ(read(fresh), "new chart");
    EXPECT_EQ(mode_of(fresh), 0640u);  // 0666 less the umask
    ::umask(saved);

    const fs::path existing = dir_ / "VESPRA.INI";
    write_plain(existing, "a much longer old version of the file");
    // An unusual mode that a newly made file would not get under common masks, so finding it
    // afterwards shows that it was carried over.
    ASSERT_EQ(::chmod(existing.c_str(), 0604), 0);
    // Shorter than the old text, so a file overwritten in place without being cut would show the
    // old tail.
    EXPECT_FALSE(write_output_file(existing, "short"));
    EXPECT_EQ(read(existing), "short");
    EXPECT_EQ(mode_of(existing), 0604u);
    EXPECT_EQ(names(), (std::vector<std::string>{"VESPRA.INI", "chart.png"}));  // no temporary files
}

TEST_F(OutputFiles, ASymbolicLinkIsFollowedAndStaysALink) {
    fs::create_directories(dir_ / "real");
    const fs::path target = dir_ / "real" / "VESPRA.INI";
    write_plain(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    const fs::path link = dir_ / "link.ini";
    fs::create_symlink("real/VESPRA.INI", link);  // relative to the link's directory
    const fs::path link_to_link = dir_ / "link2.ini";
    // An absolute link to a relative one: the write has to go through both, and resolve the second
    // against the directory that holds it.
    fs::create_symlink(link, link_to_link);

    EXPECT_FALSE(write_output_file(link_to_link, "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(link_to_link));
    EXPECT_EQ(read(target), "new");
    EXPECT_EQ(mode_of(target), 0600u);
    // Also shows that no temporary file was left beside the links.
    EXPECT_EQ(names(), (std::vector<std::string>{"link.ini", "link2.ini", "real"}));

    // A dangling link creates its target.
    const fs::path dangling = dir_ / "dangling.png";
    fs::create_symlink(dir_ / "real" / "made.png", dangling);
    EXPECT_FALSE(write_output_file(dangling, "made"));
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(read(dir_ / "real" / "made.png"), "made");

    // A loop of links is an error of its own, not a hang.
    fs::create_symlink(dir_ / "loop-b", dir_ / "loop-a");
    fs::create_symlink(dir_ / "loop-a", dir_ / "loop-b");
    EXPECT_EQ(write_output_file(dir_ / "loop-a", "x"), std::error_code(ELOOP, std::system_category()));
}

TEST_F(OutputFiles, FailuresLeaveTheOldFileAndNoTemporary) {
    // A missing directory is reported and not created.
    EXPECT_EQ(write_output_file(dir_ / "missing" / "chart.png", "x"),
              std::error_code(ENOENT, std::system_category()));
    // The target is the directory itself.
    EXPECT_EQ(write_output_file(dir_, "x"), std::error_code(EISDIR, std::system_category()));

    const fs::path existing = dir_ / "chart.png";
    write_plain(existing, "old chart");
    {
        // The inner scope ends the writer's life before the checks. Its destructor runs without a
        // commit, so the temporary file has to vanish and the old chart has to remain.
        OutputFile out(existing);
        ASSERT_FALSE(out.error());
        std::string big(200000, 'n');
        EXPECT_TRUE(out.write(big.data(), big.size()));
        // Abandoned without commit (as when drawing fails mid-way).
    }
    EXPECT_EQ(read(existing), "old chart");
    EXPECT_EQ(names(), (std::vector<std::string>{"chart.png"}));
}

TEST_F(OutputFiles, StreamedWritesOfAnySizeArriveInOrder) {
    const fs::path p = dir_ / "stream.bin";
    OutputFile out(p);
    std::string expected;
    // The sizes mix tiny pieces with ones of 64 KiB and more, so both gathering small writes and
    // passing large ones on are exercised.
    for (std::size_t size : {1u, 70000u, 5u, 65536u, 200000u, 3u}) {
        // The letter follows from the bytes written so far: offsets 0, 1, 70001, 70006, 135542 and
        // 335542 give a, b, j, o, e and m. All six differ, so a lost or swapped piece changes the
        // result.
        const std::string piece(size, static_cast<char>('a' + expected.size() % 26));
        expected += piece;
        ASSERT_TRUE(out.write(piece));
    }
    EXPECT_FALSE(out.commit());
    EXPECT_EQ(read(p), expected);
}

TEST_F(OutputFiles, StaleTemporariesOfTheTargetAreRemovedButNotOthersOrLiveOnes) {
    const fs::path target = dir_ / "VESPRA.INI";
    // A temporary name is a dot, the target's name, ".tmp-" and six characters. The next one has
    // only two at the end, and the third belongs to another target.
    write_plain(dir_ / ".VESPRA.INI.tmp-AbC123", "left by a killed save");
    write_plain(dir_ / ".VESPRA.INI.tmp-zz", "not of our naming");
    write_plain(dir_ / ".OTHER.INI.tmp-AbC123", "another file's");
    // A writer starting removes the left-over one; while it works, it holds its own
    // temporary file, which another save leaves alone.
    OutputFile busy(target);
    ASSERT_FALSE(busy.error());
    std::vector<std::string> left = names();
    // The two foreign files and the temporary file of the busy writer; the target itself does not
    // exist yet.
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(std::count(left.begin(), left.end(), ".VESPRA.INI.tmp-AbC123"), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), ".VESPRA.INI.tmp-zz"), 1);
    EXPECT_EQ(std::count(left.begin(), left.end(), ".OTHER.INI.tmp-AbC123"), 1);

    EXPECT_FALSE(write_output_file(target, "saved"));
    left = names();
    // The same three and the target, which the second save has now created.
    EXPECT_EQ(left.size(), 4u);  // the busy writer's temporary file is still there
    EXPECT_EQ(read(target), "saved");

    ASSERT_TRUE(busy.write("later"));
    // The last commit wins: it replaces the whole file that the other save put there in the
    // meantime.
    EXPECT_FALSE(busy.commit());
    EXPECT_EQ(read(target), "later");
    EXPECT_EQ(names(), (std::vector<std::string>{".OTHER.INI.tmp-AbC123", ".VESPRA.INI.tmp-zz", "VESPRA.INI"}));
}

TEST_F(OutputFiles, AFifoIsWrittenDirectly) {
    const fs::path fifo = dir_ / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO for writing waits for a reader, and so does writing more than it can hold, so
    // the reader has to run in a thread of its own and start first. It ends once the writer has
    // closed its side.
    std::thread reader([&] { received = read(fifo); });
    const std::string data(300000, 'p');  // more than the pipe holds at once
    EXPECT_FALSE(write_output_file(fifo, data));
    reader.join();
    EXPECT_EQ(received, data);
    struct stat st {};
    ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
    // lstat looks at the name itself: the FIFO is still there and was not replaced by a regular
    // file.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(names(), (std::vector<std::string>{"pipe"}));
}

TEST_F(OutputFiles, AFullDeviceReportsNoSpaceAndStaysADevice) {
    if (::geteuid() != 0) GTEST_SKIP() << "making a device node (mknod) needs root";
    const fs::path full = dir_ / "full";
    ASSERT_EQ(::mknod(full.c_str(), S_IFCHR | 0666, ::makedev(1, 7)), 0) << "the full device is 1,7";
    const std::error_code error = write_output_file(full, "chart");
    // The device accepts the open but fails the write, so the error has to come back from the
    // writing or closing and must not be lost.
    EXPECT_EQ(error, std::error_code(ENOSPC, std::system_category()));
    EXPECT_EQ(error.message(), "No space left on device");
    struct stat st {};
    ASSERT_EQ(::lstat(full.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    // A single name: the device was written directly, with no temporary file beside it.
    EXPECT_EQ(names(), (std::vector<std::string>{"full"}));
}

TEST_F(OutputFiles, DashAndDevStdoutAreStandardOutput) {
    for (const char* name : {"-", "/dev/stdout"}) {
        const fs::path captured = dir_ / "captured";
        // Text still buffered would otherwise be flushed into the captured file after the switch.
        fflush(stdout);
        // Keeps the real standard output under another descriptor, to be put back after the write.
        const int saved = ::dup(STDOUT_FILENO);
        const int fd = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ::dup2(fd, STDOUT_FILENO);
        ::close(fd);
        // The result is kept and checked only after standard output is restored, since a failure
        // message printed now would land in the captured file.
        const std::error_code error = write_output_file(name, "to standard output");
        ::dup2(saved, STDOUT_FILENO);
        ::close(saved);
        EXPECT_FALSE(error) << name;
        EXPECT_EQ(read(captured), "to standard output") << name;
        EXPECT_EQ(names(), (std::vector<std::string>{"captured"})) << name;  // no temporary beside it
        // Removed so that the second name starts without the first one's text.
        fs::remove(captured);
    }
}

TEST_F(OutputFiles, AppendingAddsAtTheEndAndCreatesTheFile) {
    const fs::path p = dir_ / "USER.DTA";
    // The file does not exist yet; the first append creates it and the second must keep what is
    // there.
    EXPECT_FALSE(append_to_file(p, "first\n"));
    EXPECT_FALSE(append_to_file(p, "second\n"));
    EXPECT_EQ(read(p), "first\nsecond\n");
    const fs::path link = dir_ / "link.dta";
    fs::create_symlink(p, link);
    // Appending follows a link as well and leaves it a link.
    EXPECT_FALSE(append_to_file(link, "third\n"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read(p), "first\nsecond\nthird\n");
    // Only the file is created, not a missing directory on the way to it.
    EXPECT_EQ(append_to_file(dir_ / "missing" / "USER.DTA", "x"), std::error_code(ENOENT, std::system_category()));
}

}  // namespace
}  // namespace vespra::pm
