// The solar-system driver: which routine computes which body, with which corrections, and
// the position table of the last computation that drawing, identification, information
// texts and find read. Everything here is a pure function of its inputs; the caller owns
// the table and passes it back in for the next computation.
#pragma once

#include <array>
#include <vector>

#include "astro/observer.h"
#include "astro/orbital_elements.h"

namespace vespra::astro {

// One row of the position table.
struct SolarSystemRow {
    double ra_rad = 0.0;   // referred to the chart epoch; apparent when apparent places are on
    double dec_rad = 0.0;
    double delta = 0.0;    // geocentric distance: AU for 1..9 and 11, kilometres for the Moon;
                           // pluto_out_of_range_delta for Pluto outside its interval
    double r_au = 0.0;     // heliocentric distance (the Sun: the Earth-Sun distance; the
                           // Moon: 0, not computed)
    bool computed = false; // filled by the last computation that included the body
    bool visible = false;  // drawn inside the chart at the last drawing pass (the plotting
                           // sets it; the computation leaves it alone)
};

// Indexed by object number 1..10 (index 0 unused).
struct SolarSystemTable {
    std::array<SolarSystemRow, last_body_object + 1> rows{};
    double sun_semidiameter_rad = 0.0;
    double moon_semidiameter_rad = 0.0;
    double moon_illuminated_fraction = 0.0;
    bool solar_system_computed = false;  // the table was filled for a chart
};

struct SolarSystemInputs {
    double chart_jd = 0.0;  // the chart instant, UT (the time argument of every series)
    double epoch_jd = 0.0;  // equinox and equator of the chart positions
    Observer observer{};    // for the Moon's topocentric place
    // Nutation and aberration (of chart_jd; no aberration for the Moon) and the Moon's
    // topocentric place.
    bool apparent_places = false;
    // Which bodies to compute, by object number 1..10 (index 0 unused).
    std::array<bool, last_body_object + 1> included{};
};

// The inclusion rule of a chart: every body when no simulation is running or the
// solar system is included in simulations; otherwise only those whose ephemeris flag
// (by object number 1..10) is set.
std::array<bool, last_body_object + 1> solar_system_inclusion(
    bool simulation_running, bool include_solar_system,
    const std::array<bool, last_body_object + 1>& ephemeris_objects);

// Fills the rows of the included bodies for the chart instant, starting from `table` (the
// last computation's rows; bodies not included keep theirs). Planets with light time,
// the Sun (geometric, and sun_semidiameter), Pluto (out of its interval: delta 100.0, ra
// and dec kept), the Moon (semidiameter and phase), each precessed from the chart date to
// the chart epoch, then nutation and aberration when apparent places are on. Sets
// solar_system_computed.
SolarSystemTable compute_solar_system(const SolarSystemInputs& inputs, SolarSystemTable table = {});

// One body at one instant, as an ephemeris point computes it.
struct BodyAtInstant {
    int object = 0;           // 1..10, or 11 for the elements body
    double jd = 0.0;          // the instant, UT
    SolarSystemRow row{};     // the body's row (computed set when the position exists)
    bool in_range = true;     // false for Pluto outside its interval (row holds delta 100)
    bool valid = true;        // false when element numbers gave no finite position
    // Shared values for this instant: the Sun's semidiameter (Sun and Moon points), the
    // Moon's semidiameter and illuminated fraction (Moon points), and the Sun's row (Sun
    // and Moon points: the Moon's phase drawing needs the Sun at the same instant).
    double sun_semidiameter_rad = 0.0;
    double moon_semidiameter_rad = 0.0;
    double moon_illuminated_fraction = 0.0;
    SolarSystemRow sun_row{};
};

// Body `object` (1..10; 11 or 0 with `elements`) at Julian day jd, referred to epoch_jd,
// with nutation and aberration of jd (none for the Moon) when apparent_places is set and the
// Moon topocentric for the observer then.
BodyAtInstant body_at_instant(int object, double jd, double epoch_jd, const Observer& observer,
                              bool apparent_places, const OrbitalElements* elements = nullptr);

struct EphemerisTrackInputs {
    int object = 0;             // 1..10, or 11 (also 0) with `elements`
    double start_jd = 0.0;      // first point, UT
    double step_days = 0.0;     // 0 draws every point at one place, without lines
    int count = 0;              // number of points asked for
    double epoch_jd = 0.0;
    Observer observer{};
    bool apparent_places = false;
    OrbitalElements elements{};  // for object 11 (or 0)
};

struct EphemerisTrackPoint {
    BodyAtInstant body;
    // 0 when the step is 0, otherwise 1, 2, ... along the track.
    int point_number = 0;
    // A line from the previous point to this one is drawn (a previous point exists and
    // the step is not 0).
    bool joined_to_previous = false;
};

struct EphemerisTrack {
    std::vector<EphemerisTrackPoint> points;
    // Pluto left its interval: the track ended at the first point outside it (not listed).
    bool ended_out_of_range = false;
    // Element numbers gave no finite position: the track ended there (message 269 and a
    // stopped plot for the caller).
    bool invalid_numbers = false;
};

// The points of an ephemeris track, count of them from start_jd by step_days. The caller
// draws them; the chart's own table and shared values are not touched.
EphemerisTrack ephemeris_track_positions(const EphemerisTrackInputs& inputs);

// What the information texts and the ephemeris show beside the position.
struct BodyPhysicalData {
    double diameter_arcsec = 0.0;       // 0 for the elements body (unknown)
    double elongation_deg = 0.0;        // from the Sun of the same table
    double illuminated_fraction = 0.0;  // 0..1
    double phase_angle_deg = 0.0;       // recovered from the fraction
    bool has_magnitude = false;         // false for a new Moon and the elements body
    double magnitude = 0.0;
};

// The physical data of `row` (object 1..10, or 11 with its own row) from a table whose
// Sun row is filled for the same instant and epoch.
BodyPhysicalData body_physical_data(int object, const SolarSystemRow& row, const SolarSystemTable& table,
                                    double jd, double epoch_jd);

}  // namespace vespra::astro
