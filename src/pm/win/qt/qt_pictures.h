// The program's SVG pictures rendered with Qt: as images for dialogs (pm::Pictures) and
// as icons for the toolbar and the windows.
#pragma once

#include <QIcon>
#include <QImage>

#include "pm/win/pictures.h"

namespace vespra::pm {

class QtPictures final : public Pictures {
public:
    RgbImage render(int id, int width, int height, Rgb background) override;
};

// Picture `id` as a Qt image of `width` x `height` with transparency; a null image when
// there is no such picture.
QImage picture_image(int id, int width, int height);
// Picture `id` as an icon that renders sharply at any size; a null icon when missing.
QIcon picture_icon(int id);

}  // namespace vespra::pm
