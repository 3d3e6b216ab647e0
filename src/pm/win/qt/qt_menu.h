// The menu by command id on Qt actions: every action of a command (the menu bar, the pop-up
// menu, a toolbar button) is checked and enabled together. An item is only enabled while
// the program has a handler for its command (`available`).
#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <functional>
#include <map>
#include <vector>

#include "pm/win/menu.h"
#include "pm/win/menu_template.h"

namespace vespra::pm::qt {

class QtMenu final : public QObject, public Menu {
    Q_OBJECT
public:
    // `available` answers whether a command has a handler; `triggered` receives the
    // command id of an item chosen.
    QtMenu(std::function<bool(int)> available, std::function<void(int)> triggered, QObject* parent = nullptr);

    // Fills `bar` with the template's menus.
    void build_menu_bar(QMenuBar* bar, const MenuTemplate& layout);
    // Fills `menu` with the template's menus as submenus (the pop-up menu).
    void build_popup(QMenu* menu, const MenuTemplate& layout);
    // Adds an action of a command made elsewhere (a toolbar button, a system-menu item) so
    // that it follows the command's check and enabled state; it triggers the command.
    void add_action(int command_id, QAction* action);

    void set_check(int command_id, bool on) override;
    void enable(int command_id, bool on) override;
    // The text of the command's menu items (not of toolbar buttons).
    void set_text(int command_id, std::string_view text) override;

    bool is_checked(int command_id) const;
    bool is_enabled(int command_id) const;
    // The actions of a command (tests).
    std::vector<QAction*> actions_of(int command_id) const;
    // Re-applies the availability rule to every item (after commands were registered).
    void refresh_availability();

private:
    void fill(QMenu* menu, const std::vector<MenuItemTemplate>& items);
    struct State {
        bool checked = false;
        bool enabled = true;
        std::vector<QAction*> actions;
    };
    std::function<bool(int)> available_;
    std::function<void(int)> triggered_;
    std::map<int, State> items_;
};

}  // namespace vespra::pm::qt
