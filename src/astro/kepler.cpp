#include "astro/kepler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "astro/constants.h"

namespace vespra::astro {

namespace {

constexpr double anomaly_tolerance = 1e-8;
// Last guard only: every bracketed iteration below ends within about 60 steps.
constexpr int max_iterations = 200;
// 3 k / sqrt(2), for the parabola's W.
constexpr double parabolic_w_factor = 0.0364911624;
// Above this eccentricity the elliptic iteration starts at E = +-pi.
constexpr double high_eccentricity = 0.8;

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

constexpr KeplerSolution invalid_solution{not_a_number, not_a_number, false};

// A root of an increasing function f between lo and hi (f(lo) <= 0 <= f(hi)), from start x,
// by Newton's steps x - f(x) / f'(x); a step that would leave the bracket, or is not finite,
// is replaced by bisection, and every evaluation narrows the bracket. Ends when a step is
// at most anomaly_tolerance (also a step that lands on an end of the bracket).
template <class F, class DF>
double bracketed_newton(F f, DF df, double lo, double hi, double x) {
    for (int k = 0; k < max_iterations; ++k) {
        const double fx = f(x);
        if (fx == 0.0) return x;
        if (fx > 0.0)
            hi = x;
        else
            lo = x;
        double next = x - fx / df(x);
        // A step onto an end of the bracket is kept when it is the last one (the root lies
        // within the tolerance of that end); any other step out of the open bracket bisects.
        const bool inside = next > lo && next < hi;
        const bool converged_on_end = (next == lo || next == hi) && std::fabs(next - x) <= anomaly_tolerance;
        if (!inside && !converged_on_end) next = 0.5 * (lo + hi);
        const double step = next - x;
        x = next;
        if (std::fabs(step) <= anomaly_tolerance) break;
    }
    return x;
}

KeplerSolution solve_elliptic(double t, const OrbitalElements& el) {
    const double e = el.e;
    const double mean_anomaly = std::fmod((t - el.t0) * el.n + el.M0, two_pi);
    // Solve for the anomaly reduced into [-pi, pi], where E - e sin E = m has its root
    // within e of m, and add the whole turns back afterwards.
    const double m = std::remainder(mean_anomaly, two_pi);
    const double turns = mean_anomaly - m;
    const double lo = std::max(-pi, m - e);
    const double hi = std::min(pi, m + e);
    double start;
    if (e <= high_eccentricity) {
        start = m + e * std::sin(m) / (1.0 + std::sin(m) - std::sin(m + e));
    } else {
        start = m < 0.0 ? -pi : pi;
    }
    if (!(start >= lo && start <= hi)) start = 0.5 * (lo + hi);
    const double reduced_e = bracketed_newton(
        [&](double x) { return x - e * std::sin(x) - m; },
        [&](double x) { return 1.0 - e * std::cos(x); }, lo, hi, start);
    const double eccentric_anomaly = reduced_e + turns;
    const double r = el.a * (1.0 - e * std::cos(eccentric_anomaly));
    const double nu = 2.0 * std::atan2(std::sqrt((1.0 + e) / (1.0 - e)) * std::sin(eccentric_anomaly / 2.0),
                                       std::cos(eccentric_anomaly / 2.0));
    return {nu, r, true};
}

KeplerSolution solve_parabolic(double t, const OrbitalElements& el) {
    const double q = el.a;
    const double w = parabolic_w_factor * (t - el.t0) / (q * std::sqrt(q));
    if (!std::isfinite(w)) return invalid_solution;
    // s = tan(nu / 2) solves s^3 + 3 s = W. Newton's step from a start at or beyond the
    // root (|W| / 3 and cbrt|W| both are) approaches it from one side without overshoot,
    // so a step that no longer shrinks |s| means rounding has been reached.
    const double w_abs = std::fabs(w);
    double s = std::copysign(std::min(w_abs / 3.0, std::cbrt(w_abs)), w);
    for (int k = 0; k < max_iterations; ++k) {
        const double next = (2.0 * s * s * s + w) / (3.0 * (s * s + 1.0));
        const double step = next - s;
        const bool progressing = std::fabs(next) < std::fabs(s);
        s = next;
        if (std::fabs(step) <= anomaly_tolerance || !progressing) break;
    }
    return {2.0 * std::atan(s), q * (1.0 + s * s), true};
}

KeplerSolution solve_hyperbolic(double t, const OrbitalElements& el) {
    const double e = el.e;
    const double m = (t - el.t0) * el.n;
    if (!std::isfinite(m)) return invalid_solution;
    // e sinh H - H = M has its root between asinh(M / e) and asinh(M / (e - 1)).
    const double lo_abs = std::asinh(std::fabs(m) / e);
    const double hi_abs = std::asinh(std::fabs(m) / (e - 1.0));
    const double lo = m < 0.0 ? -hi_abs : lo_abs;
    const double hi = m < 0.0 ? -lo_abs : hi_abs;
    const double h = bracketed_newton([&](double x) { return e * std::sinh(x) - x - m; },
                                      [&](double x) { return e * std::cosh(x) - 1.0; }, lo, hi,
                                      m < 0.0 ? hi : lo);
    const double r = el.a / (e - 1.0) * (e * std::cosh(h) - 1.0);
    const double nu = 2.0 * std::atan(std::sqrt((e + 1.0) / (e - 1.0)) * std::tanh(h / 2.0));
    return {nu, r, true};
}

bool elements_are_finite(double t, const OrbitalElements& el) {
    return std::isfinite(t) && std::isfinite(el.t0) && std::isfinite(el.a) && std::isfinite(el.e) &&
           std::isfinite(el.M0) && std::isfinite(el.n);
}

}  // namespace

KeplerSolution solve_kepler(double t, const OrbitalElements& elements) {
    if (!elements_are_finite(t, elements) || elements.e < 0.0 || elements.a <= 0.0)
        return invalid_solution;
    KeplerSolution out;
    if (elements.e < parabolic_eccentricity_low)
        out = solve_elliptic(t, elements);
    else if (elements.e < parabolic_eccentricity_high)
        out = solve_parabolic(t, elements);
    else
        out = solve_hyperbolic(t, elements);
    if (!out.valid || !std::isfinite(out.true_anomaly_rad) || !std::isfinite(out.radius_au))
        return invalid_solution;
    return out;
}

}  // namespace vespra::astro
