// What `vespra find`, `vespra info` and `vespra identify` share: their options (the
// instant and place of `vespra chart`, the epoch, ambient conditions and setting
// switches, --json), the observation they set up, and the texts they print.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lookup/object_information.h"
#include "observation_options.h"

namespace vespra::app {

struct LookupOptions : ObservationOptions {
    bool json = false;
    std::optional<std::string> radius;                         // identify only
    std::optional<std::string> skip;                           // identify only
    std::vector<std::pair<std::string, std::string>> settings;  // in order
    std::vector<std::string> positional;
};

// The usage lines of the options every lookup command takes.
extern const char* const lookup_options_help;

// Parses the options; `radius_allowed` admits --radius and --skip. Usage errors throw UsageError.
LookupOptions parse_lookup_options(int argc, char** argv, bool radius_allowed);

// Settings (profile, then the switches), place and instant. False after a message when
// the observation is invalid.
bool set_up_lookup(shell::ProgramState& s, const LookupOptions& o, const pm::FileSearch& search,
                   pm::MessageBoxes& boxes);

// The non-empty rows of an information text, in row order, as UTF-8.
std::vector<std::string> shown_rows(const lookup::ObjectInformation& info);
// All sixteen rows (empty ones kept), as UTF-8.
std::vector<std::string> all_rows(const lookup::ObjectInformation& info);
// "star", "deep-sky", "solar-system" or "nothing".
const char* kind_name(lookup::FoundKind kind);
// The JSON object of an information text: key, kind, the sixteen rows, and the position.
std::string information_json(const lookup::ObjectInformation& info);

// True when --help or -h is among the arguments.
bool wants_help(int argc, char** argv);

// Writes a lookup command's --help: its own text, the observation and lookup options, and
// its examples.
void print_lookup_help(const char* help_text, const char* examples);

}  // namespace vespra::app
