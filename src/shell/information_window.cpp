/*
 * Builds the table of observation lines and paints it into a bitmap that the dialog puts in its
 * client area. `InformationDialog::resized` calls `paint_information`, which asks
 * `information_lines` for texts and baselines and `information_text_colour` for a colour that
 * contrasts with the background. The program state and the observation texts are only read,
 * through references, so both must outlive the dialog, and each repaint shows their values at that
 * moment.
 */
#include "shell/information_window.h"

#include <cstdio>

#include "pm/gpi/presentation_space.h"
#include "resources/dialogs_furniture.h"
#include "resources/string_table.h"

namespace vespra::shell {

namespace {

constexpr char degree_sign = '\xF8';  // code page 850
constexpr int information_font = 1;
constexpr std::size_t place_field_chars = 28;

// A null result from `load_string` becomes an empty label, since building a std::string from a
// null pointer is undefined.
std::string label(int id) {
    const char* text = resources::load_string(id);
    return text != nullptr ? text : "";
}

// The parts of a "a:b" or "a:b:c" text as the observation code splits it; missing parts
// are empty.
std::vector<std::string> split_at_colons(const std::string& text, std::size_t parts) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Splits at most `parts - 1` times, so the last part keeps any further colons: "12:34:56" with
    // two parts gives "12" and "34:56".
    for (std::size_t i = 0; i + 1 < parts; ++i) {
        const std::size_t colon = text.find(':', start);
        if (colon == std::string::npos) break;
        out.push_back(text.substr(start, colon - start));
        start = colon + 1;
    }
    out.push_back(start <= text.size() ? text.substr(start) : std::string());
    // Brings a short result up to `parts` entries, which is what lets the callers index their
    // parts without checking.
    out.resize(parts);
    return out;
}

// `format` must hold exactly one double conversion; output past 63 characters is cut by snprintf.
std::string format_number(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

std::vector<InformationLine> information_lines(const ProgramState& state, const ObservationTexts& texts,
                                               int client_height) {
    // Integer division drops the remainder: a height of 448 gives p = 20 and a first baseline at
    // 404. The steps below add up to 18, so the last line lands at 404 - 360 = 44.
    const int p = (client_height - 48) / 20;
    const std::vector<std::string> local = split_at_colons(texts.local_sidereal_text, 3);
    const std::vector<std::string> greenwich = split_at_colons(texts.greenwich_sidereal_text, 3);
    const std::vector<std::string> longitude = split_at_colons(state.longitude_text, 2);
    const std::vector<std::string> latitude = split_at_colons(state.latitude_text, 2);
    const std::vector<std::string> time_lag = split_at_colons(state.time_lag_text, 2);
    const std::string degrees = std::string(1, degree_sign);
    std::string place = state.city_name;
    if (place.size() < place_field_chars) place.append(place_field_chars - place.size(), ' ');

    struct Row {
        int steps;  // pitches before the line (the first line: none)
        int x;
        std::string text;
    };
    const Row rows[] = {
        {0, 10, label(431) + " " + state.epoch_name},
        {1, 10, label(432) + texts.julian_day_text},
        {1, 10, label(435) + " :- "},
        {1, 20, label(434) + local[0] + ":" + local[1] + ":" + local[2]},
        {1, 20, label(433) + greenwich[0] + ":" + greenwich[1] + ":" + greenwich[2]},
        {2, 10, label(436) + format_number("%.0f m", state.height_m)},
        {1, 10, label(437) + format_number("%.1f", state.temperature_c) + degrees + "C"},
        {1, 10, label(438) + format_number("%.1f mbar", state.pressure_mbar)},
        {2, 10, label(425) + std::string(weekday_name(state.obs_weekday)) + " " + std::string(state.day_text.view()) +
                    " " + std::string(month_name(static_cast<int>(state.obs_month))) + " " +
                    std::string(state.year_text.view())},
        {1, 10, label(426) + std::string(state.hour_text.view()) + ":" + std::string(state.minute_text.view()) + ":" +
                    std::string(state.second_text.view()) + " "},
        {1, 10, label(424) + std::string(state.dst_text.view()) + " min."},
        {2, 10, label(429) + longitude[0] + degrees + longitude[1] + "'          "},
        {1, 10, label(430) + latitude[0] + degrees + latitude[1] + "'          "},
        {1, 10, label(428) + time_lag[0] + "h " + time_lag[1] + "m     "},
        {1, 10, label(427)},
        {1, 20, place},
    };
    std::vector<InformationLine> lines;
    int y = client_height - 24 - p;
    for (const Row& row : rows) {
        // `y` accumulates, so a row added or a step changed moves every row after it.
        y -= row.steps * p;
        lines.push_back({row.x, y, row.text});
    }
    return lines;
}

pm::ColourIndex information_text_colour(pm::ColourIndex background_colour) {
    switch (background_colour) {
    case pm::CLR_BLUE:
    case pm::CLR_RED:
    case pm::CLR_PINK:
    case pm::CLR_GREEN:
    case pm::CLR_CYAN:
    case pm::CLR_YELLOW:
    case pm::CLR_PALEGRAY:
    case pm::CLR_WHITE:
        return pm::CLR_BLACK;
    default:
        return pm::CLR_WHITE;
    }
}

pm::Bitmap paint_information(const ProgramState& state, const ObservationTexts& texts, int width, int height) {
    const pm::ColourIndex background = static_cast<pm::ColourIndex>(state.background_colour);
    pm::Bitmap bitmap(width, height, background);
    // An empty area has nothing to draw on, so the bitmap goes back before a presentation space is
    // made for it.
    if (width <= 0 || height <= 0) return bitmap;
    pm::PresentationSpace ps(bitmap);
    const bool font_made = ps.create_logical_font(information_font, {"System Monospaced", 10, 0});
    if (font_made) ps.set_char_set(information_font);

    // A dialog-style border: the dark button colour on the background.
    ps.set_colour(pm::CLR_DARKGRAY);
    ps.move({0, 0});
    ps.box(pm::DRO_OUTLINE, {width - 1, height - 1});

    ps.set_colour(information_text_colour(background));
    ps.set_background_colour(background);
    // Overpaint fills each character cell with the background colour; since the border is already
    // drawn, a line long enough to reach it covers it.
    ps.set_background_mix(pm::BM_OVERPAINT);
    for (const InformationLine& line : information_lines(state, texts, height))
        ps.char_string_at({line.x, line.baseline_y}, line.text);

    // Set 0 is the default font. It is selected before the logical font is deleted so that the
    // font is no longer in use.
    ps.set_char_set(0);
    if (font_made) ps.delete_logical_font(information_font);
    return bitmap;
}

// Painting needs the size of the area, so it is left to `resized`.
void InformationDialog::init(pm::Dialog&) {}

void InformationDialog::command(pm::Dialog& dialog, int id) {
    if (id == resources::information_help_button) {
        help_.show_panel(556);
        return;
    }
    // Both ways of closing report DID_OK, as there is nothing to cancel.
    if (id == pm::DID_OK || id == pm::DID_CANCEL) dialog.dismiss(pm::DID_OK);
}

void InformationDialog::resized(pm::Dialog& dialog, int id, int width, int height) {
    if (id != resources::information_area || width <= 0 || height <= 0) return;
    dialog.set_item_bitmap(id, paint_information(state_, texts_, width, height));
}

}  // namespace vespra::shell
