/*
 * Turns a face name, point size and bold flag into a FreeType face, and code page 850 bytes into
 * one-bit glyphs made on demand. A request goes through shared_font, which looks in a process-wide
 * cache and calls Font::load on a miss. Afterwards glyph, text_width and metrics all reach render,
 * which fills the font's glyph table one byte at a time. FreeType faces must not be used by two
 * threads at once, so work on the face runs under face_mutex_.
 */
#include "pm/gpi/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>

#include "pm/gpi/code_page_850.h"
#include "pm/gpi/drawing_types.h"

#ifndef VESPRA_FONT_DIR
#define VESPRA_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace vespra::pm {
namespace {

bool is_program_size(int points) {
    return std::find(font_point_sizes.begin(), font_point_sizes.end(), points) != font_point_sizes.end();
}

// FreeType library and face of one load, released on every path out.
struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face belongs to the library, so it has to go first. The null checks let a load that
    // stopped halfway clean up just what it opened.
    ~FreeTypeFace() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

// Rounds 26.6 fixed point (64 units a pel) to the nearest pel, halves upwards: 480 is 7.5 pels,
// and (480 + 32) >> 6 gives 8.
int pels_from_26_6(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

// Renders one glyph in one-bit mode; an empty glyph when the face has none for `code`.
Glyph render_glyph(FT_Face face, char32_t code) {
    Glyph glyph;
    if (code < 0x20 || code == 0x7F) return glyph;
    const FT_UInt index = FT_Get_Char_Index(face, code);
    // Index 0 is the face's "missing glyph" picture; returning here keeps that box out of the
    // chart.
    if (index == 0) return glyph;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0) return glyph;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) {
        return glyph;
    }
    // Set before the bitmap is checked, because a blank has no ink and leaves at the next test but
    // must still move the pen.
    glyph.advance = pels_from_26_6(slot->advance.x);
    const FT_Bitmap& bits = slot->bitmap;
    if (bits.pixel_mode != FT_PIXEL_MODE_MONO || bits.width == 0 || bits.rows == 0) return glyph;
    glyph.width = static_cast<int>(bits.width);
    glyph.height = static_cast<int>(bits.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.bits.assign(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.height), 0);
    for (int row = 0; row < glyph.height; ++row) {
        // Rows are stepped by pitch, not width, since FreeType pads each row to whole bytes.
        const unsigned char* line = bits.buffer + static_cast<std::ptrdiff_t>(row) * bits.pitch;
        for (int col = 0; col < glyph.width; ++col) {
            // Eight pels a byte, leftmost in the highest bit: column 10 is byte 1, shifted right
            // by 5.
            const bool ink = (line[col >> 3] >> (7 - (col & 7))) & 1;
            glyph.bits[static_cast<std::size_t>(row * glyph.width + col)] = ink ? 1 : 0;
        }
    }
    return glyph;
}

}  // namespace

std::string font_file_name(std::string_view face_name, std::uint16_t selection) {
    const bool bold = (selection & FATTR_SEL_BOLD) != 0;
    if (face_name == "Helv") return bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    if (face_name == "Tms Rmn") return bold ? "DejaVuSerif-Bold.ttf" : "DejaVuSerif.ttf";
    if (face_name == "Courier" || face_name == "System Monospaced") {
        return bold ? "DejaVuSansMono-Bold.ttf" : "DejaVuSansMono.ttf";
    }
    return {};
}

std::filesystem::path font_directory() {
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("VESPRA_FONT_DIR"); dir && *dir) return dir;
    return VESPRA_FONT_DIR;
}

struct Font::Face {
    FreeTypeFace ft;
};

Font::~Font() = default;

