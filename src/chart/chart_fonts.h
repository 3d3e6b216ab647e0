// The logical fonts of a chart's presentation space, made from the program's font table:
// face index 0..3 = "System Monospaced", "Courier", "Helv", "Tms Rmn"; size index 0..5 =
// 8, 10, 12, 14, 18, 24 points; selection 0 normal or FATTR_SEL_BOLD.
#pragma once

#include <cstdint>

#include "pm/gpi/presentation_space.h"

namespace vespra::chart {

// Font ids of a chart: 3 and 4 Helv 10 points (3 is the chart's default character set),
// 5 the constellation names (made by the line-table phase), 6 Tms Rmn 8 points (star
// labels), 7 Helv 8 points (deep-sky labels).
inline constexpr int chart_font_default = 3;
inline constexpr int chart_font_helv_10 = 4;
inline constexpr int chart_font_constellations = 5;
inline constexpr int chart_font_star_labels = 6;
inline constexpr int chart_font_deep_sky_labels = 7;

inline constexpr int font_face_system_monospaced = 0;
inline constexpr int font_face_courier = 1;
inline constexpr int font_face_helv = 2;
inline constexpr int font_face_tms_rmn = 3;

// Makes logical font `font_id` in the presentation space; true when made, false when an
// index is out of range or the font cannot be loaded (the chart then draws its texts in
// the font selected before).
bool create_chart_font(pm::PresentationSpace& ps, int font_id, int face_index, int size_index,
                       std::uint16_t selection);

// Makes the fonts 3, 4, 6 and 7 of a plot; returns how many of them could not be made.
int create_plot_fonts(pm::PresentationSpace& ps);

}  // namespace vespra::chart
