// Dialogs that are one set of radio buttons: the twilight choice (dialog 791) and the
// auto-start view (dialog 1100). A radio applies its choice at once; OK keeps it, Cancel
// restores the settings of the dialog.
#pragma once

#include <cstdint>

#include "shell/settings_dialog.h"

namespace vespra::shell {

// Dialog 791 "Twilight/Daylight selection": 793 always darkness (`twilight_on` 0,
// depression 999), 792 theoretical sunset (1, 0), 794 civil (1, 6), 795 nautical (1, 12),
// 796 astronomical (1, 18). Opening checks 793 when `twilight_on` is 0, else the radio of
// the depression, 796 for any depression not listed.
class TwilightDialog final : public SettingsDialog {
public:
    TwilightDialog(ProgramState& state, pm::WindowServices& services);
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;

private:
    bool saved_on_ = false;
    std::int16_t saved_depression_ = 0;
};

// Dialog 1100 "Auto-start on invokation": 1101 disables the auto-plot (and puts back the
// view set at opening); 1121, 1120, 1113-1116 switch it on for chart command id - 100.
class AutoStartDialog final : public SettingsDialog {
public:
    AutoStartDialog(ProgramState& state, pm::WindowServices& services);
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;

private:
    bool saved_on_ = false;
    std::uint16_t saved_view_ = 0;
};

}  // namespace vespra::shell
