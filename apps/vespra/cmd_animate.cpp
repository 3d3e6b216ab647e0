// `vespra animate`: renders a simulation (the sky stepped through time) or a zoom (the
// field stepped towards a target) headless, with the animation step loop of the desktop
// program, into numbered PNG frames in a folder and one animated WebP file. Each frame is
// the chart `vespra chart` draws for its instant and field, with every chart option of
// `vespra chart`. Progress goes to stderr; Ctrl-C stops the film after the frames drawn
// so far, which are kept (and make the animated file).
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "astro/constants.h"
#include "astro/orbital_elements.h"
#include "astro/pluto_position.h"
#include "chart/animation_loop.h"
#include "chart/star_plotting.h"
#include "pm/dos/output_file.h"
#include "pm/gpi/code_page_850.h"
#include "pm/gpi/png_file.h"
#include "pm/gpi/webp_animation.h"
#include "pm/win/message_box.h"
#include "resources/string_table.h"
#include "shell/animation_driver.h"
#include "shell/animation_film.h"
#include "shell/program_state.h"
#include "shell/typed_values.h"
#include "chart_options.h"
#include "observation_options.h"
#include "subcommand.h"

namespace vespra::app {
namespace {

using shell::ProgramState;

// The limits and defaults here are typed by hand and must follow parse_options, step_minutes and
// the initial values in Options. The default film of 96 frames at 15 minutes covers 1440 minutes,
// exactly one day.
constexpr const char* help_text = R"(Usage: vespra animate [options]

Renders an animation of the sky into numbered PNG frames and one animated WebP file:
a simulation (the chart's instant steps forward or backward) or a zoom (the field
steps towards a target). Each frame is the chart `vespra chart` draws for its
instant and field; every chart, instant, place and settings option of
`vespra chart` applies (see vespra chart --help). Without options: tonight's zenith
chart through one cycle of the profile's simulation settings (96 frames, 15
minutes apart by default).

Simulation (the default):
  --step STEP                time between frames: a number of minutes, hours or
                             days with its unit, or several ("10m", "2h", "1d",
                             "1d12h30m"); from 1 minute to 365 days 23 hours 59
                             minutes
  --cycles N                 frames until the instant returns to the start, 0 to
                             1440 (0: never); the film is one cycle unless --frames
  --frames N                 frames in the film, 1 to 100000 (needed with --cycles 0)
  --direction forward|backward
  --mode full|photographic   clear each frame, or let the stars leave trails
  --lock BODY                keep Mercury, Venus, Sun, Neptune, Uranus, Saturn,
                             Jupiter, Mars, Pluto or Moon in the centre of a
                             --region or --constellation chart (its field stays)

Zoom (the chart's centre and field become the first frame's region):
  --zoom in|out              zoom in (the field shrinks) or out
  --factor N                 the field's total change, 2 to 100 (default 2)
  --steps N                  steps, 1 to 100 (default 5): the film has N + 1 frames
                             (fewer when the field reaches 1" or 340 degrees)
  --mag-step TENTHS          faint limit change per step in tenths of a magnitude,
                             0 to 20 (fainter zooming in, brighter zooming out)
  --mode full|photographic   as above; a photographic zoom clears the chart for its
                             last step unless --keep-trails
  --keep-trails
  --demo                     start again from the first field at the end (needs
                             --frames)

Output:
  --frames-dir DIR           folder of the frames frame-00001.png ... (default
                             frames; made when missing; frames of an earlier film
                             with the same names are replaced)
  --output FILE              the animated WebP file (default animation.webp)
  --fps N                    frames per second of the animated file, 1 to 100
                             (default 10)
  --quiet                    no progress lines

Exit status: 0 the film was drawn and written, 1 it could not be (a catalogue file
is missing, a file cannot be written, the film was interrupted: the frames drawn so
far are written), 2 bad usage or an invalid value (also a locked Pluto outside
1885 to 2099).

Examples:
  vespra animate --date 2024-01-15 --time 18:00 --city Berlin --step 10m --cycles 72
  vespra animate --zoom in --factor 60 --steps 30 --region 5:35:00 -5:00 60:00:00
  vespra animate --region 4:00:00 20:00 40:00:00 --lock Jupiter --step 5d --cycles 60 \
      --on include_solar_system,planet_names --date 2023-06-01
)";

// An empty optional means the option was not given, which lets run_animate fall back on the
// profile's value; members with plain defaults have no such fallback. Inheriting both option
// structs lets one object go to take_observation_option and take_chart_option.
struct Options : ObservationOptions, ChartOptions {
    std::optional<std::string> step;
    std::optional<int> cycles;
    std::optional<long> frames;
    // +1 steps forward in time, -1 backward.
    std::optional<int> direction;
    std::optional<bool> photographic;
    std::optional<std::string> lock;
    // Holds the zoom command number, and its mere presence makes the film a zoom instead of a
    // simulation.
    std::optional<std::uint16_t> zoom;
    std::optional<int> factor, steps, mag_step;
    bool keep_trails = false;
    bool demo = false;
    std::string frames_dir = "frames";
    std::string output = "animation.webp";
    int fps = 10;
    bool quiet = false;
};

int whole_in(std::string_view option, const std::string& text, int low, int high) {
    const std::optional<int> n = shell::read_whole(text);
    if (!n || *n < low || *n > high)
        usage_error(std::string(option) + ": '" + text + "' is not a whole number from " + std::to_string(low) +
                    " to " + std::to_string(high));
    return *n;
}

// "10m", "2h", "1d", "1d12h30m": minutes.
long step_minutes(const std::string& text) {
    // Parts are summed, in any order of units: "1d12h30m" is 1440 + 720 + 30 = 2190 minutes.
    long total = 0;
    std::size_t i = 0;
    bool any = false;
    while (i < text.size()) {
        std::size_t j = i;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        // Refuses a part without digits, a number without a unit at the end, and more than six
        // digits. The digit limit keeps std::stol from overflowing, and the largest single part,
        // 999999 days, is 1439998560 minutes, which still fits a 32-bit long.
        if (j == i || j == text.size() || j - i > 6) usage_error("--step: '" + text + "' is not like 10m, 2h, 1d or 1d12h30m");
        const long n = std::stol(text.substr(i, j - i));
        const char unit = text[j];
        if (unit == 'm')
            total += n;
        else if (unit == 'h')
            total += n * 60;
        else if (unit == 'd')
            total += n * 1440;
        else
            usage_error("--step: '" + text + "' is not like 10m, 2h, 1d or 1d12h30m");
        any = true;
        i = j + 1;
    }
    // Reached with nothing read only for an empty text, since every other text either yields a
    // part or has already failed.
    if (!any) usage_error("--step needs a value like 10m, 2h or 1d");
    // 527039 minutes, the largest step whose day count stays at 365 once run_animate splits it
    // into days, hours and minutes.
    constexpr long largest = 365L * 1440 + 23 * 60 + 59;
    if (total < 1 || total > largest) usage_error("--step: from 1 minute to 365 days 23 hours 59 minutes");
    return total;
}

Options parse_options(int argc, char** argv) {
    Options o;
    int i = 1;
    // Shares i with the loop and with the two take_ functions, each of which leaves it on the last
    // argument it used.
    auto value = [&](std::string_view option) -> std::string {
        if (i + 1 >= argc) usage_error(std::string(option) + " needs a value");
        return argv[++i];
    };
    for (; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--step") {
            o.step = value(a);
        } else if (a == "--cycles") {
            // The option name a stays usable after value() moves i, because it views the
            // argument's text and not the position.
            o.cycles = whole_in(a, value(a), 0, chart::simulation_max_cycles);
        } else if (a == "--frames") {
            o.frames = whole_in(a, value(a), 1, 100000);
        } else if (a == "--direction") {
            const std::string d = value(a);
            if (d != "forward" && d != "backward") usage_error("--direction: forward or backward");
            o.direction = d == "forward" ? +1 : -1;
        } else if (a == "--mode") {
            const std::string m = value(a);
            if (m != "full" && m != "photographic") usage_error("--mode: full or photographic");
            o.photographic = m == "photographic";
        } else if (a == "--lock") {
            o.lock = value(a);
        } else if (a == "--zoom") {
            const std::string z = value(a);
            if (z != "in" && z != "out") usage_error("--zoom: in or out");
            o.zoom = z == "in" ? chart::zoom_in_command : chart::zoom_out_command;
        } else if (a == "--factor") {
            o.factor = whole_in(a, value(a), 2, 100);
        } else if (a == "--steps") {
            o.steps = whole_in(a, value(a), 1, 100);
        } else if (a == "--mag-step") {
            o.mag_step = whole_in(a, value(a), 0, 20);
        } else if (a == "--keep-trails") {
            o.keep_trails = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--frames-dir") {
            o.frames_dir = value(a);
            if (o.frames_dir.empty()) usage_error("--frames-dir needs a folder");
        } else if (a == "--output" || a == "-o") {
            o.output = value(a);
        } else if (a == "--fps") {
            o.fps = whole_in(a, value(a), 1, 100);
        } else if (a == "--quiet" || a == "-q") {
            o.quiet = true;
        } else if (take_observation_option(argc, argv, i, o)) {
            // instant, place and profile
        } else if (take_chart_option(argc, argv, i, o)) {
            // chart kind, size and settings
        } else {
            // Reached after this command's names, the observation options and the chart options
            // have all declined. Names tested earlier win, so a new option here would hide a
            // shared one spelled the same.
            usage_error("unknown option '" + std::string(a) + "' (see --help)");
        }
    }
    // Contradictions are checked after the whole line is read, so the order of the options does
    // not matter.
    check_chart_options(o);
    check_observation_options(o);
    // These test whether an option was given, not its value, so --cycles 0 also counts as a
    // simulation option. --mode and --frames are in neither group because both kinds of film take
    // them.
    const bool simulation_only = o.step || o.cycles || o.direction || o.lock;
    const bool zoom_only = o.factor || o.steps || o.mag_step || o.keep_trails || o.demo;
    if (o.zoom && simulation_only) usage_error("--step, --cycles, --direction and --lock belong to a simulation, not to --zoom");
    if (!o.zoom && zoom_only) usage_error("--factor, --steps, --mag-step, --keep-trails and --demo need --zoom");
    if (o.demo && !o.frames) usage_error("--demo zooms without end: give --frames");
    return o;
}

