// What an animation frame shows, as the status line of the title bar reads it: the
// simulation's instant and cycle counter, or the zoom's step, faint limit, field and
// centre. The animation loop publishes it on the plot thread before it hands a frame over;
// the paint reads it on the main thread.
//
// Threads: publish and snapshot copy the whole record under one lock, so the paint never
// sees half of one frame and half of the next.
#pragma once

#include <cstdint>
#include <mutex>

namespace vespra::chart {

struct AnimationFrameInfo {
    bool simulation = false;     // a simulation frame (else a zoom frame)
    std::uint64_t frame = 0;     // frames handed over in this plot, 1 for the first
    double chart_jd = 0.0;       // the frame's instant, Julian day UT
    int cycle_counter = 0;       // frames left until the simulation returns to its start
    int zoom_step = 0;           // the zoom's step count (0 for the first frame)
    int zoom_steps = 0;          // `zoom_steps`
    std::int16_t star_limit_mag100 = 0;  // the frame's faint limit, 0.01 mag
    double field_size = 0.0;     // radians
    double centre_ra = 0.0;      // radians, the chart's epoch
    double centre_dec = 0.0;
};

class AnimationProgress {
public:
    void publish(const AnimationFrameInfo& info) {
        std::lock_guard<std::mutex> lock(mutex_);
        info_ = info;
        published_ = true;
    }
    // The last frame published; false before the first.
    bool snapshot(AnimationFrameInfo& out) const {
        std::lock_guard<std::mutex> lock(mutex_);
        out = info_;
        return published_;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        info_ = {};
        published_ = false;
    }

private:
    mutable std::mutex mutex_;
    AnimationFrameInfo info_{};
    bool published_ = false;
};

}  // namespace vespra::chart
