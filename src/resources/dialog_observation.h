// Dialog 1000, "Observation Time and Place": date and time, the city list with its place
// fields, daylight saving, auto-refresh and the lock and title options.
#pragma once

#include "pm/win/dialog_template.h"

namespace vespra::resources {

inline constexpr int observation_dialog_id = 1000;

const pm::DialogTemplate& observation_dialog();

}  // namespace vespra::resources
