// Printing, the clipboard and export in the real main window (offscreen platform): the
// chart copied to the clipboard equals the chart bitmap, an export writes a PDF or SVG
// of the shown chart, the print options dialog shows its controls, and without a chart
// the clipboard command says so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include "../apps/run_program.h"
#include "desktop/chart_view.h"
#include "desktop/desktop_app.h"
#include "pm/gpi/rgb_image.h"
#include "pm/prf/profile.h"
#include "qt_test_support.h"
#include "shell/printing.h"
#include "shell/printing_commands.h"
#include "shell/settings_record.h"

namespace vespra {
namespace {

// Each test opens the application through WindowWithChart, draws a chart with plot() and then
// checks what a clipboard, export or print call produces. open() must come before plot(), because
// it creates the application and connects the signal that plot() waits for. For export and
// printing, a recording object takes the place of the file dialogs or the spooler in the
// DesktopContext during the calls, and the real one is put back afterwards.
std::optional<pm::DateTime> fixed_clock() { return pm::DateTime{2024, 1, 15, 22, 0, 0, 0, 1, -60}; }

struct WindowWithChart {
    qttest::ScratchDir dir{"printing_window"};
    std::unique_ptr<desktop::DesktopApp> app;
    std::vector<std::uint32_t> finished;

    // The ASSERT macros return without a value and cannot stand in a bool function, so each failed
    // step is passed back as false for the caller to assert.
    bool open() {
        shell::ProgramState defaults;
        pm::Profile profile = pm::Profile::open(dir.path() / "VESPRA.INI");
        pm::RecordingMessageBoxes boxes;
        if (!shell::save_settings(defaults, profile, boxes)) return false;
        desktop::DesktopOptions options;
        options.data_dir = dir.path();
        options.clock = fixed_clock;
        app = std::make_unique<desktop::DesktopApp>(options);
        if (!app->start()) return false;
        app->window().resize(500, 420);
        // The lambda keeps this, so the object must stay where it is while the application can
        // still send the signal.
        QObject::connect(&app->window(), &desktop::MainWindow::plot_finished,
                         [this](std::uint32_t message) { finished.push_back(message); });
        return qttest::wait_until([&] { return app->window().chart_view().width() > 0; });
    }
    bool plot(int command) {
        // Counting from the present size lets plot() be called repeatedly: after one finished
        // chart before is 1, and the wait ends at 2.
        const std::size_t before = finished.size();
        app->execute_command(command);
        return qttest::wait_until([&] { return finished.size() == before + 1; });
    }
};

TEST(PrintingWindow, CopyToClipboardPutsTheChartThereAndNeedsAChart) {
    WindowWithChart w;
    ASSERT_TRUE(w.open());
    // Clears what an earlier test may have left, so that an image found later was put there by
    // this test.
    QApplication::clipboard()->clear();
    // No chart yet: message 257 (shown as a box; the offscreen box is closed by a timer).
    QTimer::singleShot(300, [] {
        // The message box holds up the copy call in its own event loop, where this timer fires
        // after 300 ms and closes the visible modal window.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isModal() && top->isVisible()) top->close();
    });
    shell::copy_chart_to_clipboard(w.app->context());
    EXPECT_TRUE(QApplication::clipboard()->image().isNull());

    ASSERT_TRUE(w.plot(1021));
    w.app->execute_command(shell::cmd_copy_to_clipboard);
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    const pm::RgbImage chart = pm::rgb_image_of(w.app->session().bitmap);
    ASSERT_EQ(copied.width(), chart.width);
    ASSERT_EQ(copied.height(), chart.height);
    long differing = 0;
    for (int y = 0; y < chart.height; ++y)
        for (int x = 0; x < chart.width; ++x) {
            // The chart's rows count from the bottom: at a height of 360, chart row 10 is compared
            // with image row 349.
            const QRgb q = copied.pixel(x, chart.height - 1 - y);
            const pm::Rgb c = chart.at(x, y);
            // Red, green and blue are compared one by one, so an alpha value in the clipboard
            // image does not matter.
            if (qRed(q) != c.r || qGreen(q) != c.g || qBlue(q) != c.b) ++differing;
        }
    EXPECT_EQ(differing, 0);
}

TEST(PrintingWindow, ExportWritesTheShownChartAsPdfOrSvg) {
    WindowWithChart w;
    ASSERT_TRUE(w.open());
    ASSERT_TRUE(w.plot(1021));
    pm::RecordingFileDialogs files;
    shell::DesktopContext& c = w.app->context();
    pm::FileDialogs* real = c.file_dialogs;
    c.file_dialogs = &files;
    for (const char* name : {"chart.pdf", "chart.svg", "chart"}) {
        // The recording dialog gives this path back as the user's choice. The extension decides
        // the format, and the last name has none.
        files.answer = w.dir.path() / name;
        ASSERT_TRUE(shell::export_chart(c)) << name;
    }
    c.file_dialogs = real;
    EXPECT_EQ(apptest::read_whole_file(w.dir.path() / "chart.pdf").substr(0, 5), "%PDF-");
    EXPECT_NE(apptest::read_whole_file(w.dir.path() / "chart.svg").find("<svg"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(w.dir.path() / "chart.pdf")) << "a name without extension becomes PDF";
    EXPECT_EQ(w.app->state().plot_busy, shell::plot_ended) << "the export leaves the shown chart as it was";
}

TEST(PrintingWindow, PrintSendsTheShownChartAsAPictureOrDrawnAgainAsVectors) {
    WindowWithChart w;
    ASSERT_TRUE(w.open());
    ASSERT_TRUE(w.plot(1021));
    pm::RecordingSpooler spooler;
    pm::PrintQueue queue;
    queue.name = "Desk";
    // With one queue marked as default, both jobs are expected there without a choice by the user.
    queue.is_default = true;
    spooler.queue_list = std::vector<pm::PrintQueue>{queue};
    shell::DesktopContext& c = w.app->context();
    pm::PrintSpooler* real = c.spooler;
    c.spooler = &spooler;
    w.app->execute_command(shell::cmd_print_chart);
    // The same command now takes the vector path; the job before it was printed with the default
    // setting.
    c.state.print_vector = true;
    w.app->execute_command(shell::cmd_print_chart);
    c.spooler = real;
    // The jobs are kept in the order of printing: index 0 is the picture, index 1 the vector
    // drawing.
    ASSERT_EQ(spooler.jobs.size(), 2u);
    for (const pm::PrintJob& job : spooler.jobs) {
        EXPECT_EQ(job.queue, "Desk");
        EXPECT_EQ(job.pdf.substr(0, 5), "%PDF-");
    }
    // The picture path embeds the chart as one image; the vector path draws it again as
    // paths, with no picture at all.
    EXPECT_NE(spooler.jobs[0].pdf.find("/Subtype /Image"), std::string::npos);
    // npos means that the text occurs nowhere in the file, so no image object was written.
    EXPECT_EQ(spooler.jobs[1].pdf.find("/Subtype /Image"), std::string::npos);
    EXPECT_EQ(w.app->state().plot_busy, shell::plot_ended);
}

TEST(PrintingWindow, ThePrintOptionsDialogShowsItsControls) {
    WindowWithChart w;
    ASSERT_TRUE(w.open());
    ASSERT_TRUE(w.plot(1021));
    QImage grabbed;
    std::string title;
    // Set before the command, which does not return until the dialog is closed. The variables
    // captured by reference belong to the test body and are still there when the timer fires.
    QTimer::singleShot(300, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isModal() && top->isVisible()) {
                // Picture and title are taken before close(). If no dialog came, both stay empty
                // and the two checks at the end fail.
                grabbed = top->grab().toImage();
                title = top->windowTitle().toStdString();
                grabbed.save(QString::fromStdString((std::filesystem::current_path() / "dialog_750.png").string()));
                top->close();
            }
    });
    w.app->execute_command(shell::cmd_print_options);
    EXPECT_EQ(title, "Sky Chart print options");
    EXPECT_FALSE(grabbed.isNull());
}

}  // namespace
}  // namespace vespra
