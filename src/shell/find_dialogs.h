// The find dialogs, "Star search" (180), "Deep-sky object search" (190) and "Search for
// Solar system object" (290), and the constellation selection (154). A found object on
// the chart is pointed out after its dialog has closed (`point_out_at`); one off the
// chart is offered for a re-plot centred on it.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "lookup/find.h"
#include "lookup/object_material.h"
#include "pm/win/dialog.h"
#include "shell/desktop.h"

namespace vespra::shell {

// What a find found: its status, its pel on the chart when visible, its J2000 position.
struct FindOutcome {
    lookup::FindStatus status = lookup::FindStatus::not_found;
    int x = 0, y = 0;
    double ra_j2000 = 0.0, dec_j2000 = 0.0;
};

FindOutcome find_star_on_chart(DesktopContext& context, int number, const std::string& name);
FindOutcome find_deep_sky_on_chart(DesktopContext& context, int number, const std::string& name,
                                   lookup::DeepSkyNameMode mode);

// The sky region set on a found position (J2000, carried to the chart's epoch) with the
// current field size, its texts written with "%.3f", laid out in altitude and azimuth
// when the current chart is; then command 717.
void replot_centred_on(DesktopContext& context, double ra_j2000, double dec_j2000);

class StarSearchDialog final : public pm::DialogLogic {
public:
    explicit StarSearchDialog(DesktopContext& context) : context_(context) {}
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;
    std::optional<std::pair<int, int>> point_out_at;  // set when the star is on the chart

private:
    void set_mode(pm::Dialog& dialog, int mode);
    void find(pm::Dialog& dialog);
    DesktopContext& context_;
    std::int16_t mode_at_open_ = 183;
    bool names_filled_ = false;
};

class DeepSkySearchDialog final : public pm::DialogLogic {
public:
    explicit DeepSkySearchDialog(DesktopContext& context) : context_(context) {}
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;
    std::optional<std::pair<int, int>> point_out_at;

private:
    void set_mode(pm::Dialog& dialog, int mode);
    void fill_list(pm::Dialog& dialog);
    void find(pm::Dialog& dialog);
    DesktopContext& context_;
    std::int16_t mode_at_open_ = 196;
    bool letter_level_ = false;  // the alternative-names list shows first letters
};

class SolarSystemSearchDialog final : public pm::DialogLogic {
public:
    explicit SolarSystemSearchDialog(DesktopContext& context) : context_(context) {}
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;
    std::optional<std::pair<int, int>> point_out_at;

private:
    void find(pm::Dialog& dialog);
    DesktopContext& context_;
    std::uint8_t locked_at_open_ = 255;
};

class ConstellationSelectDialog final : public pm::DialogLogic {
public:
    ConstellationSelectDialog(DesktopContext& context, lookup::ObjectMaterial& material)
        : context_(context), material_(material) {}
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;

private:
    void selected(pm::Dialog& dialog);
    void plot(pm::Dialog& dialog);
    DesktopContext& context_;
    lookup::ObjectMaterial& material_;
    std::string key_;
};

}  // namespace vespra::shell
