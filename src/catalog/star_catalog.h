// The star catalogue files: the set of ten data files with their companions, the current
// star file, the star record, and the shared readers (start-record search, header test,
// record filter, designation records).
//
// Star record (little-endian; 30 bytes in YALE and STAR1-3, the first 16 bytes in SAO1-6):
//   0  int24   catalogue number: > 0 SAO number, < 0 minus the Bright Star number, 0 none
//   3  int24   right ascension, 0.1 s of time (0 .. 863 999), J2000
//   6  int24   declination, arcseconds (-324 000 .. +324 000), J2000
//   9  char    spectral class ('O', 'B', 'A' ...)
//  10  char    spectral subclass (usually a digit)
//  11  -       unused
//  12  int16   visual magnitude, 0.01 mag; 32 767 and 2 550 mean unknown (for display only:
//              the limit tests take them as ordinary faint values)
//  14  uint16  name line: 1-based line of the names file, 0 = no common name
//  16  uint16  designation number: 1-based record of the designation file, 0 = none
//  18  int16   proper motion in RA, 0.1 s of time per century; 32 767 unknown
//  20  int16   proper motion in Dec, arcseconds per century; 32 767 unknown
//  22  int16   colour index B-V, 0.01 mag; 32 767 unknown
//  24  int16   radial velocity, km/s, + receding; 32 767 unknown
//  26  int16   distance, parsecs; 32 767 unknown
//  28  char    distance note: 'c' trigonometric/spectroscopic, 'h' maximum, 'l' minimum,
//              other characters shown as they stand, 0 none
//  29  -       unused
// A short (16-byte) record reads as designation number 0, the five int16 fields 32 767 and
// distance note ' '.
//
// Designation record (".CON", 10 bytes; record n, 1-based, at byte (n - 1) * 10):
//   0  uint8   Flamsteed number, low 8 bits
//   1  uint8   Bayer letter 1..24 (alpha .. omega), 0 none
//   2  uint8   constellation 1..88, 0 = the record carries no designation text
//   3  uint8   flags: bits 0-3 Bayer superscript (0 none); bit 4 add 256 to the Flamsteed
//              number; bit 5 mark "(q)"; bit 6 mark "(v)"; bit 7 variable-star field is
//              a number
//   4  2 bytes variable-star designation: two letters (bit 7 clear; second may be blank)
//              or an int16 number shown as "V<number>" (bit 7 set); 0 none
//   6  int16   ADS double-star number, 0 none
//   8  -       unused
//
// Threads: the selection is a plain value owned by its caller; one pass at a time uses
// it. Nothing of a catalogue is kept in memory between passes.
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

inline constexpr int star_record_bytes_full = 30;
inline constexpr int star_record_bytes_short = 16;
inline constexpr int designation_record_bytes = 10;
inline constexpr std::int16_t star_magnitude_unknown = 32767;
inline constexpr std::int16_t star_magnitude_unknown_alt = 2550;
inline constexpr std::int16_t star_field_unknown = 32767;

// One entry of the star catalogue set.
struct StarCatalogueEntry {
    std::string_view data_file;         // "YALE.DAT"
    std::string_view names_file;        // "YALE.NAM"
    std::string_view designation_file;  // "YALE.CON"
    std::string_view reference_file;    // "YALE.REF"
    int record_length;                  // 30 or 16 bytes
};

inline constexpr int star_catalogue_count = 10;
// Index 0 YALE, 1-3 STAR1-STAR3, 4-9 SAO1-SAO6; always visited in index order.
extern const std::array<StarCatalogueEntry, star_catalogue_count> star_catalogue_set;

// The settings that enable the entries of the set (db_sao enables all six SAO files).
struct StarDatabases {
    bool db_yale = true;
    bool db_star1 = false;
    bool db_star2 = false;
    bool db_star3 = false;
    bool db_sao = false;
};
// True when the setting of entry `index` (0..9) is on; false for any other index.
bool star_file_enabled(int index, const StarDatabases& databases);

// The current star file: index, record length and the four file names, each also resolved
// through the file search when it was selected (a name that is found nowhere resolves to
// its path in the working directory, so opening it fails).
struct StarFileSelection {
    int index = 0;
    int record_length = star_record_bytes_full;
    std::string_view data_file = "YALE.DAT";
    std::string_view names_file = "YALE.NAM";
    std::string_view designation_file = "YALE.CON";
    std::string_view reference_file = "YALE.REF";
    std::filesystem::path data_path;  // empty until the first select_star_file
    std::filesystem::path names_path;
    std::filesystem::path designation_path;
    std::filesystem::path reference_path;
};

// Makes entry `index` (0..9) current. Index 0 succeeds without opening the data file.
// Any other index opens the data file as a test; when that fails (or the index is out of
// range) the selection is left unchanged and the call returns false. On success the
// names, resolved paths, index and record length are set and true is returned.
bool select_star_file(StarFileSelection& selection, int index, const pm::FileSearch& search);

