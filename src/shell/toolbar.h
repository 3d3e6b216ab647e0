// The toolbar: its 18 buttons (each stands for a menu command and has a hint text and a
// label), which of them the settings show, the hints that mouse button 2 brings up in the
// title bar, the toolbar selection dialog (546) and the menu states that depend on the
// plot (refresh_menu_states).
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pm/win/commands.h"
#include "pm/win/dialog.h"
#include "pm/win/help.h"
#include "pm/win/menu.h"
#include "pm/win/pictures.h"
#include "shell/program_state.h"

namespace vespra::shell {

inline constexpr int first_toolbar_button = 1301;
inline constexpr int last_toolbar_button = 1318;
inline constexpr int toolbar_button_count = 18;

struct ToolbarButton {
    int button;              // 1301..1318: also its picture and its hint string
    int command;             // the menu command it stands for
    std::string_view label;  // its label in dialog 546
};

// The buttons in toolbar order (left to right).
std::span<const ToolbarButton> toolbar_buttons();
// The button `button` (1301..1318), or nullptr.
const ToolbarButton* toolbar_button(int button);
// The buttons whose `toolbar_icons` entry is 1, in toolbar order.
std::vector<int> shown_toolbar_buttons(const ProgramState& state);

// The hints of the toolbar buttons. Button 2 on a button shows the button's hint in the
// title bar instead of running its command; button 2 on the same button again takes the
// hint away; button 1 runs the command and takes any hint away.
class ToolbarHints {
public:
    // Mouse button 2 went down on the toolbar.
    void button2_down() { button2_mark_ = true; }
    // What a toolbar button's command does now.
    struct Outcome {
        bool run_command = false;  // send the command on to the command dispatch
        std::string title;         // the title bar's new text (code page 850)
    };
    // Button `button` sent its command; `chart_title` is what the title bar shows
    // without a hint. Clears the button-2 mark.
    Outcome button_pressed(int button, std::string_view chart_title);
    // The button whose hint is shown; 0 for none.
    int hint_shown() const { return hint_button_; }
    // Forgets the hint (the title bar got its chart title back).
    void clear_hint() { hint_button_ = 0; }

private:
    bool button2_mark_ = false;
    int hint_button_ = 0;
};

// Enables the commands that depend on the plot: 563 only while a plot runs; 68, 67, 75,
// 89, 92, 93, 560 and 564 only with a chart bitmap and no plot running; 555 only once a
// chart exists; 75 only with a user element file, 89 only with a user coordinate file.
// `chart_bitmap_valid`: the chart bitmap holds a chart.
void refresh_menu_states(const ProgramState& state, bool chart_bitmap_valid, pm::Menu& menu);

// Dialog 546 "Toolbar Smart-Icon selection" (command 545): a check box per button.
// OK keeps the choice for the next rebuild of the frame controls; Update rebuilds them at
// once and re-plots; Cancel restores the choice the dialog opened with.
class ToolbarSelectionDialog final : public pm::DialogLogic {
public:
    static constexpr int button_update = 548;
    static constexpr int button_help = 547;
    static constexpr int help_panel = 546;
    // The bitmap area beside check box `button` has the id button + picture_id_offset.
    static constexpr int picture_id_offset = 1000;
    static constexpr int refresh_command = 555;

    // `rebuild_frame` removes and builds the frame controls; `focus_chart` gives the
    // chart window the keyboard focus.
    ToolbarSelectionDialog(ProgramState& state, pm::CommandPoster& commands, pm::Help& help,
                           pm::Pictures& pictures, std::function<void()> rebuild_frame,
                           std::function<void()> focus_chart);

    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;
    void resized(pm::Dialog& dialog, int id, int width, int height) override;

private:
    ProgramState& state_;
    pm::CommandPoster& commands_;
    pm::Help& help_;
    pm::Pictures& pictures_;
    std::function<void()> rebuild_frame_;
    std::function<void()> focus_chart_;
    std::array<std::int32_t, toolbar_icon_entries> saved_{};
};

}  // namespace vespra::shell
