// Printing through a real print system: the CUPS scheduler of this machine with a PDF
// queue of its own (cups-pdf, making the copies itself), a chart printed by `vespra chart
// --print` along the program's own printing path, and the PDF that the queue writes read
// back: one page per copy, the title and observation lines as text, the chart in the
// chart area with its colours inverted or as shown. Needs root (the queue is added with
// lpadmin) and Debian's cups and printer-driver-cups-pdf; skipped otherwise.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pm/gpi/colour.h"
#include "pm/gpi/png_file.h"
#include "pm/gpi/rgb_image.h"
#include "run_program.h"

namespace {
namespace fs = std::filesystem;
using namespace vespra;

const fs::path cups_pdf_ppd = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

bool sh(const std::string& command) { return std::system(command.c_str()) == 0; }

std::string output_of(const std::string& command) {
    const fs::path tmp = fs::temp_directory_path() / ("vespra_cups_out_" + std::to_string(getpid()));
    std::system((command + " > '" + tmp.string() + "' 2>/dev/null").c_str());
    std::string text = apptest::read_whole_file(tmp);
    fs::remove(tmp);
    return text;
}

class CupsPrinting : public testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "adding a print queue needs root";
        if (!sh("command -v cupsd lpadmin lpstat pdfinfo pdftotext pdftoppm >/dev/null 2>&1") ||
            !fs::exists(cups_pdf_ppd) || !fs::exists("/usr/lib/cups/backend/cups-pdf"))
            GTEST_SKIP() << "cups, printer-driver-cups-pdf and poppler-utils are needed";
        if (!sh("lpstat -r 2>/dev/null | grep -q 'is running'")) {
            ASSERT_TRUE(sh("cupsd")) << "the scheduler does not start";
            for (int i = 0; i < 100 && !sh("lpstat -r 2>/dev/null | grep -q 'is running'"); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // A queue of this run's own: test runs of other build trees on the same machine
        // share the scheduler and the PDF folder, and must neither remove our queue nor
        // take our PDFs for theirs.
        queue_name = "VespraTestPDF_" + std::to_string(getpid());
        dir_ = fs::temp_directory_path() / ("vespra_cups_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        // The queue makes the copies itself (the PDF shows one page per copy) and keeps
        // texts as text on their way through the filters.
        std::ifstream in(cups_pdf_ppd);
        std::ofstream ppd(dir_ / "queue.ppd");
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("*DefaultPageSize:", 0) == 0) ppd << "*cupsManualCopies: True\n";
            ppd << line << "\n";
        }
        ppd.close();
        ASSERT_TRUE(sh("lpadmin -p " + queue_name + " -E -v cups-pdf:/ -P '" +
                       (dir_ / "queue.ppd").string() + "' -o pdftops-renderer-default=pdftops 2>/dev/null"));
        pdf_dir_ = fs::path(getpwuid(0)->pw_dir) / "PDF";
        clear_output();
    }
    void TearDown() override {
        if (!dir_.empty()) {
            clear_output();  // while the queue still lists its jobs
            sh("lpadmin -x " + queue_name + " 2>/dev/null");
            fs::remove_all(dir_);
        }
    }
    // The numbers of the jobs our queue has had (lpstat lists them as "<queue>-<number>").
    std::vector<std::string> our_jobs() {
        std::vector<std::string> jobs;
        std::istringstream listing(output_of("lpstat -W all -o " + queue_name));
        const std::string prefix = queue_name + "-";
        for (std::string word, rest; listing >> word && std::getline(listing, rest);)
            if (word.rfind(prefix, 0) == 0) jobs.push_back(word.substr(prefix.size()));
        return jobs;
    }
    // cups-pdf names its PDFs "<title>-job_<number>.pdf".
    bool is_ours(const fs::path& file, const std::vector<std::string>& jobs) {
        const std::string name = file.filename().string();
        if (name.rfind("Vespra_Sky_Chart", 0) != 0) return false;
        for (const std::string& job : jobs) {
            const std::string suffix = "-job_" + job + ".pdf";
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                return true;
        }
        return false;
    }
    void clear_output() {
        std::error_code ec;
        if (!fs::exists(pdf_dir_)) return;
        const std::vector<std::string> jobs = our_jobs();
        for (const auto& e : fs::directory_iterator(pdf_dir_, ec))
            if (is_ours(e.path(), jobs)) fs::remove(e.path(), ec);
    }
    // The PDF the queue writes for our job, once the job has left the queue and the file
    // reads as a whole PDF.
    std::optional<fs::path> wait_for_pdf() {
        for (int i = 0; i < 300; ++i) {
            std::error_code ec;
            if (fs::exists(pdf_dir_) && sh("lpstat -o " + queue_name + " 2>/dev/null | grep -q . ; test $? -ne 0")) {
                const std::vector<std::string> jobs = our_jobs();
                for (const auto& e : fs::directory_iterator(pdf_dir_, ec))
                    if (is_ours(e.path(), jobs) && sh("pdfinfo '" + e.path().string() + "' >/dev/null 2>&1"))
                        return e.path();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return std::nullopt;
    }
    apptest::ProgramRun print(std::vector<std::string> extra) {
        std::vector<std::string> args = {"chart", "--quiet", "--date", "2024-01-15", "--time", "22:00", "--dst", "0",
                                         "--lat", "52:31", "--lon", "13:25", "--lag", "1:00", "--size", "400x300",
                                         "--print", "--queue", queue_name};
        args.insert(args.end(), extra.begin(), extra.end());
        return apptest::run_program(args, {dir_, {{"XDG_DATA_HOME", dir_.string()}}});
    }
    apptest::ProgramRun png(const fs::path& out) {
        return apptest::run_program({"chart", "--quiet", "--date", "2024-01-15", "--time", "22:00", "--dst", "0", "--lat",
                                     "52:31", "--lon", "13:25", "--lag", "1:00", "--size", "400x300", "--output",
                                     out.string()},
                                    {dir_, {{"XDG_DATA_HOME", dir_.string()}}});
    }
    // The printed chart area (where the chart's window colour shows) of page 1 rendered at
    // the resolution that makes it the chart's size, compared pel by pel with `expected`.
    double share_of_equal_pels(const fs::path& pdf, const pm::RgbImage& expected, pm::Rgb window_colour) {
        // First find the area at 72 dots per inch, then render at the scale of the chart.
        EXPECT_TRUE(sh("pdftoppm -r 72 -png -f 1 -l 1 -singlefile '" + pdf.string() + "' '" + (dir_ / "p72").string() + "'"));
        const std::optional<pm::RgbImage> page = pm::read_png(dir_ / "p72.png");
        if (!page) return 0.0;
        int x0 = page->width, x1 = -1;
        for (int y = 0; y < page->height; ++y)
            for (int x = 0; x < page->width; ++x)
                if (page->at(x, y) == window_colour) x0 = std::min(x0, x), x1 = std::max(x1, x);
        if (x1 <= x0) return 0.0;
        const double dpi = 72.0 * expected.width / (x1 - x0 + 1);
        EXPECT_TRUE(sh("pdftoppm -r " + std::to_string(dpi) + " -png -f 1 -l 1 -singlefile '" + pdf.string() + "' '" +
                       (dir_ / "pc").string() + "'"));
        const std::optional<pm::RgbImage> fine = pm::read_png(dir_ / "pc.png");
        if (!fine) return 0.0;
        // The chart's top-left corner: the first pel of the window colour.
        int left = -1, top = -1;
        for (int y = fine->height - 1; y >= 0 && top < 0; --y)
            for (int x = 0; x < fine->width; ++x)
                if (fine->at(x, y) == window_colour) {
                    left = x, top = y;
                    break;
                }
        long equal = 0, all = 0;
        for (int y = 0; y < expected.height; ++y)
            for (int x = 0; x < expected.width; ++x) {
                const int fx = left + x, fy = top - (expected.height - 1 - y);
                if (fx < 0 || fy < 0 || fx >= fine->width || fy >= fine->height) continue;
                ++all;
                if (fine->at(fx, fy) == expected.at(x, y)) ++equal;
            }
        return all == 0 ? 0.0 : static_cast<double>(equal) / (expected.width * expected.height);
    }
    std::string queue_name;
    fs::path dir_, pdf_dir_;
};

TEST_F(CupsPrinting, APrintedChartHasOnePagePerCopyItsTextsAndTheChartInvertedOrAsShown) {
    ASSERT_EQ(png(dir_ / "chart.png").status, 0);
    const std::optional<pm::RgbImage> shown = pm::read_png(dir_ / "chart.png");
    ASSERT_TRUE(shown);
    pm::RgbImage inverted = *shown;
    for (pm::Rgb& c : inverted.pixels)
        for (int p = 0; p < pm::pel_count; ++p)
            if (pm::pel_palette[p] == c) {
                c = pm::pel_palette[pm::inverse_pel(static_cast<pm::Pel>(p))];
                break;
            }
    const pm::Rgb window = pm::pel_palette[*pm::pel_of_colour(pm::CLR_DARKBLUE)];
    const pm::Rgb window_inverted = pm::pel_palette[pm::inverse_pel(*pm::pel_of_colour(pm::CLR_DARKBLUE))];

    const apptest::ProgramRun r = print({"--copies", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::optional<fs::path> pdf = wait_for_pdf();
    ASSERT_TRUE(pdf) << "the queue wrote no PDF";
    EXPECT_NE(output_of("pdfinfo '" + pdf->string() + "'").find("Pages:           2"), std::string::npos);
    const std::string text = output_of("pdftotext -layout '" + pdf->string() + "' -");
    // (pdftotext -layout gives runs of blanks as one.)
    for (const char* line : {"VESPRA Sky chart for: R.A:", "Location :- Observer", "Date: Monday 15 January 2024",
                             "Julian Day: 2460325.3750", "Sidereal Time : Local:",
                             "Height above sea level: 0 meter", "Atmospheric pressure: 1013.3 mbar"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // Pels on the edges of the picture's resampling may differ; the colours may not.
    EXPECT_GT(share_of_equal_pels(*pdf, inverted, window_inverted), 0.9) << "the inverted chart";
    EXPECT_LT(share_of_equal_pels(*pdf, *shown, window_inverted), 0.2) << "not the colours as shown";

    clear_output();
    ASSERT_EQ(print({"--as-shown"}).status, 0);
    const std::optional<fs::path> as_shown = wait_for_pdf();
    ASSERT_TRUE(as_shown);
    EXPECT_NE(output_of("pdfinfo '" + as_shown->string() + "'").find("Pages:           1"), std::string::npos);
    EXPECT_GT(share_of_equal_pels(*as_shown, *shown, window), 0.9) << "the chart as shown";
}

}  // namespace
