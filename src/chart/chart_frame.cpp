/*
 * Paints the sky area of a chart and the marks that orient it. One entry point serves the zenith
 * and region charts, the other the horizon views; both fill the area first, so that the later
 * marks lie on top of it, and both write mode flags into the shared geometry besides reading its
 * layout. The presentation space carries colour, line type and current position from call to call,
 * so the order of the calls decides how each piece looks.
 */
#include "chart/chart_frame.h"

#include <array>

#include "chart/chart_fonts.h"
#include "chart/projection.h"

namespace vespra::chart {

namespace {

using pm::Point;

struct HorizonLabelRow {
    std::uint16_t kind;
    HorizonLabels labels;
};

// The first row is also the fallback for other kinds. A hex digit right after \xF8 would be taken
// into the escape, so only a space or the closing quote follows it.
constexpr std::array<HorizonLabelRow, 4> horizon_label_table = {{
    {kind_horizon_north, {"North", "   0\xF8", "West ", "270\xF8 ", "East ", " 90\xF8 "}},
    {kind_horizon_east, {"East ", " 90\xF8 ", "North", "  0\xF8 ", "South", "180\xF8 "}},
    {kind_horizon_south, {"South", "180\xF8 ", "East ", " 90\xF8 ", "West ", "270\xF8 "}},
    {kind_horizon_west, {"West ", " 270\xF8", "South", "180\xF8 ", "North", "  0\xF8 "}},
}};

// Fills the box between two corners with `fill` and outlines it with `outline`.
void filled_box(pm::PresentationSpace& ps, Point from, Point to, pm::ColourIndex fill,
                pm::ColourIndex outline) {
    // One move serves both boxes, which relies on box() leaving the current position where it was.
    // The outline comes second so that the fill does not cover it.
    ps.move(from);
    ps.set_colour(fill);
    ps.box(pm::DRO_FILL, to);
    ps.set_colour(outline);
    ps.box(pm::DRO_OUTLINE, to);
}

// The chart circle of radius chart_width/2 about `centre`, filled and outlined.
void filled_circle(pm::PresentationSpace& ps, const ChartGeometry& g, Point centre,
                   pm::Fixed multiplier, pm::ColourIndex fill, pm::ColourIndex outline) {
    ps.set_arc_params({g.chart_width / 2, g.chart_height / 2, 0, 0});
    ps.move(centre);
    ps.set_colour(fill);
    ps.full_arc(pm::DRO_FILL, multiplier);
    ps.set_colour(outline);
    ps.full_arc(pm::DRO_OUTLINE, multiplier);
}

void line(pm::PresentationSpace& ps, Point from, Point to) {
    ps.move(from);
    ps.line(to);
}

void text_at(pm::PresentationSpace& ps, Point at, std::string_view text) {
    ps.move(at);
    ps.char_string(text);
}

void select_default_font(pm::PresentationSpace& ps) {
    // A font that could not be made cannot be selected; the texts then use the default character
    // set.
    if (!ps.set_char_set(chart_font_default)) ps.set_char_set(pm::LCID_DEFAULT);
}

}  // namespace

CompassLetters compass_letters(bool chart_inverted, bool chart_unmirrored) {
    CompassLetters c;
    c.top = chart_inverted ? "S" : "N";
    c.bottom = chart_inverted ? "N" : "S";
    c.left = chart_unmirrored ? "E" : "W";
    c.right = chart_unmirrored ? "W" : "E";
    return c;
}

HorizonLabels horizon_labels(std::uint16_t chart_kind) {
    for (const HorizonLabelRow& row : horizon_label_table)
        if (row.kind == chart_kind) return row.labels;
    return horizon_label_table[0].labels;
}

void draw_frame(pm::PresentationSpace& ps, ChartGeometry& g, const WindowRect& window,
                pm::Fixed multiplier, std::uint16_t chart_kind, const FrameOptions& options) {
    // alt_az_mode is left alone here, since a region can also be laid out in horizontal
    // coordinates.
    g.half_disc_frame = false;
    g.horizon_chart = false;
    ps.set_line_type(pm::LINETYPE_DEFAULT);
    select_default_font(ps);

    if (g.rectangular_chart) {
        // A borderless chart still gets its outline, but in the sky colour, so it cannot be told
        // from the fill.
        const bool borderless = chart_kind == kind_region_x_size || chart_kind == kind_zenith_x_size;
        filled_box(ps, {g.chart_left - 1, g.chart_bottom + 1}, {g.chart_right, g.chart_top},
                   options.sky_colour, borderless ? options.sky_colour : pm::CLR_PALEGRAY);
    } else {
        filled_circle(ps, g, {g.centre_x, g.centre_y}, multiplier, options.sky_colour,
                      pm::CLR_PALEGRAY);
    }

    const bool region = is_region_kind(chart_kind);
    if (options.cross_wire) {
        ps.set_colour(pm::CLR_DARKCYAN);
        ps.set_background_colour(options.background_colour);
        ps.set_background_mix(pm::BM_LEAVEALONE);
        if (region) {
            ps.set_line_type(pm::LINETYPE_SHORTDASH);
            line(ps, {g.chart_left, g.centre_y}, {g.chart_right, g.centre_y});
            line(ps, {g.centre_x, g.chart_bottom}, {g.centre_x, g.chart_top});
            ps.set_line_type(pm::LINETYPE_DEFAULT);
        } else {
            line(ps, {g.centre_x - 3, g.centre_y}, {g.centre_x + 3, g.centre_y});
            line(ps, {g.centre_x, g.centre_y - 3}, {g.centre_x, g.centre_y + 3});
        }
    }
    if (options.cross_wire && !region) {
        const CompassLetters letters = compass_letters(options.chart_inverted, options.chart_unmirrored);
        // A full X size zenith chart takes its square from the window's width and can reach past
        // the window's top and bottom, so its upper and lower letters are placed from half the
        // window's height: with a window 400 high and centre_y 200, at y 390 and 3.
        const int h = (window.top - window.bottom) / 2;
        const bool zenith_x = chart_kind == kind_zenith_x_size;
        ps.set_colour(pm::CLR_PALEGRAY);
        text_at(ps, {g.centre_x - 4, zenith_x ? g.centre_y + h - 10 : g.chart_top - 12}, letters.top);
        text_at(ps, {g.centre_x - 4, zenith_x ? g.centre_y - h + 3 : g.chart_bottom + 4}, letters.bottom);
        text_at(ps, {g.chart_left + 4, g.centre_y - 4}, letters.left);
        text_at(ps, {g.chart_right - 15, g.centre_y - 4}, letters.right);
    }
    ps.set_colour(pm::CLR_WHITE);
}

void draw_horizon_frame(pm::PresentationSpace& ps, ChartGeometry& g, const WindowRect& window,
                        pm::Fixed multiplier, std::uint16_t chart_kind,
                        const FrameOptions& options, bool first_frame) {
    ps.set_line_type(pm::LINETYPE_DEFAULT);
    select_default_font(ps);
    // This comes before the drawing because the layout read below is the changed one; later frames
    // of the same chart find it already applied.
    if (first_frame) apply_horizon_half_disc(g);
    g.half_disc_frame = false;
    g.alt_az_mode = true;
    g.horizon_chart = true;

    if (g.rectangular_chart) {
        filled_box(ps, {g.chart_left, g.chart_bottom + 1}, {g.chart_right, g.chart_top},
                   options.sky_colour, pm::CLR_PALEGRAY);
    } else {
        g.half_disc_frame = true;
        filled_circle(ps, g, {g.centre_x, g.horizon_y}, multiplier, options.sky_colour,
                      pm::CLR_PALEGRAY);
        // The lower half of the circle disappears under the background.
        ps.move({window.left, window.bottom});
        ps.set_colour(options.background_colour);
        // The fill stops one row under the horizon, and window.right is exclusive: with right 640
        // and horizon_y 100 it covers x up to 639 and y up to 99. The compass labels lie in this
        // strip, so they have to be drawn after it.
        ps.box(pm::DRO_FILL, {window.right - 1, g.horizon_y - 1});
        // The horizon line with the tick of the view's direction (a rectangular chart's
        // box edge is its horizon).
        ps.set_colour(pm::CLR_PALEGRAY);
        line(ps, {g.chart_left, g.horizon_y}, {g.chart_right, g.horizon_y});
        line(ps, {g.centre_x, g.horizon_y}, {g.centre_x, g.horizon_y + 5});
    }
    ps.set_colour(pm::CLR_PALEGRAY);

    const HorizonLabels labels = horizon_labels(chart_kind);
    // With horizon_y 100 the names stand at y 88 and the degrees at 74. The outer labels are
    // placed from the window's edges, not the chart's.
    const int name_y = g.horizon_y - 12;
    const int degrees_y = g.horizon_y - 26;
    text_at(ps, {g.centre_x - 12, name_y}, labels.centre_name);
    text_at(ps, {g.centre_x - 12, degrees_y}, labels.centre_degrees);
    text_at(ps, {3, name_y}, labels.left_name);
    text_at(ps, {3, degrees_y}, labels.left_degrees);
    text_at(ps, {window.right - 38, name_y}, labels.right_name);
    text_at(ps, {window.right - 34, degrees_y}, labels.right_degrees);
    ps.set_colour(pm::CLR_WHITE);
}

}  // namespace vespra::chart
