// A PlotWindow for tests: it remembers every call the plot thread makes, safely across
// threads, and answers the frame hand-off as the test chooses (painted, or timed out),
// optionally running a test hook on the plot thread first (the "paint").
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "chart/plot_request.h"

namespace vespra::chart {

class RecordingPlotWindow final : public PlotWindow {
public:
    void request_repaint() override {
        std::lock_guard<std::mutex> lock(mutex_);
        ++repaints_;
    }
    void show_title(std::string_view text) override {
        std::lock_guard<std::mutex> lock(mutex_);
        titles_.emplace_back(text);
    }
    void show_status(std::string_view text) override {
        std::lock_guard<std::mutex> lock(mutex_);
        statuses_.emplace_back(text);
    }
    void request_close() override {
        std::lock_guard<std::mutex> lock(mutex_);
        ++close_requests_;
    }
    void post_end_message(std::uint32_t message) override {
        std::lock_guard<std::mutex> lock(mutex_);
        end_messages_.push_back(message);
    }
    bool hand_over_frame(std::uint32_t timeout_ms) override {
        std::function<void()> hook;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            frame_timeouts_.push_back(timeout_ms);
            hook = on_frame;
        }
        if (hook) hook();
        std::lock_guard<std::mutex> lock(mutex_);
        return frames_painted;
    }

    // What the next hand-offs answer: true = painted, false = the wait timed out.
    bool frames_painted = true;
    // Runs on the plot thread at each hand-off, before it answers (set before the plot).
    std::function<void()> on_frame;

    int repaints() const { std::lock_guard<std::mutex> lock(mutex_); return repaints_; }
    int close_requests() const { std::lock_guard<std::mutex> lock(mutex_); return close_requests_; }
    std::vector<std::string> titles() const { std::lock_guard<std::mutex> lock(mutex_); return titles_; }
    std::vector<std::string> statuses() const { std::lock_guard<std::mutex> lock(mutex_); return statuses_; }
    std::vector<std::uint32_t> end_messages() const { std::lock_guard<std::mutex> lock(mutex_); return end_messages_; }
    // The timeout of each frame hand-off, in order.
    std::vector<std::uint32_t> frame_timeouts() const { std::lock_guard<std::mutex> lock(mutex_); return frame_timeouts_; }

private:
    mutable std::mutex mutex_;
    int repaints_ = 0;
    int close_requests_ = 0;
    std::vector<std::string> titles_;
    std::vector<std::string> statuses_;
    std::vector<std::uint32_t> end_messages_;
    std::vector<std::uint32_t> frame_timeouts_;
};

}  // namespace vespra::chart
