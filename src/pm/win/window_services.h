// Everything of the window system that the desktop program's logic reaches, in one
// bundle handed by reference: message boxes, tones, the menu, posted commands, timers,
// dialogs and help. The desktop program fills it with its Qt backends; tests fill it with
// the recording fakes. The owner window of boxes and dialogs is `main_window`.
#pragma once

#include "pm/win/commands.h"
#include "pm/win/dialog.h"
#include "pm/win/help.h"
#include "pm/win/menu.h"
#include "pm/win/message_box.h"
#include "pm/win/tone.h"

namespace vespra::pm {

struct WindowServices {
    MessageBoxes& messages;
    Tones& tones;
    Menu& menu;
    CommandPoster& commands;
    Timers& timers;
    DialogRunner& dialogs;
    Help& help;
    WindowId main_window = 1;
};

}  // namespace vespra::pm
