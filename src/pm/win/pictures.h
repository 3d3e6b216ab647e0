// Pictures as the program's logic sees them: a numbered picture (resources/pictures.h)
// rendered at a given size over a given background, ready for a dialog's bitmap area.
// The desktop program renders the SVG pictures; tests record the requests.
#pragma once

#include <vector>

#include "pm/gpi/rgb_image.h"

namespace vespra::pm {

class Pictures {
public:
    virtual ~Pictures() = default;
    // Picture `id` stretched to `width` x `height` pels over `background`; an empty image
    // when there is no such picture or the size is not positive.
    virtual RgbImage render(int id, int width, int height, Rgb background) = 0;
};

// Answers every request with a plain image of the background and remembers it.
class RecordingPictures final : public Pictures {
public:
    struct Request {
        int id, width, height;
        bool operator==(const Request&) const = default;
    };
    RgbImage render(int id, int width, int height, Rgb background) override {
        requests.push_back({id, width, height});
        return RgbImage(width, height, background);
    }
    std::vector<Request> requests;
};

}  // namespace vespra::pm
