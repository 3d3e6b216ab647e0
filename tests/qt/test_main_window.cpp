// The real main window on the offscreen platform: the chart that a command draws in the
// window equals, pel for pel, the chart `vespra chart` renders for the same settings,
// instant, place and size.
#include <gtest/gtest.h>

#include <QImage>
#include <sstream>

#include "../apps/run_program.h"
#include "desktop/chart_view.h"
#include "desktop/desktop_app.h"
#include "pm/prf/profile.h"
#include "qt_test_support.h"
#include "shell/settings_record.h"

namespace vespra {
namespace {

// 15 January 2024, 22:00 local time, the instant of the engine's golden charts.
std::optional<pm::DateTime> fixed_clock() { return pm::DateTime{2024, 1, 15, 22, 0, 0, 0, 1, -60}; }

// A working directory with a profile of default settings, so that the first-run
// observation dialog does not open by itself.
void write_default_profile(const std::filesystem::path& dir) {
    shell::ProgramState defaults;
    pm::Profile profile = pm::Profile::open(dir / "VESPRA.INI");
    pm::RecordingMessageBoxes boxes;
    ASSERT_TRUE(shell::save_settings(defaults, profile, boxes));
}

struct ChartCase {
    int command;
    const char* chart_options;  // the same chart on the command line
};

class MainWindowChart : public testing::TestWithParam<ChartCase> {};

TEST_P(MainWindowChart, WindowShowsTheEnginesChartPelForPel) {
    const ChartCase c = GetParam();
    qttest::ScratchDir dir("main_window_" + std::to_string(c.command));
    write_default_profile(dir.path());
    desktop::DesktopOptions options;
    options.data_dir = dir.path();
    options.clock = fixed_clock;
    desktop::DesktopApp app(options);
    ASSERT_TRUE(app.start());
    app.window().resize(640, 520);
    ASSERT_TRUE(qttest::wait_until([&] { return app.window().chart_view().width() > 0; }));
    QCoreApplication::processEvents();

    std::vector<std::uint32_t> finished;
    QObject::connect(&app.window(), &desktop::MainWindow::plot_finished,
                     [&](std::uint32_t message) { finished.push_back(message); });
    app.execute_command(c.command);
    ASSERT_EQ(app.state().plot_busy, shell::plot_drawing);
    ASSERT_TRUE(qttest::wait_until([&] { return finished.size() == 1; }));
    EXPECT_EQ(finished.at(0), chart::plot_end_message);
    EXPECT_EQ(app.state().plot_busy, shell::plot_ended);
    EXPECT_TRUE(app.menu().is_checked(c.command));

    desktop::ChartView& view = app.window().chart_view();
    const QImage shown = view.grab().toImage();
    const int w = view.width();
    const int h = view.height();
    ASSERT_EQ(shown.size(), QSize(w, h));

    const std::filesystem::path png = dir.path() / "engine.png";
    std::vector<std::string> args = {"chart", "--quiet", "--data", dir.path().string(), "--date", "2024-01-15",
                                     "--time", "22:00:00", "--size", std::to_string(w) + "x" + std::to_string(h),
                                     "--output", png.string()};
    std::istringstream extra(c.chart_options);
    for (std::string word; extra >> word;) args.push_back(word);
    const apptest::ProgramRun run = apptest::run_program(args);
    ASSERT_EQ(run.status, 0) << run.err;
    QImage engine(QString::fromStdString(png.string()));
    ASSERT_FALSE(engine.isNull());
    const auto [x, y] = qttest::first_difference(shown, engine);
    EXPECT_EQ(x, -1) << "first differing pel at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Charts, MainWindowChart,
                         testing::Values(ChartCase{1021, "--zenith --fit y"}, ChartCase{1015, "--horizon south"}),
                         [](const testing::TestParamInfo<ChartCase>& i) { return std::to_string(i.param.command); });

}  // namespace
}  // namespace vespra
