// The dialogs of the reductions: positional accuracy (dialog 720: epoch, apparent places,
// proper motion) and ambient conditions (dialog 740: the observer's height, temperature
// and pressure for refraction). Both set `settings_changed` on OK.
#pragma once

#include <string>

#include "shell/settings_dialog.h"

namespace vespra::shell {

// Dialog 720 "Positional Accuracy settings". 723 toggles `apparent_places`; 724 toggles
// `proper_motion` (switching it on also sets `precess_to_epoch` and clears
// `epoch_is_chart_date`). Radios 725 J2000, 726 B1950, 727 B1900, 728 the chart date and
// 729 a Julian day typed into field 730 (enabled only while 729 is chosen) choose the
// epoch: the radio sets `precess_to_epoch` and `epoch_is_chart_date` at once, the epoch
// itself changes on OK. With 729, field 730 must hold a decimal number from 1.0 to
// 9999999.0 (message 706); its text becomes `epoch_name` and `epoch_jd_text`. Cancel
// restores the four flags.
class PositionalAccuracyDialog final : public SettingsDialog {
public:
    PositionalAccuracyDialog(ProgramState& state, pm::WindowServices& services);
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;

private:
    void choose(int radio);
    bool saved_precess_ = false;
    bool saved_proper_motion_ = false;
    bool saved_is_chart_date_ = false;
    bool saved_apparent_ = false;
    int chosen_ = 0;            // the radio chosen
    std::string working_label_;
    double working_jd_ = 0.0;
};

// Dialog 740 "Set Ambient conditions ": fields 745 height (-100 to 8848 m), 744
// temperature (-99 to 99 degrees Celsius), 743 pressure (0 to 2000 mbar), checked on OK
// in the order height, pressure, temperature (message 706 on the first that fails).
// Cancel changes nothing.
class AmbientConditionsDialog final : public SettingsDialog {
public:
    AmbientConditionsDialog(ProgramState& state, pm::WindowServices& services);
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
};

}  // namespace vespra::shell
