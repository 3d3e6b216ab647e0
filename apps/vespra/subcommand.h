// Registry of the command-line subcommands of `vespra`. Each subcommand lives in its own
// file of this folder and registers itself with a static VESPRA_SUBCOMMAND object, so
// main.cpp dispatches without knowing them.
#pragma once

#include <string_view>
#include <vector>

namespace vespra::app {

// Exit statuses of every subcommand: 0 success, 1 failure of the job, 2 bad usage.
inline constexpr int exit_ok = 0;
inline constexpr int exit_failure = 1;
inline constexpr int exit_usage = 2;

struct Subcommand {
    std::string_view name;     // "calc", "chart" ...
    std::string_view summary;  // one line for `vespra --help`
    // argv[0] is the subcommand's name; returns the exit status.
    int (*run)(int argc, char** argv);
};

std::vector<Subcommand>& subcommands();

struct SubcommandRegistrar {
    explicit SubcommandRegistrar(Subcommand command) { subcommands().push_back(command); }
};

}  // namespace vespra::app
