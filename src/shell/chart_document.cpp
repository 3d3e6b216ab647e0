/*
 * Puts a chart into a vector document, either on a page of the chart's own size or on a paper or
 * printer page with a title and observation lines. The constructor settles the page, opens the
 * device and tells it where the chart lies, so drawing can go on in chart pels. On paper the
 * layout is worked out in device pels and converted to points once; finish then uses the stored
 * baselines to write the texts before closing the device.
 */
#include "shell/chart_document.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace vespra::shell {
namespace {

// A paper page's printable area starts 1 cm inside its edges.
constexpr double paper_inset_pt = 28.35;
constexpr double points_per_metre = 72.0 / 0.0254;
// The page font: DejaVu Sans 10 points; its average character width and line height.
constexpr double page_font_pt = 10.0;
constexpr double page_char_width_pt = 5.5;
constexpr double page_line_height_pt = 12.0;

// A printer page wins over paper and is taken as it stands; landscape swaps the sides of a paper
// page only. With neither, one pel becomes one point, so a chart of 800 by 600 pels gets a page of
// 800 by 600 points.
pm::PageSize page_of(const ChartDocumentOptions& o, int width_pels, int height_pels) {
    if (o.printer_page) return {o.printer_page->width_pt, o.printer_page->height_pt};
    if (!o.paper) return {static_cast<double>(width_pels), static_cast<double>(height_pels)};
    pm::PageSize p = *o.paper;
    if (o.landscape) std::swap(p.width_pt, p.height_pt);
    return p;
}

// A document that draws nothing and cannot be finished, standing for one that the vector
// module could not make.
class UnavailableDocument final : public pm::VectorDocument {
public:
    explicit UnavailableDocument(std::string reason) : reason_(std::move(reason)) {}
    void line(pm::Point, pm::Point, pm::Rgb, pm::LineType) override {}
    void fill_figures(std::span<const std::vector<pm::Point>>, pm::Rgb) override {}
    void fill_box(pm::Point, pm::Point, pm::Rgb) override {}
    void ellipse(pm::Point, double, double, double, double, bool, pm::Rgb, pm::LineType) override {}
    void pels(std::span<const pm::Point>, pm::Rgb) override {}
    void text(pm::Point, std::string_view, const pm::FontAttributes&, int, int, pm::Rgb, bool, pm::Rgb, int,
              int) override {}
    void image(const pm::RgbImage&, pm::Rect) override {}
    void set_chart_frame(int, int, double, double, double) override {}
    void page_text(double, double, std::string_view, double, pm::Rgb) override {}
    void next_page() override {}
    bool finish(std::string&, std::string& error) override {
        error = reason_;
        return false;
    }

private:
    std::string reason_;
};

std::unique_ptr<pm::VectorDocument> open_document(pm::VectorFormat format, pm::PageSize page) {
    std::string error;
    std::unique_ptr<pm::VectorDocument> document = pm::open_vector_document(format, page, "Vespra Sky Chart", &error);
    if (!document) return std::make_unique<UnavailableDocument>(error);
    return document;
}

}  // namespace

// Looks at the last four characters without regard to case, so "chart.PDF" is a PDF. The length
// check keeps the subtraction below from wrapping around on shorter paths.
std::optional<pm::VectorFormat> vector_format_of(const std::string& path) {
    if (path.size() < 4) return std::nullopt;
    std::string ext = path.substr(path.size() - 4);
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".pdf") return pm::VectorFormat::pdf;
    if (ext == ".svg") return pm::VectorFormat::svg;
    return std::nullopt;
}

