/*
 * Turns computed solar-system positions into discs, markers, names and point numbers on the chart.
 * Both plotting routines funnel through draw_body, which projects one position, decides whether it
 * lies on the chart, sizes it with body_radius_px and hands a real body to draw_moon or draw_disc.
 * The table passed along as shared carries the Sun's and Moon's values, so it must belong to the
 * same instant as the row being drawn. Presentation-space state is set up for each drawn body and
 * put back by finish_body, while pixel positions collect in the caller's BodyPixelPositions.
 */
#include "chart/solar_system_plotting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/numeric.h"
#include "astro/orbital_elements.h"
#include "astro/planet_physical.h"
#include "chart/moon_phase_drawing.h"
#include "chart/projection.h"

namespace vespra::chart {

namespace {

using pm::Point;

// Default character set of the chart, selected again after each body.
constexpr int chart_char_set = 3;
// Pluto's distance above this: out of its series' interval.
constexpr double pluto_limit_delta = 90.0;
// Arcseconds of diameter to degrees of radius.
constexpr double arcsec_diameter_per_degree_radius = 7200.0;
// During an animation bodies keep field_size / 40 from the edge, labels field_size / 13 more.
constexpr double animation_edge_fraction = 1.0 / 40.0;
constexpr double animation_label_fraction = 1.0 / 13.0;

// Of these values only the radius reaches the drawing in draw_body, because its plain branch
// paints in the colour already current in the presentation space.
constexpr BodyAppearance plain_marker{pm::CLR_NEUTRAL, pm::CLR_NEUTRAL, false, pm::CLR_NEUTRAL, 2};

// By object number 1..10 (entry 0 unused).
constexpr std::array<BodyAppearance, astro::last_body_object + 1> appearances = {{
    plain_marker,
    {pm::CLR_PINK, pm::CLR_PINK, false, pm::CLR_PINK, 3},               // Mercury
    {pm::CLR_CYAN, pm::CLR_CYAN, false, pm::CLR_CYAN, 3},               // Venus
    {pm::CLR_YELLOW, pm::CLR_RED, true, pm::CLR_YELLOW, 7},             // Sun
    {pm::CLR_DARKCYAN, pm::CLR_DARKCYAN, false, pm::CLR_DARKCYAN, 4},   // Neptune
    {pm::CLR_PALEGRAY, pm::CLR_PALEGRAY, false, pm::CLR_PALEGRAY, 4},   // Uranus
    {pm::CLR_DARKRED, pm::CLR_DARKRED, false, pm::CLR_BROWN, 5},        // Saturn
    {pm::CLR_BROWN, pm::CLR_BROWN, false, pm::CLR_BROWN, 5},            // Jupiter
    {pm::CLR_RED, pm::CLR_RED, false, pm::CLR_RED, 3},                  // Mars
    {pm::CLR_DARKGRAY, pm::CLR_DARKGRAY, false, pm::CLR_PALEGRAY, 3},   // Pluto
    {pm::CLR_BLACK, pm::CLR_DARKGRAY, true, pm::CLR_PALEGRAY, 6},       // Moon (disc: the sky)
}};

// Guards the index into appearances: 0 and 11 are valid object numbers for draw_body but give
// false here and take the plain-marker path.
bool is_body(int object) { return object >= astro::first_body_object && object <= astro::last_body_object; }

// Where the name of body 1..10 is written, from the pixel position, radius and line height.
Point name_position(int object, Point at, int r, int h) {
    // Chart y grows upward, so subtracting r and h puts a name below the disc. Uranus goes one
    // line height lower than Neptune, which keeps the two names on separate lines when the equally
    // small discs nearly coincide.
    switch (object) {
        case astro::object_sun:
        case astro::object_saturn:
            return {at.x + r, at.y + r};
        case astro::object_uranus:
            return {at.x, at.y - r - 2 * h};
        case astro::object_neptune:
        case astro::object_jupiter:
        case astro::object_mars:
        case astro::object_moon:
            return {at.x, at.y - r - h};
        default:  // Mercury, Venus, Pluto
            return {at.x, at.y + r};
    }
}

// The colour of the Moon's unlit disc: the sky's, so that the dark Moon hides what lies
// behind it; pale grey when the overlay is inverted on a sky that is not black; black in
// front of the Sun on a sky that is not black.
pm::ColourIndex moon_disc_colour(const SolarSystemPlotOptions& o, const astro::SolarSystemTable& shared,
                                 const astro::SolarSystemRow& moon) {
    const bool black_sky = pm::same_colour(o.sky_colour, pm::CLR_BLACK);
    if (!black_sky && o.invert_overlay_colour) return pm::CLR_PALEGRAY;
    if (!black_sky && o.include_solar_system && !o.invert_overlay_colour) {
        const astro::SolarSystemRow& sun = shared.rows[astro::object_sun];
        // The Sun's row has to be for the Moon's instant, otherwise the overlap test compares
        // positions from different times; plot_ephemeris_track replaces that row for each point of
        // a Moon track.
        const double separation_deg =
            astro::angular_separation(sun.ra_rad, sun.dec_rad, moon.ra_rad, moon.dec_rad) * astro::radians_to_degrees;
        // Adding two diameters and dividing by 7200 gives the sum of the two radii in degrees.
        // Diameters of 1920 and 1860 arcseconds give 3780 / 7200 = 0.525 degrees.
        const double radii_deg = (astro::apparent_diameter_arcsec(astro::object_sun, sun.delta, 0.0) +
                                  astro::apparent_diameter_arcsec(astro::object_moon, 0.0, shared.moon_semidiameter_rad)) /
                                 arcsec_diameter_per_degree_radius;
        // Touching discs already count as overlapping, so a partial eclipse gets the black disc
        // too.
        if (separation_deg <= radii_deg) return pm::CLR_BLACK;
    }
    return o.sky_colour;
}

// Paints in layers: the whole disc first, then its outline, then the lit part on top. Expects the
// unit arc parameters and the mix that draw_body has set.
void draw_moon(pm::PresentationSpace& ps, const ChartGeometry& g, const PlotRequest& request,
               const SolarSystemPlotOptions& o, const astro::SolarSystemTable& shared,
               const astro::SolarSystemRow& moon, Point at, int r) {
    ps.set_colour(moon_disc_colour(o, shared, moon));
    // One move serves both arcs, since each is drawn about the current position and leaves it at
    // the centre.
    ps.move(at);
    ps.full_arc(pm::DRO_FILL, pm::make_fixed(r));
    ps.set_colour(pm::CLR_DARKGRAY);
    ps.full_arc(pm::DRO_OUTLINE, pm::make_fixed(r));
    // Written as a negated comparison so that a fraction that is not a number also ends here,
    // leaving just the outlined dark disc.
    if (!(shared.moon_illuminated_fraction > moon_lit_part_min_fraction)) return;
    // The bright limb faces the Sun as the chart shows it (mirrored, inverted or horizon
    // charts included); the middle of the lit half circle lies at window angle chi + 90.
    const astro::SolarSystemRow& sun = shared.rows[astro::object_sun];
    const double position_angle = bright_limb_position_angle_rad(moon.ra_rad, moon.dec_rad, sun.ra_rad, sun.dec_rad);
    // The quarter turn is taken off because the lit half's middle lies at chi + 90: a limb
    // direction of 120 degrees gives chi = 30, which puts the middle back at 120.
    const double chi_deg = chart_direction_deg(g, request.reductions, moon.ra_rad, moon.dec_rad, position_angle) - 90.0;
    ps.set_colour(pm::CLR_YELLOW);
    fill_moon_lit_part(ps, at, r, shared.moon_illuminated_fraction, chi_deg);
}

void draw_disc(pm::PresentationSpace& ps, int object, const BodyAppearance& look, Point at, int r) {
    ps.set_colour(look.disc);
    ps.move(at);
    ps.full_arc(pm::DRO_FILL, pm::make_fixed(r));
    if (look.has_outline) {
        ps.set_colour(look.outline);
        ps.full_arc(pm::DRO_OUTLINE, pm::make_fixed(r));
    }
    // The ring line follows the radius and overshoots the disc by 2 pels on each side: with r = 5
    // it runs from x - 7 to x + 7. It is drawn after the fill so that it stays visible across the
    // disc.
    if (object == astro::object_saturn) {
        ps.set_colour(pm::CLR_BROWN);
        ps.move({at.x - r - 2, at.y + 2});
        ps.line({at.x + r + 2, at.y - 2});
    } else if (object == astro::object_jupiter) {
        // This mark has fixed offsets, so it keeps its size and place near the centre however
        // large the disc becomes.
        ps.set_colour(pm::CLR_DARKRED);
        ps.move({at.x + 1, at.y - 1});
        ps.line({at.x + 3, at.y - 1});
    }
}

// Undoes the mix, arc parameters and font that draw_body changed, so later drawing does not
// inherit exclusive-or or the label font. The colour is deliberately not restored.
void finish_body(pm::PresentationSpace& ps) {
    ps.set_mix(pm::FM_DEFAULT);
    ps.set_arc_params(pm::ArcParams{});
    ps.set_char_set(chart_char_set);
}

}  // namespace

BodyAppearance body_appearance(int object) {
    return is_body(object) ? appearances[static_cast<std::size_t>(object)] : plain_marker;
}

// Scales the angular radius by pels per radian, then applies the limits. With a semidiameter of
// 0.00465 rad and a chart 1000 pels wide, a field of 0.5 rad gives 9.3, so 9; a field of 1 rad
// gives 4.65, rounded to 5 and raised to the Sun's minimum of 7.
int body_radius_px(const ChartGeometry& g, const astro::SolarSystemTable& shared, int object, double delta) {
    if (!is_body(object)) return plain_marker.min_radius_px;
    const double width = g.chart_right - g.chart_left;
    double radius_rad = 0.0;
    if (object == astro::object_sun)
        radius_rad = shared.sun_semidiameter_rad;
    else if (object == astro::object_moon)
        radius_rad = shared.moon_semidiameter_rad;
    else
        radius_rad = astro::apparent_diameter_arcsec(object, delta, 0.0) / arcsec_diameter_per_degree_radius *
                     astro::degrees_to_radians;
    double r = radius_rad / g.field_size * width;
    // A field size of zero, for example, gives an infinite or undefined quotient. It becomes 0 and
    // so ends as the minimum radius, not the largest one; clamp alone would let a NaN through to
    // the integer conversion.
    if (!std::isfinite(r)) r = 0.0;
    // Clamped while still a double, so the conversion to int cannot overflow on a very small
    // field.
    r = std::clamp(r, 0.0, static_cast<double>(max_body_radius_px));
    return std::max(astro::round_to_integer(r), body_appearance(object).min_radius_px);
}

bool body_name_written(bool planet_names, int point_number) {
    // Names therefore appear at points 1, 10, 20 and so on. The lower bound of 2 keeps negative
    // multiples of 10 out.
    return planet_names && (point_number == 0 || point_number == 1 || (point_number >= 2 && point_number % 10 == 0));
}

int draw_body(pm::PresentationSpace& ps, const ChartGeometry& g, const PlotRequest& request,
              const SolarSystemPlotOptions& o, const astro::SolarSystemTable& shared, int object,
              int point_number, std::string_view label, const astro::SolarSystemRow& row,
              BodyPixelPositions& pixels) {
    // Tested before any state is touched, so this return needs no clean-up.
    if (!std::isfinite(row.ra_rad) || !std::isfinite(row.dec_rad)) return 0;
    // The label font must be selected before the metrics are read, because h places the names and
    // numbers written in it.
    ps.set_char_set(body_label_font_id);
    const int h = ps.font_metrics().max_baseline_extent;
    const bool plain = !is_body(object);
    const BodyAppearance look = body_appearance(object);
    const int r = body_radius_px(g, shared, object, row.delta);

    // Visibility: within the visible distance (less a margin during animations).
    const bool animating = request.animating();
    double limit = visible_distance_and_scale(g).visible_distance;
    if (animating) limit -= g.field_size * animation_edge_fraction;
    double lon = row.ra_rad;
    double lat = row.dec_rad;
    // The projection works in the chart's own coordinates, so on altitude-azimuth charts the
    // equatorial position is converted first; the row itself is left unchanged.
    if (g.alt_az_mode) {
        const SkyPoint horizontal = epoch_to_horizontal(request.reductions, row.ra_rad, row.dec_rad);
        lon = horizontal.lon;
        lat = horizontal.lat;
    }
    double distance = 0.0;
    const ChartPoint p = project_prepared(prepare_chart_projection(g, g.alt_az_mode), lon, lat, limit, &distance);
    // Distance alone bounds the other charts; rectangular and horizon charts also need the
    // rectangle test, as a point within the distance can still fall outside the frame.
    if (!p.inside ||
        ((g.rectangular_chart || g.horizon_chart) &&
         (p.x < g.chart_left || p.x > g.chart_right || p.y < g.chart_bottom || p.y > g.chart_top))) {
        // Only the font has changed by now, so it is all that needs restoring. The pixel entry is
        // not touched and keeps the place where the body was last drawn.
        ps.set_char_set(chart_char_set);
        return 0;
    }
    // With a visible distance of 0.5 and a field of 1, an animation draws bodies out to 0.475 but
    // labels them only to about 0.398.
    const bool labels = !animating || distance <= limit - g.field_size * animation_label_fraction;
    const Point at{p.x, p.y};

    ps.set_mix(o.invert_overlay_colour ? pm::FM_XOR : pm::FM_OVERPAINT);
    ps.set_background_mix(pm::BM_LEAVEALONE);
    ps.set_line_type(pm::LINETYPE_DEFAULT);
    // The full_arc multiplier equals the radius in pels only with unit arc parameters; values left
    // by a star's filled circle would enlarge the disc.
    ps.set_arc_params(pm::ArcParams{});

    char number[16];
    std::snprintf(number, sizeof number, "%d", point_number);
    if (plain) {
        // The current colour: the caller's (an element file's colour).
        ps.move(at);
        ps.full_arc(pm::DRO_FILL, pm::make_fixed(r));
        if (labels && body_name_written(o.planet_names, point_number) && !label.empty())
            ps.char_string_at({at.x + 4, at.y - 10}, label);
        // The number does not depend on planet_names, so track points stay numbered when names are
        // switched off.
        if (labels && point_number >= 1) ps.char_string_at({at.x + 4, at.y + 4}, number);
    } else {
        if (object == astro::object_moon)
            draw_moon(ps, g, request, o, shared, row, at, r);
        else
            draw_disc(ps, object, look, at, r);
        // Needed after the disc, whose drawing leaves its own last colour selected, such as
        // Saturn's ring or the Moon's lit part.
        ps.set_colour(look.text);
        if (labels && body_name_written(o.planet_names, point_number))
            ps.char_string_at(name_position(object, at, r, h), astro::solar_system_object_name(object));
        if (labels && point_number >= 1) ps.char_string_at({at.x, at.y - h - r}, number);
    }
    // Objects 0 and 11 share one slot, so among several plain markers the last one drawn wins.
    const std::size_t slot = static_cast<std::size_t>(plain ? plain_marker_body : object);
    pixels.at[slot] = at;
    pixels.drawn[slot] = true;
    finish_body(ps);
    return 1;
}

astro::SolarSystemTable plot_solar_system(pm::PresentationSpace& ps, const ChartGeometry& g,
                                          const PlotRequest& request, const SolarSystemPlotOptions& o,
                                          const astro::SolarSystemInputs& inputs,
                                          astro::SolarSystemTable previous, BodyPixelPositions& pixels) {
    // The whole table is computed before anything is drawn, because the Moon's colour and phase
    // read the Sun's row.
    astro::SolarSystemTable table = astro::compute_solar_system(inputs, std::move(previous));
    // Ascending order matters: the Moon, number 10, comes last, so its disc covers the Sun or a
    // planet behind it.
    for (int object = astro::first_body_object; object <= astro::last_body_object; ++object) {
        if (!inputs.included[static_cast<std::size_t>(object)]) continue;
        astro::SolarSystemRow& row = table.rows[static_cast<std::size_t>(object)];
        row.visible = false;
        // Skips instead of leaving the loop, so the included bodies remaining after a stop still
        // get their visible flag cleared.
        if (!request.continues()) continue;
        if (object == astro::object_pluto && row.delta > pluto_limit_delta) continue;
        row.visible = draw_body(ps, g, request, o, table, object, 0, {}, row, pixels) != 0;
    }
    return table;
}

EphemerisTrackResult plot_ephemeris_track(pm::PresentationSpace& ps, ChartGeometry& g, const PlotRequest& request,
                                          const SolarSystemPlotOptions& o, astro::SolarSystemTable& table,
                                          const astro::EphemerisTrackInputs& track, std::string_view label,
                                          BodyPixelPositions& pixels) {
    EphemerisTrackResult result;
    const astro::EphemerisTrack points = astro::ephemeris_track_positions(track);
    const int object = track.object;
    // Read before the loop, while the presentation space still holds the caller's colour; the line
    // and marker drawing that follows may change it.
    const pm::ColourIndex line_colour = is_body(object) ? body_appearance(object).disc : ps.colour();
    const bool moon = object == astro::object_moon;
    const bool sun = object == astro::object_sun;
    const astro::EphemerisTrackPoint* previous = nullptr;
    for (const astro::EphemerisTrackPoint& point : points.points) {
        if (!request.continues()) break;
        // The shared values of this instant for the Sun's and the Moon's points.
        astro::SolarSystemTable shared = table;
        // A Sun track needs the semidiameter for its disc size; a Moon track needs the Sun's row
        // for the phase and the overlap test. The changes go into a copy, so the chart's table
        // keeps its own values.
        if (sun || moon) {
            shared.rows[astro::object_sun] = point.body.sun_row;
            shared.sun_semidiameter_rad = point.body.sun_semidiameter_rad;
        }
        if (moon) {
            shared.moon_semidiameter_rad = point.body.moon_semidiameter_rad;
            shared.moon_illuminated_fraction = point.body.moon_illuminated_fraction;
        }
        // The line is drawn before the point, so the new disc or marker covers the line's end.
        if (previous != nullptr && point.joined_to_previous) {
            // The moon line in its outline colour (its disc has the sky's colour).
            ps.set_colour(moon ? pm::CLR_DARKGRAY : line_colour);
            ps.set_line_type(pm::LINETYPE_DEFAULT);
            draw_sky_line(ps, g, request, previous->body.row.ra_rad, previous->body.row.dec_rad,
                          point.body.row.ra_rad, point.body.row.dec_rad);
        }
        // draw_body paints plain markers in the current colour, so it is set again here for each
        // point, after the joining line.
        if (!is_body(object)) ps.set_colour(line_colour);
        result.last_visible =
            draw_body(ps, g, request, o, shared, object, point.point_number, label, point.body.row, pixels) != 0;
        // Counts points off the chart as well; only last_visible tells whether the latest one was
        // drawn.
        ++result.points_drawn;
        // The pointer stays valid because the points container lives through the function and is
        // not modified.
        previous = &point;
    }
    result.invalid_numbers = points.invalid_numbers;
    // The tracked body's row holds the last point; the Sun's row stays the chart's own (the
    // Moon's phase and the eclipse look read it).
    if (previous != nullptr && is_body(object) && !sun) {
        astro::SolarSystemRow& row = table.rows[static_cast<std::size_t>(object)];
        row = previous->body.row;
        // Set after the row is copied, since the assignment overwrites the flag. A track stopped
        // before its first point leaves the table untouched.
        row.visible = result.last_visible;
    }
    return result;
}

}  // namespace vespra::chart
