// Whole charts drawn by the plot thread's steps and the chart driver from the shipped
// catalogues, for a fixed date and place (Berlin, 2024 January 15, 22:00 local time):
//   - a zenith chart 800 x 800 with YALE and NGC (the default databases),
//   - a 20 degree region around Orion with the SAO files,
//   - a zenith chart 800 x 800 with every star and deep-sky file and no faint limit,
//   - the Orion constellation chart 800 x 800 with every label, figure and boundary on,
//     with label de-cluttering off (0) and on (1), for its time cost.
// Reported: time per chart and catalogue records read per second; for the Orion chart
// also the labels written and the pairs of them that overlap.
#include <benchmark/benchmark.h>

#include <memory>

#include "astro/constants.h"
#include "catalog/constellations.h"
#include "chart/constellation_regions.h"
#include "chart/label_placement.h"
#include "pm/dos/file_search.h"
#include "pm/win/message_box.h"
#include "shell/observation.h"
#include "shell/plot_thread.h"
#include "../tests/shell/fixtures/observation_fixture.h"

namespace vespra::shell {
namespace {

std::unique_ptr<ProgramState> berlin() {
    auto s = fixtures::berlin_2024_01_15_2200();
    pm::RecordingMessageBoxes boxes;
    validate_and_compute(*s, boxes, 0);
    return s;
}

void plot_chart(benchmark::State& bench, ProgramState& s, std::uint16_t kind) {
    const pm::FileSearch files{{VESPRA_SHIPPED_DATA_DIR}};
    pm::RecordingMessageBoxes boxes;
    chart::NullPlotWindow window;
    auto session = std::make_unique<PlotSession>();
    session->driver.files = &files;
    session->driver.messages = &boxes;
    session->chart_window = {0, 0, 800, 800};
    long records = 0;
    long drawn = 0;
    for (auto _ : bench) {
        prepare_chart_request(s, session->request, &window, kind, boxes);
        run_plot_thread(s, *session);
        records += session->result.records_read;
        drawn += session->result.stars_drawn + session->result.deep_sky_drawn;
    }
    bench.counters["labels"] = static_cast<double>(session->result.label_boxes.size());
    bench.counters["overlapping"] = static_cast<double>(chart::overlapping_box_pairs(session->result.label_boxes));
    if (!boxes.shown.empty()) bench.SkipWithError("a message was shown (missing catalogue?)");
    bench.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
    bench.counters["records"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kAvgIterations);
    bench.counters["drawn"] = benchmark::Counter(static_cast<double>(drawn), benchmark::Counter::kAvgIterations);
}

void BM_ZenithYaleNgc(benchmark::State& bench) {
    auto s = berlin();
    plot_chart(bench, *s, chart::kind_zenith_x_size);
}

void BM_Region20DegSao(benchmark::State& bench) {
    auto s = berlin();
    s->db_sao = true;
    s->star_limit_mag100 = 1000;
    s->region_ra = 5.6 * astro::hours_to_radians;
    s->region_dec = 3.0 * astro::degrees_to_radians;
    s->region_field = 20.0 * astro::degrees_to_radians;
    plot_chart(bench, *s, chart::kind_region_x_size);
}

void BM_ZenithEveryFile(benchmark::State& bench) {
    auto s = berlin();
    s->db_sao = s->db_star1 = s->db_star2 = s->db_star3 = true;
    s->db_deepsky1 = s->db_deepsky2 = s->db_deepsky3 = true;
    s->star_limit_mag100 = 2999;
    s->dso_dark_nebulae = s->dso_unknown_magnitude = s->dso_unknown_type = true;
    plot_chart(bench, *s, chart::kind_zenith_x_size);
}

void BM_OrionEveryLabel(benchmark::State& bench) {
    auto s = berlin();
    const chart::ConstellationRegion ori = *chart::constellation_region(catalog::find_constellation("Ori"));
    s->region_ra = ori.centre_ra_rad;
    s->region_dec = ori.centre_dec_rad;
    s->region_field = ori.field_size_rad;
    s->constellation_lines = s->constellation_boundaries = true;
    s->constellation_full_names = s->constellation_abbreviations = true;
    s->star_common_names = s->star_bayer = s->star_flamsteed = s->star_catalogue_numbers = true;
    s->deep_sky_names = s->deep_sky_catalogue_names = s->planet_names = true;
    s->label_declutter = bench.range(0) != 0;
    plot_chart(bench, *s, chart::kind_region_x_size);
}

BENCHMARK(BM_ZenithYaleNgc)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_Region20DegSao)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ZenithEveryFile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OrionEveryLabel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace vespra::shell

BENCHMARK_MAIN();
