// Layouts of the settings dialogs (and of the editor-name dialog 531): control ids, texts
// with their "~" mnemonics, text limits and places in the grid. The logic of each dialog
// is in shell/ and addresses these controls by id.
#pragma once

#include "pm/win/dialog_template.h"

namespace vespra::resources {

// Help panels of the dialogs (data/help/<panel>.html): the dialog's number, and 6354 for
// the background colour dialog.
inline constexpr int help_sky_colour = 110;
inline constexpr int help_background_colour = 6354;
inline constexpr int help_view_options = 120;
inline constexpr int help_databases = 270;
inline constexpr int help_limiting_magnitudes = 611;
inline constexpr int help_deep_sky_types = 612;
inline constexpr int help_names = 170;
inline constexpr int help_constellations = 140;
inline constexpr int help_twilight = 791;
inline constexpr int help_accuracy = 720;
inline constexpr int help_ambient = 740;
inline constexpr int help_sky_region = 710;
inline constexpr int help_ephemerides = 766;
inline constexpr int help_identify_options = 831;
inline constexpr int help_autostart = 1100;
inline constexpr int help_editor_name = 531;

// The symbol preview areas and their legends, and their sizes in pels.
inline constexpr int id_preview = 114;             // dialogs 110 and 611
inline constexpr int id_magnitude_scale = 619;     // dialog 611: the scale beside 114
inline constexpr int id_type_preview = 115;        // dialog 612
inline constexpr int id_type_legend = 116;         // dialog 612: the type names beside 115
inline constexpr int preview_width = 40;
inline constexpr int preview_height = 240;         // 12 star samples, 20 pels each
inline constexpr int magnitude_scale_width = 36;
inline constexpr int type_preview_height = 270;    // 15 type samples, 18 pels each
inline constexpr int type_legend_width = 150;

// The control id of the label de-cluttering check box of dialog 120.
inline constexpr int id_label_declutter = 129;

const pm::DialogTemplate& sky_colour_dialog();         // 110
const pm::DialogTemplate& background_colour_dialog();  // 150
const pm::DialogTemplate& view_options_dialog();       // 120
const pm::DialogTemplate& database_dialog();           // 270
const pm::DialogTemplate& limiting_magnitude_dialog(); // 611
const pm::DialogTemplate& deep_sky_type_dialog();      // 612
const pm::DialogTemplate& names_dialog();              // 170
const pm::DialogTemplate& constellation_settings_dialog();  // 140
const pm::DialogTemplate& twilight_dialog();           // 791
const pm::DialogTemplate& accuracy_dialog();           // 720
const pm::DialogTemplate& ambient_dialog();            // 740
const pm::DialogTemplate& sky_region_dialog();         // 710
const pm::DialogTemplate& ephemeris_dialog();          // 766
const pm::DialogTemplate& identify_options_dialog();   // 831
const pm::DialogTemplate& autostart_dialog();          // 1100
const pm::DialogTemplate& editor_name_dialog();        // 531

}  // namespace vespra::resources
