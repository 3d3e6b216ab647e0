// Well-known objects read from the shipped catalogue files through the readers, the way a
// chart or an identification pass reads them (select, header test, start-record search,
// sequential scan of a right-ascension window, names and designations). Skipped when the
// files are absent.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "astro/constants.h"
#include "catalog/companion_files.h"
#include "catalog/deep_sky_catalog.h"
#include "catalog/object_key.h"
#include "catalog/star_catalog.h"

namespace vespra::catalog {
namespace {

const pm::FileSearch shipped({std::filesystem::path(VESPRA_SHIPPED_DATA_DIR)});

constexpr double deg = astro::degrees_to_radians;
constexpr double arcsec = astro::arcseconds_to_radians;

// Scans star file `index` over ra_rad +- 0.01 degree for the record with `number`.
std::optional<StarRecord> find_star(StarFileSelection& sel, int index, double ra_rad, std::int32_t number) {
    if (!select_star_file(sel, index, shipped)) return std::nullopt;
    CatalogueStream s = open_catalogue_file(sel.data_path);
    if (!s) return std::nullopt;
    const double from = ra_rad - 0.01 * deg, to = ra_rad + 0.01 * deg;
    if (!s.seek(find_start_offset(s, from, sel.record_length))) return std::nullopt;
    StarRecord r;
    while (read_star_record(s, sel.record_length, r)) {
        const double ra = star_ra_rad(r.ra_01s);
        if (ra > to) break;
        if (ra >= from && r.catalogue_number == number) return r;
    }
    return std::nullopt;
}

TEST(ShippedCatalogues, VegaIsBrightStar7001) {
    if (!shipped.find("YALE.DAT")) GTEST_SKIP() << "no YALE.DAT in data/";
    StarFileSelection sel;
    // alpha Lyr, J2000: 18h 36m 56.336s, +38 deg 47' 01.28", V 0.03.
    const double ra = 279.234733 * deg, dec = 38.783689 * deg;
    const std::optional<StarRecord> vega = find_star(sel, 0, ra, -7001);
    ASSERT_TRUE(vega.has_value());
    const astro::EquatorialPosition p = star_position(*vega);
    EXPECT_NEAR(p.ra_rad, ra, 1.0 * arcsec / std::cos(dec));  // 1" on the sky
    EXPECT_NEAR(p.dec_rad, dec, 1.0 * arcsec);
    EXPECT_NEAR(vega->magnitude_mag100, 3, 2);
    EXPECT_EQ(vega->spectral_class, 'A');
    EXPECT_EQ(star_key(vega->catalogue_number), "BS7001");
    EXPECT_EQ(read_name_line(sel.names_path, vega->name_line), "Vega");
    const DesignationLookup d = read_designation(sel, vega->designation_number);
    ASSERT_EQ(d.status, DesignationStatus::found);
    EXPECT_EQ(d.record.flamsteed_number(), 3);
    EXPECT_EQ(d.record.bayer_letter, 1);     // alpha
    EXPECT_EQ(d.record.constellation, 51);  // Lyr
}

TEST(ShippedCatalogues, PolarisInYaleAndSao) {
    if (!shipped.find("YALE.DAT")) GTEST_SKIP() << "no YALE.DAT in data/";
    StarFileSelection sel;
    // alpha UMi, J2000: 2h 31m 49.09s, +89 deg 15' 50.8", BS 424, SAO 308.
    const double ra = 37.954542 * deg, dec = 89.264109 * deg;
    const std::optional<StarRecord> yale = find_star(sel, 0, ra, -424);
    ASSERT_TRUE(yale.has_value());
    EXPECT_NEAR(star_position(*yale).dec_rad, dec, 1.0 * arcsec);
    EXPECT_EQ(read_name_line(sel.names_path, yale->name_line), "Polaris");
    const DesignationLookup d = read_designation(sel, yale->designation_number);
    EXPECT_EQ(d.record.bayer_letter, 1);
    EXPECT_EQ(d.record.constellation, 84);  // UMi

    if (!shipped.find("SAO1.DAT")) GTEST_SKIP() << "no SAO files in data/";
    std::optional<StarRecord> sao;
    for (int index = 4; index <= 9 && !sao; ++index) sao = find_star(sel, index, ra, 308);
    ASSERT_TRUE(sao.has_value());
    EXPECT_EQ(sel.record_length, 16);
    EXPECT_EQ(star_key(sao->catalogue_number), "S308");
    EXPECT_NEAR(star_position(*sao).dec_rad, dec, 1.0 * arcsec);
    EXPECT_EQ(sao->distance_pc, 32767);  // a short record has no distance
}

TEST(ShippedCatalogues, M31IsNgc224) {
    if (!shipped.find("NGC.DAT")) GTEST_SKIP() << "no NGC.DAT in data/";
    DeepSkyFileSelection sel;
    ASSERT_TRUE(select_deep_sky_file(sel, 0, shipped));
    CatalogueStream s = open_catalogue_file(sel.data_path);
    ASSERT_TRUE(s);
    // OpenNGC: NGC 224 at 00h 42m 44.3s (10.68479 deg), +41 deg 16' 09" (41.26906 deg).
    const double ra = 10.68479 * deg;
    ASSERT_TRUE(s.seek(find_deep_sky_start_offset(s, ra - 0.1 * deg)));
    std::optional<DeepSkyRecord> m31;
    DeepSkyRecord r;
    while (!m31 && read_deep_sky_record(s, r) && deep_sky_ra_rad(r.ra_6s) <= ra + 0.1 * deg)
        if (r.catalogue_number == 224) m31 = r;
    ASSERT_TRUE(m31.has_value());
    EXPECT_EQ(m31->alternative_designation(), "M 31");
    EXPECT_EQ(deep_sky_key(*m31), "NGC224");
    EXPECT_EQ(deep_sky_type(m31->type_code, DeepSkyFilter{}), 1);  // galaxy
    EXPECT_EQ(m31->constellation, 1);                              // And
    EXPECT_NEAR(deep_sky_position(*m31).dec_rad, 41.26906 * deg, 0.5 / 60.0 * deg);
    EXPECT_NEAR(m31->magnitude_mag10, 34, 2);  // V 3.4
    const std::optional<std::string> name = read_name_line(sel.names_path, m31->name_line);
    ASSERT_TRUE(name.has_value());
    EXPECT_NE(name->find("Andromeda"), std::string::npos) << *name;
}

}  // namespace
}  // namespace vespra::catalog
