// Printing: the choice of a print queue (kept in the settings), the print options dialog
// (750) and the printer selection dialog (850), and the print of a chart: a page with the
// title line, the chart scaled to the page and the seven observation lines, handed to the
// print system as one job. Everything runs on the main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pm/gpi/bitmap.h"
#include "pm/spl/print_spooler.h"
#include "pm/win/commands.h"
#include "pm/win/dialog.h"
#include "pm/win/help.h"
#include "pm/win/message_box.h"
#include "pm/win/tone.h"
#include "shell/chart_document.h"
#include "shell/program_state.h"

namespace vespra::shell {

inline constexpr int cmd_print_chart = 559;
inline constexpr int cmd_print_options = 560;
inline constexpr int cmd_copy_to_clipboard = 564;
inline constexpr int dialog_print_options = 750;
inline constexpr int dialog_printer_selection = 850;
inline constexpr int msg_no_printers = 259;
inline constexpr int msg_queue_problem = 260;
inline constexpr int msg_driver_version_changed = 261;
inline constexpr int msg_device_name_changed = 262;
inline constexpr int msg_no_entry_selected = 263;
inline constexpr int msg_no_printer_context = 239;
inline constexpr int msg_no_printer_space = 243;
inline constexpr int msg_copy_to_printer_failed = 245;
inline constexpr int msg_no_clipboard_bitmap = 257;
inline constexpr int msg_copies_range = 763;
inline constexpr const char* print_job_name = "Vespra Sky Chart";
// Dialog 750's items; 758 (print as vector graphics) is our addition.
inline constexpr int item_print_queued = 751;
inline constexpr int item_print_direct = 752;
inline constexpr int item_print_invert = 753;
inline constexpr int item_print_as_shown = 754;
inline constexpr int item_print_help = 755;
inline constexpr int item_print_copies = 756;
inline constexpr int item_print_printer = 757;
inline constexpr int item_print_vector = 758;
inline constexpr int item_set_printer = 565;
inline constexpr int item_printer_list = 851;
inline constexpr int item_printer_help = 853;

// What printing works with besides the program state.
struct PrintContext {
    pm::PrintSpooler& spooler;
    pm::MessageBoxes& messages;
    pm::Tones& tones;
    pm::DialogRunner* dialogs = nullptr;  // for dialog 850; none on the command line
    pm::Help* help = nullptr;             // the dialogs' help buttons
    pm::WindowId owner = 0;
};

// The queue that `printer_queue` (and the whole name kept beside it) names, in `queues`.
const pm::PrintQueue* find_chosen_queue(const ProgramState& state, const std::vector<pm::PrintQueue>& queues);

// Chooses the print queue: forgets a saved queue that no longer exists, takes the
// system's default queue when none is chosen (or the first, after message 260), checks
// the kept job properties against the queue's (messages 262 and 261), with `show_list`
// lets the user pick in dialog 850, and loads the queue's driver, description and job
// properties into the settings. Returns true when a queue is chosen and loaded.
bool select_printer(ProgramState& state, PrintContext& context, bool show_list);

// The default queue of the print system (the one applications print to), or none.
std::optional<pm::PrintQueue> default_print_queue(pm::PrintSpooler& spooler);

// Prints the chart: spooled (`queued`) to the chosen queue with its job properties and
// the number of copies, or to the default queue without them (no printer chosen, or
// direct printing); the colours as shown or inverted. The chart is `chart` as a picture,
// or with `draw_vector` the chart drawn again as vector graphics into the page's device.
// Messages 239, 243 and 245 for the failures. Returns whether the job was handed over.
bool print_chart(ProgramState& state, PrintContext& context, const pm::Bitmap& chart, bool queued, bool as_shown,
                 const std::function<bool(ChartDocument&)>& draw_vector = {});

// Command 559: the default printer when none is chosen; otherwise the chosen queue's
// data refreshed first (select_printer without the list), and the print only when that
// succeeds.
bool print_command(ProgramState& state, PrintContext& context, const pm::Bitmap& chart,
                   const std::function<bool(ChartDocument&)>& draw_vector = {});

// Dialog 850: one line per queue (its description, or its name), the chosen one selected.
class PrinterSelectionDialog final : public pm::DialogLogic {
public:
    PrinterSelectionDialog(ProgramState& state, const std::vector<pm::PrintQueue>& sorted_queues,
                           pm::MessageBoxes& messages);
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;

private:
    ProgramState& state_;
    const std::vector<pm::PrintQueue>& queues_;
    pm::MessageBoxes& messages_;
};

// Dialog 750: spooled or direct, copies, colour treatment, the printer to be used, and
// (our addition) printing the chart as vector graphics.
class PrintOptionsDialog final : public pm::DialogLogic {
public:
    PrintOptionsDialog(ProgramState& state, PrintContext& context, pm::CommandPoster& commands);
    void init(pm::Dialog& dialog) override;
    void command(pm::Dialog& dialog, int id) override;
    void control(pm::Dialog& dialog, int id, pm::ControlEvent event) override;

private:
    void show_printer(pm::Dialog& dialog);
    ProgramState& state_;
    PrintContext& context_;
    pm::CommandPoster& commands_;
    std::int16_t saved_queued_ = 751;
    std::int16_t saved_colour_mode_ = 753;
    std::int16_t saved_copies_ = 1;
    bool saved_vector_ = false;
    std::string default_printer_name_;
};

}  // namespace vespra::shell
