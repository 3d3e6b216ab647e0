// The vector device on cairo's PDF and SVG surfaces: a one-page (or, with next_page, a
// several-page) document whose chart area maps chart pels onto the page. Texts are
// written as real text in the DejaVu faces (searchable and selectable in a PDF); lines,
// areas and ellipses as paths; bitmap copies as pictures drawn without smoothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "pm/gpi/vector_document.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace vespra::pm {

class CairoVectorDevice final : public VectorDocument {
public:
    // A document of pages `page` big; `title` goes into the document's metadata.
    CairoVectorDevice(VectorFormat format, PageSize page, std::string_view title);
    ~CairoVectorDevice() override;
    CairoVectorDevice(const CairoVectorDevice&) = delete;
    CairoVectorDevice& operator=(const CairoVectorDevice&) = delete;

    // Where the chart goes on the page: its `width_pels` x `height_pels` pels fill the
    // rectangle whose top-left corner is (left_pt, top_pt) from the page's top-left,
    // `pt_per_pel` points a pel. Chart drawing is clipped to that rectangle.
    void set_chart_frame(int width_pels, int height_pels, double left_pt, double top_pt, double pt_per_pel) override;
    // A line of text (code page 850) on the page, baseline at (x_pt, baseline_pt) from
    // the page's top-left, DejaVu Sans of `size_pt` points.
    void page_text(double x_pt, double baseline_pt, std::string_view cp850_text, double size_pt, Rgb colour) override;
    // Ends the page and starts the next one (a further copy).
    void next_page() override;
    // Ends the document; its bytes, or false with cairo's reason in `error`.
    bool finish(std::string& bytes, std::string& error) override;

    void line(Point from, Point to, Rgb colour, LineType type) override;
    void fill_figures(std::span<const std::vector<Point>> figures, Rgb colour) override;
    void fill_box(Point a, Point b, Rgb colour) override;
    void ellipse(Point centre, double m00, double m01, double m10, double m11, bool fill, Rgb colour,
                 LineType type) override;
    void pels(std::span<const Point> at, Rgb colour) override;
    void text(Point at, std::string_view cp850_text, const FontAttributes& attributes, int em_pels,
              int width_pels, Rgb colour, bool cell, Rgb cell_colour, int ascender, int descender) override;
    void image(const RgbImage& picture, Rect target) override;

private:
    // Pel centre of (x, y) in the chart's user space (y down).
    double ux(double x) const { return x + 0.5; }
    double uy(double y) const { return static_cast<double>(chart_height_) - y - 0.5; }
    void flush_lines();
    void set_rgb(Rgb colour);
    void enter_chart();
    void leave_chart();

    // SVG: texts are written as text elements of their own (cairo's SVG surface would
    // write glyph outlines), added to the document when it is finished.
    void add_svg_text(double x_pt, double baseline_pt, double size_pt, double stretch, const char* family,
                      bool bold, Rgb colour, const std::string& utf8);

    // The cairo face of a DejaVu file, made once for the process from FreeType (no font
    // configuration search); nullptr when the file cannot be read.
    static cairo_font_face_t* face_of(const std::string& face_name, bool bold);
    void select_face(const std::string& face_name, bool bold);

    VectorFormat format_;
    std::string svg_texts_;
    std::string bytes_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
    int chart_height_ = 0;
    int chart_width_ = 0;
    double left_pt_ = 0.0, top_pt_ = 0.0, pt_per_pel_ = 1.0;
    bool in_chart_ = false;
    // The polyline being collected: consecutive lines of one colour and line type.
    bool lines_open_ = false;
    Point lines_end_{};
    Rgb lines_colour_{};
    LineType lines_type_ = LINETYPE_DEFAULT;
    bool finished_ = false;
};

}  // namespace vespra::pm
