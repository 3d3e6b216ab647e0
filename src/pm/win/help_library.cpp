/*
 * Finds help panels as HTML files in an ordered list of folders, builds an index page from them,
 * and drives a viewer with back and forward history. A request for a panel becomes a key, which
 * the library turns into a file name, reads and gives a title. The panel then enters the history,
 * loses links to material its object lacks, and goes to the display. Keys are compared without
 * regard to case, and earlier folders win over later ones. Running out of memory while loading
 * ends the help for good, whereas a missing or unreadable panel only brings a message.
 */
#include "pm/win/help_library.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <new>
#include <set>
#include <sstream>
#include <system_error>

namespace vespra::pm {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view panel_suffix = ".html";
constexpr std::string_view link_prefix = "panel:";

// Keys become file names, so a path separator or a dot is refused here, as are empty keys and
// those over 40 characters.
bool is_panel_key(std::string_view key) {
    if (key.empty() || key.size() > 40) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        // The cast matters because isalnum is undefined for negative char values, which bytes
        // above 127 can be.
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
    });
}

bool is_number(std::string_view key) {
    return !key.empty() && std::all_of(key.begin(), key.end(),
                                       [](char c) { return c >= '0' && c <= '9'; });
}

// The key of a panel file name ("5900.html" -> "5900"), or nothing.
std::optional<std::string> key_of_file(const fs::path& file) {
    const std::string name = file.filename().string();
    // A name that is nothing but the suffix gives no key, and the subtraction below cannot wrap.
    if (name.size() <= panel_suffix.size()) return std::nullopt;
    const std::string_view suffix(name.data() + name.size() - panel_suffix.size(), panel_suffix.size());
    if (!equal_ignoring_case(suffix, panel_suffix)) return std::nullopt;
    std::string key = name.substr(0, name.size() - panel_suffix.size());
    if (!is_panel_key(key)) return std::nullopt;
    return key;
}

// Works character by character, so the ampersand of an entity just written is not escaped again:
// "a<b" becomes "a&lt;b".
std::string escape_html(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// The order of the folders is their priority in both load and list.
HelpLibrary::HelpLibrary(std::vector<fs::path> folders) : folders_(std::move(folders)) {}

HelpLibrary HelpLibrary::from_search(const FileSearch& search) {
    std::vector<fs::path> folders;
    for (const fs::path& dir : search.directories()) folders.push_back(dir / "help");
    return HelpLibrary(std::move(folders));
}

// The quick start panel stands for the whole help: folders that hold other panels but not this one
// count as no help.
bool HelpLibrary::available() const {
    return FileSearch(folders_).find(std::to_string(panel_quick_start) + std::string(panel_suffix)).has_value();
}

PanelLoad HelpLibrary::load(std::string_view key, HelpPanel& out) const {
    // The index has no file of its own and is built afresh at each request, so it is answered
    // before the key check and the search.
    if (equal_ignoring_case(key, index_panel_key)) {
        out = index();
        return PanelLoad::ok;
    }
    if (!is_panel_key(key)) return PanelLoad::missing;
    const std::string file_name = std::string(key) + std::string(panel_suffix);
    // A folder may hold a directory or other non-file of that name: such an entry is
    // reported as unreadable rather than skipped, so that the fault is seen.
    std::optional<fs::path> path;
    for (const fs::path& folder : folders_) {
        std::error_code ec;
        const fs::path candidate = folder / file_name;
        if (fs::exists(candidate, ec) && !fs::is_regular_file(candidate, ec)) return PanelLoad::unreadable;
        // Searching one folder at a time lets a good file in an earlier folder win before a later
        // folder's entry of that name is examined.
        path = FileSearch({folder}).find(file_name);
        if (path) break;
    }
    if (!path) return PanelLoad::missing;
    try {
        std::ifstream in(*path, std::ios::binary);
        if (!in) return PanelLoad::unreadable;
        std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return PanelLoad::unreadable;
        // The key takes the file's own spelling, so the history and the area handlers see that
        // rather than what the caller typed.
        out.key = key_of_file(*path).value_or(std::string(key));
        out.title = panel_title(html);
        // Moved last, because panel_title still needs the text.
        out.html = std::move(html);
        return PanelLoad::ok;
    } catch (const std::bad_alloc&) {
        return PanelLoad::out_of_memory;
    }
}

std::vector<HelpPanel> HelpLibrary::list() const {
    std::vector<HelpPanel> panels;
    std::set<std::string> seen;  // keys in lower case
    for (const fs::path& folder : folders_) {
        std::error_code ec;
        std::vector<fs::path> files;
        // With the error code, a folder that cannot be opened yields an empty range instead of an
        // exception, and the next one is tried.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
            if (entry.is_regular_file(ec)) files.push_back(entry.path());
        // Directory order is unspecified; sorting keeps the result the same from run to run.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::optional<std::string> key = key_of_file(file);
            // The set spans the folders, so a key found again in a later one is dropped:
            // "ori.html" there is hidden by an earlier "Ori.html".
            if (!key || !seen.insert(lower(*key)).second) continue;
            std::ifstream in(file, std::ios::binary);
            std::string first_lines;
            // Only the first line is read, so a heading has to stand complete on it to be listed;
            // otherwise the key serves as title.
            std::getline(in, first_lines);
            HelpPanel panel;
            panel.key = *key;
            panel.title = panel_title(first_lines);
            if (panel.title.empty()) panel.title = *key;
            panels.push_back(std::move(panel));
        }
    }
    return panels;
}

