/*
 * Connects the lookup windows to the running program: identification at a chart position, the find
 * dialogs, photos, notes and their editor. `register_lookup_commands` ties command ids to handlers
 * that receive the context when they run, and `make_pointer_interactions` hands
 * `identify_in_window` to the pointer code. `DesktopObjectMaterial` answers requests from the
 * lookup windows by forwarding them to the services in that context.
 */
#include "shell/lookup_desktop.h"

#include <cstdlib>

#include "lookup/identify.h"
#include "lookup/identify_window.h"
#include "lookup/lookup_windows.h"
#include "pm/dos/path_search.h"
#include "pm/dos/session.h"
#include "pm/dos/sleep.h"
#include "resources/dialogs_lookup.h"
#include "resources/string_table.h"
#include "shell/find_dialogs.h"
#include "shell/lookup_settings.h"
#include "shell/pointer_interactions.h"

namespace vespra::shell {

// Prefers the named editor when it is on the path. The substitute list is tried, in order, only
// for the default editor name; any other name that is not found gives nullopt instead of a
// different editor.
std::optional<std::string> notes_editor_program(std::string_view editor_name, const char* path_variable) {
    auto found = [&](std::string_view name) { return pm::search_environment_path(path_variable, name).has_value(); };
    const std::string name(editor_name);
    // An empty name or one starting with a blank counts as no name and is not searched for.
    if (!name.empty() && name[0] != ' ' && found(name)) return name;
    if (!pm::equal_ignoring_case(name, default_editor_name)) return std::nullopt;
    for (const char* editor : {"gnome-text-editor", "gedit", "kate", "kwrite", "pluma", "xed", "mousepad", "featherpad",
                               "leafpad", "xdg-open"})
        if (found(editor)) return std::string(editor);
    return std::nullopt;
}

void edit_notes_file(DesktopContext& c, std::string_view file_name) {
    const std::optional<std::string> editor = notes_editor_program(c.state.editor_name.view());
    // The editor writes the notes in the working directory; an existing file there (or in
    // the shipped data) is opened as it is.
    const std::optional<std::filesystem::path> existing = c.files.find(file_name);
    const std::filesystem::path path = existing ? *existing : c.files.path_for_writing(file_name);
    // The test for no editor comes first, as `*editor` must not be evaluated then; both failures
    // end in the same message.
    if (!editor || !pm::start_session(*editor, {path.string()}))
        c.services.messages.show_message(c.services.main_window, msg_editor_unavailable, pm::MB_MOVEABLE_CANCEL, true);
}

void DesktopObjectMaterial::show_photo(std::string_view file_name, std::string_view title) {
    lookup::run_photo_viewer(context_.services.dialogs, context_.services.main_window, context_.files, file_name, title,
                             context_.services.messages);
}

void DesktopObjectMaterial::show_notes(std::string_view file_name) {
    lookup::NotesWindow notes(context_.files, std::string(file_name));
    context_.services.dialogs.run_modal(resources::notes_dialog(), notes, context_.services.main_window);
}

void DesktopObjectMaterial::edit_notes(std::string_view file_name) { edit_notes_file(context_, file_name); }

void DesktopObjectMaterial::show_text(std::string_view key) { context_.services.help.show_named_panel(key); }

// Posts the command id, so opening the options dialog is left to whatever handles that command.
void DesktopObjectMaterial::open_identify_options() { context_.services.commands.post_command(cmd_identify_options); }

void DesktopObjectMaterial::show_help(int panel) { context_.services.help.show_panel(panel); }

void identify_in_window(DesktopContext& c, double ra, double dec, double radius) {
    ProgramState& s = c.state;
    DesktopObjectMaterial material(c);
    const lookup::IdentifySettings settings = identify_settings_of(s);
    const std::string title_before = s.chart_title;
    // Captures `c` and `title_before` by reference, so the presenter that receives it must not be
    // used after this function returns.
    auto title = [&](bool searching) {
        c.host.show_title(searching ? std::string(resources::load_string(lookup::title_search_in_progress)) : title_before);
    };
    // The presenter is given this local text; the state takes it back once `identify_at` has
    // returned.
    std::string radius_text = s.search_radius_text;
    lookup::DialogIdentifyPresenter presenter(c.services.dialogs, c.services.main_window, resources::identify_dialog(),
                                              settings, static_cast<pm::ColourIndex>(s.background_colour), radius_text,
                                              c.files, material, title);
    // The solar-system table is passed only once it has been computed; until then the search gets
    // a null pointer.
    const lookup::IdentifySources sources{&c.files, &c.services.messages,
                                          s.solar_system_computed.load() ? &s.solar_system_table : nullptr};
    lookup::identify_at({ra, dec, radius}, settings, text_context_of(s, c.services.main_window), sources, presenter);
    s.search_radius_text = radius_text;
    c.host.show_title(title_before);
}

void point_out(DesktopContext& c, int x, int y, std::uint32_t pause_ms) {
    pm::ChartWindow* w = c.chart_window;
    if (w == nullptr) return;
    // Thirty circles shrink from radius 120 to 4. Exclusive-or drawing undoes itself, so the
    // second identical draw restores the chart; a `circle` that differed between the two calls
    // would leave traces. The whole run waits 30 times `pause_ms`, and 0 skips the waiting.
    for (int k = 30; k >= 1; --k) {
        const int radius = 4 * k;
        auto circle = [&](pm::PresentationSpace& ps) {
            ps.set_colour(pm::CLR_WHITE);
            ps.set_line_type(pm::LINETYPE_SOLID);
            ps.set_arc_params(pm::ArcParams{});
            ps.move({x, y});
            ps.full_arc(pm::DRO_OUTLINE, pm::make_fixed(radius));
        };
        w->draw_exclusive_or(circle);
        if (pause_ms > 0) pm::sleep_ms(pause_ms);
        w->draw_exclusive_or(circle);
    }
    w->warp_pointer(x + 4, y + 4);
}

namespace {

bool chart_valid(DesktopContext& c) {
    // The null test comes first because the window is then asked for its size.
    return c.chart_window != nullptr &&
           chart_valid_for_pointer(c.state, c.session, c.chart_window->client_width(), c.chart_window->client_height());
}

// `Dialog` needs a constructor taking the context and a `point_out_at` that can be empty. The
// circles are drawn only after `run_modal` has returned, so they do not run while the dialog is
// still active.
template <class Dialog>
void run_find(DesktopContext& c, const pm::DialogTemplate& layout) {
    Dialog dialog(c);
    c.services.dialogs.run_modal(layout, dialog, c.services.main_window);
    if (dialog.point_out_at) point_out(c, dialog.point_out_at->first, dialog.point_out_at->second);
}

}  // namespace

void register_lookup_commands(CommandRegistry& registry) {
    using W = WhilePlotting;
    registry.add(cmd_constellation_select, W::refused, [](DesktopContext& c, int) {
        DesktopObjectMaterial material(c);
        ConstellationSelectDialog dialog(c, material);
        c.services.dialogs.run_modal(resources::constellation_select_dialog(), dialog, c.services.main_window);
    });
    // No chart check here, unlike the two searches below.
    registry.add(cmd_find_star, W::refused, [](DesktopContext& c, int) {
        run_find<StarSearchDialog>(c, resources::star_search_dialog());
    });
    registry.add(cmd_find_deep_sky, W::refused, [](DesktopContext& c, int) {
        if (!chart_valid(c)) {
            c.services.messages.show_message(c.services.main_window, msg_chart_not_valid, pm::MB_MOVEABLE_OK, true);
            return;
        }
        run_find<DeepSkySearchDialog>(c, resources::deep_sky_search_dialog());
    });
    registry.add(cmd_find_planet, W::refused, [](DesktopContext& c, int) {
        // Besides a valid chart this search needs the computed solar-system table; either one
        // lacking gives the same message.
        if (!chart_valid(c) || !c.state.solar_system_computed.load()) {
            c.services.messages.show_message(c.services.main_window, msg_chart_not_valid, pm::MB_MOVEABLE_OK, true);
            return;
        }
        run_find<SolarSystemSearchDialog>(c, resources::solar_system_search_dialog());
    });
    // Makes no chart check: of the chart only its date and the background colour go into the
    // window.
    registry.add(cmd_jupiter_moons, W::allowed, [](DesktopContext& c, int) {
        lookup::JupiterMoonsWindow window(c.state.chart_jd, static_cast<pm::ColourIndex>(c.state.background_colour),
                                          [&c](int panel) { c.services.help.show_panel(panel); });
        c.services.dialogs.run_modal(resources::jupiter_moons_dialog(), window, c.services.main_window);
    });
}

std::unique_ptr<pm::ChartPointerLogic> make_pointer_interactions(DesktopContext& context) {
    return std::make_unique<PointerInteractions>(context, identify_in_window);
}

}  // namespace vespra::shell
