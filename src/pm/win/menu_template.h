// A menu as data: items with their command id, text ("~" marks the mnemonic; the
// accelerator text follows a tab), and submenus. The desktop program builds its menu bar
// and pop-up menu from it.
#pragma once

#include <string_view>
#include <vector>

namespace vespra::pm {

struct MenuItemTemplate {
    int id = 0;                    // command id; 0 for a submenu or a separator
    std::string_view text{};       // empty: a separator
    std::vector<MenuItemTemplate> items{};  // a submenu when not empty
    bool checkable = false;        // the item shows a check mark
};

struct MenuTemplate {
    int id = 0;
    std::vector<MenuItemTemplate> items;  // the top-level entries
};

}  // namespace vespra::pm
