// Numbered message boxes. Logic code reports user-visible failures by string number
// through this interface: the desktop program shows a box, the command line writes a
// line on stderr, and tests record what was shown.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace vespra::pm {

// Message box styles: one button set (low 4 bits), one icon (bits 4-6) and flags.
inline constexpr std::uint32_t MB_OK = 0x0000;
inline constexpr std::uint32_t MB_OKCANCEL = 0x0001;
inline constexpr std::uint32_t MB_YESNO = 0x0004;
inline constexpr std::uint32_t MB_YESNOCANCEL = 0x0005;
inline constexpr std::uint32_t MB_CANCEL = 0x0006;
inline constexpr std::uint32_t MB_BUTTON_MASK = 0x000F;
inline constexpr std::uint32_t MB_NOICON = 0x0000;
inline constexpr std::uint32_t MB_ICONQUESTION = 0x0010;
inline constexpr std::uint32_t MB_ICONEXCLAMATION = 0x0020;
inline constexpr std::uint32_t MB_ICONASTERISK = 0x0030;  // information
inline constexpr std::uint32_t MB_ICONHAND = 0x0040;      // error
inline constexpr std::uint32_t MB_ICON_MASK = 0x0070;
inline constexpr std::uint32_t MB_MOVEABLE = 0x4000;
// The styles the program uses most.
inline constexpr std::uint32_t MB_MOVEABLE_OK = 0x4000;           // moveable, OK button
inline constexpr std::uint32_t MB_MOVEABLE_CANCEL = 0x4006;       // moveable, Cancel button
inline constexpr std::uint32_t MB_MOVEABLE_CANCEL_INFO = 0x4036;  // Cancel button, information icon
inline constexpr std::uint32_t MB_QUESTION_YESNOCANCEL = MB_MOVEABLE | MB_YESNOCANCEL | MB_ICONQUESTION;
inline constexpr std::uint32_t MB_FIELD_REFUSED = MB_MOVEABLE | MB_OK | MB_ICONEXCLAMATION;

// Box results. MBID_ERROR: the string of a message cannot be loaded.
inline constexpr int MBID_ERROR = 0xFFFF;
inline constexpr int MBID_OK = 1;
inline constexpr int MBID_CANCEL = 2;
inline constexpr int MBID_YES = 6;
inline constexpr int MBID_NO = 7;

// Owner window ids; the command line and tests have no windows and pass 0.
using WindowId = std::uint32_t;

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows string `string_id` of the string table; with `tone` the error tone sounds
    // first. Returns the box's result (MBID_OK, MBID_CANCEL, MBID_ERROR).
    virtual int show_message(WindowId owner, int string_id, std::uint32_t style, bool tone) = 0;
    // Shows a box whose text has no string number (a dialog's refused field, a composed
    // text) with `title` as its title; no tone (the caller sounds the one it needs).
    // Returns the box's result.
    virtual int show_text(WindowId owner, std::string_view text, std::string_view title,
                          std::uint32_t style) = 0;
};

// Writes "vespra: <text> [message N]" on stderr and answers MBID_OK.
// A box of show_text writes "vespra: <title>: <text>". Questions answer their default
// (Yes for Yes/No/Cancel boxes, OK otherwise).
class StderrMessageBoxes final : public MessageBoxes {
public:
    int show_message(WindowId owner, int string_id, std::uint32_t style, bool tone) override;
    int show_text(WindowId owner, std::string_view text, std::string_view title,
                  std::uint32_t style) override;
};

// Records every message for tests; answers the front of `answers` (removing it) while it
// has entries, then `answer`. A show_text box is recorded with string_id 0.
class RecordingMessageBoxes final : public MessageBoxes {
public:
    struct Shown {
        WindowId owner;
        int string_id;
        std::uint32_t style;
        bool tone;
        std::string text{};   // show_text only
        std::string title{};  // show_text only
    };
    int answer = MBID_OK;
    std::deque<int> answers;
    std::vector<Shown> shown;
    int show_message(WindowId owner, int string_id, std::uint32_t style, bool tone) override;
    int show_text(WindowId owner, std::string_view text, std::string_view title,
                  std::uint32_t style) override;
    // The string ids shown, in order.
    std::vector<int> ids() const;
};

}  // namespace vespra::pm
