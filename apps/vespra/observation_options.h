// The instant, place and profile options shared by the subcommands that work for an
// observation (`vespra chart`, `find`, `info`, `identify`): their parsing, their
// contradictions, and the observation they set up in the program state.
#pragma once

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "pm/dos/file_search.h"
#include "pm/win/message_box.h"
#include "shell/observation.h"
#include "shell/program_state.h"

namespace vespra::app {

// A usage error: the text is written after the command's name and the exit status is 2.
struct UsageError {
    std::string text;
};
[[noreturn]] void usage_error(std::string text);

// Runs a subcommand's work: a usage error is written as "vespra COMMAND: TEXT" with exit
// status 2; a failure the work has already reported (std::runtime_error) gives status 1.
template <typename Work>
int run_reporting_usage_errors(const char* command, Work&& work) {
    try {
        return work();
    } catch (const UsageError& e) {
        std::fprintf(stderr, "vespra %s: %s\n", command, e.text.c_str());
        return 2;
    } catch (const std::runtime_error&) {
        return 1;
    }
}

struct ObservationOptions {
    std::optional<std::string> date, time;
    bool now = false;
    bool ut = false;
    std::optional<std::string> dst;
    std::optional<std::string> city;
    std::optional<std::string> lat, lon, lag;
    std::string place = "Observer";
    std::optional<std::string> data_dir;
    std::optional<std::string> profile;
    bool no_profile = false;
};

// The usage lines of these options, for a command's --help.
extern const char* const observation_options_help;

// When argv[i] is one of the options above, stores it (taking its value from argv[i + 1]
// and advancing i) and returns true; a missing value is a usage error.
bool take_observation_option(int argc, char** argv, int& i, ObservationOptions& o);

// The contradictions among the options (--ut with --dst, --lat without --lon ...).
void check_observation_options(const ObservationOptions& o);

// The profile's settings (unless --no-profile), then the start-up rules.
void load_profile_settings(shell::ProgramState& s, const ObservationOptions& o, const pm::FileSearch& search,
                           pm::MessageBoxes& boxes);

// The place: a city of VESPRA.CTY (by name, number, or the profile's choice) or the place
// of --lat/--lon/--lag. Throws std::runtime_error after a message when the city list is
// needed and cannot be read.
void select_place(shell::ProgramState& s, const ObservationOptions& o, const pm::FileSearch& search,
                  pm::MessageBoxes& boxes);

void set_date_time_texts(shell::ProgramState& s, int year, int month, int day, int hour, int minute, int second);

// The date and time texts from --date/--time, the clock (--now), or tonight's 22:00.
void select_instant(shell::ProgramState& s, const ObservationOptions& o, pm::MessageBoxes& boxes);

// Place and instant selected, checked and computed (chart_jd, observer, titles), the
// instant locked; `texts`, when given, receives the observation texts composed. False
// after a message when the date, time or place is invalid.
bool set_up_observation(shell::ProgramState& s, const ObservationOptions& o, const pm::FileSearch& search,
                        pm::MessageBoxes& boxes, shell::ObservationTexts* texts = nullptr);

// --epoch: the equinox of the coordinates (a usage error names the accepted forms).
void apply_epoch_option(shell::ProgramState& s, std::string_view text);

// --on/--off LIST: switches the named flag settings.
void switch_settings(shell::ProgramState& s, std::string_view list, bool on);

}  // namespace vespra::app
