/*
 * Builds the orbital elements of a planet for one date. Polynomials in centuries from 1900 give
 * the mean elements, periodic perturbations then adjust them, and the mean motion is derived last
 * from the final semi-major axis. The inner and outer perturbation steps handle different object
 * numbers, so a planet is changed by at most one of them.
 */
#include "astro/planet_elements.h"

#include <cmath>
#include <span>

#include "astro/constants.h"
#include "astro/inner_planet_terms.h"
#include "astro/julian_day.h"
#include "astro/outer_perturbations.h"
#include "astro/planet_mean_elements_table.h"

namespace vespra::astro {

namespace {

// Horner form of c0 + c1 t + c2 t^2 + c3 t^3.
double cubic(const CubicInT& c, double t) { return c.c0 + t * (c.c1 + t * (c.c2 + t * c.c3)); }

// A mean anomaly: the polynomial reduced with fmod by 360 degrees, in radians.
double anomaly_rad(const CubicInT& c, double t) { return std::fmod(cubic(c, t), 360.0) * degrees_to_radians; }

// Returns a pointer into the table, or null when no row has this number; callers must not free it.
const PlanetMeanElementsRow* mean_elements_row(int object) {
    for (const PlanetMeanElementsRow& row : planet_mean_elements_table)
        if (row.object == object) return &row;
    return nullptr;
}

// Sum of coefficient * cos(argument) over the rows, the planet's own anomaly being m_rad.
double sum_inner_terms(std::span<const InnerPlanetTerm> terms, const PerturbingAnomalies& a,
                       double m_rad) {
    double sum = 0.0;
    for (const InnerPlanetTerm& term : terms) {
        // The multipliers apply to the mean anomalies of the Sun, Venus and Jupiter and to the
        // planet's own; the phase is stored in degrees and converted here.
        const double argument = term.ms * a.sun_rad + term.mv * a.venus_rad + term.mj * a.jupiter_rad +
                                term.m * m_rad + term.phase_deg * degrees_to_radians;
        sum += term.coefficient * std::cos(argument);
    }
    return sum;
}

// Longitude sums are in degrees and radius sums in AU. db is not written, so it keeps its default
// of 0. Whether M0 is corrected before or after the sums differs between Venus and Mars, and
// swapping the order would change dl and dr.
void apply_inner_perturbations(int object, double t, const PerturbingAnomalies& anomalies,
                               OrbitalElements& el) {
    switch (object) {
        case object_mercury:
            el.dl = sum_inner_terms(mercury_longitude_terms, anomalies, el.M0) * degrees_to_radians;
            el.dr = sum_inner_terms(mercury_radius_terms, anomalies, el.M0);
            break;
        case object_venus: {
            el.dl = sum_inner_terms(venus_longitude_terms, anomalies, el.M0) * degrees_to_radians;
            el.dr = sum_inner_terms(venus_radius_terms, anomalies, el.M0);
            // The long-period term of Venus' mean anomaly, after the terms that use M0.
            const double argument_deg =
                std::fmod(venus_anomaly_phase_deg + venus_anomaly_rate_deg * t, 360.0);
            el.M0 += venus_anomaly_term_deg * std::sin(argument_deg * degrees_to_radians) *
                     degrees_to_radians;
            break;
        }
        case object_mars: {
            // The great inequality with Jupiter first; the terms use the corrected anomaly.
            const double argument = 3.0 * anomalies.jupiter_rad - 8.0 * el.M0 + 4.0 * anomalies.sun_rad;
            el.M0 += (mars_anomaly_sine_deg * std::sin(argument) +
                      mars_anomaly_cosine_deg * std::cos(argument)) *
                     degrees_to_radians;
            el.dl = sum_inner_terms(mars_longitude_terms, anomalies, el.M0) * degrees_to_radians;
            el.dr = sum_inner_terms(mars_radius_terms, anomalies, el.M0);
            break;
        }
        default:
            break;
    }
}

}  // namespace

// Both lookups are dereferenced directly, so the table must keep its rows for Venus and Jupiter.
PerturbingAnomalies perturbing_anomalies(double t1900) {
    return {anomaly_rad(sun_mean_anomaly_deg, t1900),
            anomaly_rad(mean_elements_row(object_venus)->mean_anomaly_deg, t1900),
            anomaly_rad(mean_elements_row(object_jupiter)->mean_anomaly_deg, t1900)};
}

std::optional<OrbitalElements> planet_elements(int object, double jd) {
    const PlanetMeanElementsRow* row = mean_elements_row(object);
    if (row == nullptr) return std::nullopt;
    const double t = centuries_since1900(jd);
    OrbitalElements el;
    // M0 is evaluated for jd itself, so jd is also its reference time. equinox keeps its default
    // of -1, which marks the ecliptic of date.
    el.t0 = jd;
    el.a = row->semi_major_axis_au;
    el.e = cubic(row->eccentricity, t);
    el.i = cubic(row->inclination_deg, t) * degrees_to_radians;
    el.Omega = cubic(row->node_longitude_deg, t) * degrees_to_radians;
    el.omega = cubic(row->perihelion_argument_deg, t) * degrees_to_radians;
    el.M0 = anomaly_rad(row->mean_anomaly_deg, t);
    // Needs M0 already set, since the inner terms take the planet's own anomaly from the record.
    apply_inner_perturbations(object, t, perturbing_anomalies(t), el);
    apply_outer_perturbations(object, t, el);
    const double mass = 1.0 / row->inverse_mass;
    // Kepler's third law with the planet's mass included, in radians per day. It has to follow the
    // perturbations because they can change a. For a = 1 and a negligible mass n is 0.01720209895,
    // a period of about 365.26 days.
    el.n = gaussian_constant * std::sqrt(1.0 + mass) / (el.a * std::sqrt(el.a));
    return el;
}

}  // namespace vespra::astro
