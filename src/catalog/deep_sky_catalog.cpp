/*
 * Selects one of four deep-sky data files, decodes its fixed-length records and decides by type
 * and magnitude which of them are shown. A selection resolves the file paths; records are then
 * read from a stream that the caller passes in, at its current position. The filters work in two
 * stages: deep_sky_header_passes judges a whole file from two magnitudes, and
 * deep_sky_record_passes judges a single decoded record. Type codes lead through one table to a
 * number, a text and the group that ties them to a setting. The functions share nothing but
 * constant tables.
 */
#include "catalog/deep_sky_catalog.h"

#include <cstring>

#include "astro/constants.h"
#include "catalog/start_offset_search.h"

namespace vespra::catalog {

// The order is fixed by other code: deep_sky_file_enabled pairs each index with its setting, and
// select_deep_sky_file treats index 0 specially.
const std::array<DeepSkyCatalogueEntry, deep_sky_catalogue_count> deep_sky_catalogue_set{{
    {"NGC.DAT", "NGC.NAM", "NGC.REF"},
    {"DEEPSKY1.DAT", "DEEPSKY1.NAM", "DEEPSKY1.REF"},
    {"DEEPSKY2.DAT", "DEEPSKY2.NAM", "DEEPSKY2.REF"},
    {"DEEPSKY3.DAT", "DEEPSKY3.NAM", "DEEPSKY3.REF"},
}};

bool deep_sky_file_enabled(int index, const DeepSkyDatabases& databases) {
    switch (index) {
        case 0: return databases.db_ngc;
        case 1: return databases.db_deepsky1;
        case 2: return databases.db_deepsky2;
        case 3: return databases.db_deepsky3;
        default: return false;
    }
}

// The selection is written only after the range check and the test opening have succeeded, so a
// false return never leaves it half changed. The name views refer to literals in the constant set
// and stay valid.
bool select_deep_sky_file(DeepSkyFileSelection& selection, int index, const pm::FileSearch& search) {
    if (index < 0 || index >= deep_sky_catalogue_count) return false;
    const DeepSkyCatalogueEntry& entry = deep_sky_catalogue_set[static_cast<std::size_t>(index)];
    std::filesystem::path data_path = search.resolve(entry.data_file);
    if (index != 0) {
        CatalogueStream test = open_catalogue_file(data_path);
        if (!test) return false;  // the previous selection stays current
    }
    selection.index = index;
    selection.data_file = entry.data_file;
    selection.names_file = entry.names_file;
    selection.reference_file = entry.reference_file;
    selection.data_path = std::move(data_path);
    selection.names_path = search.resolve(entry.names_file);
    selection.reference_path = search.resolve(entry.reference_file);
    return true;
}

// The result is a view into this record, so it must not outlive the record or be kept while the
// record is overwritten. "M 31" followed by six blanks gives the four characters "M 31".
std::string_view DeepSkyRecord::alternative_designation() const {
    if (alternative[0] == ' ' || alternative[0] == '\0') return {};
    std::size_t n = sizeof alternative;
    while (n > 0 && (alternative[n - 1] == ' ' || alternative[n - 1] == '\0')) --n;
    std::string_view s(alternative, n);
    // A NUL inside the field ends the text as in a C string, so bytes left behind it do not show.
    if (const std::size_t nul = s.find('\0'); nul != std::string_view::npos) s = s.substr(0, nul);
    return s;
}

// The caller must supply 32 readable bytes. Fields are picked by byte offset instead of copying
// the struct whole, so the padding and member order of DeepSkyRecord do not matter. Values are
// taken as stored, without a range check.
DeepSkyRecord decode_deep_sky_record(const unsigned char* b) {
    DeepSkyRecord r;
    r.catalogue_number = decode_int16(b + 0);
    r.suffix = static_cast<char>(b[2]);
    std::memcpy(r.alternative, b + 3, sizeof r.alternative);
    r.ra_6s = decode_int16(b + 14);
    r.dec_arcmin = decode_int16(b + 16);
    r.major_axis_01arcmin = decode_int16(b + 18);
    r.minor_axis_01arcmin = decode_int16(b + 20);
    r.position_angle_deg = decode_int16(b + 22);
    r.magnitude_mag10 = b[24];
    r.type_code = static_cast<char>(b[25]);
    r.distance = decode_uint16(b + 26);
    r.distance_prefix = static_cast<char>(b[28]);
    r.constellation = b[29];
    r.name_line = decode_uint16(b + 30);
    return r;
}

bool read_deep_sky_record(CatalogueStream& stream, DeepSkyRecord& record) {
    unsigned char b[deep_sky_record_bytes];
    if (!stream.read_exact(b, sizeof b)) return false;
    record = decode_deep_sky_record(b);
    return true;
}

// A full circle is 24 h = 86 400 s = 14 400 units of 6 s; a field of 3600 is 6 h, or pi / 2.
double deep_sky_ra_rad(std::int16_t ra_6s) { return ra_6s * astro::two_pi / 14400.0; }

astro::EquatorialPosition deep_sky_position(const DeepSkyRecord& record) {
    // 10 800 arcminutes are 180 degrees, so 5400 gives pi / 2, the north pole.
    return {deep_sky_ra_rad(record.ra_6s), record.dec_arcmin * astro::pi / 10800.0};
}

namespace {

// Which settings show a type.
enum class TypeGroup { galaxies, unknown_type, nebulae, asterisms, globular, open, clusters, dark };

// The type number is the row's position plus 1, so the rows must keep their order. Codes are
// case-sensitive: 'D' is a plate defect, 'd' a dark nebula.
struct DeepSkyType {
    char code;
    std::string_view text;
    TypeGroup group;
};

// Type numbers 1..24 in order.
constexpr std::array<DeepSkyType, deep_sky_type_count> deep_sky_types{{
    {'X', "Galaxy", TypeGroup::galaxies},
    {'-', "Nonexistent in RNGC", TypeGroup::unknown_type},
    {'N', "Nebula (bright)", TypeGroup::nebulae},
    {'1', "Single star", TypeGroup::asterisms},
    {'2', "Double star", TypeGroup::asterisms},
    {'A', "Asterism", TypeGroup::asterisms},
    {'P', "Planetary nebula", TypeGroup::nebulae},
    {'?', "Unknown/nonexistent", TypeGroup::unknown_type},
    {'G', "Globular cluster", TypeGroup::globular},
    {'O', "Open cluster", TypeGroup::open},
    {'5', "Double star?", TypeGroup::asterisms},
    {'C', "Cluster with nebulosity", TypeGroup::clusters},
    {'3', "Triple star", TypeGroup::asterisms},
    {'K', "Knot in Galaxy", TypeGroup::galaxies},
    {'D', "Plate defect", TypeGroup::unknown_type},
    {'4', "Single star?", TypeGroup::asterisms},
    {'d', "Dark nebula", TypeGroup::dark},
    {'Y', "Galaxy cluster", TypeGroup::galaxies},
    {'F', "Diffuse nebula in galaxy", TypeGroup::nebulae},
    {'Q', "Quasar", TypeGroup::asterisms},
    {'M', "Multiple star system", TypeGroup::asterisms},
    {'g', "Globular cluster in galaxy", TypeGroup::globular},
    {'c', "Cluster w nebulosity in galaxy", TypeGroup::clusters},
    {'f', "Diffuse nebula", TypeGroup::nebulae},
}};

bool group_shown(TypeGroup g, const DeepSkyFilter& f) {
    switch (g) {
        case TypeGroup::galaxies: return f.dso_galaxies;
        case TypeGroup::unknown_type: return f.dso_unknown_type;
        case TypeGroup::nebulae: return f.dso_nebulae;
        case TypeGroup::asterisms: return f.dso_asterisms;
        case TypeGroup::globular: return f.dso_globular_clusters;
        case TypeGroup::open: return f.dso_open_clusters;
        // A cluster with nebulosity has no setting of its own and shows when either cluster
        // setting is on.
        case TypeGroup::clusters: return f.dso_open_clusters || f.dso_globular_clusters;
        case TypeGroup::dark: return f.dso_dark_nebulae;
    }
    return false;
}

}  // namespace

int deep_sky_type_of_code(char code) {
    for (std::size_t i = 0; i < deep_sky_types.size(); ++i)
        if (deep_sky_types[i].code == code) return static_cast<int>(i) + 1;
    return 0;
}

int deep_sky_type(char code, const DeepSkyFilter& filter) {
    const int t = deep_sky_type_of_code(code);
    // The test for 0 must come first, since an unknown code has no row and t - 1 would index
    // outside the table.
    if (t == 0 || !group_shown(deep_sky_types[static_cast<std::size_t>(t - 1)].group, filter)) return 0;
    return t;
}

std::string_view deep_sky_type_text(int type_number) {
    if (type_number < 1 || type_number > deep_sky_type_count) return {};
    return deep_sky_types[static_cast<std::size_t>(type_number - 1)].text;
}

std::int64_t find_deep_sky_start_offset(CatalogueStream& stream, double ra_rad) {
    // The search is told how to get the right ascension from a raw record: bytes 14 and 15, in the
    // same unit conversion as deep_sky_position, so its keys and ra_rad are both in radians.
    return detail::start_offset_search(stream, ra_rad, deep_sky_record_bytes,
                                       [](const unsigned char* b) { return deep_sky_ra_rad(decode_int16(b + 14)); });
}

bool deep_sky_header_passes(std::int16_t brightest, std::int16_t second_bound, const DeepSkyFilter& f) {
    // Dark nebulae and unknown magnitudes let the file through whatever its magnitudes, because
    // the record filter accepts those objects without looking at the limits.
    if (f.limits.star_limit_mag100 > brightest || f.dso_dark_nebulae || f.dso_unknown_magnitude)
        return true;
    // With a bright limit of 500, a second bound of 300 and a brightest value of 1200 the file
    // passes, as 300 <= 500 <= 1200.
    return f.limits.bright_limit_on && second_bound <= f.limits.bright_limit_mag100 &&
           f.limits.bright_limit_mag100 <= brightest;
}

bool deep_sky_record_passes(const DeepSkyRecord& record, const DeepSkyFilter& f) {
    if (deep_sky_type(record.type_code, f) == 0) return false;
    const int m = record.magnitude_mag10;
    // The two marker values are handled before scaling; otherwise 255 would count as magnitude
    // 25.5 and 0 as a very bright object. The type's own setting has already been applied, so an
    // object with a marker needs both settings on.
    if (m == deep_sky_magnitude_unknown) return f.dso_unknown_magnitude;
    if (m == deep_sky_magnitude_dark) return f.dso_dark_nebulae;
    // Tenths become hundredths to match the limits: 85 (8.5 mag) gives 850. Both limits are
    // inclusive, so a faint limit of 850 keeps this object and drops one stored as 86.
    const int m100 = m * 10;
    if (m100 > f.limits.star_limit_mag100) return false;
    if (f.limits.bright_limit_on && m100 < f.limits.bright_limit_mag100) return false;
    return true;
}

char deep_sky_suffix_shown(char suffix) { return (suffix >= 'a' && suffix <= 'z') ? suffix : ' '; }

}  // namespace vespra::catalog
