// The periodic perturbations of Jupiter, Saturn, Uranus and Neptune: the tables hold the
// published number of rows, a term is a product of its factors, the coefficient
// polynomial is in v = T / 5 + 0.1, and the perturbations go into the elements in the
// published order (B / e with the eccentricity before its change).
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <span>

#include "astro/constants.h"
#include "astro/julian_day.h"
#include "astro/jupiter_perturbation_terms.h"
#include "astro/neptune_perturbation_terms.h"
#include "astro/outer_perturbations.h"
#include "astro/planet_elements.h"
#include "astro/saturn_perturbation_terms.h"
#include "astro/uranus_perturbation_terms.h"

namespace vespra::astro {
namespace {

// Compares the perturbation code with formulas written out by hand. outer_perturbation_arguments
// turns the time T, in centuries since 1900, into v and the angles P, Q, S and G.
// sum_outer_perturbation evaluates a span of table rows with them, and apply_outer_perturbations
// adds the sums to a planet's elements in place. The tests follow that path: row counts,
// arguments, single rows, a full set of Saturn corrections, and finally objects that must stay
// unchanged.
TEST(PerturbOuter, TablesHoldThePublishedRows) {
    struct Table {
        const char* name;
        std::size_t rows, published;
    };
    const Table tables[] = {
        {"Jupiter A", std::size(jupiter_mean_longitude_terms), 23},
        {"Jupiter B", std::size(jupiter_perihelion_terms), 18},
        {"Jupiter e", std::size(jupiter_eccentricity_terms), 29},
        {"Jupiter a", std::size(jupiter_semi_major_axis_terms), 11},
        {"Saturn A", std::size(saturn_mean_longitude_terms), 24},
        {"Saturn B", std::size(saturn_perihelion_terms), 17},
        {"Saturn e", std::size(saturn_eccentricity_terms), 49},
        {"Saturn a", std::size(saturn_semi_major_axis_terms), 36},
        {"Saturn b", std::size(saturn_heliocentric_latitude_terms), 6},
        {"Uranus A", std::size(uranus_mean_longitude_terms), 5},
        {"Uranus B", std::size(uranus_perihelion_terms), 3},
        {"Uranus e", std::size(uranus_eccentricity_terms), 3},
        {"Uranus a", std::size(uranus_semi_major_axis_terms), 1},
        {"Uranus l", std::size(uranus_heliocentric_longitude_terms), 10},
        {"Uranus b", std::size(uranus_heliocentric_latitude_terms), 8},
        {"Uranus r", std::size(uranus_radius_vector_terms), 13},
        {"Neptune A", std::size(neptune_mean_longitude_terms), 3},
        {"Neptune B", std::size(neptune_perihelion_terms), 4},
        {"Neptune e", std::size(neptune_eccentricity_terms), 4},
        {"Neptune a", std::size(neptune_semi_major_axis_terms), 3},
        {"Neptune l", std::size(neptune_heliocentric_longitude_terms), 5},
        {"Neptune b", std::size(neptune_heliocentric_latitude_terms), 2},
        {"Neptune r", std::size(neptune_radius_vector_terms), 5},
    };
    // Only the number of rows is compared, which catches a dropped or doubled row but not a
    // mistyped coefficient.
    for (const Table& t : tables) EXPECT_EQ(t.rows, t.published) << t.name;
}

TEST(PerturbOuter, ArgumentsAt1900AndTheFirstJupiterTerm) {
    const OuterPerturbationArguments args = outer_perturbation_arguments(0.0);
    // T = 0 gives v = 0 / 5 + 0.1 = 0.1, so v is not zero at the epoch and the higher coefficients
    // still contribute.
    EXPECT_DOUBLE_EQ(args.v, 0.1);
    EXPECT_NEAR(args.p_rad, 237.47555 * degrees_to_radians, 1e-15);
    EXPECT_NEAR(args.q_rad, 265.9165 * degrees_to_radians, 1e-15);
    EXPECT_NEAR(args.s_rad, 243.51721 * degrees_to_radians, 1e-15);
    EXPECT_NEAR(args.g_rad, 83.76922 * degrees_to_radians, 1e-15);
    // sin(5Q - 2P) with the coefficient 0.331364 - 0.010281 v - 0.004692 v^2 at v = 0.1.
    const double first = sum_outer_perturbation(std::span(jupiter_mean_longitude_terms, 1), args);
    // The powers of v are already multiplied in: 0.010281 * 0.1 = 0.0010281 and 0.004692 * 0.01 =
    // 0.00004692, which leaves a coefficient of 0.33028898.
    EXPECT_NEAR(first, (0.331364 - 0.0010281 - 0.00004692) * std::sin(5.0 * args.q_rad - 2.0 * args.p_rad), 1e-15);
}

TEST(PerturbOuter, ProductTermsMultiplyTheirFactors) {
    // T = 0.83 gives v = 0.83 / 5 + 0.1 = 0.266. In the first case the coefficient is then
    // -0.035681 - 0.001208 * 0.266, about -0.036002.
    const OuterPerturbationArguments args = outer_perturbation_arguments(0.83);
    const double p = args.p_rad, q = args.q_rad, s = args.s_rad, g = args.g_rad;
    struct Case {
        const char* what;
        OuterPerturbationTerm term;
        double expected;
    };
    // Rows are picked by index, so inserting or reordering table rows breaks these cases even if
    // the full sums stay the same. The "constant 1" row has no angle and must give its bare
    // coefficient. The last row has no constant part: a coefficient stored under the wrong power
    // of v would miss the factor 0.266.
    const Case cases[] = {
        {"cos(Q) * sin(-P +Q)", jupiter_mean_longitude_terms[2],
         (-0.035681 - 0.001208 * args.v) * std::cos(q) * std::sin(q - p)},
        {"cos(-3Q +3S) * cos(2Q)", saturn_mean_longitude_terms[16],
         -0.007528 * std::cos(3.0 * s - 3.0 * q) * std::cos(2.0 * q)},
        {"cos(-2S +2G) * sin(G)", neptune_heliocentric_longitude_terms[2],
         -0.002972 * std::cos(2.0 * g - 2.0 * s) * std::sin(g)},
        {"constant 1", uranus_radius_vector_terms[0], -0.025948},
        {"v only: sin(-2P +5Q) 0.000572 v", saturn_semi_major_axis_terms[19],
         0.000572 * args.v * std::sin(5.0 * q - 2.0 * p)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(sum_outer_perturbation(std::span(&c.term, 1), args), c.expected, 1e-15) << c.what;
}

TEST(PerturbOuter, ElementsChangeInThePublishedOrder) {
    const double jd = 2451545.0;
    const double t = centuries_since1900(jd);
    const OuterPerturbationArguments args = outer_perturbation_arguments(t);
    OrbitalElements el;
    el.a = 9.554747;
    el.e = 0.0556;
    el.M0 = 1.0;
    el.omega = 2.0;
    // The function changes its argument in place, so it works on a copy. The expected values below
    // use the starting numbers, not the changed ones.
    OrbitalElements changed = el;
    apply_outer_perturbations(object_saturn, t, changed);
    const double a_deg = sum_outer_perturbation(saturn_mean_longitude_terms, args);
    const double b_deg = sum_outer_perturbation(saturn_perihelion_terms, args);
    // M0 gets A - B / e and omega gets + B / e, so their sum moves by A alone. Dividing by 0.0556
    // enlarges B about 18 times; using the already corrected e as the divisor would shift both
    // results. The sums are in degrees, the elements in radians.
    EXPECT_NEAR(changed.M0, 1.0 + (a_deg - b_deg / 0.0556) * degrees_to_radians, 1e-14);
    EXPECT_NEAR(changed.omega, 2.0 + b_deg / 0.0556 * degrees_to_radians, 1e-14);
    // The sums for e and a are added as they are, without the conversion from degrees that the
    // angles need.
    EXPECT_NEAR(changed.e, 0.0556 + sum_outer_perturbation(saturn_eccentricity_terms, args), 1e-15);
    EXPECT_NEAR(changed.a, 9.554747 + sum_outer_perturbation(saturn_semi_major_axis_terms, args), 1e-14);
    EXPECT_NEAR(changed.db, sum_outer_perturbation(saturn_heliocentric_latitude_terms, args) * degrees_to_radians,
                1e-16);
    EXPECT_EQ(changed.dl, 0.0);  // Saturn has no longitude or radius table
    EXPECT_EQ(changed.dr, 0.0);
}

TEST(PerturbOuter, InnerPlanetsAndOtherObjectsAreNotTouched) {
    // Of the numbers 1 to 11 the list leaves out 4 to 7, the four planets that do have tables.
    for (int object : {1, 2, 3, 8, 9, 10, 11}) {
        OrbitalElements el;
        el.e = 0.1;
        el.M0 = 1.0;
        apply_outer_perturbations(object, 1.0, el);
        // The comparison is exact, with no tolerance: these objects must be left alone, not given
        // a tiny correction.
        EXPECT_EQ(el.M0, 1.0) << object;
        EXPECT_EQ(el.e, 0.1) << object;
    }
}

}  // namespace
}  // namespace vespra::astro
