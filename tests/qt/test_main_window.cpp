// The real main window on the offscreen platform: the chart that a command draws in the
// window equals, pel for pel, the chart `vespra chart` renders for the same settings,
// instant, place and size.
#include <gtest/gtest.h>

#include <QImage>
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <algorithm>
#include <sstream>

#include "../apps/run_program.h"
#include "desktop/chart_view.h"
#include "desktop/desktop_app.h"
#include "pm/prf/profile.h"
#include "qt_test_support.h"
#include "resources/string_table.h"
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

namespace vespra {
namespace {

class RecordingPointerLogic final : public pm::ChartPointerLogic {
public:
    void pointer_event(const pm::PointerEvent& e) override { events.push_back(e); }
    std::vector<pm::PointerEvent> events;
    std::vector<pm::PointerEventKind> kinds() const {
        std::vector<pm::PointerEventKind> k;
        for (const auto& e : events)
            if (e.kind != pm::PointerEventKind::move) k.push_back(e.kind);
        return k;
    }
};

// Pointer events reach the logic in chart pels (origin bottom-left); drags start after the
// drag distance; exclusive-or figures drawn twice restore the chart.
TEST(MainWindowPointer, EventsInChartPelsAndExclusiveOrFigures) {
    qttest::ScratchDir dir("pointer");
    write_default_profile(dir.path());
    desktop::DesktopOptions options;
    options.data_dir = dir.path();
    options.clock = fixed_clock;
    desktop::DesktopApp app(options);
    ASSERT_TRUE(app.start());
    app.window().resize(400, 360);
    std::vector<std::uint32_t> finished;
    QObject::connect(&app.window(), &desktop::MainWindow::plot_finished,
                     [&](std::uint32_t message) { finished.push_back(message); });
    QCoreApplication::processEvents();
    app.execute_command(1021);
    ASSERT_TRUE(qttest::wait_until([&] { return finished.size() == 1; }));

    desktop::ChartView& view = app.window().chart_view();
    view.repaint();
    RecordingPointerLogic logic;
    view.set_pointer_logic(&logic);
    const int h = view.height();
    // Button 1 pressed at widget (10, 20), moved, released: a drag.
    QTest::mousePress(&view, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    QTest::mouseMove(&view, QPoint(40, 60));
    QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(40, 60));
    // Button 2 pressed and released in place: a click.
    QTest::mouseClick(&view, Qt::RightButton, Qt::NoModifier, QPoint(30, 30));
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(5, 7));
    using K = pm::PointerEventKind;
    const std::vector<K> expected = {K::button1_drag_start, K::button1_drag_end, K::button2_click,
                                     K::button1_double_click};
    std::vector<K> seen = logic.kinds();
    EXPECT_EQ(seen, expected);
    ASSERT_FALSE(logic.events.empty());
    const auto start = std::find_if(logic.events.begin(), logic.events.end(),
                                    [](const pm::PointerEvent& e) { return e.kind == K::button1_drag_start; });
    ASSERT_NE(start, logic.events.end());
    EXPECT_TRUE(start->shift);
    const QPoint pel = view.chart_pel_of(QPoint(10, 20));
    EXPECT_EQ(start->x, pel.x());
    EXPECT_EQ(start->y, pel.y());
    // The chart fills the window here, so the pel's y counts from the bottom.
    EXPECT_EQ(pel, QPoint(10, h - 1 - 20));
    EXPECT_EQ(view.widget_position_of(pel), QPoint(10, 20));

    // An exclusive-or line shows in the window; drawn again it is gone.
    const QImage before = view.grab().toImage();
    const auto line = [](pm::PresentationSpace& ps) {
        ps.set_colour(pm::CLR_WHITE);
        ps.move({20, 20});
        ps.line({200, 150});
    };
    view.draw_exclusive_or(line);
    const QImage with_line = view.grab().toImage();
    EXPECT_NE(qttest::first_difference(before, with_line).first, -1);
    view.draw_exclusive_or(line);
    EXPECT_EQ(qttest::first_difference(before, view.grab().toImage()).first, -1);
    view.set_pointer_logic(nullptr);
}

}  // namespace
}  // namespace vespra

