/*
 * Carries texts and pictures across the border between the program and Qt. Both text directions
 * rest on unicode_of_cp850: from_cp850 applies it to each byte, and to_cp850 searches a table
 * built by inverting it. The image_of functions turn rows stored bottom to top into QImage's top
 * to bottom order.
 */
#include "pm/win/qt/qt_text.h"

#include <unordered_map>

#include "pm/gpi/code_page_850.h"
#include "pm/gpi/colour.h"

namespace vespra::pm::qt {

QString from_cp850(std::string_view text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text) out.append(QChar(static_cast<char16_t>(unicode_of_cp850(static_cast<unsigned char>(c)))));
    return out;
}

std::string to_cp850(const QString& text) {
    // Built once, on the first call. The table holds the upper half alone, because units below
    // 0x80 are copied without a lookup.
    static const std::unordered_map<char16_t, char> bytes = [] {
        std::unordered_map<char16_t, char> m;
        for (int b = 0x80; b < 0x100; ++b)
            m.emplace(static_cast<char16_t>(unicode_of_cp850(static_cast<unsigned char>(b))), static_cast<char>(b));
        return m;
    }();
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else {
            const auto it = bytes.find(u);
            out.push_back(it == bytes.end() ? '?' : it->second);
        }
    }
    return out;
}

QString mnemonic_text(std::string_view text) {
    QString out;
    // For example "~Cut & paste" becomes "&Cut && paste".
    for (QChar ch : from_cp850(text)) {
        if (ch == u'~')
            out.append(u'&');
        else if (ch == u'&')
            out.append(QStringLiteral("&&"));
        else
            out.append(ch);
    }
    return out;
}

QImage image_of(const Bitmap& bitmap) {
    const int w = bitmap.width();
    const int h = bitmap.height();
    QImage image(w, h, QImage::Format_Indexed8);
    if (image.isNull()) return image;
    QList<QRgb> table;
    for (const Rgb& c : pel_palette) table.append(qRgb(c.r, c.g, c.b));
    image.setColorTable(table);
    const std::vector<Pel>& pels = bitmap.pels();
    for (int y = 0; y < h; ++y) {
        const Pel* row = pels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        std::copy(row, row + w, image.scanLine(h - 1 - y));
    }
    return image;
}

QImage image_of(const RgbImage& rgb) {
    QImage image(rgb.width, rgb.height, QImage::Format_RGB32);
    if (image.isNull()) return image;
    for (int y = 0; y < rgb.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(rgb.height - 1 - y));
        for (int x = 0; x < rgb.width; ++x) {
            const Rgb c = rgb.at(x, y);
            line[x] = qRgb(c.r, c.g, c.b);
        }
    }
    return image;
}

}  // namespace vespra::pm::qt
