// The product-information window and the start-up logo: the marker in the user profile,
// the display times, the timer, the "What's new" button and the README display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "pm/win/recording_dialog.h"
#include "resources/dialogs_furniture.h"
#include "shell/product_information.h"

namespace vespra::shell {
namespace {
namespace fs = std::filesystem;

// These tests check how long the start-up logo is displayed and how the product window and its
// README dialog behave, using real files in a temporary directory. The logo test seeds a profile,
// asks for the display time and then reads the profile again from disk. The window tests share a
// fixture in which a recording dialog plays the product window and a nested runner opens, reads
// and closes the README dialog. Files must be written before the window is opened, because its
// button depends on them.
struct TempDir {
    fs::path path;
    TempDir() {
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // string and not a literal.
        std::string pattern = (fs::temp_directory_path() / "vespra-product-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // With an error code remove_all reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

TEST(StartupLogo, DisplayTimeAndMarker) {
    struct Case {
        const char* name;
        std::optional<int> logo_time;  // the desktop's LogoDisplayTime; nothing: absent
        bool marker_present;
        bool profile_missing;
        std::optional<int> shown;      // nothing: the logo is not shown
    };
    // A result of 0 is not the same as no result: with 0 the logo is shown, and the window then
    // runs without a timer, as it does for -1. With time 0 a later start shows nothing unless the
    // settings are missing.
    const Case cases[] = {
        {"no desktop time, first start", std::nullopt, false, true, -1},
        {"no desktop time, later start", std::nullopt, true, false, -1},
        {"time 0, first start: until dismissed", 0, false, false, -1},
        {"time 0, later start: no logo", 0, true, false, std::nullopt},
        {"time 0, later start without settings", 0, true, true, 0},
        {"time 3000", 3000, true, false, 3000},
        {"time 3000, first start", 3000, false, true, 3000},
    };
    for (const Case& c : cases) {
        // A new directory for each case, since the marker left by one run would turn the next into
        // a later start.
        TempDir dir;
        const fs::path file = dir.path / "user.ini";
        {
            // The inner block ends the life of this profile before the same file is opened again
            // below.
            pm::Profile seed = pm::Profile::open(file);
            // Without a value the key is not written at all, which is a different case from a
            // written 0.
            if (c.logo_time) seed.write_string("PM_ControlPanel", "LogoDisplayTime", std::to_string(*c.logo_time));
            if (c.marker_present) seed.write_string("VESPRA", "LogoSeen", "0");
        }
        pm::Profile profile = pm::Profile::open(file);
        EXPECT_EQ(startup_logo_time(profile, c.profile_missing), c.shown) << c.name;
        // The marker exists afterwards, in the file too.
        EXPECT_EQ(pm::Profile::open(file).query_string("VESPRA", "LogoSeen"), "0") << c.name;
    }
}

struct ProductFixture {
    // Declared first, so the directory exists before the file search is given its path and is
    // removed after the other members are gone.
    TempDir dir;
    pm::FileSearch files{{dir.path}};
    pm::RecordingPictures pictures;
    struct Runner final : pm::DialogRunner {
        // Copies the list texts while the dialog is open, because it is gone after the return, and
        // then double-clicks the first line to see whether that closes it.
        int run_modal(const pm::DialogTemplate& layout, pm::DialogLogic& logic, pm::WindowId owner) override {
            pm::RecordingDialog d(layout);
            d.open(logic);
            opened.push_back(layout.id);
            owners.push_back(owner);
            // Keeps the lines of the latest run only, while opened and owners grow with each run.
            lines.clear();
            for (int i = 0; i < d.list_count(resources::readme_list); ++i)
                lines.push_back(d.list_item_text(resources::readme_list, i));
            d.enter(logic, resources::readme_list, 0);
            closed_by_double_click = d.dismissed();
            return d.result();
        }
        pm::WindowId open_modeless(const pm::DialogTemplate&, pm::DialogLogic&, pm::WindowId) override { return 0; }
        void close_modeless(pm::WindowId) override {}
        std::vector<int> opened;
        std::vector<pm::WindowId> owners;
        std::vector<std::string> lines;
        bool closed_by_double_click = false;
    } runner;
    // The window id 7026 must turn up again as the owner of the README dialog.
    pm::RecordingDialog dialog{resources::product_information_dialog(), 7026};
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the dialog looks for it.
    void write(const char* name, const char* text) { std::ofstream(dir.path / name) << text; }
};

TEST(ProductInformation, TheTimerClosesItAfterTheDisplayTime) {
    ProductFixture f;
    ProductInformationDialog logic(f.files, f.pictures, f.runner, 2500, "0.1.0");
    f.dialog.open(logic);
    EXPECT_EQ(f.dialog.timers().at(ProductInformationDialog::timer_close), 2500u);
    EXPECT_EQ(f.dialog.item_text(resources::product_first_text_line), "Version 0.1.0");
    EXPECT_FALSE(f.dialog.is_shown(resources::product_whats_new_button));  // no README.TXT
    // The tick is delivered by hand; no real time passes in the test.
    f.dialog.tick(logic, ProductInformationDialog::timer_close);
    EXPECT_TRUE(f.dialog.dismissed());
    EXPECT_TRUE(f.dialog.timers().empty());
}

TEST(ProductInformation, WithoutADisplayTimeItWaitsForCancel) {
    for (int time : {-1, 0}) {
        ProductFixture f;
        ProductInformationDialog logic(f.files, f.pictures, f.runner, time, "0.1.0");
        f.dialog.open(logic);
        EXPECT_TRUE(f.dialog.timers().empty()) << time;
        f.dialog.press(logic, pm::DID_CANCEL);  // Esc
        EXPECT_TRUE(f.dialog.dismissed());
    }
}

TEST(ProductInformation, WhatsNewStopsTheTimerAndShowsTheReadme) {
    ProductFixture f;
    // Lines starting with .* are left out, and .im puts the text of the named file in its place.
    f.write("README.TXT", ".* a comment\nVESPRA\n.im NEWS.TXT\nThe end.\n");
    f.write("NEWS.TXT", "First news\n.* hidden\nSecond news\n");
    ProductInformationDialog logic(f.files, f.pictures, f.runner, 4000, "0.1.0");
    f.dialog.open(logic);
    ASSERT_TRUE(f.dialog.is_shown(resources::product_whats_new_button));
    f.dialog.press(logic, resources::product_whats_new_button);
    EXPECT_EQ(f.runner.opened, (std::vector<int>{20}));
    EXPECT_EQ(f.runner.owners, (std::vector<pm::WindowId>{7026}));
    // Neither file contains an empty line; the empty entry separates the included text from the
    // line that follows it.
    EXPECT_EQ(f.runner.lines, (std::vector<std::string>{"VESPRA", "First news", "Second news", "", "The end."}));
    EXPECT_TRUE(f.runner.closed_by_double_click);
    // The window now stays until it is closed.
    EXPECT_TRUE(f.dialog.timers().empty());
    EXPECT_FALSE(f.dialog.dismissed());
    f.dialog.press(logic, pm::DID_OK);
    EXPECT_TRUE(f.dialog.dismissed());
}

TEST(ProductInformation, TheLogoIsStretchedToItsArea) {
    ProductFixture f;
    ProductInformationDialog logic(f.files, f.pictures, f.runner, -1, "0.1.0");
    f.dialog.open(logic);
    f.dialog.resize(logic, resources::product_logo_area, 480, 150);
    f.dialog.resize(logic, resources::product_icon_area, 48, 60);
    // The logo takes the full 480 by 150 of its area, while the icon stays square on the shorter
    // side: 48 by 60 asks for 48 by 48.
    EXPECT_EQ(f.pictures.requests,
              (std::vector<pm::RecordingPictures::Request>{{29, 480, 150}, {5000, 48, 48}}));
    EXPECT_EQ(f.dialog.item_image(resources::product_logo_area).width, 480);
}

TEST(ReadmeDialog, AMissingReadmeGivesAnEmptyListAndKeepsTheTitle) {
    ProductFixture f;
    ReadmeDialog logic(f.files);
    pm::RecordingDialog d(resources::readme_dialog());
    // Set by hand from the template so the check below can show that opening without a README
    // leaves the title alone.
    d.set_title(resources::readme_dialog().title);
    d.open(logic);
    EXPECT_EQ(d.list_count(resources::readme_list), 0);
    EXPECT_EQ(d.title(), "VESPRA - What's new");
    d.press(logic, pm::DID_CANCEL);
    EXPECT_TRUE(d.dismissed());
}

}  // namespace
}  // namespace vespra::shell
