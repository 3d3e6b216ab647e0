// Dialog 766 "Ephemerides selection and settings": the bodies whose track a chart draws
// over a series of dates, the interval between the dates and their number. Opened by
// command 767 and from the simulation-control dialog 800, whose button 699 it offers in
// turn (`sim_dialog_open` keeps the two from opening each other without end).
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "shell/settings_dialog.h"

namespace vespra::shell {

// Check boxes 771-780 toggle `ephemeris_objects` entry id - 770 (the solar-system object
// numbers 1 Mercury .. 10 Moon). Field 768 is the interval in days ("%.2f"), 769 the
// number of points. OK reads 768 (a decimal number; exactly 0 gives message 764 with the
// error tone, and the interval is already stored then; negative intervals are accepted),
// then range-checks 769 for 1 to 999 (message 765), sets `ephemeris_on` from the object
// flags and puts `sim_dialog_open` back as it was at opening. Cancel restores the points,
// the interval, `ephemeris_on` and the ten flags, and puts `sim_dialog_open` back.
class EphemerisDialog final : public SettingsDialog {
public:
    // `open_simulation_dialog` runs dialog 800 (button 699); empty while that dialog is
    // not available, and the button stays disabled.
    EphemerisDialog(ProgramState& state, pm::WindowServices& services,
                    std::function<void()> open_simulation_dialog);
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;

private:
    std::function<void()> open_simulation_dialog_;
    bool sim_dialog_was_open_ = false;
    std::int32_t saved_points_ = 0;
    double saved_interval_days_ = 0.0;
    std::int32_t saved_on_ = 0;
    std::array<std::int32_t, ephemeris_object_entries> saved_objects_{};
};

// Runs dialog 766 modally through the dialog runner of `services` (owner: the main
// window) and returns the runner's result (DID_OK, DID_CANCEL, or DID_ERROR when it could
// not be created). The simulation-control dialog 800 calls this for its ephemerides button.
int run_ephemeris_dialog(ProgramState& state, pm::WindowServices& services,
                         std::function<void()> open_simulation_dialog = {});

}  // namespace vespra::shell
