// The program's help: panels of HTML kept in the data, one file per panel, named by the
// panel's number or by an object key: help/5900.html (quick start), help/546.html (a
// dialog's panel), help/Ori.html, help/NGC1976.html. A panel is a fragment whose first
// line is "<h1>Title</h1>"; links between panels are <a href="panel:5905">; an object
// panel's photo and notes areas are the links panel:5701 and panel:5700, which the
// program answers itself (they are shown only when the object has a photo or notes).
//
// HelpLibrary finds and reads panels; PanelHelp is the help window's logic (pm::Help):
// which panel is shown, the history for Back and Forward, the generated index, links,
// and the messages of help errors. The window itself (HelpDisplay) only shows what it
// is given, so that all of this is tested without a display.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pm/dos/file_search.h"
#include "pm/win/help.h"
#include "pm/win/message_box.h"

namespace vespra::pm {

// Help message numbers.
inline constexpr int msg_help_out_of_memory = 231;  // help is no longer available
inline constexpr int msg_help_error = 232;           // the requested help could not be shown

// Panels the program asks for by number.
inline constexpr int panel_quick_start = 5900;
inline constexpr int panel_using_help = 5904;
inline constexpr int panel_keys_help = 5905;
inline constexpr int panel_notes_area = 5700;
inline constexpr int panel_photo_area = 5701;
// The key of the generated index page.
inline constexpr std::string_view index_panel_key = "index";

struct HelpPanel {
    std::string key;    // "5900", "Ori", "index"
    std::string title;  // the text of the first <h1>, tags removed
    std::string html;   // the fragment as stored (the index: as generated)
};

enum class PanelLoad {
    ok,
    missing,        // no panel of this key (or the key is not a panel name)
    unreadable,     // the file exists but cannot be read
    out_of_memory,  // reading it exhausted memory
};

class HelpLibrary {
public:
    // Panels are looked up in the folders given, in order; the first holding a panel wins.
    explicit HelpLibrary(std::vector<std::filesystem::path> folders);
    // The folder "help" in each directory of the program's file search.
    static HelpLibrary from_search(const FileSearch& search);

    // True when some folder holds the quick-start panel.
    bool available() const;
    // Reads panel `key` (a number or an object key of letters, digits, '_' and '-'),
    // matched without regard to case.
    PanelLoad load(std::string_view key, HelpPanel& out) const;
    // Every panel of the folders (key and title; html left empty), each key once, in the
    // order of the folders and then of the file names.
    std::vector<HelpPanel> list() const;
    // The index page: the general panels, the panels of commands and dialogs by title,
    // and the object panels, each as a link.
    HelpPanel index() const;

    const std::vector<std::filesystem::path>& folders() const { return folders_; }

private:
    std::vector<std::filesystem::path> folders_;
};

// The panel key a link names ("panel:5905" -> "5905"), or nothing for other links.
std::optional<std::string> panel_link_target(std::string_view href);
// The title of a panel fragment: the text of its first <h1>, tags removed; "" without one.
std::string panel_title(std::string_view html);

// What the help window shows.
class HelpDisplay {
public:
    virtual ~HelpDisplay() = default;
    // Shows `panel` (its html already prepared) and raises the window.
    virtual void show_panel(const HelpPanel& panel, bool can_go_back, bool can_go_forward) = 0;
};

class PanelHelp final : public Help {
public:
    // `messages` shows the help errors, owned by `owner`.
    PanelHelp(HelpLibrary library, MessageBoxes& messages, HelpDisplay& display, WindowId owner = 0);

    // --- Help ---
    bool show_panel(int panel) override;
    bool show_named_panel(std::string_view name) override;
    bool show_index() override;
    bool show_using_help() override;
    void set_area_handlers(AreaQuery has_area, AreaOpener open) override {
        area_available = std::move(has_area);
        open_area = std::move(open);
    }

    // A link of the shown panel was followed. Panel links open their panel; the photo
    // and notes areas go to `open_area`. Returns whether something was shown.
    bool follow_link(std::string_view href);
    bool go_back();
    bool go_forward();
    bool can_go_back() const { return position_ > 0; }
    bool can_go_forward() const { return position_ + 1 < history_.size(); }
    // The key of the panel shown; "" before the first.
    std::string current_key() const;
    // False after an out-of-memory error destroyed the help (message 231); every later
    // request then fails without a message.
    bool alive() const { return alive_; }

    // Whether object panel `key` has the area `area` (5701 photo, 5700 notes): a link to
    // an area without material is removed from the panel. Unset: no area is offered.
    std::function<bool(int area, const std::string& key)> area_available;
    // Opens area `area` of object `key` (the photo viewer, the notes list).
    std::function<void(int area, const std::string& key)> open_area;

private:
    bool open(const std::string& key, bool record);
    void display(const HelpPanel& panel);
    std::string with_areas_answered(const std::string& html, const std::string& key) const;

    HelpLibrary library_;
    MessageBoxes& messages_;
    HelpDisplay& display_;
    WindowId owner_;
    std::vector<std::string> history_;
    std::size_t position_ = 0;
    bool alive_ = true;
};

}  // namespace vespra::pm
