// Jupiter's four large moons east and west of the planet, from the short analytical
// theory of their longitudes (Meeus, Astronomical Formulae for Calculators, the
// lower-accuracy method): for a day, thirteen rows two hours apart with each moon's
// distance from Jupiter along its equator in Jupiter radii, the row labels and the
// window title.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace vespra::lookup {

inline constexpr int jupiter_moon_count = 4;   // Io, Europa, Ganymede, Callisto
inline constexpr int jupiter_moons_rows = 13;  // 0, 2, ... 24 h
inline constexpr double jupiter_moons_row_hours = 2.0;

// "Io", "Europa", "Ganymede", "Callisto" for index 0..3.
const char* jupiter_moon_name(int index);

struct JupiterMoonPositions {
    // Per moon (index 0 Io .. 3 Callisto): the angle u (degrees, [0, 360)) and the apparent
    // distance X = r sin u in Jupiter radii, positive to the west (left on the diagram).
    std::array<double, jupiter_moon_count> u_deg{};
    std::array<double, jupiter_moon_count> x_radii{};
};

// The four moons for the day number d = Julian day - 2415020.0 (days from 1900 January
// 0.5), with the light time of the Earth-Jupiter distance.
JupiterMoonPositions jupiter_moon_positions(double day_number);

// The row label: a blank, then for each moon in order of decreasing X (left to right on
// the diagram) "s" when 90 < u < 270 degrees, otherwise "i", padded with blanks to six
// characters.
std::string jupiter_moons_row_label(const JupiterMoonPositions& positions);

struct JupiterMoonsRow {
    double hours_ut = 0.0;  // after 0 h UT of the date: 0, 2, ... 24
    double jd = 0.0;        // the row's instant
    JupiterMoonPositions positions;
    std::string label;
};

// The thirteen rows for the calendar date (historical year, month, day), from 0 h UT of
// that date to 0 h UT of the next day.
std::vector<JupiterMoonsRow> jupiter_moons_table(int year, int month, int day);

// "Jupiter's satellites on: Sunday 7 January 2024 - UT": weekday, day, month name and year
// of the Julian day (UT).
std::string jupiter_moons_title(double jd);

}  // namespace vespra::lookup
