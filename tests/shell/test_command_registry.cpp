// The command registry and the core commands against the recording fakes: the busy rule,
// aliases of toolbar buttons, unknown commands, the chart commands' menu states, refresh
// and stop while drawing, the toggles with their check marks, the end message.
#include <gtest/gtest.h>
#include <unistd.h>

#include "desktop_fixture.h"
#include "pm/win/file_dialog.h"

namespace vespra::shell {
namespace {

TEST(CommandRegistry, BusyRuleAliasesAndUnknownCommands) {
    DesktopFixture f;
    EXPECT_TRUE(f.registry.duplicates().empty());
    EXPECT_EQ(f.registry.dispatch(f.context, 99999), DispatchResult::unknown);
    EXPECT_FALSE(f.registry.has(99999));

    // A chart command while a plot runs: refused with the warning tone, nothing started.
    f.state.plot_busy = plot_drawing;
    EXPECT_EQ(f.registry.dispatch(f.context, 1021), DispatchResult::refused_busy);
    EXPECT_EQ(f.tones.alarms(), std::vector<pm::Tone>{pm::Tone::warning});
    EXPECT_TRUE(f.host.started.empty());

    // The toolbar's zenith button stands for 1021.
    f.state.plot_busy = plot_ended;
    EXPECT_TRUE(f.registry.has(1308));
    EXPECT_EQ(f.registry.dispatch(f.context, 1308), DispatchResult::done);
    EXPECT_EQ(f.host.started, std::vector<std::uint16_t>{1021});
}

TEST(CoreCommands, ChartCommandSetsKindChecksAndMenuStates) {
    DesktopFixture f;
    f.registry.dispatch(f.context, 1015);
    EXPECT_EQ(f.state.plot_command, 1015);
    EXPECT_TRUE(f.menu.is_checked(1015));
    for (int other : {1013, 1014, 1016, 711, 717, 1020, 1021}) EXPECT_FALSE(f.menu.is_checked(other)) << other;
    for (int id : plot_commands) {
        if (id != 555 && id != 560) {  // 560: horizon views enable printing at once
            EXPECT_FALSE(f.menu.is_enabled(id)) << id;
        }
    }
    EXPECT_TRUE(f.menu.is_enabled(563));
    EXPECT_TRUE(f.menu.is_enabled(555));
    EXPECT_TRUE(f.menu.is_enabled(558));
    EXPECT_TRUE(f.menu.is_enabled(561)) << "horizon views enable the position read-out";

    // The end message: commands back, 563 off, 94 only with the solar system computed,
    // the ready tune, the title.
    f.state.solar_system_computed = false;
    handle_plot_end(f.context, chart::plot_end_message);
    EXPECT_EQ(f.state.plot_busy, plot_ended);
    EXPECT_FALSE(f.menu.is_enabled(563));
    EXPECT_TRUE(f.menu.is_enabled(1005));
    EXPECT_FALSE(f.menu.is_enabled(94));
    ASSERT_FALSE(f.tones.played.empty());
    EXPECT_FALSE(f.tones.played.back().is_alarm);
    EXPECT_EQ(f.tones.played.back().steps.size(), 4u);
    ASSERT_FALSE(f.host.titles.empty());
    EXPECT_EQ(f.host.titles.back().rfind("Sky chart for: R.A:", 0), 0u);
}

// The plot reaches the menu only through the end message: the Milky Way option it had to
// switch off loses its check mark there; a stopped plot sounds the warning tone and
// shows the arrow pointer.
TEST(CoreCommands, EndMessageUnchecksTheMilkyWayAndAStopWarns) {
    DesktopFixture f;
    pm::RecordingChartWindow chart;
    f.context.chart_window = &chart;
    f.menu.set_check(71, true);
    f.state.milky_way = false;  // handed back by the plot: its table was missing
    f.state.plot_busy = plot_drawing;
    handle_plot_end(f.context, chart::plot_stopped_message);
    EXPECT_FALSE(f.menu.is_checked(71));
    EXPECT_EQ(f.state.plot_busy, plot_ended);
    EXPECT_EQ(f.tones.alarms(), std::vector<pm::Tone>{pm::Tone::warning});
    EXPECT_EQ(chart.pointers, std::vector<pm::PointerShape>{pm::PointerShape::arrow});
    ASSERT_FALSE(f.host.titles.empty());
    EXPECT_EQ(f.host.titles.back(), "Plotting aborted... Re-select to plot Sky Chart.");
}

TEST(CoreCommands, RegionWithoutRegionShowsMessage253) {
    DesktopFixture f;
    f.registry.dispatch(f.context, 1017);
    EXPECT_EQ(f.messages.ids(), std::vector<int>{253});
    EXPECT_EQ(f.messages.shown[0].style, pm::MB_MOVEABLE_CANCEL);
    EXPECT_TRUE(f.host.started.empty());
    f.state.region_set = true;
    f.registry.dispatch(f.context, 1018);
    EXPECT_EQ(f.host.started, std::vector<std::uint16_t>{1018});
    EXPECT_TRUE(f.state.region_chart);
    EXPECT_TRUE(f.menu.is_checked(717));
}

TEST(CoreCommands, RefreshStopsWhileDrawingAndPostsOtherwise) {
    DesktopFixture f;
    f.state.plot_command = 1014;
    f.registry.dispatch(f.context, 555);
    EXPECT_EQ(f.commands.posted, std::vector<int>{1014});
    f.state.plot_busy = plot_drawing;
    f.session.request.plot_continue = true;
    f.registry.dispatch(f.context, 555);
    EXPECT_FALSE(f.session.request.plot_continue.load());
    EXPECT_EQ(f.tones.alarms(), std::vector<pm::Tone>{pm::Tone::error});
    EXPECT_EQ(f.commands.posted.size(), 1u);
}

TEST(CoreCommands, TogglesFollowTheirFlags) {
    DesktopFixture f;
    struct Case {
        int id;
        bool ProgramState::*flag;
    };
    for (const Case c : {Case{1022, &ProgramState::include_solar_system}, Case{1023, &ProgramState::include_deep_sky},
                         Case{71, &ProgramState::milky_way}, Case{618, &ProgramState::suppress_interim_refresh},
                         Case{63, &ProgramState::disable_ready_tune}, Case{62, &ProgramState::reload_city_list},
                         Case{561, &ProgramState::position_indication}, Case{1024, &ProgramState::comet_pointer}}) {
        const bool before = f.state.*c.flag;
        f.registry.dispatch(f.context, c.id);
        EXPECT_EQ(f.state.*c.flag, !before) << c.id;
        EXPECT_EQ(f.menu.is_checked(c.id), !before) << c.id;
    }
    EXPECT_EQ(f.host.pointers, std::vector<bool>{true});
    // The default coordinate file switched on while it is absent: message 237.
    f.registry.dispatch(f.context, 90);
    EXPECT_TRUE(f.state.plot_default_dta);
    EXPECT_EQ(f.messages.ids(), std::vector<int>{237});
}

TEST(CoreCommands, UserFilesChosenInTheOpenFileDialog) {
    DesktopFixture f;
    pm::RecordingFileDialogs dialogs;
    f.context.file_dialogs = &dialogs;
    dialogs.open_answer = std::filesystem::path("/somewhere/comets/2024.ORB");
    f.registry.dispatch(f.context, 74);
    EXPECT_EQ(f.state.user_orb_file, "/somewhere/comets/2024.ORB");
    EXPECT_TRUE(f.state.show_user_orb);
    EXPECT_TRUE(f.menu.is_checked(75));
    EXPECT_TRUE(f.menu.is_enabled(75));
    ASSERT_EQ(dialogs.titles.size(), 1u);
    EXPECT_EQ(dialogs.titles[0], "Orbital element file name");
    // The coordinate file's dialog starts where the last file was chosen; Cancel changes nothing.
    dialogs.open_answer.reset();
    f.registry.dispatch(f.context, 88);
    EXPECT_EQ(dialogs.titles.back(), "Coordinate data file name");
    EXPECT_EQ(dialogs.open_directories.back(), std::filesystem::path("/somewhere/comets"));
    EXPECT_TRUE(f.state.user_dta_file.empty());
    EXPECT_FALSE(f.state.show_user_dta);
}

TEST(DesktopLogic, AutoRefreshCountsDownAndWaitsWhileMinimised) {
    DesktopFixture f;
    f.state.auto_refresh = true;
    f.state.auto_refresh_minutes = 2;
    f.state.plot_command = 1021;
    handle_plot_end(f.context, chart::plot_end_message);
    EXPECT_EQ(f.timers.running.at(timer_auto_refresh), auto_refresh_tick_ms);
    auto_refresh_tick(f.context);
    EXPECT_TRUE(f.commands.posted.empty());
    window_size_changed(f.context, SizeEvent::minimise);
    auto_refresh_tick(f.context);
    EXPECT_FALSE(f.timers.is_running(timer_auto_refresh));
    EXPECT_TRUE(f.commands.posted.empty());
    EXPECT_TRUE(f.context.window.refresh_pending);
    window_size_changed(f.context, SizeEvent::restore);
    EXPECT_EQ(f.commands.posted, std::vector<int>{1021});
    EXPECT_FALSE(f.context.window.refresh_pending);

    // 0 minutes: the first tick re-plots.
    f.state.auto_refresh_minutes = 0;
    handle_plot_end(f.context, chart::plot_end_message);
    EXPECT_EQ(f.timers.running.at(timer_auto_refresh), 0u);
    auto_refresh_tick(f.context);
    EXPECT_EQ(f.commands.posted, (std::vector<int>{1021, 1021}));
}

TEST(DesktopLogic, ExitQuestionAnswers) {
    for (const int answer : {pm::MBID_YES, pm::MBID_NO, pm::MBID_CANCEL}) {
        DesktopFixture f;
        const auto dir = std::filesystem::temp_directory_path() /
                         ("vespra_exit_" + std::to_string(::getpid()) + "_" + std::to_string(answer));
        std::filesystem::create_directories(dir);
        f.context.profile_path = dir / "VESPRA.INI";
        std::filesystem::remove(f.context.profile_path);
        f.messages.answer = answer;
        f.session.request.plot_continue = true;
        const bool quit = ask_exit_question(f.context);
        EXPECT_EQ(quit, answer != pm::MBID_CANCEL);
        EXPECT_EQ(f.tones.alarms(), std::vector<pm::Tone>{pm::Tone::note});
        ASSERT_EQ(f.messages.shown.size(), 1u);
        EXPECT_EQ(f.messages.shown[0].text, "Save current settings ?");
        EXPECT_EQ(f.messages.shown[0].title, "Exit from VESPRA");
        EXPECT_EQ(f.messages.shown[0].style, pm::MB_QUESTION_YESNOCANCEL);
        EXPECT_EQ(std::filesystem::exists(f.context.profile_path), answer == pm::MBID_YES);
        EXPECT_EQ(f.session.request.plot_continue.load(), answer == pm::MBID_CANCEL);
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
}  // namespace vespra::shell
