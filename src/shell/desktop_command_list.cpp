// The registrations of every feature of the desktop program. Each feature keeps its
// commands in its own file and adds one line here.
#include "shell/animation_commands.h"
#include "shell/command_registry.h"
#include "shell/lookup_desktop.h"
#include "shell/observation_dialog.h"

namespace vespra::shell {

void register_desktop_commands(CommandRegistry& registry) {
    register_core_commands(registry);
    register_observation_commands(registry);
    register_lookup_commands(registry);
    register_animation_commands(registry);
}

}  // namespace vespra::shell
