/*
 * Paints the plot's bitmap in a widget and turns mouse input into pointer events measured in chart
 * pels. Each paint copies the session's bitmap, under its mutex, into chart_image_, turning it
 * upside down because its rows run from the bottom up, and then draws the copy centred. Position
 * conversions use the size of that copy, so they match the picture last painted; without a copy
 * they use the widget's size. The mouse handlers keep track of one held button and pass drags,
 * clicks and moves on through send.
 */
#include "chart_view.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>

#include "pm/gpi/colour.h"

namespace vespra::desktop {
namespace {

// An index without a pel falls back to palette entry 0.
QColor colour_of(pm::ColourIndex index) {
    const std::optional<pm::Pel> pel = pm::pel_of_colour(index);
    const pm::Rgb c = pm::pel_palette[pel.value_or(0)];
    return QColor(c.r, c.g, c.b);
}

// The chart pointer: a cross hair with an open centre; the comet: a head with a tail.
QCursor chart_cursor(bool comet) {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, comet);
    // Draws the figure twice, first three wide in black and then one wide in white, so that it
    // stands out on dark and on light parts of the chart.
    const auto outlined = [&](const std::function<void()>& draw) {
        p.setPen(QPen(Qt::black, 3));
        draw();
        p.setPen(QPen(Qt::white, 1));
        draw();
    };
    if (!comet) {
        outlined([&] {
            // The arms stop at 11 and begin again at 19, which leaves the pels around the hot spot
            // (15, 15) uncovered.
            p.drawLine(15, 2, 15, 11);
            p.drawLine(15, 19, 15, 28);
            p.drawLine(2, 15, 11, 15);
            p.drawLine(19, 15, 28, 15);
        });
        // The painter has to let go of the pixmap before the cursor is made from it.
        p.end();
        return QCursor(picture, 15, 15);
    }
    p.setPen(Qt::NoPen);
    QLinearGradient tail(QPointF(8, 8), QPointF(28, 28));
    tail.setColorAt(0.0, QColor(255, 255, 255, 230));
    tail.setColorAt(1.0, QColor(120, 180, 255, 0));
    p.setBrush(tail);
    QPolygonF shape;
    shape << QPointF(5, 9) << QPointF(9, 5) << QPointF(30, 24) << QPointF(24, 30);
    p.drawPolygon(shape);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(255, 250, 200));
    p.drawEllipse(QPointF(7, 7), 4.5, 4.5);
    p.end();
    // The hot spot is the centre of the comet's head, not the corner of the picture.
    return QCursor(picture, 7, 7);
}

}  // namespace

ChartView::ChartView(const shell::ProgramState& state, shell::PlotSession& session, QWidget* parent)
    : QWidget(parent), state_(state), session_(session) {
    // Qt no longer clears the widget before a paint, so paintEvent has to cover every pixel
    // itself, margin included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(64, 64);
    // Without tracking, Qt reports moves only while a button is down, and the pointer logic would
    // miss plain movement.
    setMouseTracking(true);
    setCursor(chart_cursor(false));
}

void ChartView::set_pointer(pm::PointerShape shape) {
    switch (shape) {
        case pm::PointerShape::arrow: setCursor(Qt::ArrowCursor); break;
        case pm::PointerShape::wait: setCursor(Qt::WaitCursor); break;
        case pm::PointerShape::chart: setCursor(chart_cursor(false)); break;
        case pm::PointerShape::comet: setCursor(chart_cursor(true)); break;
        case pm::PointerShape::none: setCursor(Qt::BlankCursor); break;
    }
}

void ChartView::warp_pointer(int x, int y) {
    QCursor::setPos(mapToGlobal(widget_position_of(QPoint(x, y))));
    setFocus(Qt::OtherFocusReason);
}

void ChartView::draw_exclusive_or(const std::function<void(pm::PresentationSpace&)>& figure) {
    {
        // The lock ends with this block, before repaint(). repaint() runs paintEvent at once, and
        // copy_chart locks the same mutex; holding it here would block the main thread on itself.
        std::lock_guard<std::mutex> lock(session_.bitmap_mutex);
        if (!session_.chart_bitmap_valid || session_.bitmap.empty()) return;
        pm::PresentationSpace ps(session_.bitmap);
        // With exclusive-or, drawing the same figure a second time restores the pels beneath it.
        ps.set_mix(pm::FM_XOR);
        figure(ps);
    }
    repaint();
}

void ChartView::activate() {
    window()->raise();
    window()->activateWindow();
}

void ChartView::send(pm::PointerEventKind kind, QPoint widget_position, Qt::KeyboardModifiers modifiers) {
    if (pointer_logic_ == nullptr) return;
    const QPoint pel = chart_pel_of(widget_position);
    pm::PointerEvent e;
    e.kind = kind;
    e.x = pel.x();
    e.y = pel.y();
    // Tested against the whole widget, not the chart, so a point in the margin counts as inside
    // although its pel coordinates may be negative or beyond the bitmap.
    e.inside = rect().contains(widget_position);
    e.shift = (modifiers & Qt::ShiftModifier) != 0;
    pointer_logic_->pointer_event(e);
}

