/*
 * Computes positions of solar-system bodies, one body at a time, in one shared routine that picks
 * the series or elements for the object, refers the result to the chart epoch and then applies the
 * optional apparent-place corrections. The chart table, single instants and ephemeris tracks all
 * pass through it, so they agree for the same inputs. The table update reuses one nutation state
 * for its instant, while a track prepares a new one at each step. Physical data are derived
 * afterwards from finished rows and need the Sun's row of the same instant and epoch. No state is
 * kept between calls.
 */
#include "astro/solar_system.h"

#include <cmath>

#include "astro/aberration.h"
#include "astro/frames.h"
#include "astro/moon_position.h"
#include "astro/nutation.h"
#include "astro/obliquity.h"
#include "astro/orbit_from_elements.h"
#include "astro/planet_elements.h"
#include "astro/planet_physical.h"
#include "astro/planet_position.h"
#include "astro/pluto_position.h"
#include "astro/precession.h"
#include "astro/sun_position.h"

namespace vespra::astro {

namespace {

// The Sun's semidiameter at 1 AU (959.63 arcseconds), radians.
constexpr double sun_semidiameter_1au_rad = 0.004652419467286165;

// Objects 0 and object_elements_body both mean a body described by the caller's orbital elements.
bool is_elements_object(int object) { return object == object_elements_body || object == 0; }

// The Sun's geometric row at jd, referred to epoch_jd (no nutation or aberration yet).
SolarSystemRow sun_row_at(double jd, double epoch_jd) {
    const SunPosition sun = sun_position(jd);
    // Latitude is passed as 0, which puts the Sun on the ecliptic. The mean obliquity of jd gives
    // a position of date, hence the precession to epoch_jd that follows.
    EquatorialPosition eq = ecliptic_to_equatorial(mean_obliquity(jd), sun.longitude_rad, 0.0);
    precess_equatorial(jd, epoch_jd, eq.ra_rad, eq.dec_rad);
    SolarSystemRow row;
    row.ra_rad = eq.ra_rad;
    row.dec_rad = eq.dec_rad;
    row.delta = sun.distance_au;
    row.r_au = sun.distance_au;
    row.computed = true;
    return row;
}

// Corrects the row in place, so it must run exactly once per row. The object number matters only
// for leaving aberration off the Moon.
void apply_apparent_place(const NutationState& state, int object, SolarSystemRow& row) {
    apply_nutation(state, row.ra_rad, row.dec_rad);
    if (object != object_moon) apply_aberration(state, row.ra_rad, row.dec_rad);
}


// The body at jd; `nutation` is the state of jd, used only when apparent_places is set.
BodyAtInstant compute_body(int object, double jd, double epoch_jd, const Observer& observer, bool apparent_places,
                           const OrbitalElements* elements, const NutationState& nutation) {
    BodyAtInstant out;
    out.object = object;
    out.jd = jd;
    // A reference into out, so the early returns below hand back whatever has been filled in so
    // far.
    SolarSystemRow& row = out.row;
    if (object == object_sun) {
        row = sun_row_at(jd, epoch_jd);
        out.sun_semidiameter_rad = sun_semidiameter_1au_rad / row.delta;
    } else if (object == object_pluto) {
        const PlutoPosition p = pluto_position(jd, epoch_jd);
        out.in_range = p.in_range;
        row.delta = p.delta_au;
        // Leaves computed false and ra and dec at 0, while valid stays true; callers must test
        // in_range separately.
        if (!p.in_range) return out;
        row.ra_rad = p.ra_rad;
        row.dec_rad = p.dec_rad;
        row.r_au = p.r_au;
        row.computed = true;
    } else if (object == object_moon) {
        const MoonPosition moon = moon_position(jd, apparent_places, observer);
        row.ra_rad = moon.ra_rad;
        row.dec_rad = moon.dec_rad;
        precess_equatorial(jd, epoch_jd, row.ra_rad, row.dec_rad);
        // Kilometres here, unlike the AU of the other bodies; r_au keeps its default 0.
        row.delta = moon.distance_km;
        row.computed = true;
        out.moon_semidiameter_rad = moon.semidiameter_rad;
        out.moon_illuminated_fraction = moon.illuminated_fraction;
    } else if (is_elements_object(object)) {
        if (elements == nullptr) {
            out.valid = false;
            return out;
        }
        // Takes epoch_jd itself, as the Pluto routine does, so no precession follows here.
        const ElementsPosition p = elements_position(jd, *elements, epoch_jd);
        if (!p.valid) {
            out.valid = false;
            return out;
        }
        row.ra_rad = p.ra_rad;
        row.dec_rad = p.dec_rad;
        row.delta = p.delta_au;
        row.r_au = p.r_au;
        row.computed = true;
    } else {
        const std::optional<OrbitalElements> el = planet_elements(object, jd);
        if (!el) {
            out.valid = false;
            return out;
        }
        const PlanetPosition p = planet_position(jd, *el, true);
        row.ra_rad = p.ra_rad;
        row.dec_rad = p.dec_rad;
        precess_equatorial(jd, epoch_jd, row.ra_rad, row.dec_rad);
        row.delta = p.delta_au;
        row.r_au = p.r_au;
        row.computed = true;
    }
    if (object == object_sun || object == object_moon) {
        out.sun_row = object == object_sun ? row : sun_row_at(jd, epoch_jd);
        // Divides by the Sun row's distance, not row.delta, which for the Moon is in kilometres.
        out.sun_semidiameter_rad = sun_semidiameter_1au_rad / out.sun_row.delta;
    }
    if (apparent_places) {
        apply_apparent_place(nutation, object, row);
        if (object == object_moon) apply_apparent_place(nutation, object_sun, out.sun_row);
        // The copy made above predates the corrections, so it is renewed; otherwise row and
        // sun_row would differ for the Sun.
        if (object == object_sun) out.sun_row = row;
    }
    return out;
}

}  // namespace

std::array<bool, last_body_object + 1> solar_system_inclusion(
    bool simulation_running, bool include_solar_system,
    const std::array<bool, last_body_object + 1>& ephemeris_objects) {
    std::array<bool, last_body_object + 1> included{};
    for (int object = first_body_object; object <= last_body_object; ++object)
        included[object] = !simulation_running || include_solar_system || ephemeris_objects[object];
    return included;
}

BodyAtInstant body_at_instant(int object, double jd, double epoch_jd, const Observer& observer,
                              bool apparent_places, const OrbitalElements* elements) {
    // With apparent places off, the default state is only a placeholder: compute_body reads it
    // under the same flag.
    const NutationState nutation = apparent_places ? prepare_nutation_and_aberration(jd) : NutationState{};
    return compute_body(object, jd, epoch_jd, observer, apparent_places, elements, nutation);
}

SolarSystemTable compute_solar_system(const SolarSystemInputs& in, SolarSystemTable table) {
    // One nutation and aberration state for the chart instant, applied to every body.
    const NutationState nutation = in.apparent_places ? prepare_nutation_and_aberration(in.chart_jd) : NutationState{};
    for (int object = first_body_object; object <= last_body_object; ++object) {
        if (!in.included[object]) continue;
        const BodyAtInstant body =
            compute_body(object, in.chart_jd, in.epoch_jd, in.observer, in.apparent_places, nullptr, nutation);
        SolarSystemRow& row = table.rows[object];
        // Assigning the whole row below would reset visible to false, so the value from the last
        // drawing is carried across.
        const bool visible = row.visible;
        if (object == object_pluto && !body.in_range) {
            // Out of the series' interval: only the distance says so; ra and dec are kept.
            row.delta = body.row.delta;
            // Set although compute_body left it false, so for Pluto the distance must be checked
            // before ra and dec are used.
            row.computed = true;
            continue;
        }
        row = body.row;
        row.visible = visible;
        if (object == object_sun) table.sun_semidiameter_rad = body.sun_semidiameter_rad;
        if (object == object_moon) {
            table.moon_semidiameter_rad = body.moon_semidiameter_rad;
            table.moon_illuminated_fraction = body.moon_illuminated_fraction;
        }
    }
    table.solar_system_computed = true;
    return table;
}

// Steps through the instants and stops at the first point that fails, which is not stored; the
// points before it remain. With start 100, step 2 and count 3, the instants are 100, 102 and 104,
// numbered 1, 2 and 3, and the last two are joined to their predecessors. A step of 0 repeats the
// same instant, numbered 0 and unjoined. A count of 0 or less gives an empty track with both flags
// false.
EphemerisTrack ephemeris_track_positions(const EphemerisTrackInputs& in) {
    EphemerisTrack track;
    double t = in.start_jd;
    int n = 0;
    for (int k = 0; k < in.count; ++k) {
        EphemerisTrackPoint point;
        point.body = body_at_instant(in.object, t, in.epoch_jd, in.observer, in.apparent_places,
                                     &in.elements);
        if (!point.body.in_range) {
            track.ended_out_of_range = true;
            break;
        }
        if (!point.body.valid) {
            track.invalid_numbers = true;
            break;
        }
        // Must be evaluated before push_back, or the first point would count itself as its
        // predecessor.
        point.joined_to_previous = !track.points.empty() && in.step_days != 0.0;
        n = in.step_days == 0.0 ? 0 : n + 1;
        point.point_number = n;
        track.points.push_back(point);
        t += in.step_days;
    }
    return track;
}

// Works in a fixed order: the phase angle and the magnitude both depend on the illuminated
// fraction found before them.
BodyPhysicalData body_physical_data(int object, const SolarSystemRow& row, const SolarSystemTable& table,
                                    double jd, double epoch_jd) {
    const SolarSystemRow& sun = table.rows[object_sun];
    BodyPhysicalData out;
    // Folds both numbers of the elements body into 0, so one test below covers them.
    const int physical_object = is_elements_object(object) ? 0 : object;
    out.diameter_arcsec = physical_object == 0
                              ? 0.0
                              : apparent_diameter_arcsec(object, row.delta, table.moon_semidiameter_rad);
    out.elongation_deg = object == object_sun ? 0.0 : elongation_deg(row.ra_rad, row.dec_rad, sun.ra_rad, sun.dec_rad);
    // The three distances are body to Sun, body to Earth and Earth to Sun. The Moon's row lacks
    // the first and has the second in kilometres, so its stored fraction is passed along too.
    out.illuminated_fraction = physical_object == 0
                                   ? fraction_from_distances(row.r_au, row.delta, sun.delta)
                                   : illuminated_fraction(object, row.r_au, row.delta, sun.delta,
                                                          table.moon_illuminated_fraction);
    out.phase_angle_deg = phase_angle_from_fraction_deg(out.illuminated_fraction);
    if (physical_object != 0) {
        const std::optional<double> m = visual_magnitude(object, jd, epoch_jd, out.illuminated_fraction,
                                                         row.ra_rad, row.dec_rad, row.delta, row.r_au);
        out.has_magnitude = m.has_value();
        // The 0.0 is only a filler when has_magnitude is false, since 0 is also a real magnitude.
        out.magnitude = m.value_or(0.0);
    }
    return out;
}

}  // namespace vespra::astro
