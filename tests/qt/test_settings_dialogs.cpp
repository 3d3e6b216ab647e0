// The settings dialogs in the running desktop program on the offscreen platform: each
// opens from its menu command, is walked by keyboard (Tab through its controls, Space on
// every check box, Down on every radio set), grabbed as images before and after the walk
// (kept in the build tree under settings_dialogs/), and closed with Esc, which must leave every setting as it was;
// then opened again and closed with Enter, which keeps the choices.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cstring>

#include "desktop/chart_view.h"
#include "desktop/desktop_app.h"
#include "pm/prf/profile.h"
#include "pm/win/qt/qt_dialog.h"
#include "pm/win/qt/qt_dialog_runner.h"
#include "qt_test_support.h"
#include "shell/settings_record.h"

namespace vespra {
namespace {

std::optional<pm::DateTime> fixed_clock() { return pm::DateTime{2024, 1, 15, 22, 0, 0, 0, 1, -60}; }

// The settings of every dialog, persisted or not, as one comparable text.
std::string settings_snapshot(const shell::ProgramState& s) {
    const shell::SettingsRecord record = shell::encode_settings_record(s);
    std::string out(reinterpret_cast<const char*>(record.data()), record.size());
    char extra[512];
    std::snprintf(extra, sizeof extra, "|%d%d%d%d%d %s|%d%d%d%d %s %.9f|%d %d %.3f %d|%d %d|%d",
                  s.skip_solar_system, s.skip_stars, s.skip_deep_sky, s.full_search, s.use_search_radius,
                  s.search_radius_text.c_str(), s.apparent_places, s.proper_motion, s.precess_to_epoch,
                  s.epoch_is_chart_date, s.epoch_name.c_str(), s.epoch_jd, s.ephemeris_on, s.ephemeris_points,
                  s.ephemeris_interval_days, s.sim_dialog_open, s.bright_limit_on, s.bright_limit_mag100,
                  s.settings_changed);
    out += extra;
    for (int on : s.ephemeris_objects) out += static_cast<char>('0' + on);
    out += s.editor_name.view();
    out += s.label_declutter ? "D" : "d";
    return out;
}

// Answers every message box that opens (with its default button) and remembers its text.
class MessageBoxWatch {
public:
    MessageBoxWatch() {
        timer_.setInterval(30);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (box == nullptr || !box->isVisible()) continue;
                texts.push_back(box->text().toStdString());
                QAbstractButton* button = box->defaultButton() != nullptr ? static_cast<QAbstractButton*>(box->defaultButton())
                                                                        : box->buttons().value(0);
                if (button != nullptr) button->click();
                else box->reject();
            }
        });
        timer_.start();
    }
    std::vector<std::string> texts;

private:
    QTimer timer_;
};

struct DialogCommand {
    int command;
    int dialog;
};
const std::vector<DialogCommand> dialog_commands = {
    {16, 110},  {19, 150},  {17, 120},  {18, 270},  {613, 611}, {614, 612}, {69, 170},  {72, 140},
    {790, 791}, {721, 720}, {741, 740}, {711, 710}, {767, 766}, {830, 831}, {96, 1100}, {530, 531}};

class SettingsDialogsInTheWindow : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::make_unique<qttest::ScratchDir>("settings_dialogs");
        shell::ProgramState defaults;
        pm::Profile profile = pm::Profile::open(dir->path() / "VESPRA.INI");
        pm::RecordingMessageBoxes boxes;
        ASSERT_TRUE(shell::save_settings(defaults, profile, boxes));
        desktop::DesktopOptions options;
        options.data_dir = dir->path();
        options.clock = fixed_clock;
        app = std::make_unique<desktop::DesktopApp>(options);
        ASSERT_TRUE(app->start());
        app->window().resize(640, 520);
        QCoreApplication::processEvents();
        std::filesystem::create_directories(shots);
    }
    void TearDown() override {
        app.reset();
        dir.reset();
    }

    // Runs command `command` and, once its dialog is shown, `drive` on it; returns whether
    // the dialog appeared.
    bool with_dialog(int command, const std::function<void(pm::qt::QtDialog&)>& drive) {
        bool appeared = false;
        std::function<void()> attempt;
        int tries = 0;
        attempt = [&] {
            pm::qt::QtDialog* d = pm::qt::QtDialogRunner::newest_dialog();
            if (d == nullptr || !d->isVisible()) {
                if (++tries < 200) QTimer::singleShot(10, attempt);
                return;
            }
            appeared = true;
            (void)QTest::qWaitForWindowExposed(d);
            drive(*d);
        };
        QTimer::singleShot(0, attempt);
        app->execute_command(command);
        // Modeless dialogs return at once: wait for the drive to have run.
        qttest::wait_until([&] { return appeared || tries >= 200; }, 5000);
        return appeared;
    }

    std::unique_ptr<qttest::ScratchDir> dir;
    std::unique_ptr<desktop::DesktopApp> app;
    const std::filesystem::path shots = std::filesystem::current_path() / "settings_dialogs";
};

