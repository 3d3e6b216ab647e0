/*
 * Runs three modal dialogs: a picture that follows the size of its window, a list of note lines
 * and a day's diagram of Jupiter's moons. A picture is read and checked before its dialog is
 * built, so a failed read ends in a message and no window. On a size change a new image is made
 * from what the dialog object keeps, the unscaled picture or the chart instant, and handed to the
 * dialog item. Sizes of zero or less are ignored, so the last drawing stays.
 */
#include "lookup/lookup_windows.h"

#include <cmath>
#include <cstdio>

#include "astro/julian_day.h"
#include "catalog/notes_file.h"
#include "lookup/identify_window.h"
#include "lookup/jupiter_moons.h"
#include "pm/gpi/bmp_file.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::lookup {

// ---- Photo viewer ----

namespace {

std::optional<pm::RgbImage> open_photo_path(const std::optional<std::filesystem::path>& path,
                                            pm::MessageBoxes& messages) {
    const pm::BmpReadResult read = path ? pm::read_bmp(*path) : pm::BmpReadResult{pm::BmpError::cannot_open, {}};
    // A read without error but with an image of zero width also counts as a failure: it falls
    // through and, not being cannot_open, gets message 248.
    if (read.error == pm::BmpError::none && read.image.width > 0) return read.image;
    messages.show_message(0, read.error == pm::BmpError::cannot_open ? msg_photo_unopenable : msg_photo_unreadable,
                          pm::MB_MOVEABLE_CANCEL, true);
    return std::nullopt;
}

bool run_viewer(pm::DialogRunner& dialogs, pm::WindowId owner, std::optional<pm::RgbImage> picture,
                std::string_view title) {
    if (!picture) return false;
    // The layout has to be made first, since the next line moves the picture away and its width
    // and height could no longer be relied on.
    const pm::DialogTemplate layout = resources::photo_viewer_dialog(picture->width, picture->height);
    PhotoViewer viewer(std::move(*picture), std::string(title));
    dialogs.run_modal(layout, viewer, owner);
    return true;
}

}  // namespace

std::optional<pm::RgbImage> open_photo(const pm::FileSearch& files, std::string_view file_name,
                                       pm::MessageBoxes& messages) {
    return open_photo_path(files.find(file_name), messages);
}

pm::RgbImage scale_picture(const pm::RgbImage& picture, int width, int height) {
    if (picture.width == width && picture.height == height) return picture;
    pm::RgbImage out(width, height);
    if (out.width == 0 || picture.width == 0) return out;
    for (int y = 0; y < out.height; ++y) {
        const int sy = static_cast<int>(static_cast<long long>(y) * picture.height / out.height);
        for (int x = 0; x < out.width; ++x) {
            const int sx = static_cast<int>(static_cast<long long>(x) * picture.width / out.width);
            out.at(x, y) = picture.at(sx, sy);
        }
    }
    return out;
}

PhotoViewer::PhotoViewer(pm::RgbImage picture, std::string title)
    : picture_(std::move(picture)), title_(std::move(title)) {}

void PhotoViewer::init(pm::Dialog& dialog) {
    dialog.set_title(title_);
    dialog.set_item_image(resources::id_photo_picture, picture_);
}

void PhotoViewer::command(pm::Dialog& dialog, int id) {
    if (id == pm::DID_CANCEL) dialog.dismiss(pm::DID_CANCEL);
}

void PhotoViewer::resized(pm::Dialog& dialog, int id, int width, int height) {
    if (id != resources::id_photo_picture || width <= 0 || height <= 0) return;
    // Scaling starts from the full picture each time, not from the last scaled one, so shrinking
    // the window and growing it again loses no detail.
    dialog.set_item_image(id, scale_picture(picture_, width, height));
}

bool run_photo_viewer(pm::DialogRunner& dialogs, pm::WindowId owner, const pm::FileSearch& files,
                      std::string_view file_name, std::string_view title, pm::MessageBoxes& messages) {
    return run_viewer(dialogs, owner, open_photo(files, file_name, messages), title);
}

bool run_photo_viewer_file(pm::DialogRunner& dialogs, pm::WindowId owner, const std::filesystem::path& path,
                           std::string_view title, pm::MessageBoxes& messages) {
    return run_viewer(dialogs, owner, open_photo_path(path, messages), title);
}

