// The small lookup windows: the photo viewer (dialog 166), the notes list (dialog 168)
// and Jupiter's satellites (dialog 541) with its diagram.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "pm/dos/file_search.h"
#include "pm/gpi/bitmap.h"
#include "pm/gpi/colour.h"
#include "pm/gpi/rgb_image.h"
#include "pm/win/dialog.h"
#include "pm/win/message_box.h"
#include "resources/dialogs_lookup.h"

namespace vespra::lookup {

inline constexpr int msg_photo_unopenable = 246;
inline constexpr int msg_photo_unreadable = 248;

// ---- Photo viewer ----

// The photo `file_name` (found through the search): a single bitmap or the first of a
// bitmap array, old or extended header. A file that cannot be opened shows message 246,
// one that is not a bitmap or is cut short message 248 (owner the desktop, style 0x4006,
// error tone); nothing is returned then.
std::optional<pm::RgbImage> open_photo(const pm::FileSearch& files, std::string_view file_name,
                                       pm::MessageBoxes& messages);

// The picture scaled into a w x h area (nearest pel: lines and columns are dropped when
// shrinking, repeated when growing).
pm::RgbImage scale_picture(const pm::RgbImage& picture, int width, int height);

// Dialog 166 on a picture already read: titled `title`, the picture scaled into the
// window's picture area whenever it changes size. It has no buttons; Esc closes it.
class PhotoViewer final : public pm::DialogLogic {
public:
    PhotoViewer(pm::RgbImage picture, std::string title);
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void resized(pm::Dialog& dialog, int id, int width, int height) override;

private:
    pm::RgbImage picture_;
    std::string title_;
};

// The same for a photo file given by its path.
bool run_photo_viewer_file(pm::DialogRunner& dialogs, pm::WindowId owner, const std::filesystem::path& path,
                           std::string_view title, pm::MessageBoxes& messages);

// Reads the photo and runs the viewer modally: the picture area of w by h pels (the
// window comes out 8 by 28 pels larger with its frame). False when it could not be read
// (the message was shown).
bool run_photo_viewer(pm::DialogRunner& dialogs, pm::WindowId owner, const pm::FileSearch& files,
                      std::string_view file_name, std::string_view title, pm::MessageBoxes& messages);

// ---- Notes list ----

// Dialog 168 on a notes file: titled "Object Notes - File name: <name>" unless it is
// README.TXT, the lines as the notes reader gives them (comments skipped, one level of
// includes, each followed by an empty line); an unreadable file leaves the list empty. A
// double click on a line or Cancel closes it.
class NotesWindow final : public pm::DialogLogic {
public:
    NotesWindow(const pm::FileSearch& files, std::string file_name);
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;

private:
    const pm::FileSearch& files_;
    std::string file_name_;
};

// ---- Jupiter's satellites ----

// The pel column of a satellite X Jupiter radii west of the planet: W/2 - 3 X (truncated).
int moon_column(int width, double x_radii);
// True when the satellite is drawn in exclusive-or: behind or in front of Jupiter's disc
// (90 < u < 270 degrees) and less than 5 pels from Jupiter's column.
bool moon_drawn_exclusive_or(int width, double u_deg, int column);

// The diagram of the satellites for the calendar date (0 h UT to 24 h) in a w x h area:
// background in `background`, text in the identification window's text colour.
pm::Bitmap paint_jupiter_moons(int width, int height, pm::ColourIndex background, int year, int month, int day);

// Dialog 541 for the chart's Julian day (UT): the title with the date, the diagram
// redrawn on every size change; Dismiss ends it, Help shows its panel.
class JupiterMoonsWindow final : public pm::DialogLogic {
public:
    JupiterMoonsWindow(double chart_jd, pm::ColourIndex background, std::function<void(int panel)> help);
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void resized(pm::Dialog& dialog, int id, int width, int height) override;

private:
    void paint(pm::Dialog& dialog);
    double chart_jd_;
    pm::ColourIndex background_;
    std::function<void(int)> help_;
    int width_ = resources::moons_picture_width;
    int height_ = resources::moons_picture_height;
};

}  // namespace vespra::lookup
