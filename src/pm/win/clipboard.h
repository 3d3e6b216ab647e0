// The system clipboard as the program's logic sees it: a picture placed on it, replacing
// what it held. The desktop program uses the platform's clipboard; tests record.
#pragma once

#include <optional>

#include "pm/gpi/rgb_image.h"

namespace vespra::pm {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Puts `picture` on the clipboard; false when the clipboard cannot take it.
    virtual bool set_image(const RgbImage& picture) = 0;
};

class RecordingClipboard final : public Clipboard {
public:
    bool set_image(const RgbImage& picture) override {
        image = picture;
        return true;
    }
    std::optional<RgbImage> image;
};

}  // namespace vespra::pm
