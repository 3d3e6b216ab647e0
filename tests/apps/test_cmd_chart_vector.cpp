// `vespra chart` writing vector charts: the same chart as PNG and as PDF or SVG, the
// vector file rasterised at the PNG's size (pdftoppm, rsvg-convert) with every bright
// star where the PNG has it, and the texts of the chart and of its paper page present as
// real text (pdftotext).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pm/gpi/png_file.h"
#include "pm/gpi/rgb_image.h"
#include "run_program.h"

namespace {
namespace fs = std::filesystem;
using namespace vespra;

// Draws one fixed Orion chart in several output formats and compares the results. The fixture's
// chart() puts these arguments between the output path and a test's own options, so runs differ
// only in those two. Files pass from step to step through the fixture's scratch directory: chart()
// writes one, a command-line tool converts it, and read_png or read_whole_file loads the result.
// Star positions are compared as centroids of white pel groups, which needs both images at the
// same 600x600 scale. Tests that depend on outside tools look for them first and skip when one is
// absent.
const std::vector<std::string> orion_chart = {
    "--date", "2024-01-15", "--time", "22:00", "--dst", "0", "--lat", "52:31", "--lon", "13:25", "--lag", "1:00",
    "--constellation", "Ori", "--size", "600x600", "--on", "star_common_names", "--on", "constellation_lines",
    "--on", "constellation_full_names", "--quiet"};

bool tool_exists(const std::string& name) {
    return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The whole string goes through the shell, so redirections such as the one used for pdfinfo work,
// and callers put paths in single quotes. Any status other than 0 counts as failure.
bool run(const std::string& command) { return std::system(command.c_str()) == 0; }

struct Blob {
    double x = 0.0, y = 0.0;  // centroid, image pels (y from the top as the PNG rows)
    int size = 0;
};

// Centroids of the groups of 4-connected white pels of `image` with at least `min_size`
// pels: the bright stars of a chart drawn without spectral colours.
std::vector<Blob> white_blobs(const pm::RgbImage& image, int min_size) {
    // One flag per pel, stored row by row: pel (x, y) is at y * width + x.
    std::vector<int> seen(static_cast<std::size_t>(image.width * image.height), 0);
    // All three channels must exceed 200, so dim antialiased edge pels and coloured lines do not
    // join a group; a channel of exactly 200 is already too dark.
    auto white = [&](int x, int y) {
        const pm::Rgb c = image.at(x, y);
        return c.r > 200 && c.g > 200 && c.b > 200;
    };
    std::vector<Blob> blobs;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (seen[static_cast<std::size_t>(y * image.width + x)] || !white(x, y)) continue;
            Blob b;
            // An explicit stack replaces recursion, so a large white area cannot exhaust the call
            // stack.
            std::vector<std::pair<int, int>> stack{{x, y}};
            // Pels are marked when pushed, not when popped. Otherwise a pel reached from two
            // neighbours would be stacked twice and distort both size and centroid.
            seen[static_cast<std::size_t>(y * image.width + x)] = 1;
            while (!stack.empty()) {
                const auto [px, py] = stack.back();
                stack.pop_back();
                b.x += px, b.y += py, ++b.size;
                const int nx[4] = {px + 1, px - 1, px, px};
                const int ny[4] = {py, py, py + 1, py - 1};
                for (int k = 0; k < 4; ++k) {
                    // The bounds test comes before the flag lookup: at the right edge px + 1 would
                    // otherwise index the first pel of the next row.
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= image.width || ny[k] >= image.height) continue;
                    int& s = seen[static_cast<std::size_t>(ny[k] * image.width + nx[k])];
                    if (!s && white(nx[k], ny[k])) {
                        s = 1;
                        stack.emplace_back(nx[k], ny[k]);
                    }
                }
            }
            // Until here x and y hold sums. Pels at x = 10, 11 and 12 sum to 33 and give 11. The
            // starting pel is always counted, so size is at least 1.
            b.x /= b.size, b.y /= b.size;
            if (b.size >= min_size) blobs.push_back(b);
        }
    return blobs;
}