// The body of --lock, by name in any case; 0 when none.
int body_named(const std::string& name) {
    for (int object = astro::first_body_object; object <= astro::last_body_object; ++object)
        if (pm::equal_ignoring_case(astro::solar_system_object_name(object), name)) return object;
    return 0;
}

// ---- The frames on disk -----------------------------------------------------------------

// Writes the frames as PNG files on worker threads and adds them, in order, to the
// animated file on one more, so that the next frame is drawn meanwhile. At most a few
// frames wait.
class FrameWriter {
public:
    // The frame time is whole milliseconds: 30 frames per second gives 1000 / 30 = 33. The
    // division needs fps of at least 1, which parse_options ensures. Threads start in the body,
    // when the mutex, conditions and queues they use already exist.
    FrameWriter(std::filesystem::path folder, int width, int height, int fps)
        : folder_(std::move(folder)), film_(width, height, 1000 / fps) {
        // hardware_concurrency may return 0 when the count is unknown; the clamp turns 0 into 2
        // threads and 16 into 4.
        const unsigned n = std::max(2u, std::min(4u, std::thread::hardware_concurrency()));
        for (unsigned i = 0; i < n; ++i) png_threads_.emplace_back([this] { write_pngs(); });
        webp_thread_ = std::thread([this] { add_to_film(); });
    }
    // Joins the threads when an exception skips the explicit finish; destroying a std::thread that
    // is still joinable would terminate the program.
    ~FrameWriter() { finish(); }

