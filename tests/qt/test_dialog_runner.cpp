// The Qt dialog runner: widgets built from a template with their limits and kinds, events
// routed back by control id, check boxes that wait for the logic, radio sets, Enter and
// Esc, list boxes and spin buttons with texts.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "pm/win/qt/qt_dialog.h"
#include "pm/win/qt/qt_dialog_runner.h"

namespace vespra {
namespace {

using pm::ControlKind;
using pm::ControlTemplate;

pm::DialogTemplate sample_layout() {
    pm::DialogTemplate t;
    t.id = 4711;
    t.title = "Sample \xF8";
    t.help_panel = 4712;
    t.controls = {
        {ControlKind::group_box, 100, "~Place"},
        {ControlKind::label, 0, "~Year:", 0, 0, 100, 0, 0},
        {ControlKind::entry, 10, "", 5, 0, 100, 0, 1},
        {ControlKind::check_box, 11, "~Lock", 0, 0, 100, 1, 0, 2},
        {ControlKind::radio_button, 12, "~North", 0, 0, 100, 2, 0, 1, 1},
        {ControlKind::radio_button, 13, "~South", 0, 0, 100, 2, 1, 1, 1},
        {ControlKind::list_box, 14, "", 4, 0, 0, 1, 0, 2},
        {ControlKind::spin_button, 15, "", 0, 10, 0, 2, 0},
        {ControlKind::read_only_entry, 16, "fixed", 8, 0, 0, 2, 1},
        {ControlKind::default_button, 1, "~Apply", 0, 0, pm::button_row},
        {ControlKind::push_button, 3, "~Other", 0, 0, pm::button_row},
        {ControlKind::cancel_button, 2, "~Dismiss", 0, 0, pm::button_row},
    };
    return t;
}

// Records what the dialog sends; the check box follows only when `follow_check` is set.
class SampleLogic final : public pm::DialogLogic {
public:
    void init(pm::Dialog& d) override {
        d.set_item_text(10, "1999");
        d.list_insert(14, "Berlin");
        d.list_insert(14, "Z\x81rich");  // code page 850 u-umlaut
        d.list_select(14, 1);
        d.spin_set_texts(15, {"one", "two", "three"});
        d.spin_set_value(15, 2);
    }
    void command(pm::Dialog& d, int id) override {
        commands.push_back(id);
        if (id == 2) d.dismiss(2);
    }
    void control(pm::Dialog& d, int id, pm::ControlEvent e) override {
        events.emplace_back(id, e);
        if (id == 11 && follow_check) d.set_check(11, !d.is_checked(11));
    }
    bool follow_check = false;
    std::vector<int> commands;
    std::vector<std::pair<int, pm::ControlEvent>> events;
};

TEST(QtDialogRunner, BuildsTheTemplateAndRoutesEventsById) {
    pm::qt::QtDialogRunner runner;
    std::vector<int> help_asked;
    runner.set_help([&](int panel) {
        help_asked.push_back(panel);
        return true;
    });
    SampleLogic logic;
    const pm::WindowId id = runner.open_modeless(sample_layout(), logic, 0);
    ASSERT_NE(id, 0u);
    pm::qt::QtDialog* d = pm::qt::QtDialogRunner::dialog_of(id);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8("Sample \u00B0"));

    // Kinds, limits, texts and the group box holding its controls.
    auto* year = qobject_cast<QLineEdit*>(d->control_widget(10));
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->maxLength(), 5);
    EXPECT_EQ(d->item_text(10), "1999");
    auto* group = qobject_cast<QGroupBox*>(d->control_widget(100));
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isAncestorOf(year));
    EXPECT_EQ(group->title(), "&Place");
    EXPECT_TRUE(qobject_cast<QLineEdit*>(d->control_widget(16))->isReadOnly());
    EXPECT_EQ(d->list_count(14), 2);
    EXPECT_EQ(d->list_item_text(14, 1), "Z\x81rich");
    EXPECT_EQ(qobject_cast<QListWidget*>(d->control_widget(14))->item(1)->text(), QString::fromUtf8("Z\u00FCrich"));
    EXPECT_EQ(d->list_selection(14), 1);
    EXPECT_EQ(d->spin_value(15), 2);
    EXPECT_EQ(qobject_cast<QSpinBox*>(d->control_widget(15))->text(), "three");
    EXPECT_TRUE(logic.events.empty()) << "what the logic set is not sent back to it";

    // Typing sends `changed`; the limit holds.
    year->setFocus();
    year->selectAll();
    QTest::keyClicks(year, "2024567");
    EXPECT_EQ(d->item_text(10), "20245");
    ASSERT_FALSE(logic.events.empty());
    EXPECT_EQ(logic.events.back(), std::make_pair(10, pm::ControlEvent::changed));

    // A check box waits for the logic.
    auto* lock = qobject_cast<QCheckBox*>(d->control_widget(11));
    lock->click();
    EXPECT_FALSE(d->is_checked(11));
    EXPECT_EQ(logic.events.back(), std::make_pair(11, pm::ControlEvent::clicked));
    logic.follow_check = true;
    lock->click();
    EXPECT_TRUE(d->is_checked(11));

    // Radio buttons of one set check themselves and uncheck the other.
    qobject_cast<QRadioButton*>(d->control_widget(12))->click();
    EXPECT_TRUE(d->is_checked(12));
    qobject_cast<QRadioButton*>(d->control_widget(13))->click();
    EXPECT_TRUE(d->is_checked(13));
    EXPECT_FALSE(d->is_checked(12));

    // Enter on a list item sends `entered`; a selection `selected`.
    auto* list = qobject_cast<QListWidget*>(d->control_widget(14));
    list->setCurrentRow(0);
    EXPECT_EQ(logic.events.back(), std::make_pair(14, pm::ControlEvent::selected));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(logic.events.back(), std::make_pair(14, pm::ControlEvent::entered));

    // Buttons: mnemonics, Enter in a field presses the default button, Esc the cancel one.
    EXPECT_EQ(qobject_cast<QPushButton*>(d->control_widget(1))->text(), "&Apply");
    qobject_cast<QPushButton*>(d->control_widget(3))->click();
    QTest::keyClick(year, Qt::Key_Return);
    EXPECT_EQ(logic.commands, (std::vector<int>{3, 1}));
    d->enable_item(3, false);
    EXPECT_FALSE(d->is_enabled(3));
    d->show_item(16, false);
    EXPECT_FALSE(d->is_shown(16));
    // F1: the dialog's help panel.
    EXPECT_TRUE(help_asked.empty());
    QTest::keyClick(d, Qt::Key_F1);
    EXPECT_EQ(help_asked, std::vector<int>{4712});
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_EQ(logic.commands.back(), 2);
    EXPECT_TRUE(d->is_dismissed());
}

// A modal run returns the dismiss result; a dismiss during init never shows the dialog.
class DismissAtOnce final : public pm::DialogLogic {
public:
    void init(pm::Dialog& d) override { d.dismiss(77); }
    void command(pm::Dialog&, int) override {}
};

TEST(QtDialogRunner, ModalRunReturnsTheDismissResult) {
    pm::qt::QtDialogRunner runner;
    DismissAtOnce logic;
    EXPECT_EQ(runner.run_modal(sample_layout(), logic, 0), 77);
}

}  // namespace
}  // namespace vespra
