// The deep-sky catalogue files: the set of four data files with their companions, the
// current deep-sky file, the 32-byte deep-sky record, its type codes, the start-record
// search and the header and record filters. The header, the shared stream buffer, the
// names file and reference list are those of the star files (catalogue_file.h,
// companion_files.h).
//
// Deep-sky record (32 bytes, little-endian):
//   0  int16    catalogue number: > 0 NGC, < 0 minus the IC number, 0 none (known by the
//               alternative designation)
//   2  char     number suffix: a lower-case letter after the number (shown only then)
//   3  char[10] alternative designation, blank-padded ("M 31"); first char blank = none
//  13  -        unused
//  14  int16    right ascension, units of 6 s of time (0 .. 14 399), J2000
//  16  int16    declination, arcminutes (-5 400 .. +5 400), J2000
//  18  int16    major axis, 0.1 arcmin; 0 = size unknown
//  20  int16    minor axis, 0.1 arcmin; 0 = not given
//  22  int16    position angle, degrees; 32 767 = not given
//  24  uint8    magnitude, 0.1 mag (1 .. 254); 0 = dark object; 255 = unknown
//  25  char     type code (deep_sky_type)
//  26  uint16   distance in the unit of the next byte; 0 = unknown
//  28  char     distance unit prefix, printed before "parsec" ('k' kiloparsec)
//  29  uint8    constellation 1..88
//  30  uint16   name line: 1-based line of the names file, 0 none
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "astro/frames.h"
#include "catalog/catalogue_file.h"
#include "catalog/magnitude_limits.h"
#include "pm/dos/file_search.h"

namespace vespra::catalog {

inline constexpr int deep_sky_record_bytes = 32;
inline constexpr std::uint8_t deep_sky_magnitude_dark = 0;
inline constexpr std::uint8_t deep_sky_magnitude_unknown = 255;
inline constexpr std::int16_t deep_sky_pa_unknown = 32767;

struct DeepSkyCatalogueEntry {
    std::string_view data_file;       // "NGC.DAT"
    std::string_view names_file;      // "NGC.NAM"
    std::string_view reference_file;  // "NGC.REF"
};

inline constexpr int deep_sky_catalogue_count = 4;
// Index 0 NGC, 1-3 DEEPSKY1-DEEPSKY3; visited in index order.
extern const std::array<DeepSkyCatalogueEntry, deep_sky_catalogue_count> deep_sky_catalogue_set;

struct DeepSkyDatabases {
    bool db_ngc = true;
    bool db_deepsky1 = false;
    bool db_deepsky2 = false;
    bool db_deepsky3 = false;
};
bool deep_sky_file_enabled(int index, const DeepSkyDatabases& databases);

// The current deep-sky file (names as in the set, and resolved through the file search).
struct DeepSkyFileSelection {
    int index = 0;
    std::string_view data_file = "NGC.DAT";
    std::string_view names_file = "NGC.NAM";
    std::string_view reference_file = "NGC.REF";
    std::filesystem::path data_path;  // empty until the first select_deep_sky_file
    std::filesystem::path names_path;
    std::filesystem::path reference_path;
};

// As select_star_file: index 0 is selected without a check; indices 1-3 open the data
// file as a test and leave the selection unchanged (returning false) when that fails.
bool select_deep_sky_file(DeepSkyFileSelection& selection, int index, const pm::FileSearch& search);

struct DeepSkyRecord {
    std::int16_t catalogue_number = 0;  // > 0 NGC, < 0 minus IC, 0 none
    char suffix = ' ';
    char alternative[10] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::int16_t ra_6s = 0;            // right ascension, units of 6 s of time, J2000
    std::int16_t dec_arcmin = 0;       // declination, arcminutes, J2000
    std::int16_t major_axis_01arcmin = 0;
    std::int16_t minor_axis_01arcmin = 0;
    std::int16_t position_angle_deg = deep_sky_pa_unknown;
    std::uint8_t magnitude_mag10 = deep_sky_magnitude_unknown;  // 0.1 mag; 0 dark; 255 unknown
    char type_code = '?';
    std::uint16_t distance = 0;        // in the unit of distance_prefix; 0 unknown
    char distance_prefix = ' ';        // printed between the number and "parsec"
    std::uint8_t constellation = 0;    // 1..88
    std::uint16_t name_line = 0;       // 1-based line of the names file, 0 none

    // The alternative designation without its trailing blanks; "" when none.
    std::string_view alternative_designation() const;
};

DeepSkyRecord decode_deep_sky_record(const unsigned char* bytes);
// Reads the next 32-byte record; false on a short read, leaving `record` unchanged.
bool read_deep_sky_record(CatalogueStream& stream, DeepSkyRecord& record);

// J2000 right ascension (field * 2 pi / 14 400) and declination (field * pi / 10 800).
astro::EquatorialPosition deep_sky_position(const DeepSkyRecord& record);
double deep_sky_ra_rad(std::int16_t ra_6s);

// The settings that select the deep-sky types and magnitudes shown.
struct DeepSkyFilter {
    MagnitudeLimits limits;
    bool dso_galaxies = true;
    bool dso_nebulae = true;
    bool dso_open_clusters = true;
    bool dso_globular_clusters = true;
    bool dso_asterisms = true;
    bool dso_dark_nebulae = false;
    bool dso_unknown_magnitude = false;
    bool dso_unknown_type = false;
};

inline constexpr int deep_sky_type_count = 24;
// The type number 1..24 of a type code regardless of the settings; 0 for a code not in
// the table.
int deep_sky_type_of_code(char code);
// The type number of a code with the settings applied: 0 when the code is not in the table
// or the type's setting is off (such a record is neither drawn nor identified).
int deep_sky_type(char code, const DeepSkyFilter& filter);
// The text of type number 1..24 ("Galaxy" ...); "" for 0 and out of range.
std::string_view deep_sky_type_text(int type_number);

// As find_start_offset with a record length of 32 and the deep-sky right ascension.
std::int64_t find_deep_sky_start_offset(CatalogueStream& stream, double ra_rad);

// The header test: scanned when the faint limit is greater than the brightest magnitude,
// or dark nebulae or unknown magnitudes are on; otherwise only with the bright limit on and
// second_bound <= bright limit <= brightest.
bool deep_sky_header_passes(std::int16_t brightest_mag100, std::int16_t second_bound_mag100,
                            const DeepSkyFilter& filter);
// The record filter: a known type that is shown, and a magnitude that passes (1..254
// within the limits, in 0.01 mag as m * 10; 0 only with dark nebulae on; 255 only with
// unknown magnitudes on).
bool deep_sky_record_passes(const DeepSkyRecord& record, const DeepSkyFilter& filter);

// The suffix as shown after the number: the letter when it is a lower-case letter, else a
// blank.
char deep_sky_suffix_shown(char suffix);

}  // namespace vespra::catalog
