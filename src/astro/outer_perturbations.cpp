/*
 * Sums periodic terms for the four giant planets and adds the results to their mean elements. The
 * object number selects a set of tables, the date gives one set of arguments, and each table is
 * then summed with those same arguments. Quantities without a table come out as 0, and an object
 * without tables keeps its record unchanged.
 */
#include "astro/outer_perturbations.h"

#include <cmath>

#include "astro/constants.h"
#include "astro/jupiter_perturbation_terms.h"
#include "astro/neptune_perturbation_terms.h"
#include "astro/saturn_perturbation_terms.h"
#include "astro/uranus_perturbation_terms.h"

namespace vespra::astro {

namespace {

// For P at t1900 = 1, 237.47555 + 3034.9061 = 3272.38165 degrees, which reduces to 32.38165. Dates
// before 1900 can leave a negative angle, which does no harm inside a sine or cosine.
double mean_longitude_rad(const double (&poly)[2], double t1900) {
    return std::fmod(poly[0] + poly[1] * t1900, 360.0) * degrees_to_radians;
}

// The multipliers are integers, so the whole turns removed from P, Q, S and G do not change the
// result. For trig_one the multipliers are ignored.
double factor_value(const TrigFactor& f, const OuterPerturbationArguments& args) {
    if (f.function == trig_one) return 1.0;
    const double angle = f.p * args.p_rad + f.q * args.q_rad + f.s * args.s_rad + f.g * args.g_rad;
    return f.function == trig_sin ? std::sin(angle) : std::cos(angle);
}

// The quantities one planet has; a planet without a table leaves the value at 0.
struct OuterTables {
    // Views of the term tables, which must outlive them. The order of the members matters because
    // tables_of fills them by position.
    std::span<const OuterPerturbationTerm> mean_longitude, perihelion, eccentricity,
        semi_major_axis, heliocentric_longitude, heliocentric_latitude, radius_vector;
};

OuterTables tables_of(int object) {
    switch (object) {
        case object_jupiter:
            return {jupiter_mean_longitude_terms, jupiter_perihelion_terms,
                    jupiter_eccentricity_terms, jupiter_semi_major_axis_terms, {}, {}, {}};
        case object_saturn:
            return {saturn_mean_longitude_terms, saturn_perihelion_terms, saturn_eccentricity_terms,
                    saturn_semi_major_axis_terms, {}, saturn_heliocentric_latitude_terms, {}};
        case object_uranus:
            return {uranus_mean_longitude_terms,     uranus_perihelion_terms,
                    uranus_eccentricity_terms,       uranus_semi_major_axis_terms,
                    uranus_heliocentric_longitude_terms, uranus_heliocentric_latitude_terms,
                    uranus_radius_vector_terms};
        case object_neptune:
            return {neptune_mean_longitude_terms,     neptune_perihelion_terms,
                    neptune_eccentricity_terms,       neptune_semi_major_axis_terms,
                    neptune_heliocentric_longitude_terms, neptune_heliocentric_latitude_terms,
                    neptune_radius_vector_terms};
        default:
            return {};
    }
}

}  // namespace

OuterPerturbationArguments outer_perturbation_arguments(double t1900) {
    return {t1900 * outer_v_per_century + outer_v_at_1900,
            mean_longitude_rad(outer_jupiter_longitude_deg, t1900),
            mean_longitude_rad(outer_saturn_longitude_deg, t1900),
            mean_longitude_rad(outer_uranus_longitude_deg, t1900),
            mean_longitude_rad(outer_neptune_longitude_deg, t1900)};
}

// The coefficient is a quadratic in v, not in centuries: one century after 1900 v is 0.3. An empty
// table gives 0.
double sum_outer_perturbation(std::span<const OuterPerturbationTerm> terms,
                              const OuterPerturbationArguments& args) {
    double sum = 0.0;
    for (const OuterPerturbationTerm& term : terms) {
        const double c = term.coefficient[0] + term.coefficient[1] * args.v +
                         term.coefficient[2] * args.v * args.v;
        sum += c * factor_value(term.first, args) * factor_value(term.second, args);
    }
    return sum;
}

// Corrections are added to M0, omega, e and a, so a second call on the same record would apply
// them twice.
void apply_outer_perturbations(int object, double t1900, OrbitalElements& elements) {
    const OuterTables tables = tables_of(object);
    // Returning before any write also keeps the dl and dr that planet_elements has already set for
    // Mercury, Venus and Mars.
    if (tables.mean_longitude.empty()) return;
    const OuterPerturbationArguments args = outer_perturbation_arguments(t1900);
    const double a_deg = sum_outer_perturbation(tables.mean_longitude, args);
    const double b_deg = sum_outer_perturbation(tables.perihelion, args);
    const double de = sum_outer_perturbation(tables.eccentricity, args);
    const double da_au = sum_outer_perturbation(tables.semi_major_axis, args);
    // Must be computed before e changes, and e must not be 0. With B = 0.01 degrees and e = 0.05
    // the perihelion moves by 0.2 degrees. M0 loses what omega gains, so their sum changes by A
    // alone.
    const double b_over_e_deg = b_deg / elements.e;
    elements.M0 += (a_deg - b_over_e_deg) * degrees_to_radians;
    elements.omega += b_over_e_deg * degrees_to_radians;
    elements.e += de;
    elements.a += da_au;
    // These three fields are overwritten, not added to.
    elements.dl = sum_outer_perturbation(tables.heliocentric_longitude, args) * degrees_to_radians;
    elements.db = sum_outer_perturbation(tables.heliocentric_latitude, args) * degrees_to_radians;
    elements.dr = sum_outer_perturbation(tables.radius_vector, args);
}

}  // namespace vespra::astro
