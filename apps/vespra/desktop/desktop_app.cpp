/*
 * Runs the desktop window and carries calls between the plot thread and the main thread.
 * run_desktop reads the options, creates the QApplication and a DesktopApp, calls start and enters
 * the event loop. Menus, accelerators and posted commands meet in execute_command, which
 * dispatches them on the context that start builds. A plot runs on the session's thread; what it
 * asks of the window is queued to the main thread, where widgets must be used, and hand_over_frame
 * also waits for the paint. Registered parts supply optional pieces such as help, tones and
 * pointer logic. On leaving, the plot is stopped and waited for before the window goes.
 */
#include "desktop_app.h"

#include <pthread.h>
#include <sched.h>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QThread>
#include <QWindowStateChangeEvent>
#include <chrono>
#include <cstdio>
#include <thread>
#include <cstdlib>
#include <cstring>

#include "chart_view.h"
#include "pm/prf/profile_paths.h"
#include "pm/win/qt/qt_clipboard.h"
#include "pm/win/qt/qt_text.h"
#include "pm/win/qt/qt_windows.h"
#include "resources/menu_main.h"
#include "resources/string_table.h"
#include "shell/animation_commands.h"
#include "shell/desktop_startup.h"
#include "shell/settings_commands.h"
#include "shell/toolbar.h"

namespace vespra::desktop {

std::vector<DesktopPart>& desktop_parts() {
    // Made on the first call, so the list exists even when it is asked for during the static
    // initialisation of another file, whose order against this one is not fixed.
    static std::vector<DesktopPart> parts;
    return parts;
}

namespace {

// One id for the window registry and for the window services; the two have to agree.
constexpr pm::WindowId main_window_id = 1;
constexpr int str_class_name = 401;

// Without a help part: every request fails (the help commands stay disabled).
class NoHelp final : public pm::Help {
public:
    bool show_panel(int) override { return false; }
    bool show_named_panel(std::string_view) override { return false; }
    bool show_index() override { return false; }
    bool show_using_help() override { return false; }
    bool available() const override { return false; }
};

}  // namespace

// ---------------------------------------------------------------------------------------
// The main window.

MainWindow::MainWindow(DesktopApp& app) : app_(app) {
    // Program strings are in code page 850 and have to be converted before Qt shows them.
    setWindowTitle(pm::qt::from_cp850(resources::load_string(shell::str_frame_title)));
    chart_ = new ChartView(app.state(), app.session(), this);
    // The lower limit of 1 Hz keeps a zero or nonsensical rate out of the division. At 60 Hz the
    // interval becomes 16666 microseconds.
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr && screen->refreshRate() >= 1.0)
        set_frame_interval_us(static_cast<int>(1e6 / screen->refreshRate()));
    setCentralWidget(chart_);
    chart_->on_button2_click = [this](QPoint global) {
        if (app_.state().hide_frame_controls) open_popup_menu(global);
    };
    build_menus();
    install_accelerators();
    pm::qt::register_window(main_window_id, this);
}

MainWindow::~MainWindow() {
    // Closing while a plot runs stops it and waits for it before the bitmap goes.
    if (app_.state().plot_busy == shell::plot_drawing || app_.session().thread.joinable()) {
        // A joinable thread is handled too when no plot is marked as drawing: it may have finished
        // without having been joined, and destroying a joinable std::thread ends the program.
        shell::stop_plot(app_.state(), app_.session());
        // The plot thread may be waiting in hand_over_frame for a paint that the main thread, busy
        // here, cannot deliver. The post lets it go on and see the stop request.
        frame_shown_.post();
        shell::wait_for_plot(app_.session());
    }
    pm::qt::unregister_window(main_window_id);
}

void MainWindow::build_menus() {
    app_.menu().build_menu_bar(menuBar(), resources::main_menu());
    popup_ = new QMenu(this);
    app_.menu().build_popup(popup_, resources::main_menu());
}

