/*
 * Shows one found object, or the nothing-found page, in a modal window and turns the way it was
 * left into an answer for the search. The presenter builds a fresh page and window for each call,
 * runs it, and maps the dialog result to Find More, Controls or Cancel. The window decides on
 * opening which buttons apply, paints the page into a bitmap, and repaints it whenever the picture
 * area changes size. Photo, notes, text and help requests are passed on to the object material and
 * leave the window open.
 */
#include "lookup/identify_window.h"

#include <cstdio>

#include "astro/constants.h"
#include "catalog/companion_files.h"
#include "catalog/notes_file.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::lookup {

namespace {

constexpr const char* nothing_found_lines[] = {
    "*** No (more) objects found ***",
    "No objects found within current search-radius.",
    "Move pointer to other location and try again, ",
    "or plot a smaller sky region with this as its center.",
};

int row_x(int row) {
    if (row == 5 || row == 6) return 40;
    if (row == 15) return 20;
    return 10;
}

}  // namespace

pm::ColourIndex text_colour_on(pm::ColourIndex background) {
    switch (background) {
    case pm::CLR_BLUE:
    case pm::CLR_RED:
    case pm::CLR_PINK:
    case pm::CLR_GREEN:
    case pm::CLR_CYAN:
    case pm::CLR_YELLOW:
    case pm::CLR_PALEGRAY:
    case pm::CLR_WHITE: return pm::CLR_BLACK;
    default: return pm::CLR_WHITE;
    }
}

pm::Bitmap paint_identify_page(int width, int height, pm::ColourIndex background, const IdentifyPage& page) {
    pm::Bitmap bitmap(width, height, background);
    pm::PresentationSpace ps(bitmap);
    ps.set_colour(text_colour_on(background));
    const int f = ps.font_metrics().max_baseline_extent;
    // Integer division, so the pitch is rounded down and leftover pixels stay at the bottom. With
    // a height of 500 and a line height of 16, p is 370 / 17 = 21, and the first row stands at 500
    // - 21 - 24 = 455.
    const int p = (height - f - 114) / 17;
    const bool found = page.object != nullptr && page.object->kind != FoundKind::nothing;
    if (found) {
        int y = height - p - 24;
        // Rows count from 1. The step down is part of the loop header, so an empty row keeps its
        // blank place and the later rows do not move up.
        for (int row = 1; row <= information_row_count; ++row, y -= p) {
            const std::string& text = page.object->rows[static_cast<std::size_t>(row)];
            if (!text.empty()) ps.char_string_at(pm::Point{row_x(row), y}, text);
        }
    } else {
        int y = height - 5 * p - 24;
        ps.char_string_at(pm::Point{70, y}, nothing_found_lines[0]);
        y -= 2 * p;
        ps.char_string_at(pm::Point{10, y}, nothing_found_lines[1]);
        y -= 2 * p;
        ps.char_string_at(pm::Point{10, y}, nothing_found_lines[2]);
        y -= p;
        ps.char_string_at(pm::Point{10, y}, nothing_found_lines[3]);
        y -= p;  // two pitches below for the first skip line, then one apart
        const bool skips[] = {page.skip_solar_system, page.skip_stars, page.skip_deep_sky};
        const char* const skip_lines[] = {">>> Planets, Sun, Moon have been skipped.", ">>> Stars have been skipped.",
                                          ">>> Deep-sky Objects have been skipped."};
        for (int i = 0; i < 3; ++i) {
            // Leaving before y changes closes the gap: if only the stars were skipped, their line
            // takes the first place.
            if (!skips[i]) continue;
            y -= p;
            ps.char_string_at(pm::Point{10, y}, skip_lines[i]);
        }
    }
    char pointer[128];
    // Pi radians are 12 hours, hence the factor for the right ascension. The position is the
    // request's own, at the chart epoch, not the J2000 one used for comparing. Byte F8 is the
    // degree sign in the code pages 437 and 850, so the string must not be treated as UTF-8.
    std::snprintf(pointer, sizeof pointer, "Pointer: R.A: %.2f h, Dec: %.2f\xF8, Radius: %.2f\xF8",
                  page.request.ra_rad * 12.0 / astro::pi, page.request.dec_rad * astro::radians_to_degrees,
                  page.request.radius_rad * astro::radians_to_degrees);
    ps.char_string_at(pm::Point{10, 108}, pointer);
    return bitmap;
}

// The page is copied, but the object it points to is not. That object, the radius text, the file
// search and the material must all outlive the window.
IdentifyWindow::IdentifyWindow(const IdentifyPage& page, pm::ColourIndex background, std::string& search_radius_text,
                               const pm::FileSearch& files, ObjectMaterial& material)
    : page_(page), background_(background), search_radius_text_(search_radius_text), files_(files),
      material_(material) {}

