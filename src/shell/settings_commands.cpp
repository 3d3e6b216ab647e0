/*
 * Turns settings commands into changes of the program state and copies state flags to the menu's
 * check marks. The marks follow the state and never the reverse, so code that changes these flags
 * has to sync afterwards, as the restore command does, or the menu shows old marks.
 */
#include "shell/settings_commands.h"

namespace vespra::shell {
namespace {

struct MenuCheck {
    int command_id;
    bool ProgramState::*flag;
};

// In the order the checks are set.
constexpr MenuCheck menu_checks[] = {
    {63, &ProgramState::disable_ready_tune},
    {1023, &ProgramState::include_deep_sky},
    {1025, &ProgramState::highlight_photos},
    {1022, &ProgramState::include_solar_system},
    {561, &ProgramState::position_indication},
    {15, &ProgramState::save_window_pos},
    {1024, &ProgramState::comet_pointer},
    {71, &ProgramState::milky_way},
    {75, &ProgramState::show_user_orb},
    {89, &ProgramState::show_user_dta},
    {86, &ProgramState::plot_default_orb},
    {90, &ProgramState::plot_default_dta},
    {698, &ProgramState::simulation_on},
    {694, &ProgramState::zoom_animation_on},
    {618, &ProgramState::suppress_interim_refresh},
    {95, &ProgramState::hide_frame_controls},
    {2001, &ProgramState::show_toolbar},
};

}  // namespace

// The command id doubles as a table index: 41 gives entry 0 and 60 gives entry 19. The range test
// must come first, since the cast to an unsigned index would turn a lower id into a huge one.
bool set_limit_mag_from_command(ProgramState& state, int command_id) {
    if (command_id < cmd_limit_mag_first || command_id > cmd_limit_mag_last) return false;
    state.star_limit_mag100 =
        state.limit_mag_table[static_cast<std::size_t>(command_id - cmd_limit_mag_first)];
    return true;
}

void sync_menu_checks(const ProgramState& state, pm::Menu& menu) {
    for (const MenuCheck& c : menu_checks) menu.set_check(c.command_id, state.*c.flag);
}

RestoreDefaultsOutcome restore_defaults_command(ProgramState& state, pm::Menu& menu) {
    // Tested before any change, so a refusal leaves both state and menu as they were.
    if (state.plot_busy == plot_drawing) return RestoreDefaultsOutcome::refused_plot_busy;
    restore_defaults(state);
    // Must follow the restore, because the marks are read from the state.
    sync_menu_checks(state, menu);
    return RestoreDefaultsOutcome::restored;
}

}  // namespace vespra::shell