// Holds one request at a time: a second call before the next paint replaces the first.
void ChartView::post_after_paint(pm::EventSemaphore* frame_shown) { frame_shown_ = frame_shown; }

// Copies the chart bitmap under the bitmap lock into the image painted, through the palette.
void ChartView::copy_chart() {
    std::lock_guard<std::mutex> lock(session_.bitmap_mutex);
    if (!session_.chart_bitmap_valid) {
        // A null image is the sign for "no chart"; paintEvent then fills the whole widget with the
        // background.
        chart_image_ = QImage();
        return;
    }
    const pm::Bitmap& b = session_.bitmap;
    const int w = b.width();
    const int h = b.height();
    // The image is kept from paint to paint and allocated anew only when the bitmap's size
    // changes.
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
        // The mask limits the index to 0..15, so the table needs at least 16 entries.
        for (int x = 0; x < w; ++x) line[x] = rgb[row[x] & 0x0F];
    }
}

// Takes off the centring offset and flips y. With a widget of 800 x 600 and a chart of 640 x 480
// the offsets are 80 and 60, so widget point (80, 539) is pel (0, 0) and (80, 60) is pel (0, 479).
// Points in the margin are not clipped.
QPoint ChartView::chart_pel_of(QPoint p) const {
    const int w = chart_image_.isNull() ? width() : chart_image_.width();
    const int h = chart_image_.isNull() ? height() : chart_image_.height();
    const int left = (width() - w) / 2;
    const int top = (height() - h) / 2;
    return {p.x() - left, h - 1 - (p.y() - top)};
}

// The exact inverse of chart_pel_of. Both use the same halved offsets, and so does paintEvent; a
// change to one has to be made in all.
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
        // Cleared before the post, so one request is answered by one paint. The painter has
        // already ended by then, and the chart is drawn when the waiting thread wakes.
        frame_shown_ = nullptr;
        s->post();
    }
}

// Button 1 is the left button, button 2 the right one. A drag starts when the pointer
// has moved the platform's drag distance with the button down; a release without a drag
// is a click.
void ChartView::mousePressEvent(QMouseEvent* event) {
    // While one button is held, a press of the other is ignored, so a drag belongs to a single
    // button from start to end.
    if (pressed_ == Qt::NoButton && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)) {
        pressed_ = event->button();
        press_position_ = event->position().toPoint();
        press_modifiers_ = event->modifiers();
        dragging_ = false;
    }
    event->accept();
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The length is |dx| + |dy|: with a drag distance of 10, a move by 6 and 4 is enough. The
    // start is reported at the place of the press, and modifiers held at the press still count if
    // they have been released since.
    if (pressed_ != Qt::NoButton && !dragging_ &&
        (at - press_position_).manhattanLength() >= QApplication::startDragDistance()) {
        dragging_ = true;
        send(pressed_ == Qt::LeftButton ? pm::PointerEventKind::button1_drag_start
                                        : pm::PointerEventKind::button2_drag_start,
             press_position_, event->modifiers() | press_modifiers_);
    }
    send(pm::PointerEventKind::move, at, event->modifiers());
    event->accept();
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
    // Also drops the release that follows a double click, which has already reset pressed_.
    if (event->button() != pressed_) return;
    const QPoint at = event->position().toPoint();
    const bool was_dragging = dragging_;
    const Qt::MouseButton button = pressed_;
    // Reset before anything is sent, so that a handler or a menu opened from here finds no button
    // held.
    pressed_ = Qt::NoButton;
    dragging_ = false;
    if (was_dragging) {
        send(button == Qt::LeftButton ? pm::PointerEventKind::button1_drag_end : pm::PointerEventKind::button2_drag_end,
             at, event->modifiers());
    } else if (button == Qt::RightButton) {
        // The pointer logic hears of the click before the menu callback runs. A left release
        // without a drag sends nothing.
        send(pm::PointerEventKind::button2_click, at, event->modifiers());
        if (on_button2_click) on_button2_click(event->globalPosition().toPoint());
    }
    event->accept();
}

void ChartView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // The second press of a double click arrives here and not in mousePressEvent; clearing the
        // state keeps it from starting a drag.
        pressed_ = Qt::NoButton;
        dragging_ = false;
        send(pm::PointerEventKind::button1_double_click, event->position().toPoint(), event->modifiers());
    }
    event->accept();
}

void ChartView::leaveEvent(QEvent* event) {
    // The pointer left the client area: a move outside it.
    const QPoint at = mapFromGlobal(QCursor::pos());
    // The cursor can still lie within the widget's rectangle when Qt reports the leave. The
    // position (-1, -1) is then sent instead, so that send marks the event as outside.
    send(pm::PointerEventKind::move, rect().contains(at) ? QPoint(-1, -1) : at, QApplication::keyboardModifiers());
    QWidget::leaveEvent(event);
}

}  // namespace vespra::desktop
