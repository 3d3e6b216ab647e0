// Helpers of the desktop tests: a scratch working directory, waiting on the event loop, and
// the chart area of a grabbed window as pels.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

namespace vespra::qttest {

// A fresh empty directory under the test's build folder, removed at the end.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& name)
        : path_(std::filesystem::current_path() / ("qt_scratch_" + name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code e;
        std::filesystem::remove_all(path_, e);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Runs the event loop until `done` answers true or `timeout_ms` passed; returns `done()`.
inline bool wait_until(const std::function<bool()>& done, int timeout_ms = 60000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < timeout_ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The first pel (x, y in image coordinates) where two images differ, or (-1, -1).
inline std::pair<int, int> first_difference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return {-2, -2};
    const QImage ca = a.convertToFormat(QImage::Format_RGB32);
    const QImage cb = b.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < ca.height(); ++y)
        for (int x = 0; x < ca.width(); ++x)
            if ((ca.pixel(x, y) & 0xFFFFFF) != (cb.pixel(x, y) & 0xFFFFFF)) return {x, y};
    return {-1, -1};
}

}  // namespace vespra::qttest