ChartDocument::ChartDocument(const ChartDocumentOptions& options, int width_pels, int height_pels)
    : options_(options),
      page_(page_of(options, width_pels, height_pels)),
      width_pels_(width_pels),
      height_pels_(height_pels),
      device_(open_document(options.format, page_)) {
    if (!options_.paper && !options_.printer_page) {
        device_->set_chart_frame(width_pels, height_pels, 0.0, 0.0, 1.0);
        return;
    }
    on_paper_ = true;
    // The printable area and the device resolution: a printer's own, or 1 cm inside a
    // paper page at one pel a point.
    double left = paper_inset_pt, right = paper_inset_pt, top = paper_inset_pt, bottom = paper_inset_pt;
    double x_dpi = 72.0, y_dpi = 72.0;
    if (options_.printer_page) {
        const pm::PrintPage& p = *options_.printer_page;
        // Negative margins count as 0, and a resolution that is not positive is replaced by 300
        // dpi, which also keeps the divisions below valid.
        left = std::max(p.margin_left_pt, 0.0), right = std::max(p.margin_right_pt, 0.0);
        top = std::max(p.margin_top_pt, 0.0), bottom = std::max(p.margin_bottom_pt, 0.0);
        x_dpi = p.x_dpi > 0.0 ? p.x_dpi : 300.0;
        y_dpi = p.y_dpi > 0.0 ? p.y_dpi : 300.0;
    }
    // The layout is made in device pels (y pels for heights); the document is in points.
    const double x_pel_pt = 72.0 / x_dpi, y_pel_pt = 72.0 / y_dpi;
    PageMetrics metrics;
    // For example, a printer page 612 points wide with side margins of 18 has 576 printable
    // points, which at 300 dpi is 576 / 0.24 = 2400 pels.
    metrics.page_width = (page_.width_pt - left - right) / x_pel_pt;
    metrics.page_height = (page_.height_pt - top - bottom) / y_pel_pt;
    metrics.x_pels_per_metre = x_dpi / 0.0254;
    metrics.y_pels_per_metre = y_dpi / 0.0254;
    metrics.left_margin = std::round(page_char_width_pt / x_pel_pt);
    metrics.line_height = std::round(page_line_height_pt / y_pel_pt);
    layout_ = lay_out_chart_page(metrics, width_pels, height_pels);
    // Back to points: x by the x resolution, y by the y resolution.
    layout_.chart_left *= x_pel_pt;
    layout_.chart_width *= x_pel_pt;
    layout_.chart_bottom *= y_pel_pt;
    layout_.chart_height *= y_pel_pt;
    layout_.title_baseline *= y_pel_pt;
    for (double& b : layout_.line_baselines) b *= y_pel_pt;
    inset_left_pt_ = left + metrics.left_margin * x_pel_pt;
    inset_top_pt_ = top;
    area_height_pt_ = page_.height_pt - top - bottom;
    // The chart's width alone sets the scale for both directions; the lower bound of 1 avoids
    // dividing by zero.
    const double pt_per_pel = layout_.chart_width / std::max(width_pels, 1);
    // chart_bottom is measured upwards from the foot of the printable area, while the device wants
    // the distance down from the page top. With top 30, area height 780, chart bottom 200 and
    // height 500 this gives 30 + (780 - 700) = 110.
    const double chart_top_from_page_top = top + (area_height_pt_ - (layout_.chart_bottom + layout_.chart_height));
    device_->set_chart_frame(width_pels, height_pels, left + layout_.chart_left, chart_top_from_page_top, pt_per_pel);
}

void ChartDocument::add_chart_bitmap(const pm::Bitmap& chart, bool inverted) {
    pm::RgbImage picture(chart.width(), chart.height());
    for (int y = 0; y < chart.height(); ++y)
        for (int x = 0; x < chart.width(); ++x) {
            const pm::Pel pel = chart.pel(x, y);
            picture.at(x, y) = pm::pel_palette[inverted ? pm::inverse_pel(pel) : pel];
        }
    // The corners are inclusive, so 640 pels run from 0 to 639. The box comes from the document's
    // size, not the bitmap's, and an empty size still gives a box from 0 to 0.
    device_->image(picture, {0, 0, std::max(width_pels_, 1) - 1, std::max(height_pels_, 1) - 1});
}

bool ChartDocument::finish(const ProgramState& state, const ObservationTexts& texts, std::string& bytes,
                           std::string& error) {
    if (on_paper_) {
        const double x = inset_left_pt_;
        const pm::Rgb ink{0, 0, 0};
        // Layout baselines count up from the printable area's bottom; the page from its top.
        auto from_top = [&](double baseline) { return inset_top_pt_ + (area_height_pt_ - baseline); };
        device_->page_text(x, from_top(layout_.title_baseline), print_title_line(state), page_font_pt, ink);
        const std::vector<std::string> lines = print_observation_lines(state, texts);
        // Stops at the shorter of the two lists: lines for which the layout has no baseline are
        // left out.
        for (std::size_t i = 0; i < lines.size() && i < layout_.line_baselines.size(); ++i)
            device_->page_text(x, from_top(layout_.line_baselines[i]), lines[i], page_font_pt, ink);
    }
    return device_->finish(bytes, error);
}

}  // namespace vespra::shell
