// The start-record search shared by the star and the deep-sky data files: the files are
// sorted by right ascension, so the search jumps to an estimated record and steps back
// until it stands at or before the wanted right ascension.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "astro/constants.h"
#include "catalog/catalogue_file.h"

namespace vespra::catalog::detail {

// The right ascension (radians) of record e, or nothing when the record cannot be read.
template <typename RaOfBytes>
std::optional<double> record_ra(CatalogueStream& stream, std::int64_t e, int record_length,
                                RaOfBytes ra_of_bytes) {
    unsigned char b[64];
    if (!stream.seek(record_offset(e, record_length))) return std::nullopt;
    if (!stream.read_exact(b, static_cast<std::size_t>(record_length))) return std::nullopt;
    return ra_of_bytes(b);
}

// `ra_of_bytes(record bytes)` gives a record's right ascension in radians; record_length
// is at most 64 bytes.
template <typename RaOfBytes>
std::int64_t start_offset_search(CatalogueStream& stream, double ra_rad, int record_length,
                                 RaOfBytes ra_of_bytes) {
    unsigned char count_bytes[4];
    if (!stream.seek(0) || !stream.read_exact(count_bytes, sizeof count_bytes))
        return catalogue_header_bytes;
    const std::int64_t n = decode_int32(count_bytes);
    // Estimate, truncated towards zero; NaN and estimates below 1 start at the first record.
    const double estimate = static_cast<double>(n - 1) * 0.96 * ra_rad / astro::two_pi;
    if (!(estimate >= 1.0)) return catalogue_header_bytes;
    std::int64_t e = estimate >= static_cast<double>(n - 1) ? n - 1 : static_cast<std::int64_t>(estimate);
    const std::int64_t step = std::max<std::int64_t>(1, static_cast<std::int64_t>(n * 0.02));
    for (;;) {
        const std::int64_t offset = record_offset(e, record_length);
        // A record that cannot be read (a file shorter than its count) counts as lying
        // after the wanted right ascension, so the search steps back towards records
        // that exist.
        const std::optional<double> r = record_ra(stream, e, record_length, ra_of_bytes);
        e -= step;
        if (e < 0) return catalogue_header_bytes;
        if (r && *r <= ra_rad) return offset;
    }
}

}  // namespace vespra::catalog::detail
