/*
 * Plays short tone sequences through PulseAudio without blocking the caller. Public calls copy
 * their steps into a bounded queue; one worker thread takes them out, synthesises mono 16-bit
 * samples and writes them to a stream opened on first use. A mutex guards the queue and the state
 * flags, and one condition variable signals both new work and idleness. Destruction drops queued
 * tunes and joins the worker.
 */
#include "pm/dos/sound_server_tones.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vespra::pm {

namespace {

// Each step is a frequency in hertz and a duration in milliseconds; frequency 0 is a pause.
constexpr std::array<ToneStep, 2> note_tune{{{1320, 40}, {1760, 60}}};
constexpr std::array<ToneStep, 2> warning_tune{{{880, 90}, {587, 140}}};
constexpr std::array<ToneStep, 3> error_tune{{{220, 140}, {0, 40}, {220, 180}}};

// A quarter of the 16-bit full scale, so peaks stay near 8192 and cannot overflow the sample type.
constexpr double amplitude = 0.25 * 32767.0;
constexpr double fade_ms = 4.0;

// Opens a playback stream on the default sound server; nullptr when there is none.
pa_simple* connect_to_sound_server(int sample_rate) {
    pa_sample_spec samples{};
    samples.format = PA_SAMPLE_S16LE;
    samples.rate = static_cast<std::uint32_t>(sample_rate);
    samples.channels = 1;
    int error = 0;
    return pa_simple_new(nullptr, "VESPRA", PA_STREAM_PLAYBACK, nullptr, "Tones", &samples, nullptr,
                         nullptr, &error);
}

}  // namespace

std::span<const ToneStep> alarm_tune(Tone tone) {
    switch (tone) {
    case Tone::note: return note_tune;
    case Tone::warning: return warning_tune;
    case Tone::error: return error_tune;
    }
    return note_tune;
}

std::vector<std::int16_t> synthesise_tune(std::span<const ToneStep> steps, int sample_rate) {
    std::vector<std::int16_t> samples;
    for (const ToneStep& step : steps) {
        // Multiplying before dividing keeps precision: 40 ms at 48000 Hz gives 1920 samples.
        const std::size_t count = static_cast<std::size_t>(step.duration_ms) *
                                  static_cast<std::size_t>(sample_rate) / 1000;
        if (step.frequency_hz == 0) {
            samples.insert(samples.end(), count, 0);
            continue;
        }
        const double fade = fade_ms * sample_rate / 1000.0;
        const double phase_step = 2.0 * std::numbers::pi * step.frequency_hz / sample_rate;
        for (std::size_t i = 0; i < count; ++i) {
            // Linear fades at both ends of the tone.
            const double from_start = static_cast<double>(i);
            const double to_end = static_cast<double>(count - 1 - i);
            // The envelope is 0 at the first and last sample and reaches 1 after 4 ms, which is
            // 192 samples at 48000 Hz. Starting or stopping at full level would click.
            const double envelope = std::min({1.0, from_start / fade, to_end / fade});
            const double value = amplitude * envelope * std::sin(phase_step * static_cast<double>(i));
            samples.push_back(static_cast<std::int16_t>(std::lround(value)));
        }
    }
    return samples;
}

// The thread may enter run() at once, so the members it uses must be declared before worker_.
SoundServerTones::SoundServerTones() : worker_([this] { run(); }) {}

SoundServerTones::~SoundServerTones() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Queued tunes are dropped, but one already playing finishes before join() returns.
        pending_.clear();
    }
    changed_.notify_all();
    worker_.join();
}

void SoundServerTones::alarm(Tone tone) {
    const std::span<const ToneStep> tune = alarm_tune(tone);
    enqueue(std::vector<ToneStep>(tune.begin(), tune.end()));
}

void SoundServerTones::play(std::span<const ToneStep> steps) {
    enqueue(std::vector<ToneStep>(steps.begin(), steps.end()));
}

void SoundServerTones::enqueue(std::vector<ToneStep> steps) {
    {
        std::lock_guard lock(mutex_);
        // A tune is dropped silently when the queue is full, so callers never wait for sound.
        if (unavailable_ || stopping_ || pending_.size() >= max_pending) return;
        pending_.push_back(std::move(steps));
    }
    // Worker and wait_idle() share this condition variable; waking a single thread could pick the
    // wrong one.
    changed_.notify_all();
}

void SoundServerTones::wait_idle() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: busy_ covers the tune already taken out but still playing.
    changed_.wait(lock, [this] { return stopping_ || (pending_.empty() && !busy_); });
}

bool SoundServerTones::sound_available() const {
    std::lock_guard lock(mutex_);
    return !unavailable_;
}

void SoundServerTones::run() {
    pa_simple* stream = nullptr;
    for (;;) {
        std::vector<ToneStep> steps;
        {
            std::unique_lock lock(mutex_);
            // Reached after a finished tune and after a failed connection alike, so wait_idle() is
            // woken in both cases.
            busy_ = false;
            changed_.notify_all();
            changed_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
            if (stopping_) break;
            steps = std::move(pending_.front());
            pending_.pop_front();
            busy_ = true;
        }
        if (stream == nullptr) {
            stream = connect_to_sound_server(sample_rate);
            if (stream == nullptr) {
                std::lock_guard lock(mutex_);
                // A failed connection is final: enqueue() refuses later tunes, and clearing the
                // queue lets waiters go.
                unavailable_ = true;
                pending_.clear();
                continue;
            }
        }
        const std::vector<std::int16_t> samples = synthesise_tune(steps, sample_rate);
        int error = 0;
        // Draining blocks until the samples have been played, so busy_ stays set for the audible
        // length of the tune.
        if (!samples.empty() &&
            (pa_simple_write(stream, samples.data(), samples.size() * sizeof(std::int16_t), &error) < 0 ||
             pa_simple_drain(stream, &error) < 0)) {
            // The server went away: try a fresh connection with the next tune.
            pa_simple_free(stream);
            stream = nullptr;
        }
    }
    if (stream != nullptr) pa_simple_free(stream);
}

}  // namespace vespra::pm
