// The window's furniture in the desktop program: tones through the sound server, the help
// window, the toolbar and the frame controls of the main window, the pictures, the start-up
// logo and the commands of the toolbar selection, the information window, the product
// information and help.
#include <QGuiApplication>
#include <QMenuBar>
#include <memory>

#include "desktop/desktop_app.h"
#include "pm/dos/sound_server_tones.h"
#include "pm/prf/profile.h"
#include "pm/prf/profile_paths.h"
#include "pm/win/qt/help_window.h"
#include "pm/win/qt/qt_pictures.h"
#include "pm/win/qt/qt_text.h"
#include "pm/win/qt/qt_toolbar.h"
#include "shell/furniture_commands.h"
#include "shell/product_information.h"
#include "shell/toolbar.h"

#ifndef VESPRA_VERSION
#define VESPRA_VERSION "0"
#endif

namespace vespra::desktop {
namespace {

constexpr const char* help_missing_text = "Help Not Available.  Does 'help/5900.html' exist in the data directory ?";
constexpr const char* help_missing_title = "Help Creation Error.";

// The help window, made when the first panel is asked for.
class DesktopHelp final : public pm::Help {
public:
    explicit DesktopHelp(DesktopApp& app) : app_(app), library_(pm::HelpLibrary::from_search(app.files())) {}
    bool show_panel(int panel) override { return window() != nullptr && window()->help().show_panel(panel); }
    bool show_named_panel(std::string_view name) override {
        return window() != nullptr && window()->help().show_named_panel(name);
    }
    bool show_index() override { return window() != nullptr && window()->help().show_index(); }
    bool show_using_help() override { return window() != nullptr && window()->help().show_using_help(); }
    bool available() const override { return library_.available() && (!window_ || window_->help().alive()); }
    void set_area_handlers(AreaQuery has_area, AreaOpener open) override {
        has_area_ = std::move(has_area);
        open_area_ = std::move(open);
        if (window_) window_->help().set_area_handlers(has_area_, open_area_);
    }

private:
    pm::HelpWindow* window() {
        if (!available()) return nullptr;
        if (!window_) {
            window_ = std::make_unique<pm::HelpWindow>(library_, app_.services().messages, 1);
            window_->help().set_area_handlers(has_area_, open_area_);
        }
        return window_.get();
    }
    AreaQuery has_area_;
    AreaOpener open_area_;
    DesktopApp& app_;
    pm::HelpLibrary library_;
    std::unique_ptr<pm::HelpWindow> window_;
};

// The main window's title bar, menu bar and toolbar.
class MainFrameControls final : public pm::FrameControls {
public:
    explicit MainFrameControls(DesktopApp& app) : app_(app) {}

    void remove_frame_controls() override {
        MainWindow& w = app_.window();
        w.menuBar()->setVisible(false);
        if (toolbar_ != nullptr) {
            w.removeToolBar(toolbar_);
            delete toolbar_;
            toolbar_ = nullptr;
        }
    }

    void build_frame_controls(const pm::FrameLayout& layout) override {
        MainWindow& w = app_.window();
        const bool frameless = !layout.title_and_menu;
        if (w.windowFlags().testFlag(Qt::FramelessWindowHint) != frameless) {
            // Changing the frame makes a new native window: show it again as it was.
            const bool visible = w.isVisible();
            const bool maximized = w.isMaximized();
            w.setWindowFlag(Qt::FramelessWindowHint, frameless);
            if (visible) {
                maximized ? w.showMaximized() : w.show();
                // The new window takes the keyboard (the accelerators) at once.
                w.activateWindow();
                w.focus_chart();
            }
        }
        w.menuBar()->setVisible(layout.title_and_menu);
        if (layout.toolbar) make_toolbar(layout.toolbar_buttons);
    }

    pm::qt::QtToolbar* toolbar() const { return toolbar_; }
    shell::ToolbarHints& hints() { return hints_; }

private:
    void make_toolbar(const std::vector<int>& buttons) {
        std::vector<pm::qt::QtToolbar::Button> list;
        for (int id : buttons)
            if (const shell::ToolbarButton* b = shell::toolbar_button(id))
                list.push_back({id, pm::qt::from_cp850(std::string(b->label))});
        MainWindow& w = app_.window();
        toolbar_ = new pm::qt::QtToolbar(list, [this](int id, bool button2) { pressed(id, button2); }, &w);
        toolbar_->on_leave = [this] { restore_title(); };
        w.addToolBar(Qt::TopToolBarArea, toolbar_);
        // Each button follows the enabled state of its menu command and sends it.
        for (int id : buttons)
            if (const shell::ToolbarButton* b = shell::toolbar_button(id))
                app_.menu().add_action(b->command, toolbar_->action_of(id));
    }

    // A button was pressed: with button 2 its hint goes into the title bar (the command
    // does not run); with button 1 the command runs after the hint, if any, went away.
    void pressed(int id, bool button2) {
        const std::string& title = app_.state().chart_title;
        if (button2) {
            hints_.button2_down();
            app_.window().show_title(hints_.button_pressed(id, title).title);
            return;
        }
        const bool had_hint = hints_.hint_shown() != 0;
        hints_.button_pressed(id, title);
        if (had_hint) app_.window().show_title(title);
    }

    void restore_title() {
        if (hints_.hint_shown() == 0) return;
        hints_.clear_hint();
        app_.window().show_title(app_.state().chart_title);
    }

    DesktopApp& app_;
    pm::qt::QtToolbar* toolbar_ = nullptr;
    shell::ToolbarHints hints_;
};

struct Furniture {
    pm::QtPictures pictures;
    std::unique_ptr<MainFrameControls> frame;
};

Furniture& furniture() {
    static Furniture instance;
    return instance;
}

const DesktopPartRegistrar furniture_part{{
    "furniture",
    [] { return std::unique_ptr<pm::Tones>(std::make_unique<pm::SoundServerTones>()); },
    [](DesktopApp& app) { return std::unique_ptr<pm::Help>(std::make_unique<DesktopHelp>(app)); },
    [](shell::CommandRegistry& registry) { shell::register_furniture_commands(registry, VESPRA_VERSION); },
    [](DesktopApp& app) {
        Furniture& f = furniture();
        f.frame = std::make_unique<MainFrameControls>(app);
        shell::DesktopContext& c = app.context();
        c.frame_controls = f.frame.get();
        c.pictures = &f.pictures;
        // The program icon, and the desktop entry (vespra.desktop) the desktop matches the
        // window with.
        app.window().setWindowIcon(pm::picture_icon(5000));
        QGuiApplication::setDesktopFileName(QStringLiteral("vespra"));
        // The frame as the settings have it (the menu bar exists already).
        f.frame->remove_frame_controls();
        shell::build_frame_controls(c);
        shell::initial_menu_states(app.state(), app.menu());
        if (!app.services().help.available())
            app.services().messages.show_text(1, help_missing_text, help_missing_title,
                                              pm::MB_MOVEABLE | pm::MB_OK | pm::MB_ICONHAND);
    },
    [](DesktopApp& app) {
        pm::Profile user_profile = pm::Profile::open(pm::user_profile_path());
        const std::optional<int> time = shell::startup_logo_time(user_profile, app.state().profile_missing);
        if (time)
            shell::show_product_information(app.services().dialogs, 1, app.files(), furniture().pictures, *time,
                                            VESPRA_VERSION);
    },
    nullptr,
}};

}  // namespace
}  // namespace vespra::desktop
