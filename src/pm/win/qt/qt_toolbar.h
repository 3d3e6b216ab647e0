// The toolbar row of the main window: picture buttons that send command numbers. A click
// with mouse button 1 triggers a button; mouse button 2 on a button does not trigger it but
// reports it (the program shows the button's hint instead). Over the toolbar the pointer is
// the toolbar's hand.
#pragma once

#include <QToolBar>
#include <functional>
#include <vector>

class QToolButton;

namespace vespra::pm::qt {

class QtToolbar final : public QToolBar {
    Q_OBJECT
public:
    struct Button {
        int id;          // the button's number (its picture and hint)
        QString label;   // the accessible name and the text under a missing picture
    };
    // `pressed(id, button2)` is called when a button is clicked with mouse button 1
    // (button2 false) or released after mouse button 2 went down on it (button2 true).
    QtToolbar(const std::vector<Button>& buttons, std::function<void(int id, bool button2)> pressed,
              QWidget* parent = nullptr);

    // The action of button `id`, or nullptr.
    QAction* action_of(int id) const;
    // The pointer left the toolbar.
    std::function<void()> on_leave;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::function<void(int, bool)> pressed_;
    std::vector<std::pair<int, QAction*>> actions_;
    int button2_down_on_ = 0;
};

}  // namespace vespra::pm::qt
