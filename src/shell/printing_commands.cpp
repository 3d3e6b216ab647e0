/*
 * Connects the printing, clipboard and export commands to the desktop's services and to the chart
 * on show. The commands start from a copy of the shown bitmap, taken under its lock, and an empty
 * copy means there is no chart. For vector output the chart is not converted from that bitmap but
 * plotted a second time into a ChartDocument through a temporary PlotSession. Printing passes that
 * second plot to print_command as a callback, while export runs it directly and writes the
 * finished bytes to a file.
 */
#include "shell/printing_commands.h"

#include <mutex>

#include "pm/dos/output_file.h"
#include "pm/gpi/rgb_image.h"
#include "resources/dialogs_printing.h"
#include "resources/string_table.h"
#include "shell/printing.h"

namespace vespra::shell {
namespace {

// The result refers to the desktop's services without owning them and is meant to live for one
// command. The spooler comes as a reference of its own because the desktop's pointer may be null,
// which the callers test first.
PrintContext print_context(DesktopContext& c, pm::PrintSpooler& spooler) {
    return PrintContext{spooler, c.services.messages, c.services.tones, &c.services.dialogs, &c.services.help,
                        c.services.main_window};
}

// The chart as shown, copied under the bitmap lock.
pm::Bitmap shown_chart(PlotSession& session) {
    // The returned copy is made before the lock is released, so callers can work on it at leisure
    // while the session's bitmap changes.
    std::lock_guard<std::mutex> lock(session.bitmap_mutex);
    return session.chart_bitmap_valid ? session.bitmap : pm::Bitmap();
}

}  // namespace

bool plot_into_document(ProgramState& state, PlotSession& shown, ChartDocument& document) {
    chart::NullPlotWindow quiet;
    // A session of its own keeps the second plot's bitmap and result away from those on show.
    // Kind, window, driver and reductions are taken over, so that the same chart results.
    PlotSession again;
    again.driver = shown.driver;
    again.chart_window = shown.chart_window;
    again.request.window = &quiet;
    again.request.chart_kind = shown.request.chart_kind;
    again.request.reductions = shown.request.reductions;
    again.request.simulation_running = false;
    again.request.zoom_command = 0;
    again.request.plot_continue.store(true);
    // The session borrows the document's device, so the document has to outlive the plot; the plot
    // is run to its end within this call.
    again.vector_device = &document.device();
    again.vector_inverted = document.inverted();
    // The plot writes the chart geometry and the body positions of the same chart again.
    run_plot_thread(state, again);
    // The plot counts as complete when it left a valid bitmap, reported no failure and was not
    // told to stop.
    return again.chart_bitmap_valid && !again.result.failed && again.request.continues();
}

void copy_chart_to_clipboard(DesktopContext& c) {
    const pm::Bitmap chart = shown_chart(c.session);
    if (chart.empty()) {
        c.services.messages.show_message(0, msg_no_clipboard_bitmap, pm::MB_MOVEABLE_OK, true);
        return;
    }
    // A desktop without a clipboard and a failed transfer are treated alike, with the error tone
    // and no message.
    if (c.clipboard == nullptr || !c.clipboard->set_image(pm::rgb_image_of(chart)))
        c.services.tones.alarm(pm::Tone::error);
}

bool export_chart(DesktopContext& c) {
    // Checked before the file dialog, so that the user is not asked for a name when there is
    // nothing to export.
    if (shown_chart(c.session).empty()) {
        c.services.messages.show_message(0, msg_no_clipboard_bitmap, pm::MB_MOVEABLE_OK, true);
        return false;
    }
    if (c.file_dialogs == nullptr) return false;
    const std::optional<std::filesystem::path> chosen = c.file_dialogs->ask_save_path(
        "Export chart", "chart.pdf", {{"PDF document", "*.pdf"}, {"SVG drawing", "*.svg"}});
    if (!chosen) return false;
    std::filesystem::path path = *chosen;
    // The extension is appended and does not replace another one: "sky" becomes "sky.pdf" and
    // "sky.txt" becomes "sky.txt.pdf", while "sky.svg" is kept and written as SVG.
    std::optional<pm::VectorFormat> format = vector_format_of(path.string());
    if (!format) {
        path += ".pdf";
        format = pm::VectorFormat::pdf;
    }
    // Fetched again after the dialog has closed and used for its size alone; the drawing comes
    // from the new plot.
    const pm::Bitmap chart = shown_chart(c.session);
    ChartDocument document({*format, std::nullopt, false, false, std::nullopt}, chart.width(), chart.height());
    std::string bytes, error;
    // The title is saved before the plot and put back before success is looked at, so a failed
    // export leaves it unchanged too.
    const std::string title = c.state.chart_title;
    bool made = plot_into_document(c.state, c.session, document);
    const ObservationTexts texts = compose_observation_texts(c.state);
    c.state.chart_title = title;
    // If the plot failed, finish is skipped and `error` stays empty, which the branch below turns
    // into a general text. An error text set by finish itself is kept.
    made = made && document.finish(c.state, texts, bytes, error);
    if (made) {
        // An error code that tests true means the file could not be written; the system's text
        // then goes into the message.
        if (const std::error_code ec = pm::write_output_file(path, bytes)) error = ec.message(), made = false;
    } else if (error.empty()) {
        error = "the chart could not be drawn again";
    }
    if (!made) {
        c.services.tones.alarm(pm::Tone::error);
        c.services.messages.show_text(c.services.main_window,
                                      std::string(resources::load_string(msg_export_failed)) + " " + path.string() +
                                          ": " + error,
                                      "Export chart", pm::MB_MOVEABLE | pm::MB_OK | pm::MB_ICONHAND);
    }
    return made;
}

// The four commands are refused while a plot is running. The vector ones plot again and write the
// geometry and body positions in the shared state, which a running plot writes as well.
void register_printing_commands(CommandRegistry& registry) {
    registry.add(cmd_print_options, WhilePlotting::refused, [](DesktopContext& c, int) {
        if (c.spooler == nullptr) return;
        PrintContext context = print_context(c, *c.spooler);
        PrintOptionsDialog dialog(c.state, context, c.services.commands);
        // The error result means that the dialog did not run, which is signalled by the tone
        // alone.
        if (c.services.dialogs.run_modal(resources::print_options_dialog(), dialog, c.services.main_window) ==
            pm::DID_ERROR)
            c.services.tones.alarm(pm::Tone::error);
    });
    registry.add(cmd_print_chart, WhilePlotting::refused, [](DesktopContext& c, int) {
        if (c.spooler == nullptr) return;
        PrintContext context = print_context(c, *c.spooler);
        const pm::Bitmap chart = shown_chart(c.session);
        if (c.state.print_vector)
            print_command(c.state, context, chart,
                          [&](ChartDocument& page) { return plot_into_document(c.state, c.session, page); });
        else
            print_command(c.state, context, chart);
    });
    registry.add(cmd_copy_to_clipboard, WhilePlotting::refused,
                 [](DesktopContext& c, int) { copy_chart_to_clipboard(c); });
    registry.add(cmd_export_chart, WhilePlotting::refused, [](DesktopContext& c, int) { export_chart(c); });
}

}  // namespace vespra::shell
