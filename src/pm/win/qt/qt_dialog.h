// One dialog built from a DialogTemplate (see qt_dialog_runner.h).
#pragma once

#include <QDialog>
#include <QImage>
#include <functional>
#include <map>
#include <vector>

#include "pm/win/dialog.h"

class QWidget;
class QGridLayout;
class QButtonGroup;
class QTimer;

namespace vespra::pm::qt {

// Both a Qt window and the Dialog interface: the logic addresses controls by id through the Dialog
// overrides, while Qt's event overrides below receive what the user does. The runner supplies the
// window id and registers the object under it, then calls set_help and initialise before anything
// is shown.
class QtDialog final : public QDialog, public Dialog {
    Q_OBJECT
public:
    QtDialog(const DialogTemplate& layout, DialogLogic& logic, WindowId id, QWidget* parent);
    ~QtDialog() override;

    // The widget of control `id`, or nullptr.
    QWidget* control_widget(int id) const;
    // Runs the logic's init; false when the dialog was dismissed during it.
    bool initialise();
    // Starts as DID_CANCEL, so a dialog that ends without any other result reads as cancelled.
    int result_code() const { return result_; }
    // F1 shows help panel `panel` through `help` (nothing without a panel).
    void set_help(int panel, std::function<bool(int)> help) {
        help_panel_ = panel;
        // The callback arrives by value and is moved, so the runner's own copy stays usable for
        // the next dialog.
        help_ = std::move(help);
    }
    // The runner drops a dismissed dialog from its lookups by this flag, even while the object
    // still awaits deletion.
    bool is_dismissed() const { return dismissed_; }

    // --- Dialog ---
    WindowId window_id() const override { return id_; }
    void set_title(std::string_view text) override;
    std::string title() const override;
    void set_item_text(int id, std::string_view text) override;
    std::string item_text(int id) const override;
    void set_text_limit(int id, int max_chars) override;
    void set_check(int id, bool on) override;
    bool is_checked(int id) const override;
    void enable_item(int id, bool on) override;
    bool is_enabled(int id) const override;
    void show_item(int id, bool on) override;
    bool is_shown(int id) const override;
    void set_focus(int id) override;
    void set_read_only(int id, bool on) override;
    void list_clear(int id) override;
    void list_insert(int id, std::string_view text) override;
    int list_count(int id) const override;
    std::string list_item_text(int id, int index) const override;
    void list_select(int id, int index) override;
    int list_selection(int id) const override;
    void spin_set_limits(int id, int low, int high) override;
    void spin_set_texts(int id, const std::vector<std::string>& texts) override;
    void spin_set_value(int id, int value) override;
    int spin_value(int id) const override;
    void set_item_bitmap(int id, const Bitmap& bitmap) override;
    void set_item_image(int id, const RgbImage& image) override;
    void start_timer(int timer_id, std::uint32_t interval_ms) override;
    void stop_timer(int timer_id) override;
    void dismiss(int result) override;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Qt sends events here only for objects on which this dialog was installed as a filter;
    // returning true keeps the event from the watched object.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Control {
        ControlKind kind;
        QWidget* widget;
    };
    void build(const DialogTemplate& layout);
    QWidget* make_control(const ControlTemplate& c);
    // The result points into controls_, whose map nodes do not move on insertion, so it stays
    // valid until that entry is erased.
    const Control* find(int id) const;
    void send_command(int id);
    void send_control(int id, ControlEvent event);

    std::map<int, QTimer*> timers_;
    bool lower_left_ = false;  // DialogPlacement::lower_left  // the dialog's timers by id
    // Held by reference, so the logic must outlive the dialog. A modeless dialog lives on after
    // open_modeless has returned.
    DialogLogic& logic_;
    WindowId id_;
    int cancel_id_ = DID_CANCEL;
    std::map<int, Control> controls_;
    std::map<std::pair<int, int>, QButtonGroup*> radio_sets_;
    // Qt widgets also emit change signals for changes made in code, such as setChecked, so the
    // logic's own updates would otherwise look like user input.
    bool updating_ = false;  // the logic is setting a control: no events back to it
    // Kept apart from result_, because DID_CANCEL is both the starting value and a possible
    // answer.
    bool dismissed_ = false;
    int result_ = DID_CANCEL;
    int help_panel_ = 0;
    // Empty until set_help supplies a callback, and calling an empty std::function throws, so it
    // has to be tested first.
    std::function<bool(int)> help_;
};

}  // namespace vespra::pm::qt
