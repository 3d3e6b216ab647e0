// The format checks behind `vespra catalogs`: a sound set of files passes, and each kind of
// damage is named with its reason.
#include <gtest/gtest.h>

#include "catalog/catalogue_check.h"
#include "catalog/catalogue_file.h"
#include "catalog/companion_files.h"
#include "catalog/deep_sky_catalog.h"
#include "catalog/star_catalog.h"
#include "catalog_fixtures.h"

namespace vespra::catalog {
namespace {

using testing::Bytes;
using testing::TempDir;

// A YALE file of three stars in RA order with names and designations, and its companions.
struct YaleFiles {
    // The first magnitude, 150, equals that of record 0 built below; a larger number here is one
    // of the damages tested.
    Bytes data = testing::header(3, 150, 600);
    std::string names = "Alpha\nBeta\n";
    // Two entries of 10 bytes, one for each star that has a designation.
    Bytes designations = Bytes(20, 0);
    YaleFiles() {
        // Gives RA 1000, 2000, 3000 and magnitudes 150, 250, 350. The first two stars refer to
        // lines and entries 1 and 2; the third holds 0, which must count as no reference, because
        // the sound set passes.
        for (int k = 0; k < 3; ++k) {
            testing::StarFields f;
            f.number = -(k + 1);
            f.ra_01s = 1000 * (k + 1);
            f.magnitude = static_cast<std::int16_t>(150 + 100 * k);
            f.name_line = static_cast<std::uint16_t>(k < 2 ? k + 1 : 0);
            f.designation = static_cast<std::uint16_t>(k < 2 ? k + 1 : 0);
            testing::append(data, testing::star_record(f));
        }
        // Byte 2 of each entry is the constellation number; 51 and 84 keep within the limit of 88.
        designations[2] = 51;
        designations[12] = 84;
    }
    // Called after any damage has been done in memory, so the files on disk carry it.
    void write(const TempDir& dir) const {
        dir.write("YALE.DAT", data);
        dir.write_text("YALE.NAM", names);
        dir.write("YALE.CON", designations);
        dir.write_text("YALE.REF", "BS1\n");
    }
};

// A missing report comes back as a problem text of its own, so the caller's search for the
// expected reason fails and the failure message shows why.
std::vector<std::string> problems_of(const std::vector<FileReport>& reports, std::string_view name) {
    for (const FileReport& r : reports)
        if (r.name == name) return r.problems;
    return {"no report for " + std::string(name)};
}

bool mentions(const std::vector<std::string>& problems, std::string_view word) {
    for (const std::string& p : problems)
        if (p.find(word) != std::string::npos) return true;
    return false;
}

TEST(CatalogueCheck, SoundFilesPass) {
    TempDir dir;
    YaleFiles().write(dir);
    const std::vector<FileReport> reports = check_star_catalogue(pm::FileSearch({dir.path()}), 0);
    // Stops the test here if the number is wrong, because reports[0], the data file's report, is
    // read below.
    ASSERT_EQ(reports.size(), 4u);
    for (const FileReport& r : reports) {
        EXPECT_TRUE(r.found()) << r.name;
        EXPECT_FALSE(r.damaged()) << r.name << ": " << (r.problems.empty() ? "" : r.problems[0]);
    }
    EXPECT_TRUE(mentions(reports[0].facts, "3 records"));
    EXPECT_TRUE(mentions(reports[0].facts, "1.50 .. 3.50"));
    EXPECT_TRUE(mentions(reports[0].facts, "ascending"));
}

TEST(CatalogueCheck, EachDamageIsNamedWithItsReason) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*damage)(YaleFiles&);
        const char* file;
        const char* reason;
    };
    // Record k starts at byte 8 + 30 * k and its RA three bytes later. Clearing bytes 8 + 60 + 3
    // and + 4 turns the third RA from 3000 (B8 0B 00) into 0, below the 2000 before it; 0x7F in
    // byte 8 + 5 turns the first from 1000 into 8324072. Cutting 7 of the 98 bytes leaves two
    // records and 23 bytes. With 10 bytes of designations the second star's entry is gone; with 25
    // there are two entries and 5 bytes over.
    const Case cases[] = {
        {"count larger than the file", [](YaleFiles& y) { y.data[0] = 5; }, "YALE.DAT", "header gives 5 records"},
        {"partial record", [](YaleFiles& y) { y.data.resize(y.data.size() - 7); }, "YALE.DAT", "partial record"},
        {"shorter than a header", [](YaleFiles& y) { y.data.resize(5); }, "YALE.DAT", "shorter than its 8-byte header"},
        {"RA out of order", [](YaleFiles& y) { y.data[8 + 60 + 3] = 0; y.data[8 + 60 + 4] = 0; }, "YALE.DAT", "out of order"},
        {"RA out of range", [](YaleFiles& y) { y.data[8 + 5] = 0x7F; }, "YALE.DAT", "out of range"},
        {"header brighter bound wrong", [](YaleFiles& y) { y.data[4] = 200; }, "YALE.DAT", "fainter than record 0"},
        {"name line past the end", [](YaleFiles& y) { y.names = "Alpha\n"; }, "YALE.NAM", "past the end"},
        {"name too long", [](YaleFiles& y) { y.names = std::string(130, 'n') + "\nBeta\n"; }, "YALE.NAM", "longer than 127"},
        {"designation past the end", [](YaleFiles& y) { y.designations.resize(10); }, "YALE.CON", "past the end"},
        {"partial designation", [](YaleFiles& y) { y.designations.resize(25); }, "YALE.CON", "partial record"},
        {"constellation 89", [](YaleFiles& y) { y.designations[2] = 89; }, "YALE.CON", "above 88"},
    };
    // Directory and files are built anew for each case, so that no damage carries over into the
    // next.
    for (const Case& c : cases) {
        TempDir dir;
        YaleFiles y;
        c.damage(y);
        y.write(dir);
        const std::vector<std::string> problems =
            problems_of(check_star_catalogue(pm::FileSearch({dir.path()}), 0), c.file);
        EXPECT_TRUE(mentions(problems, c.reason)) << c.what << ": " << (problems.empty() ? "no problem" : problems[0]);
    }
}

