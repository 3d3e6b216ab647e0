// The pointer on the chart in the desktop program: position read-out, measuring and
// recording, region selection and identification (the lookup commands are registered
// with the other features' in the command list).
#include "desktop/desktop_app.h"
#include "shell/pointer_interactions.h"

namespace vespra::desktop {
namespace {

const DesktopPartRegistrar lookup_part{{
    "lookup",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    [](DesktopApp& app) { return shell::make_pointer_interactions(app.context()); },
}};

}  // namespace
}  // namespace vespra::desktop
