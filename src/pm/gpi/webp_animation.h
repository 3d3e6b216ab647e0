// Animated WebP files of chart bitmaps (libwebp's animation encoder): frames of one size,
// each shown for the same time, looping for ever, compressed without loss.
//
// Threads: one encoder is used by one thread at a time.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <vector>

#include "pm/gpi/bitmap.h"
#include "pm/gpi/rgb_image.h"

namespace vespra::pm {

class AnimatedWebp {
public:
    // Frames of `width` x `height` pels, each shown `frame_ms` milliseconds.
    AnimatedWebp(int width, int height, int frame_ms);
    ~AnimatedWebp();
    AnimatedWebp(const AnimatedWebp&) = delete;
    AnimatedWebp& operator=(const AnimatedWebp&) = delete;

    // Appends a frame (in the palette's colours). False when the bitmap has another size or
    // the encoder fails; the frames added before stay.
    bool add(const Bitmap& frame);
    int frames() const { return frames_; }
    // The whole file; nullopt without frames or when the encoder fails.
    std::optional<std::string> finish();

private:
    struct Encoder;
    std::unique_ptr<Encoder> encoder_;
    int width_;
    int height_;
    int frame_ms_;
    int frames_ = 0;
};

// The frames of an animated WebP file as RGB images, with each frame's end time in
// milliseconds; nullopt when the bytes are no animated WebP.
struct WebpFrames {
    std::vector<RgbImage> frames;
    std::vector<int> end_ms;
};
std::optional<WebpFrames> decode_animated_webp(const std::string& bytes);

}  // namespace vespra::pm
