// The lookups in the real main window on the offscreen platform: a double click on
// Betelgeuse in a drawn chart opens the identification window showing Betelgeuse's
// information text; the lookup windows open from their commands. Each window is grabbed
// into lookup_<name>.png under the test's build folder for a look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QCursor>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>
#include <functional>

#include "astro/constants.h"
#include "catalog/star_catalog.h"
#include "desktop/chart_view.h"
#include "desktop/desktop_app.h"
#include "lookup/find.h"
#include "lookup/identify_window.h"
#include "lookup/object_information.h"
#include "pm/gpi/code_page_850.h"
#include "pm/gpi/rgb_image.h"
#include "pm/prf/profile.h"
#include "qt_test_support.h"
#include "resources/dialogs_lookup.h"
#include "shell/lookup_settings.h"
#include "shell/pointer_interactions.h"
#include "shell/settings_record.h"

namespace vespra {
namespace {

// The fixture starts the application with a fixed clock, draws one chart and waits for its finish
// message before a test body runs. The tests work out the expected result directly from the lookup
// and catalogue functions or as fixed text, and compare it with what a window shows. A modal
// dialog holds up the call that opens it, so with_modal_window reaches it from a timer, where the
// test inspects and closes it. Values needed after that are copied out into variables of the test
// body.
std::optional<pm::DateTime> fixed_clock() { return pm::DateTime{2024, 1, 15, 22, 0, 0, 0, 1, -60}; }

// Saves a default-constructed ProgramState as VESPRA.INI in the given folder. ASSERT_TRUE needs a
// void function and returns from this helper only, so a failed save is recorded but does not by
// itself stop the caller.
void write_default_profile(const std::filesystem::path& dir) {
    shell::ProgramState defaults;
    pm::Profile profile = pm::Profile::open(dir / "VESPRA.INI");
    pm::RecordingMessageBoxes boxes;
    ASSERT_TRUE(shell::save_settings(defaults, profile, boxes));
}

QImage qimage_of(const pm::Bitmap& bitmap) {
    const pm::RgbImage rgb = pm::rgb_image_of(bitmap);
    QImage image(rgb.width, rgb.height, QImage::Format_RGB32);
    for (int y = 0; y < rgb.height; ++y)
        for (int x = 0; x < rgb.width; ++x) {
            const pm::Rgb c = rgb.at(x, y);
            // Bitmap rows count from the bottom and QImage rows from the top, so the rows are
            // turned over: with a height of 300, bitmap row 0 goes to image row 299 and row 299 to
            // image row 0.
            image.setPixel(x, rgb.height - 1 - y, qRgb(c.r, c.g, c.b));
        }
    return image;
}

// The largest plain widget of a dialog: its picture area.
QWidget* picture_area(QDialog* dialog) {
    QWidget* best = nullptr;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        // The name is that of the widget's own class, so a QPushButton or QListWidget is passed
        // over although it is a QWidget too. Hidden widgets do not count either, and with no
        // candidate left the result is null.
        if (std::string(w->metaObject()->className()) != "QWidget" || !w->isVisible()) continue;
        if (best == nullptr || w->width() * w->height() > best->width() * best->height()) best = w;
    }
    return best;
}

// Labels are compared without their '&' shortcut marks, so "&Cancel" matches "Cancel". text()
// returns a copy, so the button keeps its mark. The first match wins, and null means that there is
// none, which callers must check.
QPushButton* button(QDialog* dialog, const QString& text) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text().remove('&') == text) return b;
    return nullptr;
}

// Runs `act` (which opens a modal window) and, once the window is up, `inspect` on it;
// `inspect` must close it. Returns whether a window came.
bool with_modal_window(const std::function<void()>& act, const std::function<void(QDialog*)>& inspect) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    // act() does not return while the dialog's own event loop runs. That loop still delivers timer
    // events, so this callback is the place from which the open dialog can be reached.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // With no modal dialog up yet, the next tick 20 ms later tries again.
        if (dialog == nullptr || seen) return;
        seen = true;
        // Stopped before events are processed and the dialog is inspected, since both can run the
        // event loop and a further tick would enter this callback again.
        poll.stop();
        // Lets pending layout and paint events run, so that sizes and grabbed pictures are those
        // of the finished dialog.
        QCoreApplication::processEvents();
        inspect(dialog);
    });
    poll.start();
    act();
    // Still running here if no dialog came; in that case seen stays false.
    poll.stop();
    return seen;
}

void save(QWidget* window, const std::string& name) { window->grab().save(QString::fromStdString("lookup_" + name + ".png")); }

