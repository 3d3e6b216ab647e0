#include "pm/win/qt/qt_pictures.h"

#include <QByteArray>
#include <QPainter>
#include <QSvgRenderer>

#include "resources/pictures.h"

namespace vespra::pm {

namespace {

QByteArray svg_bytes(int id) {
    const std::string_view svg = resources::picture_svg(id);
    return QByteArray(svg.data(), static_cast<qsizetype>(svg.size()));
}

}  // namespace

QImage picture_image(int id, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    QSvgRenderer renderer(svg_bytes(id));
    if (!renderer.isValid()) return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, width, height));
    return image;
}

QIcon picture_icon(int id) {
    const QByteArray svg = svg_bytes(id);
    if (svg.isEmpty()) return {};
    // Qt's SVG icon engine reads the document from a file or from pixmaps; drawing the
    // sizes a toolbar and a window list use keeps the icon sharp without a file.
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128}) {
        QImage image = picture_image(id, size, size);
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}

RgbImage QtPictures::render(int id, int width, int height, Rgb background) {
    const QImage picture = picture_image(id, width, height);
    if (picture.isNull()) return {};
    QImage flat(width, height, QImage::Format_RGB32);
    flat.fill(QColor(background.r, background.g, background.b));
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, picture);
    }
    RgbImage out(width, height);
    for (int y = 0; y < height; ++y) {
        // RgbImage rows run bottom to top.
        const QRgb* row = reinterpret_cast<const QRgb*>(flat.constScanLine(height - 1 - y));
        for (int x = 0; x < width; ++x)
            out.at(x, y) = Rgb{static_cast<std::uint8_t>(qRed(row[x])), static_cast<std::uint8_t>(qGreen(row[x])),
                               static_cast<std::uint8_t>(qBlue(row[x]))};
    }
    return out;
}

}  // namespace vespra::pm
