// Dialog 1000 against the recording dialog: opening (clock or locked texts, the city list,
// limits, check boxes), the check boxes with their messages, the city list, Apply and
// Re-plot with every refused field and the two questions, and Dismiss.
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "desktop_fixture.h"
#include "resources/dialog_observation.h"
#include "resources/string_table.h"
#include "shell/observation_dialog.h"

namespace vespra::shell {
namespace {

// These tests drive the observation dialog's logic through a recording dialog, so a key press,
// typed text or click runs the real handlers and the outcome is read back from controls, program
// state, message boxes, tones and posted commands. The fixture builds a desktop with a two-city
// file and a fixed clock, and its open() has to come before press, type or click. The program
// state outlives the dialog, so a test can change it, open again and see what the new dialog takes
// from it.
std::optional<pm::DateTime> clock_2024() { return pm::DateTime{2024, 3, 5, 21, 7, 9, 0, 2, -60}; }

class ObservationDialogTest : public testing::Test {
protected:
    // The city file has to be written and closed before the desktop fixture is built on its
    // directory. Its line starting with * is not a city, so Berlin has index 1 and is the city
    // selected at opening.
    ObservationDialogTest() {
        std::filesystem::create_directories(dir_);
        std::ofstream cty(dir_ / "VESPRA.CTY");
        cty << "* cities\nLlanfairpwllgwyngyllgogerych 0:00 -4:12 53:13\nBerlin +1:00 13:25 52:31\n";
        cty.close();
        f_ = std::make_unique<DesktopFixture>(std::vector<std::filesystem::path>{dir_});
        f_->context.clock = clock_2024;
        f_->state.dst_text = "0";
        f_->state.auto_refresh_text = "5";
        f_->state.city_index = 1;
    }
    ~ObservationDialogTest() override { std::filesystem::remove_all(dir_); }

    // Opens the dialog as the desktop program does.
    pm::RecordingDialog& open() {
        // Opening again destroys the previous dialog, so a reference returned by an earlier open()
        // must not be used afterwards.
        dialog_ = std::make_unique<pm::RecordingDialog>(resources::observation_dialog());
        logic_ = std::make_unique<ObservationDialog>(f_->context);
        dialog_->open(*logic_);
        return *dialog_;
    }
    void press(int id) { dialog_->press(*logic_, id); }
    void type(int id, std::string_view text) { dialog_->type(*logic_, id, text); }
    void click(int id) { dialog_->click(*logic_, id); }

