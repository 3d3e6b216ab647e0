// The desktop program: its state, the Qt backends of the window services, the command
// registry, and the main window with the chart. `run_desktop` is `vespra` without a
// subcommand and `vespra desktop`; tests make a DesktopApp of their own.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "chart/plot_request.h"
#include "pm/dos/event_semaphore.h"
#include "pm/dos/file_search.h"
#include "pm/win/chart_window.h"
#include "pm/win/file_dialog.h"
#include "pm/win/help.h"
#include "pm/win/qt/qt_commands.h"
#include "pm/win/qt/qt_dialog_runner.h"
#include "pm/win/qt/qt_menu.h"
#include "pm/win/qt/qt_message_boxes.h"
#include "pm/win/tone.h"
#include "pm/win/window_services.h"
#include "shell/command_registry.h"
#include "shell/desktop.h"
#include "shell/observation.h"
#include "shell/plot_thread.h"
#include "shell/program_state.h"

namespace vespra::desktop {

class ChartView;
class DesktopApp;

struct DesktopOptions {
    std::filesystem::path data_dir;  // working directory (empty: the default one)
    std::filesystem::path profile;   // settings profile (empty: VESPRA.INI of the working directory)
    shell::ClockSource clock = pm::query_date_time;
};

// What other parts of the desktop program plug in (the toolbar, frame controls, help,
// tones, the information window, the start-up logo ...). Each part adds one DesktopPart
// from its own file with a static DesktopPartRegistrar; the hooks it does not need stay
// empty.
struct DesktopPart {
    const char* name = "";
    // The tones backend (the first part that gives one wins; else silence).
    std::function<std::unique_ptr<pm::Tones>()> make_tones;
    // The help backend (the first part that gives one wins; else no help).
    std::function<std::unique_ptr<pm::Help>(DesktopApp& app)> make_help;
    // Registers the part's commands (called before the menu states are set).
    std::function<void(shell::CommandRegistry& registry)> register_commands;
    // The main window exists with its menu: add toolbars, windows, actions.
    std::function<void(DesktopApp& app)> window_created;
    // The start-up logo (product information), shown before the first paint.
    std::function<void(DesktopApp& app)> show_logo;
    // The pointer interactions on the chart (the first part that gives one wins).
    std::function<std::unique_ptr<pm::ChartPointerLogic>(DesktopApp& app)> make_pointer_logic;
};
std::vector<DesktopPart>& desktop_parts();
struct DesktopPartRegistrar {
    explicit DesktopPartRegistrar(DesktopPart part) { desktop_parts().push_back(std::move(part)); }
};

class MainWindow final : public QMainWindow, public chart::PlotWindow, public shell::DesktopHost {
    Q_OBJECT
public:
    explicit MainWindow(DesktopApp& app);
    ~MainWindow() override;

    ChartView& chart_view() { return *chart_; }
    QMenu& popup_menu() { return *popup_; }
    // Opens the pop-up menu at a global position, with its states refreshed.
    void open_popup_menu(QPoint global_position);
    // Ends the run without the exit question (after it was answered).
    void quit_now();

    // --- chart::PlotWindow (called on the plot thread) ---
    void request_repaint() override;
    void show_title(std::string_view text) override;
    void show_status(std::string_view text) override;
    void request_close() override;
    void post_end_message(std::uint32_t message) override;
    bool hand_over_frame(std::uint32_t timeout_ms) override;
    // The least time between two animation frames (the screen's refresh period; 0 lets
    // the frames come as fast as they are drawn and painted).
    void set_frame_interval_us(int interval_us);

    // --- shell::DesktopHost ---
    bool start_plot(std::uint16_t chart_kind) override;
    void post_close() override;
    void quit() override;
    void set_chart_pointer(bool comet) override;
    void make_square() override;
    void record_window_placement() override;
    void focus_chart() override;

    // The end message reached the main thread (signal for tests and benchmarks).
Q_SIGNALS:
    void plot_finished(std::uint32_t message);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build_menus();
    void install_accelerators();
    void apply_plot_priority();
    void stop_and_wait_for_plot();
    DesktopApp& app_;
    ChartView* chart_ = nullptr;
    QMenu* popup_ = nullptr;
    bool quitting_ = false;
    pm::EventSemaphore frame_shown_;
    std::atomic<int> frame_interval_us_{0};
    std::chrono::steady_clock::time_point last_frame_{};  // plot thread only
    std::atomic<bool> repaint_pending_{false};
    std::mutex title_mutex_;
    std::string pending_title_;
    bool title_pending_ = false;
};

class DesktopApp {
public:
    explicit DesktopApp(DesktopOptions options);
    ~DesktopApp();

    // Start-up up to the shown window. False when the program must end (the message was
    // shown); `exit_code` then tells with what.
    bool start();
    int exit_code() const { return exit_code_; }

    shell::ProgramState& state() { return *state_; }
    shell::PlotSession& session() { return *session_; }
    shell::DesktopContext& context() { return *context_; }
    shell::CommandRegistry& registry() { return registry_; }
    pm::WindowServices& services() { return *services_; }
    pm::qt::QtMenu& menu() { return *menu_; }
    pm::qt::QtTimers& timers() { return *timers_; }
    const pm::FileSearch& files() const { return files_; }
    MainWindow& window() { return *window_; }
    const DesktopOptions& options() const { return options_; }

    // Sends a command to the dispatch now (menu items, accelerators, posted commands).
    void execute_command(int command_id);
    void timer_tick(int timer_id);

private:
    DesktopOptions options_;
    pm::FileSearch files_;
    std::filesystem::path profile_path_;
    std::unique_ptr<shell::ProgramState> state_;
    std::unique_ptr<shell::PlotSession> session_;
    std::unique_ptr<pm::Tones> tones_;
    std::unique_ptr<pm::Help> help_;
    std::unique_ptr<pm::qt::QtMessageBoxes> messages_;
    std::unique_ptr<pm::qt::QtMenu> menu_;
    std::unique_ptr<pm::qt::QtCommandPoster> commands_;
    std::unique_ptr<pm::qt::QtTimers> timers_;
    std::unique_ptr<pm::qt::QtDialogRunner> dialogs_;
    std::unique_ptr<pm::WindowServices> services_;
    std::unique_ptr<shell::DesktopContext> context_;
    shell::CommandRegistry registry_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<pm::ChartPointerLogic> pointer_logic_;
    std::unique_ptr<pm::FileDialogs> file_dialogs_;
    int exit_code_ = 0;
};

// `vespra` / `vespra desktop` [--data DIR] [--profile FILE]: runs the program.
int run_desktop(int argc, char** argv);

}  // namespace vespra::desktop
