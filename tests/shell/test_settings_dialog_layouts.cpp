// Every settings dialog: its layout holds each control its logic addresses (ids unique,
// the standard buttons present), its Help button shows its own panel, and the help panel
// file of that number exists.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "pm/dos/file_search.h"
#include "resources/dialogs_settings.h"
#include "settings_dialog_fixture.h"
#include "shell/accuracy_dialogs.h"
#include "shell/choice_dialogs.h"
#include "shell/colour_dialogs.h"
#include "shell/database_dialog.h"
#include "shell/editor_name_dialog.h"
#include "shell/ephemeris_dialog.h"
#include "shell/identify_options_dialog.h"
#include "shell/label_dialogs.h"
#include "shell/limit_dialogs.h"
#include "shell/region_dialog.h"
#include "shell/view_options_dialog.h"

namespace vespra::shell {
namespace {

using testing::DialogServices;

// Two tests walk one table that pairs each dialog layout with a function building its logic. The
// first runs the logic on a probe that notes the ids it writes to, then looks those ids up in the
// layout. The second opens the same dialogs on a recording dialog and presses Help. Each case gets
// its own services and program state, so changes made by one dialog do not reach the next. A new
// settings dialog is covered by both tests once it has a row in the table.
struct DialogCase {
    // Only a reference is kept, so the resource functions must return a template that lives on,
    // not a temporary.
    const pm::DialogTemplate& layout;
    // The logic is built on demand, because it works on the state and services of the test that
    // asks for it.
    std::function<std::unique_ptr<pm::DialogLogic>(ProgramState&, pm::WindowServices&)> make;
};

// Searches no directories. It lives at namespace scope, so the lambda for the database dialog can
// use it without a capture and it outlasts the dialogs.
const pm::FileSearch no_files({});

std::vector<DialogCase> modal_dialogs() {
    using S = ProgramState;
    using W = pm::WindowServices;
    // The region, ephemeris and editor name dialogs take a further argument that is null here, so
    // opening them, clicking their boxes and asking for help must work without it.
    return {
        {resources::sky_colour_dialog(), [](S& s, W& w) { return std::make_unique<SkyColourDialog>(s, w); }},
        {resources::view_options_dialog(), [](S& s, W& w) { return std::make_unique<ViewOptionsDialog>(s, w); }},
        {resources::database_dialog(), [](S& s, W& w) { return std::make_unique<DatabaseDialog>(s, w, no_files); }},
        {resources::limiting_magnitude_dialog(), [](S& s, W& w) { return std::make_unique<LimitingMagnitudeDialog>(s, w); }},
        {resources::deep_sky_type_dialog(), [](S& s, W& w) { return std::make_unique<DeepSkyTypeDialog>(s, w); }},
        {resources::names_dialog(), [](S& s, W& w) { return std::make_unique<NamesDialog>(s, w); }},
        {resources::constellation_settings_dialog(), [](S& s, W& w) { return std::make_unique<ConstellationSettingsDialog>(s, w); }},
        {resources::twilight_dialog(), [](S& s, W& w) { return std::make_unique<TwilightDialog>(s, w); }},
        {resources::accuracy_dialog(), [](S& s, W& w) { return std::make_unique<PositionalAccuracyDialog>(s, w); }},
        {resources::ambient_dialog(), [](S& s, W& w) { return std::make_unique<AmbientConditionsDialog>(s, w); }},
        {resources::sky_region_dialog(), [](S& s, W& w) { return std::make_unique<SkyRegionDialog>(s, w, nullptr); }},
        {resources::ephemeris_dialog(), [](S& s, W& w) { return std::make_unique<EphemerisDialog>(s, w, nullptr); }},
        {resources::identify_options_dialog(), [](S& s, W& w) { return std::make_unique<IdentifyOptionsDialog>(s, w); }},
        {resources::autostart_dialog(), [](S& s, W& w) { return std::make_unique<AutoStartDialog>(s, w); }},
        {resources::editor_name_dialog(), [](S& s, W& w) { return std::make_unique<EditorNameDialog>(s, w, nullptr); }},
    };
}

// A dialog that records which ids the logic touched.
class ProbeDialog final : public pm::Dialog {
public:
    // Filled by the calls that change a control. A set is enough, since it matters whether an id
    // was used and not how often.
    std::set<int> touched;
    pm::WindowId window_id() const override { return 1; }
    void set_title(std::string_view) override {}
    std::string title() const override { return {}; }
    void set_item_text(int id, std::string_view) override { touched.insert(id); }
    // Queries are not recorded, so an id that the logic only reads goes unnoticed by the layout
    // check. The answer "1" gives number fields a text that can be parsed.
    std::string item_text(int id) const override { return id == 0 ? "" : "1"; }
    void set_text_limit(int id, int) override { touched.insert(id); }
    void set_check(int id, bool) override { touched.insert(id); }
    bool is_checked(int) const override { return false; }
    void enable_item(int id, bool) override { touched.insert(id); }
    bool is_enabled(int) const override { return true; }
    void show_item(int id, bool) override { touched.insert(id); }
    bool is_shown(int) const override { return true; }
    void set_focus(int id) override { touched.insert(id); }
    void set_read_only(int id, bool) override { touched.insert(id); }
    void list_clear(int id) override { touched.insert(id); }
    void list_insert(int id, std::string_view) override { touched.insert(id); }
    // Together with the selection of -1 this is an empty list, whatever the logic has inserted
    // before.
    int list_count(int) const override { return 0; }
    std::string list_item_text(int, int) const override { return {}; }
    void list_select(int id, int) override { touched.insert(id); }
    int list_selection(int) const override { return -1; }
    void spin_set_limits(int id, int, int) override { touched.insert(id); }
    void spin_set_texts(int id, const std::vector<std::string>&) override { touched.insert(id); }
    void spin_set_value(int id, int) override { touched.insert(id); }
    int spin_value(int) const override { return 0; }
    void set_item_bitmap(int id, const pm::Bitmap&) override { touched.insert(id); }
    void set_item_image(int id, const pm::RgbImage&) override { touched.insert(id); }
    // Does nothing, so the test can go on sending events to the same logic.
    void dismiss(int) override {}
};

TEST(SettingsDialogLayouts, IdsUniqueStandardButtonsAndEveryControlTheLogicTouches) {
    for (const DialogCase& c : modal_dialogs()) {
        std::set<int> ids;
        for (const pm::ControlTemplate& control : c.layout.controls) {
            // Id 0 may occur more than once in a layout, so it is left out of the uniqueness
            // check.
            if (control.id == 0) continue;
            EXPECT_TRUE(ids.insert(control.id).second) << c.layout.id << ": id " << control.id << " twice";
        }
        // Stops the test here if OK is missing, because the next line uses the control that was
        // found.
        ASSERT_NE(c.layout.control(pm::DID_OK), nullptr) << c.layout.id;
        EXPECT_EQ(c.layout.control(pm::DID_OK)->kind, pm::ControlKind::default_button);
        EXPECT_EQ(c.layout.control(pm::DID_CANCEL)->kind, pm::ControlKind::cancel_button);
        EXPECT_NE(c.layout.control(settings_help_button), nullptr) << c.layout.id;
        // Controls inside a group refer to a group box of the layout.
        for (const pm::ControlTemplate& control : c.layout.controls) {
            // A group of 0 or less means that the control belongs to no group box.
            if (control.group <= 0) continue;
            const pm::ControlTemplate* box = c.layout.control(control.group);
            ASSERT_NE(box, nullptr) << c.layout.id;
            EXPECT_EQ(box->kind, pm::ControlKind::group_box) << c.layout.id;
        }

        DialogServices f;
        ProbeDialog probe;
        // Declared after the services and the probe, so the logic is destroyed before the objects
        // it works with.
        auto logic = c.make(f.state, f.services);
        logic->init(probe);
        // Opening alone does not reach controls that are changed only in answer to a click, for
        // example one that a check box enables. Clicking each check box and radio button after
        // init brings those ids into the set as well.
        for (const pm::ControlTemplate& control : c.layout.controls)
            if (control.kind == pm::ControlKind::check_box || control.kind == pm::ControlKind::radio_button)
                logic->control(probe, control.id, pm::ControlEvent::clicked);
        // Runs last, when both init and the clicks have left their ids. A control removed from a
        // layout but still used by the logic shows up here.
        for (int id : probe.touched) {
            EXPECT_NE(c.layout.control(id), nullptr) << c.layout.id << ": no control " << id;
        }
    }
}

TEST(SettingsDialogLayouts, HelpButtonShowsTheDialogsPanelWhichExists) {
    // The directory comes from the build and holds the real help files, whereas the button itself
    // is tested against a recorder.
    const std::filesystem::path help_dir = std::filesystem::path(VESPRA_SHIPPED_DATA_DIR) / "help";
    for (const DialogCase& c : modal_dialogs()) {
        DialogServices f;
        // The recorder knows only the panels listed here. The number has to be entered before Help
        // is pressed, or the request would count as missing and sound the error tone.
        f.help.existing.insert(std::to_string(c.layout.help_panel));
        pm::RecordingDialog d(c.layout);
        auto logic = c.make(f.state, f.services);
        d.open(*logic);
        d.press(*logic, settings_help_button);
        // Exactly one request, carrying the panel number of the dialog's own layout as text.
        EXPECT_EQ(f.help.requested, std::vector<std::string>{std::to_string(c.layout.help_panel)}) << c.layout.id;
        // Help must leave the dialog open, so the user's unfinished input is kept.
        EXPECT_FALSE(d.dismissed());
        EXPECT_TRUE(f.tones.played.empty());
        EXPECT_TRUE(std::filesystem::exists(help_dir / (std::to_string(c.layout.help_panel) + ".html")))
            << c.layout.help_panel;
    }
    EXPECT_TRUE(std::filesystem::exists(help_dir / "6354.html"));
    // Without the panel the error tone sounds.
    DialogServices f;
    // No panel number was entered for this new set of services, so the same button press now takes
    // the failing path.
    pm::RecordingDialog d(resources::names_dialog());
    NamesDialog logic(f.state, f.services);
    d.open(logic);
    d.press(logic, settings_help_button);
    EXPECT_EQ(f.tones.alarms(), std::vector<pm::Tone>{pm::Tone::error});
}

}  // namespace
}  // namespace vespra::shell