// The accelerator table. Shift with a digit is matched by the key's place on the keyboard
// (the keyFilter below), since the character it gives depends on the layout.
void MainWindow::install_accelerators() {
    for (const resources::Accelerator& a : resources::main_accelerators()) {
        // Skips exactly "Shift+" with one digit, such as "Shift+3". "Shift+F3" has a letter at
        // index 6 and becomes an ordinary shortcut.
        if (std::strncmp(a.key, "Shift+", 6) == 0 && a.key[6] >= '0' && a.key[6] <= '9' && a.key[7] == '\0') continue;
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(a.key)), this);
        shortcut->setContext(Qt::WindowShortcut);
        const int id = a.command_id;
        connect(shortcut, &QShortcut::activated, this, [this, id] {
            // These shortcuts are not tied to the menu items, so a disabled command has to be held
            // back here.
            if (app_.menu().is_enabled(id)) app_.execute_command(id);
        });
    }
    // The filter sees only keys that reach the chart widget, so the Shift and digit commands need
    // the keyboard focus there.
    chart_->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Shift with a key of the digit row (X11 key codes 10..19 are the keys 1..9, 0).
        const quint32 code = key->nativeScanCode();
        // The comparison is exact: Shift together with Ctrl or Alt goes on to the normal handling.
        if (key->modifiers() == Qt::ShiftModifier && code >= 10 && code <= 19) {
            // The key 1 has code 10 and gives command 51; the key 0 has code 19 and gives command
            // 60.
            const int id = 51 + static_cast<int>(code - 10);
            if (app_.menu().is_enabled(id)) app_.execute_command(id);
            // The key is used up even when its command is disabled.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::open_popup_menu(QPoint global) {
    shell::ProgramState& s = app_.state();
    pm::Menu& menu = app_.menu();
    // The general states are set first, because the lines below override some of them: during a
    // plot the abort item is turned on and the plot commands are turned off again.
    shell::refresh_menu_states(s, app_.session().chart_bitmap_valid, menu);
    shell::sync_menu_checks(s, menu);
    if (s.plot_command != 0) shell::check_chart_kind(menu, s.plot_command);
    if (s.plot_busy == shell::plot_drawing) {
        menu.enable(shell::cmd_abort_plot, true);
        shell::set_plot_commands_enabled(s, menu, false);
    }
    // Comes last, so that none of the calls above can switch the item on again before the menu
    // opens.
    menu.enable(shell::cmd_position_indication, false);
    popup_->popup(global + QPoint(4, 4));
}

// Stops a running plot and waits for its thread (a frame hand-off waiting for a paint is
// released first).
void MainWindow::stop_and_wait_for_plot() {
    // The stop request goes first, so that the thread finds it when the post wakes it. Waiting
    // before the post could hang until the frame's timeout, since this thread is not painting
    // meanwhile.
    shell::stop_plot(app_.state(), app_.session());
    frame_shown_.post();
    shell::wait_for_plot(app_.session());
}

void MainWindow::quit_now() {
    // Set before close(), so that closeEvent accepts at once without the exit question.
    quitting_ = true;
    stop_and_wait_for_plot();
    close();
    QApplication::quit();
}

// --- chart::PlotWindow: queued to the main thread ---

// Repaint requests and titles of the plot thread are coalesced: at most one of each waits
// in the main thread's queue, so that a plot asking often never floods it (timers, input
// and paints go on between them).
void MainWindow::request_repaint() {
    // exchange returns the former value: true means that a repaint is already queued and will show
    // this change too.
    if (repaint_pending_.exchange(true)) return;
    QMetaObject::invokeMethod(
        chart_,
        [this] {
            // Cleared before the repaint, not after it. A request made while the paint runs then
            // queues another one, and the last state of the bitmap is not lost.
            repaint_pending_ = false;
            chart_->repaint();
        },
        Qt::QueuedConnection);
}