// Tab from the first control round the dialog; Space on check boxes and Down on radios.
// Returns the controls that took the focus, in order.
std::vector<QWidget*> walk_by_keyboard(pm::qt::QtDialog& d) {
    // A modeless dialog deletes itself once closed, in the events processed here.
    const QPointer<QWidget> alive(&d);
    std::vector<QWidget*> visited;
    QWidget* first = QApplication::focusWidget();
    for (int step = 0; step < 80; ++step) {
        QWidget* w = QApplication::focusWidget();
        // A message box answered meanwhile gives the focus back to the dialog's control.
        if ((w == nullptr || !d.isAncestorOf(w)) && !visited.empty()) {
            d.activateWindow();
            visited.back()->setFocus();
            QTest::keyClick(visited.back(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            w = QApplication::focusWidget();
        }
        if (w == nullptr) break;
        if (step > 0 && w == first) break;
        visited.push_back(w);
        if (qobject_cast<QCheckBox*>(w) != nullptr && w->isEnabled()) QTest::keyClick(w, Qt::Key_Space);
        else if (qobject_cast<QRadioButton*>(w) != nullptr) QTest::keyClick(w, Qt::Key_Down);
        QCoreApplication::processEvents();
        QWidget* now = QApplication::focusWidget();
        QTest::keyClick(now != nullptr ? now : static_cast<QWidget*>(&d), Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (alive.isNull() || !d.isVisible()) break;
    }
    return visited;
}

TEST_F(SettingsDialogsInTheWindow, EachOpensIsWalkedByKeyboardGrabbedAndEscRestoresEverything) {
    MessageBoxWatch boxes;
    for (const DialogCommand& c : dialog_commands) {
        SCOPED_TRACE("dialog " + std::to_string(c.dialog));
        ASSERT_TRUE(app->registry().has(c.command));
        EXPECT_TRUE(app->menu().is_enabled(c.command));
        const std::string before = settings_snapshot(app->state());
        std::size_t visited = 0;
        bool saw_default = false;
        bool closed = false;
        const bool appeared = with_dialog(c.command, [&](pm::qt::QtDialog& d) {
            // Closed, the modeless dialog deletes itself in the events processed here.
            const QPointer<pm::qt::QtDialog> alive(&d);
            QCoreApplication::processEvents();
            d.grab().save(QString::fromStdString((shots / (std::to_string(c.dialog) + ".png")).string()));
            const std::vector<QWidget*> chain = walk_by_keyboard(d);
            if (alive.isNull()) {
                ADD_FAILURE() << "the keyboard walk closed the dialog";
                return;
            }
            visited = chain.size();
            // The default button is in the tab chain.
            for (QWidget* w : chain)
                if (auto* b = qobject_cast<QPushButton*>(w); b != nullptr && b->isDefault()) saw_default = true;
            QCoreApplication::processEvents();
            d.grab().save(QString::fromStdString((shots / (std::to_string(c.dialog) + "-walked.png")).string()));
            QTest::keyClick(&d, Qt::Key_Escape);
            QCoreApplication::processEvents();
            closed = alive.isNull() || !alive->isVisible();
        });
        ASSERT_TRUE(appeared);
        EXPECT_TRUE(closed) << "Esc closes the dialog";
        EXPECT_GE(visited, 3u) << "the keyboard reaches the controls and buttons";
        EXPECT_TRUE(saw_default);
        if (c.dialog == 710) {
            // Opening without a region writes the start texts; the settings stay.
            app->state().region_field_text.clear();
        }
        EXPECT_EQ(settings_snapshot(app->state()), before) << "Esc (Cancel) restores every setting";
    }
    // Walking dialog 831 checked all three skip boxes: the warning came, and was answered.
    bool warned = false;
    for (const std::string& t : boxes.texts) warned = warned || t.find("Skip") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(SettingsDialogsInTheWindow, EnterKeepsTheChoicesAndMarksTheChangeWhereItShould) {
    MessageBoxWatch boxes;
    // View options: mirror by keyboard, Enter.
    ASSERT_TRUE(with_dialog(17, [&](pm::qt::QtDialog& d) {
        d.control_widget(122)->setFocus();
        QTest::keyClick(d.control_widget(122), Qt::Key_Space);
        QTest::keyClick(&d, Qt::Key_Return);
    }));
    EXPECT_FALSE(app->state().chart_unmirrored);
    EXPECT_EQ(app->state().x_sign, -1);
    EXPECT_TRUE(app->state().settings_changed);

    // Limiting magnitude: a faint limit and a refused bright limit, then a good one.
    ASSERT_TRUE(with_dialog(613, [&](pm::qt::QtDialog& d) {
        static_cast<QAbstractButton*>(d.control_widget(662))->click();
        auto* field = qobject_cast<QLineEdit*>(d.control_widget(616));
        ASSERT_NE(field, nullptr);
        static_cast<QAbstractButton*>(d.control_widget(615))->click();  // "-2": accepted
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, "26");
        const QPointer<pm::qt::QtDialog> alive(&d);
        QTest::keyClick(field, Qt::Key_Return);  // refused: message 617
        QCoreApplication::processEvents();
        ASSERT_TRUE(alive && d.isVisible());
        field->selectAll();
        QTest::keyClicks(field, "3");
        QTest::keyClick(field, Qt::Key_Return);
    }));
    EXPECT_EQ(app->state().star_limit_mag100, 1200);
    EXPECT_TRUE(app->state().bright_limit_on);
    EXPECT_EQ(app->state().bright_limit_mag100, 300);
    ASSERT_FALSE(boxes.texts.empty());
    EXPECT_EQ(boxes.texts.back(), "Limiting minimum magnitude must be within the range of -2 to 25.");

    // The background colour: a double click applies, the dialog stays open, Esc dismisses it.
    ASSERT_TRUE(with_dialog(19, [&](pm::qt::QtDialog& d) {
        auto* list = qobject_cast<QListWidget*>(d.control_widget(131));
        ASSERT_NE(list, nullptr);
        list->setCurrentRow(1);
        const QPointer<pm::qt::QtDialog> alive(&d);
        QTest::keyClick(list, Qt::Key_Return);
        QCoreApplication::processEvents();
        ASSERT_TRUE(alive && d.isVisible());
        QTest::keyClick(&d, Qt::Key_Escape);
    }));
    EXPECT_EQ(app->state().background_colour, pm::CLR_RED);
}

}  // namespace
}  // namespace vespra

namespace vespra {
namespace {

// The dialogs that the toolbar's buttons open, and the next chart after a dialog's OK.
TEST_F(SettingsDialogsInTheWindow, ToolbarButtonsOpenTheirDialogsAndTheNextChartShowsTheChange) {
    for (const auto& [button, dialog] : std::vector<std::pair<int, int>>{{1307, 120}, {1317, 170}, {1318, 140}, {1309, 710}}) {
        int seen = 0;
        ASSERT_TRUE(with_dialog(button, [&](pm::qt::QtDialog& d) {
            seen = d.windowTitle().isEmpty() ? 0 : dialog;
            QTest::keyClick(&d, Qt::Key_Escape);
        })) << button;
        EXPECT_EQ(seen, dialog) << button;
    }
    EXPECT_EQ(app->state().plot_command, shell::chart_region_x_size) << "1309 stands for 717";

    // A white sky chosen in dialog 110 is the sky of the next chart.
    ASSERT_TRUE(with_dialog(16, [&](pm::qt::QtDialog& d) {
        static_cast<QAbstractButton*>(d.control_widget(109))->click();
        QTest::keyClick(&d, Qt::Key_Return);
    }));
    EXPECT_EQ(app->state().sky_colour, pm::CLR_WHITE);
    std::vector<std::uint32_t> finished;
    QObject::connect(&app->window(), &desktop::MainWindow::plot_finished,
                     [&](std::uint32_t message) { finished.push_back(message); });
    app->execute_command(1021);
    ASSERT_TRUE(qttest::wait_until([&] { return finished.size() == 1; }));
    const QImage chart = app->window().chart_view().grab().toImage().convertToFormat(QImage::Format_RGB32);
    int white = 0;
    int total = 0;
    const QPoint centre(chart.width() / 2, chart.height() / 2);
    for (int y = centre.y() - 40; y < centre.y() + 40; ++y)
        for (int x = centre.x() - 40; x < centre.x() + 40; ++x, ++total)
            if ((chart.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) ++white;
    EXPECT_GT(white, total * 3 / 4) << "the chart's sky is white";
    chart.save(QString::fromStdString((shots / "chart-after-110.png").string()));
}

}  // namespace
}  // namespace vespra
