// What the settings dialogs share: the checks on their entry fields with the refusal
// that every dialog gives (note tone, the message in a box titled with the dialog's
// title, the field focused, the dialog kept open), the help button, and the reading of
// whole and decimal numbers independent of the locale.
//
// Every settings dialog copies the settings it changes when it opens, applies check boxes
// and radio buttons at once, checks its fields on OK and writes the copies back on Cancel.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pm/win/dialog.h"
#include "pm/win/window_services.h"
#include "shell/program_state.h"

namespace vespra::shell {

// The id of the "~Help" push button of the settings dialogs (dialog 150 has its own, 152).
inline constexpr int settings_help_button = 9;
// Message 706: every decimal check.
inline constexpr int msg_value_out_of_range = 706;

// A signed whole number making up the whole text (blanks around it allowed); nothing when
// the text is not one or does not fit a long.
std::optional<long> read_whole_number(std::string_view text);
// A decimal number making up the whole text (sign, digits, decimal point, exponent;
// blanks around it allowed), read the same in every locale; nothing otherwise, and for
// infinities and NaN.
std::optional<double> read_decimal_number(std::string_view text);

// A number as the dialogs show it: printf `format` (one double or int conversion).
std::string format_number(const char* format, double value);
std::string format_number(const char* format, int value);

class SettingsDialog : public pm::DialogLogic {
public:
    SettingsDialog(ProgramState& state, pm::WindowServices& services, int help_panel)
        : state_(state), services_(services), help_panel_(help_panel) {}

protected:
    // Refuses field `field`: note tone, string `string_id` in a box titled with the
    // dialog's title (moveable, exclamation icon), focus on the field.
    void refuse_field(pm::Dialog& dialog, int field, int string_id);
    // The range check: field `field` read as a signed whole number within [low, high];
    // refused with message `string_id` otherwise.
    std::optional<long> range_check(pm::Dialog& dialog, int field, long low, long high, int string_id);
    // The decimal check: field `field` read as a decimal number within [low, high];
    // refused with message 706 otherwise.
    std::optional<double> decimal_check(pm::Dialog& dialog, int field, double low, double high);
    // Handles the help button; true when `id` was it.
    bool help_command(int id);

    ProgramState& state_;
    pm::WindowServices& services_;
    int help_panel_;
};

}  // namespace vespra::shell
