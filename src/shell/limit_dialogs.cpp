/*
 * Edits which stars and deep-sky objects are left out, writing to the live ProgramState and
 * showing a symbol preview. Both dialogs copy their settings in `init`, change the state as
 * controls are clicked and, on Cancel, put the copy back; OK sets `settings_changed` instead. Each
 * paints through its own `preview_`, from `init` and whenever `preview_.resized` returns true.
 * Magnitudes are held in hundredths, while the bright-limit field takes whole ones.
 */
#include "shell/limit_dialogs.h"

#include "resources/dialogs_settings.h"

namespace vespra::shell {

namespace {

// The 21 radios map to `limit_mag_table` by id - 651, so 654 is entry 3; the ids must stay
// consecutive and the table must have an entry for each.
constexpr int id_first_limit_radio = 651;
constexpr int id_last_limit_radio = 671;
constexpr int id_default_limit_radio = 654;  // magnitude 4, when no entry matches
constexpr int id_bright_box = 615;
constexpr int id_bright_field = 616;
constexpr int msg_bright_limit = 617;
constexpr long bright_limit_low = -2;
constexpr long bright_limit_high = 25;

struct TypeBox {
    int id;
    bool ProgramState::*flag;
};
// Clicks are matched by id, so the order here is free, but `saved_` is matched by position and
// holds eight.
constexpr std::array<TypeBox, 8> type_boxes = {{
    {683, &ProgramState::dso_galaxies},
    {684, &ProgramState::dso_nebulae},
    {685, &ProgramState::dso_open_clusters},
    {686, &ProgramState::dso_globular_clusters},
    {687, &ProgramState::dso_asterisms},
    {689, &ProgramState::dso_dark_nebulae},
    {688, &ProgramState::dso_unknown_magnitude},
    {690, &ProgramState::dso_unknown_type},
}};

}  // namespace

LimitingMagnitudeDialog::LimitingMagnitudeDialog(ProgramState& state, pm::WindowServices& services)
    : SettingsDialog(state, services, resources::help_limiting_magnitudes),
      preview_(resources::id_preview, resources::id_magnitude_scale, resources::preview_width,
               resources::preview_height, resources::magnitude_scale_width) {}

void LimitingMagnitudeDialog::repaint(pm::Dialog& dialog) {
    preview_.paint(dialog, state_, state_.sky_colour, true, false);
}

void LimitingMagnitudeDialog::init(pm::Dialog& dialog) {
    saved_limit_ = state_.star_limit_mag100;
    saved_bright_limit_ = state_.bright_limit_mag100;
    saved_bright_on_ = state_.bright_limit_on;

    dialog.set_text_limit(id_bright_field, 3);
    // Integer division drops the fraction: 650 shows as 6.
    dialog.set_item_text(id_bright_field, format_number("%i", state_.bright_limit_mag100 / 100));
    dialog.set_check(id_bright_box, state_.bright_limit_on);
    dialog.enable_item(id_bright_field, state_.bright_limit_on);

    int chosen = id_default_limit_radio;
    // The loop runs to the end so that a later equal entry wins. With no match 654 is ticked, yet
    // `star_limit_mag100` keeps its value until a radio is clicked.
    for (int id = id_first_limit_radio; id <= id_last_limit_radio; ++id)
        if (state_.limit_mag_table[static_cast<std::size_t>(id - id_first_limit_radio)] == state_.star_limit_mag100)
            chosen = id;  // the last match
    // A second pass, since the winner is known only after the first; it leaves exactly one radio
    // set.
    for (int id = id_first_limit_radio; id <= id_last_limit_radio; ++id) dialog.set_check(id, id == chosen);
    repaint(dialog);
}

void LimitingMagnitudeDialog::control(pm::Dialog& dialog, int id, pm::ControlEvent event) {
    if (event != pm::ControlEvent::clicked) return;
    if (id >= id_first_limit_radio && id <= id_last_limit_radio) {
        state_.star_limit_mag100 = state_.limit_mag_table[static_cast<std::size_t>(id - id_first_limit_radio)];
        repaint(dialog);
        return;
    }
    if (id == id_bright_box) {
        // Switching off needs no valid field; switching on does, and a refused value leaves both
        // flag and limit as they were.
        if (state_.bright_limit_on) {
            state_.bright_limit_on = false;
        } else if (const std::optional<long> value = range_check(
                       dialog, id_bright_field, bright_limit_low, bright_limit_high, msg_bright_limit)) {
            state_.bright_limit_on = true;
            // The accepted range gives -200 to 2500, which fits in 16 bits.
            state_.bright_limit_mag100 = static_cast<std::int16_t>(*value * 100);
        }
        // Done after a refusal as well, which puts the box back in step with the flag.
        dialog.set_check(id_bright_box, state_.bright_limit_on);
        dialog.enable_item(id_bright_field, state_.bright_limit_on);
        repaint(dialog);
    }
}

void LimitingMagnitudeDialog::resized(pm::Dialog& dialog, int id, int width, int height) {
    if (preview_.resized(id, width, height)) repaint(dialog);
}

void LimitingMagnitudeDialog::command(pm::Dialog& dialog, int id) {
    if (help_command(id)) return;
    if (id == pm::DID_OK) {
        // The field can have been edited since the box was ticked, and `control` does not react to
        // typing, so the edit is picked up here. With the limit off the field is not looked at and
        // the stored value stays.
        if (state_.bright_limit_on) {
            const std::optional<long> value =
                range_check(dialog, id_bright_field, bright_limit_low, bright_limit_high, msg_bright_limit);
            if (!value) return;
            state_.bright_limit_mag100 = static_cast<std::int16_t>(*value * 100);
        }
        state_.settings_changed = true;
        dialog.dismiss(pm::DID_OK);
    } else if (id == pm::DID_CANCEL) {
        state_.star_limit_mag100 = saved_limit_;
        state_.bright_limit_mag100 = saved_bright_limit_;
        state_.bright_limit_on = saved_bright_on_;
        dialog.dismiss(pm::DID_CANCEL);
    }
}

DeepSkyTypeDialog::DeepSkyTypeDialog(ProgramState& state, pm::WindowServices& services)
    : SettingsDialog(state, services, resources::help_deep_sky_types),
      preview_(resources::id_type_preview, resources::id_type_legend, resources::preview_width,
               resources::type_preview_height, resources::type_legend_width) {}

void DeepSkyTypeDialog::repaint(pm::Dialog& dialog) {
    preview_.paint(dialog, state_, state_.sky_colour, false, true);
}

void DeepSkyTypeDialog::init(pm::Dialog& dialog) {
    for (std::size_t i = 0; i < type_boxes.size(); ++i) {
        saved_[i] = state_.*type_boxes[i].flag;
        dialog.set_check(type_boxes[i].id, saved_[i]);
    }
    repaint(dialog);
}

void DeepSkyTypeDialog::control(pm::Dialog& dialog, int id, pm::ControlEvent event) {
    if (event != pm::ControlEvent::clicked) return;
    for (const TypeBox& box : type_boxes) {
        if (box.id != id) continue;
        // Unlike a new limit, a toggled type does not repaint the preview.
        state_.*box.flag = !(state_.*box.flag);
        dialog.set_check(id, state_.*box.flag);
    }
}

void DeepSkyTypeDialog::resized(pm::Dialog& dialog, int id, int width, int height) {
    if (preview_.resized(id, width, height)) repaint(dialog);
}

void DeepSkyTypeDialog::command(pm::Dialog& dialog, int id) {
    if (help_command(id)) return;
    if (id == pm::DID_OK) {
        state_.settings_changed = true;
        dialog.dismiss(pm::DID_OK);
    } else if (id == pm::DID_CANCEL) {
        // `settings_changed` is left alone, since the flags end up as they were before the dialog.
        for (std::size_t i = 0; i < type_boxes.size(); ++i) state_.*type_boxes[i].flag = saved_[i];
        dialog.dismiss(pm::DID_CANCEL);
    }
}

}  // namespace vespra::shell