    // The process id keeps test processes running at the same time out of each other's directory,
    // which the destructor removes.
    std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                                 ("vespra_obs_dialog_" + std::to_string(::getpid()));
    // Declared before the dialog and its logic so that it is destroyed after them; the logic is
    // built on this fixture's context.
    std::unique_ptr<DesktopFixture> f_;
    std::unique_ptr<pm::RecordingDialog> dialog_;
    std::unique_ptr<ObservationDialog> logic_;
};

TEST_F(ObservationDialogTest, OpensWithTheClockTheCitiesAndTheLimits) {
    pm::RecordingDialog& d = open();
    EXPECT_EQ(d.item_text(1035), "2024");
    EXPECT_EQ(d.item_text(1036), "3");
    EXPECT_EQ(d.item_text(1039), "7");
    EXPECT_EQ(d.item_text(1040), "9");
    EXPECT_EQ(d.item_text(1034), "0");
    EXPECT_EQ(d.item_text(1041), "5");
    ASSERT_EQ(d.list_count(1004), 2);
    // The name has 28 characters, so the list cuts it to 26; applying this city later still stores
    // the full name.
    EXPECT_EQ(d.list_item_text(1004, 0), "Llanfairpwllgwyngyllgogery") << "the first 26 characters";
    EXPECT_EQ(d.list_item_text(1004, 1), "Berlin +1:00 13:25 52:31");
    EXPECT_EQ(d.list_selection(1004), 1);
    EXPECT_EQ(d.text_limit(1035), 5);
    EXPECT_EQ(d.text_limit(1036), 2);
    EXPECT_EQ(d.text_limit(1034), 3);
    EXPECT_EQ(d.text_limit(1041), 2);
    EXPECT_FALSE(d.is_enabled(1041)) << "the interval only with auto-refresh";
    EXPECT_FALSE(d.is_shown(162)) << "no photo viewer yet";
    EXPECT_FALSE(d.is_checked(514));

    // Locked: the second opening shows the texts, not the clock.
    f_->state.lock_date_time = true;
    f_->state.year_text = "1999";
    pm::RecordingDialog& again = open();
    EXPECT_EQ(again.item_text(1035), "1999");
    EXPECT_TRUE(again.is_checked(514));
}

TEST_F(ObservationDialogTest, PhotoButtonWhenTheEarthPhotoCanBeShown) {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // dialog opens. The first test has neither this file nor a viewer, and the button stays hidden
    // there.
    std::ofstream(dir_ / "EARTH.BMP") << "BM";
    std::vector<std::string> shown;
    f_->context.show_photo = [&](const std::filesystem::path&, std::string_view name) { shown.emplace_back(name); };
    pm::RecordingDialog& d = open();
    EXPECT_TRUE(d.is_shown(162));
    press(162);
    EXPECT_EQ(shown, std::vector<std::string>{"Earth"});
}

// Button 1 applies and leaves the dialog open, while 516 applies, closes and posts the plot
// command held in the state.
TEST_F(ObservationDialogTest, ApplyStoresTheObservationAndReplotCloses) {
    pm::RecordingDialog& d = open();
    type(1035, "2023");
    type(1038, "23");
    press(1);
    EXPECT_FALSE(d.dismissed());
    // A reference, not a copy, so the checks below read what Apply has just stored.
    const ProgramState& s = f_->state;
    EXPECT_EQ(s.year_text.view(), "2023");
    EXPECT_EQ(s.hour_text.view(), "23");
    EXPECT_EQ(s.city_name, "Berlin");
    EXPECT_EQ(s.latitude_text, "52:31");
    EXPECT_EQ(d.item_text(1032), "52:31");
    EXPECT_TRUE(s.observation_valid);
    EXPECT_TRUE(s.time_refreshed);
    EXPECT_TRUE(f_->menu.is_checked(1005));
    ASSERT_FALSE(f_->host.titles.empty());
    // Only year and hour were typed; month, day, minute and second still come from the clock.
    // Minutes and seconds are not padded, hence 23:7:9.
    EXPECT_EQ(f_->host.titles.back(), "Berlin: Sunday 5 March 2023, 23:7:9 Hours");
    EXPECT_TRUE(f_->messages.shown.empty());

    // Another city from the list by Enter, then Re-plot.
    f_->state.plot_command = 1014;
    // Enter on entry 0 fills the place fields at once, before anything is applied.
    d.enter(*logic_, 1004, 0);
    EXPECT_EQ(d.item_text(1031), "-4:12");
    press(516);
    EXPECT_TRUE(f_->messages.shown.empty());
    EXPECT_TRUE(d.dismissed());
    EXPECT_EQ(d.result(), 516);
    EXPECT_EQ(f_->commands.posted, std::vector<int>{1014});
    EXPECT_EQ(f_->state.city_name, "Llanfairpwllgwyngyllgogerych");
}

TEST_F(ObservationDialogTest, RefusedFieldsShowTheirMessageAndFocusTheField) {
    struct Case {
        int field;
        const char* text;
        int message;
        // Set only for the interval field 1041, which is enabled only while auto-refresh is on.
        bool auto_refresh = false;
    };
    // Mostly values just outside the accepted range, such as month 13 or hour 24, plus one year
    // that is not a number.
    const Case cases[] = {
        {1035, "0", 201},   {1035, "10000", 201}, {1035, "12a", 201}, {1036, "13", 202}, {1037, "32", 203},
        {1038, "24", 204},  {1039, "60", 205},    {1040, "-1", 206},  {1034, "121", 199},
        {1041, "61", 198, true},
    };
    for (const Case& c : cases) {
        f_->messages.shown.clear();
        f_->tones.played.clear();
        // Has to be set before open(), which decides from it whether the interval field is
        // enabled.
        f_->state.auto_refresh = c.auto_refresh;
        pm::RecordingDialog& d = open();
        type(c.field, c.text);
        press(516);
        EXPECT_FALSE(d.dismissed()) << c.text;
        // Exactly one message: the other fields hold valid values at opening, so only the typed
        // one can be refused.
        ASSERT_EQ(f_->messages.shown.size(), 1u) << c.text;
        const auto& box = f_->messages.shown[0];
        EXPECT_EQ(box.title, "Observation Time and Place");
        EXPECT_EQ(box.text, resources::load_string(c.message)) << c.message;
        EXPECT_EQ(box.style, pm::MB_FIELD_REFUSED);
        EXPECT_EQ(f_->tones.alarms(), std::vector<pm::Tone>{pm::Tone::note});
        EXPECT_EQ(d.focus(), c.field) << c.text;
        EXPECT_TRUE(f_->commands.posted.empty());
    }
    // The month's length: 29 February 1900 (Gregorian) is refused, 1500 (Julian) accepted.
    f_->messages.shown.clear();
    pm::RecordingDialog& d = open();
    // Day 29 passes the plain day check behind message 203, so the month's length has its own
    // message, 2205. 1900 is divisible by 100 but not by 400 and has no leap day; in the Julian
    // calendar 1500 has one, as every fourth year does.
    type(1035, "1900");
    type(1036, "2");
    type(1037, "29");
    press(1);
    ASSERT_EQ(f_->messages.shown.size(), 1u);
    EXPECT_EQ(f_->messages.shown[0].text, resources::load_string(2205));
    EXPECT_EQ(d.focus(), 1037);
    f_->messages.shown.clear();
    // The dialog stayed open after the refusal, so month 2 and day 29 are still in their fields
    // and only the year changes.
    type(1035, "1500");
    press(1);
    EXPECT_TRUE(f_->messages.shown.empty());
    EXPECT_EQ(f_->state.year_text.view(), "1500");
}

TEST_F(ObservationDialogTest, TheTwoDateQuestionsAreYesNoCancel) {
    struct Case {
        const char *year, *month, *day;
        int answer;
        int question;
        bool accepted;
    };
    // Only No refuses the date; Cancel accepts it just as Yes does. 10 October 1582 lies in the
    // gap between 4 and 15 October, the days dropped when the Gregorian calendar began.
    const Case cases[] = {
        {"-45", "2", "29", pm::MBID_NO, 2204, false},     {"-45", "2", "29", pm::MBID_YES, 2204, true},
        {"-45", "2", "29", pm::MBID_CANCEL, 2204, true},  {"1582", "10", "10", pm::MBID_NO, 2207, false},
        {"1582", "10", "10", pm::MBID_YES, 2207, true},   {"1582", "10", "10", pm::MBID_CANCEL, 2207, true},
    };
    for (const Case& c : cases) {
        f_->messages.shown.clear();
        f_->messages.answer = c.answer;
        // A year that differs from those typed, so the comparison below can tell a stored date
        // from a refused one.
        f_->state.year_text = "2000";
        pm::RecordingDialog& d = open();
        type(1035, c.year);
        type(1036, c.month);
        type(1037, c.day);
        press(1);
        ASSERT_EQ(f_->messages.shown.size(), 1u) << c.year << " answer " << c.answer;
        EXPECT_EQ(f_->messages.shown[0].text, resources::load_string(c.question));
        EXPECT_EQ(f_->messages.shown[0].style, pm::MB_QUESTION_YESNOCANCEL);
        EXPECT_EQ(f_->state.year_text.view() == c.year, c.accepted) << c.year << " answer " << c.answer;
        // The focus goes to the day field whatever the answer, even when the date is accepted.
        EXPECT_EQ(d.focus(), 1037);
    }
    // 15 October 1582 asks nothing.
    f_->messages.shown.clear();
    open();
    type(1035, "1582");
    type(1036, "10");
    type(1037, "15");
    press(1);
    EXPECT_TRUE(f_->messages.shown.empty());
}

TEST_F(ObservationDialogTest, CheckBoxesFollowTheLogicAndWarn) {
    pm::RecordingDialog& d = open();
    // Set after opening, yet the click below warns about both, so the handler reads the state at
    // the moment of the click.
    f_->state.simulation_on = true;
    f_->state.zoom_auto_start = true;
    click(517);
    EXPECT_TRUE(f_->state.auto_refresh);
    EXPECT_TRUE(d.is_checked(517));
    EXPECT_TRUE(d.is_enabled(1041));
    // Both warnings appear, in this order, and auto-refresh is still switched on.
    EXPECT_EQ(f_->messages.ids(), (std::vector<int>{265, 268}));
    click(517);
    EXPECT_FALSE(f_->state.auto_refresh);
    EXPECT_FALSE(d.is_enabled(1041));

    click(515);
    EXPECT_TRUE(f_->state.title_shows_time);
    EXPECT_TRUE(d.is_checked(515));
    // The lock switched off again puts the clock into the fields.
    f_->state.lock_date_time = true;
    type(1035, "1777");
    click(514);
    EXPECT_FALSE(f_->state.lock_date_time);
    EXPECT_EQ(d.item_text(1035), "2024");
}

// Nothing is applied before button 2 is pressed, so the city name set beforehand must not survive.
TEST_F(ObservationDialogTest, DismissWithoutAppliedDataBlanksTheCity) {
    f_->state.city_name = "Somewhere";
    pm::RecordingDialog& d = open();
    press(2);
    EXPECT_TRUE(d.dismissed());
    EXPECT_EQ(f_->state.city_name, "");
}

}  // namespace
}  // namespace vespra::shell
