// Dialog 531 "Define Paths and files": the name of the program that edits object notes.
// OK accepts the name only when it is not empty, does not begin with a blank and names a
// program found along PATH; otherwise message 2271 and the dialog stays open. Cancel
// restores the name the dialog started with.
#pragma once

#include <functional>
#include <string_view>

#include "shell/settings_dialog.h"

namespace vespra::shell {

class EditorNameDialog final : public SettingsDialog {
public:
    // `program_found` tells whether a name is a program along PATH (by default
    // pm::search_environment_path over "PATH").
    using ProgramFound = std::function<bool(std::string_view name)>;
    EditorNameDialog(ProgramState& state, pm::WindowServices& services, ProgramFound program_found = {});
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;

private:
    ProgramFound program_found_;
    FixedText<16> saved_name_;
};

}  // namespace vespra::shell