// ---- Notes list ----

NotesWindow::NotesWindow(const pm::FileSearch& files, std::string file_name)
    : files_(files), file_name_(std::move(file_name)) {}

void NotesWindow::init(pm::Dialog& dialog) {
    if (!pm::equal_ignoring_case(file_name_, "README.TXT")) dialog.set_title("Object Notes - File name: " + file_name_);
    dialog.list_clear(resources::id_notes_list);
    if (const std::optional<std::vector<std::string>> lines = catalog::read_notes_file(files_, file_name_))
        for (const std::string& line : *lines) dialog.list_insert(resources::id_notes_list, line);
}

void NotesWindow::command(pm::Dialog& dialog, int id) {
    if (id == pm::DID_CANCEL || id == pm::DID_OK) dialog.dismiss(id);
}

void NotesWindow::control(pm::Dialog& dialog, int id, pm::ControlEvent event) {
    if (id == resources::id_notes_list && event == pm::ControlEvent::entered) dialog.dismiss(pm::DID_OK);
}

// ---- Jupiter's satellites ----

int moon_column(int width, double x_radii) { return width / 2 - static_cast<int>(3.0 * x_radii); }

// The column must come from moon_column with the same width. In a width of 400 the centre is 200:
// X = 1.5 gives column 196, 4 pels away, and can pass; X = 1.7 gives 195, 5 pels away, and does
// not.
bool moon_drawn_exclusive_or(int width, double u_deg, int column) {
    return u_deg > 90.0 && u_deg < 270.0 && std::abs(column - width / 2) < 5;
}

