// What frames the sky of a chart: the background (sky colour) with its border, the centre
// cross wire with the compass letters, and for horizon views the half disc, the horizon
// line and the compass labels. Drawn by the plot thread before the chart driver runs and
// again before every full-refresh animation step.
#pragma once

#include <cstdint>
#include <string_view>

#include "chart/chart_geometry.h"
#include "pm/gpi/colour.h"
#include "pm/gpi/drawing_types.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::chart {

// The settings the frame reads (the chart's `rectangular_chart` comes with the geometry).
struct FrameOptions {
    bool cross_wire = false;
    bool chart_inverted = false;
    bool chart_unmirrored = true;
    pm::ColourIndex background_colour = pm::CLR_DARKBLUE;  // window outside the chart
    pm::ColourIndex sky_colour = pm::CLR_BLACK;            // of this chart (twilight applied)
};

// The one-letter compass texts of a zenith or region chart.
struct CompassLetters {
    std::string_view top, bottom, left, right;
};
CompassLetters compass_letters(bool chart_inverted, bool chart_unmirrored);

// The 5-character labels of a horizon view (code page 850; 0xF8 is the degree sign):
// names and degree texts at the centre, left and right of the horizon line.
struct HorizonLabels {
    std::string_view centre_name, centre_degrees;
    std::string_view left_name, left_degrees;
    std::string_view right_name, right_degrees;
};
// The labels of horizon kinds 1013..1016; the north view's for any other kind.
HorizonLabels horizon_labels(std::uint16_t chart_kind);

// Frame of every chart kind except the horizon views: the chart square or circle filled
// with the sky colour and outlined (pale grey; no visible border on rectangular charts of
// kinds 1018 and 1020), the cross wire (a dashed full-length cross on region charts, a
// 7-pixel cross otherwise) and, outside region charts, the compass letters. Clears
// `half_disc_frame` and `horizon_chart`. Leaves the colour at CLR_WHITE.
void draw_frame(pm::PresentationSpace& ps, ChartGeometry& geometry, const WindowRect& window,
                pm::Fixed multiplier, std::uint16_t chart_kind, const FrameOptions& options);

// Frame of the horizon views 1013..1016. On the first frame of a chart the half-disc
// layout is applied. A circular chart shows the upper half disc (the window below the
// horizon line in the background colour) and sets `half_disc_frame`; a rectangular one
// the box above the horizon. Then the horizon line with a tick at the centre and the
// compass labels below it. Sets `alt_az_mode` and `horizon_chart`; leaves the colour at
// CLR_WHITE.
void draw_horizon_frame(pm::PresentationSpace& ps, ChartGeometry& geometry,
                        const WindowRect& window, pm::Fixed multiplier,
                        std::uint16_t chart_kind, const FrameOptions& options, bool first_frame);

}  // namespace vespra::chart
