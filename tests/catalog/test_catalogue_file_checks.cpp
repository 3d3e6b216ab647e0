// Catalogue data files checked at open: the size must fit the header's record count, a
// record that reads short marks the stream damaged, and only regular files are opened.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "catalog/catalogue_file.h"
#include "catalog_fixtures.h"

namespace vespra::catalog {
namespace {
using namespace vespra::catalog::testing;

TEST(CatalogueFileChecks, TheSizeMustFitTheRecordCount) {
    TempDir dir;
    struct Case {
        const char* what;
        std::int32_t count;
        std::size_t record_bytes_present;  // after the header
        bool fits;
    };
    const Case cases[] = {
        {"three whole records", 3, 90, true},
        {"no records", 0, 0, true},
        {"header only, count 9000", 9000, 0, false},
        {"truncated inside a record", 3, 89, false},
        {"one byte more", 3, 91, false},
        {"one record more than counted", 3, 120, false},
        {"negative count", -1, 0, false},
    };
    for (const Case& c : cases) {
        Bytes b = header(c.count, 100, 0);
        b.resize(b.size() + c.record_bytes_present, 0);
        const auto path = dir.write("YALE.DAT", b);
        CatalogueStream s = open_catalogue_file(path);
        ASSERT_TRUE(s) << c.what;
        EXPECT_EQ(read_fitting_catalogue_header(s, 30).has_value(), c.fits) << c.what;
    }
    for (std::size_t size : {0u, 5u, 7u}) {  // not even a header
        const auto path = dir.write("YALE.DAT", Bytes(size, 0));
        CatalogueStream s = open_catalogue_file(path);
        EXPECT_FALSE(read_fitting_catalogue_header(s, 30)) << size;
    }
}

TEST(CatalogueFileChecks, AShortRecordMarksTheStreamDamagedButTheEndDoesNot) {
    TempDir dir;
    // More records than one stream buffer holds, so that a cut made after the open is seen.
    constexpr int count = 2000;
    Bytes b = header(count, 100, 0);
    b.resize(b.size() + count * 30, 1);
    const auto path = dir.write("YALE.DAT", b);
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut while read" : "whole");
        CatalogueStream s = open_catalogue_file(path);
        ASSERT_TRUE(read_fitting_catalogue_header(s, 30));
        if (cut) std::filesystem::resize_file(path, 8 + 1500 * 30 + 15);
        unsigned char record[30];
        int records = 0;
        while (s.read_exact(record, 30)) ++records;
        EXPECT_EQ(records, cut ? 1500 : count);
        EXPECT_EQ(s.read_was_damaged(), cut);
    }
}

TEST(CatalogueFileChecks, OnlyRegularFilesAreOpened) {
    TempDir dir;
    const auto fifo = dir / "YALE.DAT";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(open_catalogue_file(fifo));  // and it does not wait for a writer
    EXPECT_FALSE(open_catalogue_file("/dev/zero"));
    EXPECT_FALSE(open_catalogue_file(dir.path()));
}

}  // namespace
}  // namespace vespra::catalog
