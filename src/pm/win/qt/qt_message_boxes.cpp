/*
 * Shows message boxes from string resources or given text and turns the button pressed into an
 * MBID result. Both entry points check the thread first: away from the main thread they queue the
 * same call there and return at once, so that caller never learns the user's choice. On the main
 * thread the texts are converted from code page 850, and run_box builds the box, blocks until it
 * closes and maps the answer.
 */
#include "pm/win/qt/qt_message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QPushButton>

#include "pm/win/qt/qt_text.h"
#include "pm/win/qt/qt_windows.h"
#include "resources/string_table.h"

namespace vespra::pm::qt {
namespace {

constexpr int str_error_title = 406;
constexpr int msg_no_string = 230;

QMessageBox::Icon icon_of(std::uint32_t style) {
    // The style word combines icon and button choices, so each is masked out before it is
    // compared.
    switch (style & MB_ICON_MASK) {
        case MB_ICONQUESTION: return QMessageBox::Question;
        case MB_ICONEXCLAMATION: return QMessageBox::Warning;
        case MB_ICONASTERISK: return QMessageBox::Information;
        case MB_ICONHAND: return QMessageBox::Critical;
        default: return QMessageBox::NoIcon;
    }
}

int run_box(WindowId owner, const QString& text, const QString& title, std::uint32_t style) {
    QMessageBox box(icon_of(style), title, text, QMessageBox::NoButton, window_of(owner));
    box.setWindowModality(Qt::ApplicationModal);
    struct Button {
        QMessageBox::StandardButton button;
        int result;
    };
    // Order matters: the first entry becomes the default button and the last is the one considered
    // for Esc. MB_OKCANCEL gives OK as default and Cancel for Esc; MB_YESNO ends in No with two
    // entries, so no escape button is named.
    std::vector<Button> buttons;
    switch (style & MB_BUTTON_MASK) {
        case MB_OKCANCEL: buttons = {{QMessageBox::Ok, MBID_OK}, {QMessageBox::Cancel, MBID_CANCEL}}; break;
        case MB_YESNO: buttons = {{QMessageBox::Yes, MBID_YES}, {QMessageBox::No, MBID_NO}}; break;
        case MB_YESNOCANCEL:
            buttons = {{QMessageBox::Yes, MBID_YES}, {QMessageBox::No, MBID_NO}, {QMessageBox::Cancel, MBID_CANCEL}};
            break;
        case MB_CANCEL: buttons = {{QMessageBox::Cancel, MBID_CANCEL}}; break;
        // Any other button style gets a lone OK, so the list is never empty and front() and back()
        // are valid.
        default: buttons = {{QMessageBox::Ok, MBID_OK}}; break;
    }
    QMessageBox::StandardButtons set;
    for (const Button& b : buttons) set |= b.button;
    box.setStandardButtons(set);
    box.setDefaultButton(buttons.front().button);
    // Esc answers Cancel when there is one, else the only button.
    box.setEscapeButton(buttons.back().button == QMessageBox::Cancel || buttons.size() == 1 ? buttons.back().button
                                                                                            : QMessageBox::NoButton);
    box.exec();
    // Can be null when no button was pressed; null matches none of the entries, and the fallbacks
    // below decide.
    const QAbstractButton* clicked = box.clickedButton();
    for (const Button& b : buttons)
        if (clicked == box.button(b.button)) return b.result;
    // Closed by the window manager: Cancel when offered, else the first button.
    for (const Button& b : buttons)
        if (b.result == MBID_CANCEL) return MBID_CANCEL;
    return buttons.front().result;
}

// Boxes asked for by the plot thread are shown by the main thread; the plot thread goes
// on at once with OK (it never waits for the main thread, which may be waiting for it).
bool off_main_thread() { return QApplication::instance() != nullptr && QThread::currentThread() != QApplication::instance()->thread(); }

}  // namespace

int QtMessageBoxes::show_message(WindowId owner, int string_id, std::uint32_t style, bool tone) {
    if (off_main_thread()) {
        // The queued lambda runs in the thread main_thread_ belongs to and enters this method
        // again, this time past the thread check. It captures this, so the object must still exist
        // when the event is handled.
        QMetaObject::invokeMethod(
            &main_thread_, [this, owner, string_id, style, tone] { show_message(owner, string_id, style, tone); },
            Qt::QueuedConnection);
        // The lookup is repeated here so that the calling thread still gets MBID_ERROR for a
        // missing string.
        return resources::load_string(string_id) != nullptr ? MBID_OK : MBID_ERROR;
    }
    const char* text = resources::load_string(string_id);
    const char* title = resources::load_string(str_error_title);
    // A missing string is reported in a box of its own, with the alarm sounded whatever `tone`
    // says. The button pressed there is ignored and the caller gets MBID_ERROR.
    if (text == nullptr) {
        tones_.alarm(Tone::error);
        run_box(0, from_cp850(resources::load_string(msg_no_string)), from_cp850(title != nullptr ? title : ""),
                MB_OKCANCEL | MB_ICONEXCLAMATION);
        return MBID_ERROR;
    }
    if (tone) tones_.alarm(Tone::error);
    return run_box(owner, from_cp850(text), from_cp850(title != nullptr ? title : ""), style);
}

int QtMessageBoxes::show_text(WindowId owner, std::string_view text, std::string_view title, std::uint32_t style) {
    if (off_main_thread()) {
        // The views may point at text that is gone by the time the event runs, so the lambda owns
        // string copies.
        QMetaObject::invokeMethod(
            &main_thread_,
            [this, owner, t = std::string(text), ti = std::string(title), style] { show_text(owner, t, ti, style); },
            Qt::QueuedConnection);
        // Returned for every style, so a Yes/No question asked from another thread also yields OK.
        return MBID_OK;
    }
    return run_box(owner, from_cp850(text), from_cp850(title), style);
}

}  // namespace vespra::pm::qt
