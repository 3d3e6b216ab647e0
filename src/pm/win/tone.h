// Tones. The program answers the user with three kinds of tone — a note (a field was
// refused), a warning (a command was refused while a chart is being drawn) and an error
// (a message box with the tone flag, a failure) — and with short tunes of given
// frequencies (the ready tune at the end of a chart, the recording tone of a drag). The
// desktop program plays them through the sound server; without a sound device they are
// skipped silently. Tests record them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vespra::pm {

enum class Tone { note, warning, error };

// One step of a tune: a frequency held for a duration.
struct ToneStep {
    std::uint32_t frequency_hz = 0;
    std::uint32_t duration_ms = 0;
    bool operator==(const ToneStep&) const = default;
};

class Tones {
public:
    virtual ~Tones() = default;
    // Sounds the tone of kind `tone`; returns at once (the tone plays on).
    virtual void alarm(Tone tone) = 0;
    // Plays `steps` one after the other; returns at once.
    virtual void play(std::span<const ToneStep> steps) = 0;
};

// Plays nothing (the command line, benchmarks).
class SilentTones final : public Tones {
public:
    void alarm(Tone) override {}
    void play(std::span<const ToneStep>) override {}
};

// Remembers every alarm and tune in order.
class RecordingTones final : public Tones {
public:
    struct Played {
        bool is_alarm = true;
        Tone tone = Tone::note;         // when is_alarm
        std::vector<ToneStep> steps;    // when !is_alarm
    };
    void alarm(Tone tone) override { played.push_back({true, tone, {}}); }
    void play(std::span<const ToneStep> steps) override {
        played.push_back({false, Tone::note, std::vector<ToneStep>(steps.begin(), steps.end())});
    }
    // The alarms only, in order.
    std::vector<Tone> alarms() const {
        std::vector<Tone> out;
        for (const Played& p : played)
            if (p.is_alarm) out.push_back(p.tone);
        return out;
    }
    std::vector<Played> played;
};

}  // namespace vespra::pm
