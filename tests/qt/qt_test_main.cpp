// The desktop tests' main: one QApplication on the offscreen platform (unless the caller
// chose another), then every test.
//
// The tests get a user profile of their own ($XDG_CONFIG_HOME in the build tree) whose
// desktop logo display time is 1 ms, so that the start-up logo closes by itself instead of
// waiting for a click.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "pm/prf/profile.h"

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::filesystem::path config =
        std::filesystem::current_path() / ("qt_test_config_" + std::to_string(::getpid()));
    std::filesystem::create_directories(config / "vespra");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    vespra::pm::Profile::open(config / "vespra" / "user.ini").write_string("PM_ControlPanel", "LogoDisplayTime", "1");
    testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        QApplication application(argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    return result;
}
