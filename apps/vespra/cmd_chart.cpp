// `vespra chart`: renders a sky chart to a PNG file with the same engine as the desktop
// program: the chart request, the plot thread and every phase of the chart driver. The
// settings come from the profile VESPRA.INI when there is one, overridden by options; the
// place from the city list VESPRA.CTY or from options; the instant from options or the
// clock. Phase titles and catalogue progress lines go to stderr as the chart is drawn,
// and the chart's title at the end. Ctrl-C stops the plot between objects and the chart
// drawn so far is written.
#include <atomic>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astro/constants.h"
#include "astro/julian_day.h"
#include "astro/orbital_elements.h"
#include "astro/precession.h"
#include "astro/sexagesimal.h"
#include "catalog/city_file.h"
#include "catalog/constellations.h"
#include "catalog/national_names.h"
#include "chart/constellation_regions.h"
#include "pm/dos/date_time.h"
#include "pm/dos/file_search.h"
#include "pm/gpi/code_page_850.h"
#include "pm/gpi/png_file.h"
#include "pm/dos/output_file.h"
#include "pm/prf/profile.h"
#include "pm/win/message_box.h"
#include "shell/chart_document.h"
#include "shell/observation.h"
#include "shell/plot_thread.h"
#include "shell/printing.h"
#include "pm/win/tone.h"
#include "pm/spl/print_spooler.h"
#include "shell/program_state.h"
#include "shell/setting_names.h"
#include "shell/settings_record.h"
#include "shell/typed_values.h"
#include "chart_options.h"
#include "observation_options.h"
#include "subcommand.h"

