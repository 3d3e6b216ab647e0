// The furniture commands against the recording fakes: hiding and showing the frame controls
// (95), the toolbar on and off (2001), both refused with the error tone while drawing; the
// information window's warning (558); the help commands without help.
#include <gtest/gtest.h>

#include "desktop_fixture.h"
#include "shell/furniture_commands.h"

namespace vespra::shell {
namespace {

// Registers the commands in the base fixture's registry and points the context at a recording
// frame, so a test can send an id as the menu would and then read which frame calls resulted. The
// context keeps a pointer to the frame member, so a fixture must stay where it was constructed.
struct FurnitureFixture : DesktopFixture {
    pm::RecordingFrameControls frame;
    FurnitureFixture() {
        register_furniture_commands(registry, "0.1.0");
        context.frame_controls = &frame;
        state.chart_title = "Sky chart for: R.A: 5.63 Hours";
    }
    void run(int id) { registry.dispatch(context, id); }
};

TEST(FrameControls, HideKeepsOnlyTheToolbarAndShowBringsEverythingBack) {
    FurnitureFixture f;
    // Clearing the slots first leaves exactly one button, so the layouts below can be compared as
    // a whole.
    f.state.toolbar_icons.fill(0);
    f.state.toolbar_icons[8] = 1;  // 1308, the zenith chart
    f.run(95);
    EXPECT_TRUE(f.state.hide_frame_controls);
    // The old controls go before the new set is built, even when the toolbar survives the change.
    EXPECT_EQ(f.frame.calls, (std::vector<std::string>{"remove", "build"}));
    ASSERT_TRUE(f.frame.current.has_value());
    EXPECT_EQ(*f.frame.current, (pm::FrameLayout{false, true, {1308}}));
    EXPECT_TRUE(f.menu.is_checked(95));
    EXPECT_FALSE(f.menu.is_enabled(561));
    // Each toggle posts 555 once; the second run below therefore leaves two entries in the
    // accumulated list.
    EXPECT_EQ(f.commands.posted, (std::vector<int>{555}));
    EXPECT_FALSE(f.menu.text(68).empty());  // the zoom items' texts rewritten

    // The same command toggles back. The hide flag decides the title and menu, while the toolbar
    // and its single button come through unchanged.
    f.run(95);
    EXPECT_FALSE(f.state.hide_frame_controls);
    EXPECT_EQ(*f.frame.current, (pm::FrameLayout{true, true, {1308}}));
    EXPECT_FALSE(f.menu.is_checked(95));
    EXPECT_TRUE(f.menu.is_enabled(561));
    EXPECT_EQ(f.host.titles.back(), f.state.chart_title);
    EXPECT_EQ(f.commands.posted, (std::vector<int>{555, 555}));
}

TEST(FrameControls, HidingWithTheToolbarOffLeavesABareFrame) {
    FurnitureFixture f;
    f.state.show_toolbar = false;
    f.run(95);
    // With the title, menu and toolbar all off there is nothing to build, so the removal stands
    // alone and the current layout stays empty.
    EXPECT_EQ(f.frame.calls, (std::vector<std::string>{"remove"}));
    EXPECT_FALSE(f.frame.current.has_value());
    // The toolbar switched on while hidden: the toolbar alone.
    f.run(2001);
    ASSERT_TRUE(f.frame.current.has_value());
    EXPECT_FALSE(f.frame.current->title_and_menu);
    EXPECT_TRUE(f.frame.current->toolbar);
    // The icon slots are untouched here, so the default set of 17 buttons appears.
    EXPECT_EQ(f.frame.current->toolbar_buttons.size(), 17u);
    EXPECT_TRUE(f.menu.is_checked(2001));
    // And off again: nothing is built.
    f.run(2001);
    EXPECT_FALSE(f.frame.current.has_value());
    EXPECT_FALSE(f.menu.is_checked(2001));
}

TEST(FrameControls, AutoStartHiddenHidesEvenWhenTheFlagIsSet) {
    FurnitureFixture f;
    f.state.hide_frame_controls = true;  // from the settings
    // A plain toggle would turn the stored true into false and show the controls. The pending mark
    // makes 95 hide instead, and is used up by that one run.
    f.context.window.autostart_hidden_pending = true;
    f.run(95);
    EXPECT_TRUE(f.state.hide_frame_controls);
    EXPECT_FALSE(f.context.window.autostart_hidden_pending);
    EXPECT_FALSE(f.frame.current->title_and_menu);
}

TEST(FrameControls, RefusedWithTheErrorToneWhileDrawing) {
    FurnitureFixture f;
    f.state.plot_busy = plot_drawing;
    f.run(95);
    f.run(2001);
    EXPECT_FALSE(f.state.hide_frame_controls);
    EXPECT_TRUE(f.state.show_toolbar);
    EXPECT_TRUE(f.frame.calls.empty());
    EXPECT_TRUE(f.commands.posted.empty());
    // One tone for each refused command, two in all; neither changed a flag, touched the frame or
    // posted anything.
    EXPECT_EQ(f.tones.alarms(), (std::vector<pm::Tone>{pm::Tone::error, pm::Tone::error}));
}

TEST(FrameControls, RebuildRefreshesTheMenuStates) {
    FurnitureFixture f;
    f.state.plot_command = chart_horizon_south;
    f.state.chart_exists = true;
    f.session.chart_bitmap_valid = true;
    // Called directly rather than through 95, so the hide flag stays as it was and the menu states
    // follow from the plot command and chart flags set above.
    rebuild_frame_controls(f.context);
    EXPECT_EQ(f.frame.calls, (std::vector<std::string>{"remove", "build"}));
    EXPECT_TRUE(f.menu.is_checked(1015));
    EXPECT_FALSE(f.menu.is_checked(1021));
    EXPECT_TRUE(f.menu.is_enabled(555));
    EXPECT_FALSE(f.menu.is_enabled(563));
    EXPECT_TRUE(f.menu.is_checked(2001));  // sync_menu_checks
}

TEST(InformationCommand, ChangedSettingsAreReportedOnceFirst) {
    FurnitureFixture f;
    f.state.settings_changed = true;
    f.run(558);
    // Runs the same command as 558. The first run cleared the changed flag, so this one adds no
    // second 255.
    f.run(1316);  // the toolbar button
    EXPECT_EQ(f.messages.ids(), (std::vector<int>{255}));
    EXPECT_EQ(f.messages.shown[0].style, pm::MB_MOVEABLE_CANCEL);
    EXPECT_TRUE(f.messages.shown[0].tone);
    EXPECT_FALSE(f.state.settings_changed);
    EXPECT_EQ(f.state.chart_title, "Sky chart for: R.A: 5.63 Hours");  // kept
    // The fixture's dialogs cannot be created: the error tone for each attempt.
    EXPECT_EQ(f.tones.alarms(), (std::vector<pm::Tone>{pm::Tone::error, pm::Tone::error}));
}

TEST(HelpCommands, PanelsByCommandAndTheErrorToneWithoutHelp) {
    FurnitureFixture f;
    for (int id : {5900, 32788, 32786, 32787, 5904}) f.run(id);
    // Results stand in the order of the ids sent: 32788 asks for panel 5901, 32786 for 5905, 32787
    // for the index and 5904 for the help on using help.
    EXPECT_EQ(f.help.requested, (std::vector<std::string>{"5900", "5901", "5905", "index", "using"}));
    EXPECT_TRUE(f.tones.alarms().empty());

    struct NoHelp final : pm::Help {
        bool show_panel(int) override { return false; }
        bool show_named_panel(std::string_view) override { return false; }
        bool show_index() override { return false; }
        bool show_using_help() override { return false; }
        bool available() const override { return false; }
    } none;
    // Only the help service is replaced. The tones are still the fixture's, so the failed request
    // is recorded where the last check reads it.
    pm::WindowServices services{f.messages, f.tones, f.menu, f.commands, f.timers, f.dialogs, none, 1};
    DesktopContext context{f.state, services, f.host, f.session, f.files, {}};
    f.registry.dispatch(context, 5900);
    EXPECT_EQ(f.tones.alarms(), (std::vector<pm::Tone>{pm::Tone::error}));
}

}  // namespace
}  // namespace vespra::shell
