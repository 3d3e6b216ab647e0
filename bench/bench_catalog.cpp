// Streaming the shipped catalogues the way a chart pass does: header test, start-record
// search, then every record of the file decoded and filtered. Reports records per second.
// A benchmark whose file is absent is skipped.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "catalog/deep_sky_catalog.h"
#include "catalog/star_catalog.h"

namespace {

using namespace vespra::catalog;

// Shared by all the benchmarks in this file; the directory is fixed when the program is built.
const vespra::pm::FileSearch shipped({std::filesystem::path(VESPRA_SHIPPED_DATA_DIR)});

// Streams star files first..last (indices of the set) whole; returns the records read.
std::int64_t stream_stars(int first, int last, const MagnitudeLimits& limits, std::int64_t& passed) {
    std::int64_t records = 0;
    StarFileSelection sel;
    for (int index = first; index <= last; ++index) {
        // An absent file is passed over, so the total covers only the files that are present.
        if (!select_star_file(sel, index, shipped)) continue;
        CatalogueStream s = open_catalogue_file(sel.data_path);
        // A stream that did not open and an unreadable header both end up as an empty optional,
        // and the next test skips the file for either.
        const std::optional<CatalogueHeader> h = s ? read_catalogue_header(s) : std::nullopt;
        if (!h || !file_may_have_visible_stars(h->brightest_mag100, h->second_bound_mag100, limits)) continue;
        // Searching from right ascension 0 includes the cost of the start search while still
        // beginning at the start of the sky.
        if (!s.seek(find_start_offset(s, 0.0, sel.record_length))) continue;
        StarRecord r;
        while (read_star_record(s, sel.record_length, r)) {
            ++records;
            // Positions are computed only for records that pass, as the filter comes first;
            // DoNotOptimize keeps the otherwise unused result from being removed.
            if (star_record_passes(r.magnitude_mag100, limits)) {
                benchmark::DoNotOptimize(star_position(r));
                ++passed;
            }
        }
    }
    return records;
}

// Only the one needed file decides whether the benchmark runs. With SAO1.DAT present and a later
// file of the range missing, it still runs and counts fewer records.
void run_stars(benchmark::State& state, const char* needed, int first, int last) {
    if (!shipped.find(needed)) {
        state.SkipWithError("catalogue file absent");
        return;
    }
    const MagnitudeLimits all{3000, false, -200};  // every star passes the limits
    std::int64_t records = 0, passed = 0;
    for (auto _ : state) records += stream_stars(first, last, all, passed);
    state.SetItemsProcessed(records);
    // The total grows over all iterations, so dividing by their number gives the records of a
    // single pass: 3 passes over 9000 records total 27000 and report 9000.
    state.counters["records_per_pass"] = static_cast<double>(records) / static_cast<double>(state.iterations());
}

// The two numbers are the first and last file index, both included: 0 to 0 streams one file, 4 to
// 9 streams six.
void BM_StreamYale(benchmark::State& state) { run_stars(state, "YALE.DAT", 0, 0); }
void BM_StreamAllSao(benchmark::State& state) { run_stars(state, "SAO1.DAT", 4, 9); }
void BM_StreamAllStarFiles(benchmark::State& state) { run_stars(state, "YALE.DAT", 0, 9); }

void BM_StreamNgc(benchmark::State& state) {
    if (!shipped.find("NGC.DAT")) {
        state.SkipWithError("catalogue file absent");
        return;
    }
    DeepSkyFilter filter;
    filter.limits.star_limit_mag100 = 3000;
    // These classes are switched on so that the filter does not drop them and their positions are
    // computed too.
    filter.dso_dark_nebulae = filter.dso_unknown_magnitude = filter.dso_unknown_type = true;
    std::int64_t records = 0, passed = 0;
    for (auto _ : state) {
        // Selecting, opening and searching are inside the timed loop, so each pass includes them,
        // as in the star benchmarks.
        DeepSkyFileSelection sel;
        if (!select_deep_sky_file(sel, 0, shipped)) break;
        CatalogueStream s = open_catalogue_file(sel.data_path);
        if (!s || !s.seek(find_deep_sky_start_offset(s, 0.0))) break;
        DeepSkyRecord r;
        while (read_deep_sky_record(s, r)) {
            ++records;
            if (deep_sky_record_passes(r, filter)) {
                benchmark::DoNotOptimize(deep_sky_position(r));
                ++passed;
            }
        }
    }
    state.SetItemsProcessed(records);
    // Uses the count after the loop so that the compiler cannot drop the work of keeping it.
    benchmark::DoNotOptimize(passed);
}

// The start-record search alone, over a spread of right ascensions.
void BM_FindStartOffsetSao5(benchmark::State& state) {
    StarFileSelection sel;
    if (!select_star_file(sel, 8, shipped)) {
        state.SkipWithError("SAO5.DAT absent");
        return;
    }
    // Opened once before timing, so the loop measures the search and its reads but not the
    // opening.
    CatalogueStream s = open_catalogue_file(sel.data_path);
    int i = 0;
    for (auto _ : state) {
        // Cycles through 97 evenly spaced right ascensions, about 3.7 degrees apart: i = 0 gives
        // 0, i = 96 gives about 6.22 radians, and i = 97 starts again at 0.
        benchmark::DoNotOptimize(find_start_offset(s, 6.283185307179586 * (i % 97) / 97.0, sel.record_length));
        ++i;
    }
}

BENCHMARK(BM_StreamYale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamAllSao)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamAllStarFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StreamNgc)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindStartOffsetSao5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
