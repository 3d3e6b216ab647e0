/*
 * Walks a table of text lines once, keeping a current colour and equinox that its commands change
 * for the lines after them, and draws polylines and constellation names from the rest. The main
 * loop dispatches on the command letter; a block of points is consumed by the interpreter, which
 * hands back the index at which the loop resumes. Names go straight to the presentation space, and
 * their ink boxes are reported to the request's label placement, if it has one, so this must run
 * before the queued labels are placed.
 */
#include "chart/line_table_drawing.h"

#include "chart/label_placement.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <vector>

#include "astro/constants.h"
#include "astro/julian_day.h"
#include "astro/numeric.h"
#include "astro/precession.h"
#include "catalog/constellations.h"
#include "catalog/national_names.h"
#include "chart/chart_fonts.h"
#include "chart/projection.h"

namespace vespra::chart {

namespace {

using astro::two_pi;

bool is_separator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n'; }

// The numbers of a text separated by blanks and commas, at most `max_count`; a token that
// is not a number reads as 0.
std::vector<double> read_numbers(std::string_view text, std::size_t max_count) {
    // A run of separators counts as one, so "1,,2" gives two numbers, not three, and a blank text
    // gives an empty list.
    std::vector<double> out;
    std::size_t i = 0;
    while (i < text.size() && out.size() < max_count) {
        while (i < text.size() && is_separator(text[i])) ++i;
        if (i >= text.size()) break;
        std::size_t end = i;
        while (end < text.size() && !is_separator(text[end])) ++end;
        const char* first = text.data() + i;
        if (*first == '+') ++first;  // from_chars takes no plus sign
        double value = 0.0;
        const auto result = std::from_chars(first, text.data() + end, value);
        // Only the start of a token has to be numeric: "12h" reads as 12. A value outside the
        // range of double reads as 0.
        out.push_back(result.ec == std::errc() ? value : 0.0);
        i = end;
    }
    return out;
}

double read_number(std::string_view text) {
    const std::vector<double> v = read_numbers(text, 1);
    return v.empty() ? 0.0 : v[0];
}

// The arguments of a command line: from the fourth character on.
std::string_view arguments_of(std::string_view line) {
    return line.size() > 3 ? line.substr(3) : std::string_view{};
}

// A line that ends a block of "@D" points.
bool ends_point_block(const char* line) {
    return line[0] == '\0' || line[0] == '\n' || line[0] == ' ' || line[0] == '@';
}

struct NameFont {
    int char_width = 0;   // average character width, pels
    int line_height = 0;  // maximum baseline extent, pels
};

// Fields of 180 degrees and more take size_10, narrower ones size_12. The metrics are read after
// the font is selected, so they describe the font really in use, even when creating the wanted one
// failed.
NameFont select_name_font(pm::PresentationSpace& ps, double field_size) {
    constexpr int size_10 = 1;
    constexpr int size_12 = 2;
    const int size = field_size >= astro::pi ? size_10 : size_12;
    if (create_chart_font(ps, chart_font_constellations, font_face_helv, size, pm::FATTR_SEL_BOLD))
        ps.set_char_set(chart_font_constellations);
    const pm::FontMetrics m = ps.font_metrics();
    return {m.average_char_width, m.max_baseline_extent};
}

// Holds what one table's commands change, plus the projection and visible distance, which are
// prepared once in the constructor and reused for every name. The geometry must therefore keep its
// projection settings while the table is drawn.
class LineTableInterpreter {
public:
    LineTableInterpreter(pm::PresentationSpace& ps, ChartGeometry& g, const PlotRequest& request,
                         const LineTableOptions& options)
        : ps_(ps), g_(g), request_(request), options_(options) {
        set_equinox(astro::jd_j2000);
        visible_ = visible_distance_and_scale(g).visible_distance;
        projection_ = prepare_chart_projection(g, g.alt_az_mode);
    }

    void set_colour(pm::ColourIndex colour) {
        colour_ = colour;
        ps_.set_colour(colour);
    }

    // Precession is skipped when the coordinates are already in the chart's epoch; otherwise its
    // coefficients are prepared here once, not for each point.
    void set_equinox(double jd) {
        precess_ = jd != request_.reductions.epoch_jd;
        if (precess_) to_epoch_ = astro::prepare_precession(jd, request_.reductions.epoch_jd);
    }

    // Draws the points of the block starting at entry i; returns the index of the line
    // that ended it.
    int draw_points(const LineTableText& table, int i) {
        // The negative value marks the start of a polyline: the first point is only remembered, so
        // three points give two segments.
        double previous_ra = -1.0;  // no previous point yet
        double previous_dec = 0.0;
        for (; i < table.entry_count && request_.continues(); ++i) {
            const char* line = table.lines[i];
            if (ends_point_block(line)) break;
            const std::vector<double> v = read_numbers(line, 2);
            double ra = (v.size() > 0 ? v[0] : 0.0) * astro::hours_to_radians;
            double dec = (v.size() > 1 ? v[1] : 0.0) * astro::degrees_to_radians;
            if (precess_) astro::precess_prepared(to_epoch_, ra, dec);
            if (previous_ra >= 0.0) draw_sky_line(ps_, g_, request_, previous_ra, previous_dec, ra, dec);
            previous_ra = ra;
            previous_dec = dec;
        }
        // The ending line is not consumed, because it may itself be a command that the main loop
        // has to interpret.
        return i;
    }

