// The star catalogue data file (YALE.DAT) as the chart's star pass reads it, with every
// label on (names and designations from the shipped companions), over the whole circle
// and over a window, and as the catalogue check reads it.
#include <cstddef>
#include <cstdint>

#include "../chart/fixtures/stars_dso/catalogue_fixture.h"
#include "catalog/catalogue_check.h"
#include "chart/chart_fonts.h"
#include "chart/star_plotting.h"
#include "fuzz_support.h"
#include "pm/win/message_box.h"

using namespace vespra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool companions = [] {
        fuzz::copy_shipped("YALE.NAM");
        fuzz::copy_shipped("YALE.CON");
        return true;
    }();
    (void)companions;
    fuzz::write_input("YALE.DAT", data, size);
    const pm::FileSearch files({fuzz::scratch_dir()});

    chart::ChartGeometry g = test::region_chart(6.0 * test::hours, 20.0 * test::deg, 90.0 * test::deg, 161);
    pm::Bitmap bitmap(g.chart_width + 2, g.chart_height + 2, pm::CLR_BLACK);
    pm::PresentationSpace ps(bitmap);
    chart::create_plot_fonts(ps);
    test::RecordingPlotWindow window;
    chart::StarPlotOptions options;
    options.star_limit_mag100 = 900;
    options.star_common_names = options.star_bayer = options.star_flamsteed = options.star_catalogue_numbers = true;
    options.spectral_colours = (size & 1) != 0;
    pm::RecordingMessageBoxes messages;
    for (const auto& [from, to] : {std::pair{0.0, 2.0 * test::pi - 1e-10}, std::pair{3.0 * test::hours, 9.0 * test::hours}}) {
        chart::PlotRequest request;
        test::start_request(request, window);
        request.reductions.proper_motion = (size & 2) != 0;
        chart::plot_stars(ps, g, request, options, files, messages, from, to);
    }
    catalog::check_star_catalogue(files, 0);
    return 0;
}
