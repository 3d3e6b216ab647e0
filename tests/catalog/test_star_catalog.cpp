// Star catalogue files: integer fields, the shared stream buffer, the start-record search,
// the file selection, the header and record filters and designation records, on small
// files written by the tests.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "astro/constants.h"
#include "catalog/catalogue_file.h"
#include "catalog/star_catalog.h"
#include "catalog_fixtures.h"

namespace vespra::catalog {
namespace {

using testing::Bytes;
using testing::TempDir;

TEST(CatalogueFields, Int24SignExtendsFromBit23) {
    struct Case {
        unsigned char bytes[3];
        std::int32_t value;
    };
    const Case cases[] = {
        {{0x00, 0x00, 0x00}, 0},
        {{0xFF, 0xFF, 0xFF}, -1},
        {{0x00, 0x00, 0x80}, -8388608},
        {{0xFF, 0xFF, 0x7F}, 8388607},
        {{0x66, 0x06, 0x01}, 67174},  // SAO 67174 (Vega) as written in the SAO file
        {{0xA7, 0xE4, 0xFF}, -7001},  // BS 7001 (Vega) in YALE
    };
    for (const Case& c : cases) EXPECT_EQ(decode_int24(c.bytes), c.value) << c.value;
}

// Vega's YALE record as measured on the sources (bytes with name line 0x0265 and
// designation 0x0221 filled in).
const Bytes vega_record = {0xa7, 0xe4, 0xff, 0xd3, 0x39, 0x0a, 0x65, 0x21, 0x02, 0x41,
                           0x30, 0x00, 0x03, 0x00, 0x65, 0x02, 0x21, 0x02, 0x11, 0x00,
                           0x1d, 0x00, 0x00, 0x00, 0xff, 0x7f, 0x08, 0x00, 0x63, 0x00};

TEST(StarRecord, DecodesEveryFieldOfAFullRecord) {
    const StarRecord r = decode_star_record(vega_record.data(), 30);
    EXPECT_EQ(r.catalogue_number, -7001);
    EXPECT_EQ(r.ra_01s, 670163);
    EXPECT_EQ(r.dec_arcsec, 139621);
    EXPECT_EQ(r.spectral_class, 'A');
    EXPECT_EQ(r.spectral_subclass, '0');
    EXPECT_EQ(r.magnitude_mag100, 3);
    EXPECT_EQ(r.name_line, 0x0265);
    EXPECT_EQ(r.designation_number, 0x0221);
    EXPECT_EQ(r.pm_ra_01s_per_century, 17);
    EXPECT_EQ(r.pm_dec_arcsec_per_century, 29);
    EXPECT_EQ(r.colour_index_mag100, 0);
    EXPECT_EQ(r.radial_velocity_km_s, 32767);
    EXPECT_EQ(r.distance_pc, 8);
    EXPECT_EQ(r.distance_note, 'c');
    // alpha Lyr, J2000: 18h 36m 56.34s = 279.23473 deg, +38 deg 47' 01.3" = 38.78369 deg;
    // the record holds RA in steps of 0.1 s of time (1.5"), Dec in steps of 1".
    const astro::EquatorialPosition p = star_position(r);
    EXPECT_NEAR(p.ra_rad * astro::radians_to_degrees, 279.23473, 0.75 / 3600.0);
    EXPECT_NEAR(p.dec_rad * astro::radians_to_degrees, 38.78369, 1.0 / 3600.0);
}

TEST(StarRecord, ShortRecordReadsTheAbsentFieldsAsUnknown) {
    // The first 16 bytes followed by bytes that must not be read.
    Bytes b(vega_record.begin(), vega_record.begin() + 16);
    b.resize(30, 0x11);
    const StarRecord r = decode_star_record(b.data(), 16);
    EXPECT_EQ(r.magnitude_mag100, 3);
    EXPECT_EQ(r.name_line, 0x0265);
    EXPECT_EQ(r.designation_number, 0);
    EXPECT_EQ(r.pm_ra_01s_per_century, 32767);
    EXPECT_EQ(r.pm_dec_arcsec_per_century, 32767);
    EXPECT_EQ(r.colour_index_mag100, 32767);
    EXPECT_EQ(r.radial_velocity_km_s, 32767);
    EXPECT_EQ(r.distance_pc, 32767);
    EXPECT_EQ(r.distance_note, ' ');
}

TEST(CatalogueStream, TwoOpenStreamsDoNotShareOneBuffer) {
    TempDir dir;
    Bytes a(100000), b(100000);
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = static_cast<unsigned char>(i * 7);
        b[i] = static_cast<unsigned char>(i * 13 + 1);
    }
    CatalogueStream sa = open_catalogue_file(dir.write("A.DAT", a));
    CatalogueStream sb = open_catalogue_file(dir.write("B.DAT", b));
    ASSERT_TRUE(sa && sb);
    unsigned char x[1000], y[1000];
    for (std::size_t pos = 0; pos < a.size(); pos += sizeof x) {
        ASSERT_TRUE(sa.read_exact(x, sizeof x));
        ASSERT_TRUE(sb.read_exact(y, sizeof y));
        ASSERT_EQ(0, std::memcmp(x, &a[pos], sizeof x)) << pos;
        ASSERT_EQ(0, std::memcmp(y, &b[pos], sizeof y)) << pos;
    }
    // Once both are closed the shared buffer is free for the next stream again.
    sa.close();
    sb.close();
    CatalogueStream again = open_catalogue_file(dir / "A.DAT");
    ASSERT_TRUE(again.read_exact(x, 10));
    EXPECT_EQ(0, std::memcmp(x, a.data(), 10));
}

TEST(CatalogueStream, MissingFileAndShortHeader) {
    TempDir dir;
    EXPECT_FALSE(open_catalogue_file(dir / "NONE.DAT"));
    CatalogueStream s = open_catalogue_file(dir.write("SHORT.DAT", {1, 0, 0, 0, 0x2C}));
    ASSERT_TRUE(s);
    EXPECT_FALSE(read_catalogue_header(s).has_value());
}

// A star file of n records with right ascensions spread evenly over 0..24 h, and the
// header's record count `claimed` (n when negative is not given).
std::filesystem::path write_star_file(const TempDir& dir, const char* name, int n, int length,
                                      std::int32_t claimed) {
    Bytes b = testing::header(claimed, 0, 900);
    for (int k = 0; k < n; ++k)
    {
        testing::StarFields f;
        f.number = k + 1;
        f.ra_01s = static_cast<std::int32_t>(864000LL * k / n);
        testing::append(b, testing::star_record(f, length));
    }
    return dir.write(name, b);
}

// The first record index whose right ascension is >= ra (n when none).
int first_at_or_after(int n, double ra) {
    for (int k = 0; k < n; ++k)
        if (star_ra_rad(static_cast<std::int32_t>(864000LL * k / n)) >= ra) return k;
    return n;
}

TEST(FindStartOffset, NeverStartsAfterTheFirstWantedRecord) {
    TempDir dir;
    for (const int n : {1, 2, 30, 49, 50, 1000}) {
        for (const int length : {30, 16}) {
            CatalogueStream s = open_catalogue_file(write_star_file(dir, "S.DAT", n, length, n));
            const std::int64_t step = std::max(1, static_cast<int>(n * 0.02));
            for (int i = 0; i < 200; ++i) {
                const double ra = astro::two_pi * i / 200.0;
                const std::int64_t offset = find_start_offset(s, ra, length);
                ASSERT_EQ((offset - 8) % length, 0);
                const std::int64_t k = (offset - 8) / length;
                const int first = first_at_or_after(n, ra);
                ASSERT_LE(k, first) << "n " << n << " ra " << ra;
                // Not far before it: the estimate undershoots by up to 4 % of the file
                // (two steps) and the search steps back at most one step more.
                ASSERT_GE(k, first - 3 * step - 2) << "n " << n << " ra " << ra;
            }
        }
    }
}

TEST(FindStartOffset, StartsAtTheFirstRecordForCountZeroOrEstimateZero) {
    TempDir dir;
    CatalogueStream empty = open_catalogue_file(write_star_file(dir, "E.DAT", 0, 30, 0));
    EXPECT_EQ(find_start_offset(empty, 3.0, 30), 8);
    CatalogueStream s = open_catalogue_file(write_star_file(dir, "S.DAT", 1000, 30, 1000));
    EXPECT_EQ(find_start_offset(s, 0.0, 30), 8);
    // (N - 1) * 0.96 * ra / 2 pi < 1: estimate 0.
    EXPECT_EQ(find_start_offset(s, astro::two_pi / 999.0 / 0.96 * 0.99, 30), 8);
    CatalogueStream negative = open_catalogue_file(write_star_file(dir, "N.DAT", 10, 30, -5));
    EXPECT_EQ(find_start_offset(negative, 6.0, 30), 8);
    CatalogueStream no_count = open_catalogue_file(dir.write("H.DAT", {5, 0}));
    EXPECT_EQ(find_start_offset(no_count, 6.0, 30), 8);
}

TEST(FindStartOffset, FileShorterThanItsCountGivesARecordThatExists) {
    TempDir dir;
    for (const std::int32_t claimed : {1000, 0x7FFFFFFF}) {
        CatalogueStream s = open_catalogue_file(write_star_file(dir, "T.DAT", 100, 30, claimed));
        for (const double ra : {0.5, 3.0, 6.2}) {
            const std::int64_t offset = find_start_offset(s, ra, 30);
            EXPECT_LE(offset, 8 + 99 * 30) << claimed << " " << ra;
            EXPECT_LE((offset - 8) / 30, first_at_or_after(100, ra));
        }
    }
}

TEST(SelectStarFile, KeepsThePreviousSelectionWhenTheFileIsMissing) {
    TempDir dir;
    const pm::FileSearch search({dir.path()});
    StarFileSelection sel;
    // YALE is selected without a check, even when it does not exist.
    ASSERT_TRUE(select_star_file(sel, 0, search));
    EXPECT_EQ(sel.record_length, 30);
    EXPECT_EQ(sel.data_file, "YALE.DAT");
    EXPECT_FALSE(select_star_file(sel, 4, search));  // SAO1.DAT missing
    EXPECT_EQ(sel.index, 0);
    EXPECT_EQ(sel.record_length, 30);
    EXPECT_EQ(sel.names_file, "YALE.NAM");
    EXPECT_FALSE(select_star_file(sel, 10, search));
    EXPECT_FALSE(select_star_file(sel, -1, search));

    write_star_file(dir, "STAR1.DAT", 3, 30, 3);
    dir.write("sao1.dat", testing::header(0, 0, 0));  // found without regard to case
    ASSERT_TRUE(select_star_file(sel, 4, search));
    EXPECT_EQ(sel.record_length, 16);
    EXPECT_EQ(sel.data_path, dir / "sao1.dat");
    EXPECT_EQ(sel.designation_file, "SAO1.CON");
    // With YALE off and only STAR1 on, STAR1 is read with 30-byte records.
    ASSERT_TRUE(select_star_file(sel, 1, search));
    EXPECT_EQ(sel.record_length, 30);
    EXPECT_EQ(sel.reference_file, "STAR1.REF");
}

TEST(StarFileEnabled, SaoSettingEnablesAllSixSaoFiles) {
    StarDatabases only_sao;
    only_sao.db_yale = false;
    only_sao.db_sao = true;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(star_file_enabled(i, only_sao), i >= 4) << i;
    StarDatabases only_star2;
    only_star2.db_yale = false;
    only_star2.db_star2 = true;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(star_file_enabled(i, only_star2), i == 2) << i;
    EXPECT_FALSE(star_file_enabled(10, only_sao));
}

TEST(StarHeaderTest, FaintLimitAndBrightLimitRule) {
    struct Case {
        MagnitudeLimits limits;
        std::int16_t brightest, second;
        bool scanned;
    };
    const Case cases[] = {
        {{500, false, -200}, 500, 900, false},  // faint limit must exceed the brightest
        {{501, false, -200}, 500, 900, true},
        {{400, true, 600}, 650, 500, true},    // second <= bright <= brightest
        {{400, true, 650}, 650, 650, true},    // both bounds inclusive
        {{400, true, 700}, 650, 500, false},   // bright limit fainter than the brightest
        {{400, true, 450}, 650, 500, false},   // bright limit brighter than the second
        {{400, false, 600}, 650, 500, false},  // bright limit off
    };
    for (const Case& c : cases)
        EXPECT_EQ(file_may_have_visible_stars(c.brightest, c.second, c.limits), c.scanned)
            << c.limits.star_limit_mag100 << " " << c.limits.bright_limit_mag100;
}

TEST(StarRecordFilter, ComparesMagnitudesAsHundredths) {
    const MagnitudeLimits limits{3000, true, 100};
    EXPECT_TRUE(star_record_passes(3000, limits));
    EXPECT_FALSE(star_record_passes(3001, limits));
    EXPECT_TRUE(star_record_passes(100, limits));
    EXPECT_FALSE(star_record_passes(99, limits));
    // The unknown markers are ordinary faint values for the limit test.
    EXPECT_TRUE(star_record_passes(2550, limits));
    EXPECT_FALSE(star_record_passes(32767, limits));
    EXPECT_TRUE(star_magnitude_is_unknown(2550));
    EXPECT_TRUE(star_magnitude_is_unknown(32767));
    EXPECT_FALSE(star_magnitude_is_unknown(2549));
    // Proper motion on: the scanner tests the two halves apart.
    EXPECT_FALSE(star_passes_faint_limit(3001, limits));
    EXPECT_TRUE(star_passes_bright_limit(3001, limits));
    EXPECT_TRUE(star_record_passes(-150, {500, false, 100}));
}

TEST(Designation, FlagsAndVariableStarText) {
    const Bytes flamsteed_256 = {0, 1, 51, 0x10 | 2, 'R', 'R', 0x39, 0x30, 0, 0};
    const DesignationRecord d = decode_designation_record(flamsteed_256.data());
    EXPECT_TRUE(d.has_flamsteed());
    EXPECT_EQ(d.flamsteed_number(), 256);
    EXPECT_EQ(d.bayer_letter, 1);
    EXPECT_EQ(d.bayer_superscript(), 2);
    EXPECT_EQ(d.constellation, 51);
    EXPECT_EQ(d.variable_star_text(), "RR");
    EXPECT_EQ(d.ads_number, 0x3039);

    const Bytes numbered = {3, 0, 8, 0x80 | 0x40 | 0x20, 0x4F, 0x01, 0, 0, 0, 0};
    const DesignationRecord v = decode_designation_record(numbered.data());
    EXPECT_EQ(v.flamsteed_number(), 3);
    EXPECT_TRUE(v.mark_q());
    EXPECT_TRUE(v.mark_v());
    EXPECT_EQ(v.variable_star_text(), "V335");

    const Bytes none = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const DesignationRecord n = decode_designation_record(none.data());
    EXPECT_FALSE(n.has_flamsteed());
    EXPECT_EQ(n.variable_star_text(), "");
}

TEST(Designation, ReadingPastTheEndOrWithoutFile) {
    TempDir dir;
    Bytes con = {1, 0, 1, 0, 0, 0, 0, 0, 0, 0};
    testing::append(con, {2, 3, 4, 0, 0, 0, 0, 0, 0, 0});
    const auto path = dir.write("YALE.CON", con);
    EXPECT_EQ(read_designation(path, 2).status, DesignationStatus::found);
    EXPECT_EQ(read_designation(path, 2).record.constellation, 4);
    EXPECT_EQ(read_designation(path, 1).record.flamsteed_low, 1);
    EXPECT_EQ(read_designation(path, 3).status, DesignationStatus::none);
    EXPECT_EQ(read_designation(path, 0).status, DesignationStatus::none);
    EXPECT_EQ(read_designation(path, 0xFFFFFFFF).status, DesignationStatus::none);
    // A record cut short by the end of the file is not read.
    dir.write("CUT.CON", Bytes(15, 1));
    EXPECT_EQ(read_designation(dir / "CUT.CON", 2).status, DesignationStatus::none);
    EXPECT_EQ(read_designation(dir / "NONE.CON", 1).status, DesignationStatus::file_missing);

    StarFileSelection sel;
    ASSERT_TRUE(select_star_file(sel, 0, pm::FileSearch({dir.path()})));
    EXPECT_EQ(read_designation(sel, 2).record.bayer_letter, 3);
}

}  // namespace
}  // namespace vespra::catalog

