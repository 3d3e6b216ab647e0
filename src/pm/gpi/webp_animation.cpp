/*
 * Turns palette bitmaps into an animated WebP through libwebp, and reads such a file back as RGB
 * images. The constructor prepares the encoder or leaves it null, in which case add and finish
 * refuse. Each add converts its bitmap into one reused ARGB buffer and passes it on with a start
 * time taken from the frame count; finish closes the last frame and assembles the bytes. Decoding
 * needs no encoder and undoes the row flip made in add.
 */
#include "pm/gpi/webp_animation.h"

#include <webp/demux.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <cstdint>
#include <vector>

#include "pm/gpi/colour.h"

namespace vespra::pm {

struct AnimatedWebp::Encoder {
    WebPAnimEncoder* encoder = nullptr;
    WebPConfig config{};
    std::vector<std::uint32_t> argb;  // one frame, top row first
    ~Encoder() {
        if (encoder != nullptr) WebPAnimEncoderDelete(encoder);
    }
};

// A frame time of zero or less becomes 1 ms, so that start times still rise from frame to frame.
AnimatedWebp::AnimatedWebp(int width, int height, int frame_ms)
    : encoder_(std::make_unique<Encoder>()), width_(width), height_(height), frame_ms_(frame_ms > 0 ? frame_ms : 1) {
    WebPAnimEncoderOptions options;
    if (width <= 0 || height <= 0 || !WebPAnimEncoderOptionsInit(&options)) return;
    options.anim_params.loop_count = 0;  // for ever
    options.anim_params.bgcolor = 0xFF000000u;
    // Key frames now and then, so that a player can seek; charts differ little between
    // frames, so the frames between are small.
    options.kmin = 9;
    // libwebp wants kmin below kmax and at least kmax / 2 + 1, which is 9 for 16, so the two must
    // change together.
    options.kmax = 16;
    encoder_->encoder = WebPAnimEncoderNew(width, height, &options);
    if (!WebPConfigInit(&encoder_->config)) {
        WebPAnimEncoderDelete(encoder_->encoder);
        encoder_->encoder = nullptr;
        return;
    }
    // Lossless at the fastest effort: 16-colour charts compress well without the search.
    encoder_->config.lossless = 1;
    encoder_->config.method = 0;
    // In lossless mode quality sets the effort, not the fidelity, so 0 costs no colour.
    encoder_->config.quality = 0.0f;
    encoder_->argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

// Defined here because unique_ptr needs the complete Encoder to delete it.
AnimatedWebp::~AnimatedWebp() = default;

bool AnimatedWebp::add(const Bitmap& frame) {
    if (encoder_->encoder == nullptr || frame.width() != width_ || frame.height() != height_) return false;
    // The palette in ARGB, rows top first (the bitmap's rows run bottom to top).
    std::uint32_t argb_of_pel[pel_count];
    for (int p = 0; p < pel_count; ++p) {
        const Rgb c = pel_palette[static_cast<std::size_t>(p)];
        argb_of_pel[p] = 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | std::uint32_t{c.b};
    }
    const std::vector<Pel>& pels = frame.pels();
    for (int y = 0; y < height_; ++y) {
        // With height_ 3, output row 0 reads bitmap row 2 and output row 2 reads bitmap row 0.
        const Pel* row = pels.data() + static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_);
        std::uint32_t* out = encoder_->argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        for (int x = 0; x < width_; ++x) out[x] = argb_of_pel[row[x] & 0x0F];
    }
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) return false;
    picture.use_argb = 1;
    picture.width = width_;
    picture.height = height_;
    picture.argb = encoder_->argb.data();
    picture.argb_stride = width_;
    const bool added = WebPAnimEncoderAdd(encoder_->encoder, &picture, frames_ * frame_ms_, &encoder_->config) != 0;
    // A refused frame leaves the count alone, so the next one gets the same start time.
    if (added) ++frames_;
    return added;
}

std::optional<std::string> AnimatedWebp::finish() {
    if (encoder_->encoder == nullptr || frames_ == 0) return std::nullopt;
    // The null frame carries the end time of the last real one: 3 frames of 40 ms start at 0, 40
    // and 80, and this call passes 120.
    if (!WebPAnimEncoderAdd(encoder_->encoder, nullptr, frames_ * frame_ms_, nullptr)) return std::nullopt;
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAssemble(encoder_->encoder, &data)) return std::nullopt;
    // The bytes belong to libwebp, so they are copied before WebPDataClear frees them.
    std::string bytes(reinterpret_cast<const char*>(data.bytes), data.size);
    WebPDataClear(&data);
    return bytes;
}

std::optional<WebpFrames> decode_animated_webp(const std::string& bytes) {
    WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) return std::nullopt;
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (decoder == nullptr) return std::nullopt;
    WebPAnimInfo info;
    WebpFrames out;
    if (WebPAnimDecoderGetInfo(decoder, &info)) {
        while (WebPAnimDecoderHasMoreFrames(decoder)) {
            std::uint8_t* rgba = nullptr;
            int end_ms = 0;
            // rgba points into the decoder's own canvas, which the next call overwrites, hence the
            // copy below. A failure here keeps the frames already decoded.
            if (!WebPAnimDecoderGetNext(decoder, &rgba, &end_ms)) break;
            // The decoder's rows run top to bottom, the image's bottom to top.
            RgbImage image(static_cast<int>(info.canvas_width), static_cast<int>(info.canvas_height));
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x) {
                    // Four bytes a pel, alpha dropped: in a 2 x 2 image, (0, 0) starts at byte (1
                    // * 2 + 0) * 4 = 8.
                    const std::uint8_t* p =
                        rgba + (static_cast<std::size_t>(image.height - 1 - y) * info.canvas_width + x) * 4;
                    image.at(x, y) = Rgb{p[0], p[1], p[2]};
                }
            out.frames.push_back(std::move(image));
            out.end_ms.push_back(end_ms);
        }
    }
    WebPAnimDecoderDelete(decoder);
    if (out.frames.empty()) return std::nullopt;
    return out;
}

}  // namespace vespra::pm
