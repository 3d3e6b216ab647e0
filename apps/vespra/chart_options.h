// The chart options shared by the subcommands that draw charts (`vespra chart`, `vespra
// animate`): the chart kind (--zenith, --horizon, --region, --constellation, --fit), the
// window size (--size) and the setting overrides (--on/--off, --faint, --grid, --sky ...,
// --ephemeris, --dta, --orb), their parsing, their contradictions, and the chart they set
// up in the program state.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pm/dos/file_search.h"
#include "shell/program_state.h"

namespace vespra::app {

struct ChartOptions {
    bool zenith = false;
    bool fit_y = false;
    std::optional<std::string> horizon;
    std::optional<std::string> region_ra, region_dec, region_field;
    std::optional<std::string> constellation;
    int width = 800;
    int height = 800;
    // Setting overrides, applied in order after the profile.
    std::vector<std::pair<std::string, std::string>> settings;
};

// When argv[i] is one of the options above, stores it (taking its values from the
// following arguments and advancing i) and returns true; a missing or malformed value is
// a usage error.
bool take_chart_option(int argc, char** argv, int& i, ChartOptions& o);

// More than one chart kind is a usage error.
void check_chart_options(const ChartOptions& o);

// The setting overrides, in the order given.
void apply_chart_settings(shell::ProgramState& s, const ChartOptions& o);

// The chart kind into `plot_command` and, for regions and constellations, the region of
// the state (the constellation's centre at the chart's epoch). After the observation is
// set up (the epoch of date needs the instant).
void select_chart(shell::ProgramState& s, const ChartOptions& o, const pm::FileSearch& search);

}  // namespace vespra::app
