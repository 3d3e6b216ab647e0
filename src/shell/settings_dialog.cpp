/*
 * Parses numbers typed into dialog fields, formats numbers for display and gives the shared
 * refusal of a bad entry. The two check methods fetch a field's text, parse it and compare it with
 * inclusive bounds. When they return nothing, the user has already been told and the focus moved,
 * so the caller just has to stop its OK handling.
 */
#include "shell/settings_dialog.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "resources/string_table.h"

namespace vespra::shell {

namespace {

// The result is a view of the caller's characters and lives no longer than they do. Other white
// space, such as a line break, is kept and makes the parse fail.
std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<long> read_whole_number(std::string_view text) {
    text = trim_blanks(text);
    // from_chars takes a leading minus but no plus, so one plus is removed by hand. Without the
    // inner test, "+-5" would then be read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: ec reports a missing number or an overflow, and `end` shows unread
    // text, so "12a" is refused although 12 was read.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> read_decimal_number(std::string_view text) {
    text = trim_blanks(text);
    bool negative = false;
    // The sign is taken off here and applied at the end, so that the test below sees the first
    // character of the number itself. A second sign, as in "--5", fails that test.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would also take "inf" and "nan": only digits and a point may start.
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.'))
        return std::nullopt;
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    // "-0" comes back as negative zero, which still compares equal to 0 in a range check.
    return negative ? -value : value;
}

// snprintf cuts the result at 63 characters instead of overrunning the buffer. `format` must suit
// a double here and an int in the other overload, since a mismatch is undefined behaviour.
std::string format_number(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string format_number(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void SettingsDialog::refuse_field(pm::Dialog& dialog, int field, int string_id) {
    services_.tones.alarm(pm::Tone::note);
    // A string that cannot be loaded still brings up the box, with an empty text.
    const char* text = resources::load_string(string_id);
    services_.messages.show_text(dialog.window_id(), text != nullptr ? text : "", dialog.title(),
                                 pm::MB_FIELD_REFUSED);
    dialog.set_focus(field);
}

std::optional<long> SettingsDialog::range_check(pm::Dialog& dialog, int field, long low, long high,
                                                int string_id) {
    const std::optional<long> value = read_whole_number(dialog.item_text(field));
    // The value is tested before it is dereferenced. An unreadable text and a number out of range
    // get the same message.
    if (!value || *value < low || *value > high) {
        refuse_field(dialog, field, string_id);
        return std::nullopt;
    }
    return value;
}

std::optional<double> SettingsDialog::decimal_check(pm::Dialog& dialog, int field, double low,
                                                    double high) {
    const std::optional<double> value = read_decimal_number(dialog.item_text(field));
    // No NaN test is needed here, because read_decimal_number returns finite numbers only.
    if (!value || *value < low || *value > high) {
        refuse_field(dialog, field, msg_value_out_of_range);
        return std::nullopt;
    }
    return value;
}

// Returns true even when the panel could not be shown: the id has been dealt with, and the caller
// must not interpret it further.
bool SettingsDialog::help_command(int id) {
    if (id != settings_help_button) return false;
    if (!services_.help.show_panel(help_panel_)) services_.tones.alarm(pm::Tone::error);
    return true;
}

}  // namespace vespra::shell
