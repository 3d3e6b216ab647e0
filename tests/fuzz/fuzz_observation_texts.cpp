// The sexagesimal and observation texts: every line of the input through the angle
// readers, and the first ten lines as the date, time and place fields of an observation
// (checked, read and computed as before a chart).
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "astro/sexagesimal.h"
#include "catalog/city_file.h"
#include "fuzz_support.h"
#include "pm/win/message_box.h"
#include "shell/observation.h"
#include "shell/program_state.h"

using namespace vespra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> lines = fuzz::lines_of(fuzz::as_text(data, size));
    for (std::string_view line : lines) {
        astro::parse_hms(line);
        astro::parse_dms(line);
        if (const auto v = astro::parse_hms_strict(line); v && !std::isfinite(*v)) __builtin_trap();
        if (const auto v = astro::parse_dms_strict(line); v && !std::isfinite(*v)) __builtin_trap();
        catalog::parse_place_text(line);
    }
    shell::ProgramState state;
    shell::restore_defaults(state);
    auto field = [&](std::size_t i) { return i < lines.size() ? lines[i] : std::string_view{}; };
    state.year_text = field(0);
    state.month_text = field(1);
    state.day_text = field(2);
    state.hour_text = field(3);
    state.minute_text = field(4);
    state.second_text = field(5);
    state.latitude_text = std::string(field(6));
    state.longitude_text = std::string(field(7));
    state.time_lag_text = std::string(field(8));
    state.dst_text = field(9);
    pm::RecordingMessageBoxes messages;
    messages.answer = pm::MBID_YES;
    if (shell::check_date_and_time_fields(state, messages, 0)) {
        shell::parse_observation_texts(state);
        if (shell::validate_and_compute(state, messages, 0)) shell::compose_observation_texts(state);
    }
    return 0;
}
