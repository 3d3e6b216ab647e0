// Layouts of the lookup windows: identification (160), photo viewer (166), notes list
// (168), constellation selection (154), the find dialogs (180, 190, 290) and Jupiter's
// satellites (541), with their control ids. The logic is in lookup/ and addresses these
// controls by id.
#pragma once

#include "pm/win/dialog_template.h"

namespace vespra::resources {

inline constexpr int lookup_help_button = 9;  // the Help button's command

// 160 "Identify objects "
inline constexpr int id_identify_picture = 1600;
inline constexpr int id_find_more = pm::DID_OK;
inline constexpr int id_controls = 1601;
inline constexpr int id_photo = 1602;
inline constexpr int id_notes = 1603;
inline constexpr int id_edit_notes = 1604;
inline constexpr int id_text = 1605;
inline constexpr int identify_picture_width = 470;
inline constexpr int identify_picture_height = 430;
// 166 "Object Picture"
inline constexpr int id_photo_picture = 1660;
// 168 "Object Notes"
inline constexpr int id_notes_list = 1680;
// 154 "Select Constellation sky region"
inline constexpr int id_constellation_list = 1540;
inline constexpr int id_plot_region = pm::DID_OK;
inline constexpr int id_constellation_edit_notes = 1541;
inline constexpr int id_constellation_notes = 1542;
inline constexpr int id_constellation_text = 1543;
inline constexpr int id_constellation_settings = 1544;
// 180 "Star search"
inline constexpr int id_star_number = 181;
inline constexpr int id_star_list = 182;
inline constexpr int id_star_common = 183;
inline constexpr int id_star_bs = 184;
inline constexpr int id_star_sao = 185;
// 190 "Deep-sky object search"
inline constexpr int id_dso_number = 191;
inline constexpr int id_dso_list = 192;
inline constexpr int id_dso_ngc = 193;
inline constexpr int id_dso_ic = 194;
inline constexpr int id_dso_alternative = 195;
inline constexpr int id_dso_common = 196;
// 290 "Search for Solar system object"
inline constexpr int id_body_list = 291;
inline constexpr int id_lock_on = 292;
inline constexpr int id_set_simulation = 294;
// 541 "Jupiter's Moons"
inline constexpr int id_moons_picture = 5410;
inline constexpr int moons_picture_width = 560;
inline constexpr int moons_picture_height = 480;

const pm::DialogTemplate& identify_dialog();                      // 160
pm::DialogTemplate photo_viewer_dialog(int width, int height);    // 166, sized to the photo
const pm::DialogTemplate& notes_dialog();                         // 168
const pm::DialogTemplate& constellation_select_dialog();          // 154
const pm::DialogTemplate& star_search_dialog();                   // 180
const pm::DialogTemplate& deep_sky_search_dialog();               // 190
const pm::DialogTemplate& solar_system_search_dialog();           // 290
const pm::DialogTemplate& jupiter_moons_dialog();                 // 541

}  // namespace vespra::resources
