// The presentation space: the drawing state and the drawing operations of one target
// Bitmap. Coordinates are pels, origin bottom-left, y upwards; real coordinates are
// rounded half away from zero. Everything drawn is clipped to the bitmap, so any 32-bit
// coordinate is safe (a point at (32767, 0) or (-100000, 5) draws what falls inside).
//
// Colours are the program's colour indices (colour.h); an invalid index is refused by
// set_colour / set_background_colour (they return false and keep the old colour).
// Mixes act per pel and each pel of one figure is mixed once, so a figure drawn twice
// with FM_XOR or FM_INVERT leaves the bitmap as it was.
//
// Threads: a presentation space belongs to one thread at a time. When another thread
// reads the bitmap while this one draws (the paint of the chart window during a plot),
// give both the same mutex with set_bitmap_mutex: every operation holds it while it
// writes pels.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "pm/gpi/bitmap.h"
#include "pm/gpi/colour.h"
#include "pm/gpi/drawing_types.h"
#include "pm/gpi/font.h"
#include "pm/gpi/raster.h"
#include "pm/gpi/vector_device.h"

namespace vespra::pm {

// Logical font id of the default font (Helv 10 points, normal).
inline constexpr int LCID_DEFAULT = 0;

class PresentationSpace {
public:
    // Draws into `target`, which must outlive the presentation space (or be replaced
    // with select_bitmap first). The state starts at its defaults: colour CLR_NEUTRAL,
    // background colour CLR_BACKGROUND, FM_OVERPAINT, BM_LEAVEALONE, LINETYPE_DEFAULT,
    // MARKSYM_CROSS, arc parameters {1, 1, 0, 0}, current position (0, 0), character set
    // LCID_DEFAULT, no path.
    explicit PresentationSpace(Bitmap& target);

    Bitmap& bitmap() { return *target_; }
    const Bitmap& bitmap() const { return *target_; }
    // Draws into another bitmap from now on; the drawing state is kept.
    void select_bitmap(Bitmap& target) { target_ = &target; }
    // Mutex held while pels are written (nullptr: none).
    void set_bitmap_mutex(std::mutex* mutex) { mutex_ = mutex; }
    // The lock given by set_bitmap_mutex (nullptr when none), for code that writes the
    // bitmap's pels itself.
    std::mutex* bitmap_mutex() const { return mutex_; }
    // Also records every figure drawn from now on into `device` (nullptr: stop). `ground`
    // is the colour the exclusive-or and inverting mixes are resolved against (the chart's
    // sky); with `inverted` every colour is recorded as its inverse (a dark sky prints
    // light). The device must outlive its use.
    void set_vector_device(VectorDevice* device, ColourIndex ground = CLR_BLACK, bool inverted = false);

    // Holds the bitmap mutex over a run of drawing operations (a block of catalogue
    // records), which then do not take it one by one. Another thread that reads the
    // bitmap waits for the run: keep runs short, and release the hold before asking for a
    // repaint. hold_bitmap while held, and release_bitmap while not, do nothing.
    void hold_bitmap() {
        if (held_) return;
        if (mutex_ != nullptr) mutex_->lock();
        held_ = true;
    }
    void release_bitmap() {
        if (!held_) return;
        held_ = false;
        if (mutex_ != nullptr) mutex_->unlock();
    }
    bool bitmap_held() const { return held_; }

    // --- State -----------------------------------------------------------------------
    bool set_colour(ColourIndex colour);             // lines, areas, markers, text
    ColourIndex colour() const { return colour_; }
    bool set_background_colour(ColourIndex colour);  // text cells, gaps of broken lines
    ColourIndex background_colour() const { return background_colour_; }
    void set_mix(Mix mix) { mix_ = mix; }
    Mix mix() const { return mix_; }
    void set_background_mix(BackgroundMix mix) { background_mix_ = mix; }
    BackgroundMix background_mix() const { return background_mix_; }
    void set_line_type(LineType type) { line_type_ = type; }
    LineType line_type() const { return line_type_; }
    void set_marker(MarkerSymbol symbol) { marker_ = symbol; }
    MarkerSymbol marker_symbol() const { return marker_; }
    void set_arc_params(ArcParams params) { arc_params_ = params; }
    ArcParams arc_params() const { return arc_params_; }
    Point current_position() const { return position_; }

