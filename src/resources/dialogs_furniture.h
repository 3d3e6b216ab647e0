// The layouts of the toolbar selection dialog (546), the product-information window (26),
// the README display (20) and the observation information window (556).
#pragma once

#include "pm/win/dialog_template.h"

namespace vespra::resources {

const pm::DialogTemplate& toolbar_selection_dialog();  // 546
const pm::DialogTemplate& product_information_dialog();  // 26
const pm::DialogTemplate& readme_dialog();             // 20
const pm::DialogTemplate& information_dialog();        // 556

// Control ids of the layouts that are not standard buttons.
inline constexpr int toolbar_selection_group = 549;
inline constexpr int product_logo_area = 27;
inline constexpr int product_whats_new_button = 28;
inline constexpr int product_name_line = 32;
inline constexpr int product_first_text_line = 33;  // 33..38
inline constexpr int product_last_text_line = 38;
inline constexpr int product_icon_area = 5000;
inline constexpr int product_emblem_area = 5004;
inline constexpr int readme_list = 22;
inline constexpr int information_area = 559;
inline constexpr int information_help_button = 557;

}  // namespace vespra::resources
