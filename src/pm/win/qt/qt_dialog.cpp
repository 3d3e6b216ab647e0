/*
 * Builds a dialog from a template as Qt widgets and ties it to its logic. The constructor makes
 * the widgets and enters them by id in controls_; initialise then lets the logic fill them. User
 * actions reach the logic through send_command and send_control, and the logic reads and changes
 * the controls by id through this same object. updating_ keeps the logic's own changes from coming
 * back as user events, and dismissed_ stops commands, control events and timer ticks once dismiss
 * has run.
 */
#include "pm/win/qt/qt_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "pm/win/qt/qt_text.h"

namespace vespra::pm::qt {
namespace {

// A check box that does not change its state by itself: the logic sets it.
class LogicCheckBox final : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // A click calls this in place of toggling; clicked is still emitted, and the mark moves only
    // when set_check calls setChecked.
    void nextCheckState() override {}
};

// A spin button over whole numbers or over a list of texts (the value is the index).
class TextSpinBox final : public QSpinBox {
public:
    using QSpinBox::QSpinBox;
    // The texts are stored before the range is set, since a value moved by the new range is shown
    // through textFromValue. An empty list returns to numbers with the range 0 to 0, so the caller
    // must then set its own.
    void set_texts(std::vector<QString> texts) {
        texts_ = std::move(texts);
        setRange(0, texts_.empty() ? 0 : static_cast<int>(texts_.size()) - 1);
        int widest = 0;
        for (const QString& t : texts_) widest = std::max(widest, fontMetrics().horizontalAdvance(t));
        setMinimumWidth(widest + 40);
        update();
    }
    bool has_texts() const { return !texts_.empty(); }
    int value_of_text(const QString& text) const { return valueFromText(text); }

protected:
    QString textFromValue(int value) const override {
        if (texts_.empty()) return QSpinBox::textFromValue(value);
        return value >= 0 && static_cast<std::size_t>(value) < texts_.size() ? texts_[static_cast<std::size_t>(value)]
                                                                             : QString();
    }
    // A text that matches none keeps the current value instead of jumping to the first entry; of
    // equal texts the first counts.
    int valueFromText(const QString& text) const override {
        if (texts_.empty()) return QSpinBox::valueFromText(text);
        for (std::size_t i = 0; i < texts_.size(); ++i)
            if (texts_[i].compare(text, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
        return value();
    }
    // With the texts On and Off, "of" is Intermediate and may be typed on, "OFF" is Acceptable,
    // and "x" is Invalid, so the spin box refuses the key.
    QValidator::State validate(QString& input, int& pos) const override {
        if (texts_.empty()) return QSpinBox::validate(input, pos);
        for (const QString& t : texts_) {
            if (t.compare(input, Qt::CaseInsensitive) == 0) return QValidator::Acceptable;
            if (t.startsWith(input, Qt::CaseInsensitive)) return QValidator::Intermediate;
        }
        return QValidator::Invalid;
    }

private:
    std::vector<QString> texts_;
};

// A painted area: a palette bitmap pel for pel, or a true-colour image scaled to fit.
class BitmapArea final : public QWidget {
public:
    BitmapArea(int width, int height, std::function<void(int, int)> on_resize, QWidget* parent)
        : QWidget(parent), hint_(width > 0 ? width : 64, height > 0 ? height : 64), on_resize_(std::move(on_resize)) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QSize sizeHint() const override { return hint_; }
    QSize minimumSizeHint() const override { return hint_.boundedTo(QSize(64, 64)); }
    void set_image(QImage image, bool scaled) {
        image_ = std::move(image);
        scaled_ = scaled;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // WA_OpaquePaintEvent stops Qt from clearing the area first, so it is filled whole here;
        // otherwise old pels could stay around a smaller image.
        p.fillRect(rect(), palette().window());
        if (image_.isNull()) return;
        if (!scaled_) {
            p.drawImage(QPoint((width() - image_.width()) / 2, (height() - image_.height()) / 2), image_);
            return;
        }
        // An image of 200 by 100 in an area of 300 by 300 becomes 300 by 150 and starts 75 pels
        // down.
        const QSize fitted = image_.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, image_);
    }
    void resizeEvent(QResizeEvent*) override {
        if (on_resize_) on_resize_(width(), height());
    }

private:
    QSize hint_;
    std::function<void(int, int)> on_resize_;
    QImage image_;
    bool scaled_ = false;
};

}  // namespace

QtDialog::QtDialog(const DialogTemplate& layout, DialogLogic& logic, WindowId id, QWidget* parent)
    : QDialog(parent), lower_left_(layout.placement == DialogPlacement::lower_left), logic_(logic), id_(id) {
    setWindowTitle(from_cp850(layout.title));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    build(layout);
}

QtDialog::~QtDialog() = default;

void QtDialog::build(const DialogTemplate& layout) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 14, 14, 12);
    outer->setSpacing(12);
    auto* body = new QGridLayout();
    body->setHorizontalSpacing(10);
    body->setVerticalSpacing(8);
    outer->addLayout(body);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(8);
    buttons->addStretch(1);

    std::map<int, QGridLayout*> grids{{0, body}};
    QLabel* pending_buddy = nullptr;
    // Group boxes first, so that their controls find their grid whatever the order.
    for (const ControlTemplate& c : layout.controls) {
        if (c.kind != ControlKind::group_box) continue;
        auto* box = new QGroupBox(mnemonic_text(c.text), this);
        auto* grid = new QGridLayout(box);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(6);
        grids[c.id] = grid;
        controls_[c.id] = {c.kind, box};
    }
    for (const ControlTemplate& c : layout.controls) {
        QWidget* w = nullptr;
        if (c.kind == ControlKind::group_box) {
            w = controls_[c.id].widget;
        } else {
            w = make_control(c);
            // Controls with id 0 get a widget but no entry, so the methods that take an id cannot
            // reach them and the tab order pass skips them.
            if (c.id != 0) controls_[c.id] = {c.kind, w};
        }
        if (c.group == button_row) {
            buttons->addWidget(w);
        } else {
            const auto g = grids.find(c.group);
            QGridLayout* grid = g != grids.end() ? g->second : body;
            grid->addWidget(w, c.row, c.column, 1, std::max(1, c.column_span));
        }
        if (c.kind == ControlKind::cancel_button) cancel_id_ = c.id;
        // A label's mnemonic focuses the control that follows it.
        if (pending_buddy != nullptr && c.kind != ControlKind::label && c.kind != ControlKind::group_box) {
            pending_buddy->setBuddy(w);
            pending_buddy = nullptr;
        }
        // The label waits until a control other than a label or group box arrives; a second label
        // with a mnemonic takes its place.
        if (c.kind == ControlKind::label && c.text.find('~') != std::string_view::npos)
            pending_buddy = static_cast<QLabel*>(w);
    }
    // Controls keep to the left of their grid; the column after the last one takes the
    // spare width.
    for (const auto& [group, grid] : grids) {
        if (grid == body) continue;
        // Column numbers start at 0, so columnCount names the first unused one: with columns 0 and
        // 1 in use, column 2 gets the stretch.
        grid->setColumnStretch(grid->columnCount(), 1);
    }
    // The stretch added first counts as one item, so more than 1 means there is a button.
    // Otherwise the layout never gets a parent and is deleted here.
    if (buttons->count() > 1) {
        outer->addStretch(0);
        outer->addLayout(buttons);
    } else {
        delete buttons;
    }
    // The tab order is the template's order.
    QWidget* previous = nullptr;
    for (const ControlTemplate& c : layout.controls) {
        const Control* ctl = find(c.id);
        if (ctl == nullptr || ctl->kind == ControlKind::label || ctl->kind == ControlKind::group_box) continue;
        if (previous != nullptr) setTabOrder(previous, ctl->widget);
        previous = ctl->widget;
    }
}