namespace vespra::app {
namespace {

using shell::ProgramState;

// Turns command-line options into one plot on the plot thread and then prints the result or writes
// it as PNG or as a vector document. parse_options fills one Options value; run_chart applies it
// to the ProgramState, runs the plot through a PlotSession and waits for its end.
// CommandLinePlotWindow stands in for a screen window: it prints titles and keeps the message that
// tells whether the plot finished. Plot thread, main thread and signal handler share only atomic
// flags for stopping and ending. The state must be complete before the plot starts, and the
// document, window and file search must live until the wait returns.
constexpr const char* help_text = R"(Usage: vespra chart [options]

Renders a sky chart to a PNG file. Without options: the zenith chart of tonight
(22:00 local time, or now when it is already night) for the selected city of
VESPRA.CTY (the first one without a profile), written to tonight.png.

Chart kind (one of; default --zenith):
  --zenith                   the whole sky around the zenith
  --horizon north|east|south|west
                             the half sky above the horizon towards one direction
  --region RA DEC FIELD      a region of the sky: centre right ascension h:m:s,
                             declination d:m:s and field size d:m:s (1" to 320:00:00)
  --constellation NAME       the region of a constellation, by IAU abbreviation
                             (Ori), Latin, English (Great Bear) or national name
                             (VESPRA.CON)
  --fit x|y                  lay a zenith or region chart out from the window's
                             width (x, default) or height (y)

Instant (default: tonight, see above):
  --date YYYY-MM-DD          local civil date (year -4713..9999, not 0; 1 BC is -1)
  --time hh:mm[:ss]          local civil time (default 22:00:00 with --date)
  --now                      the system clock's date and time
  --ut                       date and time are Universal Time (time lag and daylight
                             saving 0; the title ends in "UT"); excludes --dst
  --dst MINUTES              daylight-saving shift 0..120 (default from the profile)

Place (default: the selected city of VESPRA.CTY):
  --city NAME|N              a city of VESPRA.CTY by name (any case; blanks and
                             underscores alike: "Cape Town") or by number (1 = first)
  --lat D:M --lon D:M --lag H:M
                             latitude (+ north), longitude (+ east), time lag from UT
                             (+ east) of a place not in the list; all three together
  --place NAME               name of that place in the title (default "Observer")

Window and output:
  --size WxH                 window size in pixels (default 800x800); the chart is
                             laid out in it as in the desktop window
  --output FILE              file to write (default tonight.png; - for standard
                             output): PNG, or a vector chart when FILE ends in
                             .pdf or .svg
  --page A4|A3|letter        vector charts: put the chart on a paper page with its
                             title line and observation lines (default: a page of
                             the chart's own size, one point per pixel)
  --landscape                the paper page turned sideways
  --invert-colours           vector charts: every colour inverted (a dark sky
                             prints light)

Printing (instead of writing a file):
  --print                    print the chart with its title and observation lines
  --queue NAME               the print queue (default: the system's default queue)
  --copies N                 copies, 1 to 999 (reach the queue when --queue is given)
  --direct                   print directly to the default queue, without the
                             chosen queue's options
  --as-shown                 print the colours as shown (default: sky inverted)
  --vector                   print the chart as vector graphics
  --data DIR                 working directory searched before the shipped data for
                             VESPRA.INI, VESPRA.CTY and the catalogues
  --profile FILE             the profile to read (default VESPRA.INI of the search)
  --no-profile               do not read a profile: every setting at its default
  --quiet                    no progress lines

Settings (override the profile):
  --on LIST, --off LIST      switch settings on or off; LIST is a comma list of
                             setting names:
                               rectangular_chart chart_inverted spectral_colours
                               cross_wire coordinate_lines include_deep_sky
                               highlight_photos milky_way constellation_lines
                               constellation_boundaries constellation_full_names
                               constellation_abbreviations star_common_names
                               star_bayer star_flamsteed star_catalogue_numbers
                               deep_sky_names deep_sky_catalogue_names
                               label_declutter db_yale db_sao
                               db_star1 db_star2 db_star3 db_ngc db_deepsky1
                               db_deepsky2 db_deepsky3 dso_galaxies dso_nebulae
                               dso_open_clusters dso_globular_clusters dso_asterisms
                               dso_dark_nebulae dso_unknown_magnitude dso_unknown_type
                               apparent_places proper_motion suppress_interim_refresh
                               full_search bright_limit_on twilight_on
                               include_solar_system planet_names
                               invert_overlay_colour plot_default_dta
                               plot_default_orb
  --rectangular, --circular  rectangular or circular chart
  --mirror, --invert         mirror the chart (east right), turn it upside down
  --faint MAG                faintest magnitude drawn (-2 .. 29.99, default 5)
  --bright MAG               also leave out objects brighter than MAG (-2 .. 25)
  --grid basic|full          coordinate lines: equator, zero meridian and ecliptic,
                             or the full grid (also switches coordinate lines on)
  --grid-spacing 1|2|3       full grid every 1 h/15 deg, 2 h/30 deg or 0.5 h/7.5 deg
  --sky COLOUR               night sky colour: white, black, darkblue, darkcyan
  --background COLOUR        window colour outside the chart (any colour name:
                             white black blue red pink green cyan yellow darkgray
                             darkblue darkred darkpink darkgreen darkcyan brown
                             palegray)
  --twilight none|sunset|civil|nautical|astronomical
                             sky colour from the Sun's altitude (none: always night)
  --epoch J2000|B1950|B1900|DATE|JD
                             equinox of the chart's coordinates (DATE: the chart's
                             date; JD: a Julian day 1..9999999)
  --temp C, --pressure MBAR, --height M
                             ambient conditions and the observer's height

Solar system and user files (the Sun, Moon and planets are drawn with
include_solar_system, their names with planet_names):
  --ephemeris LIST           draw the ephemeris tracks of these bodies, a comma list
                             of Mercury Venus Sun Neptune Uranus Saturn Jupiter Mars
                             Pluto Moon (any case), or none
  --ephemeris-interval DAYS  days between the points of a track (default 1)
  --ephemeris-points N       points of a track, 1..999 (default 7)
  --dta FILE                 draw the user coordinate file FILE
  --orb FILE                 draw the user orbital-element file FILE
  (plot_default_dta and plot_default_orb draw VESPRA.DTA and VESPRA.ORB)

Exit status: 0 the chart was drawn and written, 1 it could not be (a catalogue file
is missing, the file cannot be written, the plot was interrupted: the chart drawn so
far is still written), 2 bad usage or an invalid value.

Examples:
  vespra chart
  vespra chart --date 2024-01-15 --time 21:00 --city Berlin --output berlin.png
  vespra chart --constellation Ori --on constellation_lines,constellation_full_names
  vespra chart --region 5:35:00 -5:00 30:00:00 --size 400x400 --output m42.png
  vespra chart --horizon south --ut --date 2000-01-01 --time 0:00 --lat 51:29 --lon 0:00 --lag 0:00
  vespra chart --region 20:10:00 -20:30 3:00:00 --ut --date 2020-12-21 --time 18:00 \
      --on planet_names --ephemeris Jupiter,Saturn --ephemeris-interval 5
)";

// ---- Usage errors --------------------------------------------------------------------

std::optional<int> whole(std::string_view text) { return shell::read_whole(text); }

// The queue a print went to, for the closing line.
std::string print_target(const shell::ProgramState& s, pm::PrintSpooler& spooler) {
    // The chosen queue is named only when the job was sent through it. With --direct the job goes
    // to the default queue even if --queue was given, so that name is looked up instead; without a
    // default queue the result is empty.
    if (s.printer_selected && s.print_queued == shell::item_print_queued) return s.printer_queue_name;
    const std::optional<pm::PrintQueue> def = shell::default_print_queue(spooler);
    return def ? def->name : std::string();
}

// ---- Options ---------------------------------------------------------------------------

struct Options : ObservationOptions, ChartOptions {
    // The ending of this name selects the output format; see vector_format_of in run_chart.
    std::string output = "tonight.png";
    // Unset means a page of the chart's own size.
    std::optional<pm::PageSize> page;
    bool landscape = false;
    bool invert = false;
    bool print = false;
    // Kept optional so that run_chart can tell a given queue from none, and clear the state's
    // queue in the second case.
    std::optional<std::string> queue;
    // The value 1 also stands for "not given" in the check for options that need --print, so
    // "--copies 1" is accepted without --print.
    int copies = 1;
    bool direct = false;
    bool as_shown = false;
    bool print_vector = false;
    bool quiet = false;
};

// Reads the whole command line into one Options value. The code after each usage_error call relies
// on that call not returning, for instance where an optional is dereferenced.
Options parse_options(int argc, char** argv) {
    Options o;
    int i = 1;
    auto value = [&](std::string_view option) -> std::string {
        // Checked before the step forward, since argv[argc] is a null pointer and no string can be
        // made from it.
        if (i + 1 >= argc) usage_error(std::string(option) + " needs a value");
        // Moves the shared index onto the value, so the loop continues after it. The value is
        // taken as it stands, even when it begins with a dash.
        return argv[++i];
    };
    // Options of this command are tried first, then the observation options and the chart options.
    // Those two helpers receive the index as well, since their options may have values of their
    // own, and a false result passes the word on to the next test.
    for (; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--output" || a == "-o") {
            o.output = value(a);
        } else if (a == "--page") {
            const std::string p = value(a);
            if (p == "A4" || p == "a4") o.page = pm::page_a4;
            else if (p == "A3" || p == "a3") o.page = pm::page_a3;
            else if (p == "letter" || p == "Letter") o.page = pm::page_letter;
            else usage_error("--page: A4, A3 or letter");
        } else if (a == "--landscape") {
            o.landscape = true;
        } else if (a == "--print") {
            o.print = true;
        } else if (a == "--queue") {
            o.queue = value(a);
        } else if (a == "--copies") {
            const std::optional<int> n = whole(value(a));
            // The empty result is tested first, so text that is no whole number never reaches the
            // range comparison.
            if (!n || *n < 1 || *n > 999) usage_error("--copies: a whole number from 1 to 999");
            o.copies = *n;
        } else if (a == "--direct") {
            o.direct = true;
        } else if (a == "--as-shown") {
            o.as_shown = true;
        } else if (a == "--vector") {
            o.print_vector = true;
        } else if (a == "--invert-colours") {
            o.invert = true;
        } else if (a == "--quiet" || a == "-q") {
            o.quiet = true;
        } else if (take_observation_option(argc, argv, i, o)) {
            // instant, place and profile
        } else if (take_chart_option(argc, argv, i, o)) {
            // chart kind, size and settings
        } else {
            // Reached only when both helpers have declined the word.
            usage_error("unknown option '" + std::string(a) + "' (see --help)");
        }
    }
    // Both checks wait for the end of the loop because they judge the options together, in
    // whatever order they were typed.
    check_chart_options(o);
    check_observation_options(o);
    return o;
}

// ---- The plot window of the command line ---------------------------------------------------

class CommandLinePlotWindow final : public chart::PlotWindow {
public:
    // Keeps only a pointer to the stop flag, so the session that owns the flag must outlive the
    // window.
    CommandLinePlotWindow(bool quiet, std::atomic<bool>* plot_continue) : quiet_(quiet), plot_continue_(plot_continue) {}
    // There is no screen to refresh; the picture is taken from the session's bitmap after the
    // plot.
    void request_repaint() override {}
    void show_title(std::string_view text) override { line(text); }
    void show_status(std::string_view text) override { line(text); }
    // A close request is turned into a stop of the plot through the same flag that Ctrl-C clears.
    void request_close() override {
        close_requested = true;
        plot_continue_->store(false);
    }
    // Only stores the number; run_chart compares it with plot_end_message once the plot has been
    // waited for.
    void post_end_message(std::uint32_t message) override { end_message = message; }

