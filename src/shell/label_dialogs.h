// Dialogs that are only a set of check boxes, each toggling one flag at once: the names
// dialog 170 (labels of planets, stars and deep-sky objects) and the constellation
// settings dialog 140 (figures, boundaries, names). OK keeps the flags (neither sets
// `settings_changed`); Cancel restores them.
#pragma once

#include <span>
#include <vector>

#include "shell/settings_dialog.h"

namespace vespra::shell {

struct FlagCheckBox {
    int id;
    bool ProgramState::*flag;
};

class FlagsDialog : public SettingsDialog {
public:
    FlagsDialog(ProgramState& state, pm::WindowServices& services, int help_panel,
                std::span<const FlagCheckBox> boxes);
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;

private:
    std::span<const FlagCheckBox> boxes_;
    std::vector<bool> saved_;
};

// Dialog 170 "Names settings".
class NamesDialog final : public FlagsDialog {
public:
    NamesDialog(ProgramState& state, pm::WindowServices& services);
};

// Dialog 140 "Constellation settings".
class ConstellationSettingsDialog final : public FlagsDialog {
public:
    ConstellationSettingsDialog(ProgramState& state, pm::WindowServices& services);
};

}  // namespace vespra::shell
