// The settings dialogs in the desktop program: their menu commands, and the background
// colour dialog, made once the main window exists so that its Undo returns to the colour
// of start-up, and repainting the chart window when a colour is applied.
#include <memory>

#include "desktop/chart_view.h"
#include "desktop/desktop_app.h"
#include "shell/settings_dialog_commands.h"

namespace vespra::desktop {
namespace {

// The background colour dialog of the program's one desktop.
std::unique_ptr<shell::BackgroundColourDialog>& background_dialog() {
    static std::unique_ptr<shell::BackgroundColourDialog> dialog;
    return dialog;
}

const DesktopPartRegistrar settings_part{{
    "settings dialogs",
    nullptr,
    nullptr,
    [](shell::CommandRegistry& registry) {
        shell::register_settings_dialog_commands(
            registry, [](shell::DesktopContext&) { return background_dialog().get(); });
    },
    [](DesktopApp& app) {
        background_dialog() = std::make_unique<shell::BackgroundColourDialog>(
            app.state(), app.services(), [&app] { app.window().chart_view().update(); });
    },
    nullptr,
    nullptr,
}};

}  // namespace
}  // namespace vespra::desktop
