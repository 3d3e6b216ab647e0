// A vector document: a PDF or SVG file being drawn, one page or more, whose chart area
// maps chart pels onto the page (see VectorDevice), with texts of its own on the page.
// Documents are made by the vector module ("vespra-vector.so", on cairo), loaded the
// first time a document is asked for, so that programs that never write one do not load
// the graphics libraries behind it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "pm/gpi/vector_device.h"

namespace vespra::pm {

enum class VectorFormat { pdf, svg };

// Page sizes in points (1/72 inch), portrait.
struct PageSize {
    double width_pt = 0.0;
    double height_pt = 0.0;
};
inline constexpr PageSize page_a4{595.2756, 841.8898};
inline constexpr PageSize page_a3{841.8898, 1190.5512};
inline constexpr PageSize page_letter{612.0, 792.0};

class VectorDocument : public VectorDevice {
public:
    // Where the chart goes on the page: its `width_pels` x `height_pels` pels fill the
    // rectangle whose top-left corner is (left_pt, top_pt) from the page's top-left,
    // `pt_per_pel` points a pel. Chart drawing is clipped to that rectangle.
    virtual void set_chart_frame(int width_pels, int height_pels, double left_pt, double top_pt,
                                 double pt_per_pel) = 0;
    // A line of text (code page 850) on the page, baseline at (x_pt, baseline_pt) from
    // the page's top-left, DejaVu Sans of `size_pt` points.
    virtual void page_text(double x_pt, double baseline_pt, std::string_view cp850_text, double size_pt,
                           Rgb colour) = 0;
    // Ends the page and starts the next one.
    virtual void next_page() = 0;
    // Ends the document; its bytes, or false with the reason in `error`.
    virtual bool finish(std::string& bytes, std::string& error) = 0;
};

// A new document of pages `page` big with `title` in its metadata; nullptr with the reason
// in *error when the vector module cannot be loaded.
std::unique_ptr<VectorDocument> open_vector_document(VectorFormat format, PageSize page, std::string_view title,
                                                     std::string* error = nullptr);

// The name of the factory function the vector module exports:
//   VectorDocument* vespra_open_vector_document(int format, double width_pt,
//                                               double height_pt, const char* title);
inline constexpr const char* vector_module_entry = "vespra_open_vector_document";

}  // namespace vespra::pm
