// The commands of the window's furniture: the frame controls hidden and shown (95), the
// toolbar on and off (2001), the toolbar selection (545), the information window (558),
// the product information (25) and the help commands (5900 quick start, 32788 general help
// and tutorial, 32786 keys help, 32787 help index, 5904 using help).
#pragma once

#include <string>

#include "pm/win/frame_controls.h"
#include "shell/command_registry.h"
#include "shell/desktop.h"

namespace vespra::shell {

inline constexpr int cmd_toolbar_selection = 545;
inline constexpr int cmd_product_information = 25;
inline constexpr int cmd_quick_start = 5900;
inline constexpr int cmd_using_help = 5904;
inline constexpr int cmd_keys_help = 32786;
inline constexpr int cmd_help_index = 32787;
inline constexpr int cmd_general_help = 32788;
// The panel of the general help and tutorial.
inline constexpr int panel_general_help = 5901;

// The frame controls the settings call for: title bar and menu unless hidden, the toolbar
// with its chosen buttons when it is on.
pm::FrameLayout frame_layout(const ProgramState& state);

// Builds the frame controls for the settings, then refreshes the menu states and check
// marks and marks the chart kind (the frame must have none: remove them first).
void build_frame_controls(DesktopContext& context);
// Removes the frame controls and builds them again (dialog 546's Update).
void rebuild_frame_controls(DesktopContext& context);

// Command 95: hides the frame controls (the toolbar stays when it is on) or shows them
// again; refused with the error tone while a plot runs.
void hide_or_show_frame_controls(DesktopContext& context);
// Command 2001: the toolbar on or off; refused with the error tone while a plot runs.
void toggle_toolbar(DesktopContext& context);
// Command 558: message 255 first when settings changed since the chart, then dialog 556.
void show_information_window(DesktopContext& context);

// Registers the commands above. `version` is the program's version for dialog 26.
void register_furniture_commands(CommandRegistry& registry, std::string version);

}  // namespace vespra::shell
