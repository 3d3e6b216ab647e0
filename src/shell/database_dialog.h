// Dialog 270 "Database selections": the star and deep-sky catalogues a chart reads.
// Switching a catalogue on first selects its file the way a chart does: for the star set
// entry 0 (YALE), 5 (the SAO files, checked through the second SAO file, "SAO2.DAT"),
// 1-3 (STAR1-STAR3); for the deep-sky set entry 0 (NGC) and 1-3 (DEEPSKY1-DEEPSKY3). Entry
// 0 of each set needs no file check. When the file cannot be opened, message 215 (stars)
// or 217 (deep sky) is shown with the error tone and the box stays off. Switching off
// needs no check. OK sets `settings_changed`; Cancel restores the nine flags.
#pragma once

#include <array>

#include "pm/dos/file_search.h"
#include "shell/settings_dialog.h"

namespace vespra::shell {

class DatabaseDialog final : public SettingsDialog {
public:
    DatabaseDialog(ProgramState& state, pm::WindowServices& services, const pm::FileSearch& files);
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;

private:
    const pm::FileSearch& files_;
    std::array<bool, 9> saved_{};
};

}  // namespace vespra::shell
