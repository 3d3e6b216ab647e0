// The observation information window (dialog 556, command 558 and toolbar button 1316):
// the observation behind the current chart as a table of lines painted in the window's
// client area: epoch, Julian day, sidereal times, ambient conditions, date, time,
// daylight saving, longitude, latitude, time zone and place. It shows the texts of the
// last composition of the observation (it computes nothing itself) and sits at the
// lower-left corner of the screen.
#pragma once

#include <string>
#include <vector>

#include "pm/gpi/bitmap.h"
#include "pm/win/dialog.h"
#include "pm/win/help.h"
#include "shell/observation.h"
#include "shell/program_state.h"

namespace vespra::shell {

// One line of the table: its text (code page 850) and where its baseline starts, in
// client coordinates (origin bottom-left, y upwards).
struct InformationLine {
    int x = 0;
    int baseline_y = 0;
    std::string text;
    bool operator==(const InformationLine&) const = default;
};

// The 16 lines for a client area `client_height` pels high: line pitch p =
// (client_height - 48) / 20, the first baseline at client_height - 24 - p, each further
// one p lower (2p before the ambient conditions, the date and the place).
std::vector<InformationLine> information_lines(const ProgramState& state, const ObservationTexts& texts,
                                               int client_height);

// The text colour on `background_colour`: black on the light colours (blue, red, pink,
// green, cyan, yellow, pale grey, white), white otherwise.
pm::ColourIndex information_text_colour(pm::ColourIndex background_colour);

// The client area painted: `background_colour` with a border, the lines in System
// Monospaced 10 points (the default font when that cannot be made) over an opaque
// background.
pm::Bitmap paint_information(const ProgramState& state, const ObservationTexts& texts, int width, int height);

// Dialog 556. `texts` are those of the last composition of the observation.
class InformationDialog final : public pm::DialogLogic {
public:
    InformationDialog(const ProgramState& state, const ObservationTexts& texts, pm::Help& help)
        : state_(state), texts_(texts), help_(help) {}

    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void resized(pm::Dialog& dialog, int id, int width, int height) override;

private:
    const ProgramState& state_;
    const ObservationTexts& texts_;
    pm::Help& help_;
};

}  // namespace vespra::shell
