// The toolbar: its buttons and the ones the settings show, the button-2 hints, the menu
// states that depend on the plot, and the toolbar selection dialog 546 (OK keeps the
// choice for the next rebuild, Update rebuilds and re-plots, Cancel restores).
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "pm/win/recording_dialog.h"
#include "resources/dialogs_furniture.h"
#include "resources/pictures.h"
#include "resources/string_table.h"
#include "shell/toolbar.h"

namespace vespra::shell {
namespace {

TEST(ToolbarButtons, EighteenButtonsEachWithItsCommandHintAndPicture) {
    std::set<int> buttons, commands;
    for (const ToolbarButton& b : toolbar_buttons()) {
        buttons.insert(b.button);
        commands.insert(b.command);
        EXPECT_NE(resources::load_string(b.button), nullptr) << b.button;
        EXPECT_NE(resources::picture_svg(b.button).find("<svg"), std::string_view::npos) << b.button;
        ASSERT_NE(resources::toolbar_selection_dialog().control(b.button), nullptr) << b.button;
        EXPECT_EQ(resources::toolbar_selection_dialog().control(b.button)->text, b.label);
    }
    EXPECT_EQ(buttons.size(), 18u);
    EXPECT_EQ(*buttons.begin(), 1301);
    EXPECT_EQ(*buttons.rbegin(), 1318);
    EXPECT_EQ(commands.size(), 18u);
    EXPECT_EQ(toolbar_button(1316)->command, 558);
    EXPECT_EQ(toolbar_button(1300), nullptr);
}

TEST(ToolbarButtons, TheSettingsChooseTheButtonsInToolbarOrder) {
    auto s = std::make_unique<ProgramState>();
    std::vector<int> shown = shown_toolbar_buttons(*s);
    // The default: every button except the information window's.
    EXPECT_EQ(shown.size(), 17u);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 1316), 0);
    EXPECT_EQ(shown[6], 1308);  // zenith after the four horizon views
    EXPECT_EQ(shown[9], 1312);  // zoom in before zoom out
    s->toolbar_icons.fill(0);
    EXPECT_TRUE(shown_toolbar_buttons(*s).empty());
    s->toolbar_icons[16] = 1;
    s->toolbar_icons[1] = 1;
    EXPECT_EQ(shown_toolbar_buttons(*s), (std::vector<int>{1301, 1316}));
}

TEST(ToolbarHints, ButtonTwoShowsAndRemovesHintsButtonOneRuns) {
    ToolbarHints hints;
    const std::string title = "Berlin: Monday 15 January 2024, 22:00:00 Hours";
    // Button 2 on "zoom in": its hint, no command.
    hints.button2_down();
    ToolbarHints::Outcome o = hints.button_pressed(1312, title);
    EXPECT_FALSE(o.run_command);
    EXPECT_EQ(o.title, "Zoom in the default or user specified factor.");
    EXPECT_EQ(hints.hint_shown(), 1312);
    // Button 2 on another button: that button's hint.
    hints.button2_down();
    o = hints.button_pressed(1303, title);
    EXPECT_FALSE(o.run_command);
    EXPECT_EQ(o.title, "Plot Horizon view region: North.");
    // Button 2 on the same button again: the hint goes, the title comes back.
    hints.button2_down();
    o = hints.button_pressed(1303, title);
    EXPECT_FALSE(o.run_command);
    EXPECT_EQ(o.title, title);
    EXPECT_EQ(hints.hint_shown(), 0);
    // Button 1 after a hint: the command runs and the hint goes.
    hints.button2_down();
    hints.button_pressed(1308, title);
    o = hints.button_pressed(1308, title);
    EXPECT_TRUE(o.run_command);
    EXPECT_EQ(o.title, title);
    EXPECT_EQ(hints.hint_shown(), 0);
}

TEST(RefreshMenuStates, CommandsFollowThePlotTheBitmapAndTheUserFiles) {
    struct Case {
        std::int16_t plot_busy;
        bool bitmap, chart_exists, orb_file, dta_file;
        bool abort, chart_tools, refresh, orb_item, dta_item;
    };
    const Case cases[] = {
        // At start-up: nothing drawn.
        {plot_none_yet, false, false, false, false, false, false, false, false, false},
        // While drawing the first chart.
        {plot_drawing, true, false, true, true, true, false, false, false, false},
        // After a chart, with both user files.
        {plot_ended, true, true, true, true, false, true, true, true, true},
        // After a chart, without user files.
        {plot_ended, true, true, false, false, false, true, true, false, false},
        // A stopped animation keeps the chart.
        {plot_stopped_animation, true, true, false, true, false, true, true, false, true},
    };
    for (const Case& c : cases) {
        auto s = std::make_unique<ProgramState>();
        s->plot_busy = c.plot_busy;
        s->chart_exists = c.chart_exists;
        if (c.orb_file) s->user_orb_file = "/home/u/COMETS.ORB";
        if (c.dta_file) s->user_dta_file = "/home/u/MINE.DTA";
        pm::RecordingMenu menu;
        refresh_menu_states(*s, c.bitmap, menu);
        EXPECT_EQ(menu.is_enabled(563), c.abort) << c.plot_busy;
        for (int id : {68, 67, 92, 93, 560, 564}) EXPECT_EQ(menu.is_enabled(id), c.chart_tools) << id;
        EXPECT_EQ(menu.is_enabled(555), c.refresh);
        EXPECT_EQ(menu.is_enabled(75), c.orb_item);
        EXPECT_EQ(menu.is_enabled(89), c.dta_item);
    }
}

