// The menu as the program's logic sees it: items addressed by command id, with a check
// mark and an enabled state. The desktop program implements it on its menu bar and pop-up
// menu; RecordingMenu serves tests and the command line.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vespra::pm {

class Menu {
public:
    virtual ~Menu() = default;
    // Sets or removes the check mark of item `command_id`.
    virtual void set_check(int command_id, bool on) = 0;
    // Enables or disables (greys out) item `command_id`.
    virtual void enable(int command_id, bool on) = 0;
    // Replaces the text of item `command_id` in the menus (code page 850, "~" before the
    // mnemonic, the accelerator text after a tab).
    virtual void set_text(int command_id, std::string_view text) = 0;
};

// Remembers every call in order and the resulting state of each item.
class RecordingMenu final : public Menu {
public:
    enum class Operation { set_check, enable, set_text };
    struct Call {
        Operation operation;
        int command_id;
        bool on;
        bool operator==(const Call&) const = default;
    };

    void set_check(int command_id, bool on) override;
    void enable(int command_id, bool on) override;
    void set_text(int command_id, std::string_view text) override;
    // The last text set for `command_id`; "" when it was never set.
    std::string text(int command_id) const;

    // The last check state set for `command_id`; false when it was never set.
    bool is_checked(int command_id) const;
    // The last enabled state set for `command_id`; true when it was never set.
    bool is_enabled(int command_id) const;
    // The command ids of the set_check calls, in order.
    std::vector<int> checked_ids_in_order() const;

    std::vector<Call> calls;

private:
    std::map<int, bool> checks_;
    std::map<int, bool> enabled_;
    std::map<int, std::string> texts_;
};

}  // namespace vespra::pm
