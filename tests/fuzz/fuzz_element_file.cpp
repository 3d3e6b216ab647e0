// An orbital-element file drawn on a chart: every object's positions computed through the
// solar-system driver along its ephemeris track.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "../chart/fixtures/stars_dso/catalogue_fixture.h"
#include "astro/solar_system.h"
#include "astro/user_files.h"
#include "chart/chart_fonts.h"
#include "chart/user_file_plotting.h"
#include "fuzz_support.h"
#include "pm/win/message_box.h"

using namespace vespra;

// Takes one input through the element-file code twice: parse_element_file reads it from memory,
// then plot_element_file reads the same bytes from a stream and draws on a small bitmap. No result
// is compared, so a finding shows only as a crash, a hang or a sanitizer report. The chart, table
// and message recorder are built anew in each call.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    astro::parse_element_file(text);

    chart::ChartGeometry g = test::region_chart(6.0 * test::hours, 0.0, 120.0 * test::deg, 121);
    pm::Bitmap bitmap(g.chart_width + 2, g.chart_height + 2, pm::CLR_BLACK);
    pm::PresentationSpace ps(bitmap);
    chart::create_plot_fonts(ps);
    test::RecordingPlotWindow window;
    chart::PlotRequest request;
    test::start_request(request, window);
    request.reductions.chart_jd = 2459800.5;
    request.reductions.epoch_jd = 2459800.5;
    // The input's length picks the mode: 101 bytes turn apparent places on, 100 leave them off.
    request.reductions.apparent_places = (size & 1) != 0;
    chart::UserFilePlotOptions options;
    pm::RecordingMessageBoxes messages;
    astro::SolarSystemTable table;
    chart::BodyPixelPositions pixels;
    std::istringstream file{std::string(text)};
    chart::plot_element_file(ps, g, request, options, file, table, pixels, messages);
    return 0;
}