// Numbers from 5900 to 5999 go under the first heading, other numbers under the second, names
// under the third: 5905, 1301 and "Ori" land in one each. The first group keeps the order of
// list(), the other two are sorted by title.
HelpPanel HelpLibrary::index() const {
    std::vector<HelpPanel> general, commands, objects;
    for (HelpPanel& panel : list()) {
        if (is_number(panel.key)) {
            const long n = std::stol(panel.key);
            (n >= 5900 && n < 6000 ? general : commands).push_back(std::move(panel));
        } else {
            objects.push_back(std::move(panel));
        }
    }
    const auto by_title = [](const HelpPanel& a, const HelpPanel& b) {
        return lower(a.title) < lower(b.title);
    };
    std::sort(commands.begin(), commands.end(), by_title);
    std::sort(objects.begin(), objects.end(), by_title);

    std::ostringstream html;
    html << "<h1>Help index</h1>\n";
    const auto section = [&html](std::string_view heading, const std::vector<HelpPanel>& panels) {
        // A group without panels leaves out its heading too.
        if (panels.empty()) return;
        html << "<h2>" << heading << "</h2>\n<ul>\n";
        for (const HelpPanel& p : panels)
            html << "<li><a href=\"panel:" << escape_html(p.key) << "\">" << escape_html(p.title)
                 << "</a></li>\n";
        html << "</ul>\n";
    };
    section("Getting started", general);
    section("Commands and dialogs", commands);
    section("Objects", objects);
    HelpPanel index;
    index.key = std::string(index_panel_key);
    index.title = "Help index";
    index.html = html.str();
    return index;
}

// Gives "Ori" for "panel:Ori", and nothing for a bare "panel:" or another kind of link. The index
// key is let through whether or not it has the form of a file key.
std::optional<std::string> panel_link_target(std::string_view href) {
    if (href.size() <= link_prefix.size() || !equal_ignoring_case(href.substr(0, link_prefix.size()), link_prefix))
        return std::nullopt;
    std::string key(href.substr(link_prefix.size()));
    if (!is_panel_key(key) && !equal_ignoring_case(key, index_panel_key)) return std::nullopt;
    return key;
}

std::string panel_title(std::string_view html) {
    // Lowering keeps the length, so positions found in this copy also hold in the original text.
    const std::string low = lower(html);
    const std::size_t open = low.find("<h1");
    if (open == std::string::npos) return {};
    const std::size_t start = low.find('>', open);
    const std::size_t end = low.find("</h1>", open);
    // The closing tag can precede the first '>': in "<h1</h1>" the end is at 3 and the start at 7,
    // and the length below would wrap.
    if (start == std::string::npos || end == std::string::npos || end < start) return {};
    std::string title;
    bool in_tag = false;
    for (char c : html.substr(start + 1, end - start - 1)) {
        if (c == '<') in_tag = true;
        else if (c == '>') in_tag = false;
        else if (!in_tag && c != '\n' && c != '\r') title += c;
    }
    // The common entities of titles.
    for (const auto& [entity, ch] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}}) {
        // Each replacement shortens the title, so the loop ends.
        std::size_t at;
        while ((at = title.find(entity)) != std::string::npos) title.replace(at, std::string_view(entity).size(), ch);
    }
    const std::size_t first = title.find_first_not_of(' ');
    const std::size_t last = title.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : title.substr(first, last - first + 1);
}

