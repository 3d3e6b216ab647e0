// PNG encodings of a chart bitmap: libpng's row filters and zlib strategies and levels,
// time per chart and the size of the file. The charts are drawn once by the plot thread
// from the shipped catalogues (Berlin, 2024 January 15, 22:00 local time, 1024 x 1024):
// the default zenith chart, and the zenith chart of every star and deep-sky file with no
// faint limit (the densest chart).
#include <benchmark/benchmark.h>
#include <png.h>
#include <zlib.h>

#include <memory>

#include "pm/dos/file_search.h"
#include "pm/gpi/png_file.h"
#include "pm/win/message_box.h"
#include "shell/observation.h"
#include "shell/plot_thread.h"
#include "../tests/shell/fixtures/observation_fixture.h"

namespace vespra::shell {
namespace {

pm::Bitmap draw_chart(bool every_file) {
    auto s = fixtures::berlin_2024_01_15_2200();
    pm::RecordingMessageBoxes boxes;
    validate_and_compute(*s, boxes, 0);
    if (every_file) {
        s->db_sao = s->db_star1 = s->db_star2 = s->db_star3 = true;
        s->db_deepsky1 = s->db_deepsky2 = s->db_deepsky3 = true;
        s->star_limit_mag100 = 2999;
    }
    const pm::FileSearch files{{VESPRA_SHIPPED_DATA_DIR}};
    chart::NullPlotWindow window;
    auto session = std::make_unique<PlotSession>();
    session->driver.files = &files;
    session->driver.messages = &boxes;
    session->chart_window = {0, 0, 1024, 1024};
    prepare_chart_request(*s, session->request, &window, chart::kind_zenith_x_size, boxes);
    run_plot_thread(*s, *session);
    return session->bitmap;
}

const pm::Bitmap& chart(bool every_file) {
    static const pm::Bitmap zenith = draw_chart(false);
    static const pm::Bitmap dense = draw_chart(true);
    return every_file ? dense : zenith;
}

// Arguments: every file (0/1), filters, strategy, level.
void BM_Encode(benchmark::State& bench) {
    const pm::Bitmap& bitmap = chart(bench.range(0) != 0);
    const pm::PngEncoding encoding{static_cast<int>(bench.range(1)), static_cast<int>(bench.range(2)),
                                   static_cast<int>(bench.range(3))};
    std::size_t bytes = 0;
    for (auto _ : bench) {
        const auto png = pm::encode_palette_png(bitmap, encoding);
        bytes = png ? png->size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    bench.counters["bytes"] = static_cast<double>(bytes);
}

void encodings(benchmark::internal::Benchmark* b) {
    for (const int dense : {0, 1}) {
        b->Args({dense, PNG_FILTER_NONE, Z_RLE, 6});           // the program's choice
        b->Args({dense, PNG_FILTER_NONE, Z_RLE, 1});
        b->Args({dense, PNG_FILTER_NONE, Z_DEFAULT_STRATEGY, 6});
        b->Args({dense, PNG_ALL_FILTERS, Z_DEFAULT_STRATEGY, 6});  // libpng's default
        b->Args({dense, PNG_ALL_FILTERS, Z_FILTERED, 6});
    }
    b->ArgNames({"dense", "filters", "strategy", "level"});
}

BENCHMARK(BM_Encode)->Apply(encodings)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vespra::shell

BENCHMARK_MAIN();
