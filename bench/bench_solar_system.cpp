// The solar-system computation of one chart and of ephemeris points: the whole position
// table (ten bodies, apparent places), single bodies, the Kepler solver on its hardest
// cases, and a body from orbital elements.
#include <benchmark/benchmark.h>

#include <cmath>

#include "astro/constants.h"
#include "astro/kepler.h"
#include "astro/orbit_from_elements.h"
#include "astro/solar_system.h"

namespace {

using namespace vespra::astro;

void BM_ComputeSolarSystem(benchmark::State& state) {
    SolarSystemInputs in;
    in.chart_jd = 2460400.5;
    in.epoch_jd = 2451545.0;
    in.apparent_places = state.range(0) != 0;
    in.included = solar_system_inclusion(false, false, {});
    for (auto _ : state) {
        benchmark::DoNotOptimize(compute_solar_system(in));
        // Moves the date on by 0.01 day (14.4 minutes), so no two iterations ask for the same
        // instant.
        in.chart_jd += 0.01;
    }
}
BENCHMARK(BM_ComputeSolarSystem)->Arg(0)->Arg(1);

void BM_BodyAtInstant(benchmark::State& state) {
    const int object = static_cast<int>(state.range(0));
    double jd = 2460400.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(body_at_instant(object, jd, 2451545.0, Observer{}, false));
        jd += 0.01;
    }
}
BENCHMARK(BM_BodyAtInstant)->Arg(object_moon)->Arg(object_saturn)->Arg(object_pluto)->Arg(object_sun);

void BM_SolveKepler(benchmark::State& state) {
    OrbitalElements el;
    el.t0 = 2451545.0;
    el.a = 2.0;
    el.e = state.range(0) / 1e6;
    // For a hyperbola el.a is divided by e - 1 to get the semi-axis that the mean motion needs:
    // 2.0 / 2.36 is about 0.847 for e = 3.36. The strict comparison sends e = 1 to the other
    // branch, which avoids dividing by zero.
    const double a_prime = el.e > 1.0 ? el.a / (el.e - 1.0) : el.a;
    el.n = gaussian_constant / (a_prime * std::sqrt(a_prime));
    double t = el.t0 + 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(solve_kepler(t, el));
        // With a = 2 an ellipse's mean motion is about 0.00608 radians a day, so a step is about
        // 0.227 radians and some 28 steps go round the orbit. For e of 1 or more, t just moves
        // ever further from t0.
        t += 37.3;
    }
}
// e = 0.0167, 0.9673, 0.9999454, 1 (parabola), 3.36 (hyperbola).
BENCHMARK(BM_SolveKepler)->Arg(16700)->Arg(967300)->Arg(999945)->Arg(1000000)->Arg(3360000);

void BM_ElementsPosition(benchmark::State& state) {
    OrbitalElements el;
    el.t0 = 2446470.5;
    el.equinox = 2451545.0;
    el.a = 17.834;
    el.e = 0.9673;
    el.i = 162.24 * degrees_to_radians;
    // With e below 1, a serves directly as the semi-major axis, giving about 0.000228 radians a
    // day.
    el.n = gaussian_constant / (el.a * std::sqrt(el.a));
    el.Omega = 58.86 * degrees_to_radians;
    el.omega = 111.87 * degrees_to_radians;
    // Starts 70 days before t0, so the daily steps reach t0 on the 71st iteration and then carry
    // on past it.
    double jd = 2446400.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(elements_position(jd, el, 2451545.0));
        jd += 1.0;
    }
}
BENCHMARK(BM_ElementsPosition);

}  // namespace

BENCHMARK_MAIN();
