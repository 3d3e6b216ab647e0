// The chart window as the pointer interactions and the lookup dialogs see it: pointer
// events on the chart in chart pels (origin bottom-left of the chart bitmap, y upwards),
// the pointer's shape, leading the pointer to a chart pel, and exclusive-or figures drawn
// into the shown chart (the measuring line, the region circle: drawing a figure twice
// restores the chart). The desktop program implements it on its chart widget; tests use
// RecordingChartWindow.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "pm/gpi/bitmap.h"
#include "pm/gpi/presentation_space.h"

namespace vespra::pm {

enum class PointerShape {
    arrow,  // the system arrow
    wait,   // the system wait pointer
    chart,  // the chart pointer (a cross hair)
    comet,  // the chart pointer shaped as a comet
    none,   // no pointer (while a region circle is dragged)
};

enum class PointerEventKind {
    move,                  // the pointer moved (with or without a button down)
    button1_drag_start,    // button 1 went down and the pointer moved a few pels
    button1_drag_end,      // button 1 was released after a drag start
    button2_drag_start,
    button2_drag_end,
    button1_double_click,
    button2_click,         // button 2 pressed and released without a drag
};

struct PointerEvent {
    PointerEventKind kind = PointerEventKind::move;
    int x = 0;             // chart pel, origin bottom-left of the chart bitmap
    int y = 0;
    bool inside = true;    // the pointer is inside the chart window's client area
    bool shift = false;    // Shift was held
};

// What receives the pointer events of the chart window (the pointer interactions).
class ChartPointerLogic {
public:
    virtual ~ChartPointerLogic() = default;
    virtual void pointer_event(const PointerEvent& event) = 0;
};

class ChartWindow {
public:
    virtual ~ChartWindow() = default;
    // The client area's size in pels.
    virtual int client_width() const = 0;
    virtual int client_height() const = 0;
    virtual void set_pointer(PointerShape shape) = 0;
    // Moves the pointer onto chart pel (x, y) and gives the chart window the focus.
    virtual void warp_pointer(int x, int y) = 0;
    // Draws `figure` into the shown chart bitmap with the exclusive-or mix already set
    // (the presentation space's colour and other state are the figure's to set), then
    // repaints the window. Nothing happens while no chart bitmap exists.
    virtual void draw_exclusive_or(const std::function<void(PresentationSpace&)>& figure) = 0;
    // Brings the main window to the front and activates it.
    virtual void activate() = 0;
};

// A chart window without a display: its own chart bitmap, and a record of what was asked.
class RecordingChartWindow final : public ChartWindow {
public:
    explicit RecordingChartWindow(int width = 200, int height = 100)
        : chart(width, height, CLR_BLACK), width_(width), height_(height) {}
    int client_width() const override { return width_; }
    int client_height() const override { return height_; }
    void set_pointer(PointerShape shape) override { pointers.push_back(shape); }
    void warp_pointer(int x, int y) override { warps.emplace_back(x, y); }
    void draw_exclusive_or(const std::function<void(PresentationSpace&)>& figure) override {
        if (chart.empty()) return;
        PresentationSpace ps(chart);
        ps.set_mix(FM_XOR);
        figure(ps);
        ++repaints;
    }
    void activate() override { ++activations; }

    void resize(int width, int height) { width_ = width; height_ = height; }
    Bitmap chart;  // what draw_exclusive_or draws into
    std::vector<PointerShape> pointers;
    std::vector<std::pair<int, int>> warps;
    int repaints = 0;
    int activations = 0;

private:
    int width_;
    int height_;
};

}  // namespace vespra::pm
