// The program's pictures: the toolbar buttons 1301 to 1318, the logo 29 of the
// product-information window, the program icon 5000 and the comet emblem 5004. Each is an
// SVG document (src/resources/pictures/<number>.svg, drawn by
// tools/pictures/draw_pictures.py) built into the program; the desktop program renders
// them at the size it needs.
#pragma once

#include <string_view>
#include <vector>

namespace vespra::resources {

// The SVG text of picture `id`; empty when there is no such picture.
std::string_view picture_svg(int id);
// The numbers of every picture, ascending.
std::vector<int> picture_ids();

}  // namespace vespra::resources
