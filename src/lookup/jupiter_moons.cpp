/*
 * Computes where Jupiter's four large moons stand beside the planet and lays this out as a table
 * for one date. The table steps through the day from 0 h UT, turns each time into days since the
 * 1900 epoch, gets an orbital angle and a sideways offset for every moon, and condenses them into
 * a short row label. Angles are in degrees throughout and are reduced to one turn before they are
 * compared.
 */
#include "lookup/jupiter_moons.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro/constants.h"
#include "astro/julian_day.h"

namespace vespra::lookup {

namespace {

using astro::degrees_to_radians;
using astro::radians_to_degrees;

// c0 + c1 d degrees.
struct LinearInDays {
    double c0, c1;
};

// Mean anomalies of the Earth (M) and Jupiter (N), and the longitude difference J.
constexpr LinearInDays earth_anomaly_deg{358.476, 0.9856003};
constexpr LinearInDays jupiter_anomaly_deg{225.328, 0.0830853};
constexpr LinearInDays longitude_difference_deg{221.647, 0.9025179};
// The moons' angles u at t (before psi - B), and their orbit radii in Jupiter radii.
constexpr LinearInDays moon_angle_deg[jupiter_moon_count] = {
    {84.5506, 203.405863}, {41.5015, 101.291632}, {109.977, 50.2345169}, {176.3586, 21.4879802}};
constexpr double moon_radius_jupiter_radii[jupiter_moon_count] = {5.9061, 9.3972, 14.9894, 26.3649};
// Days of light time per AU, as the theory rounds it (1 / 173).
constexpr double light_time_divisor = 173.0;

constexpr const char* moon_names[jupiter_moon_count] = {"Io", "Europa", "Ganymede", "Callisto"};
// Entry 0 is empty so that weekday numbers, Sunday being 1, index the table directly; the months
// below work the same way.
constexpr const char* weekday_names[8] = {"",          "Sunday",   "Monday", "Tuesday",
                                          "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* month_names[13] = {"",     "January", "February",  "March",   "April",
                                         "May",  "June",    "July",      "August",  "September",
                                         "October", "November", "December"};
constexpr std::size_t label_width = 6;

double reduce_360(double x_deg) {
    double r = std::fmod(x_deg, 360.0);
    if (r < 0.0) r += 360.0;
    return r;
}

double at(const LinearInDays& p, double d) { return reduce_360(p.c0 + p.c1 * d); }
double sin_deg(double x) { return std::sin(x * degrees_to_radians); }

// Expects an angle already reduced to 0 to 360. Exactly 90 or 270, where a moon stands farthest to
// the side, does not count as the far half.
bool on_far_half(double u_deg) { return u_deg > 90.0 && u_deg < 270.0; }

}  // namespace

const char* jupiter_moon_name(int index) {
    return index >= 0 && index < jupiter_moon_count ? moon_names[index] : "";
}

JupiterMoonPositions jupiter_moon_positions(double d) {
    const double m = at(earth_anomaly_deg, d);
    const double n = at(jupiter_anomaly_deg, d);
    const double j = at(longitude_difference_deg, d);
    // a and b correct the uniform motion of the Earth and Jupiter for their elliptical orbits; k
    // is the longitude difference after both corrections.
    const double a = 1.916 * sin_deg(m) + 0.020 * sin_deg(2.0 * m);
    const double b = 5.552 * sin_deg(n) + 0.167 * sin_deg(2.0 * n);
    const double k = reduce_360(j + a - b);
    // Earth-Jupiter distance (AU) and the phase angle psi seen from Jupiter.
    const double delta = std::sqrt(28.07 - 10.406 * std::cos(k * degrees_to_radians));
    // The distance stays between about 4.2 and 6.2 AU, so the argument of asin stays well inside
    // its range.
    const double psi = std::asin(sin_deg(k) / delta) * radians_to_degrees;
    // The moons are seen where they were when the light left. At 4.2 AU this is 0.024 days, in
    // which Io turns by almost 5 degrees.
    const double t = d - delta / light_time_divisor;
    JupiterMoonPositions out;
    for (int i = 0; i < jupiter_moon_count; ++i) {
        out.u_deg[i] = reduce_360(moon_angle_deg[i].c0 + moon_angle_deg[i].c1 * t + psi - b);
        out.x_radii[i] = moon_radius_jupiter_radii[i] * sin_deg(out.u_deg[i]);
    }
    return out;
}

std::string jupiter_moons_row_label(const JupiterMoonPositions& p) {
    std::array<int, jupiter_moon_count> order{0, 1, 2, 3};
    // Largest offset first; the stable sort keeps equal offsets in moon order. Offsets of 3, -9,
    // 14 and -20 give Ganymede, Io, Europa, Callisto, and with only Europa on the far half the
    // label is " iisi ".
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return p.x_radii[a] > p.x_radii[b]; });
    std::string label = " ";
    for (int i : order) label += on_far_half(p.u_deg[i]) ? 's' : 'i';
    label.resize(label_width, ' ');
    return label;
}

std::vector<JupiterMoonsRow> jupiter_moons_table(int year, int month, int day) {
    const double start_jd = astro::julian_day_from_date(year, month, day, 0.0, 0.0, 0.0);
    std::vector<JupiterMoonsRow> rows;
    for (int r = 0; r < jupiter_moons_rows; ++r) {
        JupiterMoonsRow row;
        row.hours_ut = jupiter_moons_row_hours * r;
        row.jd = start_jd + row.hours_ut / 24.0;
        // The same instant as row.jd, counted from the 1900 epoch the linear terms start at. Hours
        // are derived from the row number, so no rounding error builds up down the table.
        row.positions = jupiter_moon_positions(start_jd - astro::jd_1900_january_0_5 + row.hours_ut / 24.0);
        row.label = jupiter_moons_row_label(row.positions);
        rows.push_back(row);
    }
    return rows;
}

std::string jupiter_moons_title(double jd) {
    const astro::DateTime date = astro::date_from_julian_day(jd);
    const int month = static_cast<int>(date.month);
    const int weekday = date.weekday;
    char text[96];
    // A weekday or month number outside its table prints as an empty name and never indexes past
    // the end.
    std::snprintf(text, sizeof text, "Jupiter's satellites on: %s %.0f %s %.0f - UT",
                  weekday >= 1 && weekday <= 7 ? weekday_names[weekday] : "",
                  date.day, month >= 1 && month <= 12 ? month_names[month] : "", date.year);
    return text;
}

}  // namespace vespra::lookup
