/*
 * Draws chart primitives and page texts into a PDF or SVG document that cairo streams into a
 * string. Chart calls work in pels inside a saved, scaled and clipped state that enter_chart opens
 * on demand and leave_chart closes; page calls work in points outside it. Connected lines collect
 * in cairo's current path until something else is drawn, so the other drawing methods flush them
 * first. SVG texts bypass cairo: they gather in a string of their own that finish inserts before
 * the closing tag. Nothing may be drawn after finish, which destroys the drawing context.
 */
#include "pm/gpi/cairo/cairo_vector_device.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <numbers>

#include "pm/gpi/code_page_850.h"
#include "pm/gpi/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace vespra::pm {
namespace {

// cairo calls this whenever it has output ready, up to and including the finishing of the surface,
// so the string is complete only after that.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The dash runs of a line type in pels (on, off, ...); empty for solid lines.
std::vector<double> dashes_of(LineType type) {
    switch (type) {
        case LINETYPE_DOT: return {1, 2};
        case LINETYPE_SHORTDASH: return {4, 4};
        case LINETYPE_DASHDOT: return {6, 3, 1, 3};
        case LINETYPE_DOUBLEDOT: return {1, 2, 1, 5};
        case LINETYPE_LONGDASH: return {10, 4};
        case LINETYPE_DASHDOUBLEDOT: return {6, 2, 1, 2, 1, 2};
        case LINETYPE_ALTERNATE: return {1, 1};
        default: return {};
    }
}

// The DejaVu face that stands for each of the program's font faces.
const char* dejavu_face(const std::string& face) {
    // These are family names for cairo's own font selection and for the SVG font-family attribute;
    // faces not named here become the sans serif one.
    if (face == "Tms Rmn") return "DejaVu Serif";
    if (face == "Courier" || face == "System Monospaced") return "DejaVu Sans Mono";
    return "DejaVu Sans";
}

}  // namespace

CairoVectorDevice::CairoVectorDevice(VectorFormat format, PageSize page, std::string_view title) : format_(format) {
    if (format == VectorFormat::pdf) {
        // cairo keeps the address of bytes_ for as long as the surface lives, so the device must
        // not be moved or copied in that time.
        surface_ = cairo_pdf_surface_create_for_stream(append_bytes, &bytes_, page.width_pt, page.height_pt);
        // A string_view need not end in a zero byte, and cairo wants a C string.
        const std::string t(title);
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, t.c_str());
        cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "VESPRA");
    } else {
        surface_ = cairo_svg_surface_create_for_stream(append_bytes, &bytes_, page.width_pt, page.height_pt);
        cairo_svg_surface_set_document_unit(surface_, CAIRO_SVG_UNIT_PT);
    }
    cr_ = cairo_create(surface_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
}

CairoVectorDevice::~CairoVectorDevice() {
    // The context is null once finish has run. Without finish, destroying the surface completes
    // the document and can still call append_bytes; that works because members outlive the
    // destructor's body.
    if (cr_ != nullptr) cairo_destroy(cr_);
    if (surface_ != nullptr) cairo_surface_destroy(surface_);
}