class VectorChart : public testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // files.
        dir_ = fs::temp_directory_path() / ("vespra_vector_" + std::to_string(getpid()) + "_" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers from an earlier run that had the same process id, so a stale file
        // cannot satisfy a check.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path at(const std::string& name) const { return dir_ / name; }
    apptest::ProgramRun chart(const std::string& output, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"chart", "--output", output};
        args.insert(args.end(), orion_chart.begin(), orion_chart.end());
        args.insert(args.end(), extra.begin(), extra.end());
        return apptest::run_program(args, {dir_, {{"XDG_DATA_HOME", dir_.string()}}});
    }
    // Every bright star of the PNG has a star in the rasterised vector chart within a pel.
    void expect_same_bright_stars(const pm::RgbImage& png, const pm::RgbImage& vector) {
        // Pel indices run from 0 to 599, which puts the centre at 299.5. A group at (299.5, 5) is
        // 294.5 from it and is dropped; one at (299.5, 20) is 279.5 away and stays.
        std::vector<Blob> expected;
        // Stars, not pieces of the chart circle (radius 300 about the centre).
        for (const Blob& b : white_blobs(png, 5))
            if (std::hypot(b.x - 299.5, b.y - 299.5) < 290.0) expected.push_back(b);
        // The minimum is lower than the 5 pels used for the PNG, so a star that another renderer
        // draws slightly smaller is still found.
        const std::vector<Blob> found = white_blobs(vector, 3);
        // Without this floor an empty list would pass the loop below unchecked. A failure here
        // leaves only this helper; the calling test goes on.
        ASSERT_GE(expected.size(), 8u) << "Orion's bright stars";
        for (const Blob& e : expected) {
            // If nothing was found, this start value survives and the check fails.
            double best = 1e9;
            for (const Blob& f : found) best = std::min(best, std::hypot(f.x - e.x, f.y - e.y));
            EXPECT_LE(best, 1.0) << "star at " << e.x << ", " << e.y << " (" << e.size << " pels)";
        }
    }
    fs::path dir_;
};

TEST_F(VectorChart, PdfAndSvgShowTheBrightStarsWhereThePngHasThemAndHoldTheNamesAsText) {
    if (!tool_exists("pdftoppm") || !tool_exists("pdftotext") || !tool_exists("rsvg-convert"))
        GTEST_SKIP() << "poppler-utils and librsvg2-bin are needed";
    ASSERT_EQ(chart(at("orion.png").string()).status, 0);
    const apptest::ProgramRun pdf = chart(at("orion.pdf").string());
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    const apptest::ProgramRun svg = chart(at("orion.svg").string());
    ASSERT_EQ(svg.status, 0) << svg.err;
    const std::optional<pm::RgbImage> png = pm::read_png(at("orion.png"));
    ASSERT_TRUE(png);

    // One point per pel: 72 dots per inch give the PNG's size.
    ASSERT_TRUE(run("pdftoppm -r 72 -png -singlefile '" + at("orion.pdf").string() + "' '" +
                    at("from_pdf").string() + "'"));
    // pdftoppm adds ".png" to the output prefix itself, and -singlefile keeps a page number out of
    // the name.
    const std::optional<pm::RgbImage> from_pdf = pm::read_png(at("from_pdf.png"));
    ASSERT_TRUE(from_pdf);
    EXPECT_EQ(from_pdf->width, 600);
    EXPECT_EQ(from_pdf->height, 600);
    expect_same_bright_stars(*png, *from_pdf);

    // The size is forced by -w and -h, so unlike the PDF case no width or height check follows.
    ASSERT_TRUE(run("rsvg-convert --dpi-x 72 --dpi-y 72 -w 600 -h 600 '" + at("orion.svg").string() + "' -o '" +
                    at("from_svg.png").string() + "'"));
    const std::optional<pm::RgbImage> from_svg = pm::read_png(at("from_svg.png"));
    ASSERT_TRUE(from_svg);
    expect_same_bright_stars(*png, *from_svg);

    ASSERT_TRUE(run("pdftotext '" + at("orion.pdf").string() + "' '" + at("orion.txt").string() + "'"));
    const std::string text = apptest::read_whole_file(at("orion.txt"));
    for (const char* name : {"Betelgeuse", "Rigel", "Bellatrix", "Orion"})
        EXPECT_NE(text.find(name), std::string::npos) << name;
    // Searches the raw markup, so the name must appear there as one unbroken string.
    EXPECT_NE(apptest::read_whole_file(at("orion.svg")).find("Betelgeuse"), std::string::npos)
        << "SVG texts are text elements";
}

