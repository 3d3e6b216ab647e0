/*
 * Converts settings between the program state and a fixed-size little-endian record, and loads and
 * saves that record through the profile. Tables pair byte offsets with members, one table per
 * field type, and encoder and decoder walk the same tables, so a field cannot be written in one
 * place and read from another. Loading decodes first and then puts values outside their limits
 * back to the defaults; two settings are stored beside the record as strings. The start-up rules
 * derive texts and flags from the loaded values and so have to run after loading.
 */
#include "shell/settings_record.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace vespra::shell {
namespace {

// ---- The record layout: one table per field type, (offset, setting) ----

template <typename Member>
struct Field {
    // Counted in bytes from the start of the record. The width is not stored: it follows from the
    // table the entry stands in.
    std::size_t offset;
    Member ProgramState::*member;
};

using S = ProgramState;

// A flag takes four bytes in the record although the member is a bool, so a new entry must keep
// clear of the three bytes after each offset. Places in no table, such as 0x028, are written as
// zero and ignored on reading.
constexpr Field<bool> flag_fields[] = {
    {0x00c, &S::include_solar_system},
    {0x010, &S::planet_names},
    {0x014, &S::invert_overlay_colour},
    {0x018, &S::star_common_names},
    {0x01c, &S::spectral_colours},
    {0x020, &S::include_deep_sky},
    {0x024, &S::deep_sky_names},
    {0x02c, &S::chart_unmirrored},
    {0x034, &S::chart_inverted},
    {0x03c, &S::rectangular_chart},
    {0x040, &S::cross_wire},
    {0x044, &S::coordinate_lines},
    {0x0a0, &S::save_window_pos},
    {0x0b8, &S::twilight_on},
    {0x0c4, &S::title_shows_time},
    {0x0c8, &S::position_indication},
    {0x0cc, &S::lock_date_time},
    {0x0d0, &S::comet_pointer},
    {0x0d8, &S::autostart_on},
    {0x0e0, &S::milky_way},
    {0x0e4, &S::constellation_full_names},
    {0x0e8, &S::constellation_lines},
    {0x0ec, &S::constellation_boundaries},
    {0x0f0, &S::disable_ready_tune},
    {0x0f8, &S::auto_refresh},
    {0x100, &S::plot_default_orb},
    {0x104, &S::plot_default_dta},
    {0x108, &S::constellation_abbreviations},
    {0x10c, &S::star_bayer},
    {0x110, &S::star_flamsteed},
    {0x114, &S::star_catalogue_numbers},
    {0x118, &S::deep_sky_catalogue_names},
    {0x11c, &S::highlight_photos},
    {0x120, &S::db_yale},
    {0x124, &S::db_sao},
    {0x128, &S::db_star1},
    {0x12c, &S::db_star2},
    {0x130, &S::db_star3},
    {0x134, &S::db_ngc},
    {0x138, &S::db_deepsky1},
    {0x13c, &S::db_deepsky2},
    {0x140, &S::db_deepsky3},
    {0x144, &S::dso_galaxies},
    {0x148, &S::dso_nebulae},
    {0x14c, &S::dso_open_clusters},
    {0x150, &S::dso_globular_clusters},
    {0x154, &S::dso_asterisms},
    {0x158, &S::dso_dark_nebulae},
    {0x15c, &S::dso_unknown_magnitude},
    {0x160, &S::dso_unknown_type},
    {0x164, &S::simulation_on},
    {0x168, &S::sim_force_twilight},
    {0x17c, &S::zoom_animation_on},
    {0x180, &S::zoom_auto_start},
    {0x184, &S::zoom_demo_mode},
    {0x188, &S::zoom_keep_trails},
    {0x198, &S::suppress_interim_refresh},
    {0x19c, &S::hide_frame_controls},
    {0x280, &S::show_toolbar},
};

// Two bytes each: x_sign fills 0x030 and 0x031, and the two bytes before the flag at 0x034 stay
// zero. The four window fields from 0x0a4 to 0x0ab, in contrast, follow one another without a gap.
constexpr Field<std::int16_t> int16_fields[] = {
    {0x030, &S::x_sign},
    {0x038, &S::y_sign},
    {0x048, &S::coordinate_lines_kind},
    {0x060, &S::star_limit_mag100},
    {0x0a4, &S::window_x},
    {0x0a6, &S::window_y},
    {0x0a8, &S::window_cx},
    {0x0aa, &S::window_cy},
    {0x0bc, &S::twilight_depression},
    {0x16c, &S::sim_mode},
    {0x16e, &S::sim_cycles},
    {0x170, &S::sim_direction},
    {0x172, &S::sim_spare},
    {0x174, &S::sim_step_days},
    {0x176, &S::sim_step_hours},
    {0x178, &S::sim_step_minutes},
    {0x190, &S::zoom_mode},
    {0x192, &S::zoom_mag_step10},
    {0x194, &S::grid_spacing},
};

// Kept apart from the signed table because the type decides how the top bit is read: the bytes FF
// FF are 65535 here and -1 there.
constexpr Field<std::uint16_t> uint16_fields[] = {
    {0x002, &S::city_index},
    {0x0dc, &S::autostart_view},
    {0x0fc, &S::auto_refresh_minutes},
    {0x18c, &S::zoom_factor},
    {0x18e, &S::zoom_steps},
};

// The colours have to be signed, since -2 and -1 are among their allowed values.
constexpr Field<std::int32_t> int32_fields[] = {
    {0x004, &S::background_colour},
    {0x008, &S::sky_colour},
    {0x0ac, &S::reserved_0ac},
};

constexpr Field<std::uint32_t> uint32_fields[] = {
    {0x26c, &S::printer_props_size},
};

// Offsets need not be multiples of 8: 0x06c is 108. This works because the values are moved byte
// by byte and never through a pointer to double.
constexpr Field<double> double_fields[] = {
    {0x064, &S::temperature_c},
    {0x06c, &S::pressure_mbar},
    {0x074, &S::height_m},
    {0x0b0, &S::dst_minutes},
};

// The texts have fixed places, and one that fills its place has no terminating zero; readers must
// stop at the field's end.
constexpr std::size_t printer_queue_offset = 0x1a0;        // 10 bytes
constexpr std::size_t printer_driver_offset = 0x1aa;       // 128 bytes
constexpr std::size_t printer_description_offset = 0x22a;  // 66 bytes
constexpr std::size_t editor_name_offset = 0x270;          // 16 bytes
constexpr std::size_t toolbar_icons_offset = 0x284;        // int32[19], to the record's end

// These checks tie the offsets to the types, so a changed text capacity or icon count stops the
// compilation instead of letting fields overlap. The icons start at 0x284, which is 644, and 19 of
// them at 4 bytes end at 720.
static_assert(toolbar_icons_offset + 4 * toolbar_icon_entries == settings_record_size);
static_assert(printer_driver_offset - printer_queue_offset == decltype(S::printer_queue)::capacity);
static_assert(printer_description_offset - printer_driver_offset ==
              decltype(S::printer_driver)::capacity);
// The description must end where printer_props_size begins (0x22a + 66 = 0x26c), and the editor
// name where show_toolbar begins (0x270 + 16 = 0x280).
static_assert(0x26c - printer_description_offset == decltype(S::printer_description)::capacity);
static_assert(0x280 - editor_name_offset == decltype(S::editor_name)::capacity);

// ---- Little-endian access ----

template <typename T>
T get_le(std::span<const std::uint8_t> record, std::size_t offset) {
    using U = std::make_unsigned_t<std::conditional_t<std::is_same_v<T, double>, std::int64_t, T>>;
    // The value is built from single bytes in an unsigned type, so the result does not depend on
    // the machine's byte order: the bytes 2C 01 give 0x2C + (0x01 << 8) = 300. No bounds are
    // checked; offset plus the width of T must lie within the record.
    U u = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) u |= static_cast<U>(U{record[offset + i]} << (8 * i));
    // Keeps the bit pattern and changes just its meaning: 0xFFFF becomes -1 as an int16, and eight
    // bytes become the double they encode.
    return std::bit_cast<T>(u);
}

