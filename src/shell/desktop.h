// The desktop program's logic around the main window, without Qt: what the command
// handlers work with (DesktopContext), what they ask of the main window (DesktopHost), and
// the main-thread steps around a plot (the menu states while a chart is drawn, the end
// message, the auto-refresh countdown, minimise/restore, the exit question).
//
// Threads: everything here runs on the main thread. The plot thread only reaches the
// window through chart::PlotWindow, whose desktop implementation queues to the main thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "pm/dos/file_search.h"
#include "pm/spl/print_spooler.h"
#include "pm/win/chart_window.h"
#include "pm/win/clipboard.h"
#include "pm/win/file_dialog.h"
#include "pm/win/frame_controls.h"
#include "pm/win/pictures.h"
#include "pm/win/window_services.h"
#include "shell/observation.h"
#include "shell/plot_thread.h"
#include "shell/program_state.h"

namespace vespra::shell {

// Command ids used by the core logic.
inline constexpr int cmd_observation = 1005;
inline constexpr int cmd_refresh = 555;
inline constexpr int cmd_abort_plot = 563;
inline constexpr int cmd_information = 558;
inline constexpr int cmd_position_indication = 561;
inline constexpr int cmd_print = 560;
inline constexpr int cmd_exit = 21;
inline constexpr int cmd_hide_frame_controls = 95;
inline constexpr int cmd_show_toolbar = 2001;
inline constexpr int cmd_zoom_in = 68;
inline constexpr int cmd_save_profile = 65;
inline constexpr int cmd_region_y = 711;
inline constexpr int cmd_region_x = 717;
inline constexpr int cmd_milky_way = 71;
inline constexpr int cmd_find_planet = 94;
// The auto-refresh timer and its period.
inline constexpr int timer_auto_refresh = 10;
inline constexpr std::uint32_t auto_refresh_tick_ms = 60000;
// Strings of the main window.
inline constexpr int str_frame_title = 405;
inline constexpr int str_exit_title = 409;
inline constexpr int str_exit_question = 423;
inline constexpr int msg_no_region = 253;
inline constexpr int msg_settings_changed = 255;

// The main window's state of its own.
struct DesktopWindowState {
    bool window_minimized = false;
    bool window_maximized = false;
    bool refresh_pending = false;     // an auto-refresh fell due while minimised
    long refresh_countdown_ms = 0;
    bool refresh_timer_running = false;
    bool autostart_hidden_pending = false;
    bool erase_pending = true;
    bool help_error_quiet = false;
    bool observation_dialog_opened = false;  // dialog 1000 opened since start-up
    std::filesystem::path last_file_directory;  // where the last user file was chosen
};

// What the command logic asks of the main window.
class DesktopHost {
public:
    virtual ~DesktopHost() = default;
    // Starts the plot thread for `chart_kind` in the chart window's client area (the
    // request is prepared there); false when no plot was started.
    virtual bool start_plot(std::uint16_t chart_kind) = 0;
    // Writes the title bar (code page 850).
    virtual void show_title(std::string_view text) = 0;
    // Sends the close message: the exit question follows.
    virtual void post_close() = 0;
    // Leaves the message loop (after the exit question was answered Yes or No).
    virtual void quit() = 0;
    // The chart pointer: the comet shape or the regular one.
    virtual void set_chart_pointer(bool comet) = 0;
    // Sets the frame width to the client height plus 10 pels, restores the window.
    virtual void make_square() = 0;
    // Copies the frame's position and size into window_x .. window_cy of the state.
    virtual void record_window_placement() = 0;
    // Gives the chart window the keyboard focus.
    virtual void focus_chart() = 0;
};

struct DesktopContext {
    DesktopContext(ProgramState& state_, pm::WindowServices& services_, DesktopHost& host_, PlotSession& session_,
                   const pm::FileSearch& files_, std::filesystem::path profile_path_)
        : state(state_), services(services_), host(host_), session(session_), files(files_),
          profile_path(std::move(profile_path_)) {}
    ProgramState& state;
    pm::WindowServices& services;
    DesktopHost& host;
    PlotSession& session;
    const pm::FileSearch& files;
    std::filesystem::path profile_path;  // VESPRA.INI that the settings are saved to
    DesktopWindowState window{};
    // The chart window: pointer shape and warp, exclusive-or figures (set by the desktop
    // program; nullptr in tests that do not need it).
    pm::ChartWindow* chart_window = nullptr;
    // The system clock (tests pass their own).
    ClockSource clock = pm::query_date_time;
    // Shows a photo file under an object name in the photo viewer; empty while the program
    // has no photo viewer (the dialogs then hide their photo buttons).
    std::function<void(const std::filesystem::path& file, std::string_view name)> show_photo;
    // The print system, the clipboard and the save-file dialog (set by the desktop
    // program; nullptr in tests that do not need them).
    pm::PrintSpooler* spooler = nullptr;
    pm::Clipboard* clipboard = nullptr;
    pm::FileDialogs* file_dialogs = nullptr;
    // The main window's frame controls (title bar, menu bar, toolbar) and the program's
    // pictures (set by the desktop program; nullptr in tests that do not need them).
    pm::FrameControls* frame_controls = nullptr;
    pm::Pictures* pictures = nullptr;
};

// ---- Menu operations ----
// The commands that are disabled while a chart is drawn.
inline constexpr int plot_commands[] = {1005, 555, 68, 67, 1010, 1012, 716, 91, 698, 694, 699, 695, 94,
                                        92,   93,  560, 564, 95, 2001, 69, 71, 72, 17, 721, 741, 64, 566};
// Enables or disables the plot commands together; enabling leaves 94 disabled unless the
// last plot computed the solar system.
void set_plot_commands_enabled(const ProgramState& state, pm::Menu& menu, bool on);
// Removes the check marks of the chart kinds and sets the one of `command_id`.
void check_chart_kind(pm::Menu& menu, int command_id);
// The menu states at start-up: the check marks of the settings, then 555, 68, 67, 563,
// 75, 89, 94, 92, 93 disabled.
void initial_menu_states(const ProgramState& state, pm::Menu& menu);

// ---- Plots ----
// Starts the chart of `chart_kind` through the host; when it started: the plot commands
// disabled, 563 and 555 enabled, the auto-refresh timer stopped, 558 enabled (and 561 and
// 560 for horizon views). Returns whether it started.
bool start_chart(DesktopContext& context, std::uint16_t chart_kind);
// The end message of the plot thread (chart::plot_end_message or plot_stopped_message),
// after the plot thread has ended: title, menu states, pointer, ready tune, auto-refresh.
void handle_plot_end(DesktopContext& context, std::uint32_t message);
// Asks a running plot to stop (commands 563, 555, the exit question, closing).
void stop_running_plot(DesktopContext& context);

// ---- Auto-refresh and the window's size state ----
// A tick of timer 10.
void auto_refresh_tick(DesktopContext& context);
enum class SizeEvent { minimise, maximise, restore };
void window_size_changed(DesktopContext& context, SizeEvent event);

// ---- Exit ----
// The exit question (close, 21, F3, Esc): note tone, then "Save current settings ?" with
// Yes, No and Cancel. Yes stops the plot and saves the settings, No stops the plot; both
// return true (quit). Cancel returns false.
bool ask_exit_question(DesktopContext& context);

// Saves the settings into the context's profile (command 65 and the exit question).
bool save_settings_now(DesktopContext& context);

}  // namespace vespra::shell