TEST_F(VectorChart, APaperPageCarriesTheTitleAndTheObservationLinesBelowAWholeChart) {
    if (!tool_exists("pdftotext") || !tool_exists("pdfinfo")) GTEST_SKIP() << "poppler-utils are needed";
    for (const bool landscape : {false, true}) {
        std::vector<std::string> extra = {"--page", "A4"};
        if (landscape) extra.push_back("--landscape");
        ASSERT_EQ(chart(at("page.pdf").string(), extra).status, 0);
        ASSERT_TRUE(run("pdfinfo '" + at("page.pdf").string() + "' > '" + at("info.txt").string() + "'"));
        const std::string info = apptest::read_whole_file(at("info.txt"));
        // A4 is 210 x 297 mm: 210 / 25.4 * 72 = 595.276 points and 297 / 25.4 * 72 = 841.89.
        // Landscape swaps the two.
        EXPECT_NE(info.find(landscape ? "841.89 x 595.276 pts" : "595.276 x 841.89 pts"), std::string::npos) << info;
        ASSERT_TRUE(run("pdftotext -layout '" + at("page.pdf").string() + "' '" + at("page.txt").string() + "'"));
        const std::string text = apptest::read_whole_file(at("page.txt"));
        const std::size_t title = text.find("VESPRA Sky chart for: R.A:");
        const std::size_t location = text.find("Location :-");
        const std::size_t last = text.find("Atmospheric pressure: 1013.3 mbar");
        ASSERT_NE(title, std::string::npos) << text;
        ASSERT_NE(location, std::string::npos) << text;
        ASSERT_NE(last, std::string::npos) << "the last observation line is on the page:\n" << text;
        EXPECT_LT(title, location);
        // 22:00 less the 1:00 lag is 21:00 UT; 2460324.5 at 0 h plus 21/24 = 0.875 gives
        // 2460325.375.
        EXPECT_NE(text.find("Julian Day: 2460325.3750"), std::string::npos) << text;
    }
}

TEST_F(VectorChart, PageOptionsNeedAVectorOutput) {
    const apptest::ProgramRun r = chart(at("chart.png").string(), {"--page", "A4"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--page"), std::string::npos) << r.err;
    // The refusal must come before any output is written.
    EXPECT_FALSE(fs::exists(at("chart.png")));
    // Here the output is a PDF, so it is the page size that is refused.
    EXPECT_EQ(chart(at("chart.pdf").string(), {"--page", "A5"}).status, 2);
    EXPECT_EQ(chart(at("chart.png").string(), {"--invert-colours"}).status, 2);
}

TEST_F(VectorChart, InvertTurnsTheChartUpsideDownAndInvertColoursInvertsTheColours) {
    if (!tool_exists("pdftoppm")) GTEST_SKIP() << "poppler-utils are needed";
    ASSERT_EQ(chart(at("plain.png").string()).status, 0);
    ASSERT_EQ(chart(at("turned.pdf").string(), {"--invert"}).status, 0);
    // The reference is turned as well, so both images have their stars in the same places.
    ASSERT_EQ(chart(at("turned.png").string(), {"--invert"}).status, 0);
    ASSERT_EQ(chart(at("light.pdf").string(), {"--invert-colours"}).status, 0);
    for (const char* name : {"turned", "light"})
        ASSERT_TRUE(run("pdftoppm -r 72 -png -singlefile '" + at(std::string(name) + ".pdf").string() + "' '" +
                        at(std::string(name) + "_pdf").string() + "'"));
    const std::optional<pm::RgbImage> plain = pm::read_png(at("plain.png"));
    const std::optional<pm::RgbImage> turned = pm::read_png(at("turned.png"));
    const std::optional<pm::RgbImage> turned_pdf = pm::read_png(at("turned_pdf.png"));
    const std::optional<pm::RgbImage> light_pdf = pm::read_png(at("light_pdf.png"));
    ASSERT_TRUE(plain && turned && turned_pdf && light_pdf);
    // The upside-down chart as PDF has the PNG's stars; the inverted colours make the sky
    // light: the middle of the chart is mostly white where the screen's sky is black.
    expect_same_bright_stars(*turned, *turned_pdf);
    // Samples the central 100 x 100 pels, hence the division by 10000. Only exact colour matches
    // count, so antialiased greys do not.
    auto share_of = [](const pm::RgbImage& image, pm::Rgb colour) {
        int n = 0;
        for (int y = 250; y < 350; ++y)
            for (int x = 250; x < 350; ++x) n += image.at(x, y) == colour;
        return n / 10000.0;
    };
    // The remaining tenth leaves room for stars, lines and names; exactly 9000 matching pels would
    // still fail.
    EXPECT_GT(share_of(*plain, {0, 0, 0}), 0.9);
    EXPECT_GT(share_of(*light_pdf, {255, 255, 255}), 0.9);
}

}  // namespace