void MainWindow::show_title(std::string_view text) {
    // On the main thread the title is set at once, without going through the queue.
    if (thread() == QThread::currentThread()) {
        setWindowTitle(pm::qt::from_cp850(text));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(title_mutex_);
        // The newest text replaces one still waiting: of three titles sent before the main thread
        // gets to run, only the third appears. The text is copied because the view need not
        // outlive this call.
        pending_title_.assign(text);
        if (title_pending_) return;
        title_pending_ = true;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            std::string title;
            {
                std::lock_guard<std::mutex> lock(title_mutex_);
                // Text and flag change under one lock, so a title arriving later either is the one
                // taken here or queues a call of its own.
                title = pending_title_;
                title_pending_ = false;
            }
            setWindowTitle(pm::qt::from_cp850(title));
        },
        Qt::QueuedConnection);
}

void MainWindow::show_status(std::string_view text) { show_title(text); }

void MainWindow::request_close() {
    QMetaObject::invokeMethod(this, [this] { post_close(); }, Qt::QueuedConnection);
}

void MainWindow::post_end_message(std::uint32_t message) {
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            // The message is sent on behalf of a plot whose thread may not have returned yet.
            // Waiting first means that handle_plot_end works with no plot thread running beside
            // it.
            shell::wait_for_plot(app_.session());
            shell::handle_plot_end(app_.context(), message);
            chart_->repaint();
            // Emitted last, when the state and the picture already show the finished plot.
            Q_EMIT plot_finished(message);
        },
        Qt::QueuedConnection);
}

// Called on the plot thread: queues the paint of a frame and blocks until it is done or the time
// is up. Calling it on the main thread would block the very queue that has to answer. Returns
// false when the wait timed out.
bool MainWindow::hand_over_frame(std::uint32_t timeout_ms) {
    // Clears an earlier post, for instance one from a late paint; otherwise the wait below would
    // return before this frame is shown.
    frame_shown_.reset();
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A minimised or hidden window gets no paint event, so the semaphore is posted
            // directly to spare the plot thread the full timeout.
            if (isMinimized() || !isVisible()) {
                frame_shown_.post();
                return;
            }
            // The animation's status line, written just before the paint answers.
            if (const std::optional<std::string> status =
                    shell::animation_status_line(app_.state(), app_.session().request))
                setWindowTitle(pm::qt::from_cp850(*status));
            // Has to precede repaint(), which paints before it returns and posts only a semaphore
            // it already knows.
            chart_->post_after_paint(&frame_shown_);
            chart_->repaint();
        },
        Qt::QueuedConnection);
    const bool painted = frame_shown_.wait(timeout_ms);
    // Frames come no faster than the screen shows them: one per refresh of the screen.
    const auto now = std::chrono::steady_clock::now();
    // With an interval of 16666 microseconds and a paint finished 5000 after the last frame, the
    // thread sleeps for about 11666 more. The sleep holds up the plot thread only, and a timed-out
    // frame skips it.
    const auto next = last_frame_ + std::chrono::microseconds(frame_interval_us_.load());
    if (painted && next > now) std::this_thread::sleep_until(next);
    // Read again after the sleep, so that the next interval counts from the moment this frame was
    // released.
    last_frame_ = std::chrono::steady_clock::now();
    return painted;
}

// Zero or a negative value turns the pacing off, since the next frame is then due at once. The
// value is atomic because the plot thread reads it.
void MainWindow::set_frame_interval_us(int interval_us) { frame_interval_us_.store(interval_us > 0 ? interval_us : 0); }

// --- shell::DesktopHost ---

bool MainWindow::start_plot(std::uint16_t chart_kind) {
    // The size is taken once, at the start; a resize during the plot affects the next one.
    const chart::WindowRect client{0, 0, chart_->width(), chart_->height()};
    const bool started = shell::start_plot_thread(app_.state(), app_.session(), *this, client, chart_kind,
                                                  app_.services().messages, app_.options().clock);
    if (started) apply_plot_priority();
    return started;
}

void MainWindow::post_close() {
    // Queued, so the caller returns to the event loop before the window closes and possibly asks
    // its question.
    QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
}

