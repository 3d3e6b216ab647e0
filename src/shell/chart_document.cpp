#include "shell/chart_document.h"

#include <algorithm>
#include <cctype>

namespace vespra::shell {
namespace {

// A paper page's printable area starts 1 cm inside its edges.
constexpr double paper_inset_pt = 28.35;
constexpr double points_per_metre = 72.0 / 0.0254;
// The page font: DejaVu Sans 10 points; its average character width and line height.
constexpr double page_font_pt = 10.0;
constexpr double page_char_width_pt = 5.5;
constexpr double page_line_height_pt = 12.0;

pm::PageSize page_of(const ChartDocumentOptions& o, int width_pels, int height_pels) {
    if (!o.paper) return {static_cast<double>(width_pels), static_cast<double>(height_pels)};
    pm::PageSize p = *o.paper;
    if (o.landscape) std::swap(p.width_pt, p.height_pt);
    return p;
}

}  // namespace

std::optional<pm::VectorFormat> vector_format_of(const std::string& path) {
    if (path.size() < 4) return std::nullopt;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".pdf") return pm::VectorFormat::pdf;
    if (ext == ".svg") return pm::VectorFormat::svg;
    return std::nullopt;
}

ChartDocument::ChartDocument(const ChartDocumentOptions& options, int width_pels, int height_pels)
    : options_(options),
      page_(page_of(options, width_pels, height_pels)),
      device_(options.format, page_, "Vespra Sky Chart") {
    if (!options_.paper) {
        device_.set_chart_frame(width_pels, height_pels, 0.0, 0.0, 1.0);
        return;
    }
    inset_pt_ = paper_inset_pt;
    PageMetrics metrics;
    metrics.page_width = page_.width_pt - 2.0 * inset_pt_;
    metrics.page_height = page_.height_pt - 2.0 * inset_pt_;
    metrics.x_pels_per_metre = points_per_metre;
    metrics.y_pels_per_metre = points_per_metre;
    metrics.left_margin = page_char_width_pt;
    metrics.line_height = page_line_height_pt;
    layout_ = lay_out_chart_page(metrics, width_pels, height_pels);
    const double pt_per_pel = layout_.chart_width / std::max(width_pels, 1);
    // Page layout y counts up from the printable area's bottom; the device from the top.
    const double top_from_page_top = inset_pt_ + (metrics.page_height - (layout_.chart_bottom + layout_.chart_height));
    device_.set_chart_frame(width_pels, height_pels, inset_pt_ + layout_.chart_left + page_char_width_pt,
                            top_from_page_top, pt_per_pel);
}

bool ChartDocument::finish(const ProgramState& state, const ObservationTexts& texts, std::string& bytes,
                           std::string& error) {
    if (options_.paper) {
        const double area_height = page_.height_pt - 2.0 * inset_pt_;
        const double x = inset_pt_ + page_char_width_pt;
        const pm::Rgb ink{0, 0, 0};
        // Layout baselines count up from the printable area's bottom; the page from its top.
        auto from_top = [&](double baseline) { return inset_pt_ + (area_height - baseline); };
        device_.page_text(x, from_top(layout_.title_baseline), print_title_line(state), page_font_pt, ink);
        const std::vector<std::string> lines = print_observation_lines(state, texts);
        for (std::size_t i = 0; i < lines.size() && i < layout_.line_baselines.size(); ++i)
            device_.page_text(x, from_top(layout_.line_baselines[i]), lines[i], page_font_pt, ink);
    }
    return device_.finish(bytes, error);
}

}  // namespace vespra::shell
