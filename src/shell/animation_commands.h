// The animation commands of the main window: switching the simulation (698) and the zoom
// animation (694) on and off, their control dialogs (699 -> dialog 800, 695 -> dialog
// 820), zooming in (68) and out (67), the menu texts of the zoom items, and the status
// line that the paint writes into the title bar while an animation runs.
//
// Threads: main thread only (the status line reads what the plot thread published under
// its lock).
#pragma once

#include <optional>
#include <string>

#include "chart/animation_progress.h"
#include "chart/plot_request.h"
#include "pm/win/menu.h"
#include "shell/command_registry.h"
#include "shell/program_state.h"

namespace vespra::shell {

inline constexpr int cmd_enable_simulation = 698;
inline constexpr int cmd_enable_zoom_animation = 694;
inline constexpr int cmd_simulation_control = 699;
inline constexpr int cmd_zoom_animation_control = 695;
inline constexpr int cmd_zoom_out = 67;
// cmd_zoom_in (68) is in desktop.h.
inline constexpr int msg_auto_refresh_and_zoom = 265;
inline constexpr int msg_auto_refresh_and_simulation = 268;

// Command 698: simulation on (zoom animation off; message 268 when auto-refresh is on) or
// off (and the lock-on with it); the check marks of 698 and 694 follow.
void toggle_simulation(ProgramState& state, pm::WindowServices& services);
// Command 694: zoom animation on (simulation off) or off; the check marks follow.
void toggle_zoom_animation(ProgramState& state, pm::WindowServices& services);

// Commands 68 and 67 up to the posted region chart: the current chart becomes the region
// (centre and its texts), `zoom_ratio` = `zoom_factor`; with zoom animation the field stays
// and `zoom_command` is set for the animation, without it the field is zoomed at once
// (at least 1 arcsecond, at most 340 degrees). Sets `plot_command` 1018; the caller posts it.
void prepare_zoom(ProgramState& state, int command_id);

// The texts of the menu items 68, 67 and 694 from `zoom_factor` and `zoom_demo_mode`.
void write_zoom_menu_texts(const ProgramState& state, pm::Menu& menu);

// The title bar's status line of the frame that `info` describes: the simulation's
// instant in UT and local time with the cycle counter, or the zoom's step, faint limit,
// field and centre (code page 850).
std::string simulation_status_line(const ProgramState& state, const chart::AnimationFrameInfo& info);
std::string zoom_status_line(const chart::AnimationFrameInfo& info);
// The status line of the frame the plot published last; nothing when the plot is no
// animation or has not published a frame yet.
std::optional<std::string> animation_status_line(const ProgramState& state, const chart::PlotRequest& request);

// Registers 698, 694, 699, 695, 68 and 67 (all refused while a chart is drawn).
void register_animation_commands(CommandRegistry& registry);

}  // namespace vespra::shell