// Coordinates grow upward, so `top` is larger than `bottom`. Jupiter's bar is painted before the
// satellites because some of them are mixed with the pels already there.
pm::Bitmap paint_jupiter_moons(int width, int height, pm::ColourIndex background, int year, int month, int day) {
    pm::Bitmap bitmap(width, height, background);
    pm::PresentationSpace ps(bitmap);
    const pm::ColourIndex text = text_colour_on(background);
    const pm::FontMetrics m = ps.font_metrics();
    const int w = m.average_char_width;
    const int f = m.max_baseline_extent;
    const int top = height - 60;
    const int bottom = 60;
    // The height between two margins of 60 pels is divided with rounding down: a height of 500
    // gives a pitch of 29, and the 3 pels over fall to the last row. The 13 here, the 12 in the
    // loops and the 2 k of the hours are written out and must stay in step with
    // jupiter_moons_table.
    const int p = (height - 120) / 13;
    const int left = 8 * w + 36;
    const int right = width - (8 * w + 36);
    const int jupiter = width / 2;
    ps.set_line_type(pm::LINETYPE_SOLID);

    // Jupiter: a brown bar six pels wide from the top to the bottom, outlined in yellow.
    ps.set_colour(pm::CLR_BROWN);
    ps.move({jupiter - 3, bottom});
    ps.box(pm::DRO_FILL, {jupiter + 2, top});
    ps.set_colour(pm::CLR_YELLOW);
    ps.move({jupiter - 3, bottom});
    ps.box(pm::DRO_OUTLINE, {jupiter + 2, top});

    // The frame, the row boundaries and the hours.
    ps.set_colour(text);
    ps.move({left, bottom});
    ps.box(pm::DRO_OUTLINE, {width - w, top});
    for (int k = 1; k <= 12; ++k) {
        ps.move({left, top - k * p});
        ps.line({width - w, top - k * p});
    }
    for (int k = 0; k <= 12; ++k) {
        char hours[8];
        std::snprintf(hours, sizeof hours, "%i", 2 * k);
        // In the row of that hour, a quarter pitch above its lower boundary.
        ps.char_string_at({left + w / 2, top - (k + 1) * p + p / 4}, hours);
    }
    const int above = top + f / 2;
    ps.char_string_at({jupiter - ps.text_width("South") / 2, above}, "South");
    ps.char_string_at({jupiter - ps.text_width("North") / 2, bottom - f}, "North");
    ps.char_string_at({left, above}, "West");
    ps.char_string_at({right - 4 * w, above}, "East");
    ps.char_string_at({left + w / 2, above + f}, "UT");
    ps.char_string_at({right, above + f}, "Conjunction");

    // The legend at the top left, one row per satellite.
    const pm::ColourIndex colours[] = {pm::CLR_PINK, pm::CLR_GREEN, pm::CLR_CYAN, pm::CLR_PALEGRAY};
    // Moons 0 to 3 get a dot, a cross, a circle with a cross and a circle. The mix mode is the
    // caller's, and the satellite's colour stays set afterwards, so text drawn next needs its own
    // set_colour.
    auto draw_symbol = [&](int moon, int x, int y) {
        ps.set_colour(colours[moon]);
        if (moon == 0 || moon == 2 || moon == 3) {
            ps.set_marker(moon == 0 ? pm::MARKSYM_DOT : pm::MARKSYM_SMALLCIRCLE);
            ps.marker({x, y});
        }
        if (moon == 1 || moon == 2) {
            ps.move({x - 2, y});
            ps.line({x + 2, y});
            ps.move({x, y - 2});
            ps.line({x, y + 2});
        }
    };
    for (int moon = 0; moon < jupiter_moon_count; ++moon) {
        // From the top of the drawing area down, left of the diagram.
        const int y = top - (moon + 1) * f + m.max_descender;
        ps.set_mix(pm::FM_OVERPAINT);
        draw_symbol(moon, 15, y + f / 3);
        ps.set_colour(text);
        ps.char_string_at({25, y}, jupiter_moon_name(moon));
    }

    // The satellites of every row, and the row labels.
    const std::vector<JupiterMoonsRow> rows = jupiter_moons_table(year, month, day);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The middle of row r: with top 440 and pitch 29, row 2 lies at 440 - 14 - 58 = 368.
        const int y = top - p / 2 - p * static_cast<int>(r);
        for (int moon = 0; moon < jupiter_moon_count; ++moon) {
            const double u = rows[r].positions.u_deg[static_cast<std::size_t>(moon)];
            const int x = moon_column(width, rows[r].positions.x_radii[static_cast<std::size_t>(moon)]);
            // Exclusive-or combines the symbol with the pels of the bar instead of replacing them.
            // The mode is chosen anew for each symbol, since the one before may have used the
            // other.
            ps.set_mix(moon_drawn_exclusive_or(width, u, x) ? pm::FM_XOR : pm::FM_OVERPAINT);
            draw_symbol(moon, x, y);
        }
        // The last satellite may have left exclusive-or and its own colour set; both are put back
        // before the label.
        ps.set_mix(pm::FM_OVERPAINT);
        ps.set_colour(text);
        ps.char_string_at({width - 9 * w, y + p / 4}, rows[r].label);
    }
    return bitmap;
}

JupiterMoonsWindow::JupiterMoonsWindow(double chart_jd, pm::ColourIndex background, std::function<void(int)> help)
    : chart_jd_(chart_jd), background_(background), help_(std::move(help)) {}

void JupiterMoonsWindow::init(pm::Dialog& dialog) {
    dialog.set_title(jupiter_moons_title(chart_jd_));
    paint(dialog);
}

void JupiterMoonsWindow::paint(pm::Dialog& dialog) {
    // Only the calendar date is used, so chart instants at 3 h and 21 h UT of one day give the
    // same diagram.
    const astro::DateTime d = astro::date_from_julian_day(chart_jd_);
    dialog.set_item_bitmap(resources::id_moons_picture,
                           paint_jupiter_moons(width_, height_, background_, static_cast<int>(d.year),
                                               static_cast<int>(d.month), static_cast<int>(d.day)));
}

void JupiterMoonsWindow::command(pm::Dialog& dialog, int id) {
    // An empty help_ is tested for because calling an empty std::function throws. The panel is
    // requested before the dialog is dismissed.
    if (id == resources::lookup_help_button && help_) help_(541);
    dialog.dismiss(id);  // either button ends the dialog
}

void JupiterMoonsWindow::resized(pm::Dialog& dialog, int id, int width, int height) {
    if (id != resources::id_moons_picture || width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    paint(dialog);
}

}  // namespace vespra::lookup
