/*
 * Answers message boxes without a window, by a line on stderr or an entry in a record, and returns
 * MBID_ERROR for a number that the string table lacks.
 */
#include "pm/win/message_box.h"

#include <cstdio>

#include "resources/string_table.h"

namespace vespra::pm {

int StderrMessageBoxes::show_message(WindowId, int string_id, std::uint32_t, bool) {
    const char* text = resources::load_string(string_id);
    if (text == nullptr) {
        std::fprintf(stderr, "vespra: %s [message 230, for %d]\n",
                     resources::load_string(230), string_id);
        return MBID_ERROR;
    }
    std::fprintf(stderr, "vespra: %s [message %d]\n", text, string_id);
    return MBID_OK;
}

int StderrMessageBoxes::show_text(WindowId, std::string_view text, std::string_view title,
                                  std::uint32_t style) {
    // The views need not end in a zero byte, so their lengths go along as the precision.
    std::fprintf(stderr, "vespra: %.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
                 static_cast<int>(text.size()), text.data());
    // The low 4 bits are a number, not flags: 0x4015 masks to 5, Yes/No/Cancel, while a test of
    // the bit 0x0004 would also match MB_CANCEL, 6.
    return (style & MB_BUTTON_MASK) == MB_YESNOCANCEL || (style & MB_BUTTON_MASK) == MB_YESNO
               ? MBID_YES
               : MBID_OK;
}

namespace {

int next_answer(std::deque<int>& answers, int answer) {
    if (answers.empty()) return answer;
    const int front = answers.front();
    answers.pop_front();
    return front;
}

}  // namespace

int RecordingMessageBoxes::show_message(WindowId owner, int string_id, std::uint32_t style,
                                        bool tone) {
    shown.push_back({owner, string_id, style, tone});
    // The failed message is recorded above but takes no entry from `answers`, which stay in step
    // with the boxes that have a text.
    if (resources::load_string(string_id) == nullptr) return MBID_ERROR;
    return next_answer(answers, answer);
}

int RecordingMessageBoxes::show_text(WindowId owner, std::string_view text,
                                     std::string_view title, std::uint32_t style) {
    shown.push_back({owner, 0, style, false, std::string(text), std::string(title)});
    return next_answer(answers, answer);
}

std::vector<int> RecordingMessageBoxes::ids() const {
    std::vector<int> out;
    out.reserve(shown.size());
    for (const Shown& s : shown) out.push_back(s.string_id);
    return out;
}

}  // namespace vespra::pm
