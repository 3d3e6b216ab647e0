// The window's furniture on the offscreen platform: the toolbar with its pictures and
// hints, the hidden frame controls, the product information with the logo and the README
// display, the observation information window, the toolbar selection and the help window.
// Each test keeps a screenshot in artefacts/furniture/ of the test's build folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include "desktop/chart_view.h"
#include "desktop/desktop_app.h"
#include "pm/prf/profile.h"
#include "pm/win/qt/help_window.h"
#include "pm/win/qt/qt_dialog.h"
#include "pm/win/qt/qt_toolbar.h"
#include "qt_test_support.h"
#include "resources/dialogs_furniture.h"
#include "shell/settings_record.h"

namespace vespra {
namespace {

// A constant time keeps the charts and the information window independent of when the tests run.
std::optional<pm::DateTime> fixed_clock() { return pm::DateTime{2024, 1, 15, 22, 0, 0, 0, 1, -60}; }

// Gives the full path for a screenshot and creates its directory on the way; a directory left from
// an earlier test or run is simply used again.
std::filesystem::path artefact(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::current_path() / "artefacts" / "furniture";
    std::filesystem::create_directories(dir);
    return dir / name;
}

// The assertions return from this function alone: a picture that is null or cannot be written
// fails the test, but the caller carries on with its next check.
void save(const QImage& image, const std::string& name) {
    ASSERT_FALSE(image.isNull()) << name;
    ASSERT_TRUE(image.save(QString::fromStdString(artefact(name).string()))) << name;
}

// The program on a working directory with default settings; the window 720 x 560.
struct App {
    // Declared before the program so that it is destroyed after it: members go in reverse order,
    // and the program must be gone before its working directory is removed.
    qttest::ScratchDir dir;
    std::unique_ptr<desktop::DesktopApp> app;
    explicit App(const std::string& name, const std::function<void(shell::ProgramState&)>& settings = {})
        : dir("furniture_" + name) {
        shell::ProgramState defaults;
        // The caller may alter the default settings before they are saved; an empty function, the
        // default argument, leaves them as they are.
        if (settings) settings(defaults);
        pm::Profile profile = pm::Profile::open(dir.path() / "VESPRA.INI");
        pm::RecordingMessageBoxes boxes;
        // The settings file has to be written before the program is created and started on this
        // directory.
        EXPECT_TRUE(shell::save_settings(defaults, profile, boxes));
        desktop::DesktopOptions options;
        options.data_dir = dir.path();
        options.clock = fixed_clock;
        app = std::make_unique<desktop::DesktopApp>(options);
        EXPECT_TRUE(app->start());
        app->window().resize(720, 560);
        // Tests draw and grab right after construction, so the constructor waits until the chart
        // view has a width and then lets the remaining events through.
        qttest::wait_until([&] { return app->window().chart_view().width() > 0; });
        QCoreApplication::processEvents();
    }
    desktop::MainWindow& window() { return app->window(); }
    // Looked up by object name on each call, because the toolbar can be switched off while a test
    // runs; the result is then null. A pointer kept from before such a switch must not be used.
    pm::qt::QtToolbar* toolbar() { return window().findChild<pm::qt::QtToolbar*>("toolbar"); }
    // Draws a zenith chart and waits for its end.
    void draw_zenith() {
        std::vector<std::uint32_t> finished;
        // The connection is kept so that it can be cut before returning: the handler writes to the
        // local `finished`, and a later plot in the same test would otherwise reach a vector that
        // no longer exists.
        auto c = QObject::connect(&window(), &desktop::MainWindow::plot_finished,
                                  [&](std::uint32_t m) { finished.push_back(m); });
        app->execute_command(1021);
        // The command starts the plot and comes back before its end, so the event loop has to run
        // here for the finish message to be delivered.
        EXPECT_TRUE(qttest::wait_until([&] { return finished.size() == 1; }));
        QObject::disconnect(c);
        QCoreApplication::processEvents();
    }
};

// Runs `open`, which opens a modal dialog, and calls `inspect` with the dialog once it is
// shown; `inspect` must close it.
void with_modal_dialog(const std::function<void()>& open, const std::function<void(pm::qt::QtDialog&)>& inspect) {
    // `open` stays inside the dialog's event loop until the dialog closes, and the timer ticks in
    // that loop every 20 ms. Ticks that find no visible QtDialog as the active modal widget do
    // nothing and wait for the next one.
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (seen) return;
        auto* d = dynamic_cast<pm::qt::QtDialog*>(QApplication::activeModalWidget());
        if (d == nullptr || !d->isVisible()) return;
        // Set before the event rounds and the inspection, both of which process events, so that a
        // late tick cannot inspect the same dialog twice.
        seen = true;
        poll.stop();
        // Let the layout settle and the bitmap areas paint.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        inspect(*d);
    });
    poll.start();
    open();
    poll.stop();
    // Reports a command that returned without a dialog, as the checks in `inspect` would then have
    // been skipped without a word.
    EXPECT_TRUE(seen) << "no dialog appeared";
}