    // Queues frame `number` (1, 2, ...); waits while too many frames are queued.
    void add(long number, const pm::Bitmap& frame) {
        // One copy of the bitmap serves both queues, so the caller may reuse its frame once add
        // returns. It is made before locking, so that the workers are not held up meanwhile.
        auto shared = std::make_shared<const pm::Bitmap>(frame);
        std::unique_lock<std::mutex> lock(mutex_);
        // Each frame counts twice, once per queue. Adding resumes at 11 waiting entries or fewer,
        // so the total can reach 13, or about six frames. This holds back the drawing when
        // encoding is slower and so limits memory.
        room_.wait(lock, [this] { return pngs_.size() + webps_.size() < max_waiting; });
        pngs_.push_back({number, shared});
        webps_.push_back(shared);
        // PNG and film threads wait on the same condition for different queues; waking just one
        // could pick a thread with nothing to do and leave the other asleep.
        work_.notify_all();
    }

    // Waits for every queued frame; the first write error, if any.
    std::optional<std::string> finish() {
        {
            // The lock must be released before the joins below, because the workers need it to
            // empty their queues.
            std::lock_guard<std::mutex> lock(mutex_);
            // The destructor calls finish again after an explicit call; returning here avoids
            // joining a thread twice, which would throw.
            if (finished_) return error_;
            finished_ = true;
            work_.notify_all();
        }
        // The workers return only once their queue is empty, so the joins also wait for the frames
        // still queued.
        for (std::thread& t : png_threads_) t.join();
        webp_thread_.join();
        // Read without the lock, since every thread that could set it has ended.
        return error_;
    }