cairo_font_face_t* CairoVectorDevice::face_of(const std::string& face_name, bool bold) {
    // cairo keeps faces and the fonts made from them in caches of its own beyond any one
    // document, so the FreeType faces and their library live for the process.
    static std::mutex lock;
    static FT_Library library = nullptr;
    static std::map<std::string, cairo_font_face_t*> faces;
    const std::string file = font_file_name(face_name, bold ? FATTR_SEL_BOLD : 0);
    const std::string key = file.empty() ? (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf") : file;
    // The lock guards the library handle and the map together, since devices on different threads
    // share both.
    std::lock_guard<std::mutex> guard(lock);
    if (const auto it = faces.find(key); it != faces.end()) return it->second;
    cairo_font_face_t* made = nullptr;
    if (library == nullptr && FT_Init_FreeType(&library) != 0) library = nullptr;
    FT_Face ft = nullptr;
    if (library != nullptr && FT_New_Face(library, (font_directory() / key).c_str(), 0, &ft) == 0) {
        made = cairo_ft_font_face_create_for_ft_face(ft, 0);
        if (cairo_font_face_status(made) != CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(made);
            FT_Done_Face(ft);
            made = nullptr;
        }
    }
    // A failure is stored as null too, so a missing font file is tried once per process and not at
    // each text. The map keeps its reference; callers must not destroy the face they get.
    faces[key] = made;
    return made;
}

void CairoVectorDevice::select_face(const std::string& face_name, bool bold) {
    // A null face means that the font file could not be used, and cairo then looks for a similar
    // family on the system.
    if (cairo_font_face_t* face = face_of(face_name, bold)) {
        cairo_set_font_face(cr_, face);
        return;
    }
    cairo_select_font_face(cr_, dejavu_face(face_name), CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
}

void CairoVectorDevice::set_chart_frame(int width_pels, int height_pels, double left_pt, double top_pt,
                                        double pt_per_pel) {
    // The open state carries the old frame's transform and clip, so it must be closed before the
    // fields change. The next chart call opens one with the new frame.
    leave_chart();
    chart_width_ = std::max(width_pels, 0);
    chart_height_ = std::max(height_pels, 0);
    left_pt_ = left_pt;
    top_pt_ = top_pt;
    pt_per_pel_ = pt_per_pel > 0.0 ? pt_per_pel : 1.0;
}

void CairoVectorDevice::enter_chart() {
    if (in_chart_) return;
    cairo_save(cr_);
    // Translating before scaling keeps the offsets in points. After both, one unit is one pel, and
    // y runs downwards from the chart's top edge.
    cairo_translate(cr_, left_pt_, top_pt_);
    cairo_scale(cr_, pt_per_pel_, pt_per_pel_);
    cairo_rectangle(cr_, 0, 0, chart_width_, chart_height_);
    cairo_clip(cr_);
    in_chart_ = true;
}

void CairoVectorDevice::leave_chart() {
    if (!in_chart_) return;
    // Pending lines must be stroked before the restore, while the pel scale and the clip still
    // apply; afterwards their width of 1 would mean a point.
    flush_lines();
    cairo_restore(cr_);
    in_chart_ = false;
}

void CairoVectorDevice::set_rgb(Rgb c) { cairo_set_source_rgb(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0); }

void CairoVectorDevice::flush_lines() {
    if (!lines_open_) return;
    lines_open_ = false;
    const std::vector<double> dashes = dashes_of(lines_type_);
    set_rgb(lines_colour_);
    cairo_set_line_width(cr_, 1.0);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    // Solid lines reach over their end pels like the raster line does.
    cairo_set_line_cap(cr_, dashes.empty() ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_BUTT);
    // The phase of 0.5 starts dashed lines half a pel into the first run: a dotted line begins
    // with 0.5 on, then 2 off, then 1 on.
    cairo_set_dash(cr_, dashes.data(), static_cast<int>(dashes.size()), dashes.empty() ? 0.0 : 0.5);
    cairo_stroke(cr_);
    // The dash is cleared because other strokes, such as the outline in fill_figures, rely on a
    // solid line and do not set it.
    cairo_set_dash(cr_, nullptr, 0, 0.0);
}

// Appends to the open path when the segment starts where the last one ended, with the same colour
// and type. Joined segments get proper corners, and the dash pattern runs on across them instead
// of restarting at each point.
void CairoVectorDevice::line(Point from, Point to, Rgb colour, LineType type) {
    enter_chart();
    // A segment without length is drawn as a single pel, which also flushes whatever lines were
    // open.
    if (from == to) {
        pels(std::span<const Point>(&from, 1), colour);
        return;
    }
    const bool continues = lines_open_ && lines_end_ == from && lines_colour_ == colour && lines_type_ == type;
    if (!continues) {
        flush_lines();
        cairo_new_path(cr_);
        cairo_move_to(cr_, ux(from.x), uy(from.y));
        lines_open_ = true;
        lines_colour_ = colour;
        lines_type_ = type;
    }
    cairo_line_to(cr_, ux(to.x), uy(to.y));
    lines_end_ = to;
}

void CairoVectorDevice::fill_figures(std::span<const std::vector<Point>> figures, Rgb colour) {
    enter_chart();
    flush_lines();
    cairo_new_path(cr_);
    for (const std::vector<Point>& figure : figures) {
        if (figure.empty()) continue;
        cairo_move_to(cr_, ux(figure[0].x), uy(figure[0].y));
        for (std::size_t i = 1; i < figure.size(); ++i) cairo_line_to(cr_, ux(figure[i].x), uy(figure[i].y));
        cairo_close_path(cr_);
    }
    set_rgb(colour);
    // With the winding rule, overlapping figures of the same direction stay filled where they
    // overlap; a figure inside another leaves a hole only if it runs the other way.
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    // The path is kept because the stroke below needs the same outline.
    cairo_fill_preserve(cr_);
    // The boundary pels belong to the figure: half a pel beyond the vertex polygon.
    cairo_set_line_width(cr_, 1.0);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr_);
}

void CairoVectorDevice::fill_box(Point a, Point b, Rgb colour) {
    enter_chart();
    flush_lines();
    // Both corners belong to the box, hence the + 1: from (2, 3) to (5, 7) it is 4 pels wide and 5
    // high. In a chart 100 pels high its top edge lies at 100 - 8 = 92.
    const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x) + 1.0;
    const double y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y) + 1.0;
    cairo_new_path(cr_);
    cairo_rectangle(cr_, x0, chart_height_ - y1, x1 - x0, y1 - y0);
    set_rgb(colour);
    cairo_fill(cr_);
}

