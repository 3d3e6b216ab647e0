// Printing against a recording print system: the choice of a queue (a saved queue that is
// gone, the default queue, no queues at all, kept job properties against changed ones),
// dialogs 750 and 850, and the print job itself (queue, copies, options, the page).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pm/gpi/bitmap.h"
#include "pm/win/recording_dialog.h"
#include "resources/dialogs_printing.h"
#include "shell/printing.h"

namespace vespra::shell {
namespace {

// These tests drive select_printer, print_command, the two printing dialogs and the page layout
// against recorders, so nothing reaches a real printer. The fixture seeds three queues; a test
// changes the queue list or the program state, makes a call and reads back the message ids, the
// state and the recorded jobs. State and recorders carry over between calls within one test, so
// the order of its steps matters. When the code under test opens the list dialog, PickingRunner
// answers for the user. The helper here puts the queue name into the device name, so properties of
// differently named queues never match.
pm::PrintQueue queue(std::string name, std::string description, bool is_default = false) {
    pm::PrintQueue q;
    q.name = std::move(name);
    q.description = std::move(description);
    q.driver = "Generic PDF";
    q.is_default = is_default;
    q.properties.version = 7;
    q.properties.device_name = "cups-pdf:/" + q.name;
    q.properties.options = {{"print-quality", "5"}};
    return q;
}

// Runs dialog 850 by choosing list line `pick` (-1: Cancel).
struct PickingRunner final : pm::DialogRunner {
    // An index into the rows of the dialog, which are sorted by name, and not into queue_list:
    // with the fixture's queues 0 is Alpha, although Zeta comes first in the spooler.
    int pick = 0;
    // Lets a test prove that the dialog was not opened at all.
    int runs = 0;
    // Plays the whole modal conversation in one call: open, choose a line, press the button, hand
    // back the result. The recording dialog dies on return, so whatever a test wants to see must
    // be in the program state by then.
    int run_modal(const pm::DialogTemplate& layout, pm::DialogLogic& logic, pm::WindowId) override {
        ++runs;
        pm::RecordingDialog d(layout);
        d.open(logic);
        if (pick < 0) {
            d.press(logic, pm::DID_CANCEL);
        } else {
            d.select(logic, item_printer_list, pick);
            d.press(logic, pm::DID_OK);
        }
        return d.result();
    }
    pm::WindowId open_modeless(const pm::DialogTemplate&, pm::DialogLogic&, pm::WindowId) override { return 0; }
    void close_modeless(pm::WindowId) override {}
};

struct Printing : testing::Test {
    ProgramState s;
    pm::RecordingSpooler spooler;
    pm::RecordingMessageBoxes boxes;
    pm::RecordingTones tones;
    PickingRunner runner;
    // Refers to the recorders and the runner above it, so a test can set them up or read them
    // directly while the code under test works through the context.
    PrintContext context{spooler, boxes, tones, &runner};
    pm::Bitmap chart{40, 30, pm::CLR_BLACK};
    // Also called by hand in the middle of a test to undo changes to the queues. It resets the
    // queue list only; the program state and the recorded messages stay as they are.
    void SetUp() override {
        // The default queue is deliberately not the first one, so a test can tell a fallback to
        // the default (Alpha) from a fallback to the first (Zeta). Alpha has no description and
        // the third name is longer than 9 characters, for the list and the record checks.
        spooler.queue_list = std::vector<pm::PrintQueue>{queue("Zeta", "Office laser"), queue("Alpha", "", true),
                                                         queue("LongQueueName42", "Photo printer")};
    }
};

TEST_F(Printing, NoQueuesAtAllEmptyThePrinterChoice) {
    spooler.queue_list = std::vector<pm::PrintQueue>{};
    s.printer_queue = "Zeta";
    s.printer_driver = "Old";
    // Any value other than 0 would do; it shows that the size is reset together with the names.
    s.printer_props_size = 99;
    // The last argument asks for the dialog, yet the empty list ends the call before the runner is
    // used.
    EXPECT_FALSE(select_printer(s, context, true));
    EXPECT_EQ(boxes.ids(), std::vector<int>{259});
    EXPECT_TRUE(s.printer_queue.empty());
    EXPECT_TRUE(s.printer_driver.empty());
    EXPECT_EQ(s.printer_props_size, 0u);
    EXPECT_EQ(runner.runs, 0);
    // A chosen printer with no queues left prints nothing.
    s.printer_selected = true;
    EXPECT_FALSE(print_command(s, context, chart));
    EXPECT_TRUE(spooler.jobs.empty());
}

TEST_F(Printing, AQueueThatIsGoneGivesWayToTheDefaultOrTheFirst) {
    s.printer_queue = "Gone";
    ASSERT_TRUE(select_printer(s, context, false));
    EXPECT_EQ(s.printer_queue, "Alpha");
    EXPECT_TRUE(boxes.ids().empty()) << "the default queue exists: no message";

    // With the default flags gone only the position in the list can decide. The first call left no
    // message, so the ids checked below all come from the second one.
    for (pm::PrintQueue& q : *spooler.queue_list) q.is_default = false;
    s.printer_queue = "Gone";
    ASSERT_TRUE(select_printer(s, context, false));
    // 260: no default queue; 262: Alpha's kept properties do not belong to Zeta's device.
    EXPECT_EQ(boxes.ids(), (std::vector<int>{260, 262}));
    EXPECT_EQ(s.printer_queue, "Zeta") << "the first queue of the list";
    EXPECT_EQ(s.printer_description, "Office laser");
    EXPECT_EQ(s.printer_driver, "Generic PDF");
    // front() is Zeta because the fallback follows the spooler's own order; sorted by name, the
    // first queue would be Alpha.
    EXPECT_EQ(s.printer_props_size, spooler.queue_list->front().properties.size());
}

TEST_F(Printing, TheListIsSortedByNameAndShowsDescriptionsOrNames) {
    runner.pick = 1;  // sorted: Alpha, LongQueueName42, Zeta
    ASSERT_TRUE(select_printer(s, context, true));
    // Two fields hold the choice: the full name of 15 characters here, and its first 9 in
    // printer_queue.
    EXPECT_EQ(s.printer_queue_name, "LongQueueName42");
    EXPECT_EQ(s.printer_queue, "LongQueue") << "the record keeps 9 characters";
    EXPECT_EQ(s.printer_description, "Photo printer");
    // The long name survives a later refresh.
    ASSERT_TRUE(select_printer(s, context, false));
    // No queue is called "LongQueue", so a lookup that compared only the short record with full
    // names would have ended at the default, Alpha.
    EXPECT_EQ(s.printer_queue_name, "LongQueueName42");

    ProgramState t;
    pm::RecordingDialog d(resources::printer_selection_dialog());
    // Handed over already in name order; row n of the dialog stands for element n.
    std::vector<pm::PrintQueue> sorted = {queue("A", ""), queue("B", "Described")};
    t.printer_queue = "B";
    PrinterSelectionDialog dialog(t, sorted, boxes);
    d.open(dialog);
    EXPECT_EQ(d.list_item_text(item_printer_list, 0), "A");
    EXPECT_EQ(d.list_item_text(item_printer_list, 1), "Described");
    EXPECT_EQ(d.list_selection(item_printer_list), 1);
    // With no line selected OK must be refused: the dialog stays open and message 263 appears.
    d.list_select(item_printer_list, -1);
    d.press(dialog, pm::DID_OK);
    EXPECT_FALSE(d.dismissed());
    EXPECT_EQ(boxes.ids().back(), 263);
    runner.pick = -1;
    EXPECT_FALSE(select_printer(s, context, true)) << "Cancel";
}

TEST_F(Printing, KeptJobPropertiesAreReusedOnlyWhileDeviceSizeAndVersionAgree) {
    ASSERT_TRUE(select_printer(s, context, false));  // Alpha, the default
    ASSERT_TRUE(s.printer_props);
    // "3" has the same length as the queue's own "5", so device, size and version still agree and
    // only the value tells which set was used.
    s.printer_props->options = {{"print-quality", "3"}};  // the user's earlier choice, same size
    s.printer_props_size = s.printer_props->size();
    ASSERT_TRUE(select_printer(s, context, false));
    EXPECT_TRUE(boxes.ids().empty());
    EXPECT_EQ(s.printer_props->options.front().second, "3") << "kept properties used again";

    // Each case changes one thing on the queue's side and names the message expected for it.
    struct Case {
        const char* what;
        void (*change)(pm::PrintQueue&);
        int message;
    };
    const Case cases[] = {
        {"device", [](pm::PrintQueue& q) { q.properties.device_name = "usb://other"; }, 262},
        {"version", [](pm::PrintQueue& q) { q.properties.version = 8; }, 261},
        {"size", [](pm::PrintQueue& q) { q.properties.options.emplace_back("sides", "two-sided-long-edge"); }, 261},
    };
    for (const Case& c : cases) {
        // The previous case changed Alpha in place, so the queues are rebuilt before the next one.
        SetUp();
        boxes.shown.clear();
        // Element 1 is Alpha, the queue chosen above. The copy is taken before the change below;
        // taken afterwards, it would already agree with the queue and no message would come.
        s.printer_props = (*spooler.queue_list)[1].properties;
        s.printer_props->options = {{"print-quality", "3"}};
        s.printer_props_size = s.printer_props->size();
        c.change((*spooler.queue_list)[1]);
        ASSERT_TRUE(select_printer(s, context, false)) << c.what;
        EXPECT_EQ(boxes.ids(), std::vector<int>{c.message}) << c.what;
        // Compares the complete properties, so the kept "3" must have given way to the queue's
        // "5".
        EXPECT_EQ(*s.printer_props, (*spooler.queue_list)[1].properties) << "the queue's own properties: " << c.what;
    }
}

TEST_F(Printing, CopiesAndOptionsReachOnlyAChosenQueue) {
    s.print_copies = 3;
    s.print_queued = item_print_queued;
    ASSERT_TRUE(print_command(s, context, chart));  // no printer chosen: the default queue
    ASSERT_EQ(spooler.jobs.size(), 1u);
    EXPECT_EQ(spooler.jobs[0].queue, "Alpha");
    // The copy count is left unset, not set to 1, although the state asks for 3.
    EXPECT_FALSE(spooler.jobs[0].copies);
    EXPECT_EQ(spooler.jobs[0].title, "Vespra Sky Chart");
    EXPECT_EQ(spooler.jobs[0].pdf.substr(0, 5), "%PDF-");

    s.printer_queue = "Zeta";
    s.printer_selected = true;
    ASSERT_TRUE(print_command(s, context, chart));
    EXPECT_EQ(spooler.jobs[1].queue, "Zeta");
    EXPECT_EQ(spooler.jobs[1].copies, 3);
    // The "5" comes from the queue's properties, which were taken over when Zeta was looked up.
    EXPECT_EQ(spooler.jobs[1].options.front(), (std::pair<std::string, std::string>{"print-quality", "5"}));

    // Zeta and the 3 copies are still in the state; the direct setting alone must override both.
    s.print_queued = item_print_direct;
    ASSERT_TRUE(print_command(s, context, chart));
    EXPECT_EQ(spooler.jobs[2].queue, "Alpha") << "direct printing goes to the default queue";
    EXPECT_FALSE(spooler.jobs[2].copies);

    spooler.refuse_jobs = true;
    EXPECT_FALSE(print_command(s, context, chart));
    EXPECT_EQ(boxes.ids().back(), 239);
    // A second way to reach message 239: jobs are still refused, but now there is no default queue
    // either. The messages are cleared so that the check sees this call alone.
    for (pm::PrintQueue& q : *spooler.queue_list) q.is_default = false;
    boxes.shown.clear();
    s.printer_selected = false;
    EXPECT_FALSE(print_command(s, context, chart));
    EXPECT_EQ(boxes.ids(), std::vector<int>{239}) << "no default printer";
}

TEST_F(Printing, OptionsDialogChecksCopiesRestoresOnCancelAndPostsThePrint) {
    pm::RecordingCommandPoster commands;
    s.printer_queue = "Zeta";
    s.printer_selected = true;
    s.printer_description = "Office laser";
    PrintOptionsDialog dialog(s, context, commands);
    pm::RecordingDialog d(resources::print_options_dialog());
    d.open(dialog);
    EXPECT_EQ(d.item_text(item_print_printer), "Zeta, Office laser");
    EXPECT_TRUE(d.is_read_only(item_print_printer));
    EXPECT_TRUE(d.is_checked(item_print_queued));
    EXPECT_TRUE(d.is_checked(item_print_invert));
    EXPECT_EQ(d.item_text(item_print_copies), "1");
    EXPECT_EQ(d.text_limit(item_print_copies), 3);

    // Below and above the range, empty, trailing text and a sign. "2x" shows that the whole text
    // must be a number, not just its start. "1000" is longer than the limit of 3 and must arrive
    // uncut, since "100" would be accepted.
    for (const char* bad : {"0", "1000", "", "2x", "-5"}) {
        d.set_item_text(item_print_copies, bad);
        d.press(dialog, pm::DID_OK);
        EXPECT_FALSE(d.dismissed()) << bad;
        EXPECT_EQ(boxes.shown.back().text, "Number of copies must be within the range 1 - 999.") << bad;
        EXPECT_EQ(boxes.shown.back().title, "Sky Chart print options");
        EXPECT_EQ(d.focus(), item_print_copies);
    }
    // One note for each of the five refused texts.
    EXPECT_EQ(tones.alarms(), std::vector<pm::Tone>(5, pm::Tone::note));
    EXPECT_TRUE(commands.posted.empty());

    // Clicks write to the program state at once, before OK; Cancel therefore has to put the old
    // values back.
    d.click(dialog, item_print_direct);
    d.click(dialog, item_print_as_shown);
    d.click(dialog, item_print_vector);
    EXPECT_EQ(s.print_queued, item_print_direct);
    EXPECT_EQ(s.print_colour_mode, item_print_as_shown);
    EXPECT_TRUE(s.print_vector);
    d.set_item_text(item_print_copies, "999");
    d.press(dialog, pm::DID_OK);
    EXPECT_TRUE(d.dismissed());
    EXPECT_EQ(s.print_copies, 999);
    // The dialog prints nothing itself; OK posts one command, and the refused attempts before it
    // posted none.
    EXPECT_EQ(commands.posted, std::vector<int>{cmd_print_chart});

    // Opens on the values the first dialog left, and those are what Cancel must bring back after
    // the three clicks.
    PrintOptionsDialog again(s, context, commands);
    pm::RecordingDialog d2(resources::print_options_dialog());
    d2.open(again);
    d2.click(again, item_print_queued);
    d2.click(again, item_print_invert);
    d2.click(again, item_print_vector);
    d2.press(again, pm::DID_CANCEL);
    EXPECT_EQ(s.print_queued, item_print_direct);
    EXPECT_EQ(s.print_colour_mode, item_print_as_shown);
    EXPECT_EQ(s.print_copies, 999);
    EXPECT_TRUE(s.print_vector);
}

TEST_F(Printing, ThePageReservesRoomForTheTitleAndTheLines) {
    // A page 2400 wide and 3300 high; the final 50 is the line step that the checks below count
    // in. Heights grow upwards from the lower edge.
    PageMetrics page{2400.0, 3300.0, 300.0 / 0.0254, 300.0 / 0.0254, 23.0, 50.0};
    // A tall chart: its height limits the scale, and the last line still lies on the page.
    const PageLayout tall = lay_out_chart_page(page, 400, 1000);
    EXPECT_NEAR(tall.chart_height / tall.chart_width, 2.5, 0.01);
    EXPECT_DOUBLE_EQ(tall.title_baseline, 3300.0 - 50.0);
    // The top of the chart is at 3200, one line step below the title's baseline at 3250.
    EXPECT_DOUBLE_EQ(tall.chart_bottom + tall.chart_height, 3300.0 - 100.0);
    ASSERT_EQ(tall.line_baselines.size(), 7u);
    EXPECT_DOUBLE_EQ(tall.line_baselines[0], tall.chart_bottom - 100.0);
    EXPECT_DOUBLE_EQ(tall.line_baselines[3] - tall.line_baselines[2], -100.0) << "an extra line before the fourth";
    EXPECT_GE(tall.line_baselines[6], 50.0);
    // A wide chart fills the width.
    const PageLayout wide = lay_out_chart_page(page, 1000, 400);
    // The width limits the scale here: 2400 - 23 leaves 2377, with a tolerance of 1 for rounding.
    EXPECT_NEAR(wide.chart_width, 2400.0 - 23.0, 1.0);
}

}  // namespace
}  // namespace vespra::shell