    void write_name(std::string_view arguments, const NameFont& font) {
        const std::vector<double> v = read_numbers(arguments, 5);
        // An entry with fewer than five numbers is dropped whole, without drawing at a position
        // made of zeros.
        if (v.size() < 5) return;
        const int n = static_cast<int>(v[0]);
        const double r1 = v[1] * astro::hours_to_radians;
        const double r2 = v[2] * astro::hours_to_radians;
        const double ra = name_box_middle_ra(r1, r2);
        const double dec = 0.5 * (v[3] + v[4]) * astro::degrees_to_radians;
        double distance = 0.0;
        ChartPoint p;
        if (g_.alt_az_mode) {
            const SkyPoint h = epoch_to_horizontal(request_.reductions, ra, dec);
            p = project_prepared(projection_, h.lon, h.lat, visible_, &distance);
        } else {
            p = project_prepared(projection_, ra, dec, visible_, &distance);
        }
        if (!p.inside) return;
        if (p.x < g_.chart_left || p.x > g_.chart_right || p.y < g_.chart_bottom || p.y > g_.chart_top)
            return;
        const bool animating = request_.animating();
        // While animating, a name must also keep a margin from the edge of the visible field,
        // wider for full names than for abbreviations: with a field of 66 degrees, 5.5 against 3
        // degrees.
        if (options_.constellation_abbreviations &&
            (!animating || distance <= visible_ - g_.field_size / 22.0)) {
            const std::string_view text = catalog::constellation_abbreviation(n);
            ps_.set_colour(pm::CLR_DARKCYAN);
            // The abbreviation goes half a line above the position and the full name half a line
            // below it, so with both options on their baselines are one line apart.
            write_centred(text, p.x, p.y + font.line_height / 2, font);
        }
        if (options_.constellation_full_names &&
            (!animating || distance <= visible_ - g_.field_size / 12.0)) {
            std::optional<std::string> national;
            if (options_.names_files != nullptr)
                national = catalog::read_national_name(*options_.names_files, n);
            const std::string text =
                national ? *national : std::string(catalog::constellation_latin_name(n));
            ps_.set_colour(pm::CLR_DARKGREEN);
            write_centred(text, p.x, p.y - font.line_height / 2, font);
        }
        // Names have colours of their own, so the table's line colour is put back for the
        // polylines that follow.
        ps_.set_colour(colour_);
    }

private:
    // Constellation names always draw; later star and deep-sky labels keep clear of them.
    void write_centred(std::string_view text, int x, int y, const NameFont& font) {
        // The width is estimated from the average character width, so centring is approximate in a
        // proportional font: 10 characters of 8 pels start 40 pels left of x.
        const int length = static_cast<int>(text.size());
        const pm::Point at{x - length * font.char_width / 2, y};
        ps_.char_string_at(at, text);
        if (request_.labels != nullptr)
            if (const std::optional<pm::Rect> box = ps_.text_box(at, text)) request_.labels->occupy(*box);
    }

    pm::PresentationSpace& ps_;
    ChartGeometry& g_;
    const PlotRequest& request_;
    const LineTableOptions& options_;
    pm::ColourIndex colour_ = pm::CLR_DARKRED;
    bool precess_ = false;
    astro::PrecessionState to_epoch_{};
    double visible_ = 0.0;
    ChartProjection projection_{};
};

}  // namespace

// The order of the bounds matters: 1 h and 23 h give a width of -22 h, which becomes 2 h, and a
// middle of 0 h, but 23 h and 1 h give a width of 22 h and a middle of 12 h.
double name_box_middle_ra(double r1_rad, double r2_rad) {
    double width = r1_rad - r2_rad;
    if (width < 0.0) width += two_pi;
    return astro::normalize_radians(r1_rad - width / 2.0);
}

void draw_line_table(pm::PresentationSpace& ps, ChartGeometry& g, const PlotRequest& request,
                     const LineTableText& table, bool lines_flag, bool progress_flag,
                     const LineTableOptions& options) {
    g.segments_drawn = 0;
    g.segment_refresh_every = options.suppress_interim_refresh ? refresh_never : refresh_every_line_table;
    LineTableInterpreter interpreter(ps, g, request, options);
    // Also sets the colour in ps, which the interpreter's initial colour_ alone would not do.
    interpreter.set_colour(pm::CLR_DARKRED);
    const bool names = options.constellation_full_names || options.constellation_abbreviations;
    NameFont font;
    if (names) font = select_name_font(ps, g.field_size);

    int i = 0;
    while (i < table.entry_count && request.continues()) {
        const char* line = table.lines[i];
        // Point lines skipped because lines_flag is off end up here too, since they do not begin
        // with "@".
        if (line[0] != '@' || line[1] == '\0') {
            ++i;
            continue;
        }
        const char command = static_cast<char>(std::toupper(static_cast<unsigned char>(line[1])));
        const std::string_view arguments = arguments_of(line);
        if (command == 'C') {
            interpreter.set_colour(static_cast<pm::ColourIndex>(read_number(arguments)));
        } else if (command == 'E') {
            interpreter.set_equinox(read_number(arguments));
        } else if (command == 'D' && lines_flag) {
            i = interpreter.draw_points(table, i + 1);
            // The index already stands on the line that ended the block; another step would lose a
            // command there.
            continue;
        } else if (command == 'A' && names) {
            interpreter.write_name(arguments, font);
            // Counts table entries, not names: a repaint follows only a name whose index in the
            // table is a multiple of 5.
            if (progress_flag && i % 5 == 0) request.repaint();
        }
        ++i;
    }
    // The names' font must not stay selected for later drawing; if the chart's default font cannot
    // be set, the system default takes its place.
    if (!ps.set_char_set(chart_font_default)) ps.set_char_set(pm::LCID_DEFAULT);
}

}  // namespace vespra::chart
