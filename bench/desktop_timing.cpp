// Timings of the desktop program on a real X display (run it under xvfb-run):
//   1. from process start to the auto-started zenith chart painted in the window;
//   2. one repaint of a 1920 x 1080 chart;
//   3. the main thread's responsiveness while the chart over every star and deep-sky
//      file is drawn: the longest gap between the ticks of a 1 ms timer.
// Usage: xvfb-run -a -s "-screen 0 1920x1200x24" build/ci/bench/desktop_timing
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "desktop/chart_view.h"
#include "desktop/desktop_app.h"
#include "pm/prf/profile.h"
#include "shell/settings_record.h"

extern char** environ;

namespace {

using namespace vespra;

// CLOCK_MONOTONIC has one origin for every process on the machine, so a time printed by the child
// can be compared with a start taken in the parent. 12 s and 345678900 ns give 12345.6789.
double now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Saves a fresh ProgramState as VESPRA.INI in the directory that the timed program gets as
// data_dir, so it has to run before that program starts. Fields not set here keep their defaults.
void write_profile(const std::filesystem::path& dir, bool autostart, bool every_catalogue) {
    std::filesystem::create_directories(dir);
    shell::ProgramState s;
    s.autostart_on = autostart;
    s.autostart_view = shell::chart_zenith_y_size;
    if (every_catalogue) {
        s.db_sao = s.db_star1 = s.db_star2 = s.db_star3 = true;
        s.db_deepsky1 = s.db_deepsky2 = s.db_deepsky3 = true;
        s.star_limit_mag100 = 2999;
    }
    pm::Profile profile = pm::Profile::open(dir / "VESPRA.INI");
    pm::RecordingMessageBoxes boxes;
    shell::save_settings(s, profile, boxes);
}

// The child of the start-up timing: runs the program until the auto-started chart is
// painted, then prints the monotonic time.
int startup_child(const char* dir) {
    // Qt goes on using argc and argv while the QApplication lives, so these locals are declared
    // before it and outlast it.
    int argc = 1;
    char name[] = "vespra";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    desktop::DesktopOptions options;
    options.data_dir = dir;
    desktop::DesktopApp desktop(options);
    // A failed start prints nothing, so the parent reads end of file and leaves this run out of
    // its figures.
    if (!desktop.start()) return 1;
    QObject::connect(&desktop.window(), &desktop::MainWindow::plot_finished, [&](std::uint32_t) {
        // The end message repaints the chart before this signal; let the paint reach the
        // display.
        QApplication::sync();
        std::printf("%.3f\n", now_ms());
        // Output to a pipe is buffered in full, so the flush hands the time over at once.
        std::fflush(stdout);
        QApplication::exit(0);
    });
    return QApplication::exec();
}

void startup_timing(const char* self, const std::filesystem::path& dir) {
    write_profile(dir, true, false);
    std::vector<double> times;
    for (int run = 0; run < 7; ++run) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string d = dir.string();
        char child_flag[] = "--startup-child";
        char* argv[] = {const_cast<char*>(self), child_flag, d.data(), nullptr};
        pid_t pid = 0;
        const double start = now_ms();
        if (posix_spawn(&pid, self, &actions, nullptr, argv, environ) != 0) return;
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to drop its own write end, or read would wait forever for a child that
        // exits without printing.
        close(out[1]);
        char buffer[64] = {};
        const ssize_t n = read(out[0], buffer, sizeof buffer - 1);
        close(out[0]);
        waitpid(pid, nullptr, 0);
        if (n > 0) times.push_back(std::atof(buffer) - start);
    }
    std::sort(times.begin(), times.end());
    if (times.empty()) return;
    // The median is the middle of the sorted runs, index 3 of 7. With an even count it is the
    // upper of the two middle values, such as index 3 of 6.
    std::printf("start to painted auto-start zenith chart: median %.1f ms, best %.1f ms, worst %.1f ms (%zu runs)\n",
                times[times.size() / 2], times.front(), times.back(), times.size());
}

// Connects before issuing the command, so that a plot finishing inside execute_command is noticed
// too. The loop then handles events on the main thread, which also lets the ticker of
// latency_timing fire.
bool plot_and_wait(desktop::DesktopApp& app, int command) {
    bool done = false;
    auto c = QObject::connect(&app.window(), &desktop::MainWindow::plot_finished, [&](std::uint32_t) { done = true; });
    app.execute_command(command);
    while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The lambda refers to the local done, so the connection must not outlive this call.
    QObject::disconnect(c);
    return true;
}

