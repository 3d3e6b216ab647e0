// The chart window (the main window's client): paints the chart bitmap of the plot pel
// for pel, its centre on the window's centre, with the background colour around it, and
// reports pointer events on the chart in chart pels (origin bottom-left).
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

#include "pm/dos/event_semaphore.h"
#include "shell/plot_thread.h"
#include "shell/program_state.h"

namespace vespra::desktop {

class ChartView final : public QWidget {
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void copy_chart();
    const shell::ProgramState& state_;
    shell::PlotSession& session_;
    QImage chart_image_;
    pm::EventSemaphore* frame_shown_ = nullptr;
    double last_paint_ms_ = 0.0;
};

}  // namespace vespra::desktop
