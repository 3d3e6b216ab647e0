// The one process-wide state of the program: the user's settings (what a chart shows and
// how), the observation state (date, time and place of the chart), the chart request
// (which kind of chart, its centre and field size) and the plot state.
//
// One plain object, owned by the application for the whole run and handed by reference
// to the code that uses it; a test makes its own. A default-constructed ProgramState holds
// the start-up values and the defaults, i.e. what `restore_defaults` sets plus the values
// that are set only at start-up.
//
// Conventions of the fields:
// - Flags are bool here; in the settings record they are 32-bit 0/1 (a nonzero record
//   value reads as set).
// - Magnitudes are int16 in hundredths of a magnitude (`star_limit_mag100` = 500 is 5.00).
// - Angles are radians (right ascension and longitude in [0, 2 pi), east and north
//   positive); times are Julian days (UT for `chart_jd`).
// - Colour indices are the platform's: CLR_WHITE -2, CLR_BLACK -1, CLR_BLUE 1 ...
//   CLR_DARKBLUE 9, CLR_DARKCYAN 13 ...
// - Fixed-size texts (FixedText<N>) keep the byte size of the record field or of the
//   dialog's entry field, NUL included; other texts are std::string. Texts are code page
//   850 bytes.
// - "Record 0x0nn" in a comment gives the field's offset in the settings record
//   (shell/settings_record.h); fields without it are not persisted.
//
// Threads: only the main thread writes the program state. A plot works on a copy of the
// state taken when it starts (PlotSession::snapshot) and hands back what it changed (the
// chart geometry, `chart_exists`, the solar-system table and where the bodies were drawn,
// the line-table options it had to switch off, lock-on, a zoom's field); the main thread
// applies that when the plot has ended (wait_for_plot). The one stop flag of a plot is
// its request's `plot_continue` (chart/plot_request.h). The fields that the plot hands
// back are SharedValue atomics, so that reading them while a plot runs is safe.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "astro/solar_system.h"
#include "chart/chart_geometry.h"
#include "chart/solar_system_plotting.h"
#include "pm/spl/print_spooler.h"

namespace vespra::shell {

// An atomic value that can be copied (the copy takes the value), so that the state can be
// copied for a plot.
template <typename T>
class SharedValue {
public:
    SharedValue(T value = T{}) : value_(value) {}  // NOLINT: implicit on purpose
    SharedValue(const SharedValue& other) : value_(other.load()) {}
    SharedValue& operator=(const SharedValue& other) {
        store(other.load());
        return *this;
    }
    SharedValue& operator=(T value) {
        store(value);
        return *this;
    }
    operator T() const { return load(); }  // NOLINT: implicit on purpose
    T load() const { return value_.load(); }
    void store(T value) { value_.store(value); }

private:
    std::atomic<T> value_;
};

// A NUL-terminated text held in N bytes, as in a fixed record or entry field. Assigning a
// longer text keeps its first N-1 bytes; the last byte is always NUL.
template <std::size_t N>
struct FixedText {
    static_assert(N >= 1);
    std::array<char, N> bytes{};

    FixedText() = default;
    FixedText(std::string_view text) { assign(text); }  // NOLINT: implicit on purpose

