// The observation dialog (dialog 1000): the date and time fields, the city list and the
// place fields filled from it, daylight saving, auto-refresh with its interval, the lock
// and title options, Apply and Re-plot with every check, and the Earth photo.
#pragma once

#include "pm/win/dialog.h"
#include "shell/desktop.h"

namespace vespra::shell {

inline constexpr int dlg_observation = 1000;
inline constexpr int item_city_list = 1004;
inline constexpr int item_replot = 516;
inline constexpr int item_apply = 1;
inline constexpr int item_dismiss = 2;
inline constexpr int item_help = 1003;
inline constexpr int item_photo = 162;
inline constexpr int item_lock = 514;
inline constexpr int item_title_time = 515;
inline constexpr int item_auto_refresh = 517;
inline constexpr int msg_refresh_vs_zoom = 265;
inline constexpr int msg_refresh_vs_simulation = 268;
// The number of characters of a city entry the list shows.
inline constexpr std::size_t city_list_chars = 26;

class ObservationDialog final : public pm::DialogLogic {
public:
    explicit ObservationDialog(DesktopContext& context) : c_(context) {}
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;

private:
    bool apply(pm::Dialog& dialog);
    void put_clock(pm::Dialog& dialog);
    void put_place(pm::Dialog& dialog);
    void sync_checks(pm::Dialog& dialog);
    void refuse(pm::Dialog& dialog, int message, int field);
    DesktopContext& c_;
};

// Command 1005: runs the dialog modally.
void run_observation_dialog(DesktopContext& context);
void register_observation_commands(class CommandRegistry& registry);

}  // namespace vespra::shell
