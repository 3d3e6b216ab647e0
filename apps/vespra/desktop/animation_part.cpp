// Simulation and zoom animation in the desktop program: the zoom items of the menus carry
// the zoom factor (and "DEMO") from the start. The commands themselves are registered with
// the desktop's commands (shell/animation_commands.h).
#include "desktop/desktop_app.h"
#include "shell/animation_commands.h"

namespace vespra::desktop {
namespace {

const DesktopPartRegistrar animation_part{{
    "animation",
    nullptr,
    nullptr,
    nullptr,
    [](DesktopApp& app) { shell::write_zoom_menu_texts(app.state(), app.menu()); },
    nullptr,
    nullptr,
}};

}  // namespace
}  // namespace vespra::desktop
