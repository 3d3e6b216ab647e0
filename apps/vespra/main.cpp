// `vespra`: the desktop program and its command-line subcommands.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "desktop_launch.h"
#include "subcommand.h"

namespace vespra::app {

// The vector is a function-local static because registrars in other source files call this during
// static initialization, whose order across files is not fixed. The first caller constructs it, so
// a push_back cannot reach an unconstructed registry.
std::vector<Subcommand>& subcommands() {
    static std::vector<Subcommand> registry;
    return registry;
}

namespace {

void print_usage(std::FILE* out) {
    std::fprintf(out, "Usage: vespra <command> [options]\n\nCommands:\n");
    // A copy, since auto drops the reference: sorting for display leaves the registry in
    // registration order.
    auto list = subcommands();
    std::sort(list.begin(), list.end(),
              [](const Subcommand& a, const Subcommand& b) { return a.name < b.name; });
    // A string_view need not end in a null character, so each text is printed with an explicit
    // length, which printf expects as an int.
    for (const Subcommand& c : list)
        std::fprintf(out, "  %-10.*s %.*s\n", static_cast<int>(c.name.size()), c.name.data(),
                     static_cast<int>(c.summary.size()), c.summary.data());
    std::fprintf(out, "\n`vespra <command> --help` describes each command.\n");
}

}  // namespace
}  // namespace vespra::app

int main(int argc, char** argv) {
    using namespace vespra::app;
    // Without a command, or with only the desktop's options, the desktop window opens.
    if (argc < 2 || argv[1][0] == '-') {
        const std::string_view option = argc < 2 ? std::string_view() : std::string_view(argv[1]);
        // Other dash options, such as --help and --version, fall through to the tests below. With
        // no argument at all the option is empty and this block returns, so argv[1] exists from
        // there on.
        if (option.empty() || option == "--data" || option == "--profile") {
            if (display_available()) return run_desktop_module(argc, argv);
            // No display (a terminal without graphics, CI): the same chart, headless.
            std::fputs("vespra: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set);\n"
                       "rendering tonight's zenith chart headless with `vespra chart` instead.\n",
                       stderr);
            for (const Subcommand& c : subcommands())
                if (c.name == "chart") {
                    // The chart command expects its own name in argv[0] and a closing null
                    // pointer. `vespra --data d` becomes {"chart", "--data", "d", nullptr}, passed
                    // with a count of 3.
                    std::vector<char*> chart_argv = {const_cast<char*>("chart")};
                    for (int i = 1; i < argc; ++i) chart_argv.push_back(argv[i]);
                    chart_argv.push_back(nullptr);
                    return c.run(static_cast<int>(chart_argv.size()) - 1, chart_argv.data());
                }
            // Reached only when no command named chart is registered.
            return exit_failure;
        }
    }
    std::string_view first = argv[1];
    if (first == "--help" || first == "-h" || first == "help") {
        print_usage(stdout);
        return exit_ok;
    }
    if (first == "--version") {
        std::printf("vespra %s\n", VESPRA_VERSION);
        return exit_ok;
    }
    // Shifting by one makes the command's name its argv[0]: `vespra find M31` runs find with argc
    // 2.
    for (const Subcommand& c : subcommands())
        if (c.name == first) return c.run(argc - 1, argv + 1);
    std::fprintf(stderr, "vespra: unknown command '%s'\n\n", argv[1]);
    print_usage(stderr);
    return exit_usage;
}