void CairoVectorDevice::ellipse(Point centre, double m00, double m01, double m10, double m11, bool fill,
                                Rgb colour, LineType type) {
    const double det = m00 * m11 - m01 * m10;
    // A matrix that flattens the circle to a line or a point draws nothing. cairo would answer a
    // singular matrix with an error that sticks to the context and stops all later drawing.
    if (!std::isfinite(det) || std::abs(det) < 1e-9) return;
    enter_chart();
    flush_lines();
    // A filled figure reaches half a pel beyond the curve: its axes grow by half a pel
    // (the growth of the shorter axis, applied to both).
    double grow = 1.0;
    if (fill) {
        // The columns of the matrix are the images of the two unit axes. With lengths 4 and 8,
        // grow is 4.5 / 4 = 1.125, which makes them 4.5 and 9.
        const double a = std::hypot(m00, m10), b = std::hypot(m01, m11);
        const double shorter = std::min(a, b);
        if (shorter > 0.0) grow = (shorter + 0.5) / shorter;
    }
    // A filled circle in a PDF is a dot: a line of no length with round caps as wide as
    // the disc, which every PDF reader draws as the circle (a tenth of the path data of
    // curves, and the many star discs of a chart make most of it).
    if (fill && format_ == VectorFormat::pdf && m01 == 0.0 && m10 == 0.0 && std::abs(m00) == std::abs(m11)) {
        // A radius of 3 grows to 3.5, so the pen is 7 wide.
        const double diameter = 2.0 * std::abs(m00) * grow;
        cairo_new_path(cr_);
        cairo_move_to(cr_, ux(centre.x), uy(centre.y));
        // Closing a subpath that has only its start point is what makes cairo draw the round caps.
        cairo_close_path(cr_);
        set_rgb(colour);
        cairo_set_line_width(cr_, diameter);
        cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr_);
        cairo_set_line_width(cr_, 1.0);
        return;
    }
    cairo_new_path(cr_);
    // The restore removes only the transform, since the path is not part of the saved state. The
    // outline is therefore stroked with an even 1-pel pen and not one stretched like the ellipse.
    cairo_save(cr_);
    cairo_translate(cr_, ux(centre.x), uy(centre.y));
    // (cos t, sin t) -> (m00 cos t + m01 sin t, -(m10 cos t + m11 sin t)) in y-down space.
    cairo_matrix_t shape;
    cairo_matrix_init(&shape, m00 * grow, -m10 * grow, m01 * grow, -m11 * grow, 0.0, 0.0);
    cairo_transform(cr_, &shape);
    cairo_arc(cr_, 0.0, 0.0, 1.0, 0.0, 2.0 * std::numbers::pi);
    cairo_close_path(cr_);
    cairo_restore(cr_);
    set_rgb(colour);
    if (fill) {
        cairo_fill(cr_);
        return;
    }
    const std::vector<double> dashes = dashes_of(type);
    cairo_set_line_width(cr_, 1.0);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_set_dash(cr_, dashes.data(), static_cast<int>(dashes.size()), 0.0);
    cairo_stroke(cr_);
    cairo_set_dash(cr_, nullptr, 0, 0.0);
}