void IdentifyWindow::init(pm::Dialog& dialog) {
    // Writes to the caller's string, so opening any page, the nothing-found one included, replaces
    // the stored radius text with the radius in use.
    search_radius_text_ = search_radius_text_of(page_.request.radius_rad);
    dialog.set_title("Identify objects, search-radius: " + search_radius_text_);
    const ObjectInformation* object = page_.object;
    const bool found = object != nullptr && object->kind != FoundKind::nothing;
    // Everything that depends on the object starts hidden, because the nothing-found page and
    // objects without a key skip the block below.
    dialog.show_item(id_notes, false);
    dialog.show_item(id_photo, false);
    dialog.show_item(id_text, false);
    dialog.enable_item(id_edit_notes, found);
    if (found && !object->key.empty()) {
        dialog.show_item(id_photo, catalog::photo_file_exists(files_, object->key));
        dialog.show_item(id_notes, catalog::notes_file_exists(files_, object->key));
        if (material_.help_available()) {
            // Solar-system objects get the Text button without a lookup; others need their key in
            // the reference list.
            const bool text = object->kind == FoundKind::solar_system ||
                              catalog::in_reference_list(object->reference_path, object->key);
            dialog.show_item(id_text, text);
        }
    }
    paint(dialog);
}

void IdentifyWindow::paint(pm::Dialog& dialog) {
    dialog.set_item_bitmap(id_identify_picture, paint_identify_page(width_, height_, background_, page_));
}

void IdentifyWindow::resized(pm::Dialog& dialog, int id, int width, int height) {
    // Sizes of zero or less are ignored and the last usable size is kept, so no bitmap without an
    // area is requested.
    if (id != id_identify_picture || width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    paint(dialog);
}

// Only Find More, Cancel and Controls dismiss the window, and the value they dismiss with is what
// the presenter's show() tests.
void IdentifyWindow::command(pm::Dialog& dialog, int id) {
    const ObjectInformation* object = page_.object;
    const std::string key = object != nullptr ? object->key : std::string();
    switch (id) {
    case id_find_more: dialog.dismiss(id_find_more); break;
    case id_identify_cancel: dialog.dismiss(id_identify_cancel); break;
    case id_controls:
        // The options are opened while this window is still up; the search ends only after that,
        // through the dismissal.
        material_.open_identify_options();
        dialog.dismiss(result_controls);
        break;
    case id_photo: {
        // The photo's title is the object's name (its first row without the heading).
        std::string title = object != nullptr ? object->rows[row_name] : std::string();
        // rfind with position 0 tests for a prefix only. "Name: Vega" becomes "Vega"; a row
        // without the heading is used whole, and an empty title falls back to the key.
        if (title.rfind("Name: ", 0) == 0) title = title.substr(6);
        material_.show_photo(catalog::photo_file_name(key), title.empty() ? key : title);
        break;
    }
    case id_notes: material_.show_notes(catalog::notes_file_name(key)); break;
    case id_edit_notes:
        if (!key.empty()) material_.edit_notes(catalog::notes_file_name(key));
        break;
    case id_text: material_.show_text(key); break;
    case resources::lookup_help_button: material_.show_help(160); break;
    default: break;
    }
}

DialogIdentifyPresenter::DialogIdentifyPresenter(pm::DialogRunner& dialogs, pm::WindowId owner,
                                                 const pm::DialogTemplate& layout, const IdentifySettings& settings,
                                                 pm::ColourIndex background, std::string& search_radius_text,
                                                 const pm::FileSearch& files, ObjectMaterial& material,
                                                 std::function<void(bool)> title)
    : dialogs_(dialogs), owner_(owner), layout_(layout), settings_(settings), background_(background),
      search_radius_text_(search_radius_text), files_(files), material_(material), title_(std::move(title)) {}

IdentifyAnswer DialogIdentifyPresenter::show(const SearchRequest& request, const ObjectInformation& object) {
    // The page takes the address of `object`, which is fine because run_modal returns before this
    // function does and the window is a local.
    IdentifyPage page{request, &object, settings_.skip_solar_system, settings_.skip_stars, settings_.skip_deep_sky};
    IdentifyWindow window(page, background_, search_radius_text_, files_, material_);
    // While the window is up the main window's title is the one before the search.
    if (searching_ && title_) title_(false);
    const int result = dialogs_.run_modal(layout_, window, owner_);
    // The catalogue pass goes on after the window closes, so the search title is put back. During
    // the solar-system pass and on the nothing-found page `searching_` is false and the title is
    // left alone.
    if (searching_ && title_) title_(true);
    if (result == id_find_more) return IdentifyAnswer::find_more;
    if (result == result_controls) return IdentifyAnswer::controls;
    // Every other result, however the dialog came to end, counts as Cancel.
    return IdentifyAnswer::cancel;
}

void DialogIdentifyPresenter::searching(bool on) {
    searching_ = on;
    if (title_) title_(on);
}

}  // namespace vespra::lookup
