// Opening the desktop window from `vespra`: the desktop module is loaded and run.
#pragma once

namespace vespra::app {

// Loads the desktop module and runs the window with `argv` (argv[0] the program);
// returns its exit status, or 1 after a message when the module cannot be loaded.
int run_desktop_module(int argc, char** argv);

// Whether there is a display to open the window on (X11, Wayland, or a Qt platform chosen
// with QT_QPA_PLATFORM).
bool display_available();

}  // namespace vespra::app
