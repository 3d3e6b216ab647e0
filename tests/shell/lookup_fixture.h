// A desktop context of recording fakes for the lookup tests: a dialog runner that opens a
// recording dialog for every modal dialog and lets the test act in it, and a chart of a
// given kind laid out in a recording chart window.
#pragma once

#include <functional>
#include <vector>

#include "chart/projection.h"
#include "pm/dos/file_search.h"
#include "pm/win/recording_dialog.h"
#include "shell/chart_request.h"
#include "shell/desktop.h"

namespace vespra::shell::testing {

class ScriptedDialogs final : public pm::DialogRunner {
public:
    // Called with each dialog after it opened; the dialog's result is returned (DID_CANCEL
    // when the script did not dismiss it).
    using Script = std::function<void(pm::RecordingDialog& dialog, pm::DialogLogic& logic)>;
    std::vector<Script> scripts;  // one per dialog, in order; none left: Cancel at once
    std::vector<int> opened;      // the dialog ids
    std::vector<std::string> titles;
    int run_modal(const pm::DialogTemplate& layout, pm::DialogLogic& logic, pm::WindowId) override {
        opened.push_back(layout.id);
        pm::RecordingDialog dialog(layout);
        dialog.open(logic);
        const std::size_t i = opened.size() - 1;
        if (i < scripts.size() && scripts[i]) scripts[i](dialog, logic);
        titles.push_back(dialog.title());
        if (!dialog.dismissed()) return pm::DID_CANCEL;
        return dialog.result();
    }
    pm::WindowId open_modeless(const pm::DialogTemplate&, pm::DialogLogic&, pm::WindowId) override { return 0; }
    void close_modeless(pm::WindowId) override {}
};

class RecordingHost final : public DesktopHost {
public:
    bool start_plot(std::uint16_t) override { return false; }
    void show_title(std::string_view text) override { titles.emplace_back(text); }
    void post_close() override {}
    void quit() override {}
    void set_chart_pointer(bool) override {}
    void make_square() override {}
    void record_window_placement() override {}
    void focus_chart() override {}
    std::vector<std::string> titles;
};

struct LookupFixture {
    explicit LookupFixture(std::vector<std::filesystem::path> dirs, int width = 401, int height = 401)
        : files(std::move(dirs)), window(width, height) {
        context.chart_window = &window;
    }
    // A completed chart of `kind` (region charts about the state's region) for 2000
    // January 1, 21:00 UT at 50 N, 10 E, laid out in the window.
    void chart(std::uint16_t kind) {
        state.chart_jd = 2451545.375;
        state.observer_latitude = 50.0 * 0.017453292519943295;
        state.observer_longitude = 10.0 * 0.017453292519943295;
        session.request.reductions = chart_reductions_of(state);
        chart::ChartGeometry& g = state.chart_geometry;
        set_chart_centre(state, g, kind, session.request.reductions);
        chart::layout_chart(g, {0, 0, window.client_width(), window.client_height()}, kind);
        if (chart::is_horizon_kind(kind)) chart::apply_horizon_half_disc(g);
        session.chart_window = {0, 0, window.client_width(), window.client_height()};
        state.chart_exists = true;
        state.plot_busy = plot_ended;
        state.first_plot_done = true;
        state.chart_title = "Sky chart";
    }

    ProgramState state;
    pm::RecordingMessageBoxes messages;
    pm::RecordingTones tones;
    pm::RecordingMenu menu;
    pm::RecordingCommandPoster commands;
    pm::RecordingTimers timers;
    pm::RecordingHelp help;
    ScriptedDialogs dialogs;
    pm::WindowServices services{messages, tones, menu, commands, timers, dialogs, help, 1};
    RecordingHost host;
    PlotSession session;
    pm::FileSearch files;
    pm::RecordingChartWindow window;
    DesktopContext context{state, services, host, session, files, {}};
};

}  // namespace vespra::shell::testing
