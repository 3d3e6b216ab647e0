/*
 * Checks the star, deep-sky, city, name and line-table data for damage and for disagreement with
 * one another, and returns the findings as FileReport values made of facts, warnings and problems.
 * For a catalogue the data file is scanned first, record by record, into a ScanFindings. That
 * holds the highest name line and designation number the records use, and the checks of the
 * companion files then compare these with what those files contain, so the data file has to come
 * first. The line tables are taken from a loaded library and walked entry by entry. The files are
 * only read.
 */
#include "catalog/catalogue_check.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "catalog/catalogue_file.h"
#include "catalog/city_file.h"
#include "catalog/companion_files.h"
#include "catalog/constellations.h"
#include "catalog/deep_sky_catalog.h"
#include "catalog/line_tables.h"
#include "catalog/national_names.h"
#include "catalog/star_catalog.h"
#include "pm/win/message_box.h"

namespace vespra::catalog {
namespace {

// The result is cut at 511 characters, the room the closing zero leaves in the buffer. The
// arguments go to a C variadic function, so each must match its conversion: 64-bit counts are cast
// to long long for %lld, and strings are passed as c_str().
template <typename... Args>
std::string format(const char* fmt, Args... args) {
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

// Magnitudes are kept in hundredths: -146 gives "-1.46".
std::string mag(int m100) { return format("%.2f", m100 / 100.0); }

// The lines of a text file: count, the longest, the first one too long, placeholders.
struct TextStats {
    long lines = 0;
    long longest = 0;
    long first_too_long = 0;  // 1-based line number, 0 none
    long too_long = 0;
    long placeholders = 0;
    long empty = 0;
};

// max_chars only decides what counts as too long; the file is read to its end all the same. An
// empty optional means that the file could not be opened, unlike an empty file, whose counts are
// all 0.
std::optional<TextStats> text_stats(const std::filesystem::path& p, long max_chars) {
    std::FILE* f = std::fopen(p.c_str(), "r");
    if (!f) return std::nullopt;
    TextStats s;
    long length = 0;
    bool in_line = false;
    bool first_char_star = false;
    // Closes the current line and resets the per-line state. The line is counted before its number
    // is stored, so first_too_long is 1-based and 0 can mean none.
    auto end_line = [&] {
        ++s.lines;
        s.longest = std::max(s.longest, length);
        if (length > max_chars) {
            ++s.too_long;
            if (s.first_too_long == 0) s.first_too_long = s.lines;
        }
        if (first_char_star) ++s.placeholders;
        if (length == 0) ++s.empty;
        length = 0;
        in_line = false;
        first_char_star = false;
    };
    int c;
    while ((c = getc_unlocked(f)) != EOF) {
        if (c == '\n') {
            end_line();
            continue;
        }
        // Skipped before in_line is set, so a line holding just "\r\n" has length 0 and counts as
        // empty.
        if (c == '\r') continue;  // part of the line end
        if (!in_line) first_char_star = c == '*';
        in_line = true;
        ++length;
    }
    // A last line without a line feed is still counted, while a file that ends in one does not
    // gain an empty line.
    if (in_line) end_line();
    std::fclose(f);
    return s;
}

// The record-level findings of one data file.
struct ScanFindings {
    std::int64_t records = 0;
    // The two bounds start crossed, the minimum above the maximum. report_scan uses this to tell
    // that no record had a known magnitude.
    int min_mag100 = std::numeric_limits<int>::max();
    int max_mag100 = std::numeric_limits<int>::min();
    // Record numbers in this struct count from 0, unlike the 1-based line numbers of TextStats, so
    // -1 stands for none.
    std::int64_t min_mag_record = -1;
    std::int64_t unknown_magnitudes = 0;
    std::int64_t order_break = -1;  // first record whose RA is below its predecessor's
    std::int64_t out_of_range = 0;
    std::int64_t first_out_of_range = -1;
    std::uint32_t max_name_line = 0;
    std::int64_t max_name_record = -1;
    std::uint32_t max_designation = 0;
    std::int64_t max_designation_record = -1;
    std::int64_t unknown_types = 0;
    std::int64_t bad_constellations = 0;
    std::int64_t first_bad_constellation = -1;
};

// Record bookkeeping shared by the star and deep-sky scans: the first break of the RA
// order, positions out of range, and the highest name line referred to (record k).
void note_position_and_name(ScanFindings& f, std::int64_t k, std::int32_t ra,
                            std::int32_t& previous_ra, bool position_in_range,
                            std::uint32_t name_line) {
    // Equal values are in order; only a drop is a break. The comparison is with the record just
    // before, so 10, 50, 20, 30 breaks once, at the 20, and the first break found is the one kept.
    if (ra < previous_ra && f.order_break < 0) f.order_break = k;
    previous_ra = ra;
    // The counter is raised only for a bad position, because && stops before it otherwise. Its
    // value before the increment tells whether this is the first.
    if (!position_in_range && f.out_of_range++ == 0) f.first_out_of_range = k;
    if (name_line > f.max_name_line) {
        f.max_name_line = name_line;
        f.max_name_record = k;
    }
}

// Smaller numbers are brighter. With the strict comparison the first of several equally bright
// records is the one named. Callers leave out unknown magnitudes, whose codes would spoil both
// bounds.
void note_magnitude(ScanFindings& f, int m100, std::int64_t k) {
    if (m100 < f.min_mag100) {
        f.min_mag100 = m100;
        f.min_mag_record = k;
    }
    f.max_mag100 = std::max(f.max_mag100, m100);
}

// Opens the data file and checks the header against the size; the stream is left after
// the header, or closed when the file cannot be read further.
struct DataFile {
    CatalogueStream stream;
    CatalogueHeader header;
    std::int64_t records_in_file = 0;
};

// r.where must be set, so callers test found() first. A file that ends in a partial record or
// disagrees with its header is still returned, with the problem noted, so that the scan can report
// on its whole records.
std::optional<DataFile> open_checked(FileReport& r, int record_length) {
    DataFile d;
    d.stream = open_catalogue_file(*r.where);
    if (!d.stream) {
        r.problems.push_back("cannot be opened for reading");
        return std::nullopt;
    }
    const std::int64_t size = d.stream.size_bytes();
    std::optional<CatalogueHeader> h = read_catalogue_header(d.stream);
    // The size is tested as well as the header, so the subtractions below cannot go negative.
    if (size < catalogue_header_bytes || !h) {
        r.problems.push_back(format("shorter than its 8-byte header (%lld bytes)", static_cast<long long>(size)));
        return std::nullopt;
    }
    d.header = *h;
    // With 16-byte records a file of 173 bytes has 165 after its 8-byte header: 10 records and a
    // rest of 5 bytes. The scans are bounded by this count and not by the header's.
    d.records_in_file = (size - catalogue_header_bytes) / record_length;
    const std::int64_t rest = (size - catalogue_header_bytes) % record_length;
    if (rest != 0)
        r.problems.push_back(format("ends with a partial record of %lld bytes", static_cast<long long>(rest)));
    if (d.header.record_count != d.records_in_file)
        r.problems.push_back(format("header gives %ld records, the file holds %lld of %d bytes",
                                    static_cast<long>(d.header.record_count),
                                    static_cast<long long>(d.records_in_file), record_length));
    r.facts.push_back(format("%lld records of %d bytes", static_cast<long long>(d.records_in_file), record_length));
    r.facts.push_back(format("header magnitudes: brightest %s, second bound %s",
                             mag(d.header.brightest_mag100).c_str(), mag(d.header.second_bound_mag100).c_str()));
    return d;
}

void report_scan(FileReport& r, const DataFile& d, const ScanFindings& f, const char* unknown_word) {
    if (f.min_mag100 <= f.max_mag100)
        r.facts.push_back(format("record magnitudes: %s .. %s (%lld %s)", mag(f.min_mag100).c_str(),
                                 mag(f.max_mag100).c_str(), static_cast<long long>(f.unknown_magnitudes),
                                 unknown_word));
    else if (f.records > 0)
        r.facts.push_back(format("record magnitudes: none known (%lld %s)",
                                 static_cast<long long>(f.unknown_magnitudes), unknown_word));
    // A larger number is fainter: a header value of 200 with a record at 150 claims that nothing
    // is brighter than 2.00 although one record has 1.50.
    if (f.min_mag100 <= f.max_mag100 && d.header.brightest_mag100 > f.min_mag100)
        r.problems.push_back(format("header's brightest magnitude %s is fainter than record %lld's %s "
                                    "(the header test would skip the file too early)",
                                    mag(d.header.brightest_mag100).c_str(),
                                    static_cast<long long>(f.min_mag_record), mag(f.min_mag100).c_str()));
    if (f.order_break >= 0)
        r.problems.push_back(format("right ascension out of order at record %lld (the start search "
                                    "and scans rely on ascending order)",
                                    static_cast<long long>(f.order_break)));
    else
        r.facts.push_back("right ascension ascending");
    if (f.out_of_range > 0)
        r.problems.push_back(format("%lld records with right ascension or declination out of range, first "
                                    "record %lld",
                                    static_cast<long long>(f.out_of_range), static_cast<long long>(f.first_out_of_range)));
    if (f.bad_constellations > 0)
        r.problems.push_back(format("%lld records with a constellation outside 1..88, first record %lld",
                                    static_cast<long long>(f.bad_constellations),
                                    static_cast<long long>(f.first_bad_constellation)));
    if (f.unknown_types > 0)
        r.warnings.push_back(format("%lld records with a type code outside the table (never shown)",
                                    static_cast<long long>(f.unknown_types)));
}

FileReport locate(const pm::FileSearch& search, std::string_view name) {
    FileReport r;
    r.name = std::string(name);
    r.where = search.find(name);
    return r;
}

// The names file of a catalogue, with the largest name line its records use.
FileReport check_names(const pm::FileSearch& search, std::string_view name, const ScanFindings& f) {
    FileReport r = locate(search, name);
    if (!r.found()) {
        if (f.max_name_line > 0)
            r.problems.push_back(format("missing, but records refer to name lines up to %u", f.max_name_line));
        else
            r.warnings.push_back("not found (no record has a name)");
        return r;
    }
    const std::optional<TextStats> s = text_stats(*r.where, static_cast<long>(name_line_max_chars));
    if (!s) {
        r.problems.push_back("cannot be opened for reading");
        return r;
    }
    r.facts.push_back(format("%ld lines (%ld placeholders), longest %ld characters", s->lines, s->placeholders,
                             s->longest));
    if (s->too_long > 0)
        r.problems.push_back(format("%ld lines longer than %zu characters, first line %ld", s->too_long,
                                    name_line_max_chars, s->first_too_long));
    // Lines count from 1, so with 500 lines a reference to 500 is the last good one and 501 is
    // past the end. Placeholder lines take up a number like the others.
    if (f.max_name_line > s->lines)
        r.problems.push_back(format("record %lld refers to name line %u past the end (%ld lines)",
                                    static_cast<long long>(f.max_name_record), f.max_name_line, s->lines));
    if (s->empty > 0) r.warnings.push_back(format("%ld empty lines", s->empty));
    return r;
}

FileReport check_reference_list(const pm::FileSearch& search, std::string_view name) {
    FileReport r = locate(search, name);
    if (!r.found()) {
        r.warnings.push_back("not found (no object has a descriptive text)");
        return r;
    }
    const std::optional<TextStats> s = text_stats(*r.where, static_cast<long>(reference_piece_max_chars));
    if (!s) {
        r.problems.push_back("cannot be opened for reading");
        return r;
    }
    // Empty lines hold no key and are taken off the count. Long lines give just a warning below,
    // unlike in a names file, because they are read in pieces.
    r.facts.push_back(format("%ld keys", s->lines - s->empty));
    if (s->too_long > 0)
        r.warnings.push_back(format("%ld lines longer than %zu characters are read in pieces, first line %ld",
                                    s->too_long, reference_piece_max_chars, s->first_too_long));
    return r;
}

// records_refer tells whether the catalogue's records carry a designation number at all. If they
// do not, a missing file is just a warning, and a file that is present is still checked for its
// own form.
FileReport check_designations(const pm::FileSearch& search, std::string_view name, const ScanFindings& f,
                              bool records_refer) {
    FileReport r = locate(search, name);
    if (!r.found()) {
        if (records_refer && f.max_designation > 0)
            r.problems.push_back(
                format("missing, but records refer to designation records up to %u", f.max_designation));
        else
            r.warnings.push_back("not found (no record has a designation)");
        return r;
    }
    std::FILE* file = std::fopen(r.where->c_str(), "rb");
    if (!file) {
        r.problems.push_back("cannot be opened for reading");
        return r;
    }
    unsigned char b[designation_record_bytes];
    long count = 0, bad = 0, first_bad = 0, with_text = 0;
    std::size_t got = 0;
    // The loop ends at the first short read, and got then holds the bytes left over: 0 for a file
    // of whole records, otherwise the length of the partial record reported below.
    while ((got = std::fread(b, 1, sizeof b, file)) == sizeof b) {
        ++count;
        const DesignationRecord d = decode_designation_record(b);
        if (d.constellation > constellation_count || d.bayer_letter > greek_letter_count) {
            if (bad++ == 0) first_bad = count;
        }
        if (d.constellation != 0) ++with_text;
    }
    std::fclose(file);
    r.facts.push_back(format("%ld designation records (%ld with a constellation)", count, with_text));
    if (got != 0) r.problems.push_back(format("ends with a partial record of %zu bytes", got));
    if (bad > 0)
        r.problems.push_back(format("%ld records with a constellation above 88 or a Bayer letter above 24, "
                                    "first record %ld",
                                    bad, first_bad));
    // Designation records count from 1, so a number equal to the count still has its record. The
    // largest number is 0 when no record refers to one, and that passes.
    if (!records_refer)
        r.warnings.push_back("not read: the 16-byte records carry no designation number");
    else if (f.max_designation > static_cast<std::uint32_t>(count))
        r.problems.push_back(format("record %lld refers to designation record %u past the end (%ld records)",
                                    static_cast<long long>(f.max_designation_record), f.max_designation, count));
    return r;
}

}  // namespace

// The reports come in a fixed order: data file, names, designations, reference list. A missing
// data file gives its own report alone, since without records there is nothing to compare the
// companion files with. An index outside the set gives an empty list.
std::vector<FileReport> check_star_catalogue(const pm::FileSearch& search, int index) {
    std::vector<FileReport> reports;
    if (index < 0 || index >= star_catalogue_count) return reports;
    const StarCatalogueEntry& entry = star_catalogue_set[static_cast<std::size_t>(index)];
    FileReport r = locate(search, entry.data_file);
    ScanFindings f;
    if (!r.found()) {
        r.warnings.push_back("not found");
        reports.push_back(std::move(r));
        return reports;
    }
    const int length = entry.record_length;
    if (std::optional<DataFile> d = open_checked(r, length)) {
        StarRecord rec;
        // The lowest value lets the first record pass the order test whatever its right ascension.
        std::int32_t previous_ra = std::numeric_limits<std::int32_t>::min();
        for (std::int64_t k = 0; k < d->records_in_file && read_star_record(d->stream, length, rec); ++k) {
            ++f.records;
            if (star_magnitude_is_unknown(rec.magnitude_mag100))
                ++f.unknown_magnitudes;
            else
                note_magnitude(f, rec.magnitude_mag100, k);
            // Right ascension is in tenths of a second of time, 24 x 3600 x 10 = 864000 for the
            // full circle, which is itself out of range because it equals 0 h. Declination is in
            // arc seconds, 90 x 3600 = 324000, with both poles allowed.
            note_position_and_name(f, k, rec.ra_01s, previous_ra,
                                   rec.ra_01s >= 0 && rec.ra_01s < 864000 && rec.dec_arcsec >= -324000 &&
                                       rec.dec_arcsec <= 324000,
                                   rec.name_line);
            if (rec.designation_number > f.max_designation) {
                f.max_designation = rec.designation_number;
                f.max_designation_record = k;
            }
        }
        report_scan(r, *d, f, "unknown");
    }
    reports.push_back(std::move(r));
    reports.push_back(check_names(search, entry.names_file, f));
    reports.push_back(check_designations(search, entry.designation_file, f, length == star_record_bytes_full));
    reports.push_back(check_reference_list(search, entry.reference_file));
    return reports;
}

// Works like the star check, but with at most three reports, as no designation file is checked
// here.
std::vector<FileReport> check_deep_sky_catalogue(const pm::FileSearch& search, int index) {
    std::vector<FileReport> reports;
    if (index < 0 || index >= deep_sky_catalogue_count) return reports;
    const DeepSkyCatalogueEntry& entry = deep_sky_catalogue_set[static_cast<std::size_t>(index)];
    FileReport r = locate(search, entry.data_file);
    ScanFindings f;
    if (!r.found()) {
        r.warnings.push_back("not found");
        reports.push_back(std::move(r));
        return reports;
    }
    if (std::optional<DataFile> d = open_checked(r, deep_sky_record_bytes)) {
        DeepSkyRecord rec;
        std::int32_t previous_ra = std::numeric_limits<std::int32_t>::min();
        for (std::int64_t k = 0; k < d->records_in_file && read_deep_sky_record(d->stream, rec); ++k) {
            ++f.records;
            // Unknown and dark are codes in the magnitude field and would distort the bounds.
            // Other values are in tenths and are multiplied by 10 to match the header's
            // hundredths: 85 becomes 850, shown as 8.50.
            if (rec.magnitude_mag10 == deep_sky_magnitude_unknown || rec.magnitude_mag10 == deep_sky_magnitude_dark)
                ++f.unknown_magnitudes;
            else
                note_magnitude(f, rec.magnitude_mag10 * 10, k);
            // The units here are 6 seconds of time, 24 x 3600 / 6 = 14400 for the full circle, and
            // arc minutes, 90 x 60 = 5400 to the pole.
            note_position_and_name(f, k, rec.ra_6s, previous_ra,
                                   rec.ra_6s >= 0 && rec.ra_6s < 14400 && rec.dec_arcmin >= -5400 &&
                                       rec.dec_arcmin <= 5400,
                                   rec.name_line);
            if (rec.constellation < 1 || rec.constellation > constellation_count) {
                if (f.bad_constellations++ == 0) f.first_bad_constellation = k;
            }
            if (deep_sky_type_of_code(rec.type_code) == 0) ++f.unknown_types;
        }
        report_scan(r, *d, f, "dark or unknown");
    }
    reports.push_back(std::move(r));
    reports.push_back(check_names(search, entry.names_file, f));
    reports.push_back(check_reference_list(search, entry.reference_file));
    return reports;
}

namespace {

// A place field: valid text within +-limit whole units and 0..59 minutes, and no minutes
// at the limit itself.
bool place_in_range(const PlaceText& p, int limit) {
    // With limit 90, 90 and 0 minutes passes, but 90 and 1 minute fails, as does 91.
    return p.valid && p.whole <= limit && p.minutes <= 59 && !(p.whole == limit && p.minutes != 0);
}

}  // namespace

FileReport check_city_file(const pm::FileSearch& search) {
    FileReport r = locate(search, city_file_name);
    if (!r.found()) {
        r.warnings.push_back("not found (the program needs it at start-up, message 212)");
        return r;
    }
    // The reader's messages are collected here and tested below, so that an overfull list becomes
    // a line in the report.
    pm::RecordingMessageBoxes messages;
    const CityList list = read_city_file(*r.where, messages);
    if (!list.opened) {
        r.problems.push_back("cannot be opened for reading");
        return r;
    }
    r.facts.push_back(format("%zu cities", list.entries.size()));
    if (!messages.shown.empty())
        r.problems.push_back(format("more than %zu cities (message 211; the rest is not read)", city_list_max_entries));
    // The file is gone through a second time as plain text, because the entries in list have
    // already been cut and no longer show their full length.
    if (const std::optional<TextStats> s = text_stats(*r.where, static_cast<long>(city_entry_max_chars));
        s && s->too_long > 0)
        r.problems.push_back(format("%ld lines longer than %zu characters (cut when read), first line %ld",
                                    s->too_long, city_entry_max_chars, s->first_too_long));
    long bad = 0;
    std::string first_bad;
    for (const std::string& e : list.entries) {
        const CityFields c = select_city(e);
        const bool ok = !c.latitude_text.empty() && place_in_range(parse_place_text(c.time_lag_text), 12) &&
                        place_in_range(parse_place_text(c.longitude_text), 180) &&
                        place_in_range(parse_place_text(c.latitude_text), 90);
        if (!ok && bad++ == 0) first_bad = c.city_name;
    }
    if (bad > 0)
        r.problems.push_back(format("%ld cities without a valid time lag, longitude and latitude, first \"%s\"",
                                    bad, first_bad.c_str()));
    return r;
}

FileReport check_national_names(const pm::FileSearch& search) {
    FileReport r = locate(search, national_names_file_name);
    if (!r.found()) {
        r.warnings.push_back("not found (national constellation names are missing)");
        return r;
    }
    const std::optional<TextStats> s = text_stats(*r.where, static_cast<long>(name_line_max_chars));
    if (!s) {
        r.problems.push_back("cannot be opened for reading");
        return r;
    }
    r.facts.push_back(format("%ld lines, longest %ld characters", s->lines, s->longest));
    // One line belongs to each constellation, so too few lines are a problem, while extra ones are
    // accepted.
    if (s->lines < constellation_count)
        r.problems.push_back(format("%ld lines, one per constellation needs %d", s->lines, constellation_count));
    if (s->too_long > 0)
        r.problems.push_back(format("%ld lines longer than %zu characters, first line %ld", s->too_long,
                                    name_line_max_chars, s->first_too_long));
    return r;
}

namespace {

// Two numbers separated by blanks or commas, within [lo1, hi1] and [lo2, hi2].
bool point_line(const char* line, double lo1, double hi1, double lo2, double hi2) {
    // strtod leaves end at its start when it finds no number, which is how a missing value is told
    // from a 0. Text after the second number is ignored, and a NaN fails the range test because
    // comparisons with it are false. "12.5, -30" passes for 0..24 and -90..90.
    char* end = nullptr;
    const double a = std::strtod(line, &end);
    if (end == line) return false;
    const char* p = end;
    while (*p == ' ' || *p == ',' || *p == '\t') ++p;
    const double b = std::strtod(p, &end);
    if (end == p) return false;
    return a >= lo1 && a <= hi1 && b >= lo2 && b <= hi2;
}

// Follows the commands with one state flag: "@D" opens a block of points, and an empty or
// blank-led line closes it. A block still open at the last entry is not counted as unclosed.
void check_table_lines(FileReport& r, const LineTable& t) {
    bool in_block = false;
    long points = 0, blocks = 0, labels = 0, bad = 0, first_bad = 0, unclosed = 0, first_unclosed = 0;
    for (int i = 0; i < t.entry_count; ++i) {
        const char* line = t.lines[i];
        if (!line) {
            r.problems.push_back(format("entry %d is a null pointer", i + 1));
            return;
        }
        const char c = line[0];
        if (in_block) {
            if (c == '\0' || c == '\n' || c == ' ') {
                in_block = false;
                continue;
            }
            // There is no continue in this branch: the block is closed and the line goes on to be
            // handled as a command below, so one forgotten empty line does not hide the blocks
            // that follow.
            if (c == '@') {
                if (unclosed++ == 0) first_unclosed = i + 1;
                in_block = false;  // read by the program as a point at 0 h, 0 degrees
            } else {
                ++points;
                // Hours run from 0 to 24 and degrees from -90 to 90, limits included. bad counts
                // these lines together with bad "@A" numbers, and first_bad is the first of either
                // kind.
                if (!point_line(line, 0.0, 24.0, -90.0, 90.0) && bad++ == 0) first_bad = i + 1;
                continue;
            }
        }
        if (c != '@') continue;
        // toupper is undefined for a negative char, hence the cast. A lone "@" gives the closing
        // zero here and matches no command.
        const char command = static_cast<char>(std::toupper(static_cast<unsigned char>(line[1])));
        if (command == 'D') {
            in_block = true;
            ++blocks;
        } else if (command == 'A') {
            ++labels;
            char* end = nullptr;
            // Without digits strtol returns 0, which the range test rejects.
            const long n = std::strtol(line + 2, &end, 10);
            if ((n < 1 || n > constellation_count) && bad++ == 0) first_bad = i + 1;
        }
    }
    r.facts.push_back(format("%ld polylines with %ld points, %ld name positions", blocks, points, labels));
    if (unclosed > 0)
        r.problems.push_back(format("%ld \"@D\" blocks not ended by an empty line before the next command, first "
                                    "at line %ld",
                                    unclosed, first_unclosed));
    if (bad > 0)
        r.problems.push_back(format("%ld lines with coordinates or constellation numbers out of range, first line %ld",
                                    bad, first_bad));
}

}  // namespace

// The library gets the first report and each of the three tables one of its own. If loading fails,
// the library's report is the only one.
std::vector<FileReport> check_line_tables(const std::string& module) {
    std::vector<FileReport> reports;
    FileReport lib;
    lib.name = "ZERUVAR";
    std::string error;
    std::optional<LineTableLibrary> library = LineTableLibrary::load(module, &error);
    if (!library) {
        lib.problems.push_back("cannot be loaded (message 258): " + error);
        reports.push_back(std::move(lib));
        return reports;
    }
    lib.where = module;
    reports.push_back(std::move(lib));
    for (const int number : {table_constellation_boundaries, table_constellation_figures, table_milky_way}) {
        FileReport r;
        r.name = format("ZERUVAR table %d", number);
        const std::optional<LineTable> t = library->table(number);
        if (!t) {
            r.problems.push_back("not handed out by the library (its option is switched off, message 258)");
            reports.push_back(std::move(r));
            continue;
        }
        r.where = module;
        r.facts.push_back(format("%d entries", t->entry_count));
        // The number that selects a table is also the entry count expected of it. A difference is
        // only a warning, as the lines are checked by the real count.
        if (t->entry_count != number)
            r.warnings.push_back(format("%d entries where the table's number is %d", t->entry_count, number));
        check_table_lines(r, *t);
        reports.push_back(std::move(r));
    }
    return reports;
}

// Tests only that the file can be found and opened, and gives its size as a fact; the contents are
// not looked at.
FileReport check_present(const pm::FileSearch& search, const std::string& name) {
    FileReport r = locate(search, name);
    if (!r.found()) {
        r.warnings.push_back("not found");
        return r;
    }
    std::FILE* f = std::fopen(r.where->c_str(), "rb");
    if (!f) {
        r.problems.push_back("cannot be opened for reading");
        return r;
    }
    std::fseek(f, 0, SEEK_END);
    r.facts.push_back(format("%ld bytes", std::ftell(f)));
    std::fclose(f);
    return r;
}

}  // namespace vespra::catalog
