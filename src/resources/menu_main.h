// Menu 1200, the main window's action bar (and, while the frame controls are hidden, its
// pop-up menu), and accelerator table 10.
#pragma once

#include <vector>

#include "pm/win/menu_template.h"

namespace vespra::resources {

inline constexpr int main_menu_id = 1200;

const pm::MenuTemplate& main_menu();

// One key of the accelerator table. `key` names the key in the form "Ctrl+F5", "Shift+1",
// "Esc"; `second` marks a key added next to the program's own one because Linux desktops
// often take that one for themselves.
struct Accelerator {
    const char* key;
    int command_id;
    bool second = false;
};

const std::vector<Accelerator>& main_accelerators();

}  // namespace vespra::resources
