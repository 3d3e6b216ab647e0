// The start-up of the desktop program around its main window, without Qt: the settings
// and the observation before the window exists, and the steps when the chart window has
// been created (validation, the title, auto-start).
#pragma once

#include <filesystem>

#include "pm/dos/file_search.h"
#include "pm/win/message_box.h"
#include "shell/desktop.h"
#include "shell/observation.h"
#include "shell/program_state.h"

namespace vespra::shell {

// Reads the city file into `city_list` and `city_count`; false (message 212 shown by the
// reader) when it cannot be read or holds no city.
bool load_city_list(ProgramState& state, const pm::FileSearch& files, pm::MessageBoxes& messages);
// Selects city `index` of the list: `city_name`, `time_lag_text`, `longitude_text`,
// `latitude_text` from its fields. An index beyond the list selects nothing.
void select_city_entry(ProgramState& state, int index);

// Steps 4 to 6 of the start-up: the start-up values, the defaults and the profile at
// `profile_path` (a missing or unreadable one: message 219, `profile_missing` stays set
// and the defaults stay), the clock into
// the date and time texts, the observation texts parsed, the city file read and
// `city_index` selected. False when the city file cannot be read (the program ends).
bool prepare_desktop_state(ProgramState& state, const pm::FileSearch& files,
                           const std::filesystem::path& profile_path, pm::MessageBoxes& messages,
                           const ClockSource& clock = pm::query_date_time);

// When the chart window exists: validates the observation (`observation_valid`), composes
// its texts and writes the title; then auto-start: with `autostart_on` and hidden frame
// controls, `autostart_hidden_pending`, `plot_command` = `autostart_view` and command 95
// posted; with `autostart_on`, command `autostart_view` posted; without it and without a
// profile, command 1005 (the observation dialog) posted.
void chart_window_created(DesktopContext& context);

}  // namespace vespra::shell
