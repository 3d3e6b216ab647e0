// The colour dialogs: the sky colour (dialog 110, modal, with the symbol preview) and the
// background colour outside the chart (dialog 150, modeless, shown by command 19 and kept
// for the whole run).
#pragma once

#include <functional>

#include "pm/gpi/colour.h"
#include "shell/settings_dialog.h"
#include "shell/symbol_preview_area.h"

namespace vespra::shell {

// Dialog 110 "Change the (night) Sky color": radios 109 white, 111 black, 112 blue (dark
// blue), 113 cyan (dark cyan) set `sky_colour` at once and repaint the preview 114 (star
// samples, no faint limit). Cancel restores `sky_colour`.
class SkyColourDialog final : public SettingsDialog {
public:
    SkyColourDialog(ProgramState& state, pm::WindowServices& services);
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;
    void resized(pm::Dialog& dialog, int id, int width, int height) override;

private:
    void repaint(pm::Dialog& dialog);
    SymbolPreviewArea preview_;
    pm::ColourIndex saved_sky_colour_ = pm::CLR_BLACK;
};

// The colour of list entry `index` of dialog 150 (0..14: CLR_BLUE .. CLR_PALEGRAY,
// 15: CLR_WHITE), and the entry of a colour (-1 for none).
pm::ColourIndex background_list_colour(int index);
int background_list_index(pm::ColourIndex colour);

// Dialog 150 "Change Background color". Made once at start-up: the colour in force then
// is the Undo colour for the whole run. Each opening fills list 131 with strings 341-356
// and selects the entry of `background_colour`. 1 Apply (also Enter or a double click on
// an entry) sets `background_colour` from the selected entry and repaints the main window
// (`repaint_client`); 151 Undo returns to the start-up colour; 2 Dismiss (or Esc, or the
// close box) closes the dialog; 152 Help shows panel 6354.
class BackgroundColourDialog final : public pm::DialogLogic {
public:
    BackgroundColourDialog(ProgramState& state, pm::WindowServices& services,
                           std::function<void()> repaint_client);
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;

    // Command 19: opens the dialog modeless, centred; when it is open already, it is
    // closed and opened again (centred, in front, the list showing the colour in force).
    void show();
    bool is_open() const { return window_ != 0; }
    pm::ColourIndex undo_colour() const { return undo_colour_; }

private:
    void apply(pm::Dialog& dialog);
    ProgramState& state_;
    pm::WindowServices& services_;
    std::function<void()> repaint_client_;
    pm::ColourIndex undo_colour_;
    pm::WindowId window_ = 0;
};

}  // namespace vespra::shell
