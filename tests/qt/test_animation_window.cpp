// A simulation in the real main window on the offscreen platform: five frames per cycle,
// each handed to the window and painted before the next is drawn, the status line of each
// frame in the title bar, the sixth frame the first again; Abort ends it as a stopped
// simulation. Also the zoom menu texts written at start-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QString>
#include <QTimer>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "desktop/chart_view.h"
#include "desktop/desktop_app.h"
#include "pm/gpi/colour.h"
#include "pm/prf/profile.h"
#include "pm/win/qt/qt_dialog.h"
#include "qt_test_support.h"
#include "resources/string_table.h"
#include "shell/settings_record.h"

namespace vespra {
namespace {

// Each reading of this clock gives the same instant, so the date and time texts expected below
// hold on whatever day the tests run.
std::optional<pm::DateTime> fixed_clock() { return pm::DateTime{2024, 1, 15, 22, 0, 0, 0, 1, -60}; }

// The bitmap as the window paints it (top row first).
QImage image_of(const pm::Bitmap& b) {
    // Row 0 of the bitmap is the lowest line while row 0 of a QImage is the top one, so pel row y
    // lands at height - 1 - y. In a bitmap 400 high, row 0 goes to image row 399.
    QImage image(b.width(), b.height(), QImage::Format_RGB32);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
            // The mask keeps the palette index within 0 to 15, whatever the upper bits of the pel
            // hold.
            const pm::Rgb c = pm::pel_palette[b.pel(x, y) & 0x0F];
            image.setPixel(x, b.height() - 1 - y, qRgb(c.r, c.g, c.b));
        }
    return image;
}

// Compares two pictures taken at each frame's title change: the bitmap just drawn and what the
// window shows at that moment. If the window keeps pace, the shown picture equals the bitmap of
// one frame earlier.
TEST(MainWindowAnimation, EachSimulationFrameIsPaintedBeforeTheNext) {
    qttest::ScratchDir dir("animation_window");
    {
        // The settings go to VESPRA.INI in the scratch directory, which the program below gets as
        // its data directory, so they must be saved before it starts. Five cycles of 20 minutes
        // from 22:00 give frames at 22:00, 22:20, 22:40, 23:00 and 23:20.
        shell::ProgramState settings;
        settings.simulation_on = true;
        settings.sim_cycles = 5;
        settings.sim_step_minutes = 20;
        settings.constellation_lines = true;
        settings.zoom_factor = 3;
        pm::Profile profile = pm::Profile::open(dir.path() / "VESPRA.INI");
        pm::RecordingMessageBoxes boxes;
        ASSERT_TRUE(shell::save_settings(settings, profile, boxes));
    }
    desktop::DesktopOptions options;
    options.data_dir = dir.path();
    options.clock = fixed_clock;
    desktop::DesktopApp app(options);
    ASSERT_TRUE(app.start());
    app.window().resize(420, 400);
    // The chart needs a view with a real size, so the event loop runs until the layout has given
    // it a width.
    ASSERT_TRUE(qttest::wait_until([&] { return app.window().chart_view().width() > 0; }));
    QCoreApplication::processEvents();
    // The zoom items carry the zoom factor from the start.
    int zoom_items = 0;
    for (QAction* a : app.menu().actions_of(68)) {
        // Actions whose parent is not a menu are passed over, as they need not carry the menu
        // text. The count checked after the loop makes sure that at least one text was compared.
        if (qobject_cast<QMenu*>(a->parent()) == nullptr) continue;
        EXPECT_EQ(a->text().toStdString(), "Zoom I&n (field 3 times smaller)\tCtrl+'-'");
        ++zoom_items;
    }
    EXPECT_GE(zoom_items, 1);
    EXPECT_TRUE(app.menu().is_checked(698));

    // At each frame's status line the plot thread waits for the paint: the bitmap is the
    // frame, and the window shows the frame before it.
    std::vector<std::string> status;
    std::vector<QImage> handed, painted;
    // The handler runs directly within the title change, before control returns to the code that
    // set the title. Titles without the "UT: " prefix, such as the one set after the abort, are no
    // frames and are left out.
    QObject::connect(&app.window(), &QWidget::windowTitleChanged, [&](const QString& title) {
        if (!title.startsWith("UT: ")) return;
        status.push_back(title.toStdString());
        {
            // The plot thread draws into this bitmap, so it is read under the session's mutex; the
            // lock ends before the window's picture is taken.
            std::lock_guard<std::mutex> lock(app.session().bitmap_mutex);
            handed.push_back(image_of(app.session().bitmap));
        }
        // A deep copy is kept, because the next paint would otherwise change the stored picture.
        painted.push_back(app.window().chart_view().painted_chart().copy());
    });
    std::vector<std::uint32_t> finished;
    QObject::connect(&app.window(), &desktop::MainWindow::plot_finished,
                     [&](std::uint32_t message) { finished.push_back(message); });

    app.execute_command(1021);
    // The command returns while the plot is still running, so the frames arrive during the wait
    // that follows, which runs the event loop.
    ASSERT_EQ(app.state().plot_busy, shell::plot_drawing);
    // Seven status lines cover one full cycle of five frames and two of the next, enough for the
    // six comparisons of neighbours below.
    ASSERT_TRUE(qttest::wait_until([&] { return status.size() >= 7; }));
    app.execute_command(563);  // Abort
    // The abort is a request: the simulation has ended when plot_finished arrives, and the busy
    // state and title are checked after that.
    ASSERT_TRUE(qttest::wait_until([&] { return finished.size() == 1; }));
    EXPECT_EQ(finished[0], chart::plot_stopped_message);
    EXPECT_EQ(app.state().plot_busy, shell::plot_stopped_animation);
    EXPECT_EQ(app.window().windowTitle().toStdString(), resources::load_string(403));

    // Frames 1..5, then the first again; each painted before the next was drawn (the
    // first city of the list keeps UT).
    ASSERT_GE(status.size(), 7u);
    EXPECT_EQ(status[0], "UT: 22:00:00, Monday 15 January 2024 <> Local: 22:00:00, Monday 15 January 2024 <> cnt:5");
    EXPECT_EQ(status[1], "UT: 22:20:00, Monday 15 January 2024 <> Local: 22:20:00, Monday 15 January 2024 <> cnt:4");
    // Index 4 is the fifth frame: 22:00 plus 4 times 20 minutes is 23:20, and the counter has gone
    // from 5 down to 1. Index 5 starts over with the text of index 0.
    EXPECT_EQ(status[4], "UT: 23:20:00, Monday 15 January 2024 <> Local: 23:20:00, Monday 15 January 2024 <> cnt:1");
    EXPECT_EQ(status[5], status[0]);
    for (std::size_t i = 1; i < 7; ++i) {
        // The loop starts at 1 because the picture painted at index 0 shows what was there before
        // the simulation. A result of -1 means equal; images of unequal size give -2 and fail here
        // too.
        const auto [x, y] = qttest::first_difference(painted[i], handed[i - 1]);
        EXPECT_EQ(x, -1) << "frame " << i << " as painted differs at " << x << "," << y;
        EXPECT_NE(qttest::first_difference(handed[i], handed[i - 1]).first, -1) << "frame " << i + 1 << " moved";
    }
    EXPECT_EQ(qttest::first_difference(handed[5], handed[0]).first, -1) << "the sixth frame is the first again";
}

// Runs `open` (which opens a modal dialog) and `inspect` on the dialog once it shows.
void with_modal_dialog(const std::function<void()>& open, const std::function<void(pm::qt::QtDialog&)>& inspect) {
    // A modal dialog keeps `open` from returning, so the inspection is driven by a timer that
    // fires inside the dialog's own event loop. `inspect` has to close the dialog, or `open` would
    // not come back.
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (seen) return;
        auto* d = dynamic_cast<pm::qt::QtDialog*>(QApplication::activeModalWidget());
        if (d == nullptr || !d->isVisible()) return;
        // Marked and stopped before any further events are processed, since those could fire the
        // timer again and start a second inspection.
        seen = true;
        poll.stop();
        // A few rounds of events let pending layout and paint work finish before the dialog is
        // looked at or grabbed.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        inspect(*d);
    });
    poll.start();
    open();
    poll.stop();
    EXPECT_TRUE(seen) << "no dialog appeared";
}

