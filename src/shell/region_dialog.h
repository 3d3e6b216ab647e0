// Dialog 710, the sky region: field size, declination and right ascension of a region
// chart. Opened by commands 711 and 717 after they set `plot_command` to 1017 or 1018; on
// OK it stores the region and posts `plot_command`, so that the region chart is drawn.
#pragma once

#include <functional>

#include "shell/settings_dialog.h"

namespace vespra::shell {

class SkyRegionDialog final : public SettingsDialog {
public:
    // `open_simulation_dialog` runs the simulation-control dialog 800 (button 699); empty
    // while that dialog is not available, and the button stays disabled.
    SkyRegionDialog(ProgramState& state, pm::WindowServices& services,
                    std::function<void()> open_simulation_dialog);
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;

private:
    std::function<void()> open_simulation_dialog_;
};

// The title of the region dialog: string 439, or 440 while a simulation is locked on a
// body (`lock_on_planet` and `simulation_on`).
int sky_region_title_string(const ProgramState& state);

}  // namespace vespra::shell
