/*
 * Edits the name of the notes editor and accepts only a name that passes the program search. A new
 * name reaches the state only when OK has passed its checks, and the search can be replaced
 * through the constructor.
 */
#include "shell/editor_name_dialog.h"

#include <string>

#include "pm/dos/path_search.h"
#include "resources/dialogs_settings.h"

namespace vespra::shell {

namespace {

constexpr int id_editor_name = 532;
constexpr int editor_name_chars = 12;
constexpr int msg_editor_name = 2271;

}  // namespace

EditorNameDialog::EditorNameDialog(ProgramState& state, pm::WindowServices& services,
                                   ProgramFound program_found)
    : SettingsDialog(state, services, resources::help_editor_name),
      program_found_(std::move(program_found)) {
    // Tests the member, since the constructor's parameter has already been moved from.
    if (!program_found_)
        program_found_ = [](std::string_view name) { return pm::search_environment_path("PATH", name).has_value(); };
}

void EditorNameDialog::init(pm::Dialog& dialog) {
    saved_name_ = state_.editor_name;
    dialog.set_text_limit(id_editor_name, editor_name_chars);
    dialog.set_item_text(id_editor_name, state_.editor_name.view());
}

void EditorNameDialog::command(pm::Dialog& dialog, int id) {
    if (help_command(id)) return;
    if (id == pm::DID_OK) {
        const std::string name = dialog.item_text(id_editor_name);
        // The empty test has to come first, because front() needs at least one character. The
        // search runs last, only for a name that passed both other tests.
        if (name.empty() || name.front() == ' ' || !program_found_(name)) {
            services_.messages.show_message(dialog.window_id(), msg_editor_name, pm::MB_MOVEABLE_OK, true);
            dialog.set_focus(id_editor_name);
            return;
        }
        state_.editor_name = name;
        dialog.dismiss(pm::DID_OK);
    } else if (id == pm::DID_CANCEL) {
        state_.editor_name = saved_name_;
        dialog.dismiss(pm::DID_CANCEL);
    }
}

}  // namespace vespra::shell
