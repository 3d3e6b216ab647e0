// The chart geometry: where the current chart lies in the window, its centre on the sky,
// its field size and orientation, and the right-ascension and declination windows that
// limit catalogue reading and grid drawing.
//
// Conventions:
// - Sky angles are radians; right ascension and azimuth lie in [0, 2 pi), azimuth is
//   counted from north through east.
// - Pixel coordinates are window coordinates of the chart bitmap: origin bottom-left,
//   y upwards, integers.
// - The projection is azimuthal stereographic about the centre, scaled so that
//   `field_size` is the angular diameter of the chart circle (projection.h).
//
// Threads: the plot thread writes the geometry at the start of a chart (layout, frame,
// windows) and, during an animation, between steps; the main thread reads it afterwards
// (pointer read-out, identification). One instance lives in the program state.
#pragma once

#include <cstdint>

namespace vespra::chart {

// Chart kinds: the value of `plot_command` and of `PlotRequest::chart_kind`.
inline constexpr std::uint16_t kind_horizon_north = 1013;  // horizon view, azimuth 0
inline constexpr std::uint16_t kind_horizon_east = 1014;   // azimuth pi/2
inline constexpr std::uint16_t kind_horizon_south = 1015;  // azimuth pi
inline constexpr std::uint16_t kind_horizon_west = 1016;   // azimuth 3 pi/2
inline constexpr std::uint16_t kind_region_y_size = 1017;  // region, full Y size
inline constexpr std::uint16_t kind_region_x_size = 1018;  // region, full X size
inline constexpr std::uint16_t kind_zenith_x_size = 1020;  // zenith, full X size
inline constexpr std::uint16_t kind_zenith_y_size = 1021;  // zenith, full Y size

constexpr bool is_horizon_kind(std::uint16_t kind) {
    return kind >= kind_horizon_north && kind <= kind_horizon_west;
}
constexpr bool is_region_kind(std::uint16_t kind) {
    return kind == kind_region_y_size || kind == kind_region_x_size;
}
constexpr bool is_zenith_kind(std::uint16_t kind) {
    return kind == kind_zenith_x_size || kind == kind_zenith_y_size;
}
// Full Y size kinds lay the chart square out from the window height, all others from
// its width.
constexpr bool is_full_y_kind(std::uint16_t kind) {
    return kind == kind_region_y_size || kind == kind_zenith_y_size;
}

// The client rectangle of the chart window in pixels (origin bottom-left). `right` and
// `top` are exclusive: a window of 200 x 100 pixels is {0, 0, 200, 100}.
struct WindowRect {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
};

// Segment refresh thresholds set by the plot phases (segments between interim repaints).
inline constexpr unsigned refresh_every_grid = 10;
inline constexpr unsigned refresh_every_line_table = 50;
inline constexpr unsigned refresh_never = 1000000;

struct ChartGeometry {
    std::uint16_t plot_command = kind_zenith_y_size;  // chart kind of the current chart

    // Centre on the sky. Equatorial, referred to the chart's epoch; radians.
    double centre_ra = 0.0;
    double centre_dec = 0.0;
    // Centre in horizontal coordinates, used only when `alt_az_mode` is set (horizon
    // charts and regions laid out in horizontal coordinates); `centre_alt` is 0 on horizon
    // charts.
    double centre_az = 0.0;
    double centre_alt = 0.0;
    double field_size = 3.141592653589793;  // angular diameter of the chart circle, radians

    // Layout in pixels (layout_chart, and the horizon half disc of the horizon frame).
    int centre_x = 0;
    int centre_y = 0;
    int chart_radius = 0;  // radius of the chart circle
    int chart_width = 0;   // size of the chart area
    int chart_height = 0;
    int chart_left = 0;  // chart area rectangle
    int chart_right = 0;
    int chart_bottom = 0;
    int chart_top = 0;
    int horizon_y = 0;  // y of the horizon line of a horizon chart

    // Orientation signs (equatorial charts only; horizon charts use -1, -1):
    // x_sign +1 puts increasing right ascension (east) to the left, -1 (mirrored) to the
    // right; y_sign -1 puts north at the top, +1 (inverted) south at the top.
    std::int16_t x_sign = +1;
    std::int16_t y_sign = -1;

    bool rectangular_chart = false;  // rectangular instead of circular chart
    bool alt_az_mode = false;        // laid out in horizontal coordinates about (centre_az, centre_alt)
    bool horizon_chart = false;      // horizon view: objects below the horizon are skipped
    bool half_disc_frame = false;    // circular horizon chart: nothing below `chart_bottom`

    // Right-ascension window for catalogue reading, radians; ra_from > ra_to means the
    // window wraps through 0 h (compute_ra_window).
    double ra_from = 0.0;
    double ra_to = 6.283185307179586 - 1e-10;
    // Declination window for grid drawing, radians (compute_dec_window).
    double dec_from = -1.5707963267948966;
    double dec_to = 1.5707963267948966;

    // Line segments drawn since the last interim refresh, and the threshold set by each
    // plot phase (refresh_every_grid, refresh_every_line_table, refresh_never).
    unsigned segments_drawn = 0;
    unsigned segment_refresh_every = refresh_every_grid;
};

}  // namespace vespra::chart