// Creates the widget with the dialog as its parent; adding it to a group box's grid in build moves
// it into that box. Starting values are set before the signals are connected, so they send the
// logic no events.
QWidget* QtDialog::make_control(const ControlTemplate& c) {
    const int id = c.id;
    switch (c.kind) {
        case ControlKind::label: {
            auto* w = new QLabel(mnemonic_text(c.text), this);
            // Without PlainText a QLabel would read a text that looks like HTML as markup. QLabel
            // gives '&' a meaning only with a buddy, and build gives one only to labels with '~',
            // so other texts are set again without mnemonic_text.
            w->setTextFormat(Qt::PlainText);
            if (c.text.find('~') == std::string_view::npos) w->setText(from_cp850(c.text));
            return w;
        }
        case ControlKind::entry:
        case ControlKind::read_only_entry: {
            auto* w = new QLineEdit(from_cp850(c.text), this);
            if (c.limit > 0) w->setMaxLength(c.limit);
            w->setReadOnly(c.kind == ControlKind::read_only_entry);
            // The template's width wins, then its limit capped at 40, then 12: a limit of 60
            // without a width gives 40 characters, which at 7 pels each makes 41 * 7 + 16 = 303
            // pels.
            const int chars = c.width > 0 ? c.width : (c.limit > 0 ? std::min(c.limit, 40) : 12);
            const int pels = w->fontMetrics().averageCharWidth() * (chars + 1) + 16;
            // A field of a given width keeps it; others may grow with the dialog.
            if (c.width > 0)
                w->setFixedWidth(pels);
            else
                w->setMinimumWidth(pels);
            connect(w, &QLineEdit::textEdited, this, [this, id] { send_control(id, ControlEvent::changed); });
            return w;
        }
        case ControlKind::check_box: {
            auto* w = new LogicCheckBox(mnemonic_text(c.text), this);
            connect(w, &QCheckBox::clicked, this, [this, id] { send_control(id, ControlEvent::clicked); });
            return w;
        }
        case ControlKind::radio_button: {
            auto* w = new QRadioButton(mnemonic_text(c.text), this);
            // Buttons exclude one another only within the same group and radio set, so one group
            // box can hold several independent sets. The first button of a set makes its
            // QButtonGroup, stored through the reference.
            QButtonGroup*& set = radio_sets_[{c.group, c.radio_set}];
            if (set == nullptr) {
                set = new QButtonGroup(this);
                set->setExclusive(true);
            }
            set->addButton(w, id);
            connect(w, &QRadioButton::clicked, this, [this, id] { send_control(id, ControlEvent::clicked); });
            return w;
        }
        case ControlKind::push_button:
        case ControlKind::default_button:
        case ControlKind::cancel_button: {
            auto* w = new QPushButton(mnemonic_text(c.text), this);
            // In a QDialog push buttons are auto-default, which would let Enter press whichever
            // has the focus; here only the template's default button keeps that.
            w->setAutoDefault(false);
            if (c.kind == ControlKind::default_button) {
                w->setDefault(true);
                w->setAutoDefault(true);
            }
            connect(w, &QPushButton::clicked, this, [this, id] { send_command(id); });
            return w;
        }
        case ControlKind::list_box: {
            auto* w = new QListWidget(this);
            w->setSelectionMode(QAbstractItemView::SingleSelection);
            if (c.limit > 0) w->setMinimumHeight(w->fontMetrics().height() * c.limit + 8);
            if (c.width > 0) w->setMinimumWidth(w->fontMetrics().averageCharWidth() * (c.width + 2) + 24);
            // This signal also fires when the program changes or clears the list, which is why the
            // list methods set updating_.
            connect(w, &QListWidget::currentRowChanged, this, [this, id] { send_control(id, ControlEvent::selected); });
            connect(w, &QListWidget::itemDoubleClicked, this, [this, id] { send_control(id, ControlEvent::entered); });
            // The filter lets eventFilter catch Enter before the default button gets it, and the
            // property tells it which control the key belongs to.
            w->installEventFilter(this);
            w->setProperty("vespra_id", id);
            return w;
        }
        case ControlKind::spin_button: {
            auto* w = new TextSpinBox(this);
            w->setRange(c.limit, std::max(c.limit, c.limit_high));
            if (c.width > 0) w->setMinimumWidth(w->fontMetrics().averageCharWidth() * (c.width + 2) + 32);
            connect(w, &QSpinBox::valueChanged, this, [this, id] { send_control(id, ControlEvent::changed); });
            return w;
        }
        case ControlKind::text_viewer: {
            auto* w = new QPlainTextEdit(this);
            w->setReadOnly(true);
            w->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
            w->setPlainText(from_cp850(c.text));
            const int rows = c.limit > 0 ? c.limit : 12;
            w->setMinimumHeight(w->fontMetrics().height() * rows + 12);
            w->setMinimumWidth(w->fontMetrics().averageCharWidth() * (c.width > 0 ? c.width : 72) + 24);
            return w;
        }
        case ControlKind::bitmap_area:
            // Size changes go straight to the logic's `resized` and not through send_control, so
            // updating_ and dismissed_ do not hold them back.
            return new BitmapArea(c.width, c.height, [this, id](int w, int h) { logic_.resized(*this, id, w, h); }, this);
        case ControlKind::group_box:
            break;
    }
    return new QWidget(this);
}

