/*
 * Hides, shows and rebuilds the title bar, menu and toolbar, and opens the information,
 * toolbar-selection, product and help panels. The two flags `hide_frame_controls` and
 * `show_toolbar` in ProgramState decide what the frame carries, and `frame_layout` turns them into
 * a layout. Each change sets a flag, removes the old controls, builds new ones if something is
 * left to show, and then brings the menu in line and posts a refresh.
 * `register_furniture_commands` ties the command numbers to these functions.
 */
#include "shell/furniture_commands.h"

#include "pm/win/help_library.h"
#include "resources/dialogs_furniture.h"
#include "shell/animation_commands.h"
#include "shell/information_window.h"
#include "shell/observation.h"
#include "shell/product_information.h"
#include "shell/settings_commands.h"
#include "shell/toolbar.h"

namespace vespra::shell {

namespace {

// Replaces the title bar text with the chart title (when the chart has one).
void show_chart_title(DesktopContext& c) {
    if (!c.state.chart_title.empty()) c.host.show_title(c.state.chart_title);
}

// Shared last step of both toggles: the zoom texts and the two check marks are written again from
// the state, whether or not the controls were rebuilt.
void after_frame_change(DesktopContext& c) {
    write_zoom_menu_texts(c.state, c.services.menu);
    c.services.menu.set_check(cmd_hide_frame_controls, c.state.hide_frame_controls);
    c.services.menu.set_check(cmd_show_toolbar, c.state.show_toolbar);
}

// A help command: the panel asked for, or the error tone without help.
void ask_help(DesktopContext& c, int command_id) {
    pm::Help& help = c.services.help;
    // Tested once for all the help commands, so none of the calls below runs without help.
    if (!help.available()) {
        c.services.tones.alarm(pm::Tone::error);
        return;
    }
    switch (command_id) {
    case cmd_quick_start: help.show_panel(cmd_quick_start); break;
    case cmd_general_help: help.show_panel(panel_general_help); break;
    case cmd_keys_help: help.show_panel(pm::panel_keys_help); break;
    case cmd_help_index: help.show_index(); break;
    case cmd_using_help: help.show_using_help(); break;
    default: break;
    }
}

}  // namespace

pm::FrameLayout frame_layout(const ProgramState& state) {
    pm::FrameLayout layout;
    layout.title_and_menu = !state.hide_frame_controls;
    layout.toolbar = state.show_toolbar;
    // The button list is filled only when the toolbar is on; otherwise it keeps its default.
    if (layout.toolbar) layout.toolbar_buttons = shown_toolbar_buttons(state);
    return layout;
}

void build_frame_controls(DesktopContext& c) {
    // Controls come first, then the menu calls, so that the states and marks go to the menu just
    // built. Without a `frame_controls` object the menu is still updated.
    if (c.frame_controls != nullptr) c.frame_controls->build_frame_controls(frame_layout(c.state));
    refresh_menu_states(c.state, c.session.chart_bitmap_valid, c.services.menu);
    sync_menu_checks(c.state, c.services.menu);
    // A `plot_command` of 0 leaves the chart kinds unmarked.
    if (c.state.plot_command != 0) check_chart_kind(c.services.menu, c.state.plot_command);
}

void rebuild_frame_controls(DesktopContext& c) {
    if (c.frame_controls != nullptr) c.frame_controls->remove_frame_controls();
    build_frame_controls(c);
}

void hide_or_show_frame_controls(DesktopContext& c) {
    ProgramState& s = c.state;
    if (s.plot_busy == plot_drawing) {
        c.services.tones.alarm(pm::Tone::error);
        return;
    }
    // A pending hidden autostart forces the hiding branch even when the setting already says
    // hidden; a plain toggle would show the controls instead. The request is cleared below, so it
    // works once.
    if (!s.hide_frame_controls || c.window.autostart_hidden_pending) {
        s.hide_frame_controls = true;
        if (c.frame_controls != nullptr) c.frame_controls->remove_frame_controls();
        // Only the toolbar can remain.
        if (s.show_toolbar) build_frame_controls(c);
        c.window.autostart_hidden_pending = false;
    } else {
        s.hide_frame_controls = false;
        // The toolbar may still be up from the hidden state, and building expects a frame without
        // controls.
        if (c.frame_controls != nullptr) c.frame_controls->remove_frame_controls();
        build_frame_controls(c);
        c.host.focus_chart();
        // The title bar is new, so the chart's title has to be written into it again.
        show_chart_title(c);
    }
    after_frame_change(c);
    // There is no title bar to show positions in while the controls are hidden.
    c.services.menu.enable(cmd_position_indication, !s.hide_frame_controls);
    c.services.commands.post_command(cmd_refresh);
}

void toggle_toolbar(DesktopContext& c) {
    ProgramState& s = c.state;
    if (s.plot_busy == plot_drawing) {
        c.services.tones.alarm(pm::Tone::error);
        return;
    }
    s.show_toolbar = !s.show_toolbar;
    if (c.frame_controls != nullptr) c.frame_controls->remove_frame_controls();
    // With the toolbar off and the controls hidden there is nothing to build, and the frame stays
    // bare.
    if (s.show_toolbar || !s.hide_frame_controls) build_frame_controls(c);
    after_frame_change(c);
    c.services.commands.post_command(cmd_refresh);
    c.host.focus_chart();
}

void show_information_window(DesktopContext& c) {
    if (c.state.settings_changed) {
        c.services.messages.show_message(c.services.main_window, msg_settings_changed, pm::MB_MOVEABLE_CANCEL, true);
        // Cleared after the message, so it does not come again until settings change once more.
        c.state.settings_changed = false;
    }
    // The texts of the observation as last composed from its numbers (composing them
    // writes the title-bar text too: the chart's title stays).
    const std::string title = c.state.chart_title;
    const ObservationTexts texts = compose_observation_texts(c.state);
    c.state.chart_title = title;
    InformationDialog logic(c.state, texts, c.services.help);
    if (c.services.dialogs.run_modal(resources::information_dialog(), logic, c.services.main_window) ==
        pm::DID_ERROR)
        c.services.tones.alarm(pm::Tone::error);
}

void register_furniture_commands(CommandRegistry& r, std::string version) {
    using W = WhilePlotting;
    // `W::allowed` lets these commands through during a plot, so the two toggles test `plot_busy`
    // themselves.
    r.add(cmd_hide_frame_controls, W::allowed, [](DesktopContext& c, int) { hide_or_show_frame_controls(c); });
    r.add(cmd_show_toolbar, W::allowed, [](DesktopContext& c, int) { toggle_toolbar(c); });
    r.add(cmd_information, W::allowed, [](DesktopContext& c, int) { show_information_window(c); });
    r.add(cmd_toolbar_selection, W::allowed, [](DesktopContext& c, int) {
        // Stands in when the context has no pictures. It lives in the handler, which lasts until
        // the modal dialog has ended, so the reference stays valid.
        pm::RecordingPictures no_pictures;
        pm::Pictures& pictures = c.pictures != nullptr ? *c.pictures : no_pictures;
        // The callbacks hold `c` by reference, which is sound because they are used while
        // `run_modal` is still running.
        ToolbarSelectionDialog logic(c.state, c.services.commands, c.services.help, pictures,
                                     [&c] { rebuild_frame_controls(c); }, [&c] { c.host.focus_chart(); });
        if (c.services.dialogs.run_modal(resources::toolbar_selection_dialog(), logic, c.services.main_window) ==
            pm::DID_ERROR)
            c.services.tones.alarm(pm::Tone::error);
    });
    // `version` is captured by copy, since the handler runs long after this function has returned.
    r.add(cmd_product_information, W::allowed, [version](DesktopContext& c, int) {
        pm::RecordingPictures no_pictures;
        pm::Pictures& pictures = c.pictures != nullptr ? *c.pictures : no_pictures;
        if (show_product_information(c.services.dialogs, c.services.main_window, c.files, pictures, -1, version) ==
            pm::DID_ERROR)
            c.services.tones.alarm(pm::Tone::error);
    });
    // One handler serves all five commands; the number it receives tells `ask_help` which panel to
    // open.
    r.add({cmd_quick_start, cmd_general_help, cmd_keys_help, cmd_help_index, cmd_using_help}, W::allowed,
          [](DesktopContext& c, int id) { ask_help(c, id); });
}

}  // namespace vespra::shell
