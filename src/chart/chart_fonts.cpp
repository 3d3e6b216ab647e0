/*
 * Turns indexes into the program's tables of face names and point sizes into font attributes, and
 * has the presentation space make a logical font from them.
 */
#include "chart/chart_fonts.h"

#include <string>

#include "pm/gpi/font.h"

namespace vespra::chart {

bool create_chart_font(pm::PresentationSpace& ps, int font_id, int face_index, int size_index,
                       std::uint16_t selection) {
    // Both indexes are checked before the tables are read, so a bad one makes no font and leaves
    // the space as it was.
    if (face_index < 0 || face_index >= static_cast<int>(pm::font_face_names.size())) return false;
    if (size_index < 0 || size_index >= static_cast<int>(pm::font_point_sizes.size())) return false;
    pm::FontAttributes attributes;
    attributes.face_name = std::string(pm::font_face_names[static_cast<std::size_t>(face_index)]);
    attributes.point_size = pm::font_point_sizes[static_cast<std::size_t>(size_index)];
    attributes.selection = selection;
    return ps.create_logical_font(font_id, attributes);
}

int create_plot_fonts(pm::PresentationSpace& ps) {
    constexpr int size_8 = 0;
    constexpr int size_10 = 1;
    int failed = 0;
    // Each failure adds 1 and the next font is still tried; id 5 is not made here.
    failed += !create_chart_font(ps, chart_font_default, font_face_helv, size_10, 0);
    failed += !create_chart_font(ps, chart_font_helv_10, font_face_helv, size_10, 0);
    failed += !create_chart_font(ps, chart_font_star_labels, font_face_tms_rmn, size_8, 0);
    failed += !create_chart_font(ps, chart_font_deep_sky_labels, font_face_helv, size_8, 0);
    return failed;
}

}  // namespace vespra::chart
