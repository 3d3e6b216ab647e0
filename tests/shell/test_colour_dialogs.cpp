// The sky colour dialog 110 with its preview, and the modeless background colour dialog
// 150 with Apply, Undo and Dismiss.
#include <gtest/gtest.h>

#include "resources/dialogs_settings.h"
#include "settings_dialog_fixture.h"
#include "shell/colour_dialogs.h"

namespace vespra::shell {
namespace {

using testing::DialogServices;

// Ties a radio button of dialog 110 to the colour it stands for. The tests walk the table twice,
// nested, so each case also checks that the other three radios are off.
struct SkyColourCase {
    int radio;
    pm::ColourIndex colour;
};
const std::vector<SkyColourCase> sky_colours = {
    {109, pm::CLR_WHITE}, {111, pm::CLR_BLACK}, {112, pm::CLR_DARKBLUE}, {113, pm::CLR_DARKCYAN}};

// Reads one pel near the corner, away from the middle column where the star samples are looked up,
// so it gives the sky colour itself. The result is dereferenced unchecked: call it after the
// dialog has been opened and its preview drawn.
pm::ColourIndex preview_fill(const pm::RecordingDialog& d) {
    return *d.item_bitmap(resources::id_preview).colour_at(3, 3);
}

TEST(SkyColourDialog, OpensOnTheColourInForceWithItsPreview) {
    for (const SkyColourCase& c : sky_colours) {
        DialogServices f;
        // The state must be set before open(), because opening is what picks the radio and draws
        // the preview.
        f.state.sky_colour = c.colour;
        pm::RecordingDialog d(resources::sky_colour_dialog());
        SkyColourDialog logic(f.state, f.services);
        d.open(logic);
        for (const SkyColourCase& other : sky_colours)
            EXPECT_EQ(d.is_checked(other.radio), other.radio == c.radio) << c.radio << " " << other.radio;
        EXPECT_EQ(d.item_bitmap(resources::id_preview).width(), resources::preview_width);
        EXPECT_EQ(preview_fill(d), c.colour);
    }
}

TEST(SkyColourDialog, EachRadioSetsTheColourAndRepaintsCancelRestores) {
    for (const SkyColourCase& c : sky_colours) {
        DialogServices f;
        f.state.sky_colour = pm::CLR_BLUE;  // none of the four: no radio checked
        pm::RecordingDialog d(resources::sky_colour_dialog());
        SkyColourDialog logic(f.state, f.services);
        d.open(logic);
        for (const SkyColourCase& other : sky_colours) EXPECT_FALSE(d.is_checked(other.radio));
        d.click(logic, c.radio);
        EXPECT_EQ(f.state.sky_colour, c.colour);
        EXPECT_EQ(preview_fill(d), c.colour);
        d.press(logic, pm::DID_CANCEL);
        EXPECT_EQ(f.state.sky_colour, pm::CLR_BLUE);
        EXPECT_TRUE(d.dismissed());
        EXPECT_EQ(d.result(), pm::DID_CANCEL);
    }
    // The OK path: the new colour stays, yet settings_changed remains false, unlike OK in the
    // limiting magnitude dialog.
    DialogServices f;
    pm::RecordingDialog d(resources::sky_colour_dialog());
    SkyColourDialog logic(f.state, f.services);
    d.open(logic);
    d.click(logic, 109);
    d.press(logic, pm::DID_OK);
    EXPECT_EQ(f.state.sky_colour, pm::CLR_WHITE);
    EXPECT_FALSE(f.state.settings_changed);
    EXPECT_EQ(d.result(), pm::DID_OK);
}

TEST(SkyColourDialog, PreviewShowsEveryStarSampleAndFollowsTheAreaSize) {
    DialogServices f;
    f.state.star_limit_mag100 = 100;  // the sky colour preview ignores the faint limit
    pm::RecordingDialog d(resources::sky_colour_dialog());
    SkyColourDialog logic(f.state, f.services);
    d.open(logic);
    const pm::Bitmap& b = d.item_bitmap(resources::id_preview);
    // The faintest sample (10.01, a brown pel in monochrome) sits at the bottom row.
    EXPECT_EQ(*b.colour_at(b.width() / 2, 0), pm::CLR_BROWN);
    // A new area size is reported straight to the logic, which must draw the bitmap again at 60 by
    // 300. The bitmap is fetched anew below instead of being read through b.
    logic.resized(d, resources::id_preview, 60, 300);
    EXPECT_EQ(d.item_bitmap(resources::id_preview).width(), 60);
    EXPECT_EQ(d.item_bitmap(resources::id_preview).height(), 300);
}

TEST(BackgroundColourList, IndexAndColour) {
    EXPECT_EQ(background_list_colour(0), pm::CLR_BLUE);
    EXPECT_EQ(background_list_colour(8), pm::CLR_DARKBLUE);
    EXPECT_EQ(background_list_colour(14), pm::CLR_PALEGRAY);
    EXPECT_EQ(background_list_colour(15), pm::CLR_WHITE);
    // The round trip also proves that the sixteen colours differ: if two entries shared a colour,
    // one of them would come back with the other's index.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(background_list_index(background_list_colour(i)), i);
    // Entry 6 is labelled "Neutral (black)", but CLR_BLACK itself has no entry, so the lookup
    // answers -1, which means no selection.
    EXPECT_EQ(background_list_index(pm::CLR_BLACK), -1);
}

struct BackgroundFixture : ::testing::Test {
    DialogServices f;
    int repaints = 0;
    // Declared after f and repaints, so it is destroyed before them; it was built on f's state and
    // services, and its callback writes to repaints.
    std::unique_ptr<BackgroundColourDialog> logic;
    void SetUp() override {
        // Set before the dialog logic is built, as this is the colour Undo must return to. It is
        // entry 8 of the list.
        f.state.background_colour = pm::CLR_DARKBLUE;
        logic = std::make_unique<BackgroundColourDialog>(f.state, f.services, [this] { ++repaints; });
        logic->show();
        // A fatal failure here keeps the test body from running, which matters because d()
        // dereferences this pointer.
        ASSERT_NE(f.runner.modeless, nullptr);
    }
    // Looked up on each call and not kept, since a later show() may put another dialog in the
    // runner.
    pm::RecordingDialog& d() { return *f.runner.modeless; }
};

TEST_F(BackgroundFixture, OpensWithTheSixteenColoursAndTheOneInForce) {
    ASSERT_EQ(d().list_count(131), 16);
    EXPECT_EQ(d().list_item_text(131, 0), "Blue");
    EXPECT_EQ(d().list_item_text(131, 6), "Neutral (black)");
    EXPECT_EQ(d().list_item_text(131, 15), "White");
    EXPECT_EQ(d().list_selection(131), 8);
    EXPECT_TRUE(logic->is_open());
    EXPECT_EQ(f.runner.opened, std::vector<int>{150});
}

TEST_F(BackgroundFixture, ApplyEnterAndDoubleClickSetTheColourAndRepaint) {
    d().select(*logic, 131, 1);
    EXPECT_EQ(f.state.background_colour, pm::CLR_DARKBLUE) << "selecting alone applies nothing";
    d().press(*logic, 1);
    EXPECT_EQ(f.state.background_colour, pm::CLR_RED);
    EXPECT_EQ(repaints, 1);
    d().enter(*logic, 131, 15);
    EXPECT_EQ(f.state.background_colour, pm::CLR_WHITE);
    EXPECT_EQ(repaints, 2);
    // Clears the selection in the control without telling the logic, so the next Apply finds -1
    // and must neither change the colour nor repaint.
    d().list_select(131, -1);
    d().press(*logic, 1);
    EXPECT_EQ(f.state.background_colour, pm::CLR_WHITE) << "Apply without a selection";
    EXPECT_EQ(repaints, 2);
}

TEST_F(BackgroundFixture, UndoAfterSeveralAppliesReturnsToTheStartUpColour) {
    // Three applies in a row: Undo must skip the colours of entries 0 and 3 and go back to the one
    // before the first apply.
    for (int entry : {0, 3, 14}) {
        d().select(*logic, 131, entry);
        d().press(*logic, 1);
    }
    EXPECT_EQ(f.state.background_colour, pm::CLR_PALEGRAY);
    // Closed and shown again: the Undo colour is still the one of start-up.
    d().press(*logic, 2);
    EXPECT_FALSE(logic->is_open());
    EXPECT_TRUE(d().dismissed());
    logic->show();
    EXPECT_EQ(d().list_selection(131), 14);
    d().press(*logic, 151);
    EXPECT_EQ(f.state.background_colour, pm::CLR_DARKBLUE);
    EXPECT_EQ(d().list_selection(131), 8);
    // Three applies and one Undo make four; dismissing and showing the dialog again repaint
    // nothing.
    EXPECT_EQ(repaints, 4);
}

TEST_F(BackgroundFixture, ShowWhileOpenReopensItCentredHelpShowsItsPanel) {
    // The dialog is already open from SetUp, so this second show() must close that window before
    // it opens 150 again, which is why 150 is listed twice.
    logic->show();
    EXPECT_EQ(f.runner.closed, std::vector<pm::WindowId>{7100});
    EXPECT_EQ(f.runner.opened, (std::vector<int>{150, 150}));
    d().press(*logic, 152);
    EXPECT_EQ(f.help.requested, std::vector<std::string>{"6354"});
    d().press(*logic, pm::DID_CANCEL);  // Esc and the close box: the Dismiss button's id
    EXPECT_FALSE(logic->is_open());
}

TEST(BackgroundColourDialog, ShowFailureSoundsTheErrorTone) {
    DialogServices f;
    f.runner.fail = true;
    // The empty repaint callback is enough here: the dialog never opens, so no colour is applied.
    BackgroundColourDialog logic(f.state, f.services, {});
    logic.show();
    EXPECT_FALSE(logic.is_open());
    EXPECT_EQ(f.tones.alarms(), std::vector<pm::Tone>{pm::Tone::error});
}

}  // namespace
}  // namespace vespra::shell
