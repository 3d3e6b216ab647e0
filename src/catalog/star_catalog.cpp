/*
 * Selects one star data file with its companions and supplies the steps of a scan over it. A
 * caller picks an entry with select_star_file, lets file_may_have_visible_stars judge the file by
 * its magnitude bounds, starts at find_start_offset and reads on with read_star_record, filtering
 * by magnitude. The record length in the selection decides how many bytes are read and decoded.
 * Designations are fetched separately by record number, with the file opened and closed per
 * lookup.
 */
#include "catalog/star_catalog.h"

#include <cmath>
#include <cstdio>

#include "astro/constants.h"
#include "catalog/start_offset_search.h"

namespace vespra::catalog {

// The order matters: star_file_enabled and the index 0 case of select_star_file rely on these
// positions. The names are literals, so the views copied into a selection stay valid.
const std::array<StarCatalogueEntry, star_catalogue_count> star_catalogue_set{{
    {"YALE.DAT", "YALE.NAM", "YALE.CON", "YALE.REF", star_record_bytes_full},
    {"STAR1.DAT", "STAR1.NAM", "STAR1.CON", "STAR1.REF", star_record_bytes_full},
    {"STAR2.DAT", "STAR2.NAM", "STAR2.CON", "STAR2.REF", star_record_bytes_full},
    {"STAR3.DAT", "STAR3.NAM", "STAR3.CON", "STAR3.REF", star_record_bytes_full},
    {"SAO1.DAT", "SAO1.NAM", "SAO1.CON", "SAO1.REF", star_record_bytes_short},
    {"SAO2.DAT", "SAO2.NAM", "SAO2.CON", "SAO2.REF", star_record_bytes_short},
    {"SAO3.DAT", "SAO3.NAM", "SAO3.CON", "SAO3.REF", star_record_bytes_short},
    {"SAO4.DAT", "SAO4.NAM", "SAO4.CON", "SAO4.REF", star_record_bytes_short},
    {"SAO5.DAT", "SAO5.NAM", "SAO5.CON", "SAO5.REF", star_record_bytes_short},
    {"SAO6.DAT", "SAO6.NAM", "SAO6.CON", "SAO6.REF", star_record_bytes_short},
}};

bool star_file_enabled(int index, const StarDatabases& databases) {
    switch (index) {
        case 0: return databases.db_yale;
        case 1: return databases.db_star1;
        case 2: return databases.db_star2;
        case 3: return databases.db_star3;
        // Indexes 4 to 9 share the SAO switch; anything outside 0 to 9 is off.
        default: return index >= 4 && index <= 9 && databases.db_sao;
    }
}

bool select_star_file(StarFileSelection& selection, int index, const pm::FileSearch& search) {
    if (index < 0 || index >= star_catalogue_count) return false;
    const StarCatalogueEntry& entry = star_catalogue_set[static_cast<std::size_t>(index)];
    std::filesystem::path data_path = search.resolve(entry.data_file);
    // Entry 0 is selected without a test, so a missing file shows up only when it is opened later.
    if (index != 0) {
        CatalogueStream test = open_catalogue_file(data_path);
        if (!test) return false;  // the previous selection stays current
    }
    // Nothing is written before the test has passed, so a failed call cannot leave a mix of two
    // entries.
    selection.index = index;
    selection.record_length = entry.record_length;
    selection.data_file = entry.data_file;
    selection.names_file = entry.names_file;
    selection.designation_file = entry.designation_file;
    selection.reference_file = entry.reference_file;
    selection.data_path = std::move(data_path);
    selection.names_path = search.resolve(entry.names_file);
    selection.designation_path = search.resolve(entry.designation_file);
    selection.reference_path = search.resolve(entry.reference_file);
    return true;
}

StarRecord decode_star_record(const unsigned char* b, int record_length) {
    StarRecord r;
    r.catalogue_number = decode_int24(b + 0);
    r.ra_01s = decode_int24(b + 3);
    r.dec_arcsec = decode_int24(b + 6);
    r.spectral_class = static_cast<char>(b[9]);
    r.spectral_subclass = static_cast<char>(b[10]);
    r.magnitude_mag100 = decode_int16(b + 12);
    r.name_line = decode_uint16(b + 14);
    // A short record ends after byte 15; the fields from offset 16 on then keep the defaults of
    // StarRecord, and no byte beyond the record is touched.
    if (record_length >= star_record_bytes_full) {
        r.designation_number = decode_uint16(b + 16);
        r.pm_ra_01s_per_century = decode_int16(b + 18);
        r.pm_dec_arcsec_per_century = decode_int16(b + 20);
        r.colour_index_mag100 = decode_int16(b + 22);
        r.radial_velocity_km_s = decode_int16(b + 24);
        r.distance_pc = decode_int16(b + 26);
        r.distance_note = static_cast<char>(b[28]);
    }
    return r;
}

bool read_star_record(CatalogueStream& stream, int record_length, StarRecord& record) {
    unsigned char b[star_record_bytes_full];
    // Lengths other than 16 are taken as 30, so the read cannot exceed the buffer.
    const int length = record_length == star_record_bytes_short ? star_record_bytes_short
                                                                 : star_record_bytes_full;
    if (!stream.read_exact(b, static_cast<std::size_t>(length))) return false;
    record = decode_star_record(b, length);
    return true;
}

// A day holds 864 000 tenths of a second: 432 000 (12 h) gives pi.
double star_ra_rad(std::int32_t ra_01s) { return ra_01s * astro::two_pi / 864000.0; }

astro::EquatorialPosition star_position(const StarRecord& record) {
    // Half a turn is 648 000 arcseconds, so 324 000 (+90 degrees) gives pi / 2.
    return {star_ra_rad(record.ra_01s), record.dec_arcsec * astro::pi / 648000.0};
}

bool star_magnitude_is_unknown(std::int16_t m) {
    return m == star_magnitude_unknown || m == star_magnitude_unknown_alt;
}

std::int64_t find_start_offset(CatalogueStream& stream, double ra_rad, int record_length) {
    if (record_length != star_record_bytes_short) record_length = star_record_bytes_full;
    // The search compares right ascensions alone, so the callback decodes just the three bytes at
    // offset 3.
    return detail::start_offset_search(stream, ra_rad, record_length,
                               [](const unsigned char* b) { return star_ra_rad(decode_int24(b + 3)); });
}

bool file_may_have_visible_stars(std::int16_t brightest, std::int16_t second_bound,
                                 const MagnitudeLimits& limits) {
    if (limits.star_limit_mag100 > brightest) return true;
    return limits.bright_limit_on && second_bound <= limits.bright_limit_mag100 &&
           limits.bright_limit_mag100 <= brightest;
}

bool star_passes_faint_limit(std::int16_t m, const MagnitudeLimits& limits) {
    return m <= limits.star_limit_mag100;
}

bool star_passes_bright_limit(std::int16_t m, const MagnitudeLimits& limits) {
    // The limit itself passes: at -200 a star of -200 is kept and one of -201 is left out.
    return !(limits.bright_limit_on && m < limits.bright_limit_mag100);
}

bool star_record_passes(std::int16_t m, const MagnitudeLimits& limits) {
    return star_passes_faint_limit(m, limits) && star_passes_bright_limit(m, limits);
}

std::string DesignationRecord::variable_star_text() const {
    if (variable_is_number()) {
        const std::int16_t v = decode_int16(variable_bytes);
        if (v == 0) return {};
        return "V" + std::to_string(v);
    }
    // A zero first byte means no letters; a zero second byte is dropped, while a stored blank is
    // kept, as in "R ".
    if (variable_bytes[0] == 0) return {};
    std::string s(1, static_cast<char>(variable_bytes[0]));
    if (variable_bytes[1] != 0) s.push_back(static_cast<char>(variable_bytes[1]));
    return s;
}

DesignationRecord decode_designation_record(const unsigned char* b) {
    DesignationRecord d;
    d.flamsteed_low = b[0];
    d.bayer_letter = b[1];
    d.constellation = b[2];
    d.flags = b[3];
    d.variable_bytes[0] = b[4];
    d.variable_bytes[1] = b[5];
    d.ads_number = decode_int16(b + 6);
    return d;
}

DesignationLookup read_designation(const std::filesystem::path& designation_file, std::uint32_t n) {
    DesignationLookup result;
    if (n == 0) return result;  // no designation: the file is not opened
    std::FILE* f = pm::open_regular_file(designation_file);
    if (!f) {
        result.status = DesignationStatus::file_missing;
        return result;
    }
    unsigned char b[designation_record_bytes];
    // n is at least 1 here, so n - 1 cannot wrap, and the cast makes the product an off_t instead
    // of a 32-bit unsigned value; record 3 starts at byte 20. A failed seek or a short read leaves
    // the status at none.
    if (fseeko(f, static_cast<off_t>(n - 1) * designation_record_bytes, SEEK_SET) == 0 &&
        std::fread(b, 1, sizeof b, f) == sizeof b) {
        result.status = DesignationStatus::found;
        result.record = decode_designation_record(b);
    }
    std::fclose(f);
    return result;
}

DesignationLookup read_designation(const StarFileSelection& selection, std::uint32_t n) {
    // A selection that select_star_file has not filled yet has no resolved path; the bare name is
    // then opened relative to the working directory.
    return read_designation(selection.designation_path.empty()
                                ? std::filesystem::path(selection.designation_file)
                                : selection.designation_path,
                            n);
}

}  // namespace vespra::catalog
