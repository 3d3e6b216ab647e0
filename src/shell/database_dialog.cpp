/*
 * Lets the user switch nine catalogues on and off, with one table tying each check box to its flag
 * in the program state. init saves the flags and shows them, control toggles a flag as soon as its
 * box is clicked, and command either keeps the result on OK or writes the saved values back on
 * Cancel. The flags change while the dialog is still open, so Cancel depends on the saved copy.
 */
#include "shell/database_dialog.h"

#include "catalog/deep_sky_catalog.h"
#include "catalog/star_catalog.h"
#include "resources/dialogs_settings.h"

namespace vespra::shell {

namespace {

constexpr int msg_star_file = 215;
constexpr int msg_deep_sky_file = 217;

struct DatabaseBox {
    int id;
    bool ProgramState::*flag;
    bool star_set;  // star set, else deep-sky set
    int entry;      // the entry selected as the file check
};
// A row's index is also its slot in saved_, so the table and that array need the same length. A
// click on 272, for example, leads to db_sao and, when switching on, to a check of entry 5 of the
// star set.
constexpr std::array<DatabaseBox, 9> database_boxes = {{
    {271, &ProgramState::db_yale, true, 0},
    {272, &ProgramState::db_sao, true, 5},
    {273, &ProgramState::db_star1, true, 1},
    {274, &ProgramState::db_star2, true, 2},
    {275, &ProgramState::db_star3, true, 3},
    {276, &ProgramState::db_ngc, false, 0},
    {277, &ProgramState::db_deepsky1, false, 1},
    {278, &ProgramState::db_deepsky2, false, 2},
    {279, &ProgramState::db_deepsky3, false, 3},
}};

}  // namespace

DatabaseDialog::DatabaseDialog(ProgramState& state, pm::WindowServices& services,
                               const pm::FileSearch& files)
    : SettingsDialog(state, services, resources::help_databases), files_(files) {}

void DatabaseDialog::init(pm::Dialog& dialog) {
    for (std::size_t i = 0; i < database_boxes.size(); ++i) {
        saved_[i] = state_.*database_boxes[i].flag;
        dialog.set_check(database_boxes[i].id, saved_[i]);
    }
}

void DatabaseDialog::control(pm::Dialog& dialog, int id, pm::ControlEvent event) {
    if (event != pm::ControlEvent::clicked) return;
    for (const DatabaseBox& box : database_boxes) {
        if (box.id != id) continue;
        // A reference, so the assignments below change the program state at once.
        bool& flag = state_.*box.flag;
        if (!flag) {
            // The selection is a scratch copy: the chart selects its files again itself.
            const bool found = box.star_set ? [&] {
                catalog::StarFileSelection selection;
                return catalog::select_star_file(selection, box.entry, files_);
            }()
                                            : [&] {
                catalog::DeepSkyFileSelection selection;
                return catalog::select_deep_sky_file(selection, box.entry, files_);
            }();
            if (found)
                flag = true;
            else
                services_.messages.show_message(dialog.window_id(),
                                                box.star_set ? msg_star_file : msg_deep_sky_file,
                                                pm::MB_MOVEABLE_OK, true);
        } else {
            flag = false;
        }
        // Runs after a refused switch-on too, so the box shows the flag and not the click.
        dialog.set_check(id, flag);
        return;
    }
}

void DatabaseDialog::command(pm::Dialog& dialog, int id) {
    if (help_command(id)) return;
    if (id == pm::DID_OK) {
        // Set on every OK, even when no box was changed.
        state_.settings_changed = true;
        dialog.dismiss(pm::DID_OK);
    } else if (id == pm::DID_CANCEL) {
        for (std::size_t i = 0; i < database_boxes.size(); ++i) state_.*database_boxes[i].flag = saved_[i];
        dialog.dismiss(pm::DID_CANCEL);
    }
}

}  // namespace vespra::shell
