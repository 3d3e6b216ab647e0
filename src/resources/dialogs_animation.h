// Layouts of the animation dialogs: simulation control (800) and zoom-animation control
// (820), with the control ids and texts the logic in shell/animation_dialogs.h addresses.
#pragma once

#include "pm/win/dialog_template.h"

namespace vespra::resources {

// Help panels of the dialogs (data/help/<panel>.html): the dialog's number.
inline constexpr int help_simulation_control = 800;
inline constexpr int help_zoom_animation_control = 820;

const pm::DialogTemplate& simulation_control_dialog();      // 800
const pm::DialogTemplate& zoom_animation_control_dialog();  // 820

}  // namespace vespra::resources
