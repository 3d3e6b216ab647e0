// Dialog 120 "Set Chart View Options": the chart's shape and orientation, star colours,
// overlay colour, cross wire, the leaving out of overlapping labels (129,
// `label_declutter`) and coordinate lines. Check boxes and radios apply at once;
// the mirror and invert boxes also set `x_sign` and `y_sign`. OK sets `settings_changed`;
// Cancel restores every setting of the dialog together with the two signs.
#pragma once

#include <cstdint>

#include "shell/settings_dialog.h"

namespace vespra::shell {

class ViewOptionsDialog final : public SettingsDialog {
public:
    ViewOptionsDialog(ProgramState& state, pm::WindowServices& services);
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;

private:
    struct Saved {
        bool rectangular_chart, chart_unmirrored, chart_inverted, spectral_colours;
        bool invert_overlay_colour, cross_wire, coordinate_lines, label_declutter;
        std::int16_t coordinate_lines_kind, grid_spacing, x_sign, y_sign;
    };
    void show_checks(pm::Dialog& dialog) const;
    Saved saved_{};
};

}  // namespace vespra::shell