    // The animated file of the frames added (after finish).
    std::optional<std::string> film_bytes() { return film_.finish(); }

    // Zero padding makes names sort in frame order up to 99999; frame 100000 simply gets a sixth
    // digit.
    static std::string frame_name(long number) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%05ld.png", number);
        return name;
    }

private:
    static constexpr std::size_t max_waiting = 12;
    struct Job {
        long number;
        std::shared_ptr<const pm::Bitmap> frame;
    };

    // Body of each PNG thread. Several run at once and files may be completed out of order, which
    // does no harm because the job carries its frame number into the name.
    void write_pngs() {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                work_.wait(lock, [this] { return !pngs_.empty() || finished_; });
                // An empty queue here means finish was called; while jobs remain they are still
                // written, even after finished_ is set.
                if (pngs_.empty()) return;
                job = pngs_.front();
                pngs_.pop_front();
                // The slot is free as soon as the job leaves the queue. Encoding and writing
                // happen outside the lock, so the other threads and the drawing carry on.
                room_.notify_all();
            }
            const std::optional<std::string> bytes = pm::encode_palette_png(*job.frame, pm::PngEncoding{});
            const std::filesystem::path path = folder_ / frame_name(job.number);
            // A failed encoding brings no error code of its own, so a general input/output error
            // stands in for the message.
            std::error_code ec;
            if (!bytes)
                ec = std::make_error_code(std::errc::io_error);
            else
                ec = pm::write_output_file(path, *bytes);
            // The thread goes on with the next job after a failure, so one bad frame does not stop
            // add from finding room.
            if (ec) fail("cannot write '" + path.string() + "': " + ec.message());
        }
    }

    // Runs on a single thread, because the frames must enter the animation in the order they were
    // queued.
    void add_to_film() {
        for (;;) {
            std::shared_ptr<const pm::Bitmap> frame;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                work_.wait(lock, [this] { return !webps_.empty() || finished_; });
                if (webps_.empty()) return;
                frame = webps_.front();
                webps_.pop_front();
                room_.notify_all();
            }
            if (!film_.add(*frame)) fail("cannot add a frame to the animated file");
        }
    }

    // Keeps the first error and drops later ones. It takes the mutex itself, so it must be called
    // without holding it; std::mutex cannot be locked twice by one thread.
    void fail(std::string text) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!error_) error_ = std::move(text);
    }

    std::filesystem::path folder_;
    pm::AnimatedWebp film_;
    std::mutex mutex_;
    std::condition_variable work_, room_;
    std::deque<Job> pngs_;
    std::deque<std::shared_ptr<const pm::Bitmap>> webps_;
    // Set once by finish under the mutex, and part of both wait conditions, so idle threads wake
    // up and leave.
    bool finished_ = false;
    std::optional<std::string> error_;
    std::vector<std::thread> png_threads_;
    std::thread webp_thread_;
};