// The counterpart of get_le. The number of bytes written follows T, so T has to be named wherever
// the value's own type is not that of the field, as the encoder does for flags.
template <typename T>
void put_le(SettingsRecord& record, std::size_t offset, T value) {
    using U = std::make_unsigned_t<std::conditional_t<std::is_same_v<T, double>, std::int64_t, T>>;
    const U u = std::bit_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(U); ++i)
        record[offset + i] = static_cast<std::uint8_t>(u >> (8 * i));
}

// Reads up to the first zero or to N bytes, whichever comes first, so a field without a terminator
// is taken whole and the next field is not touched. A 10-byte field with "ABC" and zeros gives n =
// 3.
template <std::size_t N>
void get_text(std::span<const std::uint8_t> record, std::size_t offset, FixedText<N>& text) {
    const char* bytes = reinterpret_cast<const char*>(record.data() + offset);
    std::size_t n = 0;
    while (n < N && bytes[n] != '\0') ++n;
    text.assign(std::string_view(bytes, n));
}

template <std::size_t N>
void put_text(SettingsRecord& record, std::size_t offset, const FixedText<N>& text) {
    // No length is checked here. The copy relies on a text being no longer than its FixedText
    // capacity, which the assertions above hold equal to the size of its field.
    const std::string_view v = text.view();
    std::memcpy(record.data() + offset, v.data(), v.size());  // the rest stays zero
}

}  // namespace

