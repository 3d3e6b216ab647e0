// Check-box and radio dialogs: view options 120 (with the orientation signs), databases
// 270 (with the file checks), deep-sky types 612, names 170, constellations 140, twilight
// 791 and auto-start 1100. Each control's effect at once, OK, and Cancel restoring.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "pm/dos/file_search.h"
#include "resources/dialogs_settings.h"
#include "settings_dialog_fixture.h"
#include "shell/choice_dialogs.h"
#include "shell/database_dialog.h"
#include "shell/label_dialogs.h"
#include "shell/limit_dialogs.h"
#include "shell/view_options_dialog.h"

namespace vespra::shell {
namespace {

using testing::DialogServices;

// ---- View options (120) ----

struct ViewBox {
    int id;
    // A pointer to member lets one table serve any ProgramState, read as state.*flag.
    bool ProgramState::*flag;
};
// These boxes show their flag directly. The mirror box 122 is left out because it works the other
// way round: it is checked when chart_unmirrored is false.
const std::vector<ViewBox> view_boxes = {
    {121, &ProgramState::rectangular_chart}, {123, &ProgramState::chart_inverted},
    {124, &ProgramState::spectral_colours},  {117, &ProgramState::invert_overlay_colour},
    {128, &ProgramState::cross_wire},        {125, &ProgramState::coordinate_lines},
    {129, &ProgramState::label_declutter}};

TEST(ViewOptionsDialog, OpeningShowsTheSettings) {
    // Both values are tried, so a box that is always checked or always clear fails in one of the
    // two rounds.
    for (const bool on : {false, true}) {
        DialogServices f;
        for (const ViewBox& b : view_boxes) f.state.*b.flag = on;
        // Set against the other flags, so that the mirror box ends up checked together with them.
        f.state.chart_unmirrored = !on;
        // Kind 2 belongs to radio 126 and kind 1 to 127; spacing 3 belongs to 2120 and 1 to 118.
        // Spacing 2 is not set here, so 119 has to stay clear in both rounds.
        f.state.coordinate_lines_kind = on ? 2 : 1;
        f.state.grid_spacing = on ? 3 : 1;
        pm::RecordingDialog d(resources::view_options_dialog());
        ViewOptionsDialog logic(f.state, f.services);
        d.open(logic);
        for (const ViewBox& b : view_boxes) EXPECT_EQ(d.is_checked(b.id), on) << b.id;
        EXPECT_EQ(d.is_checked(122), on) << "mirror box checked when unmirrored is 0";
        EXPECT_EQ(d.is_checked(126), on);
        EXPECT_EQ(d.is_checked(127), !on);
        EXPECT_EQ(d.is_checked(2120), on);
        EXPECT_EQ(d.is_checked(118), !on);
        EXPECT_FALSE(d.is_checked(119));
    }
}

TEST(ViewOptionsDialog, EachBoxTogglesItsFlag) {
    for (const ViewBox& b : view_boxes) {
        // A new state and dialog for each box keeps one click from hiding the effect of another.
        DialogServices f;
        pm::RecordingDialog d(resources::view_options_dialog());
        ViewOptionsDialog logic(f.state, f.services);
        d.open(logic);
        const bool before = f.state.*b.flag;
        // The flag must change with the click itself, before OK is pressed, and the second click
        // must bring it back.
        d.click(logic, b.id);
        EXPECT_EQ(f.state.*b.flag, !before) << b.id;
        EXPECT_EQ(d.is_checked(b.id), !before) << b.id;
        d.click(logic, b.id);
        EXPECT_EQ(f.state.*b.flag, before) << b.id;
    }
}

TEST(ViewOptionsDialog, MirrorAndInvertSetTheSigns) {
    DialogServices f;
    pm::RecordingDialog d(resources::view_options_dialog());
    ViewOptionsDialog logic(f.state, f.services);
    d.open(logic);
    // The chart starts unmirrored, so the first click mirrors it: the flag goes to false and the x
    // sign to -1.
    d.click(logic, 122);
    EXPECT_FALSE(f.state.chart_unmirrored);
    EXPECT_EQ(f.state.x_sign, -1);
    EXPECT_TRUE(d.is_checked(122));
    d.click(logic, 122);
    EXPECT_TRUE(f.state.chart_unmirrored);
    EXPECT_EQ(f.state.x_sign, +1);
    d.click(logic, 123);
    EXPECT_TRUE(f.state.chart_inverted);
    // The y sign runs the other way from the x sign: +1 is the inverted chart and -1 the normal
    // one.
    EXPECT_EQ(f.state.y_sign, +1);
    d.click(logic, 123);
    EXPECT_EQ(f.state.y_sign, -1);
}

TEST(ViewOptionsDialog, RadiosSetLineKindAndSpacing) {
    const std::vector<std::pair<int, std::int16_t>> kinds = {{127, 1}, {126, 2}};
    // The control numbers do not follow the values: 2120 stands for 3, 118 for 1 and 119 for 2.
    const std::vector<std::pair<int, std::int16_t>> spacings = {{2120, 3}, {118, 1}, {119, 2}};
    DialogServices f;
    pm::RecordingDialog d(resources::view_options_dialog());
    ViewOptionsDialog logic(f.state, f.services);
    d.open(logic);
    for (const auto& [id, value] : kinds) {
        d.click(logic, id);
        EXPECT_EQ(f.state.coordinate_lines_kind, value) << id;
    }
    // The loop above ended on radio 126, so the line kind has to stay 2 through all the clicks on
    // the spacing.
    for (const auto& [id, value] : spacings) {
        d.click(logic, id);
        EXPECT_EQ(f.state.grid_spacing, value) << id;
        EXPECT_EQ(f.state.coordinate_lines_kind, 2) << "the other radio set is left alone";
    }
}

TEST(ViewOptionsDialog, CancelRestoresEverythingWithTheSignsOkMarksTheChange) {
    DialogServices f;
    // Flags and signs are set by hand as matching pairs, because Cancel has to bring back both and
    // the checks below compare with these values.
    f.state.chart_unmirrored = true;
    f.state.x_sign = +1;
    f.state.chart_inverted = false;
    f.state.y_sign = -1;
    // A reference and not a copy, so the checks after each button see the state as the dialog left
    // it.
    const ProgramState& s = f.state;
    pm::RecordingDialog d(resources::view_options_dialog());
    ViewOptionsDialog logic(f.state, f.services);
    d.open(logic);
    // Every box is clicked once and each radio set gets one click, so Cancel has both flags and
    // number settings to put back.
    for (int id : {121, 122, 123, 124, 117, 128, 129, 125, 126, 2120}) d.click(logic, id);
    EXPECT_EQ(s.x_sign, -1);
    EXPECT_EQ(s.y_sign, +1);
    d.press(logic, pm::DID_CANCEL);
    // Apart from the four values set above, the dialog opened on the defaults, so a new state
    // supplies what Cancel must restore.
    const ProgramState defaults;
    for (const ViewBox& b : view_boxes) EXPECT_EQ(s.*b.flag, defaults.*b.flag) << b.id;
    EXPECT_TRUE(s.chart_unmirrored);
    EXPECT_EQ(s.x_sign, +1) << "mirrored, then Cancel: drawn unmirrored again";
    EXPECT_FALSE(s.chart_inverted);
    EXPECT_EQ(s.y_sign, -1);
    EXPECT_EQ(s.coordinate_lines_kind, defaults.coordinate_lines_kind);
    EXPECT_EQ(s.grid_spacing, defaults.grid_spacing);
    EXPECT_FALSE(s.settings_changed);

    // The second dialog opens on the state that Cancel restored. One click on the mirror box and
    // OK must keep the new sign and mark the settings as changed.
    pm::RecordingDialog d2(resources::view_options_dialog());
    ViewOptionsDialog logic2(f.state, f.services);
    d2.open(logic2);
    d2.click(logic2, 122);
    d2.press(logic2, pm::DID_OK);
    EXPECT_TRUE(s.settings_changed);
    EXPECT_EQ(s.x_sign, -1);
    f.expect_quiet();
}

// ---- Databases (270) ----

class DatabaseFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Process number and test name together keep tests that run side by side from seeing each
        // other's files.
        dir = std::filesystem::temp_directory_path() /
              ("vespra_db_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run with the same process number may have left; a stray file
        // would spoil the missing-file checks.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // any search looks for it.
    void create(const char* name) { std::ofstream(dir / name) << "12345678"; }
    // Searches the test's own directory and no other. The tests create their files before they
    // call this.
    pm::FileSearch files() const { return pm::FileSearch({dir}); }
    std::filesystem::path dir;
};

struct DatabaseCase {
    int id;
    bool ProgramState::*flag;
    const char* file;  // the file checked; nullptr: none
    // The message shown on refusal: 215 for the star databases, 217 for the deep-sky ones.
    int message;
};
// The second SAO file stands for the whole database, and the entries with nullptr have no file to
// check.
const std::vector<DatabaseCase> database_cases = {
    {271, &ProgramState::db_yale, nullptr, 215},      {272, &ProgramState::db_sao, "SAO2.DAT", 215},
    {273, &ProgramState::db_star1, "STAR1.DAT", 215}, {274, &ProgramState::db_star2, "STAR2.DAT", 215},
    {275, &ProgramState::db_star3, "STAR3.DAT", 215}, {276, &ProgramState::db_ngc, nullptr, 217},
    {277, &ProgramState::db_deepsky1, "DEEPSKY1.DAT", 217},
    {278, &ProgramState::db_deepsky2, "DEEPSKY2.DAT", 217},
    {279, &ProgramState::db_deepsky3, "DEEPSKY3.DAT", 217}};

// Some databases are on by default, YALE and NGC among them. A click toggles, so without this it
// would switch them off and the tests would check the wrong direction.
void switch_all_off(ProgramState& s) {
    for (const DatabaseCase& c : database_cases) s.*c.flag = false;
}

TEST_F(DatabaseFiles, MissingFileRefusesTheDatabaseWithItsMessage) {
    const pm::FileSearch search = files();  // an empty directory
    for (const DatabaseCase& c : database_cases) {
        DialogServices f;
        switch_all_off(f.state);
        pm::RecordingDialog d(resources::database_dialog());
        DatabaseDialog logic(f.state, f.services, search);
        d.open(logic);
        d.click(logic, c.id);
        if (c.file == nullptr) {
            // YALE and NGC are selected without a check.
            EXPECT_TRUE(f.state.*c.flag) << c.id;
            EXPECT_TRUE(d.is_checked(c.id));
            f.expect_quiet(std::to_string(c.id));
        } else {
            // On refusal the flag and the check mark must both stay off; otherwise the dialog
            // would show a database that is not in use.
            EXPECT_FALSE(f.state.*c.flag) << c.id;
            EXPECT_FALSE(d.is_checked(c.id)) << c.id;
            f.expect_message(c.message, pm::MB_MOVEABLE_OK, std::to_string(c.id));
            // The message must belong to the dialog's window, not to some other window of the
            // program.
            EXPECT_EQ(f.messages.shown.front().owner, d.window_id());
        }
    }
}

TEST_F(DatabaseFiles, PresentFileSwitchesTheDatabaseOn) {
    // All files exist at once here, and each database is then tried with a state and dialog of its
    // own.
    for (const DatabaseCase& c : database_cases)
        if (c.file != nullptr) create(c.file);
    const pm::FileSearch search = files();
    for (const DatabaseCase& c : database_cases) {
        DialogServices f;
        switch_all_off(f.state);
        pm::RecordingDialog d(resources::database_dialog());
        DatabaseDialog logic(f.state, f.services, search);
        d.open(logic);
        d.click(logic, c.id);
        EXPECT_TRUE(f.state.*c.flag) << c.id;
        EXPECT_TRUE(d.is_checked(c.id)) << c.id;
        f.expect_quiet(std::to_string(c.id));
        d.click(logic, c.id);  // off: no check
        EXPECT_FALSE(f.state.*c.flag) << c.id;
    }
}

TEST_F(DatabaseFiles, SaoIsCheckedThroughTheSecondFileOnly) {
    {
        // Only the first of the two SAO files is present, which must lead to the same refusal as
        // no file at all.
        create("SAO1.DAT");
        DialogServices f;
        const pm::FileSearch search = files();
        pm::RecordingDialog d(resources::database_dialog());
        DatabaseDialog logic(f.state, f.services, search);
        d.open(logic);
        d.click(logic, 272);
        EXPECT_FALSE(f.state.db_sao) << "SAO1 alone does not do";
        f.expect_message(215, pm::MB_MOVEABLE_OK);
    }
    // With SAO1 gone, the second part shows that SAO2 is enough by itself.
    std::filesystem::remove(dir / "SAO1.DAT");
    create("sao2.dat");  // found without regard to case
    DialogServices f;
    const pm::FileSearch search = files();
    pm::RecordingDialog d(resources::database_dialog());
    DatabaseDialog logic(f.state, f.services, search);
    d.open(logic);
    d.click(logic, 272);
    EXPECT_TRUE(f.state.db_sao);
}

TEST_F(DatabaseFiles, CancelRestoresOkMarksTheChange) {
    create("STAR1.DAT");
    const pm::FileSearch search = files();
    DialogServices f;
    pm::RecordingDialog d(resources::database_dialog());
    DatabaseDialog logic(f.state, f.services, search);
    d.open(logic);
    // The defaults have YALE and NGC on and STAR1 off; the clicks below start from these.
    EXPECT_TRUE(d.is_checked(271));
    EXPECT_TRUE(d.is_checked(276));
    EXPECT_FALSE(d.is_checked(273));
    // Two databases go off and one goes on, so Cancel is tested in both directions. STAR1 can go
    // on because its file was created above.
    d.click(logic, 271);
    d.click(logic, 273);
    d.click(logic, 276);
    d.press(logic, pm::DID_CANCEL);
    EXPECT_TRUE(f.state.db_yale);
    EXPECT_FALSE(f.state.db_star1);
    EXPECT_TRUE(f.state.db_ngc);
    EXPECT_FALSE(f.state.settings_changed);

    pm::RecordingDialog d2(resources::database_dialog());
    DatabaseDialog logic2(f.state, f.services, search);
    d2.open(logic2);
    d2.click(logic2, 273);
    d2.press(logic2, pm::DID_OK);
    EXPECT_TRUE(f.state.db_star1);
    EXPECT_TRUE(f.state.settings_changed);
}

// ---- Deep-sky types (612), names (170), constellations (140) ----

struct FlagDialogCase {
    // The dialog's number, printed when a check fails so that the case can be told from the
    // others.
    const char* name;
    // Held by reference, so the template must outlive the case.
    const pm::DialogTemplate& layout;
    // Builds the dialog's logic on a given state. The loops below need a new one for each round,
    // which a ready-made object in the table could not give.
    std::function<std::unique_ptr<pm::DialogLogic>(ProgramState&, pm::WindowServices&)> make;
    std::vector<ViewBox> boxes;
    // Whether OK sets settings_changed. Of these dialogs only the one for deep-sky types does.
    bool marks_change;
};

std::vector<FlagDialogCase> flag_dialogs() {
    return {
        {"612", resources::deep_sky_type_dialog(),
         [](ProgramState& s, pm::WindowServices& w) { return std::make_unique<DeepSkyTypeDialog>(s, w); },
         {{683, &ProgramState::dso_galaxies}, {684, &ProgramState::dso_nebulae},
          {685, &ProgramState::dso_open_clusters}, {686, &ProgramState::dso_globular_clusters},
          {687, &ProgramState::dso_asterisms}, {689, &ProgramState::dso_dark_nebulae},
          {688, &ProgramState::dso_unknown_magnitude}, {690, &ProgramState::dso_unknown_type}},
         true},
        {"170", resources::names_dialog(),
         [](ProgramState& s, pm::WindowServices& w) { return std::make_unique<NamesDialog>(s, w); },
         {{171, &ProgramState::planet_names}, {174, &ProgramState::star_common_names},
          {178, &ProgramState::star_flamsteed}, {175, &ProgramState::star_bayer},
          {176, &ProgramState::star_catalogue_numbers}, {172, &ProgramState::deep_sky_names},
          {173, &ProgramState::deep_sky_catalogue_names}},
         false},
        {"140", resources::constellation_settings_dialog(),
         [](ProgramState& s, pm::WindowServices& w) { return std::make_unique<ConstellationSettingsDialog>(s, w); },
         {{141, &ProgramState::constellation_lines}, {142, &ProgramState::constellation_boundaries},
          {143, &ProgramState::constellation_full_names}, {144, &ProgramState::constellation_abbreviations}},
         false},
    };
}

TEST(FlagDialogs, EachBoxShowsAndTogglesOneFlag) {
    for (const FlagDialogCase& c : flag_dialogs()) {
        for (std::size_t i = 0; i < c.boxes.size(); ++i) {
            DialogServices f;
            // Even places start on and odd ones off, so a box wired to its neighbour's flag shows
            // the wrong state.
            for (std::size_t j = 0; j < c.boxes.size(); ++j) f.state.*c.boxes[j].flag = (j % 2 == 0);
            pm::RecordingDialog d(c.layout);
            auto logic = c.make(f.state, f.services);
            d.open(*logic);
            for (std::size_t j = 0; j < c.boxes.size(); ++j)
                EXPECT_EQ(d.is_checked(c.boxes[j].id), j % 2 == 0) << c.name << " " << c.boxes[j].id;
            d.click(*logic, c.boxes[i].id);
            // Only the clicked flag may differ from the pattern. After a click on box 1, box 1
            // goes from off to on, while box 0 stays on and box 2 stays on.
            for (std::size_t j = 0; j < c.boxes.size(); ++j)
                EXPECT_EQ(f.state.*c.boxes[j].flag, (j % 2 == 0) != (i == j)) << c.name << " click " << c.boxes[i].id;
            // The clicked box now shows the reverse of its start: an even one was on and is clear,
            // an odd one was off and is checked.
            EXPECT_EQ(d.is_checked(c.boxes[i].id), i % 2 != 0);
        }
    }
}

TEST(FlagDialogs, CancelRestoresOkKeepsAndMarksWhereItShould) {
    for (const FlagDialogCase& c : flag_dialogs()) {
        for (const int button : {pm::DID_CANCEL, pm::DID_OK}) {
            DialogServices f;
            // Nothing touches f.state before the dialog opens, so a new state serves as the
            // picture of the settings at opening.
            const ProgramState before;
            pm::RecordingDialog d(c.layout);
            auto logic = c.make(f.state, f.services);
            d.open(*logic);
            // One click on each box turns every flag of the dialog around, whatever its default,
            // so a flag that Cancel forgets cannot pass unnoticed.
            for (const ViewBox& b : c.boxes) d.click(*logic, b.id);
            d.press(*logic, button);
            EXPECT_TRUE(d.dismissed());
            EXPECT_EQ(d.result(), button);
            for (const ViewBox& b : c.boxes)
                EXPECT_EQ(f.state.*b.flag, button == pm::DID_CANCEL ? before.*b.flag : !(before.*b.flag))
                    << c.name << " " << b.id;
            // Cancel never marks a change, and OK does so only for dialogs whose case says it.
            EXPECT_EQ(f.state.settings_changed, button == pm::DID_OK && c.marks_change) << c.name;
            f.expect_quiet(c.name);
        }
    }
}

TEST(DeepSkyTypeDialog, PreviewShowsEveryTypeWhateverIsSelected) {
    DialogServices f;
    f.state.sky_colour = pm::CLR_DARKBLUE;
    pm::RecordingDialog d(resources::deep_sky_type_dialog());
    DeepSkyTypeDialog logic(f.state, f.services);
    d.open(logic);
    // The picture at opening is kept for the comparison after the types have been clicked.
    const pm::Bitmap all_on = d.item_bitmap(resources::id_type_preview);
    EXPECT_EQ(all_on.height(), resources::type_preview_height);
    // A point near the corner lies outside the samples and shows the sky colour set above.
    EXPECT_EQ(*all_on.colour_at(3, 3), pm::CLR_DARKBLUE);
    EXPECT_FALSE(d.item_bitmap(resources::id_type_legend).empty());
    for (int id : {683, 684, 685, 686, 687}) d.click(logic, id);
    // Has the logic handle the preview again after the clicks. Without this call the comparison
    // could be between one picture and itself.
    logic.resized(d, resources::id_type_preview, resources::preview_width, resources::type_preview_height);
    EXPECT_EQ(d.item_bitmap(resources::id_type_preview), all_on);
    // A galaxy sample (dark cyan) appears although galaxies are switched off.
    bool galaxy = false;
    // Looks down a single column, 4 pixels right of the middle, and accepts the colour at any
    // height, so the row of the galaxy sample does not matter. This picture equals the one after
    // the clicks, so the finding holds for both.
    for (int y = 0; y < all_on.height(); ++y)
        galaxy = galaxy || all_on.colour_at(all_on.width() / 2 + 4, y) == pm::CLR_DARKCYAN;
    EXPECT_TRUE(galaxy);
}

// ---- Twilight (791) and auto-start (1100) ----

TEST(TwilightDialog, OpeningChoosesTheRadioOfTheSetting) {
    struct Row {
        bool on;
        std::int16_t depression;
        int radio;
    };
    // When twilight is off, radio 793 is chosen whatever the depression. When it is on, 0, 6, 12
    // and 18 have their own radios, and other values such as 7 or 999 fall to 796.
    const std::vector<Row> rows = {{false, 6, 793}, {false, 999, 793}, {true, 0, 792}, {true, 6, 794},
                                   {true, 12, 795}, {true, 18, 796},   {true, 7, 796},  {true, 999, 796}};
    for (const Row& r : rows) {
        DialogServices f;
        f.state.twilight_on = r.on;
        f.state.twilight_depression = r.depression;
        pm::RecordingDialog d(resources::twilight_dialog());
        TwilightDialog logic(f.state, f.services);
        d.open(logic);
        for (int id : {792, 793, 794, 795, 796}) EXPECT_EQ(d.is_checked(id), id == r.radio) << r.depression << " " << id;
    }
}

TEST(TwilightDialog, RadiosSetBothSettingsCancelRestores) {
    struct Row {
        int radio;
        bool on;
        std::int16_t depression;
    };
    // Each radio writes both settings; 793 switches twilight off and also stores 999 as the
    // depression.
    const std::vector<Row> rows = {{793, false, 999}, {792, true, 0}, {794, true, 6}, {795, true, 12}, {796, true, 18}};
    for (const Row& r : rows) {
        DialogServices f;
        f.state.twilight_on = true;
        // No radio stores 7, so finding it after Cancel proves that the opening value was put
        // back.
        f.state.twilight_depression = 7;
        pm::RecordingDialog d(resources::twilight_dialog());
        TwilightDialog logic(f.state, f.services);
        d.open(logic);
        d.click(logic, r.radio);
        EXPECT_EQ(f.state.twilight_on, r.on) << r.radio;
        EXPECT_EQ(f.state.twilight_depression, r.depression) << r.radio;
        d.press(logic, pm::DID_CANCEL);
        EXPECT_TRUE(f.state.twilight_on);
        EXPECT_EQ(f.state.twilight_depression, 7);
    }
    DialogServices f;
    pm::RecordingDialog d(resources::twilight_dialog());
    TwilightDialog logic(f.state, f.services);
    d.open(logic);
    d.click(logic, 795);
    d.press(logic, pm::DID_OK);
    EXPECT_EQ(f.state.twilight_depression, 12);
    // Unlike the view options and databases, this dialog leaves settings_changed alone on OK.
    EXPECT_FALSE(f.state.settings_changed);
}

TEST(AutoStartDialog, OpeningRadiosAndCancel) {
    struct Row {
        bool on;
        std::uint16_t view;
        int radio;
    };
    // When auto-start is off, radio 1101 is chosen and the stored view is ignored. Otherwise the
    // radio is the view plus 100: 1021 gives 1121.
    const std::vector<Row> opening = {{false, 1013, 1101}, {true, 1021, 1121}, {true, 1020, 1120},
                                      {true, 1013, 1113},  {true, 1016, 1116}};
    for (const Row& r : opening) {
        DialogServices f;
        f.state.autostart_on = r.on;
        f.state.autostart_view = r.view;
        pm::RecordingDialog d(resources::autostart_dialog());
        AutoStartDialog logic(f.state, f.services);
        d.open(logic);
        for (int id : {1101, 1121, 1120, 1113, 1114, 1115, 1116})
            EXPECT_EQ(d.is_checked(id), id == r.radio) << r.view << " " << id;
    }
    const std::vector<std::pair<int, std::uint16_t>> views = {{1121, 1021}, {1120, 1020}, {1113, 1013},
                                                              {1114, 1014}, {1115, 1015}, {1116, 1016}};
    for (const auto& [radio, view] : views) {
        DialogServices f;
        f.state.autostart_on = false;
        // The opening view, which both the disabling radio and Cancel have to bring back.
        f.state.autostart_view = 1015;
        pm::RecordingDialog d(resources::autostart_dialog());
        AutoStartDialog logic(f.state, f.services);
        d.open(logic);
        d.click(logic, radio);
        EXPECT_TRUE(f.state.autostart_on);
        EXPECT_EQ(f.state.autostart_view, view);
        // Disabling puts back the view of the opening.
        d.click(logic, 1101);
        EXPECT_FALSE(f.state.autostart_on);
        EXPECT_EQ(f.state.autostart_view, 1015);
        // Chosen again so that Cancel has something to undo; the click on 1101 had already
        // returned to the opening values.
        d.click(logic, radio);
        d.press(logic, pm::DID_CANCEL);
        EXPECT_FALSE(f.state.autostart_on);
        EXPECT_EQ(f.state.autostart_view, 1015);
    }
    DialogServices f;
    pm::RecordingDialog d(resources::autostart_dialog());
    AutoStartDialog logic(f.state, f.services);
    d.open(logic);
    // Radio 1114 must switch auto-start on and store view 1014, and OK must keep both.
    d.click(logic, 1114);
    d.press(logic, pm::DID_OK);
    EXPECT_TRUE(f.state.autostart_on);
    EXPECT_EQ(f.state.autostart_view, 1014);
}

}  // namespace
}  // namespace vespra::shell