TEST(CatalogueCheck, DeepSkyCityAndMissingFiles) {
    TempDir dir;
    Bytes ngc = testing::header(2, 50, 200);
    testing::DeepSkyFields a;
    a.number = 1;
    a.ra_6s = 100;
    a.magnitude10 = 50;
    // Copied before the changes, so b differs from a only in RA and type: 50 after 100 breaks the
    // order, which is a problem, while the unknown type is merely a warning.
    testing::DeepSkyFields b = a;
    b.ra_6s = 50;  // out of order
    b.type = 'x';  // no type
    testing::append(ngc, testing::deep_sky_record(a));
    testing::append(ngc, testing::deep_sky_record(b));
    dir.write("NGC.DAT", ngc);
    // The second city's offset of +13:00 is the fault to be found. The line still counts, hence "2
    // cities" in the facts.
    dir.write_text("VESPRA.CTY", "Berlin +1:00 13:25 52:31\nNowhere +13:00 0:00 0:00\n");
    const pm::FileSearch search({dir.path()});

    const std::vector<FileReport> deep = check_deep_sky_catalogue(search, 0);
    EXPECT_TRUE(mentions(deep[0].problems, "out of order"));
    EXPECT_TRUE(mentions(deep[0].warnings, "type code"));
    EXPECT_FALSE(deep[1].damaged());  // NGC.NAM missing, but no record has a name

    const FileReport city = check_city_file(search);
    EXPECT_TRUE(mentions(city.problems, "\"Nowhere\""));
    EXPECT_TRUE(mentions(city.facts, "2 cities"));

    // None of this catalogue's files is in the directory, so a single report is expected, not
    // found but not damaged either: absence is no damage here. The line tables below follow
    // another rule and report a missing file as damaged.
    const std::vector<FileReport> missing = check_star_catalogue(search, 4);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_FALSE(missing[0].found());
    EXPECT_FALSE(missing[0].damaged());
    EXPECT_TRUE(check_line_tables("/nonexistent/ZERUVAR.so")[0].damaged());
}

}  // namespace
}  // namespace vespra::catalog

namespace vespra::catalog {
namespace {

// Files of arbitrary bytes (deterministic, of every small size) stand in for damaged
// catalogues: the readers and checks must end, stay inside the files and call a file whose
// size does not match its header damaged.
TEST(CatalogueCheck, ArbitraryBytesNeverCrashOrHang) {
    // A fixed seed makes a failure repeatable. The unsigned arithmetic wraps modulo 2^32, which
    // the generator relies on.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the low bits of such a generator repeat after short
        // periods.
        return static_cast<unsigned char>(seed >> 16);
    };
    for (int size = 0; size <= 140; size += 7) {
        TempDir dir;
        Bytes bytes(static_cast<std::size_t>(size));
        // The seed runs on from one size to the next, so each file gets other bytes and not just a
        // longer copy of the last one.
        for (unsigned char& b : bytes) b = next();
        for (const char* name : {"YALE.DAT", "YALE.NAM", "YALE.CON", "YALE.REF", "NGC.DAT", "NGC.NAM", "VESPRA.CTY"})
            dir.write(name, bytes);
        const pm::FileSearch search({dir.path()});
        const std::vector<FileReport> stars = check_star_catalogue(search, 0);
        const std::vector<FileReport> deep = check_deep_sky_catalogue(search, 0);
        ASSERT_FALSE(stars.empty());
        ASSERT_FALSE(deep.empty());
        // Of the sizes tried only 98 = 8 + 3 * 30 holds whole records. There the random header may
        // or may not fit, so nothing is demanded.
        const bool star_size_fits = size >= 8 && (size - 8) % 30 == 0;
        if (!star_size_fits) {
            EXPECT_TRUE(stars[0].damaged()) << size;
        }
        // The result is ignored: on such input the call only has to return.
        check_city_file(search);

        CatalogueStream s = open_catalogue_file(dir / "YALE.DAT");
        // Radians: the start, a middle value and one just short of the full circle.
        for (const double ra : {0.0, 1.0, 6.28}) {
            const std::int64_t offset = find_start_offset(s, ra, 30);
            // The start must never point into the header. It is either the first byte after it,
            // even in a file too short to have one, or a place where a whole 30-byte record still
            // fits.
            EXPECT_GE(offset, 8);
            EXPECT_TRUE(offset == 8 || offset + 30 <= size) << size;
        }
        CatalogueStream d = open_catalogue_file(dir / "NGC.DAT");
        const std::int64_t offset = find_deep_sky_start_offset(d, 3.0);
        EXPECT_TRUE(offset == 8 || offset + 32 <= size) << size;
        // These three lookups likewise only have to end, whatever they find in the random bytes.
        read_designation(dir / "YALE.CON", 3);
        read_name_line(dir / "YALE.NAM", 2);
        in_reference_list(dir / "YALE.REF", "BS1");
    }
}

}  // namespace
}  // namespace vespra::catalog
