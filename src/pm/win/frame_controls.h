// The main window's frame controls as the program's logic sees them: the title bar with
// the system menu and the minimise and maximise buttons, the menu bar, and the toolbar.
// The logic removes them and builds them again for the current settings (the toolbar
// switched on or off, the controls hidden so that the chart fills the window). The
// desktop program implements it on its main window; tests record the calls.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vespra::pm {

struct FrameLayout {
    bool title_and_menu = true;        // title bar, system menu, min/max buttons, menu bar
    bool toolbar = true;               // the toolbar row
    std::vector<int> toolbar_buttons;  // its buttons (1301..1318), left to right
    bool operator==(const FrameLayout&) const = default;
};

class FrameControls {
public:
    virtual ~FrameControls() = default;
    // Removes every frame control; the chart fills the frame until the next build.
    virtual void remove_frame_controls() = 0;
    // Creates the controls of `layout` and has the frame laid out again.
    virtual void build_frame_controls(const FrameLayout& layout) = 0;
};

// Remembers the calls and the controls the frame has now.
class RecordingFrameControls final : public FrameControls {
public:
    void remove_frame_controls() override {
        current.reset();
        calls.emplace_back("remove");
    }
    void build_frame_controls(const FrameLayout& layout) override {
        current = layout;
        calls.emplace_back("build");
    }
    std::optional<FrameLayout> current;  // nothing: every control removed
    std::vector<std::string> calls;      // "remove", "build" in order
};

}  // namespace vespra::pm
