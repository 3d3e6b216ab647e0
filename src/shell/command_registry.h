// The command table of the desktop program as a registry. Every feature adds its commands
// (id, handler, whether it is refused while a chart is being drawn) from its own file, in
// one registration function that register_desktop_commands calls once at start-up. The
// main window's dispatch sends every menu item, accelerator, toolbar button and posted
// command here; an id without a handler is not available, and its menu item stays
// disabled.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "shell/desktop.h"

namespace vespra::shell {

// Whether a command is refused with the warning tone while a plot runs (`plot_busy` 1).
enum class WhilePlotting { allowed, refused };

using CommandHandler = std::function<void(DesktopContext& context, int command_id)>;

enum class DispatchResult {
    done,          // the handler ran
    refused_busy,  // refused while plotting; the warning tone sounded
    unknown,       // no handler: nothing happened
};

class CommandRegistry {
public:
    // Registers `handler` for command `command_id`. Registering an id twice keeps the later
    // handler and records the id in duplicates() (a start-up test keeps the list empty).
    void add(int command_id, WhilePlotting rule, CommandHandler handler);
    // The same handler for several ids (it receives the id it was called with).
    void add(std::initializer_list<int> command_ids, WhilePlotting rule, const CommandHandler& handler);
    // Makes `alias_id` send `command_id` (a toolbar button that stands for a menu command).
    void add_alias(int alias_id, int command_id);

    // The command an id stands for (aliases resolved).
    int resolve(int command_id) const;
    // True when the id (or the command it stands for) has a handler.
    bool has(int command_id) const;
    bool refused_while_plotting(int command_id) const;

    // Runs the command's handler, unless the command is refused because a plot runs.
    DispatchResult dispatch(DesktopContext& context, int command_id) const;

    // The registered ids (aliases not included), ascending.
    std::vector<int> ids() const;
    const std::vector<int>& duplicates() const { return duplicates_; }

private:
    struct Entry {
        WhilePlotting rule;
        CommandHandler handler;
    };
    std::map<int, Entry> entries_;
    std::map<int, int> aliases_;
    std::vector<int> duplicates_;
};

// Every feature's registration, in a fixed order; the desktop program calls it once.
void register_desktop_commands(CommandRegistry& registry);

// The registrations of the core desktop commands (charts, stop, exit, settings toggles,
// limiting magnitudes, the observation dialog ...).
void register_core_commands(CommandRegistry& registry);

}  // namespace vespra::shell