SettingsRecord encode_settings_record(const ProgramState& state) {
    // The braces zero the whole record. This fills the gaps between fields and the tails of short
    // texts, so equal settings give equal bytes.
    SettingsRecord record{};
    // T is named so that the version takes exactly two bytes; city_index begins at offset 2.
    put_le<std::uint16_t>(record, 0, settings_record_version);
    for (const auto& f : flag_fields) put_le<std::int32_t>(record, f.offset, state.*f.member ? 1 : 0);
    for (const auto& f : int16_fields) put_le(record, f.offset, state.*f.member);
    for (const auto& f : uint16_fields) put_le(record, f.offset, state.*f.member);
    for (const auto& f : int32_fields) put_le(record, f.offset, state.*f.member);
    for (const auto& f : uint32_fields) put_le(record, f.offset, state.*f.member);
    for (const auto& f : double_fields) put_le(record, f.offset, state.*f.member);
    put_text(record, printer_queue_offset, state.printer_queue);
    put_text(record, printer_driver_offset, state.printer_driver);
    put_text(record, printer_description_offset, state.printer_description);
    put_text(record, editor_name_offset, state.editor_name);
    for (std::size_t i = 0; i < toolbar_icon_entries; ++i)
        put_le(record, toolbar_icons_offset + 4 * i, state.toolbar_icons[i]);
    return record;
}

bool decode_settings_record(std::span<const std::uint8_t, settings_record_size> record,
                            ProgramState& state) {
    // Tested before anything is assigned, so a refused record leaves the state untouched. A higher
    // version passes and is read with this same layout.
    if (get_le<std::uint16_t>(record, 0) < settings_record_version) return false;
    // Any nonzero value counts as set, not just the 1 that the encoder writes.
    for (const auto& f : flag_fields) state.*f.member = get_le<std::int32_t>(record, f.offset) != 0;
    for (const auto& f : int16_fields) state.*f.member = get_le<std::int16_t>(record, f.offset);
    for (const auto& f : uint16_fields) state.*f.member = get_le<std::uint16_t>(record, f.offset);
    for (const auto& f : int32_fields) state.*f.member = get_le<std::int32_t>(record, f.offset);
    for (const auto& f : uint32_fields) state.*f.member = get_le<std::uint32_t>(record, f.offset);
    // Values are taken as they stand, and a stored double may even be a NaN. Limits are enforced
    // by reset_settings_outside_ranges, which has to follow before the values are relied on.
    for (const auto& f : double_fields) state.*f.member = get_le<double>(record, f.offset);
    get_text(record, printer_queue_offset, state.printer_queue);
    get_text(record, printer_driver_offset, state.printer_driver);
    get_text(record, printer_description_offset, state.printer_description);
    get_text(record, editor_name_offset, state.editor_name);
    for (std::size_t i = 0; i < toolbar_icon_entries; ++i)
        state.toolbar_icons[i] = get_le<std::int32_t>(record, toolbar_icons_offset + 4 * i);
    return true;
}