// ---- Ctrl-C ---------------------------------------------------------------------------

std::atomic<bool> keep_going{true};
// Address of a second stop flag, for the frame in progress. run_film receives this pointer's
// address, and the handler skips it while it is null.
std::atomic<std::atomic<bool>*> frame_stop_target{nullptr};

// Does nothing but load and store atomics, since a signal can arrive in the middle of almost any
// operation, where printing or locking could hang.
extern "C" void on_animate_interrupt(int) {
    keep_going.store(false);
    if (std::atomic<bool>* target = frame_stop_target.load()) target->store(false);
}

std::string progress_line(const Options& o, const ProgramState& s, long frame, long total,
                          const chart::AnimationFrameInfo& info) {
    char text[160];
    // A total of 0 means the length is not known, and the line then shows the frame number alone.
    const std::string of = total > 0 ? "/" + std::to_string(total) : std::string();
    if (!o.zoom) {
        const std::string when = shell::date_time_text(shell::displayed_date_time(info.chart_jd, 0), 0);
        // Julian dates count days, so the daylight saving minutes are divided by 1440: 60 minutes
        // adds 1/24 of a day.
        const double local = info.chart_jd + s.time_lag_days + s.dst_minutes / 1440.0;
        const std::string local_when = shell::date_time_text(shell::displayed_date_time(local, 0), 0);
        std::snprintf(text, sizeof text, "frame %ld%s: %s UT (%s local)", frame, of.c_str(), when.c_str(),
                      local_when.c_str());
    } else {
        // The field comes in radians and the limit in hundredths of a magnitude, so 650 prints as
        // 6.50.
        std::snprintf(text, sizeof text, "frame %ld%s: field %.4f degrees, faint limit %.2f", frame, of.c_str(),
                      info.field_size * astro::radians_to_degrees, info.star_limit_mag100 / 100.0);
    }
    return text;
}

