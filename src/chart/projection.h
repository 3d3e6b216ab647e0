// The one projection of the sky onto the chart: the layout of the chart in the window, the
// forward mapping sky -> pixel, the inverse mapping pixel -> sky, the visibility tests,
// clipped segments, subdivided sky lines and the right-ascension and declination windows.
// Every plot phase reaches the chart through these routines.
//
// The projection is azimuthal stereographic about the chart centre (L0, B0) =
// (`centre_ra`, `centre_dec`), or (`centre_az`, `centre_alt`) in horizontal mode, with
// scale K = `chart_radius` / tan(`field_size` / 4), so that a point at angular distance
// `field_size`/2 from the centre lands on the chart circle. Orientation: with x_sign +1 a
// larger longitude lies to the left (east left, as seen on the sky); horizontal mode always
// uses (-1, -1): azimuth increases to the right and altitude upwards.
#pragma once

#include <cstdint>
#include <optional>

#include "chart/chart_geometry.h"
#include "chart/plot_request.h"

namespace vespra::pm {
class PresentationSpace;
}

namespace vespra::chart {

// Sets `centre_x`, `centre_y`, `chart_width`, `chart_height`, `chart_radius` and the chart
// rectangle from the window rectangle and chart kind: a square centred in the window whose
// side is the window's width minus 2 (full X kinds) or height minus 2 (full Y kinds 1017
// and 1021), with the chart circle inscribed. Also stores `plot_command` = chart_kind.
void layout_chart(ChartGeometry& geometry, const WindowRect& window, std::uint16_t chart_kind);

// The horizon half disc of a horizon chart's first frame: `chart_top` and `chart_bottom`
// move inwards by `chart_width`/4 and `horizon_y` = `centre_y` = the new `chart_bottom`,
// so that only the upper half of the chart circle lies in the window. Sets `alt_az_mode`.
void apply_horizon_half_disc(ChartGeometry& geometry);

// The projection prepared once per plot (or animation step) from the geometry: centre,
// its sine and cosine, scale K, pixel centre and orientation signs.
struct ChartProjection {
    double l0 = 0.0;      // centre longitude (right ascension or azimuth), radians
    double b0 = 0.0;      // centre latitude (declination or altitude), radians
    double sin_b0 = 0.0;
    double cos_b0 = 1.0;
    double scale_k = 1.0;  // pixels: chart_radius / tan(field_size / 4)
    int centre_x = 0;
    int centre_y = 0;
    int x_sign = +1;  // the geometry's signs, or (-1, -1) in horizontal mode
    int y_sign = -1;
};

ChartProjection prepare_chart_projection(const ChartGeometry& geometry, bool alt_az);

// A projected point: pixel coordinates and whether its angular distance from the centre is
// at most the limit. The antipode of the centre gives (32767, 0, false).
struct ChartPoint {
    int x = 0;
    int y = 0;
    bool inside = false;
};

// Sky point (lon, lat) -> pixel with a prepared projection. lon/lat are right ascension and
// declination (or azimuth and altitude for a projection prepared with alt_az), radians;
// limit is an angular distance in radians (0..pi). `distance_rad`, when given, receives
// the point's angular distance from the centre (that costs the reference form's
// trigonometry: pass it only where the distance is used).
ChartPoint project_prepared(const ChartProjection& projection, double lon, double lat,
                            double limit, double* distance_rad = nullptr);
// The limit of project_prepared prepared once: the angular distance (radians, 0..pi) and
// the square of the sine of its half.
struct ProjectionLimit {
    double limit_rad = 0.0;
    double half_chord_sq = 0.0;
};
ProjectionLimit prepare_projection_limit(double limit_rad);
// project_prepared without the distance, for a prepared limit (the form for many points).
ChartPoint project_prepared(const ChartProjection& projection, double lon, double lat,
                            const ProjectionLimit& limit);
// The reference form of the same mapping, by the haversine of the distance from the
// centre and the position angle about it; project_prepared gives the same pels.
ChartPoint project_by_distance(const ChartProjection& projection, double lon, double lat,
                               double limit, double* distance_rad = nullptr);

// The same, preparing the projection from the geometry for this one call.
ChartPoint project_to_chart(const ChartGeometry& geometry, double lon, double lat, double limit,
                            bool alt_az);

// A sky position, radians: right ascension and declination, or azimuth and altitude.
struct SkyPoint {
    double lon = 0.0;  // [0, 2 pi)
    double lat = 0.0;
};

// Inverse projection of a pixel offset from the centre. The caller passes the offset
// multiplied by the orientation signs: dx = sx (centre_x - px), dy = sy (centre_y - py),
// with (sx, sy) = (x_sign, y_sign) for equatorial charts and (-1, -1) for horizon charts.
SkyPoint chart_to_sky(const ChartGeometry& geometry, double dx, double dy, bool alt_az);

struct VisibleDistance {
    double visible_distance = 0.0;  // largest angular distance from the centre on the chart, radians
    double scale_k = 0.0;           // the projection's scale K, pixels
};

// 0.5 field_size for a circular chart; 2 atan(sqrt 2 tan(field_size/4)) for a rectangular
// one (the angular distance of the square's corner).
VisibleDistance visible_distance_and_scale(const ChartGeometry& geometry);

// True when (x, y) lies on or outside the chart circle (integer arithmetic).
bool outside_chart_circle(const ChartGeometry& geometry, int x, int y);

// A pixel segment from (x1, y1) to (x2, y2).
struct PixelSegment {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    friend bool operator==(const PixelSegment&, const PixelSegment&) = default;
};

// The part of a segment that draw_clipped_segment draws, or nullopt when nothing is drawn.
std::optional<PixelSegment> clip_segment(const ChartGeometry& geometry, int x1, int y1, int x2,
                                         int y2);

// Draws one pixel segment clipped to the chart with a move and a line in the presentation
// space's current colour and line type: to the rectangle inset by one pixel on a
// rectangular chart, to the chart circle (by bisection) on a circular one; on a circular
// horizon chart a segment with an end below `chart_bottom` is not drawn. Increments
// `segments_drawn`.
void draw_clipped_segment(pm::PresentationSpace& ps, ChartGeometry& geometry, int x1, int y1,
                          int x2, int y2);

// Number of steps a sky line of angular length d_rad is drawn in, 1..64 (d = 2 pi for a
// full circle).
int sky_line_steps(double d_rad, double field_size);

// Draws the sky line from (ra1, dec1) to (ra2, dec2), equatorial of the chart's epoch,
// radians, as a chain of clipped segments spaced evenly in right ascension and
// declination (the shorter way round in right ascension; equal end points draw the full
// declination circle). In `alt_az_mode` each point is turned into horizontal coordinates
// for the chart instant (through the equinox of date, with refraction). Asks for an
// interim repaint every `segment_refresh_every` segments outside animations.
void draw_sky_line(pm::PresentationSpace& ps, ChartGeometry& geometry, const PlotRequest& request,
                   double ra1, double dec1, double ra2, double dec2);

// Horizontal coordinates (lon = azimuth, lat = refracted altitude) of a chart position
// (equatorial of the chart's epoch) for the chart instant and observer of the request:
// precessed from the epoch to the date first.
SkyPoint epoch_to_horizontal(const ChartReductions& reductions, double ra_rad, double dec_rad);

// Sets `ra_from`/`ra_to` before a chart's catalogues are read (and moves a centre lying
// exactly on a pole 1e-8 rad towards the equator). The whole circle is taken with
// full_search, during animations, on charts laid out in altitude and azimuth, or when the
// chart reaches near a pole; otherwise the two
// chart corners on the side of the nearer pole give the window (carried back to J2000 when
// positions are precessed), widened by 2 pi / 50 on each side.
void compute_ra_window(ChartGeometry& geometry, const PlotRequest& request, bool full_search);

// Sets `dec_from`/`dec_to` = centre_dec -+ 0.71 field_size, kept within
// +-(pi/2 - 0.03 field_size).
void compute_dec_window(ChartGeometry& geometry);

}  // namespace vespra::chart
