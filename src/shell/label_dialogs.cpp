/*
 * Runs a dialog of check boxes from a table that pairs each control id with a ProgramState flag.
 * The two concrete dialogs only supply a help panel and a table; `FlagsDialog` does the rest,
 * flipping flags in the live state on each click and copying `saved_` back on Cancel. `init` must
 * run first, as it fills `saved_`.
 */
#include "shell/label_dialogs.h"

#include <array>

#include "resources/dialogs_settings.h"

namespace vespra::shell {

namespace {

constexpr std::array<FlagCheckBox, 7> names_boxes = {{
    {171, &ProgramState::planet_names},
    {174, &ProgramState::star_common_names},
    {178, &ProgramState::star_flamsteed},
    {175, &ProgramState::star_bayer},
    {176, &ProgramState::star_catalogue_numbers},
    {172, &ProgramState::deep_sky_names},
    {173, &ProgramState::deep_sky_catalogue_names},
}};

constexpr std::array<FlagCheckBox, 4> constellation_boxes = {{
    {141, &ProgramState::constellation_lines},
    {142, &ProgramState::constellation_boundaries},
    {143, &ProgramState::constellation_full_names},
    {144, &ProgramState::constellation_abbreviations},
}};

}  // namespace

// `boxes_` is a view, not a copy, so the table must outlive the dialog; the constexpr arrays above
// do.
FlagsDialog::FlagsDialog(ProgramState& state, pm::WindowServices& services, int help_panel,
                         std::span<const FlagCheckBox> boxes)
    : SettingsDialog(state, services, help_panel), boxes_(boxes) {}

void FlagsDialog::init(pm::Dialog& dialog) {
    // Clearing first keeps `saved_` aligned with `boxes_` by index if the dialog is initialised
    // again.
    saved_.clear();
    for (const FlagCheckBox& box : boxes_) {
        saved_.push_back(state_.*box.flag);
        dialog.set_check(box.id, state_.*box.flag);
    }
}

void FlagsDialog::control(pm::Dialog& dialog, int id, pm::ControlEvent event) {
    if (event != pm::ControlEvent::clicked) return;
    for (const FlagCheckBox& box : boxes_) {
        if (box.id != id) continue;
        state_.*box.flag = !(state_.*box.flag);
        // The mark is set from the flag, so box and state agree after the click.
        dialog.set_check(id, state_.*box.flag);
    }
}

void FlagsDialog::command(pm::Dialog& dialog, int id) {
    if (help_command(id)) return;
    if (id == pm::DID_OK) {
        dialog.dismiss(pm::DID_OK);
    } else if (id == pm::DID_CANCEL) {
        // The second bound covers a `saved_` that is still empty: then no flag is touched.
        for (std::size_t i = 0; i < boxes_.size() && i < saved_.size(); ++i)
            state_.*boxes_[i].flag = saved_[i];
        dialog.dismiss(pm::DID_CANCEL);
    }
}

NamesDialog::NamesDialog(ProgramState& state, pm::WindowServices& services)
    : FlagsDialog(state, services, resources::help_names, names_boxes) {}

ConstellationSettingsDialog::ConstellationSettingsDialog(ProgramState& state, pm::WindowServices& services)
    : FlagsDialog(state, services, resources::help_constellations, constellation_boxes) {}

}  // namespace vespra::shell