int run_animate(int argc, char** argv) {
    // Scanned before any parsing, so help is shown even when other options on the line are wrong.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(help_text, stdout);
            return exit_ok;
        }
    pm::StderrMessageBoxes boxes;
    auto state = std::make_unique<ProgramState>();
    ProgramState& s = *state;
    return run_reporting_usage_errors("animate", [&]() -> int {
        const Options o = parse_options(argc, argv);
        const pm::FileSearch search = pm::FileSearch::standard(o.data_dir.value_or(""));

        // Settings: defaults, the profile, then the options. Each frame is a still chart.
        load_profile_settings(s, o, search, boxes);
        // The profile may have these switched on, so they are cleared after it is loaded. Its
        // step, cycle and zoom values are left alone, as they serve as fallbacks below.
        s.simulation_on = false;
        s.zoom_animation_on = false;
        s.zoom_command = 0;
        s.auto_refresh = false;
        // The order is fixed: overrides go on top of the profile, the observation then sets the
        // instant, and select_chart needs both the epoch setting and that instant.
        apply_chart_settings(s, o);
        if (!set_up_observation(s, o, search, boxes)) return exit_usage;
        select_chart(s, o, search);

        // The animation: the profile's simulation and zoom settings, then the options.
        shell::FilmSettings film;
        film.client = {0, 0, o.width, o.height};
        // A reference into film, so what is set through a below reaches run_film.
        chart::AnimationSettings& a = film.loop;
        a.simulation = !o.zoom;
        if (o.step) {
            const long minutes = step_minutes(*o.step);
            // 2190 minutes splits into 2190 / 1440 = 1 day, 2190 / 60 % 24 = 12 hours and 2190 %
            // 60 = 30 minutes.
            a.sim_step_days = chart::simulation_step_days(static_cast<int>(minutes / 1440),
                                                          static_cast<int>(minutes / 60 % 24),
                                                          static_cast<int>(minutes % 60));
        } else {
            a.sim_step_days = chart::simulation_step_days(s.sim_step_days, s.sim_step_hours, s.sim_step_minutes);
        }
        // An explicit --cycles 0 is kept, since value_or looks at presence and not at the number.
        a.sim_cycles = o.cycles.value_or(s.sim_cycles);
        // A profile direction of 0 counts as forward.
        a.sim_direction = o.direction.value_or(s.sim_direction < 0 ? -1 : +1);
        // The profile stores a separate mode for zooms and for simulations; the kind of film
        // decides which one is the fallback.
        a.photographic = o.photographic.value_or(o.zoom ? s.zoom_mode == chart::zoom_mode_photographic
                                                        : s.sim_mode == chart::sim_mode_photographic);
        if (o.zoom) {
            a.zoom_command = *o.zoom;
            // Profile values below the smallest allowed factor or step count are raised to 2 and
            // 1, the same lower limits the options have.
            a.zoom_ratio = o.factor.value_or(s.zoom_factor < 2 ? 2 : s.zoom_factor);
            a.zoom_steps = static_cast<unsigned>(o.steps.value_or(s.zoom_steps < 1 ? 1 : s.zoom_steps));
            // The option counts tenths and is multiplied by ten, so --mag-step 5 is stored as 50;
            // the profile's value is taken unscaled.
            a.zoom_mag_step10 = static_cast<std::int16_t>(o.mag_step ? *o.mag_step * 10 : s.zoom_mag_step10);
            a.zoom_keep_trails = o.keep_trails;
            a.zoom_demo_mode = o.demo;
            // Must follow select_chart, because the first frame's region is made from the chart
            // chosen there.
            shell::make_zoom_region(s);
        }
        // Tested here and not in parse_options because the 0 may also come from the profile.
        if (!o.zoom && a.sim_cycles == 0 && !o.frames)
            usage_error("--cycles 0 runs without end: give --frames");
        // For a zoom, 0 leaves the length to the number of steps.
        film.frames = o.frames.value_or(o.zoom ? 0 : a.sim_cycles);

        // Lock-on: a region chart centred on the body at each instant; Pluto only within
        // its years, checked for every frame before the first is drawn.
        if (o.lock) {
            const int body = body_named(*o.lock);
            if (body == 0) usage_error("--lock: unknown body '" + *o.lock + "' (Mercury ... Pluto, Sun, Moon)");
            if (!chart::is_region_kind(s.plot_command))
                usage_error("--lock needs a --region or --constellation chart (a zenith or horizon chart cannot follow a body)");
            s.lock_on_planet = true;
            // The state counts bodies from 0 while body_named counts from 1, having 0 for no
            // match.
            s.locked_body = static_cast<std::uint8_t>(body - 1);
            // The instants are computed once, before the loop changes chart_jd. Each is put into
            // the state for the trial centring, and the starting instant is restored before the
            // result is examined.
            for (const double jd : shell::simulation_instants(a, s.chart_jd, film.frames)) {
                const double at = s.chart_jd;
                s.chart_jd = jd;
                const bool ok = shell::centre_region_on_locked_body(s);
                s.chart_jd = at;
                if (!ok) {
                    boxes.show_message(0, shell::msg_pluto_out_of_range, pm::MB_MOVEABLE_OK, false);
                    return exit_usage;
                }
            }
            // The trials ended at the film's last instant, so the region is centred once more for
            // the first frame.
            shell::centre_region_on_locked_body(s);
        }

        // The output places, before anything is drawn.
        if (const std::optional<std::string> problem = shell::output_file_problem(o.output)) {
            std::fprintf(stderr, "vespra animate: cannot write '%s': %s\n", o.output.c_str(), problem->c_str());
            return exit_failure;
        }
        std::error_code ec;
        std::filesystem::create_directories(o.frames_dir, ec);
        // An existing folder is not an error for create_directories. The second test catches a
        // path that exists but is something else, in which case ec may hold no message.
        if (ec || !std::filesystem::is_directory(o.frames_dir)) {
            std::fprintf(stderr, "vespra animate: cannot make the folder '%s': %s\n", o.frames_dir.c_str(),
                         ec ? ec.message().c_str() : "not a folder");
            return exit_failure;
        }
        // The title is held in code page 850 and is converted to UTF-8 for the terminal.
        if (!o.quiet) std::fprintf(stderr, "%s\n", pm::utf8_from_cp850(s.chart_title).c_str());

        // The film; Ctrl-C stops it after the frames drawn so far.
        FrameWriter writer(o.frames_dir, o.width, o.height, o.fps);
        // Used for the progress lines only. A zoom of 5 steps has 6 frames, as the starting field
        // is drawn too, and it can end sooner at a field limit.
        const long total = film.frames > 0 ? film.frames
                           : o.zoom        ? static_cast<long>(a.zoom_steps) + 1
                                           : 0;
        // add may block here while the queues are full, which pauses the drawing. The result is
        // true in every case, so the sink itself never stops the film.
        auto sink = [&](const pm::Bitmap& frame, const chart::AnimationFrameInfo& info) {
            writer.add(static_cast<long>(info.frame), frame);
            if (!o.quiet)
                std::fprintf(stderr, "%s\n", progress_line(o, s, static_cast<long>(info.frame), total, info).c_str());
            return true;
        };
        // Set before the handler is installed; the other way round, a Ctrl-C arriving between the
        // two lines would be overwritten.
        keep_going.store(true);
        std::signal(SIGINT, on_animate_interrupt);
        const shell::FilmResult result = shell::run_film(s, film, search, boxes, sink, keep_going, &frame_stop_target);
        // From here Ctrl-C has its default effect again, so a second one can end the program while
        // the queued frames are being written.
        std::signal(SIGINT, SIG_DFL);

        // Must come before film_bytes, because the film thread is still adding frames until it is
        // joined.
        const std::optional<std::string> write_error = writer.finish();
        bool written = !write_error;
        if (write_error) std::fprintf(stderr, "vespra animate: %s\n", write_error->c_str());
        // An interrupted film with at least one frame still gets its animated file; with none, no
        // file is written.
        if (result.frames > 0) {
            const std::optional<std::string> bytes = writer.film_bytes();
            const std::error_code film_error =
                bytes ? pm::write_output_file(o.output, *bytes) : std::make_error_code(std::errc::io_error);
            if (film_error) {
                std::fprintf(stderr, "vespra animate: cannot write '%s': %s\n", o.output.c_str(),
                             film_error.message().c_str());
                written = false;
            } else if (!o.quiet) {
                std::fprintf(stderr, "written: %ld frames in %s, %s\n", result.frames, o.frames_dir.c_str(),
                             o.output.c_str());
            }
        }
        if (result.interrupted) std::fprintf(stderr, "vespra animate: interrupted\n");
        // Every condition must hold, so an interrupted film returns exit_failure even though its
        // frames and animated file were written.
        const bool complete = written && !result.failed && !result.interrupted && !result.stopped_by_lock;
        return complete ? exit_ok : exit_failure;
    });
}

// Constructed during program start, which makes the subcommand known by name without a call from
// here.
const SubcommandRegistrar registrar{{"animate", "render a simulation or zoom of the sky into PNG frames and an animated WebP", &run_animate}};

}  // namespace
}  // namespace vespra::app