// A star record decoded from its bytes.
struct StarRecord {
    std::int32_t catalogue_number = 0;  // > 0 SAO, < 0 minus BS number, 0 none
    std::int32_t ra_01s = 0;            // right ascension, 0.1 s of time, J2000
    std::int32_t dec_arcsec = 0;        // declination, arcseconds, J2000
    char spectral_class = ' ';
    char spectral_subclass = ' ';
    std::int16_t magnitude_mag100 = star_magnitude_unknown;  // visual magnitude, 0.01 mag
    std::uint16_t name_line = 0;           // 1-based line of the names file, 0 none
    std::uint16_t designation_number = 0;  // 1-based designation record, 0 none
    std::int16_t pm_ra_01s_per_century = star_field_unknown;
    std::int16_t pm_dec_arcsec_per_century = star_field_unknown;
    std::int16_t colour_index_mag100 = star_field_unknown;  // B-V
    std::int16_t radial_velocity_km_s = star_field_unknown;
    std::int16_t distance_pc = star_field_unknown;
    char distance_note = ' ';
};

// Decodes `record_length` (30 or 16) bytes; a 16-byte record gets the short-record values
// for the fields from offset 16 on.
StarRecord decode_star_record(const unsigned char* bytes, int record_length);

// Reads the next record of `record_length` bytes; false on a short read (the end of the
// scan), leaving `record` unchanged.
bool read_star_record(CatalogueStream& stream, int record_length, StarRecord& record);

// J2000 right ascension [0, 2 pi) (for fields in range) and declination, radians:
// ra = field * 2 pi / 864 000, dec = field * pi / 648 000.
astro::EquatorialPosition star_position(const StarRecord& record);
double star_ra_rad(std::int32_t ra_01s);

// True when the magnitude (0.01 mag) is shown as unknown (32 767 or 2 550).
bool star_magnitude_is_unknown(std::int16_t magnitude_mag100);

// The byte offset at which a sequential scan for right ascensions >= ra_rad (0 <= ra_rad
// < 2 pi) starts: reads the count N at offset 0, jumps to the estimated record
// e = trunc((N - 1) * 0.96 * ra / 2 pi) (offset 8 when e <= 0) and steps back by
// max(1, trunc(N * 0.02)) records until a record with right ascension <= ra_rad is read
// (its offset is returned) or e would become negative (offset 8). The result may lie up to
// one step before the first wanted record; scanners test every record. A file whose count
// cannot be read, or whose records end before the estimate (shorter than its header
// claims), gives offset 8 or the offset of a record that exists, never one past the end.
std::int64_t find_start_offset(CatalogueStream& stream, double ra_rad, int record_length);

// The header test: the file is scanned when the faint limit is greater than the brightest
// magnitude, or, with the bright limit on, when second_bound <= bright limit <= brightest.
bool file_may_have_visible_stars(std::int16_t brightest_mag100, std::int16_t second_bound_mag100,
                                 const MagnitudeLimits& limits);

// The record filter on the star's magnitude (0.01 mag, compared as int16): fails when the
// magnitude exceeds the faint limit, or when the bright limit is on and the magnitude is
// below it. With the proper-motion setting on, a scanner makes the faint-limit test only
// after the space motion has corrected the magnitude (the two halves are given apart).
bool star_passes_faint_limit(std::int16_t magnitude_mag100, const MagnitudeLimits& limits);
bool star_passes_bright_limit(std::int16_t magnitude_mag100, const MagnitudeLimits& limits);
bool star_record_passes(std::int16_t magnitude_mag100, const MagnitudeLimits& limits);

// A designation record decoded from its 10 bytes.
struct DesignationRecord {
    std::uint8_t flamsteed_low = 0;
    std::uint8_t bayer_letter = 0;   // 1..24 alpha..omega, 0 none
    std::uint8_t constellation = 0;  // 1..88, 0 = no designation text
    std::uint8_t flags = 0;
    unsigned char variable_bytes[2] = {0, 0};  // two letters, or an int16 (flag bit 7)
    std::int16_t ads_number = 0;               // 0 none

    // Flamsteed number: byte 0 plus 256 when flag bit 4 is set; 0 = none.
    int flamsteed_number() const { return flamsteed_low + ((flags & 0x10) ? 256 : 0); }
    bool has_flamsteed() const { return flamsteed_low != 0 || (flags & 0x10) != 0; }
    int bayer_superscript() const { return flags & 0x0F; }
    bool mark_q() const { return (flags & 0x20) != 0; }
    bool mark_v() const { return (flags & 0x40) != 0; }
    bool variable_is_number() const { return (flags & 0x80) != 0; }
    // "RR", "R " (two letters as stored), "V335" (a number), "" when none.
    std::string variable_star_text() const;
};

DesignationRecord decode_designation_record(const unsigned char* bytes);

enum class DesignationStatus {
    found,         // the record was read
    none,          // designation number 0, or the record lies past the end (no message)
    file_missing,  // the designation file cannot be opened (the caller shows message 216)
};
struct DesignationLookup {
    DesignationStatus status = DesignationStatus::none;
    DesignationRecord record;
};

// Opens the designation file of the selection, reads record n (1-based) and closes it.
DesignationLookup read_designation(const StarFileSelection& selection, std::uint32_t n);
// The same for a designation file given by path.
DesignationLookup read_designation(const std::filesystem::path& designation_file, std::uint32_t n);

}  // namespace vespra::catalog