    // --- Lines -----------------------------------------------------------------------
    // Sets the current position (restarts the line-type pattern; draws nothing).
    void move(Point to);
    // Line from the current position to `to`, both ends included, except where another
    // line of the same chain already drew the pel: the first pel when the line continues
    // the previous line from its end, the last when a chain comes back to its first pel
    // (so that joints are mixed once). The current position becomes `to`.
    void line(Point to);
    // Lines from the current position through every point in turn.
    void poly_line(std::span<const Point> points);

    // Box with corners at the current position and `corner` (both inclusive): DRO_OUTLINE
    // the border pels in the line type, DRO_FILL / DRO_OUTLINEFILL every pel of the box.
    // The current position is unchanged.
    void box(ArcControl control, Point corner);

    // --- Arcs (arc parameters and a 16.16 multiplier) ------------------------------------
    // The full ellipse of the arc parameters times `multiplier`, centred on the current
    // position (unchanged). A pel belongs to the figure when its distance from the centre
    // exceeds the ellipse's radius in its direction by at most half a pel (a circle of
    // radius r covers x² + y² <= r² + r and reaches r pels from the centre on the axes);
    // the outline is every pel of the figure with a 4-neighbour outside it, and a broken
    // line type counts its pattern along the outline counter-clockwise from the point at
    // angle 0. A degenerate ellipse (P Q - R S = 0) is drawn as the segment it collapses
    // to. One colour serves outline and interior, so DRO_OUTLINEFILL draws the figure of
    // DRO_FILL.
    void full_arc(ArcControl control, Fixed multiplier);
    // A straight line from the current position to the arc point at `start_deg`, then the
    // arc from `start_deg` through `sweep_deg` (degrees, counter-clockwise positive, of
    // the unit circle before the arc parameters apply) around `centre`; the current
    // position becomes the arc's end point. Arc points are rounded half away from zero.
    // With sweep 0 it is a line to the start point. Draws in the line type; inside a path
    // it adds the same lines to the path.
    void partial_arc(Point centre, Fixed multiplier, double start_deg, double sweep_deg);
    // The closed figure of partial_arc (the line from the current position, the arc and
    // the line back to the position the figure started from), outlined, filled or both
    // (a pie when the current position is the centre); the current position becomes the
    // arc's end point.
    void partial_arc(Point centre, Fixed multiplier, double start_deg, double sweep_deg,
                     ArcControl control);

    // --- Markers and pels ------------------------------------------------------------
    // The current marker symbol centred on `at` (a marker's pels are mixed once); the
    // current position becomes `at`.
    void marker(Point at);
    // One pel in the current colour and mix (the current position is unchanged).
    void set_pel(Point at);
    // Colour index of the pel at `at` (colour_of_pel); nullopt outside the bitmap.
    std::optional<ColourIndex> query_pel(Point at) const;

    // --- Paths -----------------------------------------------------------------------
    // Between begin_path and end_path, move, line, poly_line, partial_arc, box and
    // full_arc add figures to the path instead of drawing (a move starts a new figure);
    // markers, pels and text are drawn at once. begin_path discards an unfinished path.
    void begin_path();
    // Closes the current figure of the path being defined (a line back to its start).
    void close_figure();
    void end_path();
    bool path_open() const { return path_open_; }
    // Fills the finished path with the non-zero winding rule (every figure closed); the
    // fill covers the interior and the boundary pels, each mixed once. The path is then
    // discarded. Nothing happens without a finished path.
    void fill_path();
    // Draws the figures of the finished path as lines in the line type (closed figures
    // closed), then discards the path.
    void stroke_path();

    // --- Text ------------------------------------------------------------------------
    // Makes logical font `lcid` (1..254) from the program's fonts; false when the face
    // or size is not available or the id is out of range (an existing font of that id is
    // then kept). The default font LCID_DEFAULT always exists (it may have no glyphs when
    // no font file can be read).
    bool create_logical_font(int lcid, const FontAttributes& attributes);
    bool delete_logical_font(int lcid);
    // Selects the font for text and metrics; false (selection unchanged) for an id that
    // has no font.
    bool set_char_set(int lcid);
    int char_set() const { return char_set_; }
    // Metrics of the selected font.
    FontMetrics font_metrics() const;
    // Width in pels of a code page 850 text in the selected font.
    int text_width(std::string_view cp850_text) const;
    // The pels a code page 850 text in the selected font would ink when drawn at `at`:
    // the bounding rectangle of its glyphs (inclusive corners); nothing for a text without
    // ink or without a selected font.
    std::optional<Rect> text_box(Point at, std::string_view cp850_text) const;
    // Draws a code page 850 text with its baseline starting at `at` (letters stand on the
    // pel row at.y, descenders go below it) in the current colour and mix; with BM_OVERPAINT / BM_XOR the text's cell (advance width x line height,
    // from the max descender below the baseline) is first drawn in the background colour.
    // The current position becomes the end of the text's baseline.
    void char_string_at(Point at, std::string_view cp850_text);
    // The same at the current position.
    void char_string(std::string_view cp850_text);

