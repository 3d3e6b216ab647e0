// The core commands of the desktop program: the chart kinds, refresh and stop, the exit
// command, the settings toggles of the Options menu, saving the profile, the window
// commands and the limiting-magnitude keys; and the toolbar buttons that stand for menu
// commands.
#include <filesystem>
#include <string_view>

#include "pm/win/file_dialog.h"
#include "resources/string_table.h"

#include "shell/animation_commands.h"
#include "shell/command_registry.h"
#include "shell/settings_commands.h"

namespace vespra::shell {
namespace {

constexpr int msg_default_dta_absent = 237;
constexpr int msg_default_orb_absent = 238;

// A toggle of the Options menu: the flag flipped and the check mark following it.
struct Toggle {
    int command_id;
    bool ProgramState::*flag;
};
constexpr Toggle plain_toggles[] = {
    {1022, &ProgramState::include_solar_system},
    {1023, &ProgramState::include_deep_sky},
    {1025, &ProgramState::highlight_photos},
    {71, &ProgramState::milky_way},
    {75, &ProgramState::show_user_orb},
    {89, &ProgramState::show_user_dta},
    {618, &ProgramState::suppress_interim_refresh},
    {63, &ProgramState::disable_ready_tune},
    {62, &ProgramState::reload_city_list},
};

void toggle(DesktopContext& c, int command_id, bool ProgramState::*flag) {
    c.state.*flag = !(c.state.*flag);
    c.services.menu.set_check(command_id, c.state.*flag);
}

// The toolbar buttons and the menu commands they send.
constexpr std::pair<int, int> toolbar_commands[] = {
    {1301, 555}, {1302, 1005}, {1303, 1013}, {1304, 1014}, {1305, 1015}, {1306, 1016},
    {1307, 17},  {1308, 1021}, {1309, 717},  {1310, 91},   {1311, 67},   {1312, 68},
    {1313, 94},  {1314, 92},   {1315, 93},   {1316, 558},  {1317, 69},   {1318, 72},
};

}  // namespace

void register_core_commands(CommandRegistry& r) {
    using W = WhilePlotting;

    // Zenith charts and horizon views.
    r.add({chart_zenith_y_size, chart_zenith_x_size, chart_horizon_north, chart_horizon_east, chart_horizon_south,
           chart_horizon_west},
          W::refused, [](DesktopContext& c, int id) {
              const auto kind = static_cast<std::uint16_t>(id);
              c.state.plot_command = kind;
              check_chart_kind(c.services.menu, id);
              c.state.region_chart = false;
              start_chart(c, kind);
          });
    // Region charts (posted by the region dialog, the find dialogs and zooming).
    r.add({chart_region_y_size, chart_region_x_size}, W::refused, [](DesktopContext& c, int id) {
        if (!c.state.region_set) {
            c.services.messages.show_message(c.services.main_window, msg_no_region, pm::MB_MOVEABLE_CANCEL, true);
            return;
        }
        c.state.plot_command = static_cast<std::uint16_t>(id);
        c.state.region_chart = true;
        if (start_chart(c, static_cast<std::uint16_t>(id)))
            check_chart_kind(c.services.menu, id == chart_region_y_size ? cmd_region_y : cmd_region_x);
    });
    // Start/refresh: while drawing it stops the plot.
    r.add(cmd_refresh, W::allowed, [](DesktopContext& c, int) {
        if (c.state.plot_busy == plot_drawing) {
            stop_running_plot(c);
            c.services.tones.alarm(pm::Tone::error);
        } else {
            c.services.commands.post_command(c.state.plot_command);
        }
    });
    r.add(cmd_abort_plot, W::allowed, [](DesktopContext& c, int) { stop_running_plot(c); });
    r.add(cmd_exit, W::allowed, [](DesktopContext& c, int) { c.host.post_close(); });

    // Settings toggles.
    for (const Toggle& t : plain_toggles) {
        const auto flag = t.flag;
        r.add(t.command_id, W::allowed, [flag](DesktopContext& c, int id) { toggle(c, id, flag); });
    }
    r.add(cmd_position_indication, W::allowed, [](DesktopContext& c, int id) {
        toggle(c, id, &ProgramState::position_indication);
        if (!c.state.position_indication) c.host.show_title(c.state.chart_title);
    });
    // The default coordinate and element files: switching on warns when the file is absent.
    r.add({86, 90}, W::allowed, [](DesktopContext& c, int id) {
        bool ProgramState::*flag = id == 86 ? &ProgramState::plot_default_orb : &ProgramState::plot_default_dta;
        toggle(c, id, flag);
        if (!(c.state.*flag)) return;
        const std::string_view name = id == 86 ? "VESPRA.ORB" : "VESPRA.DTA";
        if (!c.files.find(name))
            c.services.messages.show_message(c.services.main_window,
                                             id == 86 ? msg_default_orb_absent : msg_default_dta_absent,
                                             pm::MB_MOVEABLE_OK, true);
    });

    // The user's orbital-element and coordinate files: chosen in the open-file dialog,
    // starting where the last one of either was chosen.
    r.add({74, 88}, W::allowed, [](DesktopContext& c, int id) {
        if (c.file_dialogs == nullptr) return;
        const bool elements = id == 74;
        const char* title = resources::load_string(elements ? 418 : 417);
        std::filesystem::path start = c.window.last_file_directory;
        if (start.empty()) start = c.files.path_for_writing("").parent_path();
        const std::vector<pm::FileType> types = {
            elements ? pm::FileType{"Orbital element files", "*.ORB *.orb"}
                     : pm::FileType{"Coordinate data files", "*.DTA *.dta"},
            pm::FileType{"All files", "*"}};
        const std::optional<std::filesystem::path> chosen =
            c.file_dialogs->ask_open_path(title != nullptr ? title : "", start, types, "Select");
        if (!chosen) return;
        c.window.last_file_directory = chosen->parent_path();
        std::string& file = elements ? c.state.user_orb_file : c.state.user_dta_file;
        bool& shown = elements ? c.state.show_user_orb : c.state.show_user_dta;
        const int display_item = elements ? 75 : 89;
        file = chosen->string();
        c.services.menu.enable(display_item, true);
        if (!shown) {
            shown = true;
            c.services.menu.set_check(display_item, true);
        }
    });

    // Profile and window.
    r.add(cmd_save_profile, W::allowed, [](DesktopContext& c, int id) {
        save_settings_now(c);
        c.services.tones.alarm(pm::Tone::note);
        c.services.menu.set_check(id, true);
    });
    r.add(15, W::allowed, [](DesktopContext& c, int id) {
        toggle(c, id, &ProgramState::save_window_pos);
        if (c.state.save_window_pos) c.host.record_window_placement();
    });
    r.add(1024, W::allowed, [](DesktopContext& c, int id) {
        toggle(c, id, &ProgramState::comet_pointer);
        c.host.set_chart_pointer(c.state.comet_pointer);
    });
    r.add(66, W::allowed, [](DesktopContext& c, int) {
        c.host.make_square();
        c.window.window_maximized = false;
    });

    // Limiting magnitudes (Ctrl+1..Ctrl+0, Shift+1..Shift+0) and the defaults.
    for (int id = cmd_limit_mag_first; id <= cmd_limit_mag_last; ++id)
        r.add(id, W::allowed, [](DesktopContext& c, int command) { set_limit_mag_from_command(c.state, command); });
    r.add(cmd_restore_defaults, W::allowed, [](DesktopContext& c, int) {
        if (restore_defaults_command(c.state, c.services.menu) == RestoreDefaultsOutcome::refused_plot_busy) {
            c.services.tones.alarm(pm::Tone::warning);
            return;
        }
        set_plot_commands_enabled(c.state, c.services.menu, true);
        write_zoom_menu_texts(c.state, c.services.menu);
        c.services.tones.alarm(pm::Tone::note);
    });

    for (const auto& [button, command] : toolbar_commands) r.add_alias(button, command);
}

}  // namespace vespra::shell
