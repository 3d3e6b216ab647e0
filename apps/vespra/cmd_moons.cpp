// `vespra moons`: Jupiter's four large moons for a date, as the "Jupiter's Moons" window
// shows them: thirteen rows two hours apart from 0 h UT, each moon's distance from
// Jupiter in Jupiter radii (positive to the west), the row labels, the window title and
// an ASCII diagram.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "astro/julian_day.h"
#include "lookup/jupiter_moons.h"
#include "subcommand.h"

namespace vespra::app {
namespace {

constexpr const char* help_text = R"(Usage: vespra moons [DATE] [--json]

Jupiter's four large moons (Io, Europa, Ganymede, Callisto) on DATE (YYYY-MM-DD,
today in UT when left out): thirteen rows from 0 h UT to 0 h UT of the next day, two
hours apart. For each row: the hour, each moon's distance X from Jupiter along its
equator in Jupiter radii (positive to the west, left on the diagram), the row label
(for each moon from west to east "s" when its angle u lies between 90 and 270
degrees, otherwise "i") and a diagram: Jupiter is "O" in the middle, each moon its
number 1..4 at one column per Jupiter radius, west to the left; "*" marks moons that
share a column.

Options:
  --json    the rows as JSON (hours, Julian day, u in degrees and X of each moon, label)
  --help    show this text

Example:
  vespra moons 2024-01-07

Exit status: 0 success, 2 bad usage or input (with a message on stderr).
)";

// Columns of the diagram on each side of Jupiter: Callisto reaches 26.4 radii.
constexpr int diagram_half_width = 28;

bool parse_date(std::string_view text, int& year, int& month, int& day) {
    std::string s(text);
    int used = 0;
    const bool negative = !s.empty() && s.front() == '-';
    if (std::sscanf(s.c_str() + (negative ? 1 : 0), "%d-%d-%d%n", &year, &month, &day, &used) != 3) return false;
    if (static_cast<std::size_t>(used + (negative ? 1 : 0)) != s.size()) return false;
    if (negative) year = -year;
    return year != 0 && year >= -4713 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::string diagram(const lookup::JupiterMoonPositions& p) {
    std::string row(2 * diagram_half_width + 1, ' ');
    row[diagram_half_width] = 'O';
    for (int i = 0; i < lookup::jupiter_moon_count; ++i) {
        const long column = diagram_half_width - std::lround(p.x_radii[i]);
        if (column < 0 || column >= static_cast<long>(row.size())) continue;
        char& cell = row[static_cast<std::size_t>(column)];
        cell = (cell == ' ' || cell == 'O') ? static_cast<char>('1' + i) : '*';
    }
    return row;
}

int run_moons(int argc, char** argv) {
    bool json = false;
    std::string_view date_text;
    for (int i = 1; i < argc; ++i) {
        const std::string_view token = argv[i];
        if (token == "--help") {
            std::fputs(help_text, stdout);
            return exit_ok;
        }
        if (token == "--json") {
            json = true;
        } else if (token.size() > 1 && token.front() == '-' && !(token[1] >= '0' && token[1] <= '9')) {
            std::fprintf(stderr, "vespra moons: unknown option '%s'\n", argv[i]);
            return exit_usage;
        } else if (date_text.empty()) {
            date_text = token;
        } else {
            std::fprintf(stderr, "vespra moons: only one date may be given\n");
            return exit_usage;
        }
    }
    int year = 0, month = 0, day = 0;
    if (date_text.empty()) {
        const auto seconds = std::chrono::duration_cast<std::chrono::duration<double>>(
            std::chrono::system_clock::now().time_since_epoch());
        const astro::DateTime today = astro::date_from_julian_day(2440587.5 + seconds.count() / 86400.0);
        year = static_cast<int>(today.year);
        month = static_cast<int>(today.month);
        day = static_cast<int>(today.day);
    } else if (!parse_date(date_text, year, month, day)) {
        std::fprintf(stderr, "vespra moons: '%.*s' is not a date YYYY-MM-DD\n", static_cast<int>(date_text.size()),
                     date_text.data());
        return exit_usage;
    }

    const std::vector<lookup::JupiterMoonsRow> rows = lookup::jupiter_moons_table(year, month, day);
    const std::string title = lookup::jupiter_moons_title(rows.front().jd);
    if (json) {
        std::printf("{\"title\": \"%s\", \"rows\": [", title.c_str());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const lookup::JupiterMoonsRow& row = rows[r];
            std::printf("%s\n  {\"hours_ut\": %.0f, \"jd\": %.6f, \"label\": \"%s\", \"moons\": [", r ? "," : "",
                        row.hours_ut, row.jd, row.label.c_str());
            for (int i = 0; i < lookup::jupiter_moon_count; ++i)
                std::printf("%s{\"name\": \"%s\", \"u_deg\": %.4f, \"x_radii\": %.4f}", i ? ", " : "",
                            lookup::jupiter_moon_name(i), row.positions.u_deg[i], row.positions.x_radii[i]);
            std::printf("]}");
        }
        std::printf("\n]}\n");
        return exit_ok;
    }
    std::printf("%s\n\n", title.c_str());
    std::printf("UT  %8s %8s %8s %8s  label   %-*s\n", "Io", "Europa", "Ganymede", "Callisto",
                2 * diagram_half_width + 1, "West                        South                       East");
    for (const lookup::JupiterMoonsRow& row : rows) {
        std::printf("%2.0f  %+8.2f %+8.2f %+8.2f %+8.2f  %s  |%s|\n", row.hours_ut, row.positions.x_radii[0],
                    row.positions.x_radii[1], row.positions.x_radii[2], row.positions.x_radii[3], row.label.c_str(),
                    diagram(row.positions).c_str());
    }
    std::printf("\n1 Io  2 Europa  3 Ganymede  4 Callisto  O Jupiter (X in Jupiter radii, west positive)\n");
    return exit_ok;
}

const SubcommandRegistrar registrar{{"moons", "Jupiter's four large moons for a date", &run_moons}};

}  // namespace
}  // namespace vespra::app
