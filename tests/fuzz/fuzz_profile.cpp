// The profile VESPRA.INI with its settings record: opened, the record loaded into the
// program state with the start-up rules and the observation texts read; and the first
// 720 bytes of the input decoded directly as a settings record.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_support.h"
#include "pm/prf/profile.h"
#include "pm/win/message_box.h"
#include "shell/observation.h"
#include "shell/program_state.h"
#include "shell/settings_record.h"

using namespace vespra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = fuzz::write_input("VESPRA.INI", data, size);
    pm::RecordingMessageBoxes messages;
    {
        shell::ProgramState state;
        shell::restore_defaults(state);
        const pm::Profile profile = pm::Profile::open(path);
        shell::load_settings(state, profile, messages);
        shell::apply_settings_startup_rules(state);
        shell::parse_observation_texts(state);
        shell::validate_and_compute(state, messages, 0);
    }
    if (size >= shell::settings_record_size) {
        shell::ProgramState state;
        shell::restore_defaults(state);
        shell::decode_settings_record(std::span<const std::uint8_t, shell::settings_record_size>(data, shell::settings_record_size),
                                      state);
        shell::apply_settings_startup_rules(state);
        shell::encode_settings_record(state);
    }
    return 0;
}