// Returns null for an unknown id, which the methods below treat as nothing to do or answer with an
// empty value, so the logic may name controls that a template lacks.
const QtDialog::Control* QtDialog::find(int id) const {
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : &it->second;
}

QWidget* QtDialog::control_widget(int id) const {
    const Control* c = find(id);
    return c == nullptr ? nullptr : c->widget;
}

bool QtDialog::initialise() {
    updating_ = true;
    logic_.init(*this);
    updating_ = false;
    if (dismissed_) return false;
    // The size must be settled before centring: 400 by 300 in an area of 1920 by 1040 at the
    // origin goes to 959 - 200 and 519 - 150, that is 759, 369. A lower-left dialog is placed in
    // showEvent.
    adjustSize();
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        if (!lower_left_) move(area.center() - QPoint(width() / 2, height() / 2));
    }
    return true;
}

void QtDialog::send_command(int id) {
    if (dismissed_) return;
    logic_.command(*this, id);
}

// Control events are held back by updating_ because setValue and setCurrentRow emit the same
// signals as the user's own input; commands come from button clicks and closing, which the setters
// do not cause.
void QtDialog::send_control(int id, ControlEvent event) {
    if (updating_ || dismissed_) return;
    logic_.control(*this, id, event);
}

// QDialog calls this for Escape. It becomes the cancel command, so the dialog stays open until the
// logic calls dismiss.
void QtDialog::reject() { send_command(cancel_id_); }

