// The names by which settings are switched and chosen outside the dialogs (the command
// line's --on/--off, --twilight, --sky and --background), and the twilight table shared by
// the sky-colour setting and the description of the sky for a Sun's altitude.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "pm/gpi/colour.h"
#include "shell/program_state.h"

namespace vespra::shell {

// A switch setting of the program state by name ("constellation_lines").
struct FlagSettingName {
    std::string_view name;
    bool ProgramState::*member;
};

// Every switch setting, in the order of the settings record.
std::span<const FlagSettingName> flag_setting_names();

// The switch of that name (exact, lower case with underscores); nullptr when none.
const FlagSettingName* find_flag_setting(std::string_view name);

// A choice of the twilight setting: the sky takes the day colour while the Sun is less
// than `depression_deg` degrees below the horizon (999 with `on` false: never).
struct TwilightChoice {
    std::string_view name;  // "none", "sunset", "civil", "nautical", "astronomical"
    bool on;
    std::int16_t depression_deg;
};

std::span<const TwilightChoice> twilight_choices();
const TwilightChoice* find_twilight_choice(std::string_view name);

// What the sky looks like for a Sun at a refracted altitude in degrees: "day" (the upper
// limb above the horizon), "civil twilight", "nautical twilight", "astronomical twilight"
// (down to the depression of that choice) or "night".
std::string_view sky_state_name(double sun_altitude_deg);

// A colour by name ("white", "darkblue" ...); `sky_only` accepts just the four night-sky
// colours (white, black, dark blue, dark cyan).
std::optional<pm::ColourIndex> colour_named(std::string_view name, bool sky_only);

}  // namespace vespra::shell
