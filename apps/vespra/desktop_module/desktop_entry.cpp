// The desktop program as a loadable module: `vespra` loads it only when the window is
// asked for, so that the command-line subcommands start without the window system's
// libraries.
#include "desktop/desktop_app.h"

extern "C" __attribute__((visibility("default"))) int vespra_desktop_entry(int argc, char** argv) {
    return vespra::desktop::run_desktop(argc, argv);
}
