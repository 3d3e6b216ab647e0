// The information texts of stars and deep-sky objects: the rows of the identification
// window built from the catalogue record, the names, designation and national-name files,
// with the object key that names the object's notes, photo and descriptive text. Texts
// are code page 850 (the degree sign is the byte 0xF8). The solar-system texts are in
// solar_system_info.h; both fill the same sixteen rows.
//
// Star rows: 1 name and designation, 2 catalogue, 4-6 constellation (from the designation
// record), 7 right ascension, 8 declination, 9 magnitude, 10 colour index, 12 distance,
// 13 spectral class and radial velocity, 14-15 proper motion, 16 altitude and azimuth.
// Deep-sky rows: 1 common name, 2 catalogue, 3 type, 4-6 constellation, 7 right
// ascension, 8 declination, 9 magnitude, 10 size, 11 distance, 13 altitude, 14 azimuth.
#pragma once

#include <filesystem>
#include <string>

#include "catalog/deep_sky_catalog.h"
#include "catalog/star_catalog.h"
#include "lookup/solar_system_info.h"
#include "pm/dos/file_search.h"
#include "pm/win/message_box.h"

namespace vespra::lookup {

inline constexpr int msg_star_companion_missing = 216;  // designation or names file
inline constexpr int msg_deep_sky_names_missing = 218;

// What kind of object an information text describes (the identification's `found_kind`).
enum class FoundKind { nothing = 0, solar_system = 1, star = 2, deep_sky = 3 };

struct ObjectInformation {
    FoundKind kind = FoundKind::nothing;
    std::string key;       // notes, photo and help-panel key; "" when the object has none
    InformationRows rows;  // rows 1..16; empty rows are drawn as nothing
    // The position shown: right ascension and declination of the chart epoch, radians.
    double ra_rad = 0.0;
    double dec_rad = 0.0;
    // The reference list of the file the object came from (stars and deep-sky objects),
    // which decides whether its descriptive text exists.
    std::filesystem::path reference_path;
};

// Where a text's positions are shown: the instant, epoch and observer, and whether the
// catalogue positions are moved by their proper motion to the chart instant first.
struct CatalogueTextContext {
    InformationContext chart;
    bool proper_motion = false;
    pm::WindowId owner = 0;  // owner of the messages 216 and 218
};

// The designation text of a designation record: "21 Alpha And", "Alpha Lyr", "RR Lyr",
// "V335 Ori", with "(v)", "(q)" and "ADS <n>" marks; "" when the record carries nothing.
std::string designation_text(const catalog::DesignationRecord& record);

// Rows 4-6 of constellation n (0..88; 0 gives "Latin" and "English" and no national
// name): the Latin name with the stored abbreviation, the English name, and line n of
// "VESPRA.CON" when that file can be read.
void fill_constellation_rows(int n, const pm::FileSearch& files, InformationRows& rows);

// The text of a star of the current star file. Its J2000 position is moved by proper
// motion when the context says so and precessed to the chart epoch. A missing
// designation or names file shows message 216 and leaves that part out.
ObjectInformation star_information(const catalog::StarRecord& record,
                                   const catalog::StarFileSelection& selection,
                                   const CatalogueTextContext& context, const pm::FileSearch& files,
                                   pm::MessageBoxes& messages);

// The text of a deep-sky object of the current deep-sky file (positions precessed to the
// chart epoch, never moved by proper motion). A missing names file shows message 218.
ObjectInformation deep_sky_information(const catalog::DeepSkyRecord& record,
                                       const catalog::DeepSkyFileSelection& selection,
                                       const CatalogueTextContext& context, const pm::FileSearch& files,
                                       pm::MessageBoxes& messages);

// The chart-epoch position of a star record: moved by proper motion to the chart instant
// when asked, then precessed from J2000 to the epoch.
astro::EquatorialPosition star_chart_position(const catalog::StarRecord& record, const InformationContext& context,
                                              bool proper_motion);
// The chart-epoch position of a deep-sky record.
astro::EquatorialPosition deep_sky_chart_position(const catalog::DeepSkyRecord& record,
                                                  const InformationContext& context);

}  // namespace vespra::lookup