void CairoVectorDevice::pels(std::span<const Point> at, Rgb colour) {
    if (at.empty()) return;
    enter_chart();
    flush_lines();
    cairo_new_path(cr_);
    // Pel y covers y to y + 1 from the bottom, so in a chart 100 high pel 0 has its top edge at
    // 99. The squares share one path and are filled once.
    for (const Point& p : at) cairo_rectangle(cr_, p.x, chart_height_ - p.y - 1.0, 1.0, 1.0);
    set_rgb(colour);
    cairo_fill(cr_);
}

void CairoVectorDevice::text(Point at, std::string_view cp850_text, const FontAttributes& attributes, int em_pels,
                             int width_pels, Rgb colour, bool cell, Rgb cell_colour, int ascender, int descender) {
    if (cp850_text.empty()) return;
    enter_chart();
    flush_lines();
    // Turns the height above the chart's bottom into a distance from its top. The cell is painted
    // before the text so that it lies behind it.
    const double baseline = static_cast<double>(chart_height_) - at.y;
    if (cell && width_pels > 0) {
        cairo_new_path(cr_);
        cairo_rectangle(cr_, at.x, baseline - ascender, width_pels, ascender + descender);
        set_rgb(cell_colour);
        cairo_fill(cr_);
    }
    const std::string utf8 = utf8_from_cp850(cp850_text);
    const bool bold = (attributes.selection & FATTR_SEL_BOLD) != 0;
    // The texts are written outside the chart's transform, so position and size are converted to
    // page points here. The chart's clip does not apply to them, and they end up above all shapes.
    if (format_ == VectorFormat::svg) {
        // SVG texts are text elements of their own; the raster font's advance sets their width.
        add_svg_text(left_pt_ + at.x * pt_per_pel_, top_pt_ + baseline * pt_per_pel_,
                     (em_pels > 0 ? em_pels : 13) * pt_per_pel_, 1.0, dejavu_face(attributes.face_name), bold,
                     colour, utf8);
        return;
    }
    select_face(attributes.face_name, bold);
    cairo_set_font_size(cr_, em_pels > 0 ? em_pels : 13);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, utf8.c_str(), &extents);
    // Keep the raster font's advance, so that labels placed by it keep their places.
    double stretch = 1.0;
    // A text measured at 50 for a width of 60 is stretched by 1.2; one measured at 40 would need
    // 1.5 and is held at 1.33, so that letters are not distorted further. Without a usable width
    // or advance the factor stays 1.
    if (width_pels > 0 && extents.x_advance > 0.0)
        stretch = std::clamp(width_pels / extents.x_advance, 0.75, 1.33);
    cairo_save(cr_);
    cairo_translate(cr_, at.x, baseline);
    cairo_scale(cr_, stretch, 1.0);
    cairo_move_to(cr_, 0.0, 0.0);
    set_rgb(colour);
    cairo_show_text(cr_, utf8.c_str());
    cairo_restore(cr_);
    // Showing text leaves a current point behind, which is dropped here so that it cannot become
    // part of a later path.
    cairo_new_path(cr_);
}

void CairoVectorDevice::add_svg_text(double x_pt, double baseline_pt, double size_pt, double stretch,
                                     const char* family, bool bold, Rgb colour, const std::string& utf8) {
    std::string escaped;
    // Works byte by byte: the bytes of multi-byte UTF-8 characters are all 0x80 or above, so they
    // match no case and pass through unchanged.
    for (const char c : utf8) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            default:
                // Control characters have no place in an XML text.
                if (static_cast<unsigned char>(c) >= 0x20) escaped.push_back(c);
        }
    }
    char head[400];
    // The translation comes before the scale, so a stretch widens the letters without moving the
    // start of the text. Since no x or y is given, the text starts at the translated origin.
    std::snprintf(head, sizeof head,
                  "<text transform=\"translate(%.3f %.3f) scale(%.4f 1)\" font-family=\"%s\" font-size=\"%.3f\"%s "
                  "fill=\"#%02x%02x%02x\" xml:space=\"preserve\">",
                  x_pt, baseline_pt, stretch, family, size_pt, bold ? " font-weight=\"bold\"" : "", colour.r,
                  colour.g, colour.b);
    svg_texts_ += head;
    svg_texts_ += escaped;
    svg_texts_ += "</text>\n";
}

