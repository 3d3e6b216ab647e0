// The desktop logic without a display: a recording main window (DesktopHost) and a
// context over the recording fakes of every window service.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pm/dos/file_search.h"
#include "pm/win/recording_dialog.h"
#include "shell/command_registry.h"
#include "shell/desktop.h"

namespace vespra::shell {

// Lets desktop commands run in a test with nothing on screen: the host notes what the program asks
// of its window, and the fixture below wires it to the recording services, a plot session and the
// command registry. Host and context refer to one ProgramState, so a plot started through the host
// is visible to the next command as a busy state.
class RecordingHost final : public DesktopHost {
public:
    explicit RecordingHost(ProgramState& s) : state(s) {}
    // The kind is noted before the refusal check, so a refused start is recorded too but leaves
    // plot_busy alone. Nothing here ends a plot; a test that needs one finished sets plot_busy
    // itself.
    bool start_plot(std::uint16_t kind) override {
        started.push_back(kind);
        if (!start_succeeds) return false;
        state.plot_busy = plot_drawing;
        return true;
    }
    void show_title(std::string_view text) override { titles.emplace_back(text); }
    void post_close() override { ++closes; }
    void quit() override { ++quits; }
    void set_chart_pointer(bool comet) override { pointers.push_back(comet); }
    void make_square() override { ++squares; }
    void record_window_placement() override { ++placements; }
    void focus_chart() override {}
    ProgramState& state;
    bool start_succeeds = true;
    std::vector<std::uint16_t> started;
    std::vector<std::string> titles;
    std::vector<bool> pointers;
    int closes = 0, quits = 0, squares = 0, placements = 0;
};

// Members are built in declaration order, so the state and the fakes must stay above services,
// host and context, which are built from them.
struct DesktopFixture {
    ProgramState state;
    pm::RecordingMessageBoxes messages;
    pm::RecordingTones tones;
    pm::RecordingMenu menu;
    pm::RecordingCommandPoster commands;
    pm::RecordingTimers timers;
    pm::RecordingHelp help;
    class NoDialogs final : public pm::DialogRunner {
    public:
        // A command that runs a modal dialog gets DID_ERROR at once, never a choice.
        int run_modal(const pm::DialogTemplate&, pm::DialogLogic&, pm::WindowId) override { return pm::DID_ERROR; }
        pm::WindowId open_modeless(const pm::DialogTemplate&, pm::DialogLogic&, pm::WindowId) override { return 0; }
        void close_modeless(pm::WindowId) override {}
    } dialogs;
    pm::WindowServices services{messages, tones, menu, commands, timers, dialogs, help, 1};
    RecordingHost host{state};
    PlotSession session;
    pm::FileSearch files;
    DesktopContext context{state, services, host, session, files, {}};
    CommandRegistry registry;
    explicit DesktopFixture(std::vector<std::filesystem::path> directories = {}) : files(std::move(directories)) {
        register_desktop_commands(registry);
    }
};

}  // namespace vespra::shell
