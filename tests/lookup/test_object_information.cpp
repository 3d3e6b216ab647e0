// Information texts of real objects from the shipped catalogues, line for line, and the
// designation and deep-sky rules on small records.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "astro/constants.h"
#include "catalog/companion_files.h"
#include "catalog/constellations.h"
#include "lookup/find.h"
#include "lookup/object_information.h"
#include "lookup/object_query.h"
#include "pm/gpi/code_page_850.h"

namespace {

using namespace vespra;
using lookup::ObjectInformation;

// 2024 January 15, 21:00 UT, at 52:30 N, 13:24 E, 10 C and 1013.3 mbar, epoch J2000.
lookup::CatalogueTextContext berlin_evening() {
    lookup::CatalogueTextContext c;
    // Julian days begin at noon, so the fraction .375 stands for 9 hours after 12:00, which is
    // 21:00 UT. The altitudes and azimuths expected below hold for this instant and place alone; a
    // change to either moves those rows for every object in the table.
    c.chart.chart_jd = 2460325.375;
    c.chart.epoch_jd = astro::jd_j2000;
    c.chart.observer.latitude_rad = 52.5 * astro::degrees_to_radians;
    // Angles are stored in radians and entered here as decimal degrees, so 13:24 becomes 13 +
    // 24/60 = 13.4. East is positive. The temperature and pressure are not assigned here and come
    // from the defaults of the context.
    c.chart.observer.longitude_rad = 13.4 * astro::degrees_to_radians;
    return c;
}

// The directory is a compile-time macro and the only one searched, so the texts depend on the
// shipped data: a changed catalogue value needs a matching change in the expected rows.
pm::FileSearch shipped() { return pm::FileSearch({VESPRA_SHIPPED_DATA_DIR}); }

// Takes the same route as a typed search: the name is parsed into a query, the query is located in
// the catalogues, and the located object is turned into text. A failure in any of the three steps
// therefore shows up in the line-for-line test. The caller owns the message boxes and can check
// afterwards whether anything was reported.
ObjectInformation information_of(const std::string& name, pm::MessageBoxes& boxes) {
    std::string error;
    const std::optional<lookup::ObjectQuery> query = lookup::parse_object_query(name, error);
    EXPECT_TRUE(query) << error;
    const pm::FileSearch files = shipped();
    // Every star and deep-sky database is switched on, so whether a name is found does not hang on
    // a choice of catalogues.
    const lookup::LocatedObject found = lookup::locate_object(*query, catalog::StarDatabases{true, true, true, true, true},
                                                              catalog::DeepSkyDatabases{true, true, true, true}, files, boxes);
    // The solar-system table is left in its default state because the queries in this test name
    // stars and deep-sky objects; a query for a planet would need a computed table here.
    return lookup::information_of(found, berlin_evening(), astro::SolarSystemTable{}, files, boxes);
}

// One object of the line-for-line test: the text as a user would type it, the key expected for the
// object, and its rows in UTF-8.
struct Expected {
    const char* query;
    const char* key;
    // Entry 0 here is row 1 of the information. An entry left out of the initialiser would be a
    // null pointer, not an empty string, so blank rows are written out as "" up to the sixteenth.
    // Azimuths appear twice, at 15 degrees to the hour: Vega's 23:09:39.5 h is 23.161 h, times 15
    // gives 347.4 degrees.
    std::array<const char*, 16> rows;
};

// Vega, Polaris, Sirius; Albireo (a double star with a Bayer superscript); Mira (a
// variable marked "(v)"); BS 3 (variable letters) and BS 8 (a variable by number); M 31,
// M 42, M 1; IC 1613; the dark nebula B 33; NGC 2024 (magnitude unknown).
const Expected real_objects[] = {
    {"Vega", "BS7001", {
        "Name: 3 Alpha Lyr (v), Vega",
        "Catalogue: BS 7001",
        "",
        "Constellation: Lyra  (Lyr )",
        "English name: Lyre (Harp)",
        "National name: Leier",
        "Right Ascension: 18:36:56.3 h",
        "Declination: +38:47:01 °",
        "Magnitude: +0.03",
        "B-V Color Index: +0.00",
        "",
        "Distance: 8 parsec trig./spec.  ",
        "Spectral Class: A0,  Radial Velocity: Unknown",
        "Proper Motion: ",
        "R.A: +1.7 sec/century,  Dec: +29 sec/century",
        "Alt: +02:39:47°  -   Azm: 23:09:39.5 h ( 347.4 °)",
    }},
    {"Polaris", "BS424", {
        "Name: 1 Alpha UMi (v), Polaris",
        "Catalogue: BS 424",
        "",
        "Constellation: Ursa Minor  (UMi )",
        "English name: Little Dipper",
        "National name: Kleiner Bär",
        "Right Ascension:  2:31:49.1 h",
        "Declination: +89:15:51 °",
        "Magnitude: +1.97",
        "B-V Color Index: +0.64",
        "",
        "Distance: 133 parsec trig./spec.  ",
        "Spectral Class: F8,  Radial Velocity: Unknown",
        "Proper Motion: ",
        "R.A: +23.1 sec/century,  Dec: -1 sec/century",
        "Alt: +53:00:54°  -   Azm: 23:57:25.6 h ( 359.4 °)",
    }},
    {"Sirius", "BS2491", {
        "Name: 9 Alpha CMa, Sirius",
        "Catalogue: BS 2491",
        "",
        "Constellation: Canis Major  (CMa )",
        "English name: Great Dog",
        "National name: Großer Hund",
        "Right Ascension:  6:45:08.9 h",
        "Declination: -16:42:58 °",
        "Magnitude: -1.44",
        "B-V Color Index: +0.01",
        "",
        "Distance: 3 parsec trig./spec.  ",
        "Spectral Class: A1,  Radial Velocity: Unknown",
        "Proper Motion: ",
        "R.A: -3.8 sec/century,  Dec: -122 sec/century",
        "Alt: +19:00:01°  -   Azm: 10:45:41.0 h ( 161.4 °)",
    }},
    {"Albireo", "BS7417", {
        "Name: 6 Beta1 Cyg, Albireo",
        "Catalogue: BS 7417",
        "",
        "Constellation: Cygnus  (Cyg )",
        "English name: Swan",
        "National name: Schwan",
        "Right Ascension: 19:30:43.3 h",
        "Declination: +27:57:35 °",
        "Magnitude: +3.05",
        "B-V Color Index: +1.09",
        "",
        "Distance: 118 parsec trig./spec.  ",
        "Spectral Class: K3,  Radial Velocity: Unknown",
        "Proper Motion: ",
        "R.A: +0.0 sec/century,  Dec: +0 sec/century",
        "Alt: -04:50:05°  -   Azm: 22:15:42.9 h ( 333.9 °)",
    }},
    {"Mira", "BS681", {
        "Name: 68 Omicron Cet (v), Mira",
        "Catalogue: BS 681",
        "",
        "Constellation: Cetus  (Cet )",
        "English name: Whale",
        "National name: Walfisch",
        "Right Ascension:  2:19:20.8 h",
        "Declination: -02:58:39 °",
        "Magnitude: +6.47",
        "B-V Color Index: +0.97",
        "",
        "Distance: 92 parsec trig./spec.  ",
        "Spectral Class: M5,  Radial Velocity: Unknown",
        "Proper Motion: ",
        "R.A: +0.0 sec/century,  Dec: -24 sec/century",
        "Alt: +21:32:41°  -   Azm: 15:32:00.6 h ( 233.0 °)",
    }},
    {"BS 3", "BS3", {
        "Name: 33 BC Psc",
        "Catalogue: BS 3",
        "",
        "Constellation: Pisces  (Psc )",
        "English name: Fishes",
        "National name: Fische",
        "Right Ascension:  0:05:20.1 h",
        "Declination: -05:42:27 °",
        "Magnitude: +4.61",
        "B-V Color Index: +1.03",
        "",
        "Distance: 39 parsec trig./spec.  ",
        "Spectral Class: K0,  Radial Velocity: Unknown",
        "Proper Motion: ",
        "R.A: -0.1 sec/century,  Dec: +9 sec/century",
        "Alt: +01:07:16°  -   Azm: 17:19:43.1 h ( 259.9 °)",
    }},
    {"BS 8", "BS8", {
        "Name: V439 And",
        "Catalogue: BS 8",
        "",
        "Constellation: Andromeda  (And )",
        "English name: Andromeda",
        "National name: Andromeda",
        "Right Ascension:  0:06:36.8 h",
        "Declination: +29:01:17 °",
        "Magnitude: +6.07",
        "B-V Color Index: +0.75",
        "",
        "Distance: 14 parsec trig./spec.  ",
        "Spectral Class: G8,  Radial Velocity: Unknown",
        "Proper Motion: ",
        "R.A: +2.9 sec/century,  Dec: -18 sec/century",
        "Alt: +27:53:40°  -   Azm: 18:49:57.4 h ( 282.5 °)",
    }},
    {"M31", "NGC224", {
        "Name: Andromeda Galaxy",
        "Catalogue: NGC 224 , M 31",
        "Type: Galaxy",
        "Constellation: Andromeda  (And )",
        "English name: Andromeda",
        "National name: Andromeda",
        "Right Ascension:  0:42.7 h",
        "Declination: +41:16 °",
        "Magnitude: 3.4",
        "Size: 177.8 '  x  69.7 ' , Position angle: 35°",
        "Distance: 778 k parsec",
        "",
        "Altitude: +41:38:11°",
        "Azimuth: 19:08:41.5 h  ( 287.2° )",
        "",
        "",
    }},
    {"M42", "NGC1976", {
        "Name: Orion Nebula",
        "Catalogue: NGC 1976 , M 42",
        "Type: Nebula (bright)",
        "Constellation: Orion  (Ori )",
        "English name: Orion (Hunter)",
        "National name: Orion",
        "Right Ascension:  5:35.3 h",
        "Declination: -05:23 °",
        "Magnitude: 4.0",
        "Size: 90.0 '  x  60.0 ' ",
        "Distance: 412   parsec",
        "",
        "Altitude: +32:09:05°",
        "Azimuth: 11:55:44.3 h  ( 178.9° )",
        "",
        "",
    }},
    {"M1", "NGC1952", {
        "Name: Crab Nebula",
        "Catalogue: NGC 1952 , M 1",
        "Type: Diffuse nebula",
        "Constellation: Taurus  (Tau )",
        "English name: Bull",
        "National name: Stier",
        "Right Ascension:  5:34.5 h",
        "Declination: +22:01 °",
        "Magnitude: 8.4",
        "Size: 8.0 '  x  4.0 ' ",
        "Distance: 2000   parsec",
        "",
        "Altitude: +59:32:05°",
        "Azimuth: 11:54:21.0 h  ( 178.6° )",
        "",
        "",
    }},
    {"IC 1613", "IC1613", {
        "",
        "Catalogue: IC 1613 , C 51",
        "Type: Galaxy",
        "Constellation: Cetus  (Cet )",
        "English name: Whale",
        "National name: Walfisch",
        "Right Ascension:  1:04.8 h",
        "Declination: +02:07 °",
        "Magnitude: 9.2",
        "Size: 18.3 '  x  17.1 ' , Position angle: 50°",
        "Distance: 1610 k parsec",
        "",
        "Altitude: +15:49:09°",
        "Azimuth: 16:49:56.1 h  ( 252.5° )",
        "",
        "",
    }},
    {"B 33", "B33", {
        "",  // no common name: the Horsehead is outside the NGC and IC (data/SOURCES.md)
        "Catalogue: B 33",
        "Type: Dark nebula",
        "Constellation: Orion  (Ori )",
        "English name: Orion (Hunter)",
        "National name: Orion",
        "Right Ascension:  5:41.0 h",
        "Declination: -02:27 °",
        "Magnitude: Dark",
        "Size: 4.0 '  ",
        "Distance: Unknown",
        "",
        "Altitude: +35:02:54°",
        "Azimuth: 11:48:35.3 h  ( 177.1° )",
        "",
        "",
    }},
    {"NGC 2024", "NGC2024", {
        "",  // OpenNGC gives "Flame Nebula" to IC 434, and a name labels one object
        "Catalogue: NGC 2024 ",
        "Type: Cluster with nebulosity",
        "Constellation: Orion  (Ori )",
        "English name: Orion (Hunter)",
        "National name: Orion",
        "Right Ascension:  5:41.7 h",
        "Declination: -01:51 °",
        "Magnitude: Unknown",
        "Size: 30.0 '  x  30.0 ' ",
        "Distance: Unknown",
        "",
        "Altitude: +35:38:30°",
        "Azimuth: 11:47:37.9 h  ( 176.9° )",
        "",
        "",
    }},
};

TEST(ObjectInformation, RealObjectsLineForLine) {
    for (const Expected& e : real_objects) {
        // A new recorder for each object, so that a message raised for one is not counted against
        // the next.
        pm::RecordingMessageBoxes boxes;
        const ObjectInformation info = information_of(e.query, boxes);
        EXPECT_EQ(info.key, e.key) << e.query;
        // The information numbers its rows from 1 and the expected array from 0, hence the r - 1.
        // Row 0 is not compared. The rows are in code page 850 and are converted to UTF-8 first,
        // since the literals hold characters such as the degree sign and umlauts in UTF-8.
        for (int r = 1; r <= 16; ++r)
            EXPECT_EQ(pm::utf8_from_cp850(info.rows[static_cast<std::size_t>(r)]), e.rows[static_cast<std::size_t>(r - 1)])
                << e.query << " row " << r;
        // A box here would mean that building the text reported something, even if all the rows
        // happened to match.
        EXPECT_TRUE(boxes.shown.empty()) << e.query;
    }
}

// The line-for-line test compares after conversion to UTF-8. This one looks at the unconverted
// row, where the degree sign must be the single byte 0xF8 of code page 850 and not the two bytes
// it takes in UTF-8.
TEST(ObjectInformation, DegreeSignIsTheCodePageByte) {
    pm::RecordingMessageBoxes boxes;
    const ObjectInformation vega = information_of("Vega", boxes);
    EXPECT_EQ(vega.rows[8], "Declination: +38:47:01 \xF8");
}

// Builds a designation record from plain integers, narrowing each to the width of its field. An
// empty variable name and an ADS number of 0 mean that the star has none.
catalog::DesignationRecord designation(int flamsteed, int bayer, int constellation, int flags, const char* variable = "",
                                       int ads = 0) {
    catalog::DesignationRecord d;
    // Only the low eight bits fit here. A Flamsteed number above 255 needs flag 0x10 as well: 300
    // is stored as 44 with the flag adding 256.
    d.flamsteed_low = static_cast<std::uint8_t>(flamsteed);
    d.bayer_letter = static_cast<std::uint8_t>(bayer);
    d.constellation = static_cast<std::uint8_t>(constellation);
    d.flags = static_cast<std::uint8_t>(flags);
    d.variable_bytes[0] = static_cast<unsigned char>(variable[0]);
    // In an empty string index 0 is already the terminator and index 1 lies outside the array, so
    // the second character is read only when the first is not zero.
    d.variable_bytes[1] = static_cast<unsigned char>(variable[0] ? variable[1] : 0);
    d.ads_number = static_cast<std::int16_t>(ads);
    return d;
}

// Together the cases fix the order of the parts: Flamsteed number, Bayer letter with its
// superscript or the variable's letters, constellation, the (v) and (q) marks, then the ADS
// number. The comma before ADS appears only when something precedes it, and a record with nothing
// set gives an empty text.
TEST(ObjectInformation, DesignationTexts) {
    // Constellation numbers are looked up by abbreviation, so the cases do not depend on the order
    // of the table. The number 0 is kept for no constellation.
    const int andromeda = catalog::find_constellation("And");
    const int lyra = catalog::find_constellation("Lyr");
    // The flags in the cases are single bits: 0x01 is the superscript 1, 0x10 adds 256 to the
    // Flamsteed number, 0x40 gives (v) and 0x20 gives (q). The value 0x60 sets the last two
    // together, and the text then shows (v) before (q).
    struct Case {
        catalog::DesignationRecord record;
        const char* text;
    } cases[] = {
        {designation(21, 1, andromeda, 0), "21 Alpha And"},
        {designation(44, 0, andromeda, 0x10), "300 And"},                 // bit 4 adds 256
        {designation(0, 2, lyra, 0x01), "Beta1 Lyr"},                     // superscript
        {designation(0, 0, lyra, 0, "RR"), "RR Lyr"},
        {designation(0, 0, lyra, 0, "R "), "R Lyr"},                      // no second blank
        {designation(0, 0, 0, 0x40), "(v)"},                              // no constellation
        {designation(0, 1, lyra, 0x60, "", 12), "Alpha Lyr (v) (q), ADS 12"},
        {designation(0, 0, 0, 0, "", 7), "ADS 7"},
        {designation(0, 0, 0, 0), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(lookup::designation_text(c.record), c.text);
    // Flag 0x80 changes the meaning of the two variable bytes from letters to a number with the
    // low byte first: 0x4F + 256 * 0x01 = 79 + 256 = 335. The helper takes letters only, so the
    // bytes are set by hand afterwards.
    catalog::DesignationRecord numbered = designation(0, 0, lyra, 0x80);
    numbered.variable_bytes[0] = 0x4F;  // 335
    numbered.variable_bytes[1] = 0x01;
    EXPECT_EQ(lookup::designation_text(numbered), "V335 Lyr");
}

// Builds a deep-sky record in catalogue units. The sign of the number picks the catalogue,
// positive for NGC and negative for IC. Right ascension counts steps of 6 seconds of time, 600 to
// the hour, and declination counts arcminutes. Fields not assigned, such as magnitude and size,
// keep their defaults until a test sets them.
catalog::DeepSkyRecord deep_sky(std::int16_t number, char suffix, const char* alternative, std::int16_t ra_6s,
                                std::int16_t dec_arcmin) {
    catalog::DeepSkyRecord r;
    r.catalogue_number = number;
    r.suffix = suffix;
    // The designation field is copied up to ten characters and without a terminator; what is left
    // of it keeps the record's default bytes.
    for (int i = 0; i < 10 && alternative[i]; ++i) r.alternative[i] = alternative[i];
    r.ra_6s = ra_6s;
    r.dec_arcmin = dec_arcmin;
    r.type_code = 'G';
    r.constellation = 0;
    return r;
}

TEST(ObjectInformation, DeepSkyRowsOnSmallRecords) {
    pm::RecordingMessageBoxes boxes;
    // The search is given no directories, so the rows checked here do not depend on the shipped
    // catalogues.
    const pm::FileSearch files({});
    const catalog::DeepSkyFileSelection selection;
    const lookup::CatalogueTextContext context = berlin_evening();
    // IC 1613, suffix byte 0 and no designation: one blank in place of the suffix.
    ObjectInformation info = lookup::deep_sky_information(deep_sky(-1613, 0, "", 10, 120), selection, context, files, boxes);
    EXPECT_EQ(info.rows[2], "Catalogue: IC 1613 ");
    // The key drops both the blank after IC and the trailing one that row 2 keeps, and it uses the
    // number without its sign.
    EXPECT_EQ(info.key, "IC1613");
    // 5 h 59 min 57 s is shown as 6 h 00.0 min; -0:30 keeps its sign.
    catalog::DeepSkyRecord late = deep_sky(2000, 'a', "M 99", 0, -30);
    EXPECT_EQ(lookup::deep_sky_information(late, selection, context, files, boxes).rows[2], "Catalogue: NGC 2000a, M 99");
    // 3599 steps of 6 s are 21594 s, one step short of 6 h. That is 59.9 minutes, the largest
    // value the row can show before the hour changes.
    late.ra_6s = 3599;  // 5:59:54
    EXPECT_EQ(lookup::deep_sky_information(late, selection, context, files, boxes).rows[7], "Right Ascension:  5:59.9 h");
    // Precessed a year and a half on (about 4.6 s of time at 6 h on the equator), 5:59:54
    // shows as 5:59.98 minutes, which folds into 6 h 00.0 min.
    lookup::CatalogueTextContext later = context;
    // Only the epoch of the coordinates moves; the chart's date stays. At one decimal the 59.98
    // minutes round to 60.0, so the carry into the hour has to follow the rounding, or the row
    // would read 5:60.0.
    later.chart.epoch_jd = astro::jd_j2000 + 1.5 * 365.25;
    EXPECT_EQ(lookup::deep_sky_information(deep_sky(2000, ' ', "", 3599, 0), selection, later, files, boxes).rows[7],
              "Right Ascension:  6:00.0 h");
    // In whole degrees -30 arcminutes is 0, which cannot carry a minus sign, so the sign must be
    // taken from the full value before it is split into degrees and minutes.
    EXPECT_EQ(lookup::deep_sky_information(late, selection, context, files, boxes).rows[8], "Declination: -00:30 \xF8");
    // Without a constellation: the table's row 0, no national name.
    EXPECT_EQ(info.rows[4], "Constellation: Latin  ()");
    // Here info is still the text of IC 1613 from the start of the test, whose record has
    // constellation 0.
    EXPECT_EQ(info.rows[5], "English name: English");
    EXPECT_EQ(info.rows[6], "");
    // Magnitudes 255 and 0; no major axis.
    catalog::DeepSkyRecord faint = deep_sky(1, ' ', "", 0, 0);
    // 255 marks an unknown magnitude and must not be shown as 25.5, although the field counts
    // tenths.
    faint.magnitude_mag10 = 255;
    faint.major_axis_01arcmin = 0;
    info = lookup::deep_sky_information(faint, selection, context, files, boxes);
    EXPECT_EQ(info.rows[9], "Magnitude: Unknown");
    EXPECT_EQ(info.rows[10], "Size: Unknown ");
    // Zero likewise is a mark and not magnitude 0.0; the row reads the same as that of the dark
    // nebula B 33 in the table of real objects.
    faint.magnitude_mag10 = 0;
    EXPECT_EQ(lookup::deep_sky_information(faint, selection, context, files, boxes).rows[9], "Magnitude: Dark");
}

TEST(ObjectInformation, MissingCompanionFilesLeaveTheirPartOut) {
    // A star whose designation and names files are missing: message 216 for each, the
    // rest of the text is still built.
    pm::RecordingMessageBoxes boxes;
    catalog::StarFileSelection selection;
    selection.designation_path = "/nonexistent/YALE.CON";
    selection.names_path = "/nonexistent/YALE.NAM";
    catalog::StarRecord record;
    record.catalogue_number = -7001;
    // The record refers to a designation and to a name line, which sends the text builder to both
    // missing files and accounts for the two messages expected below.
    record.designation_number = 3;
    record.name_line = 2;
    const ObjectInformation info =
        lookup::star_information(record, selection, berlin_evening(), pm::FileSearch({}), boxes);
    // An ASSERT, because the next line indexes the list and must not run if it is empty.
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].string_id, 216);
    // The label stays even though neither the designation nor the name could be read.
    EXPECT_EQ(info.rows[1], "Name: ");
    EXPECT_EQ(info.rows[2], "Catalogue: BS 7001");
    // Magnitude and distance were never set in this record, and its default values read as
    // unknown. The blanks that end the distance row are part of the text and are compared too.
    EXPECT_EQ(info.rows[9], "Magnitude: Unknown");
    EXPECT_EQ(info.rows[12], "Distance: Unknown    ");
}

}  // namespace

