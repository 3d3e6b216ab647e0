// The help window: a text browser over the program's HTML help panels, with Back,
// Forward, Contents (the quick start), Keys and Index. The logic (which panel, history,
// links, errors) is PanelHelp's; this window shows what it is given and passes the
// user's clicks back.
#pragma once

#include <QWidget>

#include "pm/win/help_library.h"

class QTextBrowser;
class QAction;

namespace vespra::pm {

class HelpWindow final : public QWidget, public HelpDisplay {
    Q_OBJECT
public:
    HelpWindow(HelpLibrary library, MessageBoxes& messages, WindowId owner, QWidget* parent = nullptr);

    // The help as the program's logic uses it.
    PanelHelp& help() { return logic_; }

    void show_panel(const HelpPanel& panel, bool can_go_back, bool can_go_forward) override;

private:
    PanelHelp logic_;
    QTextBrowser* browser_ = nullptr;
    QAction* back_ = nullptr;
    QAction* forward_ = nullptr;
    bool placed_ = false;
};

}  // namespace vespra::pm
