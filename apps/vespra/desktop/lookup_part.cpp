// The lookups in the desktop program: the pointer on the chart (position read-out,
// measuring and recording, region selection, identification), the photo viewer behind the
// observation dialog's Photo button, and the photo and notes areas of the object panels
// in the help window. The lookup commands are registered with the other features' in the
// command list.
#include "catalog/notes_file.h"
#include "desktop/desktop_app.h"
#include "lookup/lookup_windows.h"
#include "pm/win/help_library.h"
#include "shell/lookup_desktop.h"
#include "shell/pointer_interactions.h"

namespace vespra::desktop {
namespace {

void window_created(DesktopApp& app) {
    shell::DesktopContext& c = app.context();
    c.show_photo = [&c](const std::filesystem::path& file, std::string_view name) {
        lookup::run_photo_viewer_file(c.services.dialogs, c.services.main_window, file, name, c.services.messages);
    };
    c.services.help.set_area_handlers(
        [&c](int area, const std::string& key) {
            return area == pm::panel_photo_area ? catalog::photo_file_exists(c.files, key)
                                                : catalog::notes_file_exists(c.files, key);
        },
        [&c](int area, const std::string& key) {
            shell::DesktopObjectMaterial material(c);
            if (area == pm::panel_photo_area)
                material.show_photo(catalog::photo_file_name(key), key);
            else
                material.show_notes(catalog::notes_file_name(key));
        });
}

const DesktopPartRegistrar lookup_part{{
    "lookup",
    nullptr,
    nullptr,
    nullptr,
    window_created,
    nullptr,
    [](DesktopApp& app) { return shell::make_pointer_interactions(app.context()); },
}};

}  // namespace
}  // namespace vespra::desktop
