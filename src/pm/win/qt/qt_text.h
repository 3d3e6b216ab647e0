// Texts between the program (code page 850 bytes, "~" before a mnemonic letter) and Qt
// (Unicode, "&" before a mnemonic letter).
#pragma once

#include <QImage>
#include <QString>
#include <string>
#include <string_view>

#include "pm/gpi/bitmap.h"
#include "pm/gpi/rgb_image.h"

namespace vespra::pm::qt {

QString from_cp850(std::string_view text);
// Characters without a code page 850 byte become '?'.
std::string to_cp850(const QString& text);
// A control or menu text: "~" marks the mnemonic (Qt's "&"), a literal "&" is doubled.
QString mnemonic_text(std::string_view text);

// The bitmap as an image, pel for pel through the palette, top row first.
QImage image_of(const Bitmap& bitmap);
QImage image_of(const RgbImage& image);

}  // namespace vespra::pm::qt
