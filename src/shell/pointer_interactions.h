// The pointer on a drawn chart as an instrument: the sky position under it in the title
// bar, a button-1 drag measuring the angle between two points (with Shift held, the
// positions passed are appended to USER.DTA), a button-2 drag selecting a new region,
// and a button-1 double click identifying the objects under it. The measuring line and
// the region circle are drawn in exclusive-or into the shown chart, so that drawing them
// a second time restores it.
//
// None of it works on a chart that is not valid for the pointer: one that has not been
// completed (or the window was resized since, or it was simulated).
#pragma once

#include <functional>
#include <string>

#include "chart/chart_geometry.h"
#include "chart/chart_reductions.h"
#include "pm/win/chart_window.h"
#include "shell/desktop.h"

namespace vespra::shell {

inline constexpr int msg_user_dta_unwritable = 250;
inline constexpr int msg_chart_not_valid = 223;
inline constexpr std::string_view user_dta_file = "USER.DTA";
inline constexpr int cmd_region_plot = 1018;

// The sky under the pointer, radians: right ascension and declination of the chart's
// epoch, altitude (refraction included) and azimuth from north through east.
struct PointerSky {
    double ra = 0.0;
    double dec = 0.0;
    double alt = 0.0;
    double az = 0.0;
};

// The inverse projection of chart pel (px, py): the offset from the chart centre times the
// orientation signs ((-1, -1) on horizon views) back to the sky. Horizon views give
// azimuth and altitude and the equatorial position follows from them (carried from the
// date to the chart's epoch); zenith and region charts give right ascension and
// declination and the altitude and azimuth follow.
PointerSky pointer_sky_at(const chart::ChartGeometry& geometry, const chart::ChartReductions& reductions, int px,
                          int py);

// The chart is valid for the pointer: completed (`chart_exists`, or `plot_busy` 2) and the
// client area still of the size it was plotted in.
bool chart_valid_for_pointer(const ProgramState& state, const PlotSession& session, int client_width,
                             int client_height);

// The title-bar texts (code page 850).
std::string position_text(const PointerSky& sky);                         // "Dec: ... <-> Alt: ..."
std::string angle_text(double angle_rad);                                 // "Angle is: ..."
std::string region_text(double field_rad, std::string_view field_size_text);  // "Target Field-size: ..."
// One recorded line of USER.DTA: right ascension in hours, declination in degrees.
std::string user_dta_line(const PointerSky& sky);

// What the interactions call to identify: the pointer's position (chart epoch) and the
// search radius, radians.
using IdentifyCall = std::function<void(DesktopContext& context, double ra, double dec, double radius)>;

class PointerInteractions final : public pm::ChartPointerLogic {
public:
    PointerInteractions(DesktopContext& context, IdentifyCall identify);
    void pointer_event(const pm::PointerEvent& event) override;

    bool measuring() const { return measuring_; }
    bool region_dragging() const { return region_dragging_; }
    bool recording() const { return recording_; }
    const PointerSky& pointer_sky() const { return pointer_sky_; }

private:
    void move(const pm::PointerEvent& e);
    void measure_start(const pm::PointerEvent& e);
    void measure_end();
    void region_start(const pm::PointerEvent& e);
    void region_end(const pm::PointerEvent& e);
    void double_click();
    bool valid() const;
    // Draws (or, drawn again, erases) the figures at their current places.
    void toggle_line();
    void toggle_circle();
    void write_user_dta(std::string_view text);
    void message(int id);

    DesktopContext& context_;
    IdentifyCall identify_;
    bool measuring_ = false;
    bool region_dragging_ = false;
    bool recording_ = false;
    bool line_shown_ = false;
    bool circle_shown_ = false;
    int start_x_ = 0, start_y_ = 0;
    int current_x_ = 0, current_y_ = 0;
    PointerSky drag_start_sky_;
    PointerSky pointer_sky_;
};

// The pointer interactions of the desktop program, identifying through the
// identification window.
std::unique_ptr<pm::ChartPointerLogic> make_pointer_interactions(DesktopContext& context);

}  // namespace vespra::shell