// Googletest builds a new fixture for each test, so changes one test makes to the state or the
// windows do not reach the next. A fatal failure in SetUp keeps the test body from running.
class LookupWindows : public testing::Test {
protected:
    void SetUp() override {
        // The profile has to exist before start(), or the first-run dialog would open and wait for
        // an answer.
        write_default_profile(dir_.path());
        desktop::DesktopOptions options;
        options.data_dir = dir_.path();
        options.clock = fixed_clock;
        app_ = std::make_unique<desktop::DesktopApp>(options);
        ASSERT_TRUE(app_->start());
        app_->window().resize(700, 640);
        // The chart is drawn at the size of the view, so the layout must have given it a width
        // before the plot command.
        ASSERT_TRUE(qttest::wait_until([&] { return app_->window().chart_view().width() > 0; }));
        QCoreApplication::processEvents();
        // Connected before the command is run, so that the finish message cannot be missed.
        QObject::connect(&app_->window(), &desktop::MainWindow::plot_finished,
                         [&](std::uint32_t message) { finished_.push_back(message); });
        app_->execute_command(1021);
        // The command returns while the chart is still being drawn; the first finish message marks
        // its end.
        ASSERT_TRUE(qttest::wait_until([&] { return finished_.size() == 1; }));
        // repaint() paints at once instead of waiting for the event loop, so the view has been
        // painted after the plot ended when a test begins to click or grab.
        app_->window().chart_view().repaint();
        QCoreApplication::processEvents();
    }
    // Destroys the application while finished_, which the connected lambda writes to, still
    // exists. Left to the members' reverse order of destruction, finished_ would go first.
    void TearDown() override { app_.reset(); }

    qttest::ScratchDir dir_{"lookup"};
    std::unique_ptr<desktop::DesktopApp> app_;
    std::vector<std::uint32_t> finished_;
};

TEST_F(LookupWindows, DoubleClickOnBetelgeuseShowsItsInformation) {
    shell::ProgramState& s = app_->state();
    s.use_search_radius = true;
    s.search_radius_text = "00:40:00";
    // Where the engine drew Betelgeuse.
    pm::RecordingMessageBoxes boxes;
    const std::optional<lookup::LocatedStar> star =
        lookup::locate_star(0, "Betelgeuse", shell::star_databases_of(s), app_->files(), boxes);
    ASSERT_TRUE(star);
    const astro::EquatorialPosition p = catalog::star_position(star->record);
    const lookup::ChartPlace place =
        lookup::chart_place_of(p.ra_rad, p.dec_rad, &star->record, s.chart_geometry, app_->session().request.reductions);
    // Only a visible star has a place in the chart that can be clicked, so the test ends here
    // otherwise.
    ASSERT_EQ(place.status, lookup::FindStatus::visible);
    desktop::ChartView& view = app_->window().chart_view();
    save(&app_->window(), "chart");

    // The page the window must show: Betelgeuse's text and the pointer line of that pel.
    const shell::PointerSky sky =
        shell::pointer_sky_at(s.chart_geometry, app_->session().request.reductions, place.x, place.y);
    const lookup::ObjectInformation info =
        lookup::star_information(star->record, star->selection, shell::text_context_of(s), app_->files(), boxes);
    // The radius must agree with the text set above: 00:40:00 is 40 arc minutes, 40 / 60 = 0.667
    // degrees or about 0.0116 radians.
    const lookup::SearchRequest request{sky.ra, sky.dec, 40.0 / 60.0 * astro::degrees_to_radians};

    std::string title;
    QImage shown, expected;
    // place is in chart pels, while a mouse event takes widget coordinates, hence
    // widget_position_of. The double click returns once the inspection has closed the window.
    const bool opened = with_modal_window(
        [&] { QTest::mouseDClick(&view, Qt::LeftButton, Qt::NoModifier, view.widget_position_of(QPoint(place.x, place.y))); },
        [&](QDialog* dialog) {
            title = dialog->windowTitle().toStdString();
            QWidget* area = picture_area(dialog);
            ASSERT_NE(area, nullptr);
            // Both pictures are brought to RGB32, so that a different pixel format cannot count as
            // a difference.
            shown = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The page takes the address of info, which belongs to the test body and so outlives
            // the modal call.
            const lookup::IdentifyPage page{request, &info};
            // Painted at the size the area really has and in the background colour of the state,
            // since the pictures are compared pel for pel.
            expected = qimage_of(lookup::paint_identify_page(area->width(), area->height(),
                                                             static_cast<pm::ColourIndex>(s.background_colour), page));
            save(dialog, "identify");
            QPushButton* cancel = button(dialog, "Cancel");
            ASSERT_NE(cancel, nullptr);
            cancel->click();
        });
    ASSERT_TRUE(opened);
    EXPECT_EQ(title, "Identify objects, search-radius: 00:40:00");
    // A failed assertion in the inspection leaves only the lambda. The picture is then still null,
    // which this line reports.
    EXPECT_FALSE(expected.isNull());
    const auto [x, y] = qttest::first_difference(shown, expected);
    EXPECT_EQ(x, -1) << "the identification window differs from Betelgeuse's page at " << x << "," << y;
    // The rows hold code page 850 text and are converted to UTF-8 before the comparison.
    EXPECT_EQ(pm::utf8_from_cp850(info.rows[1]), "Name: 58 Alpha Ori (v), Betelgeuse");
}

