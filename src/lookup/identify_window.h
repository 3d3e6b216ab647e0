// The identification window (dialog 160 "Identify objects "): one object's information
// text, or the nothing-found page, painted into the window's picture area in the
// background colour, with the buttons Find More, Cancel, Controls, Photo, Notes, Edit
// Notes, Text and Help. The presenter runs the window once for every object the
// identification passes accept.
#pragma once

#include <functional>
#include <string>

#include "lookup/identify.h"
#include "lookup/object_material.h"
#include "pm/dos/file_search.h"
#include "pm/gpi/bitmap.h"
#include "pm/gpi/colour.h"
#include "pm/win/dialog.h"
#include "resources/dialogs_lookup.h"

namespace vespra::lookup {

using resources::id_controls;
using resources::id_edit_notes;
using resources::id_find_more;
using resources::id_identify_picture;
using resources::id_notes;
using resources::id_photo;
using resources::id_text;
using resources::identify_picture_height;
using resources::identify_picture_width;
inline constexpr int id_identify_cancel = pm::DID_CANCEL;
// The window's result when it was left with Controls.
inline constexpr int result_controls = id_controls;

// The text colour on a background colour: black on the light colours (blue, red, pink,
// green, cyan, yellow, pale grey, white), else white.
pm::ColourIndex text_colour_on(pm::ColourIndex background);

// What the painter shows besides the text.
struct IdentifyPage {
    SearchRequest request;
    const ObjectInformation* object = nullptr;  // nullptr or kind nothing: the nothing-found page
    bool skip_solar_system = false;
    bool skip_stars = false;
    bool skip_deep_sky = false;
};

// Paints the page into a bitmap of the picture area's size: filled with the background
// colour, the rows one pitch p = (H - F - 114) / 17 apart from y = H - p - 24 down
// (F the font's line height), the pointer line at (10, 108).
pm::Bitmap paint_identify_page(int width, int height, pm::ColourIndex background, const IdentifyPage& page);

// The identification window's logic for one object.
class IdentifyWindow final : public pm::DialogLogic {
public:
    IdentifyWindow(const IdentifyPage& page, pm::ColourIndex background, std::string& search_radius_text,
                   const pm::FileSearch& files, ObjectMaterial& material);
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void resized(pm::Dialog& dialog, int id, int width, int height) override;

private:
    void paint(pm::Dialog& dialog);
    IdentifyPage page_;
    pm::ColourIndex background_;
    std::string& search_radius_text_;
    const pm::FileSearch& files_;
    ObjectMaterial& material_;
    int width_ = identify_picture_width;
    int height_ = identify_picture_height;
};

// The presenter of the desktop program: runs dialog 160 modally for every object and the
// nothing-found page; `set_title` shows string 421 while the catalogues are searched and
// puts the previous title back afterwards.
class DialogIdentifyPresenter final : public IdentifyPresenter {
public:
    DialogIdentifyPresenter(pm::DialogRunner& dialogs, pm::WindowId owner, const pm::DialogTemplate& layout,
                            const IdentifySettings& settings, pm::ColourIndex background,
                            std::string& search_radius_text, const pm::FileSearch& files, ObjectMaterial& material,
                            std::function<void(bool searching)> title);
    IdentifyAnswer show(const SearchRequest& request, const ObjectInformation& object) override;
    void searching(bool on) override;

private:
    pm::DialogRunner& dialogs_;
    pm::WindowId owner_;
    const pm::DialogTemplate& layout_;
    const IdentifySettings& settings_;
    pm::ColourIndex background_;
    std::string& search_radius_text_;
    const pm::FileSearch& files_;
    ObjectMaterial& material_;
    std::function<void(bool)> title_;
    bool searching_ = false;
};

}  // namespace vespra::lookup
