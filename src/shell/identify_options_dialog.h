// Dialog 831 "Search options for Identify": which kinds of object the identification
// skips, a full database search, and a search radius of its own. Check boxes apply at
// once; when all three skip boxes end up checked, message 266 warns that nothing will be
// identified. OK reads the radius field (degrees:minutes:seconds, 1 arcsecond to 10
// degrees, message 706) and stores it back as "dd:mm:ss"; Cancel restores the five flags.
#pragma once

#include <array>

#include "shell/settings_dialog.h"

namespace vespra::shell {

class IdentifyOptionsDialog final : public SettingsDialog {
public:
    IdentifyOptionsDialog(ProgramState& state, pm::WindowServices& services);
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;

private:
    std::array<bool, 5> saved_{};
};

}  // namespace vespra::shell
