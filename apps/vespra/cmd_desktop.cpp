// `vespra desktop` (and `vespra` without a command): the desktop window, from the desktop
// module ("vespra-desktop.so", found like the resource module).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "desktop_launch.h"
#include "pm/dos/module.h"
#include "subcommand.h"

namespace vespra::app {

bool display_available() {
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v != nullptr && *v != '\0';
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

int run_desktop_module(int argc, char** argv) {
    bool help = false;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") help = true;
    if (!help && !display_available()) {
        std::fputs("vespra: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                   "`vespra chart` renders the same chart headless into a PNG file; see `vespra --help`.\n",
                   stderr);
        return exit_failure;
    }
    std::string error;
    std::optional<pm::Module> module = pm::load_module("vespra-desktop", &error);
    if (!module) {
        std::fprintf(stderr, "vespra: the desktop window cannot be opened: %s\n", error.c_str());
        return exit_failure;
    }
    using Entry = int (*)(int, char**);
    const auto entry = reinterpret_cast<Entry>(module->query_symbol("vespra_desktop_entry"));
    if (entry == nullptr) {
        std::fprintf(stderr, "vespra: the desktop module has no entry point\n");
        return exit_failure;
    }
    const int status = entry(argc, argv);
    // The window system's threads and handlers belong to the module: it stays loaded
    // until the process ends.
    static std::optional<pm::Module> kept;
    kept = std::move(module);
    return status;
}

namespace {

int run(int argc, char** argv) { return run_desktop_module(argc, argv); }

const SubcommandRegistrar registrar{{"desktop", "open the desktop window (also: vespra without a command)", &run}};

}  // namespace
}  // namespace vespra::app