std::shared_ptr<const Font> Font::load(const FontAttributes& attributes,
                                       const std::filesystem::path& font_dir) {
    const std::string file = font_file_name(attributes.face_name, attributes.selection);
    if (file.empty() || !is_program_size(attributes.point_size)) return nullptr;

    auto face = std::make_unique<Face>();
    FreeTypeFace& ft = face->ft;
    if (FT_Init_FreeType(&ft.library) != 0) return nullptr;
    const std::string path = (font_dir / file).string();
    if (FT_New_Face(ft.library, path.c_str(), 0, &ft.face) != 0) {
        ft.face = nullptr;
        return nullptr;
    }
    // The size is in 1/64 point, so 10 points is passed as 640; width 0 means "same as the
    // height".
    if (FT_Set_Char_Size(ft.face, 0, attributes.point_size * 64, font_dpi, font_dpi) != 0) return nullptr;

    std::shared_ptr<Font> font(new Font());
    font->attributes_ = attributes;
    font->face_ = std::move(face);
    return font;
}

void Font::render(unsigned char byte) const {
    std::lock_guard lock(face_mutex_);
    // Another thread may have rendered the byte while this one waited for the lock. Writing the
    // glyph again would disturb references already handed out.
    if (rendered_[byte].load(std::memory_order_relaxed)) return;
    glyphs_[byte] = render_glyph(face_->ft.face, unicode_of_cp850(byte));
    // Stored last, with release: it pairs with the acquire load in glyph(), so a reader that sees
    // true also sees the finished glyph.
    rendered_[byte].store(true, std::memory_order_release);
}

const FontMetrics& Font::metrics() const {
    std::call_once(metrics_once_, [this] {
        FontMetrics m;
        {
            // The lock ends with this block because glyph() below may call render, which takes the
            // same non-recursive mutex and would deadlock.
            std::lock_guard lock(face_mutex_);
            const FT_Size_Metrics& size = face_->ft.face->size->metrics;
            m.max_ascender = pels_from_26_6(size.ascender);
            // FreeType gives the descender as negative below the baseline, hence the sign change.
            m.max_descender = pels_from_26_6(-size.descender);
        }
        m.max_baseline_extent = m.max_ascender + m.max_descender;
        // 10 points at 96 dpi is 13.33, so 13 pels.
        m.em_height = static_cast<int>(std::lround(attributes_.point_size * font_dpi / 72.0));
        m.lowercase_ascent = glyph('x').top;
        int advance_sum = glyph(' ').advance;
        for (unsigned char c = 'a'; c <= 'z'; ++c) advance_sum += glyph(c).advance;
        // 26 letters and the blank make 27 advances.
        m.average_char_width = static_cast<int>(std::lround(advance_sum / 27.0));
        metrics_ = m;
    });
    return metrics_;
}

int Font::text_width(std::string_view cp850_text) const {
    int width = 0;
    for (const char c : cp850_text) width += glyph(static_cast<unsigned char>(c)).advance;
    return width;
}

std::shared_ptr<const Font> shared_font(const FontAttributes& attributes) {
    static std::mutex cache_mutex;
    static std::map<std::tuple<std::string, std::string, int, std::uint16_t>, std::shared_ptr<const Font>> cache;
    const std::filesystem::path dir = font_directory();
    // The directory is part of the key, so a changed VESPRA_FONT_DIR does not return fonts from
    // the old place.
    const auto key = std::make_tuple(dir.string(), attributes.face_name, attributes.point_size,
                                     static_cast<std::uint16_t>(attributes.selection & FATTR_SEL_BOLD));
    // Held through the load as well, so two threads asking for one font cannot both load it.
    std::lock_guard lock(cache_mutex);
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    auto font = Font::load(attributes, dir);
    // Failures are not cached; the next request tries the file again.
    if (font) cache.emplace(key, font);
    return font;
}

std::vector<FontAttributes> available_fonts() {
    std::vector<FontAttributes> fonts;
    const std::filesystem::path dir = font_directory();
    for (const std::string_view face : font_face_names) {
        for (const std::uint16_t selection : {std::uint16_t{0}, FATTR_SEL_BOLD}) {
            std::error_code error;
            // With the error_code overload, a missing or unreadable directory skips the face
            // instead of throwing.
            if (!std::filesystem::is_regular_file(dir / font_file_name(face, selection), error)) continue;
            for (const int points : font_point_sizes) fonts.push_back({std::string(face), points, selection});
        }
    }
    return fonts;
}

}  // namespace vespra::pm
