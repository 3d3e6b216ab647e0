// A printed or exported chart page: the title line above the chart, the chart scaled to
// the page keeping its proportions, and the seven observation lines below it (location;
// date, time and daylight saving; longitude, latitude and time zone; epoch and Julian day;
// sidereal times; height; temperature and pressure).
//
// Page units are device pels with the origin at the page's bottom-left, y upwards (a PDF
// page: points). Room for the title and the lines is reserved, so a chart whose height
// limits the scale is never cut off at the bottom of the page.
#pragma once

#include <string>
#include <vector>

#include "shell/observation.h"
#include "shell/program_state.h"

namespace vespra::shell {

// "VESPRA Sky chart for: R.A:%.2f Hours, Dec:%.2f<deg>, Field size:%.2f<deg> " of the
// chart geometry (code page 850).
std::string print_title_line(const ProgramState& state);

// The seven observation lines (code page 850) from the observation texts of `state` and
// the Julian-day and sidereal texts of compose_observation_texts.
std::vector<std::string> print_observation_lines(const ProgramState& state, const ObservationTexts& texts);

struct PageMetrics {
    double page_width = 0.0;       // device pels
    double page_height = 0.0;
    double x_pels_per_metre = 0.0; // resolution
    double y_pels_per_metre = 0.0;
    double left_margin = 0.0;      // average character width of the page font
    double line_height = 0.0;      // its maximum baseline extent
};

struct PageLayout {
    double chart_left = 0.0;    // the printed chart, device pels from the bottom-left
    double chart_bottom = 0.0;
    double chart_width = 0.0;
    double chart_height = 0.0;
    double title_baseline = 0.0;
    std::vector<double> line_baselines;  // of the seven observation lines
};

// Lays out a chart of `width_pels` x `height_pels` screen pels: the title at one line
// height below the top, the chart from one line below the title's baseline, scaled by the
// larger factor that lets it fit the page width and the height left after the title and
// the lines, each side kept in its physical proportion; the lines' first baseline two line
// heights below the chart, one line apart, with one extra line before the fourth.
PageLayout lay_out_chart_page(const PageMetrics& page, int width_pels, int height_pels);

}  // namespace vespra::shell