void repaint_timing(const std::filesystem::path& dir) {
    write_profile(dir, false, false);
    desktop::DesktopOptions options;
    options.data_dir = dir;
    desktop::DesktopApp app(options);
    if (!app.start()) return;
    desktop::ChartView& view = app.window().chart_view();
    // The space the window needs around the view. With a 1200 x 900 window and an 1180 x 820 view,
    // frame is 20 x 80 and the window is resized to 1940 x 1160.
    const QSize frame = app.window().size() - view.size();
    app.window().resize(QSize(1920, 1080) + frame);
    // The new layout may need several rounds of events. After 50 rounds the timing goes on
    // regardless, and the report prints the size actually reached.
    for (int i = 0; i < 50 && view.size() != QSize(1920, 1080); ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    plot_and_wait(app, 1021);
    std::vector<double> wall, paint;
    for (int i = 0; i < 60; ++i) {
        QElapsedTimer t;
        t.start();
        // repaint paints before it returns, where update would only queue a paint event; sync then
        // waits for the display, so wall covers both.
        view.repaint();
        QApplication::sync();
        wall.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        paint.push_back(view.last_paint_ms());
    }
    std::sort(wall.begin(), wall.end());
    std::sort(paint.begin(), paint.end());
    std::printf("repaint of a %dx%d chart: paint event median %.2f ms (worst %.2f); repaint with the display's "
                "round trip median %.2f ms (worst %.2f)\n",
                view.width(), view.height(), paint[paint.size() / 2], paint.back(), wall[wall.size() / 2],
                wall.back());
}

void latency_timing(const std::filesystem::path& dir) {
    write_profile(dir, false, true);
    desktop::DesktopOptions options;
    options.data_dir = dir;
    desktop::DesktopApp app(options);
    if (!app.start()) return;
    app.window().resize(1200, 900);
    QCoreApplication::processEvents();
    std::vector<double> gaps;
    double last = now_ms();
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    // A tick can fire only while the main thread handles events, so a stretch of blocking work
    // shows up as one long gap.
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const double t = now_ms();
        gaps.push_back(t - last);
        last = t;
    });
    const double start = now_ms();
    ticker.start(1);
    last = now_ms();
    plot_and_wait(app, 1021);
    ticker.stop();
    const double plot_ms = now_ms() - start;
    std::sort(gaps.begin(), gaps.end());
    if (gaps.empty()) return;
    // The index of the 99th percentile rounds down and stays inside the vector: 500 gaps give 495,
    // a single gap gives 0.
    std::printf("main thread while the every-catalogue chart plots (%.0f ms, %ld stars, %ld deep-sky objects): "
                "longest gap between 1 ms ticks %.2f ms, 99th percentile %.2f ms, %zu ticks\n",
                plot_ms, app.session().result.stars_drawn, app.session().result.deep_sky_drawn, gaps.back(),
                gaps[gaps.size() * 99 / 100], gaps.size());
}

}  // namespace

int main(int argc, char** argv) {
    // The child must branch off before the set-up below, because it uses the directories and
    // settings its parent has already prepared.
    if (argc == 3 && std::strcmp(argv[1], "--startup-child") == 0) return startup_child(argv[2]);
    const std::filesystem::path base = std::filesystem::temp_directory_path() / ("vespra_desktop_timing_" + std::to_string(getpid()));
    std::filesystem::remove_all(base);
    // A desktop whose start-up logo is switched off (display time 0, the marker written),
    // so that the program starts straight into its chart.
    std::filesystem::create_directories(base / "config" / "vespra");
    setenv("XDG_CONFIG_HOME", (base / "config").c_str(), 1);
    {
        pm::Profile user = pm::Profile::open(base / "config" / "vespra" / "user.ini");
        user.write_string("PM_ControlPanel", "LogoDisplayTime", "0");
        user.write_string("VESPRA", "LogoSeen", "0");
    }
    startup_timing(argv[0], base / "startup");
    {
        // The block destroys the QApplication before the directories are removed. Both timings
        // share it, as Qt allows only one at a time.
        int qt_argc = 1;
        QApplication app(qt_argc, argv);
        repaint_timing(base / "repaint");
        latency_timing(base / "latency");
    }
    std::filesystem::remove_all(base);
    return 0;
}
