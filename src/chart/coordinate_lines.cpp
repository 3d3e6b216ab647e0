/*
 * Draws the reference lines of a chart: equator, zero meridian, ecliptic and pole crosses, then
 * the denser grid. Lines are cut to the right-ascension and declination windows of the geometry
 * where these help, and go through draw_sky_line, which takes sky positions. The grid leaves out
 * the equator and the zero meridian, because the basic step has drawn them in their own style.
 * Long loops ask the request whether to go on, so a stopped plot ends between two lines.
 */
#include "chart/coordinate_lines.h"

#include <algorithm>
#include <cmath>

#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/numeric.h"
#include "astro/obliquity.h"
#include "chart/projection.h"

namespace vespra::chart {

using astro::half_pi;
using astro::pi;
using astro::two_pi;

std::optional<double> grid_step_rad(std::int16_t grid_spacing) {
    switch (grid_spacing) {
        case 1: return 0.2617993877991494;   // 1 h = 15 degrees
        case 2: return 0.5235987755982988;   // 2 h = 30 degrees
        case 3: return 0.1308996938995747;   // 0.5 h = 7.5 degrees
        default: return std::nullopt;
    }
}

void draw_declination_circle(pm::PresentationSpace& ps, ChartGeometry& g, const PlotRequest& request,
                             double dec_rad) {
    draw_sky_line(ps, g, request, 0.0, dec_rad, two_pi, dec_rad);
}

void draw_ecliptic_arc(pm::PresentationSpace& ps, ChartGeometry& g, const PlotRequest& request,
                       double from_rad, double to_rad) {
    const double eps = astro::mean_obliquity(request.reductions.epoch_jd);
    // A full circle takes 32 steps and a quarter 8; short arcs get at least 4, so that they still
    // look curved.
    const int n = std::max(astro::round_to_integer(32.0 * (to_rad - from_rad) / two_pi), 4);
    // The slight shortening makes the loop run exactly n times: without it, rounding in the
    // repeated sums could push the last point past to_rad and lose that step.
    const double step = 0.999999 * (to_rad - from_rad) / n;
    double longitude = from_rad;
    astro::EquatorialPosition previous = astro::ecliptic_to_equatorial(eps, longitude, 0.0);
    // Each new point lies below to_rad: the last one step short of it by 1e-6 of the arc.
    while (longitude + step < to_rad && request.continues()) {
        longitude += step;
        const astro::EquatorialPosition next = astro::ecliptic_to_equatorial(eps, longitude, 0.0);
        draw_sky_line(ps, g, request, previous.ra_rad, previous.dec_rad, next.ra_rad, next.dec_rad);
        previous = next;
    }
}

void draw_ecliptic(pm::PresentationSpace& ps, ChartGeometry& g, const PlotRequest& request) {
    ps.set_colour(pm::CLR_BROWN);
    if (g.field_size > half_pi) {
        draw_ecliptic_arc(ps, g, request, 0.0, two_pi);
        return;
    }
    // Ecliptic longitudes of points near the ecliptic at the window's right ascensions.
    const double eps = astro::mean_obliquity(request.reductions.epoch_jd);
    // The ecliptic's declination at a right ascension is close to eps * sin(ra), exact at 0 and at
    // pi/2, which is near enough to find where the arc starts and ends.
    const double l1 =
        astro::equatorial_to_ecliptic(eps, g.ra_from, eps * std::sin(g.ra_from)).longitude_rad;
    const double l2 = astro::equatorial_to_ecliptic(eps, g.ra_to, eps * std::sin(g.ra_to)).longitude_rad;
    if (l2 > l1) {
        draw_ecliptic_arc(ps, g, request, l1, l2);
    } else {
        // The window wraps through longitude 0, so the arc is split there: l1 = 6.0 and l2 = 0.3
        // give 6.0 to 2 pi and 0 to 0.3.
        draw_ecliptic_arc(ps, g, request, l1, two_pi);
        draw_ecliptic_arc(ps, g, request, 0.0, l2);
    }
}

// Circles lie at multiples of dec_step, which must be positive or the loops would not end. A
// window of 20 to 50 degrees with a step of 15 gives 30 and 45.
std::vector<double> grid_declination_circles(const ChartGeometry& g, double dec_step) {
    std::vector<double> out;
    double d = dec_step;
    while (d < g.dec_from) d += dec_step;
    // The factor drops a circle that falls on the limit itself: up to the pole in steps of 15
    // degrees, 75 is the last.
    for (; d < 0.99999 * g.dec_to; d += dec_step) out.push_back(d);
    d = -dec_step;
    while (d > g.dec_to) d -= dec_step;
    for (; d > 0.99999 * g.dec_from; d -= dec_step) out.push_back(d);
    return out;
}

std::vector<double> grid_hour_circles(const ChartGeometry& g, double ra_step) {
    std::vector<double> out;
    // A wrapped window is unrolled past 2 pi, and the angles are not reduced again: from 340 to 30
    // degrees in steps of 15 the end is just under 390, which gives 345 and 375, with 360 left out
    // as the zero meridian.
    const double end = g.ra_to > g.ra_from ? 0.99999 * g.ra_to : 0.99999 * (two_pi + g.ra_to);
    double a = 0.0;
    while (a < g.ra_from) a += ra_step;
    for (; a < end; a += ra_step) {
        const bool zero_meridian = std::fabs(a) <= 1e-6 || std::fabs(a - two_pi) <= 1e-6;
        if (!zero_meridian) out.push_back(a);
    }
    return out;
}

namespace {

// A cross of two short sky lines over the pole at declination pole_dec (+-(pi/2 - e)).
void draw_pole_cross(pm::PresentationSpace& ps, ChartGeometry& g, const PlotRequest& request,
                     double cross_dec) {
    draw_sky_line(ps, g, request, 0.0, cross_dec, pi, cross_dec);
    draw_sky_line(ps, g, request, half_pi, cross_dec, 3.0 * half_pi, cross_dec);
}

void draw_grid(pm::PresentationSpace& ps, ChartGeometry& g, const PlotRequest& request,
               double ra_step, double dec_step) {
    ps.set_colour(pm::CLR_DARKGRAY);
    ps.set_line_type(pm::LINETYPE_SHORTDASH);
    for (double d : grid_declination_circles(g, dec_step)) {
        // A stop returns with the dashed line type still set; the caller resets it.
        if (!request.continues()) return;
        draw_declination_circle(ps, g, request, d);
    }
    for (double a : grid_hour_circles(g, ra_step)) {
        if (!request.continues()) return;
        draw_sky_line(ps, g, request, a, g.dec_from, a, g.dec_to);
    }
}

}  // namespace

void draw_coordinate_lines(pm::PresentationSpace& ps, ChartGeometry& g, const PlotRequest& request,
                           std::int16_t kind, double ra_step, double dec_step, bool refresh_flag,
                           bool suppress_interim_refresh) {
    g.segments_drawn = 0;
    // Interim repaints need refresh_flag set and no suppression; otherwise the threshold is put
    // out of practical reach.
    g.segment_refresh_every =
        suppress_interim_refresh || !refresh_flag ? refresh_never : refresh_every_grid;
    if (kind >= coordinate_lines_basic && request.continues()) {
        ps.set_colour(pm::CLR_DARKCYAN);
        ps.set_line_type(pm::LINETYPE_SHORTDASH);
        draw_declination_circle(ps, g, request, 0.0);
        ps.set_line_type(pm::LINETYPE_DOT);
        draw_sky_line(ps, g, request, 0.0, g.dec_from, 0.0, g.dec_to);
        ps.set_line_type(pm::LINETYPE_SHORTDASH);
        draw_ecliptic(ps, g, request);
        // The ecliptic has left the colour brown, so it is set again for the pole crosses.
        ps.set_colour(pm::CLR_DARKCYAN);
        ps.set_line_type(pm::LINETYPE_DEFAULT);
        // The arms scale with the field: a field of 0.5 radians puts their ends 0.005 from the
        // pole. A cross is drawn only if its pole lies within half the field of the centre, that
        // is, inside the chart circle.
        const double e = 0.01 * g.field_size;
        if (astro::angular_separation(g.centre_ra, g.centre_dec, 0.0, half_pi) < 0.5 * g.field_size)
            draw_pole_cross(ps, g, request, half_pi - e);
        if (astro::angular_separation(g.centre_ra, g.centre_dec, 0.0, -half_pi) < 0.5 * g.field_size)
            draw_pole_cross(ps, g, request, -half_pi + e);
    }
    if (kind >= coordinate_lines_grid && request.continues()) draw_grid(ps, g, request, ra_step, dec_step);
    ps.set_line_type(pm::LINETYPE_DEFAULT);
}

}  // namespace vespra::chart