namespace vespra {
namespace {

// The menu: an item is enabled only while its command has a handler; the pop-up menu of
// the hidden frame controls shows the plot's states (563 on, the plot commands off) and
// never the position read-out.
TEST(MainWindowMenu, AvailabilityAndThePopupMenuWhilePlotting) {
    qttest::ScratchDir dir("popup");
    write_default_profile(dir.path());
    desktop::DesktopOptions options;
    options.data_dir = dir.path();
    options.clock = fixed_clock;
    desktop::DesktopApp app(options);
    ASSERT_TRUE(app.start());
    app.window().resize(500, 400);
    QCoreApplication::processEvents();

    for (QAction* top : app.window().menuBar()->actions()) {
        ASSERT_NE(top->menu(), nullptr);
        std::vector<QMenu*> menus = {top->menu()};
        while (!menus.empty()) {
            QMenu* m = menus.back();
            menus.pop_back();
            for (QAction* a : m->actions()) {
                if (a->menu() != nullptr) {
                    menus.push_back(a->menu());
                    continue;
                }
                if (a->isSeparator()) continue;
                bool known = false;
                for (int id = 1; id < 40000 && !known; ++id) {
                    const auto actions = app.menu().actions_of(id);
                    if (std::find(actions.begin(), actions.end(), a) == actions.end()) continue;
                    known = true;
                    if (a->isEnabled()) {
                        EXPECT_TRUE(app.registry().has(id)) << id << " is enabled without a handler";
                    }
                }
                EXPECT_TRUE(known) << a->text().toStdString();
            }
        }
    }

    std::vector<std::uint32_t> finished;
    QObject::connect(&app.window(), &desktop::MainWindow::plot_finished,
                     [&](std::uint32_t message) { finished.push_back(message); });
    app.state().hide_frame_controls = true;
    app.execute_command(1021);
    ASSERT_EQ(app.state().plot_busy, shell::plot_drawing);
    app.window().open_popup_menu(app.window().mapToGlobal(QPoint(50, 50)));
    EXPECT_TRUE(app.menu().is_enabled(563));
    EXPECT_FALSE(app.menu().is_enabled(1005));
    EXPECT_FALSE(app.menu().is_enabled(561));
    EXPECT_TRUE(app.menu().is_checked(1021));
    EXPECT_TRUE(app.window().popup_menu().isVisible());
    std::filesystem::create_directories("qt_artefacts");
    app.window().popup_menu().grab().save("qt_artefacts/popup-menu.png");
    app.window().popup_menu().hide();
    ASSERT_TRUE(qttest::wait_until([&] { return finished.size() == 1; }));
    EXPECT_FALSE(app.menu().is_enabled(563));
    EXPECT_TRUE(app.menu().is_enabled(1005));
}

}  // namespace
}  // namespace vespra

namespace vespra {
namespace {

// Without the city file the start-up ends after its message (212), before any window.
TEST(MainWindowStartup, MissingCityFileEndsTheStartupWithItsMessage) {
    qttest::ScratchDir dir("no_city");
    qttest::ScratchDir shipped("no_city_shipped");
    const char* old = std::getenv("VESPRA_DATA_DIR");
    const std::string kept = old != nullptr ? old : "";
    setenv("VESPRA_DATA_DIR", shipped.path().c_str(), 1);
    std::vector<std::string> boxes;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes.push_back(box->text().toStdString());
            box->done(QMessageBox::Ok);
        }
    });
    closer.start(20);
    {
        desktop::DesktopOptions options;
        options.data_dir = dir.path();
        options.clock = fixed_clock;
        desktop::DesktopApp app(options);
        EXPECT_FALSE(app.start());
        EXPECT_EQ(app.exit_code(), 1);
    }
    closer.stop();
    if (old != nullptr)
        setenv("VESPRA_DATA_DIR", kept.c_str(), 1);
    else
        unsetenv("VESPRA_DATA_DIR");
    // Message 219 first (no profile yet), then the city file's.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], resources::load_string(219));
    EXPECT_EQ(boxes[1], resources::load_string(212));
}

}  // namespace
}  // namespace vespra

namespace vespra {
namespace {

// Closing the window while a chart is drawn asks the exit question; No stops the plot and
// waits for it before the program ends, and nothing is saved.
TEST(MainWindowExit, ClosingWhilePlottingStopsThePlotAndWaits) {
    qttest::ScratchDir dir("close_plotting");
    {
        shell::ProgramState every;
        every.db_sao = every.db_star1 = every.db_star2 = every.db_star3 = true;
        every.db_deepsky1 = every.db_deepsky2 = every.db_deepsky3 = true;
        every.star_limit_mag100 = 2999;
        pm::Profile profile = pm::Profile::open(dir.path() / "VESPRA.INI");
        pm::RecordingMessageBoxes boxes;
        ASSERT_TRUE(shell::save_settings(every, profile, boxes));
    }
    const auto saved = std::filesystem::last_write_time(dir.path() / "VESPRA.INI");
    desktop::DesktopOptions options;
    options.data_dir = dir.path();
    options.clock = fixed_clock;
    desktop::DesktopApp app(options);
    ASSERT_TRUE(app.start());
    QCoreApplication::processEvents();
    std::vector<std::string> questions;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            questions.push_back(box->text().toStdString());
            box->button(QMessageBox::No)->click();
        }
    });
    answer.start(5);
    app.execute_command(1021);
    ASSERT_EQ(app.state().plot_busy, shell::plot_drawing);
    app.window().close();
    answer.stop();
    EXPECT_EQ(questions, std::vector<std::string>{"Save current settings ?"});
    EXPECT_FALSE(app.session().thread.joinable()) << "the plot thread has ended";
    EXPECT_FALSE(app.window().isVisible());
    EXPECT_EQ(std::filesystem::last_write_time(dir.path() / "VESPRA.INI"), saved);
    QCoreApplication::processEvents();
}

}  // namespace
}  // namespace vespra
