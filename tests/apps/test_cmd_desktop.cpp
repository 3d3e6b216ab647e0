// `vespra` without a command: the window where there is a display, and without one the
// same zenith chart rendered headless (so that the first command of the README works in a
// terminal without graphics too); `vespra desktop` without a display says why it cannot
// open the window.
#include <gtest/gtest.h>

#include <filesystem>

#include "run_program.h"

namespace vespra::apptest {
namespace {

const std::vector<std::pair<std::string, std::string>> no_display = {
    {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};

TEST(VespraWithoutCommand, WithoutADisplayRendersTheChartHeadless) {
    const auto dir = std::filesystem::temp_directory_path() / ("vespra_no_display_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "work");
    const ProgramRun run = run_program({"--data", (dir / "work").string()}, {dir, no_display});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("no display"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Sky chart for:"), std::string::npos) << run.err;
    EXPECT_GT(std::filesystem::file_size(dir / "tonight.png"), 1000u);

    const ProgramRun desktop = run_program({"desktop"}, {dir, no_display});
    EXPECT_EQ(desktop.status, 1);
    EXPECT_NE(desktop.err.find("no display"), std::string::npos) << desktop.err;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vespra::apptest
