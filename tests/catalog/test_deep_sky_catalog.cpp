// Deep-sky catalogue files: the record, type codes with their settings, the header and
// record filters, the start-record search and the file selection.
#include <gtest/gtest.h>

#include "astro/constants.h"
#include "catalog/deep_sky_catalog.h"
#include "catalog_fixtures.h"

namespace vespra::catalog {
namespace {

using testing::Bytes;
using testing::TempDir;

// M 31 as the data generator writes it: 224, ' ', "M 31", RA 427, Dec 2476, axes 1778 x
// 697, PA 35, magnitude 3.4, 'X', 778 kpc, Andromeda, name line 1.
const Bytes m31_record = {0xE0, 0x00, ' ',  'M',  ' ',  '3',  '1',  ' ',  ' ',  ' ',  ' ',
                          ' ',  ' ',  0x00, 0xAB, 0x01, 0xAC, 0x09, 0xF2, 0x06, 0xB9, 0x02,
                          0x23, 0x00, 34,   'X',  0x0A, 0x03, 'k',  1,    0x01, 0x00};

TEST(DeepSkyRecord, DecodesEveryField) {
    const DeepSkyRecord r = decode_deep_sky_record(m31_record.data());
    EXPECT_EQ(r.catalogue_number, 224);
    EXPECT_EQ(r.suffix, ' ');
    EXPECT_EQ(r.alternative_designation(), "M 31");
    EXPECT_EQ(r.ra_6s, 427);
    EXPECT_EQ(r.dec_arcmin, 2476);
    EXPECT_EQ(r.major_axis_01arcmin, 1778);
    EXPECT_EQ(r.minor_axis_01arcmin, 697);
    EXPECT_EQ(r.position_angle_deg, 35);
    EXPECT_EQ(r.magnitude_mag10, 34);
    EXPECT_EQ(r.type_code, 'X');
    EXPECT_EQ(r.distance, 778);
    EXPECT_EQ(r.distance_prefix, 'k');
    EXPECT_EQ(r.constellation, 1);
    EXPECT_EQ(r.name_line, 1);
    // OpenNGC gives M 31 at 10.68479 deg, +41.26906 deg (J2000); the record keeps RA in
    // steps of 6 s (0.025 deg) and Dec in arcminutes.
    const astro::EquatorialPosition p = deep_sky_position(r);
    EXPECT_NEAR(p.ra_rad * astro::radians_to_degrees, 10.68479, 0.0125);
    EXPECT_NEAR(p.dec_rad * astro::radians_to_degrees, 41.26906, 0.5 / 60.0);
}

TEST(DeepSkyType, CodesAndTheirSettings) {
    DeepSkyFilter all;
    all.dso_dark_nebulae = true;
    all.dso_unknown_type = true;
    EXPECT_EQ(deep_sky_type('X', all), 1);
    EXPECT_EQ(deep_sky_type('-', all), 2);
    EXPECT_EQ(deep_sky_type('d', all), 17);
    EXPECT_EQ(deep_sky_type('f', all), 24);
    EXPECT_EQ(deep_sky_type('x', all), 0);  // lower-case x is no type
    EXPECT_EQ(deep_sky_type('\0', all), 0);
    EXPECT_EQ(deep_sky_type_text(23), "Cluster w nebulosity in galaxy");
    EXPECT_EQ(deep_sky_type_text(0), "");
    EXPECT_EQ(deep_sky_type_text(25), "");

    DeepSkyFilter none;
    none.dso_galaxies = none.dso_nebulae = none.dso_open_clusters = false;
    none.dso_globular_clusters = none.dso_asterisms = false;
    for (char code : std::string_view("X-N12AP?GO5C3KD4dYFQMgcf"))
        EXPECT_EQ(deep_sky_type(code, none), 0) << code;

    // Clusters with nebulosity show with either kind of cluster.
    DeepSkyFilter open_only = none;
    open_only.dso_open_clusters = true;
    DeepSkyFilter globular_only = none;
    globular_only.dso_globular_clusters = true;
    EXPECT_EQ(deep_sky_type('c', open_only), 23);
    EXPECT_EQ(deep_sky_type('c', globular_only), 23);
    EXPECT_EQ(deep_sky_type('C', globular_only), 12);
    EXPECT_EQ(deep_sky_type('O', globular_only), 0);
    EXPECT_EQ(deep_sky_type('g', globular_only), 22);
    DeepSkyFilter asterisms_only = none;
    asterisms_only.dso_asterisms = true;
    EXPECT_EQ(deep_sky_type('Q', asterisms_only), 20);
    EXPECT_EQ(deep_sky_type('M', asterisms_only), 21);
}

TEST(DeepSkyFilters, MagnitudeBytesAndHeaderTest) {
    auto record = [](std::uint8_t m, char type = 'X') {
        DeepSkyRecord r;
        r.magnitude_mag10 = m;
        r.type_code = type;
        return r;
    };
    DeepSkyFilter f;  // faint limit 5.00, bright limit off, dark and unknown off
    EXPECT_TRUE(deep_sky_record_passes(record(50), f));
    EXPECT_FALSE(deep_sky_record_passes(record(51), f));
    EXPECT_TRUE(deep_sky_record_passes(record(1), f));
    EXPECT_FALSE(deep_sky_record_passes(record(0, 'd'), f));
    EXPECT_FALSE(deep_sky_record_passes(record(255), f));
    EXPECT_FALSE(deep_sky_record_passes(record(20, 'x'), f));
    f.limits.bright_limit_on = true;
    f.limits.bright_limit_mag100 = 300;
    EXPECT_FALSE(deep_sky_record_passes(record(29), f));
    EXPECT_TRUE(deep_sky_record_passes(record(30), f));

    // Dark and unknown magnitudes pass with their settings, whatever the limits.
    DeepSkyFilter dark;
    dark.limits = {-100, true, 2500};
    dark.dso_dark_nebulae = true;
    EXPECT_TRUE(deep_sky_record_passes(record(0, 'd'), dark));
    EXPECT_FALSE(deep_sky_record_passes(record(255, 'd'), dark));
    DeepSkyFilter unknown;
    unknown.limits = {-100, true, 2500};
    unknown.dso_unknown_magnitude = true;
    EXPECT_TRUE(deep_sky_record_passes(record(255), unknown));
    EXPECT_FALSE(deep_sky_record_passes(record(0, 'N'), unknown));

    // With every magnitude option off and a faint limit of 5.00, a file whose brightest
    // magnitude is 5.00 is skipped whole.
    const DeepSkyFilter plain;
    EXPECT_FALSE(deep_sky_header_passes(500, 1500, plain));
    EXPECT_TRUE(deep_sky_header_passes(499, 1500, plain));
    EXPECT_TRUE(deep_sky_header_passes(500, 1500, dark));
    EXPECT_TRUE(deep_sky_header_passes(500, 1500, unknown));
    DeepSkyFilter bright;
    bright.limits = {400, true, 600};
    EXPECT_TRUE(deep_sky_header_passes(650, 500, bright));
    EXPECT_FALSE(deep_sky_header_passes(550, 500, bright));
}

TEST(DeepSkyFile, StartSearchAndSelection) {
    TempDir dir;
    Bytes ngc = testing::header(300, 34, 200);
    for (int k = 0; k < 300; ++k)
    {
        testing::DeepSkyFields d;
        d.number = static_cast<std::int16_t>(k + 1);
        d.ra_6s = static_cast<std::int16_t>(14400 * k / 300);
        testing::append(ngc, testing::deep_sky_record(d));
    }
    dir.write("NGC.DAT", ngc);
    const pm::FileSearch search({dir.path()});
    DeepSkyFileSelection sel;
    ASSERT_TRUE(select_deep_sky_file(sel, 0, search));
    CatalogueStream s = open_catalogue_file(sel.data_path);
    for (int i = 0; i < 100; ++i) {
        const double ra = astro::two_pi * i / 100.0;
        const std::int64_t offset = find_deep_sky_start_offset(s, ra);
        ASSERT_EQ((offset - 8) % 32, 0);
        ASSERT_TRUE(s.seek(offset));
        DeepSkyRecord r;
        ASSERT_TRUE(read_deep_sky_record(s, r));
        // The record the scan starts at lies at or before the wanted right ascension.
        EXPECT_TRUE(offset == 8 || deep_sky_ra_rad(r.ra_6s) <= ra) << ra;
    }
    EXPECT_FALSE(select_deep_sky_file(sel, 2, search));  // DEEPSKY2.DAT missing
    EXPECT_EQ(sel.index, 0);
    EXPECT_EQ(sel.names_file, "NGC.NAM");
    dir.write("DeepSky2.dat", testing::header(0, 0, 0));
    ASSERT_TRUE(select_deep_sky_file(sel, 2, search));
    EXPECT_EQ(sel.reference_file, "DEEPSKY2.REF");
    EXPECT_FALSE(select_deep_sky_file(sel, 4, search));
    DeepSkyDatabases only2;
    only2.db_ngc = false;
    only2.db_deepsky2 = true;
    EXPECT_TRUE(deep_sky_file_enabled(2, only2));
    EXPECT_FALSE(deep_sky_file_enabled(0, only2));
}

}  // namespace
}  // namespace vespra::catalog
