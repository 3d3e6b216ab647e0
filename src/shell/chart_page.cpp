/*
 * Produces the words and the geometry of a printed chart page. One function writes the title,
 * another the seven observation lines, and the layout function sizes the chart and gives a
 * baseline for the title and for each of those lines. Text and layout share no data: they agree
 * only by line count and order, so a line added to one needs a baseline in the other. Nothing here
 * draws or keeps state.
 */
#include "shell/chart_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string_view>

#include "resources/string_table.h"

namespace vespra::shell {
namespace {

// An id without a string gives "", because building a std::string from a null pointer is
// undefined.
std::string text_of(int string_id) {
    const char* text = resources::load_string(string_id);
    return text != nullptr ? text : "";
}

// The first two numbers of a "degrees:minutes" or "degrees minutes" place text, as the
// observation checks read them; a missing part is "".
std::pair<std::string, std::string> first_two_parts(std::string_view text) {
    // Runs of separators count as one, so "52::05" gives "52" and "05"; a third part is dropped.
    std::vector<std::string> parts;
    std::string current;
    for (const char c : text) {
        if (c == ':' || c == ' ' || c == '\t') {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) parts.push_back(current);
    // Pads to two entries so that both indexes below exist even for an empty text.
    parts.resize(std::max<std::size_t>(parts.size(), 2));
    return {parts[0], parts[1]};
}

// "h:mm:ss" split into its three parts.
std::array<std::string, 3> hms_parts(std::string_view text) {
    // Unlike the splitter above, empty fields keep their place: "5::07" gives "5", "" and "07".
    std::array<std::string, 3> out;
    std::size_t part = 0;
    for (const char c : text) {
        if (c == ':') {
            // A third colon ends the scan before `part` can index past the array.
            if (++part > 2) break;
        } else {
            out[part].push_back(c);
        }
    }
    return out;
}

constexpr double degrees_per_radian = 180.0 / std::numbers::pi;

}  // namespace

std::string print_title_line(const ProgramState& s) {
    char buffer[160];
    // The angles are in radians; 15 degrees make one hour, so a centre_ra of pi prints as 12.00.
    // Byte F8 is the degree sign in code pages 437 and 850.
    std::snprintf(buffer, sizeof buffer, "VESPRA Sky chart for: R.A:%.2f Hours, Dec:%.2f\xF8, Field size:%.2f\xF8 ",
                  s.chart_geometry.centre_ra * degrees_per_radian / 15.0,
                  s.chart_geometry.centre_dec * degrees_per_radian,
                  s.chart_geometry.field_size * degrees_per_radian);
    return buffer;
}

std::vector<std::string> print_observation_lines(const ProgramState& s, const ObservationTexts& texts) {
    std::vector<std::string> lines;
    char buffer[256];
    lines.push_back(text_of(427) + "   " + s.city_name);
    // The temporary strings live until the call returns, which keeps their c_str() pointers valid.
    // Text beyond 255 bytes is cut off.
    std::snprintf(buffer, sizeof buffer, "%s%s %s %s %s, %s%s:%s:%s (%s%s min.)", text_of(425).c_str(),
                  std::string(weekday_name(s.obs_weekday)).c_str(), s.day_text.c_str(),
                  std::string(month_name(static_cast<int>(s.obs_month))).c_str(), s.year_text.c_str(),
                  text_of(426).c_str(), s.hour_text.c_str(), s.minute_text.c_str(), s.second_text.c_str(),
                  text_of(424).c_str(), s.dst_text.c_str());
    lines.push_back(buffer);
    const auto [lon_d, lon_m] = first_two_parts(s.longitude_text);
    const auto [lat_d, lat_m] = first_two_parts(s.latitude_text);
    // The lag is split like an angle: "1:30" prints as "1 h 30 m".
    const auto [lag_h, lag_m] = first_two_parts(s.time_lag_text);
    std::snprintf(buffer, sizeof buffer, "%s%s\xF8%s',%s%s\xF8%s' (%s%s h %s m)", text_of(429).c_str(), lon_d.c_str(),
                  lon_m.c_str(), text_of(430).c_str(), lat_d.c_str(), lat_m.c_str(), text_of(428).c_str(),
                  lag_h.c_str(), lag_m.c_str());
    lines.push_back(buffer);
    std::snprintf(buffer, sizeof buffer, "%s %s, %s%s", text_of(431).c_str(), s.epoch_name.c_str(),
                  text_of(432).c_str(), texts.julian_day_text.c_str());
    lines.push_back(buffer);
    const auto local = hms_parts(texts.local_sidereal_text);
    const auto greenwich = hms_parts(texts.greenwich_sidereal_text);
    std::snprintf(buffer, sizeof buffer, "%s : %s%s:%s:%s, %s%s:%s:%s ", text_of(435).c_str(), text_of(434).c_str(),
                  local[0].c_str(), local[1].c_str(), local[2].c_str(), text_of(433).c_str(), greenwich[0].c_str(),
                  greenwich[1].c_str(), greenwich[2].c_str());
    lines.push_back(buffer);
    std::snprintf(buffer, sizeof buffer, "%s%.0f meter", text_of(436).c_str(), s.height_m);
    lines.push_back(buffer);
    // The literal is split before "C" because C is a hex digit and would otherwise become part of
    // the escape.
    std::snprintf(buffer, sizeof buffer, "%s%.1f\xF8" "C, %s%.1f mbar", text_of(437).c_str(), s.temperature_c,
                  text_of(438).c_str(), s.pressure_mbar);
    lines.push_back(buffer);
    return lines;
}

// Heights grow upwards from the page's bottom edge.
PageLayout lay_out_chart_page(const PageMetrics& page, int width_pels, int height_pels) {
    PageLayout out;
    const double lh = page.line_height;
    out.title_baseline = page.page_height - lh;
    const double chart_top = page.page_height - 2.0 * lh;
    // Below the chart: two line heights to the first baseline, six more lines, one extra
    // line before the fourth, and the last line's descent.
    const double below = (2.0 + 6.0 + 1.0 + 1.0) * lh;
    // The lower limits of 1 here and below keep the scale positive and its divisors nonzero for
    // tiny pages or empty charts.
    const double room_height = std::max(chart_top - below, 1.0);
    const double w = std::max(width_pels, 1);
    const double h = std::max(height_pels, 1);
    const double room_width = std::max(page.page_width - page.left_margin, 1.0);
    // Metres per chart pel, the smaller of the two fits. Applying it through each axis's own
    // resolution keeps the chart's shape on printers whose pels are not square.
    const double scale = std::min(room_width / (page.x_pels_per_metre * w), room_height / (page.y_pels_per_metre * h));
    out.chart_width = std::round(page.x_pels_per_metre * w * scale);
    out.chart_height = std::round(page.y_pels_per_metre * h * scale);
    out.chart_left = 0.0;
    out.chart_bottom = chart_top - out.chart_height;
    double baseline = out.chart_bottom - 2.0 * lh;
    for (int line = 1; line <= 7; ++line) {
        // With lh 100 and chart_bottom 1000 the baselines are 800, 700, 600, then 400, 300, 200,
        // 100; the gap sets the epoch line apart from the place line.
        if (line == 4) baseline -= lh;
        out.line_baselines.push_back(baseline);
        baseline -= lh;
    }
    return out;
}

}  // namespace vespra::shell