namespace {

// The shipped object panels: every key of the reference lists has its panel, each panel
// starts with its title and offers the photo and notes areas; the constellations, the
// planets, the Sun and the Moon are all there.
TEST(ObjectPanels, ReferenceListsNameShippedPanels) {
    const std::filesystem::path data = VESPRA_SHIPPED_DATA_DIR;
    // Reads a whole panel into a string. A file that cannot be opened gives an empty string and no
    // error, so a missing panel fails the checks on its content below.
    auto panel = [&](const std::string& key) {
        std::ifstream in(data / "help" / (key + ".html"));
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    int listed = 0;
    for (const char* list : {"YALE.REF", "NGC.REF", "DEEPSKY1.REF", "DEEPSKY2.REF", "DEEPSKY3.REF"}) {
        std::ifstream in(data / list);
        // Each line is taken whole as a key and becomes a file name, so a blank line in a list
        // would count as a key and fail.
        for (std::string key; std::getline(in, key);) {
            ++listed;
            const std::string html = panel(key);
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a test for how the panel begins.
            EXPECT_EQ(html.rfind("<h1>", 0), 0u) << key;
            EXPECT_NE(html.find("panel:5701"), std::string::npos) << key;
            EXPECT_NE(html.find("panel:5700"), std::string::npos) << key;
        }
    }
    // A list that cannot be opened yields no keys, and its loop then checks nothing. The minimum
    // of 210 keys over all lists keeps the test from passing that way.
    EXPECT_GE(listed, 110 + 100);  // the Messier objects and the named bright stars
    // Numbering starts at 1 because 0 means no constellation, so the last number is included in
    // the loop.
    for (int n = 1; n <= catalog::constellation_count; ++n)
        EXPECT_FALSE(panel(std::string(catalog::constellation_key(n))).empty()) << catalog::constellation_key(n);
    for (const char* body : {"Mercury", "Venus", "Sun", "Neptune", "Uranus", "Saturn", "Jupiter", "Mars", "Pluto", "Moon"})
        EXPECT_EQ(panel(body).rfind(std::string("<h1>") + body + "</h1>", 0), 0u) << body;
    EXPECT_EQ(panel("Ori").rfind("<h1>Orion (Ori)</h1>", 0), 0u);
    // The link leads to the object's key while its text shows the Messier number. The same key is
    // expected for M42 in the table of real objects, so panels, links and information texts must
    // agree on its form.
    EXPECT_NE(panel("Ori").find("<a href=\"panel:NGC1976\">M 42</a>"), std::string::npos);
    // The identification's Text button: Vega's key stands in the reference list of YALE.
    EXPECT_TRUE(catalog::in_reference_list(data / "YALE.REF", "BS7001"));
    EXPECT_TRUE(catalog::in_reference_list(data / "NGC.REF", "NGC1976"));
}

}  // namespace