void MainWindow::quit() { quit_now(); }

void MainWindow::set_chart_pointer(bool comet) {
    chart_->set_pointer(comet ? pm::PointerShape::comet : pm::PointerShape::chart);
}

void MainWindow::make_square() {
    // A maximised or minimised window is brought back to normal first, as its size is otherwise
    // not its own to set.
    if (isMaximized() || isMinimized()) showNormal();
    const QRect frame = frameGeometry();
    // The width of both side borders together. With a chart height of 700 and borders of 8 the
    // window becomes 702 wide, and its frame 710.
    const int border = frame.width() - width();
    resize(chart_->height() + 10 - border, height());
}

void MainWindow::record_window_placement() {
    shell::ProgramState& s = app_.state();
    const QRect frame = frameGeometry();
    // The position is that of the frame, but the size is the one without it. This matches start(),
    // where move() places the frame and resize() sets the inner size; storing the frame's size
    // would make the window grow from run to run.
    s.window_x = static_cast<std::int16_t>(frame.x());
    s.window_y = static_cast<std::int16_t>(frame.y());
    s.window_cx = static_cast<std::int16_t>(width());
    s.window_cy = static_cast<std::int16_t>(height());
}

// Keys reach eventFilter only while the chart has the focus.
void MainWindow::focus_chart() { chart_->setFocus(Qt::OtherFocusReason); }