    void assign(std::string_view text) {
        const std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
        bytes.fill('\0');
        for (std::size_t i = 0; i < n; ++i) bytes[i] = text[i];
    }
    FixedText& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    // The text up to its NUL.
    std::string_view view() const {
        std::size_t n = 0;
        while (n < N && bytes[n] != '\0') ++n;
        return {bytes.data(), n};
    }
    const char* c_str() const { return bytes.data(); }
    bool empty() const { return bytes[0] == '\0'; }
    void clear() { bytes.fill('\0'); }
    static constexpr std::size_t capacity = N;  // bytes, NUL included
    friend bool operator==(const FixedText& a, std::string_view b) { return a.view() == b; }
};

// Number of entries of `limit_mag_table`: magnitudes 1..20 and "all fainter objects".
inline constexpr std::size_t limit_mag_entries = 21;
// Number of entries of `toolbar_icons` (entry n shows toolbar button 1300 + n, n = 1..18;
// entry 0 belongs to no button).
inline constexpr std::size_t toolbar_icon_entries = 19;
// Entries of `ephemeris_objects`, indexed by solar-system object number 1..10 (0 unused).
inline constexpr std::size_t ephemeris_object_entries = 11;
// Capacity of the city list and the size of one accepted city line, NUL included.
inline constexpr std::size_t city_list_slots = 400;
inline constexpr std::size_t city_line_bytes = 56;

// Chart kinds, also the command ids that plot them.
inline constexpr std::uint16_t chart_horizon_north = 1013;
inline constexpr std::uint16_t chart_horizon_east = 1014;
inline constexpr std::uint16_t chart_horizon_south = 1015;
inline constexpr std::uint16_t chart_horizon_west = 1016;
inline constexpr std::uint16_t chart_region_y_size = 1017;
inline constexpr std::uint16_t chart_region_x_size = 1018;
inline constexpr std::uint16_t chart_zenith_x_size = 1020;
inline constexpr std::uint16_t chart_zenith_y_size = 1021;

// `plot_busy` values.
inline constexpr std::int16_t plot_none_yet = 0;
inline constexpr std::int16_t plot_drawing = 1;
inline constexpr std::int16_t plot_ended = 2;
inline constexpr std::int16_t plot_stopped_animation = 3;

// The limiting-magnitude thresholds: magnitude 0 and 1..20 in hundredths, each one
// hundredth above the limit, then 3000 for "all fainter objects".
inline constexpr std::array<std::int16_t, limit_mag_entries + 1> limit_mag_thresholds = {
    1,    101,  201,  301,  401,  501,  601,  701,  801,  901,  1001,
    1101, 1201, 1301, 1401, 1501, 1601, 1701, 1801, 1901, 2001, 3000};

// The table that restore-defaults builds: every threshold after the first lowered by one
// hundredth, giving 100, 200, ..., 2000, 2999 (entry n-1 is magnitude n for n = 1..20).
constexpr std::array<std::int16_t, limit_mag_entries> build_limit_mag_table() {
    std::array<std::int16_t, limit_mag_entries> table{};
    for (std::size_t i = 0; i < limit_mag_entries; ++i)
        table[i] = static_cast<std::int16_t>(limit_mag_thresholds[i + 1] - 1);
    return table;
}

// The default toolbar: every button shown except button 1316 (entry 16).
constexpr std::array<std::int32_t, toolbar_icon_entries> default_toolbar_icons() {
    std::array<std::int32_t, toolbar_icon_entries> icons{};
    for (std::int32_t& on : icons) on = 1;
    icons[16] = 0;
    return icons;
}

struct ProgramState {
    // ---- Chart view options (dialog 120) ----
    bool rectangular_chart = false;        // rectangular instead of circular; record 0x03c
    bool chart_unmirrored = true;          // 1 normal, 0 mirrored; record 0x02c
    std::int16_t x_sign = +1;              // +1 normal, -1 mirrored; record 0x030
    bool chart_inverted = false;           // turned upside down; record 0x034
    std::int16_t y_sign = -1;              // -1 normal, +1 inverted; record 0x038
    bool spectral_colours = false;         // colour/size by spectral class; record 0x01c
    bool invert_overlay_colour = false;    // invert planet/Sun/Moon overlay; record 0x014
    bool cross_wire = false;               // cross wire in the centre; record 0x040
    bool coordinate_lines = true;          // record 0x044
    std::int16_t coordinate_lines_kind = 1;  // 1 equator/meridian/ecliptic, 2 grid; record 0x048
    std::int16_t grid_spacing = 2;         // 1: 1 h/15 deg, 2: 2 h/30 deg, 3: 0.5 h/7.5 deg; record 0x194

    // ---- Chart content (Options menu) ----
    bool include_solar_system = true;      // record 0x00c
    bool include_deep_sky = true;          // record 0x020
    bool highlight_photos = true;          // mark deep-sky objects with a photo; record 0x11c
    bool milky_way = false;                // record 0x0e0
    bool plot_default_orb = false;         // plot "VESPRA.ORB"; record 0x100
    bool plot_default_dta = false;         // plot "VESPRA.DTA"; record 0x104
    bool show_user_orb = false;            // plot the user orbital-element file
    bool show_user_dta = false;            // plot the user coordinate file
    std::string user_orb_file;             // path of the user orbital-element file
    std::string user_dta_file;             // path of the user coordinate file

    // ---- Names (dialog 170) and constellations (dialog 140) ----
    bool planet_names = false;             // record 0x010
    bool star_common_names = false;        // record 0x018
    bool star_bayer = false;               // record 0x10c
    bool star_flamsteed = false;           // record 0x110
    bool star_catalogue_numbers = false;   // record 0x114
    bool deep_sky_names = false;           // record 0x024
    bool deep_sky_catalogue_names = false; // record 0x118
    // Leave out a star or deep-sky label that would overprint another or run out of the
    // chart; not in the record: profile key "LabelDeclutter" beside it ("1"/"0").
    bool label_declutter = true;
    bool constellation_lines = false;      // record 0x0e8
    bool constellation_boundaries = false; // record 0x0ec
    bool constellation_full_names = false; // record 0x0e4
    bool constellation_abbreviations = false;  // record 0x108