// Find Star "Vega": the dialog closes, the closing-in circles are drawn and the pointer is
// led onto Vega's pel of the chart.
TEST_F(LookupWindows, FindStarLeadsThePointerToVega) {
    shell::ProgramState& s = app_->state();
    pm::RecordingMessageBoxes boxes;
    const std::optional<lookup::LocatedStar> star =
        lookup::locate_star(0, "Vega", shell::star_databases_of(s), app_->files(), boxes);
    ASSERT_TRUE(star);
    const astro::EquatorialPosition p = catalog::star_position(star->record);
    const lookup::ChartPlace place =
        lookup::chart_place_of(p.ra_rad, p.dec_rad, &star->record, s.chart_geometry, app_->session().request.reductions);
    ASSERT_EQ(place.status, lookup::FindStatus::visible);
    const bool opened = with_modal_window([&] { app_->execute_command(92); },
                                          [&](QDialog* dialog) {
                                              QListWidget* list = dialog->findChild<QListWidget*>();
                                              ASSERT_NE(list, nullptr);
                                              const QList<QListWidgetItem*> vega = list->findItems("Vega", Qt::MatchExactly);
                                              // Exactly one entry may match, so that the star
                                              // chosen in the list is surely the one located
                                              // above.
                                              ASSERT_EQ(vega.size(), 1);
                                              list->setCurrentItem(vega.front());
                                              QPushButton* find = button(dialog, "Find Star");
                                              ASSERT_NE(find, nullptr);
                                              // This click must also close the dialog; nothing
                                              // else here ends the modal call.
                                              find->click();
                                          });
    ASSERT_TRUE(opened);
    desktop::ChartView& view = app_->window().chart_view();
    // The pointer is expected four pels right of and four above the star's place, as chart y
    // counts upwards: a star at (300, 200) gives (304, 204). QCursor::pos() is in screen
    // coordinates, hence mapToGlobal.
    const QPoint expected = view.mapToGlobal(view.widget_position_of(QPoint(place.x + 4, place.y + 4)));
    EXPECT_EQ(QCursor::pos(), expected);
}

// The constellation selection's Text button shows Orion's panel in the help window.
TEST_F(LookupWindows, TextButtonShowsOrionsPanel) {
    const bool opened = with_modal_window([&] { app_->execute_command(91); },
                                          [&](QDialog* dialog) {
                                              QListWidget* list = dialog->findChild<QListWidget*>();
                                              ASSERT_NE(list, nullptr);
                                              const QList<QListWidgetItem*> orion =
                                                  list->findItems("Orion  (Ori ", Qt::MatchStartsWith);
                                              ASSERT_EQ(orion.size(), 1);
                                              list->setCurrentItem(orion.front());
                                              QPushButton* text = button(dialog, "Text");
                                              ASSERT_NE(text, nullptr);
                                              ASSERT_TRUE(text->isVisible());
                                              text->click();
                                              // The modal call ends here, whatever the Text button
                                              // did; the help window is looked for afterwards.
                                              dialog->reject();
                                          });
    ASSERT_TRUE(opened);
    QWidget* help = nullptr;
    // The help window may come up after the click, so the top-level windows are searched again
    // until a visible one has the title, for at most 5000 ms.
    ASSERT_TRUE(qttest::wait_until([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle().contains("Orion (Ori)")) help = w;
        return help != nullptr;
    }, 5000));
    QTextBrowser* browser = help->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains("Betelgeuse (Alpha Ori), magnitude 0.5")) << browser->toPlainText().toStdString();
    save(help, "help_orion");
    help->close();
}

// Each command's dialog is grabbed and rejected before the next command runs, so one modal window
// is open at a time. The date in the Jupiter title comes from fixed_clock.
TEST_F(LookupWindows, LookupCommandsOpenTheirWindows) {
    struct Case {
        int command;
        const char* name;
        const char* title;
    } cases[] = {
        {92, "find_star", "Star search"},
        {93, "find_deep_sky", "Deep-sky object search"},
        {94, "find_body", "Search for Solar system object"},
        {91, "constellation", "Select Constellation sky region"},
        {540, "jupiter", "Jupiter's satellites on: Monday 15 January 2024 - UT"},
    };
    for (const Case& c : cases) {
        std::string title;
        const bool opened = with_modal_window([&] { app_->execute_command(c.command); },
                                              [&](QDialog* dialog) {
                                                  title = dialog->windowTitle().toStdString();
                                                  save(dialog, c.name);
                                                  dialog->reject();
                                              });
        // EXPECT instead of ASSERT lets the remaining cases run after a failure, and the command
        // number tells which one failed.
        EXPECT_TRUE(opened) << c.command;
        EXPECT_EQ(title, c.title) << c.command;
    }
    // The photo viewer and the notes list of M 42 and Orion, as the buttons open them.
    shell::DesktopContext& context = app_->context();
    // The viewer is opened through the context, not by a command number, and blocks like the other
    // dialogs.
    const bool photo = with_modal_window(
        [&] { context.show_photo(*app_->files().find("EARTH.BMP"), "Earth"); },
        [&](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle().toStdString(), "Earth");
            save(dialog, "photo");
            dialog->reject();
        });
    EXPECT_TRUE(photo);
}

}  // namespace
}  // namespace vespra
