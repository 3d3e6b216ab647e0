// `vespra moons`: Jupiter's four large moons for a date, as the "Jupiter's Moons" window
// shows them: thirteen rows two hours apart from 0 h UT, each moon's distance from
// Jupiter in Jupiter radii (positive to the west), the row labels, the window title and
// an ASCII diagram.
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "astro/julian_day.h"
#include "lookup/jupiter_moons.h"
#include "shell/json_writer.h"
#include "shell/typed_values.h"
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
share a column. A moon within half a radius of Jupiter's centre (in front of the disc
or behind it) is shown in the column beside the "O" on its own side, so both show.

Options:
  --json    the rows as JSON (hours, Julian day, u in degrees and X of each moon, label)
  --help    show this text

Example:
  vespra moons 2024-01-07

Exit status: 0 success, 2 bad usage or input (with a message on stderr).
)";

// Columns of the diagram on each side of Jupiter: Callisto reaches 26.4 radii.
constexpr int diagram_half_width = 28;

// Builds one row of 57 columns, index 0 to 56, with Jupiter at index 28. West is positive in
// x_radii but lies to the left, so the rounded distance is subtracted: 5.9 rounds to 6 and gives
// column 22, -9.4 rounds to -9 and gives column 37.
std::string diagram(const lookup::JupiterMoonPositions& p) {
    std::string row(2 * diagram_half_width + 1, ' ');
    row[diagram_half_width] = 'O';
    for (int i = 0; i < lookup::jupiter_moon_count; ++i) {
        // lround takes halves away from zero, so 0.5 lands on column 27 by itself. With 0.4 the
        // result is 28, Jupiter's column, and the next step moves it to 27; -0.4 goes to 29
        // instead.
        long column = diagram_half_width - std::lround(p.x_radii[i]);
        // Jupiter's own column keeps its "O": the moon moves beside it, west to the left.
        if (column == diagram_half_width) column += p.x_radii[i] >= 0.0 ? -1 : 1;
        // A moon whose rounded distance is more than 28 on either side has no column and is left
        // out of the row.
        if (column < 0 || column >= static_cast<long>(row.size())) continue;
        char& cell = row[static_cast<std::size_t>(column)];
        // The first moon in a blank cell writes its number, 1 for index 0. A later one finds the
        // cell taken and writes the star, and a third leaves it a star. The "O" cannot be
        // overwritten, since no moon keeps that column.
        cell = cell == ' ' ? static_cast<char>('1' + i) : '*';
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
        // A dash followed by a digit is not treated as an option but as date text, so "-5" is
        // judged by read_date_time and not by this loop. A lone "-" goes the same way.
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
        // The default day is the one in UT, not the local one, so near midnight it can differ from
        // the calendar on the wall.
        const std::optional<double> now = shell::clock_julian_day_ut();
        if (!now) {
            std::fprintf(stderr, "vespra moons: the system clock cannot be read; give a date\n");
            return exit_usage;
        }
        const astro::DateTime today = astro::date_from_julian_day(*now);
        year = static_cast<int>(today.year);
        month = static_cast<int>(today.month);
        day = static_cast<int>(today.day);
    } else {
        // A value with a time of day is refused as well, because the table has its own fixed
        // hours. In that case the message has no reason appended, since error is read only when
        // the reading itself failed.
        const shell::Reading<shell::CalendarInstant> date = shell::read_date_time(date_text);
        if (!date || date->has_time) {
            std::fprintf(stderr, "vespra moons: '%.*s' is not a date YYYY-MM-DD%s%s\n",
                         static_cast<int>(date_text.size()), date_text.data(), date ? "" : ": ",
                         date ? "" : date.error.c_str());
            return exit_usage;
        }
        year = date->year;
        month = date->month;
        day = date->day;
    }

    const std::vector<lookup::JupiterMoonsRow> rows = lookup::jupiter_moons_table(year, month, day);
    // front() needs at least one row, so the title relies on the table not being empty.
    const std::string title = lookup::jupiter_moons_title(rows.front().jd);
    if (json) {
        std::printf("{\"title\": %s, \"rows\": [", shell::json_quoted(title).c_str());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const lookup::JupiterMoonsRow& row = rows[r];
            std::string moons;
            for (int i = 0; i < lookup::jupiter_moon_count; ++i) {
                shell::JsonObject moon;
                moon.string("name", lookup::jupiter_moon_name(i))
                    .number("u_deg", row.positions.u_deg[i], "%.4f")
                    .number("x_radii", row.positions.x_radii[i], "%.4f");
                // The separator goes before each moon but the first, which keeps the list valid
                // JSON without a trailing comma.
                moons += (i ? ", " : "") + moon.text();
            }
            shell::JsonObject line;
            line.number("hours_ut", row.hours_ut, "%.0f").number("jd", row.jd, "%.6f").string("label", row.label);
            std::string text = line.text();
            // Puts the moons array inside the finished object, just before its last character,
            // which must be the closing brace: {"a": 1} becomes {"a": 1, "moons": [...]}.
            text.insert(text.size() - 1, ", \"moons\": [" + moons + "]");
            std::printf("%s\n  %s", r ? "," : "", text.c_str());
        }
        std::printf("\n]}\n");
        return exit_ok;
    }
    std::printf("%s\n\n", title.c_str());
    std::printf("UT  %8s %8s %8s %8s  label   %-*s\n", "Io", "Europa", "Ganymede", "Callisto",
                2 * diagram_half_width + 1, "West                        South                       East");
    for (const lookup::JupiterMoonsRow& row : rows) {
        // The four indices are written out in the order of the column headings above and the
        // legend below; a change of order has to be made in all three places. The plus flag prints
        // the sign for both directions, so west and east can be told apart.
        std::printf("%2.0f  %+8.2f %+8.2f %+8.2f %+8.2f  %s  |%s|\n", row.hours_ut, row.positions.x_radii[0],
                    row.positions.x_radii[1], row.positions.x_radii[2], row.positions.x_radii[3], row.label.c_str(),
                    diagram(row.positions).c_str());
    }
    std::printf("\n1 Io  2 Europa  3 Ganymede  4 Callisto  O Jupiter (X in Jupiter radii, west positive)\n");
    return exit_ok;
}

// Hands run_moons, which has internal linkage, to the subcommand table during static
// initialisation.
const SubcommandRegistrar registrar{{"moons", "Jupiter's four large moons for a date", &run_moons}};

}  // namespace
}  // namespace vespra::app