    // ---- Databases (dialog 270), limiting magnitudes (611), deep-sky types (612) ----
    bool db_yale = true;                   // record 0x120
    bool db_sao = false;                   // record 0x124
    bool db_star1 = false;                 // record 0x128
    bool db_star2 = false;                 // record 0x12c
    bool db_star3 = false;                 // record 0x130
    bool db_ngc = true;                    // record 0x134
    bool db_deepsky1 = false;              // record 0x138
    bool db_deepsky2 = false;              // record 0x13c
    bool db_deepsky3 = false;              // record 0x140
    std::int16_t star_limit_mag100 = 500;  // faintest magnitude drawn; record 0x060
    // Selectable limits: entry n-1 = n x 100 for n = 1..20, last entry 2999 (all fainter).
    std::array<std::int16_t, limit_mag_entries> limit_mag_table = build_limit_mag_table();
    bool bright_limit_on = false;          // also leave out objects brighter than:
    std::int16_t bright_limit_mag100 = -200;  // entered as a whole magnitude -2..25
    bool dso_galaxies = true;              // record 0x144
    bool dso_nebulae = true;               // record 0x148
    bool dso_open_clusters = true;         // record 0x14c
    bool dso_globular_clusters = true;     // record 0x150
    bool dso_asterisms = true;             // record 0x154
    bool dso_dark_nebulae = false;         // record 0x158
    bool dso_unknown_magnitude = false;    // record 0x15c
    bool dso_unknown_type = false;         // record 0x160

    // ---- Colours, twilight, ambient conditions and accuracy ----
    std::int32_t background_colour = 9;    // CLR_DARKBLUE, outside the chart; record 0x004
    std::int32_t sky_colour = -1;          // CLR_BLACK; white, black, dark blue, dark cyan; record 0x008
    bool twilight_on = false;              // 0 = always darkness; record 0x0b8
    // Sun depression for the twilight type, degrees: 0 sunset, 6 civil, 12 nautical,
    // 18 astronomical; 999 for always-darkness. Start-up value; record 0x0bc.
    std::int16_t twilight_depression = 0;
    double height_m = 0.0;                 // observer height above sea level; record 0x074
    double temperature_c = 10.0;           // ambient temperature; record 0x064
    double pressure_mbar = 1013.3;         // atmospheric pressure; record 0x06c
    bool apparent_places = false;          // reduce positions to apparent places
    bool proper_motion = false;            // correct star positions for proper motion
    std::string epoch_name = "J2000";      // "J2000", "B1950", "B1900", "DATE" or a JD text
    double epoch_jd = 2451545.0;           // equinox and equator of the chart
    bool epoch_is_chart_date = false;      // the epoch follows the chart date
    bool precess_to_epoch = false;         // precess from J2000 to `epoch_jd`
    std::string epoch_jd_text;             // the accuracy dialog's Julian-day field as last accepted
    bool epoch_jd_entered = false;         // the epoch was last set from that field

    // ---- Simulation (dialog 800) and zoom animation (dialog 820) ----
    bool simulation_on = false;            // menu command 698; record 0x164
    bool sim_force_twilight = true;        // civil twilight during simulation; record 0x168
    std::int16_t sim_mode = 804;           // 804 full refresh, 805 photographic; record 0x16c
    std::int16_t sim_cycles = 96;          // 0..1440; record 0x16e
    std::int16_t sim_direction = +1;       // +1 forward, -1 backward; record 0x170
    std::int16_t sim_spare = 500;          // carried in the record, read by nothing; record 0x172
    std::int16_t sim_step_days = 0;        // 0..365; record 0x174
    std::int16_t sim_step_hours = 0;       // 0..23; record 0x176
    std::int16_t sim_step_minutes = 15;    // 0..59; record 0x178
    bool zoom_animation_on = false;        // menu command 694; record 0x17c
    bool zoom_auto_start = false;          // zoom by itself after the first chart; record 0x180
    bool zoom_demo_mode = false;           // zoom in and out in turn; record 0x184
    bool zoom_keep_trails = false;         // photographic mode only; record 0x188
    std::uint16_t zoom_factor = 2;         // field-size factor per zoom, 2..100; record 0x18c
    std::uint16_t zoom_steps = 5;          // animation steps per zoom, 1..100; record 0x18e
    std::int16_t zoom_mode = 827;          // 827 full refresh, 828 photographic; record 0x190
    std::int16_t zoom_mag_step10 = 0;      // limit change per zoom, hundredths; record 0x192
    // A simulation-control or ephemerides dialog is open (each can open the other; the
    // flag keeps them from doing so without end). Start-up 0.
    bool sim_dialog_open = false;

