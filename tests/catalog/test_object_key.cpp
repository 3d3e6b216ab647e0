// Object keys, constellation texts and Greek letters.
#include <gtest/gtest.h>

#include <cstring>

#include "catalog/constellations.h"
#include "catalog/deep_sky_catalog.h"
#include "catalog/object_key.h"

namespace vespra::catalog {
namespace {

// Checks the texts that objects are keyed by, and the lookups of constellations and Greek letters
// by number. The sign of a catalogue number picks the key's prefix, and zero means there is no
// number. What cannot be keyed gives an empty string instead of an error. No test needs a file or
// shares state with another.
TEST(ObjectKey, StarsByCatalogueNumber) {
    EXPECT_EQ(star_key(12345), "S12345");
    EXPECT_EQ(star_key(-2491), "BS2491");
    EXPECT_EQ(star_key(0), "");
    EXPECT_EQ(star_key(-8388608), "BS8388608");
}

TEST(ObjectKey, DeepSkyObjects) {
    struct Case {
        std::int16_t number;
        const char* alternative;
        const char* key;
    };
    // The cut to 7 comes after blanks and punctuation are dropped: "PK 064+05." becomes PK06405,
    // while cutting first would leave only PK064.
    const Case cases[] = {
        {224, "M 31", "NGC224"},     // the number wins over the alternative designation
        {-342, "", "IC342"},
        {0, "Mel 20    ", "Mel20"},  // blanks dropped
        {0, "M 31", "M31"},
        {0, "ABCDEFGHIJ", "ABCDEFG"},   // cut to 7
        {0, "PK 064+05.", "PK06405"},   // punctuation dropped
        {0, "  B 33", ""},              // a first blank means none
        {0, "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(deep_sky_key(c.number, c.alternative), c.key) << c.key;

    DeepSkyRecord r;
    r.catalogue_number = 224;
    r.suffix = 'a';
    EXPECT_EQ(deep_sky_key(r), "NGC224");  // keyed without the suffix
    EXPECT_EQ(deep_sky_suffix_shown('a'), 'a');
    EXPECT_EQ(deep_sky_suffix_shown('A'), ' ');
    EXPECT_EQ(deep_sky_suffix_shown('1'), ' ');
    // The number must be cleared first, or the key would still be NGC224 whatever the alternative
    // designation says.
    r.catalogue_number = 0;
    // Copies ten characters, padded with blanks, without the terminating null.
    std::memcpy(r.alternative, "Mel 20    ", 10);
    EXPECT_EQ(deep_sky_key(r), "Mel20");
}

TEST(ObjectKey, SolarSystemAndConstellations) {
    const char* bodies[] = {"", "Mercury", "Venus", "Sun", "Neptune", "Uranus", "Saturn",
                            "Jupiter", "Mars", "Pluto", "Moon", ""};
    // Numbers 0 and 11 lie just outside the bodies and give no key.
    for (int n = 0; n <= 11; ++n) EXPECT_EQ(solar_system_key(n), bodies[n]) << n;
    // The key drops the blank that ends the abbreviation "CMa " in the constellation table.
    EXPECT_EQ(constellation_object_key(29), "CMa");
    EXPECT_EQ(constellation_object_key(60), "Ori");
    EXPECT_EQ(constellation_object_key(0), "");
}

TEST(Constellations, NumberingFollowsTheProgramsOrder) {
    // The places where the numbering is not alphabetical, and both ends.
    struct Case {
        int n;
        const char* abbreviation;
        const char* latin;
        const char* english;
    };
    // Outside 1 to 88 the abbreviation is empty but the names read "Latin" and "English", so an
    // empty name cannot serve as the test for a bad number.
    const Case cases[] = {
        {1, "And ", "Andromeda", "Andromeda"},
        {20, "Cnc ", "Cancer", "Crab"},
        {26, "CrA ", "Corona Australis", "Southern Crown"},
        {29, "CMa ", "Canis Major", "Great Dog"},
        {31, "CVn ", "Canes Venatici", "Hunting Dogs"},
        {52, "LMi ", "Leo Minor", "Little Lion"},
        {67, "PsA ", "Piscis Austrinus", "Southern Fish"},
        {81, "TrA ", "Triangulum Australe", "Southern Triangle"},
        {84, "UMi ", "Ursa Minor", "Little Dipper"},
        {88, "Vul ", "Vulpecula", "Fox"},
        {0, "", "Latin", "English"},
        {89, "", "Latin", "English"},
        {-1, "", "Latin", "English"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(constellation_abbreviation(c.n), c.abbreviation) << c.n;
        EXPECT_EQ(constellation_latin_name(c.n), c.latin) << c.n;
        EXPECT_EQ(constellation_english_name(c.n), c.english) << c.n;
    }
    // Abbreviation, Latin name and English name are all accepted, and case and surrounding blanks
    // are ignored. No match gives 0, which no constellation has as its number.
    EXPECT_EQ(find_constellation("cma"), 29);
    EXPECT_EQ(find_constellation(" Lyra "), 51);
    EXPECT_EQ(find_constellation("Lyre (Harp)"), 51);
    EXPECT_EQ(find_constellation("Little Dipper"), 84);
    EXPECT_EQ(find_constellation("Xyz"), 0);
    EXPECT_EQ(find_constellation(""), 0);
}

TEST(GreekLetters, BothSpellings) {
    EXPECT_EQ(greek_letter_name(1), "Alpha");
    EXPECT_EQ(greek_letter_abbreviation(1), "alf");
    // Abbreviations are not the first three letters of the name: Delta is dlt and Theta is tht.
    EXPECT_EQ(greek_letter_abbreviation(4), "dlt");
    EXPECT_EQ(greek_letter_abbreviation(8), "tht");
    EXPECT_EQ(greek_letter_name(15), "Omicron");
    EXPECT_EQ(greek_letter_abbreviation(24), "omg");
    EXPECT_EQ(greek_letter_name(0), "");
    EXPECT_EQ(greek_letter_abbreviation(25), "");
}

}  // namespace
}  // namespace vespra::catalog