namespace {

// A setting and the range its dialog or menu allows (inclusive bounds).
template <typename T>
struct Range {
    T ProgramState::*member;
    T low;
    T high;
};
// A setting and the values its radio buttons or choices allow.
struct Choices {
    // The members differ in type, so `get` widens the value to int32 and `reset` copies the
    // default without the loop having to know that type. Both are plain function pointers.
    std::int32_t (*get)(const ProgramState&);
    void (*reset)(ProgramState&, const ProgramState&);
    std::vector<std::int32_t> allowed;
};

// The member's name is pasted into two lambdas, which must stay without captures: otherwise they
// would not convert to the function pointers in Choices. The remaining arguments become the
// allowed list.
#define VESPRA_CHOICE(member, ...)                                                              \
    Choices {                                                                                   \
        [](const ProgramState& s) { return static_cast<std::int32_t>(s.member); },              \
            [](ProgramState& s, const ProgramState& d) { s.member = d.member; }, { __VA_ARGS__ } \
    }

// A value on a bound is kept: a temperature of 99.0 stays, while 99.5 goes back to the default.
constexpr Range<double> double_ranges[] = {
    {&ProgramState::temperature_c, -99.0, 99.0},   // ambient conditions (dialog 740)
    {&ProgramState::pressure_mbar, 0.0, 2000.0},
    {&ProgramState::height_m, -100.0, 8848.0},
    {&ProgramState::dst_minutes, 0.0, 120.0},      // daylight saving (dialog 1000)
};
constexpr Range<std::int16_t> int16_ranges[] = {
    {&ProgramState::star_limit_mag100, -200, 2999},  // magnitude -2 (--faint) .. all fainter (dialog 611)
    {&ProgramState::coordinate_lines_kind, 1, 2},
    {&ProgramState::grid_spacing, 1, 3},
    {&ProgramState::sim_cycles, 0, 1440},           // simulation (dialog 800)
    {&ProgramState::sim_step_days, 0, 365},
    {&ProgramState::sim_step_hours, 0, 23},
    {&ProgramState::sim_step_minutes, 0, 59},
    {&ProgramState::zoom_mag_step10, 0, 200},       // 0..20 tenths, stored times 10 (dialog 820)
};
// An unsigned value cannot fall below 0, so for city_index the upper bound alone decides: 399
// stays and 400 is reset.
constexpr Range<std::uint16_t> uint16_ranges[] = {
    {&ProgramState::city_index, 0, 399},            // the 400 places of the city table
    {&ProgramState::zoom_factor, 2, 100},
    {&ProgramState::zoom_steps, 1, 100},
};

}  // namespace