namespace vespra::catalog {
namespace {

// Block reads give whole records in file order, one block after the other; a file whose
// last record is cut short ends before it and the block that met the cut says so.
TEST(CatalogueStream, BlockReadsGiveWholeRecordsAndDropACutLastRecord) {
    TempDir dir;
    const int n = 2 * static_cast<int>(records_per_block(16)) + 5;
    const std::filesystem::path path = write_star_file(dir, "SAO1.DAT", n, 16, n);
    EXPECT_EQ(records_per_block(16), 2048u);
    EXPECT_EQ(records_per_block(30), 1092u);
    for (const std::uintmax_t cut : {0, 7}) {
        std::filesystem::resize_file(path, 8 + static_cast<std::uintmax_t>(n) * 16 - cut);
        CatalogueStream s = open_catalogue_file(path);
        ASSERT_TRUE(s.seek(record_offset(0, 16)));
        std::vector<unsigned char> block(records_per_block(16) * 16);
        std::vector<std::size_t> counts;
        bool cut_short = false;
        int k = 0;
        while (const std::size_t count = read_record_block(s, 16, block.data(), records_per_block(16), cut_short)) {
            counts.push_back(count);
            EXPECT_EQ(cut_short, cut != 0 && counts.size() == 3) << cut;
            for (std::size_t i = 0; i < count; ++i, ++k)
                ASSERT_EQ(decode_star_record(block.data() + 16 * i, 16).catalogue_number, k + 1);
        }
        const std::size_t last = cut == 0 ? 5 : 4;
        EXPECT_EQ(counts, (std::vector<std::size_t>{2048, 2048, last})) << cut;
        EXPECT_FALSE(s.read_was_damaged());  // left to the scan that reaches the cut record
    }
}

}  // namespace
}  // namespace vespra::catalog
