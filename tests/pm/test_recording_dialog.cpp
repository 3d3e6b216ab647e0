// The recording dialog acts as the user would: radio buttons of one set exclude each
// other, check boxes wait for the logic, spin values stay within their limits, list
// selections outside the list read as none.
#include <gtest/gtest.h>

#include "pm/win/recording_dialog.h"

namespace vespra::pm {
namespace {

// A logic that toggles its check box on a click and remembers the events it saw.
struct ToggleLogic final : DialogLogic {
    std::vector<std::pair<int, ControlEvent>> events;
    std::vector<int> commands;
    // Checks the box as soon as the dialog opens, which lets the test see that open calls init.
    void init(Dialog& d) override { d.set_check(10, true); }
    void command(Dialog& d, int id) override {
        commands.push_back(id);
        if (id == DID_OK) d.dismiss(DID_OK);
    }
    void control(Dialog& d, int id, ControlEvent e) override {
        events.emplace_back(id, e);
        // Only control 10 is changed here. Events of the other controls are recorded and otherwise
        // left to the dialog.
        if (id == 10) d.set_check(10, !d.is_checked(10));
    }
};

DialogTemplate layout() {
    // Radio buttons 21 and 22 share group 5 and 23 is alone in group 6, which decides who excludes
    // whom. The spin button runs from 1 to 12.
    DialogTemplate t{900, "Test", 0, {}};
    t.controls = {{ControlKind::check_box, 10, "~Flag"},
                  {ControlKind::radio_button, 21, "~A", 0, 0, 5},
                  {ControlKind::radio_button, 22, "~B", 0, 0, 5},
                  {ControlKind::radio_button, 23, "~C", 0, 0, 6},
                  {ControlKind::spin_button, 30, "", 1, 12},
                  {ControlKind::list_box, 40},
                  {ControlKind::default_button, DID_OK, "OK", 0, 0, button_row}};
    return t;
}

TEST(RecordingDialog, ActsAsTheUserAndTheWindowSystemWould) {
    RecordingDialog d(layout());
    ToggleLogic logic;
    d.open(logic);
    EXPECT_TRUE(d.is_checked(10));
    d.click(logic, 10);
    // The logic flips the box once. If the dialog flipped it too, the two changes would cancel out
    // and the box would still be checked.
    EXPECT_FALSE(d.is_checked(10)) << "the logic, not the box, decides the check state";

    d.set_check(21, true);
    d.set_check(23, true);
    d.click(logic, 22);
    EXPECT_FALSE(d.is_checked(21));
    EXPECT_TRUE(d.is_checked(22));
    EXPECT_TRUE(d.is_checked(23)) << "a radio button of another group stays checked";

    // Values beyond a limit are moved to it and not refused: 40 becomes 12, and -3 becomes 1.
    d.spin(logic, 30, 40);
    EXPECT_EQ(d.spin_value(30), 12);
    d.spin(logic, 30, -3);
    EXPECT_EQ(d.spin_value(30), 1);

    d.list_insert(40, "one");
    d.list_insert(40, "two");
    // Entering row 1, the second entry as rows count from 0, both selects it and reports the
    // event.
    d.enter(logic, 40, 1);
    EXPECT_EQ(d.list_selection(40), 1);
    // Two entries give rows 0 and 1, so 2 is just past the end. The last recorded event is still
    // that of the enter call.
    d.list_select(40, 2);
    EXPECT_EQ(d.list_selection(40), -1);
    EXPECT_EQ(logic.events.back(), std::make_pair(40, ControlEvent::entered));

    d.click(logic, DID_OK);
    EXPECT_TRUE(d.dismissed());
    EXPECT_EQ(d.result(), DID_OK);
}

TEST(RecordingMessageBoxes, AnswersQueuedAnswersFirstAndRecordsTextBoxes) {
    RecordingMessageBoxes boxes;
    // The queue is used up from the front, across both kinds of box: No, then Cancel. With the
    // queue empty, the standing answer Yes takes over.
    boxes.answers = {MBID_NO, MBID_CANCEL};
    boxes.answer = MBID_YES;
    EXPECT_EQ(boxes.show_message(1, 423, MB_QUESTION_YESNOCANCEL, false), MBID_NO);
    EXPECT_EQ(boxes.show_text(1, "Out of range", "Observation", MB_FIELD_REFUSED), MBID_CANCEL);
    EXPECT_EQ(boxes.show_message(1, 423, MB_QUESTION_YESNOCANCEL, false), MBID_YES);
    ASSERT_EQ(boxes.shown.size(), 3u);
    // A box shown by text has no message number, so 0 is recorded and the title is kept instead.
    EXPECT_EQ(boxes.shown[1].string_id, 0);
    EXPECT_EQ(boxes.shown[1].title, "Observation");
    // An unknown message number returns the error code, although the standing answer is still Yes.
    EXPECT_EQ(boxes.show_message(1, 999999, MB_MOVEABLE_OK, true), MBID_ERROR);
}

}  // namespace
}  // namespace vespra::pm
