/*
 * Steps an animation from frame to frame, either through time or through field sizes, and drives
 * the caller's passes to draw each one. The simulation clock and the zoom steps are plain values:
 * a start function fills them from the settings, an advance function changes them once per frame,
 * and the loop carries the result to the passes. Within a round the order is draw, publish, hand
 * over, advance, set the instant or field, recentre, then clear if wanted. A stop request is
 * honoured between these stages and leads to the closing code that settles the outcome.
 */
#include "chart/animation_loop.h"

#include <algorithm>

namespace vespra::chart {

// The divisors are floating point, so parts of a day survive: 0 days, 1 hour and 30 minutes give
// 0.0625. A zero or negative sum becomes one minute, which keeps the clock moving.
double simulation_step_days(int days, int hours, int minutes) {
    const double step = days + hours / 24.0 + minutes / 1440.0;
    return std::max(step, simulation_min_step_days);
}

// The overshoot is dropped at either end, not carried over. Both ends belong to the wrap: a step
// back from 0.0 lands on simulation_wrap_jd, and a step forward from there lands on 0.0.
double next_simulation_jd(double jd, double step_days, int direction) {
    const double next = jd + (direction < 0 ? -step_days : step_days);
    if (next >= simulation_wrap_jd) return 0.0;
    if (next <= 0.0) return simulation_wrap_jd;
    return next;
}

SimulationClock start_simulation_clock(double jd, int sim_cycles, double step_days, int direction) {
    SimulationClock clock;
    clock.start_jd = jd;
    clock.jd = jd;
    clock.cycles = std::clamp(sim_cycles, 0, simulation_max_cycles);
    clock.remaining = clock.cycles;
    clock.step_days = std::max(step_days, simulation_min_step_days);
    clock.direction = direction < 0 ? -1 : +1;
    return clock;
}

// With cycles at 3 the frames show the start, one step and two steps; the third call brings
// remaining to 0 and returns to the start. The start instant is copied back, not reached by
// subtraction, so no rounding error builds up over the cycles.
void advance_simulation_clock(SimulationClock& clock) {
    if (clock.cycles != 0) {
        --clock.remaining;
        if (clock.remaining <= 0) {
            clock.jd = clock.start_jd;
            clock.remaining = clock.cycles;
            return;
        }
    }
    clock.jd = next_simulation_jd(clock.jd, clock.step_days, clock.direction);
}

ZoomSteps start_zoom_steps(std::uint16_t command, double field_size, double zoom_ratio, unsigned zoom_steps,
                           std::int16_t zoom_mag_step10, std::int16_t star_limit_mag100, bool demo) {
    ZoomSteps z;
    z.command = command;
    z.start_field = field_size;
    z.field = field_size;
    // At least one step, because the field change is divided by this count below.
    z.steps = static_cast<int>(std::max(zoom_steps, 1u));
    // A ratio below 1, or NaN, becomes 1, which gives a field step of 0 and never reverses the
    // command's direction.
    const double factor = zoom_ratio >= 1.0 ? zoom_ratio : 1.0;
    // Steps are equal in field, not in ratio: from 1.0 with ratio 2 and 5 steps, zooming out adds
    // 0.2 a step and zooming in takes off 0.1. Any command other than zoom_out_command zooms in.
    if (command == zoom_out_command) {
        const double target = field_size * factor;
        z.field_step = (target - field_size) / z.steps;
        z.mag_step = static_cast<std::int16_t>(-zoom_mag_step10);
    } else {
        const double target = field_size / factor;
        z.field_step = -(field_size - target) / z.steps;
        z.mag_step = zoom_mag_step10;
    }
    z.start_limit_mag100 = star_limit_mag100;
    z.limit_mag100 = star_limit_mag100;
    z.demo = demo;
    return z;
}

ZoomAdvance advance_zoom_steps(ZoomSteps& z) {
    // Tested before stepping, so the target field gets its own frame: 5 steps show 6 frames unless
    // a field limit comes first.
    if (zoom_at_last_step(z)) {
        if (!z.demo) return ZoomAdvance::ended;
        z.field = z.start_field;
        z.limit_mag100 = z.start_limit_mag100;
        z.step_count = 0;
        z.limit_reached = false;
        return ZoomAdvance::restarted;
    }
    double field = z.field + z.field_step;
    if (z.command == zoom_out_command && field >= zoom_largest_field_rad) {
        field = zoom_largest_field_rad;
        z.limit_reached = true;
    } else if (z.command != zoom_out_command && field <= zoom_smallest_field_rad) {
        field = zoom_smallest_field_rad;
        z.limit_reached = true;
    }
    z.field = field;
    // The limit is tested before the addition, so 2490 with a step of 20 becomes 2510 and then
    // stays there.
    if (z.limit_mag100 > 0 && z.limit_mag100 < zoom_limit_ceiling_mag100)
        z.limit_mag100 = static_cast<std::int16_t>(z.limit_mag100 + z.mag_step);
    ++z.step_count;
    return ZoomAdvance::next_field;
}

double zoomed_field(std::uint16_t command, double field_size, double factor) {
    if (command == zoom_out_command) return std::min(field_size * factor, zoom_largest_field_rad);
    return std::max(field_size / factor, zoom_smallest_field_rad);
}

namespace {

void publish_frame(PlotRequest& request, const ChartGeometry& g, bool simulation, long frame,
                   const SimulationClock& clock, const ZoomSteps& zoom, std::int16_t limit_mag100) {
    AnimationFrameInfo info;
    info.simulation = simulation;
    info.frame = static_cast<std::uint64_t>(frame);
    info.chart_jd = clock.jd;
    info.cycle_counter = clock.remaining;
    info.zoom_step = zoom.step_count;
    info.zoom_steps = zoom.steps;
    info.star_limit_mag100 = simulation ? limit_mag100 : zoom.limit_mag100;
    // Field and centre are read from the geometry at each call, so they follow changes made to
    // that object between frames.
    info.field_size = g.field_size;
    info.centre_ra = g.centre_ra;
    info.centre_dec = g.centre_dec;
    request.animation.publish(info);
}

}  // namespace

AnimationOutcome run_animation_loop(PlotRequest& request, const AnimationSettings& settings,
                                    const ChartGeometry& geometry, double start_jd,
                                    std::int16_t star_limit_mag100, AnimationPasses& passes) {
    AnimationOutcome outcome;
    const bool simulation = settings.simulation;
    SimulationClock clock = start_simulation_clock(start_jd, settings.sim_cycles, settings.sim_step_days,
                                                   settings.sim_direction);
    ZoomSteps zoom = start_zoom_steps(settings.zoom_command, geometry.field_size, settings.zoom_ratio,
                                      settings.zoom_steps, settings.zoom_mag_step10, star_limit_mag100,
                                      settings.zoom_demo_mode);
    bool first_frame = true;
    while (request.continues()) {
        passes.draw_frame_content(first_frame);
        // A stop during drawing leaves the frame uncounted, unpublished and not handed over.
        if (!request.continues()) break;

        // The hand-over: the window paints the frame (or the wait runs out) before the
        // next one is drawn.
        ++outcome.frames;
        // Published before the hand-over so that the paint it triggers finds this frame's values.
        publish_frame(request, geometry, simulation, outcome.frames, clock, zoom, star_limit_mag100);
        const bool painted =
            request.window == nullptr || request.window->hand_over_frame(request.frame_timeout_ms);
        if (!painted) ++outcome.frames_not_painted;
        if (!request.continues()) break;

        // The next frame's instant or field.
        bool clear = !settings.photographic;
        if (simulation) {
            advance_simulation_clock(clock);
            passes.set_instant(clock.jd);
        } else {
            const ZoomAdvance step = advance_zoom_steps(zoom);
            // Leaving before set_field keeps the chart and the outcome at the field of the last
            // frame drawn.
            if (step == ZoomAdvance::ended) {
                outcome.zoom_completed = true;
                break;
            }
            passes.set_field(zoom.field, zoom.limit_mag100);
            // Photographic exposure keeps the trails, except that the last step (and each
            // new demonstration cycle) starts from a clean chart unless trails are kept.
            if (settings.photographic)
                clear = !settings.zoom_keep_trails &&
                        (zoom_at_last_step(zoom) || step == ZoomAdvance::restarted);
        }
        // Recentring follows the new instant or field and precedes the redraw, so the cleared
        // frame is drawn for the new centre.
        if (!passes.recentre()) {
            outcome.stopped_by_passes = true;
            break;
        }
        // A photographic zoom of 5 steps without kept trails is cleared once, before its sixth
        // frame, if no field limit comes earlier.
        if (clear) passes.redraw_frame();
        first_frame = false;
    }

    outcome.field_size = simulation ? geometry.field_size : zoom.field;
    outcome.star_limit_mag100 = simulation ? star_limit_mag100 : zoom.limit_mag100;
    if (!simulation && settings.zoom_demo_mode && !request.continues()) {
        // A stopped demonstration zoom leaves the field it started from.
        outcome.field_size = zoom.start_field;
        outcome.star_limit_mag100 = zoom.start_limit_mag100;
        passes.set_field(zoom.start_field, zoom.start_limit_mag100);
    }
    // Exact comparison is enough: a clock that has just restarted its cycle holds a copy of
    // start_jd, and the passes were already given it.
    if (simulation && clock.jd != start_jd) passes.set_instant(start_jd);
    return outcome;
}

}  // namespace vespra::chart
