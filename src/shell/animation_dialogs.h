// The animation dialogs: simulation control (800) and zoom-animation control (820).
// Both keep a copy of their settings when they open and put it back on Cancel; check
// boxes and radio buttons take effect at once, spin buttons as they change.
#pragma once

#include <cstdint>
#include <functional>

#include "pm/win/dialog.h"
#include "pm/win/window_services.h"
#include "shell/program_state.h"

namespace vespra::shell {

inline constexpr int msg_cycle_count_range = 254;

// Dialog 800 "Simulation control": mode 804/805 (`sim_mode`; choosing 805 sets the step to
// 5 minutes), 801 forced civil twilight, 802 backward in time (`sim_direction` -1), the
// step in days 806 (0..365), hours 807 (0..23) and minutes 808 (0..59), the cycle count
// 810 (0..1440, checked on OK with message 254), 767 the ephemerides dialog 766. Opened
// while `sim_dialog_open` is set (from dialog 766) the button 767 is disabled; otherwise
// the dialog sets the flag while it is open.
class SimulationDialog final : public pm::DialogLogic {
public:
    // `open_ephemerides` runs dialog 766; without it button 767 stays disabled.
    SimulationDialog(ProgramState& state, pm::WindowServices& services, std::function<void()> open_ephemerides);
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;

private:
    void take_spin(pm::Dialog& dialog, int id);
    struct Saved {
        std::int16_t sim_mode, sim_cycles, sim_direction, days, hours, minutes;
        bool force_twilight;
    };
    ProgramState& state_;
    pm::WindowServices& services_;
    std::function<void()> open_ephemerides_;
    Saved saved_{};
};

// Dialog 820 "Zoom-animation control": 824 auto-start, 825 demonstration mode (either
// switched on while auto-refresh is on gives message 265), 823 zoom factor (2..100), 821
// steps (1..100), 822 magnitude change per step (0..20 tenths: `zoom_mag_step10` = value x
// 10), mode 827/828 (`zoom_mode`), 829 keep star trails (enabled in photographic mode
// only). OK rewrites the zoom menu texts.
class ZoomAnimationDialog final : public pm::DialogLogic {
public:
    ZoomAnimationDialog(ProgramState& state, pm::WindowServices& services);
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;

private:
    void take_spin(pm::Dialog& dialog, int id);
    struct Saved {
        bool auto_start, demo, keep_trails;
        std::uint16_t factor, steps;
        std::int16_t mode, mag_step10;
    };
    ProgramState& state_;
    pm::WindowServices& services_;
    Saved saved_{};
};

// Run the dialogs modally over the main window; they return the runner's result.
int run_simulation_dialog(ProgramState& state, pm::WindowServices& services);
int run_zoom_animation_dialog(ProgramState& state, pm::WindowServices& services);

}  // namespace vespra::shell
