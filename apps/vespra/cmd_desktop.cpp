// `vespra desktop` (and `vespra` without a command): the desktop window.
#include "desktop/desktop_app.h"
#include "subcommand.h"

namespace vespra::app {
namespace {

int run(int argc, char** argv) { return desktop::run_desktop(argc, argv); }

const SubcommandRegistrar registrar{{"desktop", "open the desktop window (also: vespra without a command)", &run}};

}  // namespace
}  // namespace vespra::app
