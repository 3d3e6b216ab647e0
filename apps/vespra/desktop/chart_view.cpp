#include "chart_view.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>

#include "pm/gpi/colour.h"

namespace vespra::desktop {
namespace {

QColor colour_of(pm::ColourIndex index) {
    const std::optional<pm::Pel> pel = pm::pel_of_colour(index);
    const pm::Rgb c = pm::pel_palette[pel.value_or(0)];
    return QColor(c.r, c.g, c.b);
}

}  // namespace

ChartView::ChartView(const shell::ProgramState& state, shell::PlotSession& session, QWidget* parent)
    : QWidget(parent), state_(state), session_(session) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(64, 64);
}

void ChartView::post_after_paint(pm::EventSemaphore* frame_shown) { frame_shown_ = frame_shown; }

// Copies the chart bitmap under the bitmap lock into the image painted, through the palette.
void ChartView::copy_chart() {
    std::lock_guard<std::mutex> lock(session_.bitmap_mutex);
    if (!session_.chart_bitmap_valid) {
        chart_image_ = QImage();
        return;
    }
    const pm::Bitmap& b = session_.bitmap;
    const int w = b.width();
    const int h = b.height();
    if (chart_image_.width() != w || chart_image_.height() != h || chart_image_.format() != QImage::Format_RGB32)
        chart_image_ = QImage(w, h, QImage::Format_RGB32);
    static const std::array<QRgb, pm::pel_count> rgb = [] {
        std::array<QRgb, pm::pel_count> t{};
        for (int i = 0; i < pm::pel_count; ++i) {
            const pm::Rgb c = pm::pel_palette[static_cast<std::size_t>(i)];
            t[static_cast<std::size_t>(i)] = qRgb(c.r, c.g, c.b);
        }
        return t;
    }();
    const std::vector<pm::Pel>& pels = b.pels();
    for (int y = 0; y < h; ++y) {
        const pm::Pel* row = pels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        auto* line = reinterpret_cast<QRgb*>(chart_image_.scanLine(h - 1 - y));
        for (int x = 0; x < w; ++x) line[x] = rgb[row[x] & 0x0F];
    }
}

QPoint ChartView::chart_pel_of(QPoint p) const {
    const int w = chart_image_.isNull() ? width() : chart_image_.width();
    const int h = chart_image_.isNull() ? height() : chart_image_.height();
    const int left = (width() - w) / 2;
    const int top = (height() - h) / 2;
    return {p.x() - left, h - 1 - (p.y() - top)};
}

QPoint ChartView::widget_position_of(QPoint pel) const {
    const int w = chart_image_.isNull() ? width() : chart_image_.width();
    const int h = chart_image_.isNull() ? height() : chart_image_.height();
    const int left = (width() - w) / 2;
    const int top = (height() - h) / 2;
    return {left + pel.x(), top + (h - 1 - pel.y())};
}

void ChartView::paintEvent(QPaintEvent*) {
    QElapsedTimer timer;
    timer.start();
    copy_chart();
    QPainter p(this);
    const QColor background = colour_of(state_.background_colour);
    if (chart_image_.isNull()) {
        p.fillRect(rect(), background);
    } else {
        const QPoint at((width() - chart_image_.width()) / 2, (height() - chart_image_.height()) / 2);
        const QRect chart(at, chart_image_.size());
        // The margin around the chart (a window grown since the plot).
        const QRegion margin = QRegion(rect()).subtracted(QRegion(chart));
        for (const QRect& r : margin) p.fillRect(r, background);
        p.drawImage(at, chart_image_);
    }
    p.end();
    last_paint_ms_ = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (frame_shown_ != nullptr) {
        pm::EventSemaphore* s = frame_shown_;
        frame_shown_ = nullptr;
        s->post();
    }
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && on_button2_click) {
        on_button2_click(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

}  // namespace vespra::desktop
