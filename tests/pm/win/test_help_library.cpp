// The help panels: lookup by number and by object key (any case, the user's folder
// before the shipped one), titles, the generated index, links, history, the object
// areas, and the messages of help errors.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "pm/win/help_library.h"

namespace vespra::pm {
namespace {
namespace fs = std::filesystem;

// Builds a user's and a shipped help folder below a new temporary directory and removes the whole
// tree at the end, so each test begins with empty folders.
struct HelpFolders {
    fs::path root, user, shipped;
    HelpFolders() {
        std::string pattern = (fs::temp_directory_path() / "vespra-help-XXXXXX").string();
        root = mkdtemp(pattern.data());
        user = root / "user" / "help";
        shipped = root / "shipped" / "help";
        fs::create_directories(user);
        fs::create_directories(shipped);
    }
    ~HelpFolders() {
        // The error code overload does not throw on a failed removal, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // library looks for it.
    static void write(const fs::path& p, const std::string& html) { std::ofstream(p) << html; }
    // The order of the list is the order of precedence: the user's folder comes first and hides
    // shipped panels with the same key.
    HelpLibrary library() const { return HelpLibrary({user, shipped}); }
};

// Keeps a copy of each panel shown, in order, along with the back and forward flags that came with
// the latest one.
struct RecordingDisplay final : HelpDisplay {
    void show_panel(const HelpPanel& panel, bool back, bool forward) override {
        shown.push_back(panel);
        last_back = back;
        last_forward = forward;
    }
    std::vector<HelpPanel> shown;
    bool last_back = false, last_forward = false;
};

TEST(HelpLibrary, PanelsByNumberAndByKeyInAnyCaseUserFolderFirst) {
    HelpFolders f;
    HelpFolders::write(f.shipped / "5900.html", "<h1>Quick start</h1>\n<p>shipped</p>");
    HelpFolders::write(f.shipped / "NGC1976.html", "<h1>The <i>Orion</i> Nebula &amp; M43</h1>\n");
    HelpFolders::write(f.shipped / "Ori.html", "<h1>Orion</h1>\n<p>shipped</p>");
    // Both the name and the extension differ in case from the shipped file, and still it must
    // count as the same key.
    HelpFolders::write(f.user / "ori.HTML", "<h1>Orion (mine)</h1>\n<p>user</p>");
    const HelpLibrary lib = f.library();
    EXPECT_TRUE(lib.available());

    struct Case { const char* key; PanelLoad result; const char* title; };
    // A title is plain text: the tags inside the heading are dropped and the entity is decoded. A
    // key is a bare panel name, so a path, an empty key or a file name with its extension is
    // reported as missing even though the file is there.
    const Case cases[] = {
        {"5900", PanelLoad::ok, "Quick start"},
        {"ngc1976", PanelLoad::ok, "The Orion Nebula & M43"},
        {"Ori", PanelLoad::ok, "Orion (mine)"},   // the user's folder wins
        {"5905", PanelLoad::missing, ""},
        {"../help/5900", PanelLoad::missing, ""},  // not a panel name
        {"", PanelLoad::missing, ""},
        {"5900.html", PanelLoad::missing, ""},
    };
    for (const Case& c : cases) {
        HelpPanel panel;
        EXPECT_EQ(lib.load(c.key, panel), c.result) << c.key;
        // A failed load promises nothing about the panel, so its title is not compared.
        if (c.result == PanelLoad::ok) {
            EXPECT_EQ(panel.title, c.title) << c.key;
        }
    }
}

TEST(HelpLibrary, WithoutTheQuickStartHelpIsNotAvailable) {
    HelpFolders f;
    // The folder does hold a panel, but not 5900, and that panel decides whether help counts as
    // available.
    HelpFolders::write(f.shipped / "546.html", "<h1>Toolbar</h1>");
    EXPECT_FALSE(f.library().available());
    EXPECT_FALSE(HelpLibrary({f.root / "nowhere"}).available());
}

TEST(HelpLibrary, AnEntryThatIsNoFileIsUnreadable) {
    HelpFolders f;
    // A directory with a panel's file name is found but cannot be read as a file, which must be
    // told apart from a missing panel.
    fs::create_directories(f.shipped / "26.html");
    HelpPanel panel;
    EXPECT_EQ(f.library().load("26", panel), PanelLoad::unreadable);
}

TEST(HelpLibrary, TheIndexListsEveryPanelOnceInItsSection) {
    HelpFolders f;
    HelpFolders::write(f.shipped / "5900.html", "<h1>Quick start</h1>");
    HelpFolders::write(f.shipped / "5905.html", "<h1>Keys help</h1>");
    HelpFolders::write(f.shipped / "546.html", "<h1>Toolbar selection</h1>");
    HelpFolders::write(f.shipped / "26.html", "<h1>Product information</h1>");
    HelpFolders::write(f.shipped / "Ori.html", "<h1>Orion</h1>");
    // The key equals that of the shipped Ori.html apart from case, so the index may list just one
    // of the two.
    HelpFolders::write(f.user / "ORI.html", "<h1>Orion (mine)</h1>");
    HelpFolders::write(f.shipped / "notes.txt", "not a panel");
    const HelpPanel index = f.library().index();
    EXPECT_EQ(index.title, "Help index");
    const std::string& h = index.html;
    // A text that is not found gives npos, the largest possible position, so a missing text on the
    // left of a comparison makes it fail.
    const auto at = [&h](const std::string& s) { return h.find(s); };
    // Sections in order; commands and dialogs sorted by title; the user's Orion only.
    ASSERT_NE(at("Getting started"), std::string::npos);
    EXPECT_LT(at("Getting started"), at("Commands and dialogs"));
    EXPECT_LT(at("Commands and dialogs"), at("Objects"));
    EXPECT_LT(at("href=\"panel:26\">Product information"), at("href=\"panel:546\">Toolbar selection"));
    EXPECT_LT(at("href=\"panel:5900\">Quick start"), at("Commands and dialogs"));
    // The link carries the key as the user's file spells it, in capitals.
    EXPECT_NE(at("href=\"panel:ORI\">Orion (mine)"), std::string::npos);
    // Closing the search with the angle bracket matches the shipped title alone, as the user's
    // title goes on after the word.
    EXPECT_EQ(at(">Orion<"), std::string::npos);
    EXPECT_EQ(at("notes"), std::string::npos);
}

TEST(PanelLinks, OnlyPanelLinksNamePanels) {
    EXPECT_EQ(panel_link_target("panel:5905"), "5905");
    EXPECT_EQ(panel_link_target("PANEL:Ori"), "Ori");
    // The index is generated and has no file, but its name is accepted like that of a panel.
    EXPECT_EQ(panel_link_target("panel:index"), "index");
    EXPECT_EQ(panel_link_target("panel:"), std::nullopt);
    // What follows the prefix must be a valid panel name, so a link cannot lead out of the help
    // folders through a relative path.
    EXPECT_EQ(panel_link_target("panel:../x"), std::nullopt);
    EXPECT_EQ(panel_link_target("https://example.org/"), std::nullopt);
}

TEST(PanelHelp, MissingPanelsGiveMessage232AndLeaveTheShownPanel) {
    HelpFolders f;
    HelpFolders::write(f.shipped / "5900.html", "<h1>Quick start</h1><a href=\"panel:5905\">keys</a>");
    // The directory makes panel 26 unreadable, so both kinds of load failure occur in this test.
    fs::create_directories(f.shipped / "26.html");
    RecordingMessageBoxes boxes;
    RecordingDisplay display;
    PanelHelp help(f.library(), boxes, display, 42);
    EXPECT_TRUE(help.show_panel(5900));
    EXPECT_FALSE(help.show_panel(5905));           // missing
    EXPECT_FALSE(help.follow_link("panel:5905"));  // missing through a link
    EXPECT_FALSE(help.show_panel(26));             // unreadable
    EXPECT_FALSE(help.show_named_panel("M31"));
    // One box for each failed request: a missing and an unreadable panel give the same message,
    // whether asked for by number, by link or by name.
    ASSERT_EQ(boxes.ids(), (std::vector<int>{232, 232, 232, 232}));
    EXPECT_EQ(boxes.shown[0].owner, 42u);
    EXPECT_TRUE(boxes.shown[0].tone);
    // Failed requests change neither the display nor the history, so the first panel is still
    // current and there is nowhere to go back to.
    EXPECT_EQ(help.current_key(), "5900");
    EXPECT_EQ(display.shown.size(), 1u);
    EXPECT_FALSE(help.can_go_back());
    EXPECT_TRUE(help.alive());
}

TEST(PanelHelp, BackAndForwardFollowTheVisitedPanels) {
    HelpFolders f;
    for (const char* k : {"5900", "5904", "5905"})
        HelpFolders::write(f.shipped / (std::string(k) + ".html"), std::string("<h1>P") + k + "</h1>");
    RecordingMessageBoxes boxes;
    RecordingDisplay display;
    PanelHelp help(f.library(), boxes, display);
    ASSERT_TRUE(help.show_panel(5900));
    ASSERT_TRUE(help.follow_link("panel:5905"));
    // The history is now 5900, 5905 and the panel on using help, with the last one shown. The
    // steps below walk back to 5900 and then forward to 5905.
    ASSERT_TRUE(help.show_using_help());
    EXPECT_TRUE(display.last_back);
    EXPECT_FALSE(display.last_forward);
    ASSERT_TRUE(help.go_back());
    EXPECT_EQ(help.current_key(), "5905");
    ASSERT_TRUE(help.go_back());
    EXPECT_EQ(help.current_key(), "5900");
    // At the first panel the step is refused and shows nothing, so the flags checked next still
    // belong to the display of 5900. The refusal also brings up no message box.
    EXPECT_FALSE(help.go_back());
    EXPECT_FALSE(display.last_back);
    EXPECT_TRUE(display.last_forward);
    ASSERT_TRUE(help.go_forward());
    EXPECT_EQ(help.current_key(), "5905");
    // A new panel drops the panels ahead.
    ASSERT_TRUE(help.show_index());
    EXPECT_EQ(help.current_key(), "index");
    EXPECT_FALSE(help.can_go_forward());
    ASSERT_TRUE(help.go_back());
    EXPECT_EQ(help.current_key(), "5905");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(PanelHelp, PhotoAndNotesLinksOnlyWhereTheObjectHasThem) {
    HelpFolders f;
    // The two links point to areas of the object, the photo (5701) and the notes (5700), and not
    // to panels with files.
    HelpFolders::write(f.shipped / "NGC224.html",
                       "<h1>Andromeda</h1><p><a href=\"panel:5701\">Double click here for photo.</a></p>"
                       "<p><a href=\"panel:5700\">Double click here to see notes.</a></p>");
    RecordingMessageBoxes boxes;
    RecordingDisplay display;
    PanelHelp help(f.library(), boxes, display);
    // Without answers no area is offered.
    ASSERT_TRUE(help.show_named_panel("NGC224"));
    // The shortened text matches both area links, so one search shows that neither is left.
    EXPECT_EQ(display.shown.back().html.find("panel:57"), std::string::npos);
    EXPECT_NE(display.shown.back().html.find("<h1>Andromeda</h1>"), std::string::npos);

    std::vector<std::pair<int, std::string>> opened;
    // This object has notes but no photo. The key is passed too, because the same two area numbers
    // serve every object.
    help.area_available = [](int area, const std::string& key) { return area == 5700 && key == "NGC224"; };
    help.open_area = [&opened](int area, const std::string& key) { opened.emplace_back(area, key); };
    // The panel is shown again because the links are chosen when it is displayed. Setting the
    // callbacks does not alter what is already on show.
    ASSERT_TRUE(help.show_named_panel("NGC224"));
    const std::string& html = display.shown.back().html;
    // The link's words must go with the link, or the reader would be told to click on something
    // dead.
    EXPECT_EQ(html.find("photo"), std::string::npos);
    EXPECT_NE(html.find("<a href=\"panel:5700\">Double click here to see notes.</a>"), std::string::npos);
    // An area link calls open_area with the current panel's key instead of loading a panel, so it
    // does not count as a visit and the current panel stays.
    EXPECT_TRUE(help.follow_link("panel:5700"));
    EXPECT_FALSE(help.follow_link("panel:5701"));
    // The refused photo link must not have reached the callback, so a single call is recorded.
    EXPECT_EQ(opened, (std::vector<std::pair<int, std::string>>{{5700, "NGC224"}}));
    EXPECT_EQ(help.current_key(), "NGC224");
}

}  // namespace
}  // namespace vespra::pm
