/*
 * Maps command ids to handlers and runs them on request. Lookups first turn an alias into its
 * command, then search the entries, so a toolbar button shares its command's handler and plotting
 * rule.
 */
#include "shell/command_registry.h"

namespace vespra::shell {

void CommandRegistry::add(int command_id, WhilePlotting rule, CommandHandler handler) {
    // Checked before the assignment below, which creates the entry and would make every id look
    // like a duplicate.
    if (entries_.count(command_id) != 0) duplicates_.push_back(command_id);
    entries_[command_id] = Entry{rule, std::move(handler)};
}

void CommandRegistry::add(std::initializer_list<int> command_ids, WhilePlotting rule,
                          const CommandHandler& handler) {
    for (int id : command_ids) add(id, rule, handler);
}

void CommandRegistry::add_alias(int alias_id, int command_id) { aliases_[alias_id] = command_id; }

// Follows one step only: an alias of an alias is not resolved further.
int CommandRegistry::resolve(int command_id) const {
    const auto a = aliases_.find(command_id);
    return a == aliases_.end() ? command_id : a->second;
}

bool CommandRegistry::has(int command_id) const { return entries_.count(resolve(command_id)) != 0; }

bool CommandRegistry::refused_while_plotting(int command_id) const {
    const auto e = entries_.find(resolve(command_id));
    return e != entries_.end() && e->second.rule == WhilePlotting::refused;
}

DispatchResult CommandRegistry::dispatch(DesktopContext& context, int command_id) const {
    const int id = resolve(command_id);
    const auto e = entries_.find(id);
    if (e == entries_.end()) return DispatchResult::unknown;
    if (e->second.rule == WhilePlotting::refused && context.state.plot_busy == plot_drawing) {
        context.services.tones.alarm(pm::Tone::warning);
        return DispatchResult::refused_busy;
    }
    // The handler gets the resolved id: button 1302 arrives as 1005, which the chart handler uses
    // as the chart kind.
    e->second.handler(context, id);
    return DispatchResult::done;
}

std::vector<int> CommandRegistry::ids() const {
    std::vector<int> out;
    out.reserve(entries_.size());
    for (const auto& [id, entry] : entries_) out.push_back(id);
    return out;
}

}  // namespace vespra::shell
