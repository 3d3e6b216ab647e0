#include "pm/dos/sound_server_tones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>

namespace vespra::pm {
namespace {

// Sign changes from negative to non-negative: one per period of a sine wave.
int rising_zero_crossings(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++n;
    return n;
}

TEST(SynthesiseTune, EachStepLastsItsDurationAndSoundsItsFrequency) {
    // The ready tune: 1500, 750, 500 Hz for 50 ms, 1000 Hz for 100 ms.
    const std::array<ToneStep, 4> tune{{{1500, 50}, {750, 50}, {500, 50}, {1000, 100}}};
    const std::vector<std::int16_t> s = synthesise_tune(tune, 8000);
    ASSERT_EQ(s.size(), 400u + 400u + 400u + 800u);
    // Periods per step: frequency x duration (one crossing may fall on a step boundary).
    EXPECT_NEAR(rising_zero_crossings(s, 0, 400), 75, 1);
    EXPECT_NEAR(rising_zero_crossings(s, 400, 800), 37, 1);
    EXPECT_NEAR(rising_zero_crossings(s, 800, 1200), 25, 1);
    EXPECT_NEAR(rising_zero_crossings(s, 1200, 2000), 100, 1);
}

TEST(SynthesiseTune, RestsAreSilentAndTonesFadeInAndOut) {
    // The start-up failure tune: 600 Hz 300 ms, a 200 ms pause, 600 Hz 300 ms.
    const std::array<ToneStep, 3> tune{{{600, 300}, {0, 200}, {600, 300}}};
    const std::vector<std::int16_t> s = synthesise_tune(tune, 44100);
    ASSERT_EQ(s.size(), 13230u + 8820u + 13230u);
    for (std::size_t i = 13230; i < 13230 + 8820; ++i) ASSERT_EQ(s[i], 0) << i;
    // No click: the first and last samples of a tone are (near) zero, the middle is loud.
    EXPECT_EQ(s.front(), 0);
    EXPECT_LE(std::abs(s[13229]), 1);
    int peak = 0;
    for (std::size_t i = 0; i < 13230; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    EXPECT_NEAR(peak, 8192, 2);
}

TEST(AlarmTunes, TheThreeAlarmsAreShortAndDifferent) {
    std::set<std::vector<std::uint32_t>> seen;
    for (Tone tone : {Tone::note, Tone::warning, Tone::error}) {
        std::vector<std::uint32_t> key;
        std::uint32_t total_ms = 0;
        for (const ToneStep& step : alarm_tune(tone)) {
            key.push_back(step.frequency_hz);
            total_ms += step.duration_ms;
        }
        EXPECT_GT(total_ms, 0u);
        EXPECT_LE(total_ms, 400u);
        seen.insert(key);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(SoundServerTones, WithoutASoundServerTonesAreDroppedSilently) {
    // A server address that cannot exist: the first tone's connection fails.
    ::setenv("PULSE_SERVER", "unix:/nonexistent/vespra-test/native", 1);
    {
        SoundServerTones tones;
        tones.alarm(Tone::error);
        tones.wait_idle();
        EXPECT_FALSE(tones.sound_available());
        const std::array<ToneStep, 1> tune{{{1000, 100}}};
        for (int i = 0; i < 20; ++i) tones.play(tune);  // dropped, never queued
        tones.wait_idle();
    }
    ::unsetenv("PULSE_SERVER");
}

}  // namespace
}  // namespace vespra::pm
