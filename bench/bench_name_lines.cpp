// Names of labelled stars read the way a chart pass reads them: one names-file line per
// labelled star. The file is the worst case of an 8 MB names file (65535 lines of 127
// characters) with every star on its last line. "PerPass" reads through one NameLineReader
// of the pass, "Reopened" opens and scans the file again for every star (read_name_line).
// Reports labels per second.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <string>

#include "catalog/companion_files.h"

namespace {

using namespace vespra::catalog;

const std::filesystem::path& big_names_file() {
    static const std::filesystem::path path = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vespra-bench-names-XXXXXX").string();
        static const std::filesystem::path dir = ::mkdtemp(pattern.data());
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        });
        const std::filesystem::path p = dir / "YALE.NAM";
        std::ofstream out(p, std::ios::binary);
        const std::string line = std::string(127, 'N') + "\n";
        for (int i = 0; i < 65535; ++i) out << line;
        return p;
    }();
    return path;
}

constexpr int labels_per_pass = 100;

void BM_NameLinesPerPass(benchmark::State& state) {
    const std::filesystem::path& path = big_names_file();
    for (auto _ : state) {
        NameLineReader names(path);
        for (int i = 0; i < labels_per_pass; ++i) benchmark::DoNotOptimize(names.read(65535));
    }
    state.SetItemsProcessed(state.iterations() * labels_per_pass);
}

void BM_NameLinesReopened(benchmark::State& state) {
    const std::filesystem::path& path = big_names_file();
    for (auto _ : state)
        for (int i = 0; i < labels_per_pass; ++i) benchmark::DoNotOptimize(read_name_line(path, 65535));
    state.SetItemsProcessed(state.iterations() * labels_per_pass);
}

}  // namespace

BENCHMARK(BM_NameLinesPerPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameLinesReopened)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