// A picture that cannot be written marks the test as failed, but the test goes on.
void save_artefact(const QImage& image, const std::string& name) {
    const std::filesystem::path dir = std::filesystem::current_path() / "artefacts" / "animation";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(image.save(QString::fromStdString((dir / name).string()))) << name;
}

TEST(MainWindowAnimation, ControlDialogsAsRealWidgets) {
    qttest::ScratchDir dir("animation_dialogs");
    {
        shell::ProgramState settings;
        pm::Profile profile = pm::Profile::open(dir.path() / "VESPRA.INI");
        pm::RecordingMessageBoxes boxes;
        ASSERT_TRUE(shell::save_settings(settings, profile, boxes));
    }
    desktop::DesktopOptions options;
    options.data_dir = dir.path();
    options.clock = fixed_clock;
    desktop::DesktopApp app(options);
    ASSERT_TRUE(app.start());
    shell::ProgramState& s = app.state();
    // Set in the running program's state rather than in the file; the dialog opened next must show
    // it as 2 hours.
    s.sim_step_hours = 2;

    bool ephemerides_seen = false;
    with_modal_dialog([&] { app.execute_command(699); }, [&](pm::qt::QtDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Simulation control");
        save_artefact(d.grab().toImage(), "dialog_800.png");
        auto* hours = qobject_cast<QSpinBox*>(d.control_widget(807));
        ASSERT_NE(hours, nullptr);
        EXPECT_EQ(hours->maximum(), 23);
        EXPECT_EQ(hours->value(), 2);
        auto* photographic = qobject_cast<QRadioButton*>(d.control_widget(805));
        ASSERT_NE(photographic, nullptr);
        // Choosing this mode replaces the step at once: the hours go from 2 to 0 and the minutes
        // to 5, which is also what the program state must hold after the dialog has closed.
        photographic->click();
        EXPECT_EQ(hours->value(), 0);
        EXPECT_EQ(qobject_cast<QSpinBox*>(d.control_widget(808))->value(), 5);
        auto* ephemerides = qobject_cast<QPushButton*>(d.control_widget(767));
        ASSERT_NE(ephemerides, nullptr);
        EXPECT_TRUE(ephemerides->isEnabled());
        // The second dialog opens on top of the first, so this call runs a timer of its own inside
        // the outer inspection. The click returns once the inner dialog is dismissed.
        with_modal_dialog([&] { ephemerides->click(); }, [&](pm::qt::QtDialog& e) {
            ephemerides_seen = e.windowTitle() == "Ephemerides selection and settings";
            EXPECT_FALSE(e.control_widget(699)->isEnabled());
            e.dismiss(pm::DID_CANCEL);
        });
        d.dismiss(pm::DID_OK);
    });
    EXPECT_TRUE(ephemerides_seen);
    EXPECT_EQ(s.sim_mode, 805);
    EXPECT_EQ(s.sim_step_minutes, 5);

    with_modal_dialog([&] { app.execute_command(695); }, [&](pm::qt::QtDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Zoom-animation control");
        save_artefact(d.grab().toImage(), "dialog_820.png");
        EXPECT_FALSE(d.control_widget(829)->isEnabled());
        auto* factor = qobject_cast<QSpinBox*>(d.control_widget(823));
        ASSERT_NE(factor, nullptr);
        EXPECT_EQ(factor->minimum(), 2);
        factor->setValue(9);
        // OK is pressed as a real button here, so the new factor passes through the dialog's own
        // handling before the state and the menu text are checked for 9.
        qobject_cast<QPushButton*>(d.control_widget(pm::DID_OK))->click();
    });
    EXPECT_EQ(s.zoom_factor, 9);
    int zoom_items = 0;
    for (QAction* a : app.menu().actions_of(67)) {
        if (qobject_cast<QMenu*>(a->parent()) == nullptr) continue;
        EXPECT_EQ(a->text().toStdString(), "Zoom O&ut (field 9 times larger)\tCtrl+'+'");
        ++zoom_items;
    }
    EXPECT_GE(zoom_items, 1);
}

}  // namespace
}  // namespace vespra
