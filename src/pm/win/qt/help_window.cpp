/*
 * Shows help panels in a text browser and turns clicks into requests to the panel logic. Toolbar
 * actions and followed links call logic_, which picks the panel and calls back show_panel with the
 * html and the state of Back and Forward. The window keeps no history of its own, only whether it
 * has been placed on the screen.
 */
#include "pm/win/qt/help_window.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace vespra::pm {

namespace {

constexpr const char* window_title = "VESPRA Help Window";

// The look of every panel: readable body text, headings in the program's dark blue.
constexpr const char* panel_style =
    "body { font-size: 11pt; }"
    "h1 { color: #1d3461; font-size: 17pt; margin-bottom: 6px; }"
    "h2 { color: #1d3461; font-size: 13pt; margin-top: 12px; }"
    "a { color: #1f5fbf; }"
    "td, th { padding: 2px 10px 2px 0; }"
    "th { text-align: left; }"
    "code, kbd { font-family: monospace; }";

}  // namespace

// logic_ gets this window as its display before browser_ and the actions are created, so no panel
// may be requested until the constructor has finished.
HelpWindow::HelpWindow(HelpLibrary library, MessageBoxes& messages, WindowId owner, QWidget* parent)
    : QWidget(parent, Qt::Window), logic_(std::move(library), messages, *this, owner) {
    setWindowTitle(window_title);
    setObjectName("help_window");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    back_ = bar->addAction(tr("Back"), this, [this] { logic_.go_back(); });
    back_->setShortcut(QKeySequence::Back);
    forward_ = bar->addAction(tr("Forward"), this, [this] { logic_.go_forward(); });
    forward_->setShortcut(QKeySequence::Forward);
    bar->addSeparator();
    bar->addAction(tr("Contents"), this, [this] { logic_.show_panel(panel_quick_start); });
    bar->addAction(tr("Keys"), this, [this] { logic_.show_panel(panel_keys_help); });
    bar->addAction(tr("Index"), this, [this] { logic_.show_index(); });
    bar->addAction(tr("Using help"), this, [this] { logic_.show_using_help(); });
    layout->addWidget(bar);

    browser_ = new QTextBrowser(this);
    // The browser must not load a link itself: "panel:5905" is meant for follow_link, and the
    // browser's own history would run beside that of logic_.
    browser_->setOpenLinks(false);
    browser_->document()->setDefaultStyleSheet(panel_style);
    browser_->document()->setDocumentMargin(14);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        logic_.follow_link(url.toString().toStdString());
    });
    layout->addWidget(browser_);
    back_->setEnabled(false);
    forward_->setEnabled(false);
}

void HelpWindow::show_panel(const HelpPanel& panel, bool can_go_back, bool can_go_forward) {
    browser_->setHtml(QString::fromStdString(panel.html));
    setWindowTitle(panel.title.empty() ? QString(window_title)
                                       : QString("%1 - %2").arg(window_title, QString::fromStdString(panel.title)));
    back_->setEnabled(can_go_back);
    forward_->setEnabled(can_go_forward);
    // Only the first panel places the window; later ones leave it where the user has moved it.
    if (!placed_) {
        // The window covers the screen from a third of its width to the right edge.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // The width is the rest after the same division, so the right edge is met exactly:
            // 1000 pels give an offset of 333 and a width of 667.
            const QRect area = screen->availableGeometry();
            setGeometry(area.x() + area.width() / 3, area.y(), area.width() - area.width() / 3, area.height());
        }
        placed_ = true;
    }
    // Asked for from a modal dialog (its Help button), the window must take input while
    // the dialog waits: it becomes modal itself, above the dialog, until it is closed.
    QWidget* modal = QApplication::activeModalWidget();
    const Qt::WindowModality wanted = modal != nullptr && modal != this ? Qt::ApplicationModal : Qt::NonModal;
    // Qt applies a new modality only when a window is next shown, so a visible window is hidden
    // first; without a change it stays up.
    if (windowModality() != wanted) {
        hide();
        setWindowModality(wanted);
    }
    show();
    raise();
    activateWindow();
}

}  // namespace vespra::pm
