// The shipped help panels: every command of the main menu and every dialog of the window's
// furniture has its panel, with a title; every panel link leads to a panel that exists;
// the keys help names every key of the accelerator table.
#include <gtest/gtest.h>

#include <regex>

#include "pm/win/help_library.h"
#include "resources/menu_main.h"
#include "shell/furniture_commands.h"

namespace vespra::shell {
namespace {

pm::HelpLibrary shipped_help() { return pm::HelpLibrary({std::filesystem::path(VESPRA_SHIPPED_DATA_DIR) / "help"}); }

// The panel that a menu command's help is: its own number, or the general panel that a help
// command shows.
std::string panel_of_command(int id) {
    switch (id) {
    case cmd_keys_help: return std::to_string(pm::panel_keys_help);
    case cmd_help_index: return "index";
    case cmd_general_help: return std::to_string(panel_general_help);
    default: return std::to_string(id);
    }
}

void collect(const std::vector<pm::MenuItemTemplate>& items, std::vector<int>& ids) {
    for (const pm::MenuItemTemplate& item : items) {
        if (item.id != 0) ids.push_back(item.id);
        collect(item.items, ids);
    }
}

TEST(HelpPanels, EveryMenuCommandAndFurnitureDialogHasItsPanel) {
    const pm::HelpLibrary help = shipped_help();
    ASSERT_TRUE(help.available());
    std::vector<int> ids;
    collect(resources::main_menu().items, ids);
    ASSERT_GT(ids.size(), 60u);
    for (int dialog : {1000, 546, 26, 20, 556}) ids.push_back(dialog);
    for (int id : ids) {
        pm::HelpPanel panel;
        EXPECT_EQ(help.load(panel_of_command(id), panel), pm::PanelLoad::ok) << "no panel for " << id;
        EXPECT_FALSE(panel.title.empty()) << id;
        EXPECT_GT(panel.html.size(), 120u) << "panel " << id << " says too little";
    }
}

TEST(HelpPanels, EveryPanelLinkLeadsToAPanel) {
    const pm::HelpLibrary help = shipped_help();
    const std::regex link("href=\"(panel:[^\"]*)\"");
    const std::vector<pm::HelpPanel> panels = help.list();
    ASSERT_GT(panels.size(), 80u);
    for (const pm::HelpPanel& listed : panels) {
        const std::string& key = listed.key;
        pm::HelpPanel panel;
        ASSERT_EQ(help.load(key, panel), pm::PanelLoad::ok) << key;
        for (std::sregex_iterator it(panel.html.begin(), panel.html.end(), link), end; it != end; ++it) {
            const std::optional<std::string> target = pm::panel_link_target((*it)[1].str());
            ASSERT_TRUE(target.has_value()) << key << ": " << (*it)[1];
            // The photo and notes areas of object panels are answered by the program.
            if (*target == "5700" || *target == "5701") continue;
            pm::HelpPanel linked;
            EXPECT_EQ(help.load(*target, linked), pm::PanelLoad::ok) << key << " links to " << *target;
        }
    }
}

TEST(HelpPanels, KeysHelpNamesEveryAccelerator) {
    pm::HelpPanel keys;
    ASSERT_EQ(shipped_help().load("5905", keys), pm::PanelLoad::ok);
    for (const resources::Accelerator& a : resources::main_accelerators()) {
        std::string key = a.key;
        // The digit keys are listed as ranges.
        if (key.size() == 6 && (key.rfind("Ctrl+", 0) == 0) && std::isdigit(static_cast<unsigned char>(key[5])))
            key = "Ctrl+1";
        if (key.rfind("Shift+", 0) == 0 && key.size() == 7) key = "Shift+1";
        EXPECT_NE(keys.html.find("<kbd>" + key + "</kbd>"), std::string::npos) << key;
    }
}

}  // namespace
}  // namespace vespra::shell
