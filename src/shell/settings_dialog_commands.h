// The menu commands that open the settings dialogs (and the editor-name dialog 531), for
// the desktop's command registry: 16 sky colour, 19 background colour, 17 view options,
// 18 databases, 613 limiting magnitudes, 614 deep-sky types, 69 names, 72 constellation
// settings, 790 twilight, 721 positional accuracy, 741 ambient conditions, 711 and 717 the
// sky region (Y and X size), 767 ephemerides, 830 identification options, 96 auto-start,
// 530 paths and files. 17, 69, 721, 741, 711 and 717 are refused while a chart is drawn.
#pragma once

#include <functional>

#include "shell/colour_dialogs.h"
#include "shell/command_registry.h"

namespace vespra::shell {

inline constexpr int cmd_sky_colour = 16;
inline constexpr int cmd_background_colour = 19;
inline constexpr int cmd_view_options = 17;
inline constexpr int cmd_databases = 18;
inline constexpr int cmd_limiting_magnitudes = 613;
inline constexpr int cmd_deep_sky_types = 614;
inline constexpr int cmd_names = 69;
inline constexpr int cmd_constellation_settings = 72;
inline constexpr int cmd_twilight = 790;
inline constexpr int cmd_accuracy = 721;
inline constexpr int cmd_ambient = 741;
inline constexpr int cmd_ephemerides = 767;
inline constexpr int cmd_identify_options = 830;
inline constexpr int cmd_autostart = 96;
inline constexpr int cmd_paths_and_files = 530;
// The simulation-control dialog, opened from the region and ephemerides dialogs when it
// is registered.
inline constexpr int cmd_simulation_control = 699;

// Runs `layout` with `logic` modally. When the dialog cannot be created, the error tone
// sounds and a box titled "Dialog Box creation error." names the failure. Returns the
// runner's result.
int run_dialog_command(DesktopContext& context, const pm::DialogTemplate& layout, pm::DialogLogic& logic);

// The background colour dialog of the running desktop (made once its main window exists,
// so that Undo returns to the colour of start-up); nullptr before.
using BackgroundDialogSource = std::function<BackgroundColourDialog*(DesktopContext& context)>;

void register_settings_dialog_commands(CommandRegistry& registry, BackgroundDialogSource background);

}  // namespace vespra::shell
