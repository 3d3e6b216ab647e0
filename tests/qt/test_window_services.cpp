// The Qt backends of posted commands, timers and the menu: a posted command reaches the
// dispatch later, never inside post_command (also from another thread); timers tick by id
// until stopped; the menu's check and enabled states follow the program on every action
// of a command, and an item without a handler stays disabled.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <thread>

#include "pm/win/qt/qt_commands.h"
#include "pm/win/qt/qt_menu.h"
#include "qt_test_support.h"

namespace vespra {
namespace {

TEST(QtWindowServices, PostedCommandsArriveLaterInOrder) {
    std::vector<int> dispatched;
    pm::qt::QtCommandPoster poster([&](int id) { dispatched.push_back(id); });
    poster.post_command(555);
    poster.post_command(1021);
    EXPECT_TRUE(dispatched.empty()) << "not inside post_command";
    std::thread other([&] { poster.post_command(21); });
    other.join();
    ASSERT_TRUE(qttest::wait_until([&] { return dispatched.size() == 3; }, 2000));
    EXPECT_EQ(dispatched, (std::vector<int>{555, 1021, 21}));
}

TEST(QtWindowServices, TimersTickByIdUntilStopped) {
    std::vector<int> ticks;
    pm::qt::QtTimers timers([&](int id) { ticks.push_back(id); });
    timers.start_timer(10, 5);
    EXPECT_TRUE(timers.is_running(10));
    ASSERT_TRUE(qttest::wait_until([&] { return ticks.size() >= 3; }, 2000));
    timers.stop_timer(10);
    EXPECT_FALSE(timers.is_running(10));
    const std::size_t seen = ticks.size();
    qttest::wait_until([] { return false; }, 60);
    EXPECT_EQ(ticks.size(), seen);
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 10), static_cast<long>(ticks.size()));
    timers.stop_timer(99);  // not running: nothing
}

TEST(QtWindowServices, MenuStatesFollowTheProgramOnEveryAction) {
    std::vector<int> triggered;
    pm::qt::QtMenu menu([](int id) { return id != 5900; }, [&](int id) { triggered.push_back(id); });
    const pm::MenuTemplate layout{1, {{0, "~Chart", {{1021, "Full ~Y-axis size\tCtrl+F5", {}, true},
                                                    {5900, "~Quick start"}}}}};
    QMenu bar_menu;
    QMenu popup;
    menu.build_popup(&bar_menu, layout);
    menu.build_popup(&popup, layout);
    ASSERT_EQ(menu.actions_of(1021).size(), 2u);
    QAction* item = menu.actions_of(1021)[0];
    EXPECT_EQ(item->text(), "Full &Y-axis size\tCtrl+F5");
    EXPECT_FALSE(menu.actions_of(5900)[0]->isEnabled()) << "no handler";
    menu.enable(5900, true);
    EXPECT_FALSE(menu.actions_of(5900)[0]->isEnabled()) << "still no handler";

    menu.set_check(1021, true);
    for (QAction* a : menu.actions_of(1021)) EXPECT_TRUE(a->isChecked());
    menu.enable(1021, false);
    for (QAction* a : menu.actions_of(1021)) EXPECT_FALSE(a->isEnabled());
    menu.enable(1021, true);
    // A click sends the command; the check mark stays as the program set it.
    item->trigger();
    EXPECT_EQ(triggered, std::vector<int>{1021});
    EXPECT_TRUE(item->isChecked());
    EXPECT_TRUE(menu.is_checked(1021));
}

}  // namespace
}  // namespace vespra
