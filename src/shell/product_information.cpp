/*
 * Shows the product window, at startup for a set time or until the user closes it, and from there
 * the readme text. startup_logo_time decides from the user profile whether the window appears and
 * for how long, and show_product_information takes such a time and runs the dialog. A positive
 * time starts a timer that closes the window unless a button stops it first. The pictures are
 * rendered anew for each size the window reports.
 */
#include "shell/product_information.h"

#include "catalog/notes_file.h"
#include "resources/dialogs_furniture.h"

namespace vespra::shell {

namespace {

// The window's background behind the pictures (the dialog's face colour).
constexpr pm::Rgb face{0xef, 0xef, 0xef};

}  // namespace

// Gives the display time in milliseconds, or nullopt when the logo is not to be shown. A missing
// time reads as -1. With a stored 0 and no marker yet, the marker is written and -1 returned, so
// the logo appears once; at the next start the marker is found and the same 0 gives nullopt. With
// profile_missing set, the time is returned even when it is 0.
std::optional<int> startup_logo_time(pm::Profile& user_profile, bool profile_missing) {
    int time_ms = user_profile.query_int(logo_time_application, logo_time_key, -1);
    // Just the presence of the marker counts; its value is not looked at.
    const bool marker_absent = !user_profile.query_string(logo_marker_application, logo_marker_key).has_value();
    if (marker_absent) {
        user_profile.write_string(logo_marker_application, logo_marker_key, "0");
        if (time_ms == 0) time_ms = -1;
    }
    if (time_ms != 0 || profile_missing) return time_ms;
    return std::nullopt;
}

ProductInformationDialog::ProductInformationDialog(const pm::FileSearch& files, pm::Pictures& pictures,
                                                   pm::DialogRunner& dialogs, int display_time_ms,
                                                   std::string version)
    : files_(files), pictures_(pictures), dialogs_(dialogs), display_time_ms_(display_time_ms),
      version_(std::move(version)) {}

void ProductInformationDialog::init(pm::Dialog& dialog) {
    dialog.set_item_text(resources::product_first_text_line, "Version " + version_);
    dialog.show_item(resources::product_whats_new_button,
                     catalog::file_exists_for_reading(files_, ReadmeDialog::file_name));
    // A time of 3000 closes the window after three seconds. With 0 or -1 no timer is started, and
    // the window waits for the user.
    if (display_time_ms_ > 0)
        dialog.start_timer(timer_close, static_cast<std::uint32_t>(display_time_ms_));
}

void ProductInformationDialog::command(pm::Dialog& dialog, int id) {
    switch (id) {
    case pm::DID_OK:
    // Cancel, OK and the timer all dismiss with DID_OK, so the caller cannot tell how the window
    // was closed.
    case pm::DID_CANCEL:
        dialog.stop_timer(timer_close);
        dialog.dismiss(pm::DID_OK);
        break;
    case resources::product_whats_new_button: {
        // From now on the window stays until it is closed.
        dialog.stop_timer(timer_close);
        // The readme runs modally on top of this window. A timer still running would dismiss the
        // owner underneath it, which is why it was stopped first.
        ReadmeDialog readme(files_);
        dialogs_.run_modal(resources::readme_dialog(), readme, dialog.window_id());
        break;
    }
    default:
        break;
    }
}

void ProductInformationDialog::timer(pm::Dialog& dialog, int timer_id) {
    if (timer_id != timer_close) return;
    // Stopped before the dismissal so that it cannot fire again for a window that is closing.
    dialog.stop_timer(timer_close);
    dialog.dismiss(pm::DID_OK);
}

void ProductInformationDialog::resized(pm::Dialog& dialog, int id, int width, int height) {
    // An area without width or height has nothing to render.
    if (width <= 0 || height <= 0) return;
    if (id == resources::product_logo_area) {
        // The logo stretched to the whole area.
        dialog.set_item_image(id, pictures_.render(logo_picture, width, height, face));
    } else if (id == resources::product_icon_area || id == resources::product_emblem_area) {
        // Icon and emblem stay square by taking the shorter side: an area of 120 by 80 gets a
        // picture of 80 by 80. Their item number also serves as the picture number, unlike the
        // logo's.
        const int side = std::min(width, height);
        dialog.set_item_image(id, pictures_.render(id, side, side, face));
    }
}

void ReadmeDialog::init(pm::Dialog& dialog) {
    dialog.list_clear(resources::readme_list);
    const std::optional<std::vector<std::string>> lines = catalog::read_notes_file(files_, file_name);
    if (!lines) return;  // an unreadable file leaves the list empty
    for (const std::string& line : *lines) dialog.list_insert(resources::readme_list, line);
}

void ReadmeDialog::command(pm::Dialog& dialog, int id) {
    if (id == pm::DID_CANCEL || id == pm::DID_OK) dialog.dismiss(pm::DID_CANCEL);
}

// A double click on a line closes the readme, with the same result as its buttons.
void ReadmeDialog::control(pm::Dialog& dialog, int id, pm::ControlEvent event) {
    if (id == resources::readme_list && event == pm::ControlEvent::entered) dialog.dismiss(pm::DID_CANCEL);
}

int show_product_information(pm::DialogRunner& dialogs, pm::WindowId owner, const pm::FileSearch& files,
                             pm::Pictures& pictures, int display_time_ms, std::string version) {
    // The dialog logic lives on this stack frame, which is enough because run_modal returns after
    // the window has closed. Its result is passed on unchanged.
    ProductInformationDialog logic(files, pictures, dialogs, display_time_ms, std::move(version));
    return dialogs.run_modal(resources::product_information_dialog(), logic, owner);
}

}  // namespace vespra::shell