void CairoVectorDevice::image(const RgbImage& picture, Rect target) {
    if (picture.width <= 0 || picture.height <= 0) return;
    enter_chart();
    flush_lines();
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(img);
        return;
    }
    cairo_surface_flush(img);
    unsigned char* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    for (int row = 0; row < picture.height; ++row) {
        // Image rows run top to bottom; the picture's rows bottom to top.
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        for (int x = 0; x < picture.width; ++x) {
            const Rgb c = picture.at(x, picture.height - 1 - row);
            // The RGB24 format holds a pixel in one native-endian 32-bit word with the top byte
            // unused, so building it by shifts works on either byte order.
            out[x] = (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
        }
    }
    // cairo must be told that the pixels were written directly, or it may go on using what it had
    // cached.
    cairo_surface_mark_dirty(img);
    // The target's edges are inclusive and may come in either order: 10 to 19 is 10 pels wide.
    const double x0 = std::min(target.left, target.right), x1 = std::max(target.left, target.right) + 1.0;
    const double y0 = std::min(target.bottom, target.top), y1 = std::max(target.bottom, target.top) + 1.0;
    cairo_save(cr_);
    cairo_translate(cr_, x0, chart_height_ - y1);
    cairo_scale(cr_, (x1 - x0) / picture.width, (y1 - y0) / picture.height);
    cairo_set_source_surface(cr_, img, 0.0, 0.0);
    // Nearest filtering keeps the picture's pels as sharp squares when it is enlarged, instead of
    // blending neighbours.
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr_, 0, 0, picture.width, picture.height);
    cairo_fill(cr_);
    cairo_restore(cr_);
    // Gives up only this function's reference; cairo holds its own for as long as it needs the
    // pixels.
    cairo_surface_destroy(img);
}

void CairoVectorDevice::page_text(double x_pt, double baseline_pt, std::string_view cp850_text, double size_pt,
                                  Rgb colour) {
    // Position and size are in points from the top left of the page, so the chart's scale and clip
    // must be gone first.
    leave_chart();
    const std::string utf8 = utf8_from_cp850(cp850_text);
    if (format_ == VectorFormat::svg) {
        add_svg_text(x_pt, baseline_pt, size_pt, 1.0, "DejaVu Sans", false, colour, utf8);
        return;
    }
    select_face("Helv", false);
    cairo_set_font_size(cr_, size_pt);
    cairo_move_to(cr_, x_pt, baseline_pt);
    set_rgb(colour);
    cairo_show_text(cr_, utf8.c_str());
    cairo_new_path(cr_);
}

void CairoVectorDevice::next_page() {
    // Flushes the pending lines too, so that they land on the page they were drawn for.
    leave_chart();
    cairo_show_page(cr_);
}

bool CairoVectorDevice::finish(std::string& bytes, std::string& error) {
    // The closing steps run once; a later call only delivers the same result again. Finishing the
    // surface pushes the last output through append_bytes, so bytes_ must not be read before it.
    if (!finished_) {
        leave_chart();
        cairo_show_page(cr_);
        cairo_destroy(cr_);
        cr_ = nullptr;
        cairo_surface_finish(surface_);
        finished_ = true;
    }
    const cairo_status_t status = cairo_surface_status(surface_);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(status);
        return false;
    }
    bytes = bytes_;
    if (format_ == VectorFormat::svg && !svg_texts_.empty()) {
        // The search runs from the end to find the root element's closing tag. The texts go into
        // the caller's copy and not into bytes_, so calling finish again does not insert them
        // twice.
        const std::size_t end = bytes.rfind("</svg>");
        if (end == std::string::npos) {
            error = "the SVG document has no end";
            return false;
        }
        bytes.insert(end, "<g id=\"texts\">\n" + svg_texts_ + "</g>\n");
    }
    return true;
}

}  // namespace vespra::pm

// The factory `vespra` asks the module for (pm/gpi/vector_document.h).
extern "C" __attribute__((visibility("default"))) vespra::pm::VectorDocument* vespra_open_vector_document(
    int format, double width_pt, double height_pt, const char* title) {
    // The caller owns the returned object. Format 1 selects SVG and other values PDF; a null title
    // becomes an empty one.
    return new vespra::pm::CairoVectorDevice(format == 1 ? vespra::pm::VectorFormat::svg : vespra::pm::VectorFormat::pdf,
                                             {width_pt, height_pt}, title != nullptr ? title : "");
}
