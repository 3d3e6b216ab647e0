// The installed layout: data and modules beside the program's bin folder, nothing for a
// program outside a bin folder or without the folders.
#include <gtest/gtest.h>

#include <cstdlib>

#include "pm/dos/install_layout.h"

namespace vespra::pm {
namespace {
namespace fs = std::filesystem;

TEST(InstallLayout, FoldersBesideTheBinFolderOnlyWhenTheyExist) {
    std::string pattern = (fs::temp_directory_path() / "vespra-prefix-XXXXXX").string();
    const fs::path prefix = mkdtemp(pattern.data());
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share" / "vespra");
    const fs::path program = prefix / "bin" / "vespra";
    EXPECT_EQ(installed_data_directory_of(program), prefix / "share" / "vespra");
    EXPECT_EQ(installed_module_directory_of(program), std::nullopt);  // no lib/vespra yet
    fs::create_directories(prefix / "lib" / "vespra");
    EXPECT_EQ(installed_module_directory_of(program), prefix / "lib" / "vespra");
    // A program in the build tree is not installed.
    EXPECT_EQ(installed_data_directory_of(prefix / "apps" / "vespra" / "vespra"), std::nullopt);
    // The tests themselves run from the build tree.
    ASSERT_TRUE(executable_path().has_value());
    EXPECT_EQ(installed_data_directory(), std::nullopt);
    fs::remove_all(prefix);
}

}  // namespace
}  // namespace vespra::pm
