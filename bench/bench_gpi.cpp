// The drawing layer's primitives at chart sizes: segments of sky lines, star discs,
// dotted deep-sky ellipses, labels and the chart's sky disc.
#include <benchmark/benchmark.h>

#include "pm/gpi/presentation_space.h"

namespace {

using namespace vespra::pm;

void BM_SkyLineSegments(benchmark::State& state) {
    Bitmap bitmap(1024, 768, CLR_BLACK);
    PresentationSpace ps(bitmap);
    ps.set_colour(CLR_DARKCYAN);
    ps.set_line_type(LINETYPE_SHORTDASH);
    int i = 0;
    for (auto _ : state) {
        // The moduli keep every segment inside the 1024 x 768 bitmap: the furthest end is 999 + 24
        // = 1023 across and 739 + 17 = 756 up.
        const int x = (i * 37) % 1000, y = (i * 53) % 740;
        ps.move({x, y});
        ps.line({x + 24, y + 17});
        ++i;
    }
    benchmark::DoNotOptimize(bitmap.pels().data());
}
BENCHMARK(BM_SkyLineSegments);

void BM_StarDisc(benchmark::State& state) {
    Bitmap bitmap(1024, 768, CLR_BLACK);
    PresentationSpace ps(bitmap);
    ps.set_colour(CLR_WHITE);
    // The argument becomes a fixed-point multiplier, so 2 and 6 compare a small disc with a large
    // one. The first centre is (0, 0), so part of that disc falls outside the bitmap.
    const Fixed radius = make_fixed(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        ps.move({(i * 37) % 1000, (i * 53) % 740});
        ps.full_arc(DRO_OUTLINEFILL, radius);
        ++i;
    }
}
BENCHMARK(BM_StarDisc)->Arg(2)->Arg(6);

void BM_DottedGalaxyEllipse(benchmark::State& state) {
    Bitmap bitmap(1024, 768, CLR_BLACK);
    PresentationSpace ps(bitmap);
    ps.set_colour(CLR_DARKCYAN);
    ps.set_line_type(LINETYPE_DOT);
    // The non-zero last two values tilt the ellipse against the pel grid; fixed_one below then
    // draws it at exactly this size.
    ps.set_arc_params({17, 6, -4, 10});
    int i = 0;
    for (auto _ : state) {
        ps.move({(i * 37) % 1000, (i * 53) % 740});
        ps.full_arc(DRO_OUTLINE, fixed_one);
        ++i;
    }
}
BENCHMARK(BM_DottedGalaxyEllipse);

void BM_Label(benchmark::State& state) {
    Bitmap bitmap(1024, 768, CLR_BLACK);
    PresentationSpace ps(bitmap);
    ps.create_logical_font(6, {"Tms Rmn", 8, 0});
    // Must name the id the font was created under. Both calls stay outside the loop, so font
    // set-up is not timed.
    ps.set_char_set(6);
    ps.set_colour(CLR_CYAN);
    int i = 0;
    for (auto _ : state) {
        ps.char_string_at({(i * 37) % 1000, (i * 53) % 740}, "58 alf Ori");
        ++i;
    }
}
BENCHMARK(BM_Label);

void BM_SkyDisc(benchmark::State& state) {
    Bitmap bitmap(1024, 768, CLR_DARKBLUE);
    PresentationSpace ps(bitmap);
    ps.set_colour(CLR_BLACK);
    ps.move({512, 384});
    // Radius 383 about (512, 384) spans 1 to 767 vertically, so the disc just fits. The position
    // is set once, and the loop relies on full_arc leaving it unchanged.
    ps.set_arc_params({383, 383, 0, 0});
    for (auto _ : state) {
        ps.full_arc(DRO_FILL, fixed_one);
        ps.full_arc(DRO_OUTLINE, fixed_one);
    }
}
BENCHMARK(BM_SkyDisc);

}  // namespace

BENCHMARK_MAIN();
