// The deep-sky data file (NGC.DAT) as the chart's deep-sky pass reads it, with names and
// catalogue labels (names from the shipped NGC.NAM), over the whole circle and a window,
// and as the catalogue check reads it.
#include <cstddef>
#include <cstdint>

#include "../chart/fixtures/stars_dso/catalogue_fixture.h"
#include "catalog/catalogue_check.h"
#include "chart/chart_fonts.h"
#include "chart/deep_sky_plotting.h"
#include "fuzz_support.h"
#include "pm/win/message_box.h"

using namespace vespra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool companions = [] {
        fuzz::copy_shipped("NGC.NAM");
        return true;
    }();
    (void)companions;
    fuzz::write_input("NGC.DAT", data, size);
    const pm::FileSearch files({fuzz::scratch_dir()});

    chart::ChartGeometry g = test::region_chart(6.0 * test::hours, -10.0 * test::deg, 90.0 * test::deg, 161);
    pm::Bitmap bitmap(g.chart_width + 2, g.chart_height + 2, pm::CLR_BLACK);
    pm::PresentationSpace ps(bitmap);
    chart::create_plot_fonts(ps);
    test::RecordingPlotWindow window;
    chart::DeepSkyPlotOptions options;
    options.star_limit_mag100 = 1500;
    options.deep_sky_names = options.deep_sky_catalogue_names = true;
    options.dso_dark_nebulae = options.dso_unknown_magnitude = options.dso_unknown_type = true;
    options.highlight_photos = false;
    pm::RecordingMessageBoxes messages;
    for (const auto& [from, to] : {std::pair{0.0, 2.0 * test::pi - 1e-10}, std::pair{3.0 * test::hours, 9.0 * test::hours}}) {
        chart::PlotRequest request;
        test::start_request(request, window);
        chart::plot_deep_sky(ps, g, request, options, files, messages, from, to);
    }
    catalog::check_deep_sky_catalogue(files, 0);
    return 0;
}
