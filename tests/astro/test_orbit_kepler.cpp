// Kepler's equation on all three branches. Every solution is checked against the equation
// it solves (the mean anomaly recovered from nu, Barker's equation for the parabola, the
// hyperbolic equation from r), so a wrong root fails however it was found; the grids
// include the eccentricities near 1 and the far-from-perihelion times where a plain
// Newton iteration wanders, diverges or overflows.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "astro/constants.h"
#include "astro/kepler.h"

namespace vespra::astro {
namespace {

constexpr double k_gauss = 0.01720209895;
// 1e-8 rad is the iteration's own tolerance; the residual of E - e sin E - M is at most
// (1 + e) times it.
constexpr double mean_anomaly_tolerance_rad = 3e-8;

OrbitalElements elliptic(double e, double mean_anomaly_rad) {
    OrbitalElements el;
    el.t0 = 2451545.0;
    el.a = 2.5;
    el.e = e;
    el.M0 = mean_anomaly_rad;
    el.n = 0.01;
    return el;
}

TEST(OrbitKepler, EllipticRootsSatisfyKeplersEquationForEveryEccentricity) {
    const double eccentricities[] = {0.0,  0.05, 0.3,   0.6,     0.8,   0.85,
                                     0.95, 0.99, 0.999, 0.99995, 0.9999453922247226, 0.99998999};
    const double anomalies[] = {-6.0, -3.1, -1.0, -1e-3, 0.0, 1e-9, 1e-6, 0.01, 0.5, 2.0,
                                3.14159, 3.1415926, 5.94784519608989, 6.28};
    for (double e : eccentricities) {
        for (double m : anomalies) {
            const OrbitalElements el = elliptic(e, m);
            const KeplerSolution s = solve_kepler(el.t0, el);
            ASSERT_TRUE(s.valid) << e << " " << m;
            // The eccentric anomaly of nu, and the mean anomaly it stands for.
            const double big_e = 2.0 * std::atan2(std::sqrt(1.0 - e) * std::sin(s.true_anomaly_rad / 2.0),
                                                  std::sqrt(1.0 + e) * std::cos(s.true_anomaly_rad / 2.0));
            const double residual = std::remainder(big_e - e * std::sin(big_e) - m, two_pi);
            EXPECT_NEAR(residual, 0.0, mean_anomaly_tolerance_rad) << "e " << e << " M " << m;
            EXPECT_NEAR(s.radius_au, el.a * (1.0 - e * std::cos(big_e)), 1e-9 * el.a) << e << " " << m;
        }
    }
}

TEST(OrbitKepler, KnownFaultCaseNearParabolicConverges) {
    // e = 0.9999453922247226, M = 5.94784519608989: the published starting value sends
    // Newton's iteration away from the root.
    const OrbitalElements el = elliptic(0.9999453922247226, 5.94784519608989);
    const KeplerSolution s = solve_kepler(el.t0, el);
    ASSERT_TRUE(s.valid);
    // M = -0.33534 rad (reduced): E ~ -1.27 rad, r ~ 0.7 a, nu ~ -179.2 degrees.
    const double e = el.e;
    const double big_e = 2.0 * std::atan2(std::sqrt(1.0 - e) * std::sin(s.true_anomaly_rad / 2.0),
                                          std::sqrt(1.0 + e) * std::cos(s.true_anomaly_rad / 2.0));
    EXPECT_NEAR(std::remainder(big_e - e * std::sin(big_e) - 5.94784519608989, two_pi), 0.0,
                mean_anomaly_tolerance_rad);
    EXPECT_GT(std::fabs(std::remainder(s.true_anomaly_rad, two_pi)), 3.0);
    EXPECT_NEAR(s.radius_au, 0.7 * el.a, 0.05 * el.a);
}

// The true anomaly of E - e sin E = m solved by bisection in long double to the last bit:
// an independent reference for the solver's converged root.
long double reference_true_anomaly(double e, double m) {
    const long double mr = std::remainder(static_cast<long double>(m), 2.0L * 3.141592653589793238462643383279502884L);
    long double lo = -3.141592653589793238462643383279502884L, hi = -lo;
    for (int k = 0; k < 200; ++k) {
        const long double mid = 0.5L * (lo + hi);
        if (mid - e * std::sin(mid) - mr > 0.0L) hi = mid; else lo = mid;
    }
    const long double big_e = 0.5L * (lo + hi);
    return 2.0L * std::atan2(std::sqrt((1.0L + e) / (1.0L - e)) * std::sin(big_e / 2.0L), std::cos(big_e / 2.0L));
}

// A converged Newton step that lands exactly on an end of the bracket is the root: it is
// kept, not replaced by bisection down to the step tolerance (which left errors of up to
// 1e-8 rad on about one input in a hundred). Ordinary and near-parabolic orbits.
TEST(OrbitKepler, ConvergedRootsAreKeptToRoundingOnEveryInput) {
    for (double e : {0.0167, 0.2, 0.5, 0.8, 0.9, 0.97, 0.995, 0.9995, 0.99995}) {
        double worst = 0.0, worst_m = 0.0;
        for (int k = 0; k < 4000; ++k) {
            const double m = -3.14 + 6.28 * (k + 0.5) / 4000.0;
            const OrbitalElements el = elliptic(e, m);
            const KeplerSolution s = solve_kepler(el.t0, el);
            ASSERT_TRUE(s.valid);
            // nu of a near-parabolic orbit moves (1 + e) / (1 - e) times as much as E near
            // aphelion-free times: compare in E's units.
            const double scale = std::sqrt((1.0 - e) / (1.0 + e));
            const double error = std::fabs(std::remainder(
                static_cast<double>(s.true_anomaly_rad - reference_true_anomaly(e, m)), two_pi)) * scale;
            if (error > worst) {
                worst = error;
                worst_m = m;
            }
        }
        EXPECT_LT(worst, 1e-12) << "e " << e << " at M " << worst_m;
    }
}

TEST(OrbitKepler, CircularOrbitGivesTheMeanAnomalyAndTheAxis) {
    for (double m : {0.0, 1.0, 4.0, -2.5}) {
        const OrbitalElements el = elliptic(0.0, m);
        const KeplerSolution s = solve_kepler(el.t0, el);
        EXPECT_NEAR(s.true_anomaly_rad, m, 1e-12);
        EXPECT_DOUBLE_EQ(s.radius_au, el.a);
    }
}

TEST(OrbitKepler, BranchesSwitchAtTheStatedEccentricities) {
    // At t = t0 with M0 = 1 rad: the elliptic branch uses M0 (nu != 0); the parabolic and
    // hyperbolic branches ignore it and stand at perihelion (nu = 0, r = q).
    struct Case {
        double e;
        bool at_perihelion;
    };
    const Case cases[] = {{0.99998999, false}, {0.99999, true}, {1.0, true}, {1.00000999, true}, {1.00001, true}};
    for (const Case& c : cases) {
        OrbitalElements el = elliptic(c.e, 1.0);
        el.a = 0.8;
        el.n = 0.02;
        const KeplerSolution s = solve_kepler(el.t0, el);
        ASSERT_TRUE(s.valid) << c.e;
        if (c.at_perihelion) {
            EXPECT_EQ(s.true_anomaly_rad, 0.0) << c.e;
            EXPECT_NEAR(s.radius_au, 0.8, 1e-15) << c.e;
        } else {
            EXPECT_GT(std::fabs(s.true_anomaly_rad), 1.0) << c.e;
        }
    }
}

TEST(OrbitKepler, ParabolaSatisfiesBarkersEquation) {
    const double perihelia_au[] = {0.1, 1.0, 5.0};
    const double days_from_perihelion[] = {-1e7, -3650.0, -0.5, 0.0, 1e-4, 0.5, 100.0, 1e5, 1e7, 1e9};
    for (double q : perihelia_au) {
        for (double dt : days_from_perihelion) {
            OrbitalElements el;
            el.t0 = 2460000.5;
            el.a = q;
            el.e = 1.0;
            const KeplerSolution s = solve_kepler(el.t0 + dt, el);
            ASSERT_TRUE(s.valid) << q << " " << dt;
            const double w = 3.0 * k_gauss / std::sqrt(2.0) * dt / (q * std::sqrt(q));
            const double tan_half = std::tan(s.true_anomaly_rad / 2.0);
            EXPECT_NEAR(tan_half * tan_half * tan_half + 3.0 * tan_half, w, 1e-7 * std::max(1.0, std::fabs(w)))
                << q << " " << dt;
            EXPECT_NEAR(s.radius_au, q * (1.0 + tan_half * tan_half), 1e-9 * s.radius_au);
        }
    }
}

TEST(OrbitKepler, HyperbolaSatisfiesItsEquationFarFromPerihelion) {
    // e = 3.36, q = 2 AU 44 years after perihelion is |M| ~ 1500, where the published start
    // H = 2M overflows cosh.
    const double eccentricities[] = {1.00001, 1.001, 1.2, 3.36, 50.0};
    const double days_from_perihelion[] = {-16071.0, -100.0, 0.0, 1e-3, 30.0, 16071.0, 1e6, 1e8};
    for (double e : eccentricities) {
        for (double dt : days_from_perihelion) {
            OrbitalElements el;
            el.t0 = 2460000.5;
            el.a = 2.0;
            el.e = e;
            const double a_prime = el.a / (e - 1.0);
            el.n = k_gauss / (a_prime * std::sqrt(a_prime));
            const KeplerSolution s = solve_kepler(el.t0 + dt, el);
            ASSERT_TRUE(s.valid) << e << " " << dt;
            const double m = dt * el.n;
            // H from r (well conditioned far out), with the sign of nu.
            const double cosh_h = (s.radius_au * (e - 1.0) / el.a + 1.0) / e;
            const double h = std::copysign(std::acosh(std::max(1.0, cosh_h)), s.true_anomaly_rad);
            EXPECT_NEAR(e * std::sinh(h) - h, m, 1e-7 * std::max(1.0, std::fabs(m))) << e << " " << dt;
            EXPECT_LT(std::fabs(s.true_anomaly_rad), std::acos(-1.0 / e) + 1e-12) << e << " " << dt;
        }
    }
}

TEST(OrbitKepler, InvalidNumbersAreReportedNotIterated) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double a, e, n, t_offset;
    };
    const Case cases[] = {
        {"axis not a number", nan, 0.5, 0.01, 0.0},
        {"eccentricity not a number", 1.0, nan, 0.01, 0.0},
        {"infinite mean motion (n from a = 0)", 1.0, 0.5, inf, 0.0},
        {"zero perihelion distance of a parabola", 0.0, 1.0, 0.0, 10.0},
        {"negative axis", -1.0, 0.2, 0.01, 0.0},
        {"negative eccentricity", 1.0, -0.2, 0.01, 0.0},
        {"infinite time", 1.0, 0.2, 0.01, inf},
    };
    for (const Case& c : cases) {
        OrbitalElements el;
        el.t0 = 2451545.0;
        el.a = c.a;
        el.e = c.e;
        el.n = c.n;
        const KeplerSolution s = solve_kepler(el.t0 + c.t_offset, el);
        EXPECT_FALSE(s.valid) << c.what;
        EXPECT_TRUE(std::isnan(s.radius_au)) << c.what;
    }
}

}  // namespace
}  // namespace vespra::astro