    // --- Bit-block copies ---------------------------------------------------------------
    // Copies `source_rect` of `source` (inclusive corners, clipped to the source) onto
    // `target_rect` of this space's bitmap (inclusive corners, clipped to it), stretched
    // or shrunk by dropping or repeating pels and lines when the sizes differ.
    // ROP_SRCCOPY copies the pels; ROP_NOTSRCCOPY writes the inverse colour of each.
    // `source` may be this space's own bitmap.
    void bit_blt(const Bitmap& source, Rect source_rect, Rect target_rect, BlitOperation operation);
    // Unstretched copy of the whole `source` with its bottom-left pel at `at`.
    void bit_blt(const Bitmap& source, Point at, BlitOperation operation);

private:
    struct Figure {
        std::vector<Point> points;
        bool closed = false;
    };
    class PelWriter;

    void add_path_point(Point p, bool new_figure);
    // Pels of one line in the line type, continuing the pattern; skip_first / skip_last
    // leave out an end pel that another line of the same figure draws.
    void draw_line_pels(Point from, Point to, bool skip_first, bool skip_last);
    // Lines through the points (and back to the first when `closed`), joints drawn once.
    void stroke_figure(std::span<const Point> points, bool closed);
    // Fills the figures (non-zero winding, boundary included), each pel mixed once.
    void fill_figures(std::span<const std::vector<Point>> figures);
    std::vector<Point> arc_points(Point centre, Fixed multiplier, double start_deg, double sweep_deg) const;
    // The pels of a small ellipse figure relative to its centre: the fill's row spans and
    // the outline, in the order add_ellipse gives it and sorted by angle (for patterns).
    struct EllipseShape {
        struct Span {
            std::int32_t dy, x0, x1;
        };
        std::vector<Span> fill;
        std::vector<Point> outline;
        std::vector<Point> outline_by_angle;
    };
    const EllipseShape& ellipse_shape(const raster::Ellipse& ellipse);
    static std::vector<std::pair<double, Point>> outline_by_angle(const raster::Ellipse& ellipse,
                                                                  const std::vector<Point>& outline, Point centre);
    void reset_line_chain();
    const Font* selected_font() const;
    // The colour a figure in `colour` and `mix` shows over the ground; nullopt when the
    // mix leaves the pels alone.
    std::optional<Rgb> vector_rgb(ColourIndex colour, Mix mix) const;

    Bitmap* target_;
    std::mutex* mutex_ = nullptr;
    bool held_ = false;  // hold_bitmap holds mutex_
    VectorDevice* vector_ = nullptr;
    Pel vector_ground_ = 0;
    bool vector_inverted_ = false;
    ColourIndex colour_ = CLR_NEUTRAL;
    ColourIndex background_colour_ = CLR_BACKGROUND;
    Mix mix_ = FM_OVERPAINT;
    BackgroundMix background_mix_ = BM_LEAVEALONE;
    LineType line_type_ = LINETYPE_DEFAULT;
    MarkerSymbol marker_ = MARKSYM_CROSS;
    ArcParams arc_params_;
    Point position_;
    // Pels along the current chain of connected lines (line-type phase); -1 after a move.
    long pattern_step_ = 0;
    bool position_drawn_ = false;  // the pel at position_ ends the previous line
    Point chain_start_;            // first pel of the current chain of lines
    int char_set_ = LCID_DEFAULT;
    std::map<int, std::shared_ptr<const Font>> fonts_;
    // Shapes of the small ellipses drawn so far (star discs, deep-sky outlines), by their
    // matrix; at most max_remembered_ellipses, forgotten all at once when full.
    static constexpr std::int64_t max_remembered_ellipse_reach = 64;
    static constexpr std::size_t max_remembered_ellipses = 512;
    std::map<std::array<std::uint64_t, 4>, EllipseShape> ellipse_shapes_;
    bool path_open_ = false;
    bool path_ready_ = false;
    std::vector<Figure> path_;
};

}  // namespace vespra::pm
