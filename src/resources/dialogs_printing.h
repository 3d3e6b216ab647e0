// The layouts of the print options dialog (750) and the printer selection dialog (850).
#pragma once

#include "pm/win/dialog_template.h"

namespace vespra::resources {

const pm::DialogTemplate& print_options_dialog();
const pm::DialogTemplate& printer_selection_dialog();

}  // namespace vespra::resources
