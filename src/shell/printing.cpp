/*
 * Turns a drawn chart into a print job and keeps the user's printer choice in the program state.
 * print_command refreshes the chosen queue through select_printer and then calls print_chart,
 * which builds a one-job PDF in a ChartDocument and submits it to the spooler. The two dialogs
 * edit the same ProgramState: the options dialog calls select_printer with the list, which in turn
 * runs the selection dialog. The queue name is held twice, in a short record field and in full,
 * and the helpers at the top keep the two in step. Failures are reported by message number where
 * they occur, and callers get just a bool.
 */
#include "shell/printing.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "pm/win/dialog_template.h"
#include "resources/dialogs_printing.h"
#include "resources/string_table.h"
#include "shell/observation.h"

namespace vespra::shell {
namespace {

// The queue name kept in the settings: the whole name when it belongs to the 9
// characters of the record's field, else that field.
std::string chosen_queue_name(const ProgramState& s) {
    const std::string_view record = s.printer_queue.view();
    // The full name counts while it still begins with the record's text: the record "Laser_Off"
    // and the full name "Laser_Office" give "Laser_Office". If the record was set to something
    // else on its own, the prefix differs and the record wins. An empty record would match every
    // name, so it is excluded and gives an empty result, meaning that no queue is chosen.
    if (!s.printer_queue_name.empty() && std::string_view(s.printer_queue_name).substr(0, record.size()) == record &&
        !record.empty())
        return s.printer_queue_name;
    return std::string(record);
}

// Both names have to be written together, since chosen_queue_name compares one with the other.
void choose_queue(ProgramState& s, const std::string& name) {
    s.printer_queue = name;
    s.printer_queue_name = name;
}

void forget_queue(ProgramState& s) {
    s.printer_queue.clear();
    s.printer_queue_name.clear();
}

// The queue named `name` in `queues`, or nullptr; const or not as `queues` is
// (select_printer changes the queue it finds in place).
template <typename Queues>
auto* find_queue(Queues& queues, const std::string& name) {
    // The null result carries the pointer type of the container's elements, const or not, so that
    // both return statements deduce the same type; a bare nullptr would not compile with auto*.
    // front() is not evaluated inside decltype, so an empty list is fine.
    decltype(&queues.front()) found = nullptr;
    for (auto& q : queues)
        if (q.name == name) return &q;
    return found;
}

// At 72 points to the inch, 18 / 72 is a quarter inch. A reported margin of 10 is raised to 18,
// and one of 30 stays as it is.
constexpr double minimum_margin_pt = 18.0;

void show(PrintContext& c, int id) { c.messages.show_message(0, id, pm::MB_MOVEABLE_OK, true); }

}  // namespace

// The result points into `queues`, so it holds just as long as that vector is neither changed nor
// destroyed. An empty choice gives nullptr without a search.
const pm::PrintQueue* find_chosen_queue(const ProgramState& state, const std::vector<pm::PrintQueue>& queues) {
    const std::string name = chosen_queue_name(state);
    return name.empty() ? nullptr : find_queue(queues, name);
}

// Returns a copy because the queue list is local to this call. A failed query and a list without a
// default queue both come back as nullopt, so callers cannot tell them apart.
std::optional<pm::PrintQueue> default_print_queue(pm::PrintSpooler& spooler) {
    const std::optional<std::vector<pm::PrintQueue>> queues = spooler.queues();
    if (!queues) return std::nullopt;
    for (const pm::PrintQueue& q : *queues)
        if (q.is_default) return q;
    return std::nullopt;
}

// Works on its own copy of the queue list and writes driver, description and job properties to the
// state at the very end. A false return can still leave a changed queue name behind: a vanished
// queue has been forgotten and the default taken before the dialog is run, and Cancel does not
// undo that.
bool select_printer(ProgramState& s, PrintContext& c, bool show_list) {
    std::optional<std::vector<pm::PrintQueue>> queues = c.spooler.queues();
    // A failed query says nothing about which queues exist, so the saved choice is kept. The empty
    // list below is a real answer, and there the choice and all data loaded for it are cleared.
    if (!queues) {
        show(c, msg_queue_problem);
        return false;
    }
    if (queues->empty()) {
        show(c, msg_no_printers);
        forget_queue(s);
        s.printer_description.clear();
        s.printer_driver.clear();
        s.printer_props.reset();
        s.printer_props_size = 0;
        return false;
    }
    // A saved queue that no longer exists is forgotten; then the default queue is taken.
    if (!s.printer_queue.empty() && find_chosen_queue(s, *queues) == nullptr) forget_queue(s);
    // Tested afresh and not as an else branch, because the line above may just have emptied the
    // name.
    if (s.printer_queue.empty()) {
        const auto def = std::find_if(queues->begin(), queues->end(), [](const pm::PrintQueue& q) { return q.is_default; });
        if (def != queues->end()) {
            choose_queue(s, def->name);
        } else {
            // Without a default queue the user is told, and the first queue in the spooler's order
            // is taken, as the list has not been sorted yet.
            show(c, msg_queue_problem);
            choose_queue(s, queues->front().name);
        }
    }
    pm::PrintQueue* queue = find_queue(*queues, chosen_queue_name(s));
    if (queue == nullptr) {
        show(c, msg_queue_problem);
        return false;
    }
    // Job properties kept from the earlier choice are used again while the queue's device
    // and driver are unchanged.
    if (s.printer_props_size != 0 && s.printer_props) {
        // The device name is compared first, then size and version, so at most one message
        // appears. On a mismatch the queue's own properties stay in the list entry, and storing
        // them at the end replaces the outdated ones, so the message does not come back at the
        // next call. On a match the kept properties are copied into the entry and travel with it
        // through the sort.
        if (s.printer_props->device_name != queue->properties.device_name)
            show(c, msg_device_name_changed);
        else if (s.printer_props_size != queue->properties.size() || s.printer_props->version != queue->properties.version)
            show(c, msg_driver_version_changed);
        else
            queue->properties = *s.printer_props;
    }
    if (show_list) {
        // Sorting moves the elements, so `queue` may afterwards point at a different printer and
        // must not be used until it is looked up again. The order is by name, although the dialog
        // shows descriptions where there are any.
        std::sort(queues->begin(), queues->end(),
                  [](const pm::PrintQueue& a, const pm::PrintQueue& b) { return a.name < b.name; });
        if (c.dialogs == nullptr) return false;
        PrinterSelectionDialog dialog(s, *queues, c.messages);
        // Leaving the dialog by anything but OK ends here, with the stored driver, properties and
        // description still those of the earlier choice.
        if (c.dialogs->run_modal(resources::printer_selection_dialog(), dialog, c.owner) != pm::DID_OK) return false;
    }
    // Found again by name, both because the sort moved the entries and because the dialog may have
    // chosen another queue. If the user picked a different one, its own properties are loaded,
    // since the kept ones were applied to the earlier entry.
    queue = find_queue(*queues, chosen_queue_name(s));
    if (queue == nullptr) {
        show(c, msg_queue_problem);
        return false;
    }
    s.printer_driver = queue->driver;
    s.printer_props = queue->properties;
    // The size is stored beside the properties so that the next call can notice a changed driver
    // by it.
    s.printer_props_size = queue->properties.size();
    // At most 63 characters are kept; a shorter or empty description is taken whole.
    s.printer_description = std::string_view(queue->description).substr(0, 63);
    return true;
}

bool print_chart(ProgramState& s, PrintContext& c, const pm::Bitmap& chart, bool queued, bool as_shown,
                 const std::function<bool(ChartDocument&)>& draw_vector) {
    // The target: the chosen queue with its job properties and the number of copies, or
    // the default queue as it stands.
    pm::PrintJob job;
    job.title = print_job_name;
    // All three conditions are needed for the chosen queue. Spooled printing without a selected
    // printer therefore goes to the default queue, with no kept options and the job's own default
    // for copies.
    if (queued && s.printer_selected && !s.printer_queue.empty()) {
        job.queue = chosen_queue_name(s);
        if (s.printer_props) job.options = s.printer_props->options;
        // Guards against a stored value outside the dialog's range: 0 prints one copy and 1200
        // prints 999.
        job.copies = std::clamp<int>(s.print_copies, 1, 999);
    } else {
        const std::optional<pm::PrintQueue> def = default_print_queue(c.spooler);
        if (!def) {
            show(c, msg_no_printer_context);
            return false;
        }
        job.queue = def->name;
    }
    // Checked for vector printing too, because the document takes its dimensions from the bitmap
    // even when the bitmap itself is not drawn.
    if (chart.empty()) {
        show(c, msg_copy_to_printer_failed);
        return false;
    }
    ChartDocumentOptions options;
    options.printer_page = c.spooler.page_of(job.queue);
    // The page is laid out on the queue's default media: print on that media, unless the
    // queue's own options name one. Print systems may report no unprintable margins at
    // all; a quarter inch keeps the texts off the paper's edge.
    const bool media_given = std::any_of(job.options.begin(), job.options.end(), [](const auto& o) {
        return o.first == "media" || o.first == "PageSize";
    });
    if (!media_given && !options.printer_page->media.empty()) job.options.emplace_back("media", options.printer_page->media);
    for (double* margin : {&options.printer_page->margin_left_pt, &options.printer_page->margin_right_pt,
                           &options.printer_page->margin_top_pt, &options.printer_page->margin_bottom_pt})
        *margin = std::max(*margin, minimum_margin_pt);
    // A vector plot learns of the inversion from the document, whereas the bitmap path below is
    // told directly.
    options.inverted = !as_shown;
    ChartDocument document(options, chart.width(), chart.height());
    if (draw_vector) {
        if (!draw_vector(document)) {
            show(c, msg_copy_to_printer_failed);
            return false;
        }
    } else {
        document.add_chart_bitmap(chart, !as_shown);
    }
    // The observation texts as the chart's were made; the title bar keeps its text.
    const std::string title = s.chart_title;
    const ObservationTexts texts = compose_observation_texts(s);
    s.chart_title = title;
    std::string error;
    // The finished page is written into job.pdf before the spooler is involved, so a failure here
    // has handed nothing over. The text in `error` is not shown; the message number stands for it.
    if (!document.finish(s, texts, job.pdf, error)) {
        show(c, msg_no_printer_space);
        return false;
    }
    if (!c.spooler.submit(job, error)) {
        show(c, msg_no_printer_context);
        return false;
    }
    return true;
}

bool print_command(ProgramState& s, PrintContext& c, const pm::Bitmap& chart,
                   const std::function<bool(ChartDocument&)>& draw_vector) {
    // These settings hold the item numbers of dialog 750's buttons: 751 means spooled, and 754
    // prints the colours as shown while 753 inverts them.
    const bool queued = s.print_queued == item_print_queued;
    const bool as_shown = s.print_colour_mode == item_print_as_shown;
    // Without a selected printer there is nothing to refresh, and print_chart goes to the default
    // queue by itself.
    if (!s.printer_selected) return print_chart(s, c, chart, queued, as_shown, draw_vector);
    if (!select_printer(s, c, false)) return false;
    return print_chart(s, c, chart, queued, as_shown, draw_vector);
}

// ---- Dialog 850 ---------------------------------------------------------------------

PrinterSelectionDialog::PrinterSelectionDialog(ProgramState& state, const std::vector<pm::PrintQueue>& sorted_queues,
                                               pm::MessageBoxes& messages)
    : state_(state), queues_(sorted_queues), messages_(messages) {}

// Entries are inserted in the order of queues_, so that a list position is also an index into it;
// command relies on this. The preselection compares names, because two queues may share a
// description.
void PrinterSelectionDialog::init(pm::Dialog& d) {
    d.list_clear(item_printer_list);
    const std::string chosen = chosen_queue_name(state_);
    for (std::size_t i = 0; i < queues_.size(); ++i) {
        const pm::PrintQueue& q = queues_[i];
        d.list_insert(item_printer_list, q.description.empty() ? q.name : q.description);
        if (q.name == chosen) d.list_select(item_printer_list, static_cast<int>(i));
    }
}

void PrinterSelectionDialog::command(pm::Dialog& d, int id) {
    if (id == pm::DID_OK) {
        const int selected = d.list_selection(item_printer_list);
        // With no usable selection the dialog stays open after the message, and the state is
        // untouched.
        if (selected < 0 || selected >= static_cast<int>(queues_.size())) {
            messages_.show_message(d.window_id(), msg_no_entry_selected, pm::MB_MOVEABLE_OK, true);
            return;
        }
        // Just the name is stored here. select_printer loads the driver, description and
        // properties once the dialog has returned OK.
        choose_queue(state_, queues_[static_cast<std::size_t>(selected)].name);
        d.dismiss(pm::DID_OK);
    } else if (id == pm::DID_CANCEL) {
        d.dismiss(pm::DID_CANCEL);
    }
}

void PrinterSelectionDialog::control(pm::Dialog& d, int id, pm::ControlEvent event) {
    // A double click on a queue acts as OK.
    if (id == item_printer_list && event == pm::ControlEvent::entered) command(d, pm::DID_OK);
}

// ---- Dialog 750 ---------------------------------------------------------------------

PrintOptionsDialog::PrintOptionsDialog(ProgramState& state, PrintContext& context, pm::CommandPoster& commands)
    : state_(state), context_(context), commands_(commands) {}

// Shows the name with its description, such as "LASER1, Office laser", or the default queue's name
// found in init, which is empty when there is none.
void PrintOptionsDialog::show_printer(pm::Dialog& d) {
    std::string text;
    if (state_.printer_selected) {
        text = chosen_queue_name(state_);
        if (!state_.printer_description.empty()) text += ", " + std::string(state_.printer_description.view());
    } else {
        text = default_printer_name_;
    }
    d.set_item_text(item_print_printer, text);
    d.set_read_only(item_print_printer, true);
}

void PrintOptionsDialog::init(pm::Dialog& d) {
    // The buttons write straight into the state, so the values on entry are saved for Cancel to
    // put back. A printer chosen through item_set_printer is not among them and remains chosen
    // after Cancel.
    saved_queued_ = state_.print_queued;
    saved_colour_mode_ = state_.print_colour_mode;
    saved_copies_ = state_.print_copies;
    saved_vector_ = state_.print_vector;
    const std::optional<pm::PrintQueue> def = default_print_queue(context_.spooler);
    default_printer_name_ = def ? def->name : std::string();
    show_printer(d);
    // A stored value matching neither button, such as 0, checks the spooled one; the colour pair
    // falls back to inverted in the same way.
    d.set_check(state_.print_queued == item_print_direct ? item_print_direct : item_print_queued, true);
    d.set_check(state_.print_colour_mode == item_print_as_shown ? item_print_as_shown : item_print_invert, true);
    d.set_item_text(item_print_copies, std::to_string(static_cast<unsigned>(state_.print_copies)));
    d.set_text_limit(item_print_copies, 3);
    d.set_check(item_print_vector, state_.print_vector);
}

void PrintOptionsDialog::control(pm::Dialog& d, int id, pm::ControlEvent event) {
    if (event != pm::ControlEvent::clicked) return;
    switch (id) {
        case item_print_queued:
        case item_print_direct: state_.print_queued = static_cast<std::int16_t>(id); break;
        case item_print_invert:
        case item_print_as_shown: state_.print_colour_mode = static_cast<std::int16_t>(id); break;
        case item_print_vector:
            // The state is toggled first and the check mark then set from it, so the two cannot
            // drift apart.
            state_.print_vector = !state_.print_vector;
            d.set_check(item_print_vector, state_.print_vector);
            break;
        default: break;
    }
}

void PrintOptionsDialog::command(pm::Dialog& d, int id) {
    switch (id) {
        case pm::DID_OK: {
            const std::string text = d.item_text(item_print_copies);
            int copies = 0;
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), copies);
            // The whole text has to be a number from 1 to 999. "12a" stops at the "a" and is
            // refused, as are "0", " 5" and an empty field, while "007" is taken as 7. A refusal
            // leaves the dialog open with the focus in the field.
            if (text.empty() || ec != std::errc() || end != text.data() + text.size() || copies < 1 || copies > 999) {
                context_.tones.alarm(pm::Tone::note);
                const char* message = resources::load_string(msg_copies_range);
                context_.messages.show_text(d.window_id(), message != nullptr ? message : "", d.title(),
                                            pm::MB_FIELD_REFUSED);
                d.set_focus(item_print_copies);
                return;
            }
            state_.print_copies = static_cast<std::int16_t>(copies);
            // The copies are stored before the command is posted, because the print reads them
            // from the state.
            commands_.post_command(cmd_print_chart);
            d.dismiss(pm::DID_OK);
            return;
        }
        case pm::DID_CANCEL:
            state_.print_queued = saved_queued_;
            state_.print_colour_mode = saved_colour_mode_;
            state_.print_copies = saved_copies_;
            state_.print_vector = saved_vector_;
            d.dismiss(pm::DID_CANCEL);
            return;
        case item_set_printer: {
            // A copy of the context with this dialog as owner, so that the selection dialog
            // belongs to it; context_ keeps its own owner.
            PrintContext inner = context_;
            inner.owner = d.window_id();
            if (select_printer(state_, inner, true)) {
                // Set on success alone, so a cancelled selection leaves the flag as it was. From
                // here on print_chart may use the chosen queue.
                state_.printer_selected = true;
                show_printer(d);
            }
            return;
        }
        case item_print_help:
            if (context_.help != nullptr) context_.help->show_panel(dialog_print_options);
            return;
        default: return;
    }
}

}  // namespace vespra::shell