struct SelectionFixture {
    std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
    pm::RecordingCommandPoster commands;
    pm::RecordingHelp help;
    pm::RecordingPictures pictures;
    int rebuilds = 0;
    int focused = 0;
    // The toolbar the frame shows: changed only by a rebuild.
    std::vector<int> visible = shown_toolbar_buttons(*state);
    ToolbarSelectionDialog logic{*state, commands, help, pictures,
                                 [this] { ++rebuilds; visible = shown_toolbar_buttons(*state); },
                                 [this] { ++focused; }};
    pm::RecordingDialog dialog{resources::toolbar_selection_dialog()};
};

TEST(ToolbarSelectionDialog, OpensWithTheChosenButtonsChecked) {
    SelectionFixture f;
    f.state->show_toolbar = false;
    f.dialog.open(f.logic);
    for (const ToolbarButton& b : toolbar_buttons()) EXPECT_EQ(f.dialog.is_checked(b.button), b.button != 1316);
    EXPECT_FALSE(f.dialog.is_enabled(ToolbarSelectionDialog::button_update));
    f.dialog.resize(f.logic, 1313 + ToolbarSelectionDialog::picture_id_offset, 30, 24);
    EXPECT_EQ(f.pictures.requests, (std::vector<pm::RecordingPictures::Request>{{1313, 24, 24}}));
    EXPECT_EQ(f.dialog.item_image(2313).width, 24);
}

TEST(ToolbarSelectionDialog, OkKeepsTheChoiceForTheNextRebuild) {
    SelectionFixture f;
    f.dialog.open(f.logic);
    EXPECT_TRUE(f.dialog.is_enabled(ToolbarSelectionDialog::button_update));
    f.dialog.click(f.logic, 1316);  // on
    f.dialog.click(f.logic, 1301);  // off
    f.dialog.click(f.logic, 1305);  // off
    f.dialog.click(f.logic, 1305);  // on again
    EXPECT_TRUE(f.dialog.is_checked(1316));
    EXPECT_FALSE(f.dialog.is_checked(1301));
    EXPECT_TRUE(f.dialog.is_checked(1305));
    const std::vector<int> before = f.visible;
    f.dialog.press(f.logic, pm::DID_OK);
    EXPECT_TRUE(f.dialog.dismissed());
    EXPECT_EQ(f.state->toolbar_icons[16], 1);
    EXPECT_EQ(f.state->toolbar_icons[1], 0);
    EXPECT_EQ(f.state->toolbar_icons[5], 1);
    EXPECT_EQ(f.visible, before);  // not rebuilt
    EXPECT_EQ(f.rebuilds, 0);
    EXPECT_TRUE(f.commands.posted.empty());
}

TEST(ToolbarSelectionDialog, UpdateRebuildsAtOnceAndReplots) {
    SelectionFixture f;
    f.dialog.open(f.logic);
    f.dialog.click(f.logic, 1302);
    f.dialog.press(f.logic, ToolbarSelectionDialog::button_update);
    EXPECT_TRUE(f.dialog.dismissed());
    EXPECT_EQ(f.rebuilds, 1);
    EXPECT_EQ(std::count(f.visible.begin(), f.visible.end(), 1302), 0);
    EXPECT_EQ(f.commands.posted, (std::vector<int>{555}));
    EXPECT_EQ(f.focused, 1);
}

TEST(ToolbarSelectionDialog, CancelRestoresTheEntriesAndHelpShowsItsPanel) {
    SelectionFixture f;
    const auto saved = f.state->toolbar_icons;
    f.dialog.open(f.logic);
    for (int id = 1301; id <= 1318; ++id) f.dialog.click(f.logic, id);
    f.dialog.press(f.logic, ToolbarSelectionDialog::button_help);
    EXPECT_EQ(f.help.requested, (std::vector<std::string>{"546"}));
    EXPECT_FALSE(f.dialog.dismissed());
    EXPECT_NE(f.state->toolbar_icons, saved);
    f.dialog.press(f.logic, pm::DID_CANCEL);
    EXPECT_TRUE(f.dialog.dismissed());
    EXPECT_EQ(f.state->toolbar_icons, saved);
    EXPECT_EQ(f.rebuilds, 0);
}

}  // namespace
}  // namespace vespra::shell
