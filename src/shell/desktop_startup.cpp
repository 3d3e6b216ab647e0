/*
 * Builds the program state before the main window exists and, once the chart window is there,
 * validates the observation and chooses the first command to post. prepare_desktop_state has to
 * run first, since chart_window_created works on the state it fills.
 */
#include "shell/desktop_startup.h"

#include "catalog/city_file.h"
#include "pm/prf/profile.h"
#include "shell/settings_record.h"

namespace vespra::shell {

bool load_city_list(ProgramState& s, const pm::FileSearch& files, pm::MessageBoxes& messages) {
    const catalog::CityList list = catalog::read_city_file(files, messages);
    if (!list.opened || list.entries.empty()) {
        s.city_count = 0;
        return false;
    }
    s.city_count = 0;
    // Cities beyond the capacity of city_list are dropped. city_count counts only the stored ones,
    // so select_city_entry can use it as its bound.
    for (std::size_t i = 0; i < list.entries.size() && i < s.city_list.size(); ++i) {
        s.city_list[i] = list.entries[i];
        ++s.city_count;
    }
    return true;
}

void select_city_entry(ProgramState& s, int index) {
    if (index < 0 || index >= s.city_count) return;
    const catalog::CityFields f = catalog::select_city(s.city_list[static_cast<std::size_t>(index)].view());
    s.city_name = f.city_name;
    s.time_lag_text = f.time_lag_text;
    s.longitude_text = f.longitude_text;
    s.latitude_text = f.latitude_text;
}

bool prepare_desktop_state(ProgramState& s, const pm::FileSearch& files, const std::filesystem::path& profile_path,
                           pm::MessageBoxes& messages, const ClockSource& clock) {
    // Step 4: the start-up values (a fresh ProgramState holds them); step 5: the profile.
    restore_defaults(s);
    // A missing profile is said (message 219: it is created at the first save), as is
    // a damaged one.
    load_settings(s, pm::Profile::open(profile_path), messages);
    // Follows the load so that the rules act on the loaded settings and not just on the defaults.
    apply_settings_startup_rules(s);
    // Step 6: the clock, the texts, the city list.
    read_clock(s, messages, true, clock);
    parse_observation_texts(s);
    if (!load_city_list(s, files, messages)) return false;
    // An index past the end falls back to the first city: with 40 cities, index 55 becomes 0. This
    // needs the count from load_city_list, so it cannot move above that call.
    if (s.city_index >= s.city_count) s.city_index = 0;
    select_city_entry(s, s.city_index);
    return true;
}

void chart_window_created(DesktopContext& c) {
    ProgramState& s = c.state;
    s.observation_valid = validate_and_compute(s, c.services.messages, c.services.main_window);
    if (s.observation_valid) {
        compose_observation_texts(s);
        c.host.show_title(s.chart_title);
    }
    c.host.focus_chart();
    // With hidden frame controls the view itself is not posted here; it is kept in plot_command
    // with the pending flag set.
    if (s.autostart_on && s.hide_frame_controls) {
        c.window.autostart_hidden_pending = true;
        s.plot_command = s.autostart_view;
        c.services.commands.post_command(cmd_hide_frame_controls);
    } else if (s.autostart_on) {
        c.services.commands.post_command(s.autostart_view);
    } else if (s.profile_missing) {
        c.services.commands.post_command(cmd_observation);
    }
}

}  // namespace vespra::shell