// Each setting is judged by itself, so one bad value does not cost the others. The result is the
// number of corrections, and load_settings shows its message when that is above zero.
int reset_settings_outside_ranges(ProgramState& state) {
    // A default outside its own limits would be replaced by itself and counted again at each call,
    // so check the defaults of ProgramState whenever a limit changes.
    const ProgramState defaults{};  // the defaults and start-up values
    int changed = 0;
    for (const auto& r : double_ranges)
        if (!(state.*r.member >= r.low && state.*r.member <= r.high)) {  // NaN fails too
            state.*r.member = defaults.*r.member;
            ++changed;
        }
    for (const auto& r : int16_ranges)
        if (state.*r.member < r.low || state.*r.member > r.high) {
            state.*r.member = defaults.*r.member;
            ++changed;
        }
    for (const auto& r : uint16_ranges)
        if (state.*r.member < r.low || state.*r.member > r.high) {
            state.*r.member = defaults.*r.member;
            ++changed;
        }
    // Lists serve settings whose allowed values can have gaps: a twilight_depression of 7 lies
    // between 6 and 12 and is reset. Its five values repeat those of twilight_table in
    // setting_names.cpp, and a choice added there must be added here too, or loading would discard
    // it.
    const Choices choices[] = {
        VESPRA_CHOICE(background_colour, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
        VESPRA_CHOICE(sky_colour, -2, -1, 9, 13),  // white, black, dark blue, dark cyan
        VESPRA_CHOICE(twilight_depression, 0, 6, 12, 18, 999),
        VESPRA_CHOICE(sim_mode, 804, 805),
        VESPRA_CHOICE(sim_direction, -1, 1),
        VESPRA_CHOICE(zoom_mode, 827, 828),
        VESPRA_CHOICE(autostart_view, 1013, 1014, 1015, 1016, 1020, 1021),
    };
    for (const Choices& c : choices) {
        const std::int32_t v = c.get(state);
        if (std::find(c.allowed.begin(), c.allowed.end(), v) == c.allowed.end()) {
            c.reset(state, defaults);
            ++changed;
        }
    }
    // The signs are kept in step with their flags.
    const std::int16_t x_sign = state.chart_unmirrored ? +1 : -1;
    const std::int16_t y_sign = state.chart_inverted ? +1 : -1;
    // The flags win over whatever signs the record held. A mismatch in one sign or in both counts
    // as a single correction.
    if (state.x_sign != x_sign || state.y_sign != y_sign) ++changed;
    state.x_sign = x_sign;
    state.y_sign = y_sign;
    return changed;
}

#undef VESPRA_CHOICE

void load_settings(ProgramState& state, const pm::Profile& profile, pm::MessageBoxes& boxes) {
    const auto data = profile.query_data(settings_application, settings_key);
    // A longer block is accepted and its tail ignored, but a shorter one would let the fixed-size
    // span below reach past the data. Returning here leaves the state as it was and skips the
    // separate strings as well.
    if (!data || data->size() < settings_record_size) {
        boxes.show_message(0, msg_profile_not_retrieved, pm::MB_MOVEABLE_OK, true);
        return;
    }
    const std::span<const std::uint8_t, settings_record_size> record(data->data(),
                                                                     settings_record_size);
    // profile_missing is cleared only after a successful decode. When the version is refused the
    // state keeps its values, and the strings below are still read.
    if (decode_settings_record(record, state)) {
        state.profile_missing = false;
        // A record with values no dialog gives is partly unusable: those values take their
        // defaults, the others are kept.
        if (reset_settings_outside_ranges(state) > 0)
            boxes.show_message(0, msg_profile_not_retrieved, pm::MB_MOVEABLE_OK, true);
    }
    // Beside the record: absent in profiles written before it existed (default kept).
    if (const std::optional<std::string> declutter = profile.query_string(settings_application, label_declutter_key))
        state.label_declutter = *declutter != "0";
    // A missing key leaves the member as it was.
    if (const std::optional<std::string> queue = profile.query_string(settings_application, printer_queue_key))
        state.printer_queue_name = *queue;
}

bool save_settings(const ProgramState& state, pm::Profile& profile, pm::MessageBoxes& boxes,
                   pm::WindowId owner) {
    const SettingsRecord record = encode_settings_record(state);
    // The writes run in this order and stop at the first failure, so the record may already be
    // stored when a string fails. One message covers whichever write it was.
    if (profile.write_data(settings_application, settings_key, record) &&
        profile.write_string(settings_application, label_declutter_key, state.label_declutter ? "1" : "0") &&
        profile.write_string(settings_application, printer_queue_key, state.printer_queue_name))
        return true;
    boxes.show_message(owner, msg_profile_not_written, pm::MB_MOVEABLE_OK, true);
    return false;
}

void apply_settings_startup_rules(ProgramState& state) {
    // Derived and not stored in the record: a printer counts as selected when its queue text is
    // not empty. Run this again if printer_queue changes by another route.
    state.printer_selected = !state.printer_queue.empty();
    // The negated form sends a NaN to 0 as well. The limit of 120 also keeps the text made below
    // to three digits.
    if (!(state.dst_minutes >= 0.0 && state.dst_minutes <= 120.0)) state.dst_minutes = 0.0;
    // auto_refresh_minutes has no entry in the range tables, so this is where a stored value above
    // 60 is caught: 60 stays, 61 becomes 0. Being unsigned, it needs no lower test.
    if (state.auto_refresh_minutes > 60) state.auto_refresh_minutes = 0;
    char text[16];
    // The text shows whole minutes while the number keeps its fraction: 59.6 is shown as "60".
    std::snprintf(text, sizeof text, "%.0f", state.dst_minutes);
    state.dst_text.assign(text);
    // The cast is there for "%u": a uint16_t passed through variable arguments would arrive as an
    // int.
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(state.auto_refresh_minutes));
    state.auto_refresh_text.assign(text);
}

}  // namespace vespra::shell
