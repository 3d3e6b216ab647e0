// Golden charts: a few small charts for a fixed date and place, drawn by the plot thread
// and the chart driver from the shipped catalogues and the built resource library, compared
// pel for pel with the images in tests/chart/golden/. A failing comparison writes the
// actual image and a difference image (changed pels in red) next to the test binary.
//
// The images are regenerated only by tools/regen_golden_charts.sh (which runs this test
// with VESPRA_REGEN_GOLDEN=1); look at every regenerated image before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "astro/constants.h"
#include "pm/dos/file_search.h"
#include "pm/gpi/png_file.h"
#include "pm/gpi/rgb_image.h"
#include "pm/win/message_box.h"
#include "shell/observation.h"
#include "shell/plot_thread.h"
#include "../shell/fixtures/observation_fixture.h"

namespace vespra::shell {
namespace {

constexpr double deg = astro::degrees_to_radians;

struct GoldenChart {
    const char* name;
    std::uint16_t kind;
    std::function<void(ProgramState&)> settings;
};

pm::RgbImage render(const GoldenChart& chart) {
    auto s = fixtures::berlin_2024_01_15_2200();
    chart.settings(*s);
    pm::RecordingMessageBoxes boxes;
    EXPECT_TRUE(validate_and_compute(*s, boxes, 0));
    auto session = std::make_unique<PlotSession>();
    const pm::FileSearch files{{VESPRA_SHIPPED_DATA_DIR}};
    session->driver.files = &files;
    session->driver.messages = &boxes;
    session->driver.line_table_module = VESPRA_ZERUVAR_PATH;
    chart::NullPlotWindow window;
    EXPECT_TRUE(start_plot_thread(*s, *session, window, {0, 0, 200, 200}, chart.kind, boxes));
    wait_for_plot(*session);
    EXPECT_TRUE(boxes.shown.empty()) << chart.name;
    return pm::rgb_image_of(session->bitmap);
}

const GoldenChart golden_charts[] = {
    {"zenith_default", chart::kind_zenith_x_size, [](ProgramState&) {}},
    {"zenith_rectangular_mirrored_grid", chart::kind_zenith_y_size,
     [](ProgramState& s) {
         s.rectangular_chart = true;
         s.chart_unmirrored = false;
         s.cross_wire = true;
         s.coordinate_lines_kind = 2;
         s.grid_spacing = 1;
         s.spectral_colours = true;
         s.sky_colour = pm::CLR_WHITE;
         s.star_limit_mag100 = 350;
     }},
    {"horizon_south_constellations", chart::kind_horizon_south,
     [](ProgramState& s) {
         s.constellation_lines = true;
         s.constellation_abbreviations = true;
         s.milky_way = true;
     }},
    {"orion_region_inverted", chart::kind_region_x_size,
     [](ProgramState& s) {
         s.region_ra = 5.6 * astro::hours_to_radians;
         s.region_dec = 3.0 * deg;
         s.region_field = 30.0 * deg;
         s.chart_inverted = true;
         s.constellation_boundaries = true;
         s.constellation_lines = true;
         s.constellation_full_names = true;
         s.star_common_names = true;
         s.star_limit_mag100 = 600;
     }},
    // Saturn, Neptune, the waxing crescent Moon with its track over three more days, and
    // Jupiter, with their names.
    {"solar_system_moon_track", chart::kind_region_x_size,
     [](ProgramState& s) {
         s.region_ra = 0.25 * astro::hours_to_radians;
         s.region_dec = -2.0 * deg;
         s.region_field = 70.0 * deg;
         s.planet_names = true;
         s.star_limit_mag100 = 400;
         s.ephemeris_on = 1;
         s.ephemeris_objects[10] = 1;
         s.ephemeris_interval_days = 1.0;
         s.ephemeris_points = 4;
     }},
};

std::filesystem::path golden_path(const char* name) {
    return std::filesystem::path(VESPRA_TEST_DIR) / "chart" / "golden" / (std::string(name) + ".png");
}

class GoldenCharts : public ::testing::TestWithParam<GoldenChart> {};

TEST_P(GoldenCharts, MatchPelForPel) {
    const GoldenChart& chart = GetParam();
    const pm::RgbImage actual = render(chart);
    const std::filesystem::path golden = golden_path(chart.name);
    if (const char* regen = std::getenv("VESPRA_REGEN_GOLDEN"); regen != nullptr && std::string(regen) == "1") {
        ASSERT_TRUE(pm::write_png(golden, actual)) << golden;
        GTEST_SKIP() << "regenerated " << golden;
    }
    const std::optional<pm::RgbImage> expected = pm::read_png(golden);
    ASSERT_TRUE(expected) << "missing golden image " << golden << " (tools/regen_golden_charts.sh)";
    ASSERT_EQ(actual.width, expected->width);
    ASSERT_EQ(actual.height, expected->height);
    long differing = 0;
    pm::RgbImage diff(actual.width, actual.height, {0, 0, 0});
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (!(actual.at(x, y) == expected->at(x, y))) {
                ++differing;
                diff.at(x, y) = {255, 0, 0};
            } else {
                const pm::Rgb p = actual.at(x, y);
                diff.at(x, y) = {static_cast<std::uint8_t>(p.r / 4), static_cast<std::uint8_t>(p.g / 4),
                                 static_cast<std::uint8_t>(p.b / 4)};
            }
    if (differing != 0) {
        pm::write_png(std::string(chart.name) + ".actual.png", actual);
        pm::write_png(std::string(chart.name) + ".diff.png", diff);
    }
    EXPECT_EQ(differing, 0) << chart.name << ": actual and diff images written to "
                            << std::filesystem::current_path();
}

INSTANTIATE_TEST_SUITE_P(Charts, GoldenCharts, ::testing::ValuesIn(golden_charts),
                         [](const ::testing::TestParamInfo<GoldenChart>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vespra::shell