void QtDialog::closeEvent(QCloseEvent* event) {
    if (dismissed_) {
        event->accept();
        return;
    }
    // The window's close button asks the logic as well; the event is ignored because the answer
    // comes through dismiss, which hides the dialog itself.
    event->ignore();
    send_command(cancel_id_);
}

bool QtDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The main Enter key is Key_Return and the keypad's is Key_Enter. Returning true consumes
        // the key, so the default button is not pressed too.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && watched->property("vespra_id").isValid()) {
            send_control(watched->property("vespra_id").toInt(), ControlEvent::entered);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void QtDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier && help_panel_ != 0 && help_) {
        help_(help_panel_);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void QtDialog::set_title(std::string_view text) { setWindowTitle(from_cp850(text)); }

std::string QtDialog::title() const { return to_cp850(windowTitle()); }

// The casts choose by widget class; QAbstractButton covers push buttons, check boxes and radio
// buttons. List boxes and bitmap areas match none and stay as they are.
void QtDialog::set_item_text(int id, std::string_view text) {
    const Control* c = find(id);
    if (c == nullptr) return;
    updating_ = true;
    if (auto* e = qobject_cast<QLineEdit*>(c->widget)) {
        e->setText(from_cp850(text));
    } else if (auto* l = qobject_cast<QLabel*>(c->widget)) {
        l->setText(text.find('~') != std::string_view::npos ? mnemonic_text(text) : from_cp850(text));
    } else if (auto* b = qobject_cast<QAbstractButton*>(c->widget)) {
        b->setText(mnemonic_text(text));
    } else if (auto* g = qobject_cast<QGroupBox*>(c->widget)) {
        g->setTitle(mnemonic_text(text));
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(c->widget)) {
        t->setPlainText(from_cp850(text));
    } else if (auto* s = dynamic_cast<TextSpinBox*>(c->widget)) {
        // TextSpinBox is found by dynamic_cast because qobject_cast needs a class with Q_OBJECT.
        // In a list of texts, one that is not there leaves the value as it is.
        s->setValue(s->value_of_text(from_cp850(text)));
    }
    updating_ = false;
}

std::string QtDialog::item_text(int id) const {
    const Control* c = find(id);
    if (c == nullptr) return {};
    if (auto* e = qobject_cast<QLineEdit*>(c->widget)) return to_cp850(e->text());
    if (auto* l = qobject_cast<QLabel*>(c->widget)) return to_cp850(l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(c->widget)) return to_cp850(b->text().replace(u'&', u'~'));
    if (auto* g = qobject_cast<QGroupBox*>(c->widget)) return to_cp850(g->title());
    if (auto* t = qobject_cast<QPlainTextEdit*>(c->widget)) return to_cp850(t->toPlainText());
    if (auto* s = qobject_cast<QSpinBox*>(c->widget)) return to_cp850(s->text());
    if (auto* list = qobject_cast<QListWidget*>(c->widget))
        return list->currentItem() != nullptr ? to_cp850(list->currentItem()->text()) : std::string();
    return {};
}

void QtDialog::set_text_limit(int id, int max_chars) {
    const Control* c = find(id);
    if (c == nullptr) return;
    // 32767 is Qt's own default length, so 0 lifts the limit; a smaller limit also cuts a text
    // already in the field.
    if (auto* e = qobject_cast<QLineEdit*>(c->widget)) e->setMaxLength(max_chars > 0 ? max_chars : 32767);
}

void QtDialog::set_check(int id, bool on) {
    const Control* c = find(id);
    if (c == nullptr) return;
    if (auto* b = qobject_cast<QAbstractButton*>(c->widget)) {
        updating_ = true;
        // A radio button cannot be unchecked this way while it is the marked one of its exclusive
        // set; checking another one moves the mark.
        b->setChecked(on);
        updating_ = false;
    }
}

bool QtDialog::is_checked(int id) const {
    const Control* c = find(id);
    if (c == nullptr) return false;
    const auto* b = qobject_cast<QAbstractButton*>(c->widget);
    return b != nullptr && b->isChecked();
}

void QtDialog::enable_item(int id, bool on) {
    if (const Control* c = find(id)) c->widget->setEnabled(on);
}

bool QtDialog::is_enabled(int id) const {
    const Control* c = find(id);
    return c != nullptr && c->widget->isEnabled();
}

void QtDialog::show_item(int id, bool on) {
    if (const Control* c = find(id)) c->widget->setVisible(on);
}

bool QtDialog::is_shown(int id) const {
    const Control* c = find(id);
    // isVisible would be false for every control while the dialog itself is hidden; isHidden asks
    // about the control alone.
    return c != nullptr && !c->widget->isHidden();
}

void QtDialog::set_focus(int id) {
    if (const Control* c = find(id)) {
        c->widget->setFocus(Qt::OtherFocusReason);
        if (auto* e = qobject_cast<QLineEdit*>(c->widget)) e->selectAll();
    }
}

void QtDialog::set_read_only(int id, bool on) {
    const Control* c = find(id);
    if (c == nullptr) return;
    if (auto* e = qobject_cast<QLineEdit*>(c->widget)) e->setReadOnly(on);
    if (auto* s = qobject_cast<QSpinBox*>(c->widget)) s->setReadOnly(on);
}

void QtDialog::list_clear(int id) {
    const Control* c = find(id);
    if (c == nullptr) return;
    if (auto* l = qobject_cast<QListWidget*>(c->widget)) {
        updating_ = true;
        l->clear();
        updating_ = false;
    }
}

void QtDialog::list_insert(int id, std::string_view text) {
    const Control* c = find(id);
    if (c == nullptr) return;
    if (auto* l = qobject_cast<QListWidget*>(c->widget)) {
        updating_ = true;
        l->addItem(from_cp850(text));
        updating_ = false;
    }
}

int QtDialog::list_count(int id) const {
    const Control* c = find(id);
    const auto* l = c != nullptr ? qobject_cast<QListWidget*>(c->widget) : nullptr;
    return l != nullptr ? l->count() : 0;
}

std::string QtDialog::list_item_text(int id, int index) const {
    const Control* c = find(id);
    const auto* l = c != nullptr ? qobject_cast<QListWidget*>(c->widget) : nullptr;
    if (l == nullptr || index < 0 || index >= l->count()) return {};
    return to_cp850(l->item(index)->text());
}

void QtDialog::list_select(int id, int index) {
    const Control* c = find(id);
    auto* l = c != nullptr ? qobject_cast<QListWidget*>(c->widget) : nullptr;
    if (l == nullptr) return;
    updating_ = true;
    if (index < 0 || index >= l->count()) {
        // An index outside the list takes away both the current row and the selection, which Qt
        // tracks separately.
        l->setCurrentRow(-1);
        l->clearSelection();
    } else {
        l->setCurrentRow(index);
        l->scrollToItem(l->item(index), QAbstractItemView::PositionAtCenter);
    }
    updating_ = false;
}

int QtDialog::list_selection(int id) const {
    const Control* c = find(id);
    const auto* l = c != nullptr ? qobject_cast<QListWidget*>(c->widget) : nullptr;
    // A row can be current without being selected, so the selection is asked first and an
    // unselected row gives -1.
    if (l == nullptr || l->selectedItems().isEmpty()) return -1;
    return l->currentRow();
}

void QtDialog::spin_set_limits(int id, int low, int high) {
    const Control* c = find(id);
    if (auto* s = c != nullptr ? dynamic_cast<TextSpinBox*>(c->widget) : nullptr) {
        updating_ = true;
        // This must come before setRange, because it sets the range 0 to 0. The old value is lost
        // on the way: limits 10 to 20 turn 15 into 0 and then 10.
        s->set_texts({});
        s->setRange(low, std::max(low, high));
        updating_ = false;
    }
}

void QtDialog::spin_set_texts(int id, const std::vector<std::string>& texts) {
    const Control* c = find(id);
    if (auto* s = c != nullptr ? dynamic_cast<TextSpinBox*>(c->widget) : nullptr) {
        std::vector<QString> q;
        q.reserve(texts.size());
        for (const std::string& t : texts) q.push_back(from_cp850(t));
        updating_ = true;
        s->set_texts(std::move(q));
        updating_ = false;
    }
}

void QtDialog::spin_set_value(int id, int value) {
    const Control* c = find(id);
    if (auto* s = c != nullptr ? qobject_cast<QSpinBox*>(c->widget) : nullptr) {
        updating_ = true;
        // QSpinBox limits the value to its range, so limits or texts must be set first: 50 in a
        // range of 0 to 20 becomes 20.
        s->setValue(value);
        updating_ = false;
    }
}

int QtDialog::spin_value(int id) const {
    const Control* c = find(id);
    const auto* s = c != nullptr ? qobject_cast<QSpinBox*>(c->widget) : nullptr;
    return s != nullptr ? s->value() : 0;
}

void QtDialog::set_item_bitmap(int id, const Bitmap& bitmap) {
    const Control* c = find(id);
    if (auto* a = c != nullptr ? dynamic_cast<BitmapArea*>(c->widget) : nullptr) a->set_image(image_of(bitmap), false);
}

void QtDialog::set_item_image(int id, const RgbImage& image) {
    const Control* c = find(id);
    if (auto* a = c != nullptr ? dynamic_cast<BitmapArea*>(c->widget) : nullptr) a->set_image(image_of(image), true);
}

void QtDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The lower-left corner is known only once the dialog has its final size.
    if (lower_left_)
        if (const QScreen* screen = this->screen()) {
            const QRect area = screen->availableGeometry();
            // QRect's bottom is the last row inside, hence the + 1: with rows 0 to 1039 and a
            // frame 300 high, the top goes to 740. frameGeometry includes the title bar.
            move(area.left(), area.bottom() + 1 - frameGeometry().height());
        }
}

void QtDialog::start_timer(int timer_id, std::uint32_t interval_ms) {
    QTimer*& timer = timers_[timer_id];
    if (timer == nullptr) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, timer_id] {
            if (!dismissed_) logic_.timer(*this, timer_id);
        });
    }
    timer->start(static_cast<int>(std::min<std::uint32_t>(interval_ms, 0x7FFFFFFF)));
}

void QtDialog::stop_timer(int timer_id) {
    const auto it = timers_.find(timer_id);
    if (it != timers_.end()) it->second->stop();
}

void QtDialog::dismiss(int result) {
    // The first result stands; a later call changes nothing.
    if (dismissed_) return;
    for (auto& [id, timer] : timers_) timer->stop();
    // Set before done, so that a close event raised while the dialog ends is accepted and not
    // turned into another cancel command.
    dismissed_ = true;
    result_ = result;
    done(result);
    hide();
}

}  // namespace vespra::pm::qt
