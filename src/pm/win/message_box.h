// Numbered message boxes. Logic code reports user-visible failures by string number
// through this interface: the desktop program shows a box, the command line writes a
// line on stderr, and tests record what was shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vespra::pm {

// Message box styles the program uses.
inline constexpr std::uint32_t MB_MOVEABLE_OK = 0x4000;           // moveable, OK button
inline constexpr std::uint32_t MB_MOVEABLE_CANCEL = 0x4006;       // moveable, Cancel button
inline constexpr std::uint32_t MB_MOVEABLE_CANCEL_INFO = 0x4036;  // Cancel button, information icon

// Result returned when the string of a message cannot be loaded.
inline constexpr int MBID_ERROR = 0xFFFF;
inline constexpr int MBID_OK = 1;
inline constexpr int MBID_CANCEL = 2;

// Owner window ids; the command line and tests have no windows and pass 0.
using WindowId = std::uint32_t;

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows string `string_id` of the string table; with `tone` the error tone sounds
    // first. Returns the box's result (MBID_OK, MBID_CANCEL, MBID_ERROR).
    virtual int show_message(WindowId owner, int string_id, std::uint32_t style, bool tone) = 0;
};

// Writes "vespra: <text> [message N]" on stderr and answers MBID_OK.
class StderrMessageBoxes final : public MessageBoxes {
public:
    int show_message(WindowId owner, int string_id, std::uint32_t style, bool tone) override;
};

// Records every message for tests; answers `answer`.
class RecordingMessageBoxes final : public MessageBoxes {
public:
    struct Shown {
        WindowId owner;
        int string_id;
        std::uint32_t style;
        bool tone;
    };
    int answer = MBID_OK;
    std::vector<Shown> shown;
    int show_message(WindowId owner, int string_id, std::uint32_t style, bool tone) override;
    // The string ids shown, in order.
    std::vector<int> ids() const;
};

}  // namespace vespra::pm
