// The settings commands: the limiting-magnitude accelerators (commands 41 to 60), the
// restore-defaults command (64) and the menu check marks that mirror the settings.
#pragma once

#include "pm/win/menu.h"
#include "shell/program_state.h"

namespace vespra::shell {

inline constexpr int cmd_limit_mag_first = 41;  // Ctrl+1: magnitude 1
inline constexpr int cmd_limit_mag_last = 60;   // Shift+0: magnitude 20
inline constexpr int cmd_restore_defaults = 64;

// Commands 41 to 60 (Ctrl+1..Ctrl+9, Ctrl+0, Shift+1..Shift+9, Shift+0) set
// `star_limit_mag100` to `limit_mag_table` entry (command - 41), magnitude 1 to 20; they
// do not re-plot. Returns false, changing nothing, for any other command id.
bool set_limit_mag_from_command(ProgramState& state, int command_id);

// Sets the check mark of each menu item from its flag, in this order: 63, 1023, 1025,
// 1022, 561, 15, 1024, 71, 75, 89, 86, 90, 698, 694, 618, 95, 2001.
void sync_menu_checks(const ProgramState& state, pm::Menu& menu);

enum class RestoreDefaultsOutcome {
    refused_plot_busy,  // a chart is being drawn: the caller sounds the warning tone
    restored,           // the caller rebuilds the zoom menu texts, enables the plot
                        // commands and sounds the note tone
};

// Command 64: refused while `plot_busy` is 1; otherwise `restore_defaults` and
// `sync_menu_checks`.
RestoreDefaultsOutcome restore_defaults_command(ProgramState& state, pm::Menu& menu);

}  // namespace vespra::shell
