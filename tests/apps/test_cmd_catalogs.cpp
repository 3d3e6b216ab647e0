// `vespra catalogs` run as a program: the shipped catalogues pass their checks, a truncated
// catalogue is named with its reason, and bad usage is refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using vespra::apptest::ProgramContext;
using vespra::apptest::ProgramRun;
using vespra::apptest::run_program;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each test gets a scratch root with two folders: working(), passed as --data, and shipped(),
// which a test fills when it needs copies it may damage. TearDown deletes the tree.
class CatalogsCommand : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(vespra::apptest::vespra_program())) << "build the vespra program first";
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests running at the same time in different
        // processes apart; a leftover tree of the same name is removed before use.
        root_ = fs::temp_directory_path() /
                ("vespra_catalogs_test_" + std::to_string(getpid()) + "_" + info->name());
        fs::remove_all(root_);
        fs::create_directories(working());
        fs::create_directories(shipped());
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path working() const { return root_ / "working"; }  // empty: only the shipped data counts
    fs::path shipped() const { return root_ / "shipped"; }

    // `vespra catalogs --data WORKING ARGS...` with the shipped data in `shipped_dir`.
    ProgramRun catalogs(const fs::path& shipped_dir, std::vector<std::string> args = {}) const {
        // These words go in front of the test's own, so a test that passes a bare --data ends the
        // command line with an option that lacks its value.
        args.insert(args.begin(), {"catalogs", "--data", working().string()});
        return run_program(std::move(args), ProgramContext{{}, {{"VESPRA_DATA_DIR", shipped_dir.string()}}});
    }

    fs::path root_;
};

TEST_F(CatalogsCommand, ShippedDataHasNoDamagedFile) {
    const ProgramRun r = catalogs(VESPRA_SHIPPED_DATA_DIR);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    // The leading blank keeps a count such as 10 from matching.
    EXPECT_TRUE(has(r.out, " 0 damaged\n")) << r.out;
    EXPECT_FALSE(has(r.out, "DAMAGED")) << r.out;
    // The name column is padded to 18 characters: YALE.DAT has 8, so 10 blanks follow before "
    // ok".
    for (const char* name : {"YALE.DAT", "SAO1.DAT", "STAR3.DAT", "NGC.DAT", "DEEPSKY3.DAT", "VESPRA.CTY"})
        EXPECT_TRUE(has(r.out, std::string(name) + std::string(18 - std::string(name).size(), ' ') + " ok"))
            << name << "\n" << r.out;
}

// The records of YALE.DAT are 30 bytes long, so 100 bytes split into 8 + 3 * 30 + 2, and the 2
// bytes left over appear in the reason.
TEST_F(CatalogsCommand, ATruncatedCatalogueIsNamedWithItsReason) {
    struct Case {
        std::uintmax_t size;
        const char* reason;
    };
    // 100 bytes: the header and three records and two bytes of the fourth; 5 bytes: not
    // even the header.
    const Case cases[] = {{100, "ends with a partial record of 2 bytes"},
                          {5, "shorter than its 8-byte header (5 bytes)"}};
    for (const char* name : {"YALE.DAT", "YALE.NAM", "YALE.CON", "YALE.REF", "NGC.DAT", "NGC.NAM", "NGC.REF",
                             "VESPRA.CTY"})
        fs::copy_file(fs::path(VESPRA_SHIPPED_DATA_DIR) / name, shipped() / name);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The same copy is cut in place, so the sizes must go down from case to case: enlarging it
        // would append zero bytes, not bring the records back.
        fs::resize_file(shipped() / "YALE.DAT", c.size);
        const ProgramRun r = catalogs(shipped());
        EXPECT_EQ(r.term_signal, 0);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_TRUE(has(r.err, std::string("YALE.DAT: damaged: ") + c.reason)) << r.err;
        EXPECT_FALSE(has(r.err, "NGC.DAT")) << r.err;  // the intact copy is no damage
        EXPECT_TRUE(has(r.out, " 1 damaged\n")) << r.out;
    }
}

TEST_F(CatalogsCommand, UnknownOptionIsBadUsage) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--wat"}, {"--data"}}) {
        const ProgramRun r = catalogs(VESPRA_SHIPPED_DATA_DIR, args);
        EXPECT_EQ(r.status, 2) << args.front();
        EXPECT_TRUE(has(r.err, args.front())) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

}  // namespace
