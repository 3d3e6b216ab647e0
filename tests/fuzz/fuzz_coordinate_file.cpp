// A coordinate file drawn on a chart, with its includes: the input is TEST.DTA and also
// INC.DTA (so "@I INC.DTA" nests and "@I TEST.DTA" includes the file itself).
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "../chart/fixtures/stars_dso/catalogue_fixture.h"
#include "astro/user_files.h"
#include "chart/chart_fonts.h"
#include "chart/user_file_plotting.h"
#include "fuzz_support.h"
#include "pm/win/message_box.h"

using namespace vespra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = fuzz::write_input("TEST.DTA", data, size);
    fuzz::write_input("INC.DTA", data, size);
    astro::parse_coordinate_file(fuzz::as_text(data, size));

    const pm::FileSearch files({fuzz::scratch_dir()});
    chart::ChartGeometry g = test::region_chart(6.0 * test::hours, 0.0, 60.0 * test::deg, 121);
    pm::Bitmap bitmap(g.chart_width + 2, g.chart_height + 2, pm::CLR_BLACK);
    pm::PresentationSpace ps(bitmap);
    chart::create_plot_fonts(ps);
    test::RecordingPlotWindow window;
    chart::PlotRequest request;
    test::start_request(request, window);
    request.reductions.chart_jd = 2459800.5;
    request.reductions.epoch_jd = (size & 1) ? 2459800.5 : 2451545.0;
    chart::UserFilePlotOptions options;
    pm::RecordingMessageBoxes messages;
    std::ifstream file(path, std::ios::binary);
    chart::plot_coordinate_file(ps, g, request, options, file, path, files, messages);
    return 0;
}
