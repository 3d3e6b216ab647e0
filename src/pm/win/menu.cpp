/*
 * Records what is done to a menu: the setters append to one shared call log and overwrite the
 * item's last value in a map, which the getters read.
 */
#include "pm/win/menu.h"

namespace vespra::pm {

void RecordingMenu::set_check(int command_id, bool on) {
    calls.push_back({Operation::set_check, command_id, on});
    checks_[command_id] = on;
}

void RecordingMenu::enable(int command_id, bool on) {
    calls.push_back({Operation::enable, command_id, on});
    enabled_[command_id] = on;
}

void RecordingMenu::set_text(int command_id, std::string_view text) {
    // Call holds no text, so the log entry carries a fixed true and the text goes to texts_ alone.
    calls.push_back({Operation::set_text, command_id, true});
    texts_[command_id] = std::string(text);
}

std::string RecordingMenu::text(int command_id) const {
    const auto it = texts_.find(command_id);
    return it == texts_.end() ? std::string() : it->second;
}

bool RecordingMenu::is_checked(int command_id) const {
    const auto it = checks_.find(command_id);
    return it != checks_.end() && it->second;
}

bool RecordingMenu::is_enabled(int command_id) const {
    const auto it = enabled_.find(command_id);
    return it == enabled_.end() || it->second;
}

// Calls that removed a mark count too: checking and then unchecking item 5 gives 5, 5.
std::vector<int> RecordingMenu::checked_ids_in_order() const {
    std::vector<int> ids;
    for (const Call& c : calls)
        if (c.operation == Operation::set_check) ids.push_back(c.command_id);
    return ids;
}

}  // namespace vespra::pm
