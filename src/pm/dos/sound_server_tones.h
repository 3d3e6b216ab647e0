// Tones through the desktop's sound server (PulseAudio, or PipeWire serving the same
// protocol), with its simple playback API.
//
// Every alarm and tune is queued to one worker thread that synthesises it (a sine wave
// with short fades, so that a tone starts and ends without a click) and plays it; the
// callers never wait. The worker connects to the sound server at its first tone; when
// there is no server or no sound device (continuous integration, a virtual display) the
// connection fails once and every tone from then on is dropped silently.
//
// A frequency of 0 Hz in a tune is a rest of its duration. Tunes queue behind each
// other; while more than `max_pending` are waiting, further ones are dropped, so that a
// burst of refused keys cannot leave the program beeping for minutes.
//
// Thread-safety: alarm() and play() may be called from any thread. The destructor stops
// the worker after the tone that is playing.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "pm/win/tone.h"

namespace vespra::pm {

// The three alarms as tunes: the note a little chime, the warning two falling tones,
// the error a low double buzz.
std::span<const ToneStep> alarm_tune(Tone tone);

// Signed 16-bit mono samples of `steps` at `sample_rate` Hz: each step lasts exactly
// duration_ms x sample_rate / 1000 samples (rounded down); tones have 4 ms fades and an
// amplitude of a quarter of full scale, rests are zeros.
std::vector<std::int16_t> synthesise_tune(std::span<const ToneStep> steps, int sample_rate);

class SoundServerTones final : public Tones {
public:
    static constexpr int sample_rate = 44100;
    static constexpr std::size_t max_pending = 4;

    SoundServerTones();
    ~SoundServerTones() override;
    SoundServerTones(const SoundServerTones&) = delete;
    SoundServerTones& operator=(const SoundServerTones&) = delete;

    void alarm(Tone tone) override;
    void play(std::span<const ToneStep> steps) override;

    // Waits until every queued tune has been played or dropped (tests, exit).
    void wait_idle();
    // False once a connection to the sound server has failed.
    bool sound_available() const;

private:
    void run();
    void enqueue(std::vector<ToneStep> steps);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<ToneStep>> pending_;
    bool busy_ = false;
    bool stopping_ = false;
    bool unavailable_ = false;
    std::thread worker_;
};

}  // namespace vespra::pm
