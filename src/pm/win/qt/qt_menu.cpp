/*
 * Keeps all actions of one command in step. Building from a template creates the actions and
 * passes each to add_action, which files it under its command id beside the checked and enabled
 * flags. The setters store the flag first and then push it to the listed actions, so an action
 * added later starts in the current state. A click leaves through the triggered callback with the
 * command id.
 */
#include "pm/win/qt/qt_menu.h"

#include "pm/win/qt/qt_text.h"

namespace vespra::pm::qt {

// Both callbacks are called without a test for emptiness, so each must hold a function.
QtMenu::QtMenu(std::function<bool(int)> available, std::function<void(int)> triggered, QObject* parent)
    : QObject(parent), available_(std::move(available)), triggered_(std::move(triggered)) {}

void QtMenu::fill(QMenu* menu, const std::vector<MenuItemTemplate>& items) {
    for (const MenuItemTemplate& item : items) {
        // Tested before the text, so an entry with children becomes a submenu even when its text
        // is empty; its own id is not used.
        if (!item.items.empty()) {
            QMenu* sub = menu->addMenu(mnemonic_text(item.text));
            fill(sub, item.items);
            continue;
        }
        if (item.text.empty()) {
            menu->addSeparator();
            continue;
        }
        // The accelerator text after the tab is shown as the item's shortcut column.
        auto* action = new QAction(mnemonic_text(item.text), menu);
        // Must come before add_action, which applies the stored check mark only to checkable
        // actions.
        action->setCheckable(item.checkable);
        menu->addAction(action);
        add_action(item.id, action);
    }
}

void QtMenu::build_menu_bar(QMenuBar* bar, const MenuTemplate& layout) {
    for (const MenuItemTemplate& top : layout.items) {
        QMenu* menu = bar->addMenu(mnemonic_text(top.text));
        fill(menu, top.items);
    }
}

void QtMenu::build_popup(QMenu* popup, const MenuTemplate& layout) {
    for (const MenuItemTemplate& top : layout.items) {
        QMenu* menu = popup->addMenu(mnemonic_text(top.text));
        fill(menu, top.items);
    }
}

void QtMenu::add_action(int command_id, QAction* action) {
    // Creates an unchecked, enabled state on first use. A state set before the first action
    // existed is picked up here.
    State& s = items_[command_id];
    s.actions.push_back(action);
    if (action->isCheckable()) action->setChecked(s.checked);
    action->setEnabled(s.enabled && available_(command_id));
    connect(action, &QAction::triggered, this, [this, action, command_id] {
        // A check mark follows the program's state, not the click.
        if (action->isCheckable()) action->setChecked(items_[command_id].checked);
        // Called last so that the handler has the final word: with checked false, the click turns
        // the mark on, the line above turns it off, and a set_check(true) in the handler turns it
        // on to stay.
        triggered_(command_id);
    });
    // Without this, later setters would touch a deleted action. The pointer is only compared here,
    // never followed.
    connect(action, &QObject::destroyed, this, [this, action, command_id] {
        std::erase(items_[command_id].actions, action);
    });
}

void QtMenu::set_check(int command_id, bool on) {
    State& s = items_[command_id];
    s.checked = on;
    for (QAction* a : s.actions) {
        // A plain action becomes checkable when first checked; clearing leaves it plain.
        if (!a->isCheckable()) a->setCheckable(on);
        a->setChecked(on);
    }
}

void QtMenu::enable(int command_id, bool on) {
    State& s = items_[command_id];
    // Stores the request alone, without availability, so refresh_availability can enable the item
    // once a handler exists.
    s.enabled = on;
    const bool shown = on && available_(command_id);
    for (QAction* a : s.actions) a->setEnabled(shown);
}

// Actions made by fill have a QMenu as parent, which tells them from toolbar buttons. The text is
// not stored, so actions added later keep their own.
void QtMenu::set_text(int command_id, std::string_view text) {
    for (QAction* a : items_[command_id].actions)
        if (qobject_cast<QMenu*>(a->parent()) != nullptr) a->setText(mnemonic_text(text));
}

bool QtMenu::is_checked(int command_id) const {
    const auto it = items_.find(command_id);
    return it != items_.end() && it->second.checked;
}

bool QtMenu::is_enabled(int command_id) const {
    const auto it = items_.find(command_id);
    // A command with no entry counts as enabled, matching the default of State, and availability
    // then decides.
    return (it == items_.end() || it->second.enabled) && available_(command_id);
}

std::vector<QAction*> QtMenu::actions_of(int command_id) const {
    const auto it = items_.find(command_id);
    return it == items_.end() ? std::vector<QAction*>{} : it->second.actions;
}

void QtMenu::refresh_availability() {
    for (auto& [id, s] : items_)
        for (QAction* a : s.actions) a->setEnabled(s.enabled && available_(id));
}

}  // namespace vespra::pm::qt
