// Fonts of the drawing layer. The program's faces map onto the DejaVu TrueType fonts:
// "Helv" -> DejaVu Sans, "Tms Rmn" -> DejaVu Serif, "Courier" and "System Monospaced" ->
// DejaVu Sans Mono, at 8, 10, 12, 14, 18 and 24 points for a 96 dpi display, normal or
// bold. Each glyph is rendered, without anti-aliasing (one bit per pel), the first time it
// is asked for, and kept as long as the font; a chart that writes no text renders none.
// A Font behaves as an immutable value and may be used by any number of threads (the
// rendering of a glyph not yet rendered is guarded by the font's own lock).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vespra::pm {

// The program's face names, in the order of its font table (face index 0..3).
inline constexpr std::array<std::string_view, 4> font_face_names = {
    "System Monospaced", "Courier", "Helv", "Tms Rmn"};
// The nominal sizes in points, in the order of the font table (size index 0..5).
inline constexpr std::array<int, 6> font_point_sizes = {8, 10, 12, 14, 18, 24};
// Resolution at which point sizes become pels.
inline constexpr int font_dpi = 96;

// What a logical font asks for.
struct FontAttributes {
    std::string face_name = "Helv";  // one of font_face_names (exact spelling)
    int point_size = 10;             // one of font_point_sizes
    std::uint16_t selection = 0;     // 0 normal, FATTR_SEL_BOLD bold
    friend bool operator==(const FontAttributes&, const FontAttributes&) = default;
};

// Metrics of a font in pels.
struct FontMetrics {
    int average_char_width = 0;   // mean advance of 'a'..'z' and the blank, rounded
    int max_baseline_extent = 0;  // line height: max ascender + max descender
    int max_ascender = 0;         // pels above the baseline
    int max_descender = 0;        // pels below the baseline (positive)
    int lowercase_ascent = 0;     // height of 'x' above the baseline
    int em_height = 0;            // nominal size in pels (point size at 96 dpi, rounded)
};

// One glyph: a one-bit-per-pel image, rows top to bottom. Drawn at a baseline point
// (x, y), its top-left pel lands at (x + left, y + top - 1) (y upwards: the pel row y is
// the first row above the baseline, where the foot of an 'x' stands), then the pen
// advances by `advance`.
struct Glyph {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<std::uint8_t> bits;  // width * height bytes, 1 = ink
};

class Font {
public:
    // Opens the font of `attributes` in `font_dir` at its size; the glyphs of the 256
    // code page 850 bytes are rendered when first used. nullptr when the face or size is
    // not one of the program's, or the font file cannot be read.
    static std::shared_ptr<const Font> load(const FontAttributes& attributes,
                                            const std::filesystem::path& font_dir);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const FontAttributes& attributes() const { return attributes_; }
    const FontMetrics& metrics() const;
    // The glyph of a code page 850 byte (an empty glyph with advance 0 for control bytes
    // and bytes the font has no glyph for). The reference stays valid as long as the font.
    const Glyph& glyph(unsigned char byte) const {
        if (!rendered_[byte].load(std::memory_order_acquire)) render(byte);
        return glyphs_[byte];
    }
    // Width in pels of a code page 850 text: the sum of its advances.
    int text_width(std::string_view cp850_text) const;

private:
    struct Face;
    Font() = default;
    void render(unsigned char byte) const;

    FontAttributes attributes_;
    std::unique_ptr<Face> face_;  // FreeType library and face; used under face_mutex_
    mutable std::mutex face_mutex_;
    mutable std::array<Glyph, 256> glyphs_;
    mutable std::array<std::atomic<bool>, 256> rendered_{};  // glyphs_[i] is final
    mutable std::once_flag metrics_once_;
    mutable FontMetrics metrics_;
};

// The DejaVu font directory: $VESPRA_FONT_DIR when set, else the build's configured
// directory (default /usr/share/fonts/truetype/dejavu).
std::filesystem::path font_directory();

// The DejaVu file name of a face and selection ("DejaVuSans-Bold.ttf" ...); empty for an
// unknown face name.
std::string font_file_name(std::string_view face_name, std::uint16_t selection);

// A font from font_directory(), loaded once per process and shared (the cache is
// guarded by a lock; the plot thread and the main thread may ask at the same time).
// nullptr as Font::load.
std::shared_ptr<const Font> shared_font(const FontAttributes& attributes);

// Every face, size and selection that can be loaded from font_directory() (the fonts a
// logical font can be made of).
std::vector<FontAttributes> available_fonts();

}  // namespace vespra::pm
