// Printing, the clipboard and chart export in the desktop program: the print system
// (CUPS), the platform's clipboard and the save-file dialog handed to the command logic.
#include <memory>

#include "desktop/desktop_app.h"
#include "pm/spl/print_spooler.h"
#include "pm/win/qt/qt_clipboard.h"
#include "shell/printing_commands.h"

namespace vespra::desktop {
namespace {

struct PrintingBackends {
    pm::CupsSpooler spooler;
    pm::qt::QtClipboard clipboard;
    std::unique_ptr<pm::qt::QtFileDialogs> file_dialogs;
};

// One set of backends for the program's one desktop.
PrintingBackends& backends() {
    static PrintingBackends instance;
    return instance;
}

const DesktopPartRegistrar printing_part{{
    "printing",
    nullptr,
    nullptr,
    [](shell::CommandRegistry& registry) { shell::register_printing_commands(registry); },
    [](DesktopApp& app) {
        PrintingBackends& b = backends();
        b.file_dialogs = std::make_unique<pm::qt::QtFileDialogs>(&app.window());
        shell::DesktopContext& c = app.context();
        c.spooler = &b.spooler;
        c.clipboard = &b.clipboard;
        c.file_dialogs = b.file_dialogs.get();
    },
    nullptr,
    nullptr,
}};

}  // namespace
}  // namespace vespra::desktop
