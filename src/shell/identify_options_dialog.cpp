/*
 * Lets the user change the identification options directly in the shared ProgramState while
 * keeping a way back. `init` copies the five flags into `saved_` before showing them, `control`
 * flips a flag on each click, and `command` either keeps the flags or writes `saved_` back. The
 * radius text works the other way round: it stays in the field until OK has parsed and accepted
 * it, so Cancel has no radius to restore.
 */
#include "shell/identify_options_dialog.h"

#include <cstdio>
#include <string>

#include "astro/sexagesimal.h"
#include "resources/dialogs_settings.h"

namespace vespra::shell {

namespace {

constexpr int id_use_radius = 836;
constexpr int id_radius_field = 837;
constexpr int radius_field_chars = 10;
constexpr int msg_all_skipped = 266;
constexpr double min_radius_rad = 4.84813681109536e-06;      // 1 arcsecond
constexpr double max_radius_rad = 0.17453292519943295;       // 10 degrees

struct OptionBox {
    int id;
    bool ProgramState::*flag;
};
// Flags and `saved_` are matched by position, so a sixth entry here needs `saved_` enlarged in the
// header as well.
constexpr std::array<OptionBox, 5> option_boxes = {{
    {832, &ProgramState::skip_solar_system},
    {833, &ProgramState::skip_stars},
    {834, &ProgramState::skip_deep_sky},
    {835, &ProgramState::full_search},
    {id_use_radius, &ProgramState::use_search_radius},
}};

}  // namespace

IdentifyOptionsDialog::IdentifyOptionsDialog(ProgramState& state, pm::WindowServices& services)
    : SettingsDialog(state, services, resources::help_identify_options) {}

void IdentifyOptionsDialog::init(pm::Dialog& dialog) {
    for (std::size_t i = 0; i < option_boxes.size(); ++i) {
        saved_[i] = state_.*option_boxes[i].flag;
        dialog.set_check(option_boxes[i].id, saved_[i]);
    }
    dialog.set_text_limit(id_radius_field, radius_field_chars);
    dialog.set_item_text(id_radius_field, state_.search_radius_text);
    dialog.enable_item(id_radius_field, state_.use_search_radius);
    if (state_.use_search_radius) dialog.set_focus(id_radius_field);
}

void IdentifyOptionsDialog::control(pm::Dialog& dialog, int id, pm::ControlEvent event) {
    if (event != pm::ControlEvent::clicked) return;
    for (const OptionBox& box : option_boxes) {
        if (box.id != id) continue;
        state_.*box.flag = !(state_.*box.flag);
        dialog.set_check(id, state_.*box.flag);
        if (id == id_use_radius) dialog.enable_item(id_radius_field, state_.use_search_radius);
        // This runs after a click on any of the five boxes, so toggling 835 while the three skip
        // flags are set shows the message again.
        if (state_.skip_solar_system && state_.skip_stars && state_.skip_deep_sky)
            services_.messages.show_message(dialog.window_id(), msg_all_skipped,
                                            pm::MB_MOVEABLE_CANCEL_INFO, true);
        return;
    }
}

void IdentifyOptionsDialog::command(pm::Dialog& dialog, int id) {
    if (help_command(id)) return;
    if (id == pm::DID_OK) {
        // The appended zeros supply parts the user left out: "5" becomes "5:0:0:0", which still
        // has minutes and seconds.
        const std::string text = dialog.item_text(id_radius_field) + ":0:0:0";
        const double radius = astro::parse_dms(text);
        // Written as a negated range test so that NaN, which fails both comparisons, is refused
        // too. It applies even while the radius box is clear.
        if (!(radius >= min_radius_rad && radius <= max_radius_rad)) {
            refuse_field(dialog, id_radius_field, msg_value_out_of_range);
            return;
        }
        const astro::Dms dms = astro::radians_to_dms(radius);
        char stored[32];
        std::snprintf(stored, sizeof stored, "%02.0f:%02.0f:%02.0f", dms.degrees, dms.arcminutes,
                      dms.arcseconds);
        state_.search_radius_text = stored;
        dialog.dismiss(pm::DID_OK);
    } else if (id == pm::DID_CANCEL) {
        for (std::size_t i = 0; i < option_boxes.size(); ++i) state_.*option_boxes[i].flag = saved_[i];
        dialog.dismiss(pm::DID_CANCEL);
    }
}

}  // namespace vespra::shell