// The chart is drawn first because the state of some buttons depends on it: 1308 must be enabled
// once there is a chart.
TEST(Furniture, ToolbarShowsItsButtonsAndButtonTwoShowsHints) {
    App a("toolbar");
    a.draw_zenith();
    pm::qt::QtToolbar* bar = a.toolbar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    // The default choice: 17 buttons, the information window's not among them.
    EXPECT_EQ(bar->actions().size(), 17);
    // The button ids run from 1301 to 1318, which makes 18; without 1316 the 17 counted above
    // remain.
    EXPECT_EQ(bar->action_of(1316), nullptr);
    for (int id : {1301, 1308, 1312}) {
        QAction* action = bar->action_of(id);
        ASSERT_NE(action, nullptr) << id;
        EXPECT_FALSE(action->icon().isNull()) << id;
    }
    // Commands without a chart or without a handler are disabled with their menu item.
    EXPECT_TRUE(bar->action_of(1308)->isEnabled());
    // The button is compared with menu item 94 and not with a fixed value, so the test checks that
    // the two agree whichever state they are in.
    EXPECT_EQ(bar->action_of(1313)->isEnabled(), a.app->menu().is_enabled(94));
    save(a.window().grab().toImage(), "toolbar_window.png");
    save(bar->grab().toImage(), "toolbar.png");

    auto* north = bar->findChild<QToolButton*>("toolbar_button_1303");
    ASSERT_NE(north, nullptr);
    ASSERT_TRUE(north->isEnabled());
    // The hint takes the place of the window title, so the chart's title is kept here; the second
    // click of button 2 must bring it back.
    const QString chart_title = a.window().windowTitle();
    QTest::mouseClick(north, Qt::RightButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(a.window().windowTitle(), "Plot Horizon view region: North.");
    EXPECT_EQ(a.app->state().plot_busy, shell::plot_ended);  // the command did not run
    QTest::mouseClick(north, Qt::RightButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(a.window().windowTitle(), chart_title);
    // Button 1 runs the command: the northern horizon is drawn.
    QTest::mouseClick(north, Qt::LeftButton);
    EXPECT_EQ(a.app->state().plot_command, 1013);
    // Lets the northern horizon finish before the program is destroyed at the end of the test.
    qttest::wait_until([&] { return a.app->state().plot_busy != shell::plot_drawing; });
}

// Frame controls and toolbar are switched by separate commands, 95 and 2001, each of which
// toggles. The test goes through frame hidden with toolbar, both hidden, and frame shown with the
// toolbar still off.
TEST(Furniture, HiddenFrameControlsLeaveTheChartAndTheToolbar) {
    App a("hidden");
    a.draw_zenith();
    a.app->execute_command(95);
    // Changes that the command posted to the event loop take effect here, before the window is
    // examined.
    QCoreApplication::processEvents();
    EXPECT_TRUE(a.app->state().hide_frame_controls);
    EXPECT_TRUE(a.window().windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(a.window().menuBar()->isVisible());
    ASSERT_NE(a.toolbar(), nullptr);
    EXPECT_TRUE(a.toolbar()->isVisible());
    EXPECT_TRUE(a.app->menu().is_checked(95));
    EXPECT_FALSE(a.app->menu().is_enabled(561));
    // The posted re-plot draws the chart for the new size.
    qttest::wait_until([&] { return a.app->state().plot_busy == shell::plot_ended; });
    // Drawn again so that the screenshot shows a complete chart in the window's new size.
    a.draw_zenith();
    save(a.window().grab().toImage(), "hidden_frame_with_toolbar.png");

    // Toolbar off as well: only the chart remains.
    a.app->execute_command(2001);
    QCoreApplication::processEvents();
    EXPECT_EQ(a.toolbar(), nullptr);
    a.draw_zenith();
    // With the menu bar, the title bar and the toolbar gone, nothing shares the window with the
    // chart, so the two sizes must be equal.
    EXPECT_EQ(a.window().chart_view().size(), a.window().size());
    save(a.window().grab().toImage(), "hidden_frame.png");

    // Shown again: title bar, menu and (still off) no toolbar.
    a.app->execute_command(95);
    QCoreApplication::processEvents();
    EXPECT_FALSE(a.window().windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(a.window().menuBar()->isVisible());
    // Bringing the frame back must not bring back the toolbar, which was switched off on its own
    // while the frame was hidden.
    EXPECT_EQ(a.toolbar(), nullptr);
    EXPECT_FALSE(a.app->menu().is_checked(95));
    EXPECT_FALSE(a.app->menu().is_checked(2001));
}

TEST(Furniture, ProductInformationWithLogoAndReadme) {
    App a("product");
    // Filled inside the inner dialog and checked after both dialogs have closed, since the list
    // widget is not at hand by then.
    std::vector<std::string> readme;
    with_modal_dialog([&] { a.app->execute_command(25); },
                      [&](pm::qt::QtDialog& d) {
                          EXPECT_EQ(d.windowTitle(), "Product information");
                          auto* whats_new = qobject_cast<QPushButton*>(d.control_widget(28));
                          ASSERT_NE(whats_new, nullptr);
                          EXPECT_TRUE(whats_new->isVisible());  // the shipped README.TXT
                          // The version macro is a string literal that the compiler joins to
                          // "Version ", so the label has to match the version given to the test
                          // build.
                          EXPECT_EQ(qobject_cast<QLabel*>(d.control_widget(33))->text(), "Version " VESPRA_TEST_VERSION);
                          save(d.grab().toImage(), "product_information.png");
                          // The README display is modal on top of the product information: the
                          // click returns after the inner dismiss, and then the outer dialog is
                          // closed in turn.
                          with_modal_dialog([&] { whats_new->click(); },
                                            [&](pm::qt::QtDialog& r) {
                                                auto* list = qobject_cast<QListWidget*>(r.control_widget(22));
                                                ASSERT_NE(list, nullptr);
                                                for (int i = 0; i < list->count(); ++i)
                                                    readme.push_back(list->item(i)->text().toStdString());
                                                save(r.grab().toImage(), "readme.png");
                                                r.dismiss(pm::DID_CANCEL);
                                            });
                          d.dismiss(pm::DID_OK);
                      });
    ASSERT_GT(readme.size(), 10u);
    // One whole line of the list must equal this text; a line that merely contains it does not
    // count.
    EXPECT_NE(std::find(readme.begin(), readme.end(), "Catalogues shipped"), readme.end());
}

TEST(Furniture, InformationWindowAtTheLowerLeftCorner) {
    App a("information");
    a.draw_zenith();
    with_modal_dialog([&] { a.app->execute_command(558); },
                      [&](pm::qt::QtDialog& d) {
                          EXPECT_EQ(d.windowTitle(), "Observation  Information");
                          const QRect screen = d.screen()->availableGeometry();
                          // The outer frame is compared, not the client area, and with the
                          // available part of the screen, so a title bar or a desktop panel is
                          // taken into account. QRect counts bottom as the last row inside, the
                          // same way on both sides.
                          EXPECT_EQ(d.frameGeometry().left(), screen.left());
                          EXPECT_EQ(d.frameGeometry().bottom(), screen.bottom());
                          QWidget* area = d.control_widget(resources::information_area);
                          ASSERT_NE(area, nullptr);
                          const QImage image = area->grab().toImage();
                          // The default background is dark blue and the text white.
                          EXPECT_EQ(image.pixelColor(area->width() / 2, 8), QColor(0, 0, 128));
                          save(d.grab().toImage(), "information.png");
                          d.dismiss(pm::DID_OK);
                      });
}

TEST(Furniture, ToolbarSelectionShowsEveryButtonWithItsPicture) {
    App a("selection");
    with_modal_dialog([&] { a.app->execute_command(545); },
                      [&](pm::qt::QtDialog& d) {
                          for (int id = 1301; id <= 1318; ++id) {
                              ASSERT_NE(d.control_widget(id), nullptr) << id;
                              // The check marks must mirror the default choice: each id in the
                              // range is on except 1316, the button missing from the toolbar in
                              // the first test.
                              EXPECT_EQ(d.is_checked(id), id != 1316) << id;
                          }
                          save(d.grab().toImage(), "toolbar_selection.png");
                          // Its Help button: the help window takes input above the dialog.
                          qobject_cast<QPushButton*>(d.control_widget(547))->click();
                          // The click has already returned although the help window is still open,
                          // so that window can be fetched here without a timer.
                          QWidget* help = QApplication::activeModalWidget();
                          ASSERT_NE(dynamic_cast<pm::HelpWindow*>(help), nullptr);
                          EXPECT_TRUE(help->windowTitle().endsWith("Toolbar Smart-Icon selection"));
                          help->close();
                          // Closing the help must hand the input back to the selection dialog,
                          // which is still running and is cancelled next.
                          EXPECT_EQ(QApplication::activeModalWidget(), &d);
                          d.dismiss(pm::DID_CANCEL);
                      });
}

TEST(Furniture, HelpWindowShowsPanelsAndFollowsLinks) {
    App a("help");
    // Without its help text the program could show no panel, so the test stops here rather than
    // fail in each check below.
    ASSERT_TRUE(a.app->services().help.available());
    a.app->execute_command(5900);
    pm::HelpWindow* help = nullptr;
    // The help window is a top-level widget of its own, so it is found by type among the visible
    // ones.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = dynamic_cast<pm::HelpWindow*>(w); h != nullptr && h->isVisible()) help = h;
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle(), "VESPRA Help Window - Quick start");
    help->resize(760, 640);
    // The same browser widget is kept for the whole test: links, going back and the index change
    // its content, not the widget.
    auto* browser = help->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains("Your first chart"));
    QCoreApplication::processEvents();
    save(help->grab().toImage(), "help_quick_start.png");
    // A link of the panel, then back.
    help->help().follow_link("panel:5905");
    EXPECT_EQ(help->windowTitle(), "VESPRA Help Window - Keys help");
    EXPECT_TRUE(browser->toPlainText().contains("Ctrl+F5"));
    save(help->grab().toImage(), "help_keys.png");
    // Quick start was left through the link to 5905, so one step back has to succeed and make
    // "5900" the current key again.
    EXPECT_TRUE(help->help().go_back());
    EXPECT_EQ(help->help().current_key(), "5900");
    // An object panel offers the photo and notes the object has (Mars has both).
    ASSERT_TRUE(a.app->services().help.show_named_panel("Mars"));
    EXPECT_TRUE(browser->toPlainText().contains("Double click here for photo."));
    EXPECT_TRUE(browser->toPlainText().contains("Double click here to see notes."));
    save(help->grab().toImage(), "help_mars.png");
    // Run with the help window still open: the index must appear in the same browser that has just
    // shown the Mars panel.
    a.app->execute_command(32787);
    EXPECT_TRUE(browser->toPlainText().contains("Toolbar Smart-Icon selection"));
    save(help->grab().toImage(), "help_index.png");
    help->close();
}

}  // namespace
}  // namespace vespra
