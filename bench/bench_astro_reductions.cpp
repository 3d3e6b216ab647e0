// Cost of the reductions a chart applies to every catalogue position, and of the
// per-chart preparations.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "astro/aberration.h"
#include "astro/horizontal.h"
#include "astro/julian_day.h"
#include "astro/nutation.h"
#include "astro/precession.h"
#include "astro/refraction.h"
#include "astro/space_motion.h"
#include "astro/sun_position.h"

namespace {

using namespace vespra::astro;

// A bright-star catalogue's worth of positions spread over the sky.
struct Star {
    // Both angles are in radians.
    double ra_rad, dec_rad;
};

// The positions are computed, not random, so runs are comparable. Right ascension advances by a
// golden-ratio step wrapped at a full circle. Declination climbs in whole degrees from -89 at i =
// 0 to +89 at i = 178, then starts again at -89.
std::vector<Star> sample_stars() {
    std::vector<Star> stars;
    for (int i = 0; i < 9096; ++i)
        stars.push_back({std::fmod(i * 0.6180339887, 6.283185307179586), ((i % 179) - 89) * 0.0174532925});
    return stars;
}

// 9131.5 days, about 25 years, after J2000, so precession from that epoch has a real rotation to
// apply.
constexpr double chart_jd = 2460676.5;

void BM_PreparedPrecessionPerStar(benchmark::State& state) {
    const std::vector<Star> stars = sample_stars();
    // Prepared once outside the timed loop, as for a chart, so only the cost per star is measured.
    const PrecessionState p = prepare_precession(jd_j2000, chart_jd);
    for (auto _ : state)
        for (Star s : stars) {
            // The reduction overwrites its arguments. The loop variable is a copy, so the sample
            // keeps its starting positions and each iteration does the same work.
            precess_prepared(p, s.ra_rad, s.dec_rad);
            benchmark::DoNotOptimize(s);
        }
    // Counts stars, not passes over the sample, so the reported rate is stars per second.
    state.SetItemsProcessed(state.iterations() * static_cast<long>(stars.size()));
}

void BM_FullReductionPerStar(benchmark::State& state) {
    // Space motion, precession, nutation, aberration, horizontal position and refraction.
    const std::vector<Star> stars = sample_stars();
    const PrecessionState p = prepare_precession(jd_j2000, chart_jd);
    const NutationState n = prepare_nutation_and_aberration(chart_jd);
    const double t = centuries_since_j2000(chart_jd);
    for (auto _ : state)
        for (Star s : stars) {
            // Rebuilt for each star with the same values, so the motion terms are non-zero for the
            // whole sample.
            StarMotionFields f{450, 12, -30, 15, 120};
            // The order matters: motion is applied in the catalogue's J2000 frame, precession then
            // moves the position to the chart's date, and nutation and aberration correct the
            // result.
            apply_space_motion(t, s.ra_rad, s.dec_rad, f);
            precess_prepared(p, s.ra_rad, s.dec_rad);
            apply_nutation(n, s.ra_rad, s.dec_rad);
            apply_aberration(n, s.ra_rad, s.dec_rad);
            HorizontalPosition h = equatorial_to_horizontal(chart_jd, s.ra_rad, s.dec_rad, 0.9, 0.2);
            // Refraction is evaluated at the altitude before correction and then added to it.
            h.altitude_rad += refraction(h.altitude_rad, 10.0, 1013.3);
            benchmark::DoNotOptimize(h);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(stars.size()));
}

void BM_PrepareNutationAndAberration(benchmark::State& state) {
    double jd = chart_jd;
    for (auto _ : state) {
        benchmark::DoNotOptimize(prepare_nutation_and_aberration(jd));
        // A step of 0.01 day, 14.4 minutes, gives each call a new argument, so a result cannot be
        // reused from the previous iteration.
        jd += 0.01;
    }
}

void BM_SunPosition(benchmark::State& state) {
    double jd = chart_jd;
    for (auto _ : state) {
        benchmark::DoNotOptimize(sun_position(jd));
        // The moving date keeps the calls distinct here too.
        jd += 0.01;
    }
}

}  // namespace

BENCHMARK(BM_PreparedPrecessionPerStar);
BENCHMARK(BM_FullReductionPerStar);
BENCHMARK(BM_PrepareNutationAndAberration);
BENCHMARK(BM_SunPosition);
BENCHMARK_MAIN();
