// Message boxes in Qt: the numbered messages of the string table and boxes with a text of
// their own, with the buttons and icon of their style, modal to their owner.
#pragma once

#include <QObject>

#include "pm/win/message_box.h"
#include "pm/win/tone.h"

namespace vespra::pm::qt {

class QtMessageBoxes final : public MessageBoxes {
public:
    // `tones` sounds the error tone of boxes shown with the tone flag.
    explicit QtMessageBoxes(Tones& tones) : tones_(tones) {}
    int show_message(WindowId owner, int string_id, std::uint32_t style, bool tone) override;
    int show_text(WindowId owner, std::string_view text, std::string_view title, std::uint32_t style) override;

private:
    Tones& tones_;
    // The receiver of the boxes other threads ask for: they are dropped with it.
    QObject main_thread_;
};

}  // namespace vespra::pm::qt