    std::atomic<bool> close_requested{false};
    // Zero until a message is posted. Atomic because the plot runs on its own thread while the
    // main thread reads the value.
    std::atomic<std::uint32_t> end_message{0};

private:
    // Engine texts are in code page 850 and are converted to UTF-8 for the terminal. Quiet drops
    // titles and status lines alike, but not messages shown through the message boxes.
    void line(std::string_view cp850) const {
        if (!quiet_) std::fprintf(stderr, "%s\n", pm::utf8_from_cp850(cp850).c_str());
    }
    bool quiet_;
    std::atomic<bool>* plot_continue_;
};

// Points to the stop flag of the running plot and is null outside it. A signal handler takes no
// argument of its own, so the flag has to be reached through a global.
std::atomic<std::atomic<bool>*> interrupt_target{nullptr};
// Remembers a Ctrl-C apart from the stop flag, for the repeat after the start and for the closing
// message.
std::atomic<bool> interrupted{false};

// Does nothing but load and store atomics, because printing, locking or allocating is not allowed
// in a signal handler. The null test covers a signal that arrives while no plot is registered.
extern "C" void on_interrupt(int) {
    interrupted.store(true);
    if (std::atomic<bool>* target = interrupt_target.load()) target->store(false);
}

// Draws and delivers one chart. The steps run from settings to place and instant, chart kind,
// output checks, plot, and finally print or file; each failure on the way returns its own exit
// status.
int run_chart(int argc, char** argv) {
    // The whole line is searched for help before any option is parsed, so help appears even beside
    // invalid options.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(help_text, stdout);
            return exit_ok;
        }
    pm::StderrMessageBoxes boxes;
    auto state = std::make_unique<ProgramState>();
    ProgramState& s = *state;
    // State and session are created outside the lambda and so outlive every local object in it,
    // including the window that points to the session's stop flag.
    auto session = std::make_unique<shell::PlotSession>();
    // The body runs inside this wrapper so that usage errors raised at any depth are reported
    // under the command's name; other failures return a status directly.
    return run_reporting_usage_errors("chart", [&]() -> int {
        const Options o = parse_options(argc, argv);
        const pm::FileSearch search = pm::FileSearch::standard(o.data_dir.value_or(""));

        // Settings: defaults, the profile when there is one, then the options.
        load_profile_settings(s, o, search, boxes);
        // The command line draws a still chart, whatever the animation settings say.
        s.simulation_on = false;
        // Set after the profile is loaded, because a profile may have switched the animation on.
        s.zoom_animation_on = false;
        apply_chart_settings(s, o);

        // Place, instant and chart.
        shell::ObservationTexts observation_texts;
        // The observation texts filled in here are needed again at the end, when a vector document
        // is finished.
        if (!set_up_observation(s, o, search, boxes, &observation_texts)) return exit_usage;
        // The chart kind is checked before anything of the chart is shown.
        select_chart(s, o, search);
        // The output name is tried before plotting, so a path that cannot be written fails at once
        // and not after the chart has been drawn.
        if (const std::optional<std::string> problem = shell::output_file_problem(o.output)) {
            std::fprintf(stderr, "vespra chart: cannot write '%s': %s\n", o.output.c_str(), problem->c_str());
            return exit_failure;
        }
        if (!o.quiet) std::fprintf(stderr, "%s\n", pm::utf8_from_cp850(s.chart_title).c_str());

        // A vector chart records the plot's drawing into its document.
        const std::optional<pm::VectorFormat> vector_format = shell::vector_format_of(o.output);
        // These options change nothing unless the chart is printed, so giving them alone is
        // refused instead of silently ignored. Copies are compared with their default because no
        // separate "given" mark is kept.
        if ((o.queue || o.direct || o.as_shown || o.print_vector || o.copies != 1) && !o.print)
            usage_error("--queue, --copies, --direct, --as-shown and --vector need --print");
        // Paper and inversion belong to the vector document; with a PNG name such as tonight.png
        // any of the three is a usage error.
        if (!vector_format && (o.page || o.landscape || o.invert))
            usage_error("--page, --landscape and --invert-colours need an --output ending in .pdf or .svg");
        // Declared ahead of the plot and kept to the end of the lambda: the session holds a plain
        // pointer to the document's device while drawing.
        std::unique_ptr<shell::ChartDocument> document;
        if (vector_format) {
            document = std::make_unique<shell::ChartDocument>(
                shell::ChartDocumentOptions{*vector_format, o.page, o.landscape, o.invert, std::nullopt}, o.width, o.height);
            // Set only for vector output. The plot still fills the bitmap, whose valid mark
            // decides below whether anything is written.
            session->vector_device = &document->device();
            session->vector_inverted = o.invert;
        }

        // The plot, on the plot thread; Ctrl-C stops it between objects.
        CommandLinePlotWindow window(o.quiet, &session->request.plot_continue);
        // The driver borrows the search and the message boxes by address; both live past the wait
        // below.
        session->driver.files = &search;
        session->driver.messages = &boxes;
        // The target is stored before the handler is installed, so the first Ctrl-C the handler
        // sees already finds the flag to clear.
        interrupt_target.store(&session->request.plot_continue);
        std::signal(SIGINT, on_interrupt);
        // The plot rectangle starts at 0,0 and has the size from the options, the same size the
        // vector document was given.
        const bool started = shell::start_plot_thread(s, *session, window, {0, 0, o.width, o.height},
                                                      s.plot_command, boxes);
        // A Ctrl-C can come after the handler is installed but before the start call returns. The
        // flag is cleared once more here in case starting the plot has set it again, which would
        // lose the interrupt.
        if (started && interrupted.load()) session->request.plot_continue.store(false);
        // Nothing of the session's result or bitmap may be read before this wait returns, since
        // the plot thread is still writing them.
        shell::wait_for_plot(*session);
        // From here on Ctrl-C has its default effect and ends the process, also during the second
        // drawing of a vector print.
        std::signal(SIGINT, SIG_DFL);
        interrupt_target.store(nullptr);
        // Tested only after the handler has been taken down, so the early return leaves no handler
        // behind.
        if (!started) return exit_failure;

        // Any other message, or none, means that the plot stopped early.
        const bool ended = window.end_message.load() == chart::plot_end_message;
        // A coordinate or element file asked for and missing fails the command too (its
        // message was shown); the chart is written all the same.
        const bool complete = ended && !session->result.user_file_missing;
        // The program state is told which way the plot ended before the title is read again for
        // the closing line.
        if (ended)
            shell::end_of_plot(s);
        else
            shell::plot_stopped(s);
        if (!o.quiet) std::fprintf(stderr, "%s\n", pm::utf8_from_cp850(s.chart_title).c_str());

        // Printing replaces writing: this branch always returns, so no file is made. Without a
        // valid bitmap it is passed over and the command ends through the status at the bottom.
        if (o.print && session->chart_bitmap_valid) {
            pm::CupsSpooler spooler;
            pm::SilentTones tones;
            shell::PrintContext context{spooler, boxes, tones};
            // The print options travel to print_command through the program state, where they
            // replace whatever the state held before.
            s.print_queued = o.direct ? shell::item_print_direct : shell::item_print_queued;
            s.print_colour_mode = o.as_shown ? shell::item_print_as_shown : shell::item_print_invert;
            // The narrowing loses nothing, as parse_options admits 1 to 999 only.
            s.print_copies = static_cast<std::int16_t>(o.copies);
            if (o.queue) {
                // The one name given serves both as the queue and as the name shown in the closing
                // line.
                s.printer_queue = *o.queue;
                s.printer_queue_name = *o.queue;
                s.printer_selected = true;
            } else {
                // Clears any queue already in the state, so that without --queue the default queue
                // is used and named.
                s.printer_queue.clear();
                s.printer_selected = false;
            }
            // The vector path draws the chart again, into the page's vector device.
            auto draw_vector = [&](shell::ChartDocument& page) {
                // A session of its own is used because the first one still holds the bitmap that
                // is passed to print_command.
                auto again = std::make_unique<shell::PlotSession>();
                again->driver.files = &search;
                again->driver.messages = &boxes;
                // The page supplied by the print code receives the drawing, and its own inversion
                // setting is used, not the one of the --output document.
                again->vector_device = &page.device();
                again->vector_inverted = page.inverted();
                // Quiet whatever the options say, so the progress lines do not appear a second
                // time.
                CommandLinePlotWindow quiet_window(true, &again->request.plot_continue);
                // Same state, size and plot command as the first plot, so the page shows the same
                // chart.
                if (!shell::start_plot_thread(s, *again, quiet_window, {0, 0, o.width, o.height}, s.plot_command,
                                              boxes))
                    return false;
                shell::wait_for_plot(*again);
                // A second plot that stops early makes the callback report failure, so a partial
                // drawing is not passed off as complete.
                return quiet_window.end_message.load() == chart::plot_end_message;
            };
            // The overload without the callback prints from the bitmap alone.
            const bool printed = o.print_vector
                                     ? shell::print_command(s, context, session->bitmap, draw_vector)
                                     : shell::print_command(s, context, session->bitmap);
            if (!printed) return exit_failure;
            if (!o.quiet) std::fprintf(stderr, "printed: %s\n", print_target(s, spooler).c_str());
            // An incomplete chart is still printed but gives the failure status, as with a file.
            return complete ? exit_ok : exit_failure;
        }
        // Vector output is taken when a document exists, PNG otherwise. Both need a valid bitmap;
        // if the plot never produced one, nothing is written and the status below reports the
        // failure.
        if (document && session->chart_bitmap_valid) {
            std::string bytes, error;
            // Finishing builds the complete file in memory, with the observation texts for the
            // page, so an error here is met before the output file is written.
            if (!document->finish(s, observation_texts, bytes, error)) {
                std::fprintf(stderr, "vespra chart: cannot make '%s': %s\n", o.output.c_str(), error.c_str());
                return exit_failure;
            }
            // A non-zero error code means the write failed; the default code converts to false and
            // falls through.
            if (const std::error_code ec = pm::write_output_file(o.output, bytes)) {
                std::fprintf(stderr, "vespra chart: cannot write '%s': %s\n", o.output.c_str(), ec.message().c_str());
                return exit_failure;
            }
        } else if (std::error_code write_error;
                   session->chart_bitmap_valid && !pm::write_png(o.output, session->bitmap, &write_error)) {
            std::fprintf(stderr, "vespra chart: cannot write '%s': %s\n", o.output.c_str(),
                         write_error.message().c_str());
            return exit_failure;
        }
        // This line goes to stderr like the other progress lines, which keeps stdout free for the
        // chart when the output is "-".
        if (!o.quiet && session->chart_bitmap_valid) std::fprintf(stderr, "written: %s\n", o.output.c_str());
        if (interrupted.load()) std::fprintf(stderr, "vespra chart: interrupted\n");
        // An interrupted plot, or one with a missing user file, may have written its file above
        // and still returns failure.
        return complete ? exit_ok : exit_failure;
    });
}

// Its constructor runs at program start and registers run_chart under the command name.
const SubcommandRegistrar registrar{{"chart", "render a sky chart to a PNG file", &run_chart}};

}  // namespace
}  // namespace vespra::app