    // ---- Identification (dialog 831) and printing (dialog 750), not persisted ----
    bool skip_solar_system = false;
    bool skip_stars = false;
    bool skip_deep_sky = false;
    bool full_search = false;              // "Full database search"
    bool use_search_radius = false;        // use `search_radius_text`, not the field size
    std::string search_radius_text = "02:00:00";  // degrees:minutes:seconds
    std::int16_t print_queued = 751;       // 751 queued (spooled), 752 direct
    std::int16_t print_colour_mode = 753;  // 753 invert sky colour, 754 as shown
    double ephemeris_interval_days = 1.0;  // dialog 766
    std::int32_t ephemeris_points = 7;     // 1..999
    std::int32_t ephemeris_on = 0;         // 1 = draw ephemeris tracks
    // Entry k (1..10) = 1: draw the track of solar-system object k; entry 0 unused.
    std::array<std::int32_t, ephemeris_object_entries> ephemeris_objects{};

    // ---- Printer choice (persisted) ----
    FixedText<10> printer_queue;           // name of the chosen print queue; record 0x1a0
    FixedText<128> printer_driver;         // its driver name; record 0x1aa
    FixedText<66> printer_description;     // its description (63 characters used); record 0x22a
    std::uint32_t printer_props_size = 0;  // size of its job-properties block; record 0x26c
    bool printer_selected = false;         // set at start-up when `printer_queue` is not empty
    // The chosen queue's whole name: print-system queue names may be longer than the 9
    // characters of `printer_queue`, which then holds their beginning.
    std::string printer_queue_name;
    std::int16_t print_copies = 1;         // 1..999; not persisted
    bool print_vector = false;             // print the chart as vector graphics; not persisted
    // The chosen queue's job properties as they were when it was chosen (not persisted).
    std::optional<pm::JobProperties> printer_props;

    // ---- Window, toolbar and behaviour ----
    bool save_window_pos = false;          // restore the saved placement; record 0x0a0
    std::int16_t window_x = 0;             // frame position and size, filled when
    std::int16_t window_y = 0;             //   `save_window_pos` is switched on;
    std::int16_t window_cx = 0;            //   records 0x0a4, 0x0a6, 0x0a8, 0x0aa
    std::int16_t window_cy = 0;
    std::int32_t reserved_0ac = 0;         // read at start-up, used by nothing; record 0x0ac
    bool disable_ready_tune = false;       // no tune when a chart is finished; record 0x0f0
    bool position_indication = true;       // pointer position in the title bar; record 0x0c8
    bool comet_pointer = false;            // chart pointer shaped as a comet; record 0x0d0
    bool suppress_interim_refresh = false; // no repaint after each phase; record 0x198
    bool hide_frame_controls = false;      // frame without title, menu, toolbar; record 0x19c
    bool show_toolbar = true;              // start-up value; record 0x280
    // Entry n (1..18) shows toolbar button 1300 + n; record 0x284.
    std::array<std::int32_t, toolbar_icon_entries> toolbar_icons = default_toolbar_icons();
    bool autostart_on = false;             // plot when the window exists; start-up; record 0x0d8
    std::uint16_t autostart_view = chart_zenith_y_size;  // chart command; start-up; record 0x0dc
    FixedText<16> editor_name = FixedText<16>("E.EXE");  // notes editor; record 0x270