PanelHelp::PanelHelp(HelpLibrary library, MessageBoxes& messages, HelpDisplay& display, WindowId owner)
    : library_(std::move(library)), messages_(messages), display_(display), owner_(owner) {}

bool PanelHelp::show_panel(int panel) { return open(std::to_string(panel), true); }

bool PanelHelp::show_named_panel(std::string_view name) { return open(std::string(name), true); }

bool PanelHelp::show_index() { return open(std::string(index_panel_key), true); }

bool PanelHelp::show_using_help() { return open(std::to_string(panel_using_help), true); }

std::string PanelHelp::current_key() const { return history_.empty() ? std::string() : history_[position_]; }

// Area links open material about the object now shown and leave the history alone; other links
// open a panel and are recorded.
bool PanelHelp::follow_link(std::string_view href) {
    const std::optional<std::string> key = panel_link_target(href);
    if (!key) return false;
    if (*key == std::to_string(panel_photo_area) || *key == std::to_string(panel_notes_area)) {
        const int area = std::stoi(*key);
        const std::string object = current_key();
        if (!open_area || !area_available || !area_available(area, object)) return false;
        open_area(area, object);
        return true;
    }
    return open(*key, true);
}

// Moves within the history and reopens without recording, so the entries ahead stay available to
// go_forward.
bool PanelHelp::go_back() {
    if (!alive_ || !can_go_back()) return false;
    --position_;
    return open(history_[position_], false);
}

bool PanelHelp::go_forward() {
    if (!alive_ || !can_go_forward()) return false;
    ++position_;
    return open(history_[position_], false);
}

bool PanelHelp::open(const std::string& key, bool record) {
    if (!alive_) return false;
    HelpPanel panel;
    switch (library_.load(key, panel)) {
    case PanelLoad::ok: break;
    case PanelLoad::out_of_memory:
        messages_.show_message(owner_, msg_help_out_of_memory, MB_MOVEABLE_OK, true);
        // From here on open, go_back and go_forward return false at once, so the message appears
        // only once.
        alive_ = false;
        history_.clear();
        position_ = 0;
        return false;
    case PanelLoad::missing:
    case PanelLoad::unreadable:
        messages_.show_message(owner_, msg_help_error, MB_MOVEABLE_OK, true);
        return false;
    }
    if (record) {
        // A new panel drops the entries ahead: with A, B, C and the position on B, opening D
        // leaves A, B, D. An empty history is skipped, as resizing it to 1 would add a blank key.
        if (!history_.empty()) history_.resize(position_ + 1);
        history_.push_back(panel.key);
        position_ = history_.size() - 1;
    }
    // Comes after the history update, because display passes on whether back and forward are
    // possible.
    display(panel);
    return true;
}

void PanelHelp::display(const HelpPanel& panel) {
    HelpPanel shown = panel;
    shown.html = with_areas_answered(panel.html, panel.key);
    display_.show_panel(shown, can_go_back(), can_go_forward());
}

// Removes the link together with its text when the object lacks the material or no handler is set.
// Only links written exactly like open_tag, with href first and in lower case, are matched.
std::string PanelHelp::with_areas_answered(const std::string& html, const std::string& key) const {
    std::string out = html;
    for (int area : {panel_photo_area, panel_notes_area}) {
        const std::string open_tag = "<a href=\"panel:" + std::to_string(area) + "\"";
        if (area_available && area_available(area, key)) continue;
        std::size_t at;
        while ((at = out.find(open_tag)) != std::string::npos) {
            const std::size_t close = out.find("</a>", at);
            // The 4 covers "</a>" itself; a link that is never closed takes the rest of the page
            // with it.
            out.erase(at, close == std::string::npos ? std::string::npos : close + 4 - at);
        }
    }
    return out;
}

}  // namespace vespra::pm
