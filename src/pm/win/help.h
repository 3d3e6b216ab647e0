// The help window as the program's logic sees it: panels addressed by number (5900 quick
// start, 5905 keys help, a dialog's panel ...) or by name (an object key such as "Ori" or
// "NGC1976"). The desktop program shows them in its help viewer from the HTML panels of the
// data directory; tests record the requests.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vespra::pm {

class Help {
public:
    virtual ~Help() = default;
    // Shows panel `panel`; false when there is no help or no such panel.
    virtual bool show_panel(int panel) = 0;
    // Shows the panel named `name` (matched without regard to case); false when missing.
    virtual bool show_named_panel(std::string_view name) = 0;
    // The help index and the help on using help.
    virtual bool show_index() = 0;
    virtual bool show_using_help() = 0;
    // False when the program has no help (the help panels are missing, or a help error
    // ended the help); requests then fail without a message.
    virtual bool available() const { return true; }
    // The photo (5701) and notes (5700) areas of object panels: `has_area(area, key)`
    // tells whether object `key` has that material (the panel offers the link only then),
    // `open_area(area, key)` opens it. Help without object panels ignores them.
    using AreaQuery = std::function<bool(int area, const std::string& key)>;
    using AreaOpener = std::function<void(int area, const std::string& key)>;
    virtual void set_area_handlers(AreaQuery /*has_area*/, AreaOpener /*open_area*/) {}
};

// Records every request; answers true for the panels listed in `existing` (numbers as
// decimal texts, names as given), false for the others.
class RecordingHelp final : public Help {
public:
    bool show_panel(int panel) override { return ask(std::to_string(panel)); }
    bool show_named_panel(std::string_view name) override { return ask(std::string(name)); }
    bool show_index() override { return ask("index"); }
    bool show_using_help() override { return ask("using"); }
    std::set<std::string> existing;
    std::vector<std::string> requested;

private:
    bool ask(std::string key) {
        requested.push_back(key);
        return existing.count(key) != 0;
    }
};

}  // namespace vespra::pm
