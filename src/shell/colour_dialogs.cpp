/*
 * Handles two colour choices that work in different ways. The sky colour dialog writes each click
 * to the state, redraws its preview and restores the saved colour on Cancel. The background dialog
 * changes the state only on Apply or Undo, asks the client to repaint and stays open. Its object
 * serves as the logic of a modeless window, so it must outlive that window, and window_ records
 * whether one is open.
 */
#include "shell/colour_dialogs.h"

#include <array>

#include "resources/dialogs_settings.h"
#include "resources/string_table.h"

namespace vespra::shell {

namespace {

struct ColourRadio {
    int id;
    pm::ColourIndex colour;
};
constexpr std::array<ColourRadio, 4> sky_colour_radios = {{
    {109, pm::CLR_WHITE},
    {111, pm::CLR_BLACK},
    {112, pm::CLR_DARKBLUE},
    {113, pm::CLR_DARKCYAN},
}};

constexpr int id_background_list = 131;
constexpr int id_apply = 1;
constexpr int id_dismiss = 2;
constexpr int id_undo = 151;
constexpr int id_background_help = 152;
constexpr int background_help_panel = 6354;
constexpr int first_colour_string = 341;
constexpr int colour_list_entries = 16;

}  // namespace

SkyColourDialog::SkyColourDialog(ProgramState& state, pm::WindowServices& services)
    : SettingsDialog(state, services, resources::help_sky_colour),
      preview_(resources::id_preview, 0, resources::preview_width, resources::preview_height, 0) {}

void SkyColourDialog::repaint(pm::Dialog& dialog) {
    // This dialog shows the star samples without the faint limit.
    preview_.paint(dialog, state_, state_.sky_colour, false, false);
}

void SkyColourDialog::init(pm::Dialog& dialog) {
    saved_sky_colour_ = state_.sky_colour;
    // A sky colour outside the four in the table leaves every radio unchecked, and it stays in
    // force until one is clicked.
    for (const ColourRadio& r : sky_colour_radios) dialog.set_check(r.id, r.colour == state_.sky_colour);
    repaint(dialog);
}

void SkyColourDialog::control(pm::Dialog& dialog, int id, pm::ControlEvent event) {
    if (event != pm::ControlEvent::clicked) return;
    for (const ColourRadio& r : sky_colour_radios) {
        if (r.id != id) continue;
        state_.sky_colour = r.colour;
        repaint(dialog);
    }
}

void SkyColourDialog::resized(pm::Dialog& dialog, int id, int width, int height) {
    // The preview reports whether the resized control concerns it; other controls cause no redraw.
    if (preview_.resized(id, width, height)) repaint(dialog);
}

void SkyColourDialog::command(pm::Dialog& dialog, int id) {
    if (help_command(id)) return;
    if (id == pm::DID_OK) {
        dialog.dismiss(pm::DID_OK);
    } else if (id == pm::DID_CANCEL) {
        state_.sky_colour = saved_sky_colour_;
        dialog.dismiss(pm::DID_CANCEL);
    }
}

// Entries 0 to 14 map to colour indices 1 to 15, so entry 3 is colour 4. The last entry, 15,
// breaks the run and is white; anything outside the list gives CLR_BACKGROUND.
pm::ColourIndex background_list_colour(int index) {
    if (index >= 0 && index < colour_list_entries - 1) return index + 1;
    if (index == colour_list_entries - 1) return pm::CLR_WHITE;
    return pm::CLR_BACKGROUND;
}

// Searches through background_list_colour instead of inverting the arithmetic, so the two
// directions cannot disagree. A colour that no entry stands for gives -1.
int background_list_index(pm::ColourIndex colour) {
    for (int i = 0; i < colour_list_entries; ++i)
        if (background_list_colour(i) == colour) return i;
    return -1;
}

BackgroundColourDialog::BackgroundColourDialog(ProgramState& state, pm::WindowServices& services,
                                               std::function<void()> repaint_client)
    : state_(state), services_(services), repaint_client_(std::move(repaint_client)),
      undo_colour_(state.background_colour) {}

void BackgroundColourDialog::init(pm::Dialog& dialog) {
    dialog.list_clear(id_background_list);
    for (int i = 0; i < colour_list_entries; ++i) {
        const char* text = resources::load_string(first_colour_string + i);
        // A missing string still takes up an entry: skipping it would shift the later ones, and a
        // selected index would then map to the wrong colour.
        dialog.list_insert(id_background_list, text != nullptr ? text : "");
    }
    dialog.list_select(id_background_list, background_list_index(state_.background_colour));
}

void BackgroundColourDialog::apply(pm::Dialog& dialog) {
    const int index = dialog.list_selection(id_background_list);
    // With nothing selected the colour in force stays and no repaint is requested.
    if (index < 0) return;
    state_.background_colour = background_list_colour(index);
    if (repaint_client_) repaint_client_();
}

void BackgroundColourDialog::control(pm::Dialog& dialog, int id, pm::ControlEvent event) {
    if (id == id_background_list && event == pm::ControlEvent::entered) apply(dialog);
}

void BackgroundColourDialog::command(pm::Dialog& dialog, int id) {
    switch (id) {
    case id_apply:
        apply(dialog);
        break;
    case id_undo:
        // The undo colour was taken in the constructor, not in init, so Undo goes back past every
        // Apply, including those of earlier openings.
        state_.background_colour = undo_colour_;
        dialog.list_select(id_background_list, background_list_index(undo_colour_));
        if (repaint_client_) repaint_client_();
        break;
    case id_dismiss:
        // Cleared so that is_open() turns false and the next show() does not try to close a window
        // that is already gone.
        window_ = 0;
        dialog.dismiss(id_dismiss);
        break;
    case id_background_help:
        if (!services_.help.show_panel(background_help_panel)) services_.tones.alarm(pm::Tone::error);
        break;
    default:
        break;
    }
}

void BackgroundColourDialog::show() {
    if (window_ != 0) {
        services_.dialogs.close_modeless(window_);
        window_ = 0;
    }
    // Reopening runs init again, which refills the list and selects the current colour. A result
    // of 0 means the dialog did not open, and window_ then correctly reads as closed.
    window_ = services_.dialogs.open_modeless(resources::background_colour_dialog(), *this,
                                              services_.main_window);
    if (window_ == 0) services_.tones.alarm(pm::Tone::error);
}

}  // namespace vespra::shell
