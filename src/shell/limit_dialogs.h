// The dialogs with the symbol preview that choose what a chart leaves out: the limiting
// magnitudes (dialog 611) and the deep-sky object types (dialog 612).
#pragma once

#include <array>
#include <cstdint>

#include "shell/settings_dialog.h"
#include "shell/symbol_preview_area.h"

namespace vespra::shell {

// Dialog 611 "Set limiting magnitude(s)". Radios 651-671 set `star_limit_mag100` to
// `limit_mag_table` entry (id - 651) and repaint the preview 114 (star samples with the
// faint limit). Check box 615 switches the bright limit: off at once; on only when field
// 616 holds a whole magnitude from -2 to 25 (message 617), which becomes
// `bright_limit_mag100`; 616 is enabled only while the bright limit is on. OK checks 616
// again while the bright limit is on and sets `settings_changed`; Cancel restores the faint
// limit and the bright limit with its flag.
class LimitingMagnitudeDialog final : public SettingsDialog {
public:
    LimitingMagnitudeDialog(ProgramState& state, pm::WindowServices& services);
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;
    void resized(pm::Dialog& dialog, int id, int width, int height) override;

private:
    void repaint(pm::Dialog& dialog);
    SymbolPreviewArea preview_;
    std::int16_t saved_limit_ = 0;
    std::int16_t saved_bright_limit_ = 0;
    bool saved_bright_on_ = false;
};

// Dialog 612 "Deep-sky object type selection/identification": eight check boxes for the
// deep-sky type flags, and the preview 115 with the legend of the 15 type symbols. OK sets
// `settings_changed`; Cancel restores the eight flags.
class DeepSkyTypeDialog final : public SettingsDialog {
public:
    DeepSkyTypeDialog(ProgramState& state, pm::WindowServices& services);
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;
    void resized(pm::Dialog& dialog, int id, int width, int height) override;

private:
    void repaint(pm::Dialog& dialog);
    SymbolPreviewArea preview_;
    std::array<bool, 8> saved_{};
};

}  // namespace vespra::shell
