// The lookups in the desktop program: identification from a double click, the windows
// the object buttons open (photo, notes, editor, descriptive text), the notes editor's
// program, leading the pointer to an object, and the lookup commands of the menu
// (constellation selection 91, find star 92, deep-sky object 93, solar-system object 94,
// Jupiter's satellites 540).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lookup/object_material.h"
#include "pm/win/chart_window.h"
#include "shell/command_registry.h"
#include "shell/desktop.h"

namespace vespra::shell {

inline constexpr int cmd_constellation_select = 91;
inline constexpr int cmd_find_star = 92;
inline constexpr int cmd_find_deep_sky = 93;
inline constexpr int cmd_jupiter_moons = 540;
inline constexpr int cmd_identify_options = 830;
inline constexpr int cmd_constellation_settings = 72;
inline constexpr int cmd_simulation_dialog = 699;
inline constexpr int cmd_start_simulation = 698;
inline constexpr int cmd_include_solar_system = 1022;
inline constexpr int msg_editor_unavailable = 2270;
inline constexpr std::string_view default_editor_name = "E.EXE";

// The editor program for the notes: `editor_name` when it names a program found along
// PATH; otherwise, while `editor_name` is still the default "E.EXE", the desktop's text
// editor: the first of gnome-text-editor, gedit, kate, kwrite, pluma, xed, mousepad,
// featherpad, leafpad found along PATH, else xdg-open (the desktop's program for text
// files). Nothing when none is found.
std::optional<std::string> notes_editor_program(std::string_view editor_name, const char* path_variable = "PATH");

// Starts the editor on the notes file (in the working directory, where notes are written)
// as a separate program; message 2270 when it cannot start. The program does not wait.
void edit_notes_file(DesktopContext& context, std::string_view file_name);

// The object material of the desktop program: dialogs 166 and 168, the notes editor, the
// help window (panels named by object keys), command 830.
class DesktopObjectMaterial final : public lookup::ObjectMaterial {
public:
    explicit DesktopObjectMaterial(DesktopContext& context) : context_(context) {}
    void show_photo(std::string_view file_name, std::string_view title) override;
    void show_notes(std::string_view file_name) override;
    void edit_notes(std::string_view file_name) override;
    bool help_available() const override { return context_.services.help.available(); }
    void show_text(std::string_view key) override;
    void open_identify_options() override;
    void show_help(int panel) override;

private:
    DesktopContext& context_;
};

// The identification at a sky position (chart epoch) with the radius: the passes over the
// last chart's solar system and the catalogues, each object in dialog 160.
void identify_in_window(DesktopContext& context, double ra, double dec, double radius);

// The closing-in animation on chart pel (x, y): thirty circles of radius 120, 116, ... 4
// drawn in exclusive-or, each left for `pause_ms` and erased, then the pointer placed at
// (x + 4, y + 4).
void point_out(DesktopContext& context, int x, int y, std::uint32_t pause_ms = 80);

// Registers 91, 92, 93, 94 and 540.
void register_lookup_commands(CommandRegistry& registry);

}  // namespace vespra::shell