    // ---- Observation state (filled by the observation time and place code) ----
    FixedText<8> year_text;                // date and local civil time as entered or
    FixedText<4> month_text;               //   as read from the clock
    FixedText<4> day_text;
    FixedText<4> hour_text;
    FixedText<4> minute_text;
    FixedText<4> second_text;
    std::string time_lag_text;             // hours:minutes
    std::string longitude_text;            // degrees:minutes
    std::string latitude_text;             // degrees:minutes
    FixedText<4> dst_text;                 // daylight-saving minutes
    FixedText<4> auto_refresh_text;        // auto-refresh interval minutes
    std::array<FixedText<city_line_bytes>, city_list_slots> city_list{};  // accepted city lines
    std::int32_t city_count = 0;           // number of cities read
    std::uint16_t city_index = 0;          // selected city; start-up 0; record 0x002
    std::string city_name;                 // selected or entered place
    double obs_year = 0.0;                 // the parsed date and local civil time
    double obs_month = 0.0;
    double obs_day = 0.0;
    double obs_hour = 0.0;
    double obs_minute = 0.0;
    double obs_second = 0.0;
    std::int32_t obs_weekday = 1;          // 1..7, 1 = Sunday
    double chart_jd = 0.0;                 // observation instant, Julian day UT
    double time_lag_days = 0.0;            // zone offset from UT, days, + east
    double dst_minutes = 0.0;              // daylight-saving shift, 0..120 minutes; record 0x0b0
    double observer_longitude = 0.0;       // radians, + east
    double observer_latitude = 0.0;        // radians, + north
    bool lock_date_time = false;           // keep the entered date and time; record 0x0cc
    bool title_shows_time = false;         // city and chart time in the title; record 0x0c4
    bool auto_refresh = false;             // re-plot periodically; record 0x0f8
    std::uint16_t auto_refresh_minutes = 0;  // 0..60; start-up 0; record 0x0fc
    bool clock_valid = false;              // the last clock reading succeeded
    bool observation_valid = false;        // the observation texts passed validation
    bool reload_city_list = false;         // command 62; start-up 0

    // ---- Chart request and plot state ----
    std::uint16_t plot_command = chart_zenith_y_size;  // chart kind re-issued by command 555
    bool region_set = false;               // a region centre and field size exist
    double region_ra = 0.0;                // requested region centre RA, radians
    double region_dec = 0.0;               // its declination, radians
    double region_field = 0.0;             // its field size, radians
    std::string region_field_text;         // texts of the region dialog's three fields
    std::string region_dec_text;
    std::string region_ra_text;
    bool lock_on_planet = false;           // the region follows a body during simulation
    // The body a locked simulation keeps centred: index 0..9 (object number - 1: Mercury,
    // Venus, Sun, Neptune, Uranus, Saturn, Jupiter, Mars, Pluto, Moon), 255 none.
    std::uint8_t locked_body = 255;
    // The find dialogs' remembered modes (radio button ids) and the constellation chosen
    // last in the constellation selection (1..88, 0 none).
    std::int16_t star_search_mode = 183;       // 183 common names, 184 BS, 185 SAO
    std::int16_t deep_sky_search_mode = 196;   // 196 common names, 195 alternative, 193 NGC, 194 IC
    int selected_constellation = 0;
    bool region_chart = false;             // the current chart is a region chart
    bool region_alt_az = false;            // the region is laid out in horizontal coordinates
    SharedValue<bool> chart_exists{false}; // the last plot ended normally
    SharedValue<bool> solar_system_computed{false};  // the last plot computed the bodies
    // The positions of the last plot's bodies and where they were drawn; written by the plot
    // thread, read after the plot (identification, find).
    astro::SolarSystemTable solar_system_table;
    chart::BodyPixelPositions body_pixel_positions;
    std::int16_t zoom_command = 0;         // pending zoom: 0 none, 67 out, 68 in
    double zoom_ratio = 1.0;               // field-size ratio of the pending zoom
    bool first_plot_done = false;          // a plot has ended since start-up
    std::int16_t plot_busy = plot_none_yet;  // see plot_none_yet .. plot_stopped_animation
    bool settings_changed = false;         // a settings dialog was confirmed after the chart
    bool profile_missing = true;           // no settings record was loaded at this start-up
    chart::ChartGeometry chart_geometry;   // the current chart; written by the plot thread
    std::string chart_title;               // title-bar text: place and time, or the chart
    std::string field_size_text;           // field size of the last chart, deg:min:sec
    bool time_refreshed = false;           // the observation time was refreshed for the coming plot
};

// Sets every setting that has a default to it (see ProgramState's initialisers), builds
// `limit_mag_table`, empties the user file paths and the printer choice, sets
// `editor_name` to "E.EXE" and clears `lock_on_planet`. Leaves alone the start-up values
// `city_index`, `twilight_depression`, `autostart_on`, `autostart_view`, `show_toolbar`,
// `auto_refresh_minutes` and the window position fields, and everything that is not a
// setting (observation texts and numbers, chart request, plot state).
void restore_defaults(ProgramState& state);

}  // namespace vespra::shell
