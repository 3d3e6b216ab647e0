// A chart written as a vector document (PDF or SVG): either the chart alone on a page of
// its own size (one point per pel), or the chart on a paper page (A4, A3, letter,
// portrait or landscape) with the title line above it and the observation lines below,
// as a printed chart has them. The plot thread draws into the document's vector device
// while it draws the bitmap; finish() adds the page texts and returns the file's bytes.
#pragma once

#include <optional>
#include <string>

#include <memory>

#include "pm/gpi/vector_document.h"
#include "pm/spl/print_spooler.h"
#include "shell/chart_page.h"
#include "shell/program_state.h"

namespace vespra::shell {

struct ChartDocumentOptions {
    pm::VectorFormat format = pm::VectorFormat::pdf;
    std::optional<pm::PageSize> paper;  // none: a page of the chart's size
    bool landscape = false;
    bool inverted = false;              // every colour inverted: a dark sky prints light
    // A printer's page (its media, unprintable margins and resolution) instead of `paper`.
    std::optional<pm::PrintPage> printer_page;
};

// The document format a file name asks for: ".pdf" or ".svg" (any case); none otherwise.
std::optional<pm::VectorFormat> vector_format_of(const std::string& path);

class ChartDocument {
public:
    // A document for a chart of `width_pels` x `height_pels` pels.
    ChartDocument(const ChartDocumentOptions& options, int width_pels, int height_pels);

    pm::VectorDevice& device() { return *device_; }
    // Draws the chart as a picture of `chart` (the bitmap path of printing), every colour
    // inverted with `inverted`.
    void add_chart_bitmap(const pm::Bitmap& chart, bool inverted);
    bool inverted() const { return options_.inverted; }

    // Ends the document after the plot: the title and observation lines on a paper page,
    // from the chart geometry and observation of `state` and the texts of
    // compose_observation_texts. Returns false with the reason in `error`.
    bool finish(const ProgramState& state, const ObservationTexts& texts, std::string& bytes, std::string& error);

private:
    ChartDocumentOptions options_;
    pm::PageSize page_;
    PageLayout layout_;
    bool on_paper_ = false;
    double inset_left_pt_ = 0.0, inset_top_pt_ = 0.0, area_height_pt_ = 0.0;
    int width_pels_ = 0, height_pels_ = 0;
    std::unique_ptr<pm::VectorDocument> device_;
};

}  // namespace vespra::shell
