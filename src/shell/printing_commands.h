// The desktop commands of printing, the clipboard and vector export: print options (560,
// with the printer selection inside), the print itself (559, posted by the options
// dialog), copy to clipboard (564) and, our addition, export of the chart as a PDF or SVG
// file (566).
#pragma once

#include "shell/chart_document.h"
#include "shell/command_registry.h"

namespace vespra::shell {

inline constexpr int cmd_export_chart = 566;
inline constexpr int msg_export_failed = 2900;

// Draws the chart shown in the window once more, on the main thread, into `document`'s
// vector device (same kind, window, instant and settings). Returns whether the plot ran to
// its end.
bool plot_into_document(ProgramState& state, PlotSession& shown, ChartDocument& document);

// Command 564: the chart bitmap onto the clipboard; message 257 without a chart.
void copy_chart_to_clipboard(DesktopContext& context);

// Command 566: asks for a file (PDF or SVG by its extension, PDF when it has neither) and
// writes the chart there as vector graphics, on a paper page when the name ends in
// "-A4.pdf" etc. is not asked for: the chart alone, one point per pel.
bool export_chart(DesktopContext& context);

void register_printing_commands(CommandRegistry& registry);

}  // namespace vespra::shell
