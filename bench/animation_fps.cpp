// Frames per second of animations in the real main window (offscreen platform unless
// QT_QPA_PLATFORM says otherwise): a full-refresh and a photographic simulation and a zoom
// of the zenith chart of the default settings (YALE stars, NGC objects, the solar system)
// with a chart area of 1024 x 1024 pels. Each frame counts when the window has painted it
// (its status line is written just before the paint answers the plot thread). Each run is
// timed as fast as the frames come, and paced at the screen's refresh rate as the program
// shows them.
//
//   animation_fps [--frames N] [--size PELS]
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "desktop/chart_view.h"
#include "desktop/desktop_app.h"
#include "pm/prf/profile.h"
#include "shell/settings_record.h"

namespace {

using namespace vespra;

std::optional<pm::DateTime> fixed_clock() { return pm::DateTime{2024, 1, 15, 22, 0, 0, 0, 1, -60}; }

struct Run {
    const char* name;
    bool simulation;
    std::int16_t mode;
};

double frames_per_second(const Run& run, int frames, int size, bool paced) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vespra_animation_fps_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        shell::ProgramState settings;
        settings.simulation_on = run.simulation;
        if (run.simulation) settings.sim_mode = run.mode;
        settings.sim_cycles = 0;
        settings.sim_step_minutes = 10;
        settings.zoom_animation_on = !run.simulation;
        if (!run.simulation) settings.zoom_mode = run.mode;
        settings.zoom_factor = 100;
        settings.zoom_steps = 100;
        settings.zoom_demo_mode = true;
        pm::Profile profile = pm::Profile::open(dir / "VESPRA.INI");
        pm::RecordingMessageBoxes boxes;
        if (!shell::save_settings(settings, profile, boxes)) return 0.0;
    }
    desktop::DesktopOptions options;
    options.data_dir = dir;
    options.clock = fixed_clock;
    desktop::DesktopApp app(options);
    if (!app.start()) return 0.0;
    desktop::MainWindow& window = app.window();
    if (!paced) window.set_frame_interval_us(0);
    window.resize(size + 40, size + 80);
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
    // The chart area exactly size x size.
    const QSize grow(size - window.chart_view().width(), size - window.chart_view().height());
    window.resize(window.size() + grow);
    for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();

    int painted = 0;
    QElapsedTimer clock;
    QObject::connect(&window, &QWidget::windowTitleChanged, [&](const QString& title) {
        if (!title.startsWith("UT: ") && !title.startsWith("Zooming")) return;
        if (painted++ == 0) clock.start();
    });
    if (run.simulation) {
        app.execute_command(1020);
    } else {
        app.execute_command(1020);  // the zenith chart, then zoom into it
        while (app.state().plot_busy == shell::plot_drawing) QCoreApplication::processEvents();
        app.execute_command(68);
    }
    QElapsedTimer limit;
    limit.start();
    while (painted <= frames && limit.elapsed() < 120000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (painted <= frames) {
        std::printf("%-28s no frames (plot state %d, title '%s')\n", run.name, app.state().plot_busy,
                    window.windowTitle().toStdString().c_str());
        return 0.0;
    }
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    app.execute_command(563);
    while (app.state().plot_busy == shell::plot_drawing) QCoreApplication::processEvents();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    std::printf("%-28s %-9s %4d frames of %dx%d in %.2f s: %.1f frames per second\n", run.name,
                paced ? "(paced)" : "(unpaced)", frames,
                window.chart_view().width(), window.chart_view().height(), seconds, frames / seconds);
    return frames / seconds;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 200;
    int size = 1024;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--size") == 0) size = std::atoi(argv[++i]);
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A user profile of its own whose logo closes at once.
    const std::filesystem::path config =
        std::filesystem::temp_directory_path() / ("vespra_animation_fps_config_" + std::to_string(::getpid()));
    std::filesystem::create_directories(config / "vespra");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    pm::Profile::open(config / "vespra" / "user.ini").write_string("PM_ControlPanel", "LogoDisplayTime", "1");
    QApplication application(argc, argv);
    for (const bool paced : {false, true}) {
        frames_per_second({"simulation, full refresh", true, 804}, frames, size, paced);
        frames_per_second({"simulation, photographic", true, 805}, frames, size, paced);
        frames_per_second({"zoom (demo), full refresh", false, 827}, frames, size, paced);
    }
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    return 0;
}