// The plot thread drops to the idle class while the window is minimised.
void MainWindow::apply_plot_priority() {
    std::thread& t = app_.session().thread;
    // Without a running or unjoined thread there is no native handle to act on.
    if (!t.joinable()) return;
    sched_param param{};
    // Both scheduling classes used here accept only priority 0.
    param.sched_priority = 0;
    pthread_setschedparam(t.native_handle(), app_.context().window.window_minimized ? SCHED_IDLE : SCHED_OTHER,
                          &param);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Reached through quit_now, or by a second close once leaving is decided; the question is not
    // asked again.
    if (quitting_) {
        event->accept();
        return;
    }
    // Asked before the plot is touched, so a plot goes on undisturbed when the user decides to
    // stay.
    if (!shell::ask_exit_question(app_.context())) {
        event->ignore();
        return;
    }
    quitting_ = true;
    stop_and_wait_for_plot();
    event->accept();
    QApplication::quit();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The next plot lays the chart out in the new size; the title names the chart shown.
    const shell::ProgramState& s = app_.state();
    if (s.chart_exists && s.plot_busy != shell::plot_drawing) setWindowTitle(pm::qt::from_cp850(s.chart_title));
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates now = windowState();
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        // Old and new states are compared, so a change that leaves the window minimised is not
        // reported again. Minimising is tested first, because a maximised window that is minimised
        // carries both flags.
        if ((now & Qt::WindowMinimized) && !(change->oldState() & Qt::WindowMinimized))
            shell::window_size_changed(app_.context(), shell::SizeEvent::minimise);
        else if ((now & Qt::WindowMaximized) && !(change->oldState() & Qt::WindowMaximized))
            shell::window_size_changed(app_.context(), shell::SizeEvent::maximise);
        else if (!(now & (Qt::WindowMinimized | Qt::WindowMaximized)) &&
                 (change->oldState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
            shell::window_size_changed(app_.context(), shell::SizeEvent::restore);
        // Follows the calls above, because it reads window_minimized from the context they are
        // given.
        apply_plot_priority();
    }
    QMainWindow::changeEvent(event);
}

// ---------------------------------------------------------------------------------------
// The program.

DesktopApp::DesktopApp(DesktopOptions options)
    : options_(std::move(options)),
      files_(pm::FileSearch::standard(options_.data_dir)),
      state_(std::make_unique<shell::ProgramState>()),
      session_(std::make_unique<shell::PlotSession>()) {
    const std::filesystem::path working =
        options_.data_dir.empty() ? pm::default_working_directory() : options_.data_dir;
    // A profile named in the options wins; otherwise its path follows from the working directory.
    profile_path_ = options_.profile.empty() ? pm::settings_profile_path(working) : options_.profile;
    for (DesktopPart& part : desktop_parts())
        if (!tones_ && part.make_tones) tones_ = part.make_tones();
    // With no tones from a part, the silent ones stand in, so the references taken below have an
    // object.
    if (!tones_) tones_ = std::make_unique<pm::SilentTones>();
    messages_ = std::make_unique<pm::qt::QtMessageBoxes>(*tones_);
    // The menu asks the registry whether a command exists. The registry is still empty here;
    // start() fills it and then calls refresh_availability.
    menu_ = std::make_unique<pm::qt::QtMenu>([this](int id) { return registry_.has(id); },
                                             [this](int id) { execute_command(id); });
    commands_ = std::make_unique<pm::qt::QtCommandPoster>([this](int id) { execute_command(id); });
    timers_ = std::make_unique<pm::qt::QtTimers>([this](int id) { timer_tick(id); });
    dialogs_ = std::make_unique<pm::qt::QtDialogRunner>();
    // help_ is looked up when a panel is asked for, since it is created only further down.
    dialogs_->set_help([this](int panel) { return help_ != nullptr && help_->show_panel(panel); });
    for (DesktopPart& part : desktop_parts())
        if (!help_ && part.make_help) help_ = part.make_help(*this);
    if (!help_) help_ = std::make_unique<NoHelp>();
    // The services hold references to these objects, so each one must exist before this line and
    // remain for as long as the services are used.
    services_ = std::unique_ptr<pm::WindowServices>(new pm::WindowServices{
        *messages_, *tones_, *menu_, *commands_, *timers_, *dialogs_, *help_, main_window_id});
    session_->driver.files = &files_;
    session_->driver.messages = messages_.get();
}

DesktopApp::~DesktopApp() {
    // The view drops its pointer before the logic is destroyed. The window goes next and stops a
    // running plot, while state and session still exist; the context goes last because window
    // methods reach it through the app.
    if (window_) window_->chart_view().set_pointer_logic(nullptr);
    pointer_logic_.reset();
    window_.reset();
    context_.reset();
}

bool DesktopApp::start() {
    // Strings: without the class name the program cannot go on.
    if (resources::load_string(str_class_name) == nullptr) {
        const pm::ToneStep tones[] = {{600, 300}, {0, 200}, {600, 300}};
        tones_->play(tones);
        exit_code_ = 1;
        return false;
    }
    // Settings, clock, city file.
    if (!shell::prepare_desktop_state(*state_, files_, profile_path_, *messages_, options_.clock)) {
        exit_code_ = 1;
        return false;
    }
    // Commands, then the window with its menu.
    shell::register_desktop_commands(registry_);
    // The parts' commands have to be in the registry before the window builds its menus, which ask
    // it what is available.
    for (DesktopPart& part : desktop_parts())
        if (part.register_commands) part.register_commands(registry_);
    window_ = std::make_unique<MainWindow>(*this);
    // The context takes a reference to the window, so it can only be made after it. Until then
    // execute_command ignores whatever arrives.
    context_ = std::unique_ptr<shell::DesktopContext>(
        new shell::DesktopContext(*state_, *services_, *window_, *session_, files_, profile_path_));
    context_->chart_window = &window_->chart_view();
    context_->clock = options_.clock;
    // The first part that returns a logic wins; one that returns null leaves the place to the
    // next.
    for (DesktopPart& part : desktop_parts())
        if (!pointer_logic_ && part.make_pointer_logic) pointer_logic_ = part.make_pointer_logic(*this);
    window_->chart_view().set_pointer_logic(pointer_logic_.get());
    menu_->refresh_availability();

    // Placement: the saved one, or the desktop's with a sensible size.
    shell::ProgramState& s = *state_;
    // A saved placement counts only when it is switched on and both sides exceed 100; otherwise a
    // size is worked out from the screen.
    if (s.save_window_pos && s.window_cx > 100 && s.window_cy > 100) {
        window_->move(s.window_x, s.window_y);
        window_->resize(s.window_cx, s.window_cy);
    } else {
        const QRect area = window_->screen() != nullptr ? window_->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
        // Nine tenths of the free area, at most 1000 x 760: an area of 1920 x 1080 gives 1000 x
        // 760, one of 1024 x 768 gives 921 x 691.
        window_->resize(std::min(1000, area.width() * 9 / 10), std::min(760, area.height() * 9 / 10));
    }
    shell::initial_menu_states(s, *menu_);
    for (DesktopPart& part : desktop_parts())
        if (part.window_created) part.window_created(*this);
    // A part may have set its own file dialogs in window_created; the Qt ones are made only when
    // none did.
    if (context_->file_dialogs == nullptr) {
        file_dialogs_ = std::make_unique<pm::qt::QtFileDialogs>(window_.get());
        context_->file_dialogs = file_dialogs_.get();
    }
    window_->show();

    // The chart window exists: the logo, validation, title and auto-start.
    for (DesktopPart& part : desktop_parts())
        if (part.show_logo) part.show_logo(*this);
    shell::chart_window_created(*context_);
    return true;
}

void DesktopApp::execute_command(int command_id) {
    // The menu exists before the context does, and the context ends before the menu, so a call
    // outside that span is dropped.
    if (!context_) return;
    registry_.dispatch(*context_, command_id);
}

void DesktopApp::timer_tick(int timer_id) {
    if (timer_id == shell::timer_auto_refresh && context_) shell::auto_refresh_tick(*context_);
}

// ---------------------------------------------------------------------------------------

namespace {

void print_help() {
    std::fputs(
        "Usage: vespra [desktop] [--data DIR] [--profile FILE]\n\n"
        "Opens the desktop window with the sky chart.\n\n"
        "  --data DIR      working directory searched before the shipped data for VESPRA.INI,\n"
        "                  VESPRA.CTY, user files, notes and photos; settings are saved there\n"
        "  --profile FILE  the settings profile to read and save (default VESPRA.INI of the\n"
        "                  working directory)\n"
        "  --help          this text\n",
        stdout);
}

}  // namespace

int run_desktop(int argc, char** argv) {
    DesktopOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            print_help();
            return 0;
        }
        // Both options need a value. When it is missing, the argument falls through to the error
        // below and the exit code is 2.
        if ((a == "--data" || a == "--profile") && i + 1 < argc) {
            (a == "--data" ? options.data_dir : options.profile) = argv[++i];
            continue;
        }
        std::fprintf(stderr, "vespra desktop: unknown or incomplete option '%s'\n", argv[i]);
        return 2;
    }
    // Without a display there is no window to open; the chart itself renders headless.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Tested before the QApplication is created, because Qt aborts the process when it finds no
    // usable platform. A non-empty QT_QPA_PLATFORM passes the test, so a platform that needs no
    // display can still be chosen.
    if ((platform == nullptr || *platform == '\0') && (display == nullptr || *display == '\0') &&
        (wayland == nullptr || *wayland == '\0')) {
        std::fputs("vespra: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                   "`vespra chart` renders the same chart headless into a PNG file; see `vespra --help`.\n",
                   stderr);
        return 1;
    }
    // Qt gets the program name alone and never sees the options parsed above. QApplication keeps a
    // reference to the count and the array, so both have to outlive it.
    int qt_argc = 1;
    char* qt_argv[] = {argv[0], nullptr};
    QApplication application(qt_argc, qt_argv);
    QApplication::setApplicationName(QStringLiteral("vespra"));
    // Declared after the application and therefore destroyed before it, as widgets need a living
    // QApplication.
    DesktopApp app(std::move(options));
    if (!app.start()) return app.exit_code();
    return QApplication::exec();
}

}  // namespace vespra::desktop
