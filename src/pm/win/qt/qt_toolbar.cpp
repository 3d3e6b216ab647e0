/*
 * Builds a row of picture buttons and reports clicks on them through one callback. Button 1 takes
 * Qt's normal path, from the action's triggered signal to pressed_ with false. Button 2 is caught
 * by an event filter on each button widget, which calls pressed_ with true. The filter recognises
 * its buttons by the id property that the constructor sets.
 */
#include "pm/win/qt/qt_toolbar.h"

#include <QAction>
#include <QMouseEvent>
#include <QToolButton>

#include "pm/win/qt/qt_pictures.h"

namespace vespra::pm::qt {

namespace {
constexpr int icon_pels = 28;
constexpr const char* button_id_property = "vespra_button_id";
}  // namespace

QtToolbar::QtToolbar(const std::vector<Button>& buttons, std::function<void(int, bool)> pressed, QWidget* parent)
    : QToolBar(parent), pressed_(std::move(pressed)) {
    setObjectName("toolbar");
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(icon_pels, icon_pels));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Button 2 shows hints here: no context menu of the main window's toolbars.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setCursor(Qt::PointingHandCursor);
    for (const Button& b : buttons) {
        QAction* action = addAction(picture_icon(b.id), b.label);
        action->setProperty(button_id_property, b.id);
        // The hint belongs in the title bar (button 2), not in a tooltip.
        action->setToolTip(QString());
        // Copied because the lambda outlives the loop and the caller's vector that b refers to.
        const int id = b.id;
        connect(action, &QAction::triggered, this, [this, id] {
            if (pressed_) pressed_(id, false);
        });
        actions_.emplace_back(b.id, action);
        if (QWidget* w = widgetForAction(action)) {
            w->setObjectName(QString("toolbar_button_%1").arg(b.id));
            // The filter reads the id from the widget it watches, so the property on the action
            // would not be enough.
            w->setProperty(button_id_property, b.id);
            w->installEventFilter(this);
            w->setAccessibleName(b.label);
        }
    }
}

QAction* QtToolbar::action_of(int id) const {
    for (const auto& [button, action] : actions_)
        if (button == id) return action;
    return nullptr;
}

// A press stores the button's id, and a release reports it if it comes on the same button and
// inside its rectangle. The rectangle is tested because Qt sends the release to the widget that
// was pressed, even when the pointer has moved off it.
bool QtToolbar::eventFilter(QObject* watched, QEvent* event) {
    const QVariant id = watched->property(button_id_property);
    if (id.isValid() && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            auto* w = static_cast<QWidget*>(watched);
            if (event->type() == QEvent::MouseButtonPress) {
                button2_down_on_ = id.toInt();
            } else if (button2_down_on_ == id.toInt() && w->rect().contains(mouse->position().toPoint())) {
                button2_down_on_ = 0;
                if (w->isEnabled() && pressed_) pressed_(id.toInt(), true);
            }
            // Swallows both press and release of button 2, so the tool button never handles them.
            return true;
        }
    }
    return QToolBar::eventFilter(watched, event);
}

void QtToolbar::leaveEvent(QEvent* event) {
    QToolBar::leaveEvent(event);
    if (on_leave) on_leave();
}

}  // namespace vespra::pm::qt
