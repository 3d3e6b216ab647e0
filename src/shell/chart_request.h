// The chart request, prepared on the main thread before a plot: the observation time is
// refreshed from the clock unless it is locked, the reductions of the chart's instant and
// epoch are prepared, and the chart centre, field size and orientation are set for the
// chart kind.
#pragma once

#include <cstdint>

#include "chart/chart_geometry.h"
#include "chart/plot_request.h"
#include "pm/win/message_box.h"
#include "shell/observation.h"
#include "shell/program_state.h"

namespace vespra::shell {

// The field size of zenith and horizon charts: pi plus twice the refraction at altitude 0
// for the ambient temperature and pressure, radians.
double full_sky_field_size(const ProgramState& state);

// Step 1: refreshes the observation time when `lock_date_time` is off, or when
// `auto_refresh` is on and the time has not been refreshed for this plot. Returns false
// when the place texts are invalid (the message has been shown; the plot goes on).
bool refresh_time_for_plot(ProgramState& state, pm::MessageBoxes& messages,
                           const ClockSource& clock = pm::query_date_time);

// Step 2: the reductions of the chart. Positions are precessed from J2000 when the epoch
// is not J2000 or proper motion is on.
chart::ChartReductions chart_reductions_of(const ProgramState& state);

// Steps 3 and 4: the centre, field size and orientation of the geometry for the chart kind
// (region: the requested region, laid out in altitude and azimuth about it when
// `region_alt_az` is set; zenith: local sidereal time and the latitude; horizon
// views: altitude 0 at the view's azimuth), carried from the date to the chart's epoch
// unless the epoch is the chart date. Also stores `plot_command` in the state and the
// geometry and sets `region_chart`.
void set_chart_centre(ProgramState& state, chart::ChartGeometry& geometry, std::uint16_t chart_kind,
                      const chart::ChartReductions& reductions);

// The whole request: steps 1 to 4, then fills the PlotRequest (`plot_continue` set, the
// window, kind, `simulation_running`, the pending zoom command and the reductions).
// Returns false when the observation is invalid (no plot).
bool prepare_chart_request(ProgramState& state, chart::PlotRequest& request, chart::PlotWindow* window,
                           std::uint16_t chart_kind, pm::MessageBoxes& messages,
                           const ClockSource& clock = pm::query_date_time);

}  // namespace vespra::shell
