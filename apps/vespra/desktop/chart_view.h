// The chart window (the main window's client): paints the chart bitmap of the plot pel
// for pel, its centre on the window's centre, with the background colour around it, and
// reports pointer events on the chart in chart pels (origin bottom-left).
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "pm/dos/event_semaphore.h"
#include "pm/win/chart_window.h"
#include "shell/plot_thread.h"
#include "shell/program_state.h"

namespace vespra::desktop {

class ChartView final : public QWidget, public pm::ChartWindow {
    Q_OBJECT
public:
    ChartView(const shell::ProgramState& state, shell::PlotSession& session, QWidget* parent = nullptr);

    // The chart pel under a widget position (origin bottom-left of the chart bitmap), and
    // back; the chart is centred in the widget.
    QPoint chart_pel_of(QPoint widget_position) const;
    QPoint widget_position_of(QPoint chart_pel) const;

    // The chart as painted last (tests and benchmarks).
    const QImage& painted_chart() const { return chart_image_; }
    // After the next paint, `frame_shown` is posted (the animation frame hand-off).
    void post_after_paint(pm::EventSemaphore* frame_shown);
    // Milliseconds spent in the last paint.
    double last_paint_ms() const { return last_paint_ms_; }

    // A button-2 click (the pop-up menu), at a global position.
    std::function<void(QPoint global_position)> on_button2_click;
    // Where the pointer events of the chart go (nullptr: nowhere).
    void set_pointer_logic(pm::ChartPointerLogic* logic) { pointer_logic_ = logic; }

    // --- pm::ChartWindow ---
    int client_width() const override { return width(); }
    int client_height() const override { return height(); }
    void set_pointer(pm::PointerShape shape) override;
    void warp_pointer(int x, int y) override;
    void draw_exclusive_or(const std::function<void(pm::PresentationSpace&)>& figure) override;
    void activate() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void copy_chart();
    void send(pm::PointerEventKind kind, QPoint widget_position, Qt::KeyboardModifiers modifiers);
    pm::ChartPointerLogic* pointer_logic_ = nullptr;
    // A button held down: where it went down, and whether its drag has started.
    Qt::MouseButton pressed_ = Qt::NoButton;
    QPoint press_position_;
    Qt::KeyboardModifiers press_modifiers_;
    bool dragging_ = false;
    const shell::ProgramState& state_;
    shell::PlotSession& session_;
    QImage chart_image_;
    pm::EventSemaphore* frame_shown_ = nullptr;
    double last_paint_ms_ = 0.0;
};

}  // namespace vespra::desktop
