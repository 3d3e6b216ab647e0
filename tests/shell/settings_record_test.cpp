// The 720-byte settings record: every field is read from its own offset of a record built
// byte by byte here (independently of the writer), the writer produces the same bytes,
// old versions are ignored, and the profile failures give messages 219 and 220.
#include "shell/desktop_startup.h"
#include "shell/settings_record.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "pm/prf/profile.h"
#include "pm/win/message_box.h"

namespace vespra::shell {
namespace {

namespace fs = std::filesystem;

// The kind fixes a field's width in the record and the cast put_row uses: flag, i32 and u32 take 4
// bytes, i16 and u16 take 2, f64 takes 8. A wrong kind in the table would write into the
// neighbouring field or leave high bytes at zero.
enum class Kind { flag, i16, u16, i32, u32, f64 };

// One row ties a record offset to the ProgramState member that must receive it. Both the value and
// the read result are doubles, which hold 16- and 32-bit integers exactly, so one equality check
// serves for flags, integers and floating-point fields alike.
struct Row {
    std::size_t offset;
    Kind kind;
    const char* name;
    double value;                         // a value unlike the default, with high bytes set
    double (*read)(const ProgramState&);  // the setting as a number
};

// The member argument is used twice, as the printed name and inside the lambda that reads it, so
// the two cannot drift apart. The lambda captures nothing and therefore converts to the plain
// function pointer that Row holds; a bool member reads as 0.0 or 1.0.
#define FIELD(offset, kind, member, value) \
    Row { offset, Kind::kind, #member, value, [](const ProgramState& s) { return static_cast<double>(s.member); } }

// The record layout, written out from the table of the record's fields.
const Row rows[] = {
    FIELD(0x002, u16, city_index, 54321),
    FIELD(0x004, i32, background_colour, -2),
    FIELD(0x008, i32, sky_colour, 13),
    FIELD(0x00c, flag, include_solar_system, 1),
    FIELD(0x010, flag, planet_names, 1),
    FIELD(0x014, flag, invert_overlay_colour, 1),
    FIELD(0x018, flag, star_common_names, 1),
    FIELD(0x01c, flag, spectral_colours, 1),
    FIELD(0x020, flag, include_deep_sky, 1),
    FIELD(0x024, flag, deep_sky_names, 1),
    FIELD(0x02c, flag, chart_unmirrored, 1),
    FIELD(0x030, i16, x_sign, -1),
    FIELD(0x034, flag, chart_inverted, 1),
    FIELD(0x038, i16, y_sign, 1),
    FIELD(0x03c, flag, rectangular_chart, 1),
    FIELD(0x040, flag, cross_wire, 1),
    FIELD(0x044, flag, coordinate_lines, 1),
    FIELD(0x048, i16, coordinate_lines_kind, 2),
    FIELD(0x060, i16, star_limit_mag100, 2999),
    FIELD(0x064, f64, temperature_c, -17.25),
    FIELD(0x06c, f64, pressure_mbar, 987.625),
    FIELD(0x074, f64, height_m, 4205.5),
    FIELD(0x0a0, flag, save_window_pos, 1),
    FIELD(0x0a4, i16, window_x, -300),
    FIELD(0x0a6, i16, window_y, 1200),
    FIELD(0x0a8, i16, window_cx, 1919),
    FIELD(0x0aa, i16, window_cy, 1079),
    FIELD(0x0ac, i32, reserved_0ac, 0x12345678),
    FIELD(0x0b0, f64, dst_minutes, 60.0),
    FIELD(0x0b8, flag, twilight_on, 1),
    FIELD(0x0bc, i16, twilight_depression, 999),
    FIELD(0x0c4, flag, title_shows_time, 1),
    FIELD(0x0c8, flag, position_indication, 1),
    FIELD(0x0cc, flag, lock_date_time, 1),
    FIELD(0x0d0, flag, comet_pointer, 1),
    FIELD(0x0d8, flag, autostart_on, 1),
    FIELD(0x0dc, u16, autostart_view, 1016),
    FIELD(0x0e0, flag, milky_way, 1),
    FIELD(0x0e4, flag, constellation_full_names, 1),
    FIELD(0x0e8, flag, constellation_lines, 1),
    FIELD(0x0ec, flag, constellation_boundaries, 1),
    FIELD(0x0f0, flag, disable_ready_tune, 1),
    FIELD(0x0f8, flag, auto_refresh, 1),
    FIELD(0x0fc, u16, auto_refresh_minutes, 45),
    FIELD(0x100, flag, plot_default_orb, 1),
    FIELD(0x104, flag, plot_default_dta, 1),
    FIELD(0x108, flag, constellation_abbreviations, 1),
    FIELD(0x10c, flag, star_bayer, 1),
    FIELD(0x110, flag, star_flamsteed, 1),
    FIELD(0x114, flag, star_catalogue_numbers, 1),
    FIELD(0x118, flag, deep_sky_catalogue_names, 1),
    FIELD(0x11c, flag, highlight_photos, 1),
    FIELD(0x120, flag, db_yale, 1),
    FIELD(0x124, flag, db_sao, 1),
    FIELD(0x128, flag, db_star1, 1),
    FIELD(0x12c, flag, db_star2, 1),
    FIELD(0x130, flag, db_star3, 1),
    FIELD(0x134, flag, db_ngc, 1),
    FIELD(0x138, flag, db_deepsky1, 1),
    FIELD(0x13c, flag, db_deepsky2, 1),
    FIELD(0x140, flag, db_deepsky3, 1),
    FIELD(0x144, flag, dso_galaxies, 1),
    FIELD(0x148, flag, dso_nebulae, 1),
    FIELD(0x14c, flag, dso_open_clusters, 1),
    FIELD(0x150, flag, dso_globular_clusters, 1),
    FIELD(0x154, flag, dso_asterisms, 1),
    FIELD(0x158, flag, dso_dark_nebulae, 1),
    FIELD(0x15c, flag, dso_unknown_magnitude, 1),
    FIELD(0x160, flag, dso_unknown_type, 1),
    FIELD(0x164, flag, simulation_on, 1),
    FIELD(0x168, flag, sim_force_twilight, 1),
    FIELD(0x16c, i16, sim_mode, 805),
    FIELD(0x16e, i16, sim_cycles, 1440),
    FIELD(0x170, i16, sim_direction, -1),
    FIELD(0x172, i16, sim_spare, -32768),
    FIELD(0x174, i16, sim_step_days, 365),
    FIELD(0x176, i16, sim_step_hours, 23),
    FIELD(0x178, i16, sim_step_minutes, 59),
    FIELD(0x17c, flag, zoom_animation_on, 1),
    FIELD(0x180, flag, zoom_auto_start, 1),
    FIELD(0x184, flag, zoom_demo_mode, 1),
    FIELD(0x188, flag, zoom_keep_trails, 1),
    FIELD(0x18c, u16, zoom_factor, 100),
    FIELD(0x18e, u16, zoom_steps, 65535),
    FIELD(0x190, i16, zoom_mode, 828),
    FIELD(0x192, i16, zoom_mag_step10, 200),
    FIELD(0x194, i16, grid_spacing, 3),
    FIELD(0x198, flag, suppress_interim_refresh, 1),
    FIELD(0x19c, flag, hide_frame_controls, 1),
    FIELD(0x26c, u32, printer_props_size, 4000000000.0),
    FIELD(0x280, flag, show_toolbar, 1),
};
#undef FIELD

// Areas of the record that belong to no field.
struct Span {
    // Offset and size in bytes. Together with the version word, the rows, the texts and the
    // toolbar entries these areas fill the 720 bytes without gap or overlap, so a new field placed
    // in one of them must also be cut out of this list. The members reserved_0ac and sim_spare are
    // not listed, because their values are carried through a load and save.
    std::size_t offset, size;
};
const Span reserved_areas[] = {{0x028, 4}, {0x032, 2}, {0x03a, 2}, {0x04a, 22}, {0x062, 2},
                               {0x07c, 36}, {0x0be, 6}, {0x0d4, 4}, {0x0de, 2}, {0x0f4, 4},
                               {0x0fe, 2}, {0x17a, 2}, {0x196, 2}};

// The size counts the terminating NUL, so a text keeps at most size - 1 characters: the 10-byte
// printer_queue field holds 9.
struct TextField {
    std::size_t offset, size;
    const char* name;
    std::string_view (*read)(const ProgramState&);
};
const TextField text_fields[] = {
    {0x1a0, 10, "printer_queue", [](const ProgramState& s) { return s.printer_queue.view(); }},
    {0x1aa, 128, "printer_driver", [](const ProgramState& s) { return s.printer_driver.view(); }},
    {0x22a, 66, "printer_description",
     [](const ProgramState& s) { return s.printer_description.view(); }},
    {0x270, 16, "editor_name", [](const ProgramState& s) { return s.editor_name.view(); }},
};
// Nineteen 4-byte entries start here: 0x284 is 644, and 644 + 19 * 4 = 720, the end of the record.
constexpr std::size_t toolbar_icons_at = 0x284;

using Bytes = std::vector<std::uint8_t>;

// Toolbar entry i of the full record: distinct, negative, so every byte matters.
std::int32_t toolbar_value(std::size_t i) { return -1 - 1000 * static_cast<std::int32_t>(i); }

// Stores the low `size` bytes of the value, lowest byte first, whatever the byte order of the
// host. For example 400 (0x0190) in 2 bytes becomes 0x90, 0x01. There is no bounds check: offset +
// size must lie within the vector.
void put(Bytes& r, std::size_t offset, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) r[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Writes `value` as the row's type, little-endian.
void put_row(Bytes& r, const Row& row, double value) {
    switch (row.kind) {
    case Kind::flag: put(r, row.offset, static_cast<std::uint32_t>(value), 4); break;
    // The value passes through the signed type first, since converting a negative double directly
    // to an unsigned integer is undefined in C++. -1 becomes 0xFFFF this way.
    case Kind::i16: put(r, row.offset, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)), 2); break;
    case Kind::u16: put(r, row.offset, static_cast<std::uint16_t>(value), 2); break;
    case Kind::i32: put(r, row.offset, static_cast<std::uint32_t>(static_cast<std::int32_t>(value)), 4); break;
    // This kind skips the signed step, because a value such as 4000000000 does not fit a signed
    // 32-bit integer.
    case Kind::u32: put(r, row.offset, static_cast<std::uint32_t>(value), 4); break;
    // The bit pattern is copied rather than converted, so NaN and the infinities reach the record
    // intact; the out-of-range cases below depend on that.
    case Kind::f64: put(r, row.offset, std::bit_cast<std::uint64_t>(value), 8); break;
    }
}

// The default version, 400, is the lowest one the decoder accepts. The other bytes are zero, so a
// decoded field reads as 0 and not as its ProgramState default, which lets a test tell a field
// that was read from one that was skipped.
Bytes empty_record(std::uint16_t version = 400) {
    Bytes r(720, 0);
    put(r, 0, version, 2);
    return r;
}

// A record with every field set to its row value, every text and toolbar entry filled.
Bytes full_record() {
    Bytes r = empty_record();
    for (const Row& row : rows) put_row(r, row, row.value);
    for (const TextField& t : text_fields) {
        // The name itself serves as the text, cut to leave room for the NUL that the zeroed record
        // already supplies: "printer_queue" becomes "printer_q" in its 10-byte field.
        const std::string text = std::string(t.name).substr(0, t.size - 1);
        std::memcpy(r.data() + t.offset, text.data(), text.size());
    }
    for (std::size_t i = 0; i < 19; ++i)
        put(r, toolbar_icons_at + 4 * i, static_cast<std::uint32_t>(toolbar_value(i)), 4);
    return r;
}

// The full record with the three values that no dialog gives put in range (a city index
// of the 400, 100 zoom steps, the mirror sign of an unmirrored chart): a record a save of
// the program can hold.
Bytes sound_record() {
    Bytes r = full_record();
    put(r, 0x002, 0x018f, 2);  // city 399
    put(r, 0x18e, 100, 2);
    // The full record has chart_unmirrored set next to an x_sign of -1. load_settings would change
    // that sign to 1 and show message 219, so the pair has to agree before a silent load can be
    // expected.
    put(r, 0x030, 1, 2);
    return r;
}

// The span only views the vector's bytes. The vector must hold at least 720 bytes and outlive the
// use of the span; a temporary passed inside a single call expression lives long enough.
std::span<const std::uint8_t, 720> as_record(const Bytes& b) {
    return std::span<const std::uint8_t, 720>(b.data(), 720);
}

// Sets one field at a time and checks the whole table after each decode. A field read from a wrong
// offset, or with too great a width, then shows up as a nonzero neighbour or a wrong value. The
// decoder takes values as they stand, even a city index of 54321; the range checks show only in
// load_settings.
TEST(SettingsRecord, EachFieldIsReadFromItsOwnOffsetOnly) {
    for (const Row& row : rows) {
        Bytes r = empty_record();
        put_row(r, row, row.value);
        auto s = std::make_unique<ProgramState>();
        ASSERT_TRUE(decode_settings_record(as_record(r), *s));
        for (const Row& other : rows) {
            // Rows are told apart by address, so two rows with equal values still count as
            // different fields.
            const double expected = &other == &row ? row.value : 0.0;
            EXPECT_EQ(other.read(*s), expected) << other.name << " with only " << row.name << " set";
        }
        for (const TextField& t : text_fields) EXPECT_EQ(t.read(*s), "") << t.name;
    }
}

TEST(SettingsRecord, AnyNonzeroFlagWordReadsAsSet) {
    // 0x100 has a zero low byte and 0x80000000 has only its top bit set, so a reader that looked
    // at one byte, or compared the word with 1, would fail here.
    for (std::uint32_t word : {1u, 2u, 0x100u, 0x80000000u}) {
        Bytes r = empty_record();
        put(r, 0x0e0, word, 4);  // milky_way
        auto s = std::make_unique<ProgramState>();
        ASSERT_TRUE(decode_settings_record(as_record(r), *s));
        EXPECT_TRUE(s->milky_way) << word;
    }
}

TEST(SettingsRecord, TextsAndToolbarEntriesAreReadFromTheirFields) {
    const Bytes r = full_record();
    auto s = std::make_unique<ProgramState>();
    ASSERT_TRUE(decode_settings_record(as_record(r), *s));
    EXPECT_EQ(s->printer_queue.view(), "printer_q");
    EXPECT_EQ(s->printer_driver.view(), "printer_driver");
    EXPECT_EQ(s->printer_description.view(), "printer_description");
    EXPECT_EQ(s->editor_name.view(), "editor_name");
    for (std::size_t i = 0; i < 19; ++i)
        EXPECT_EQ(s->toolbar_icons[i], toolbar_value(i)) << i;
}

TEST(SettingsRecord, ATextFillingItsWholeFieldStopsAtTheFieldsEnd) {
    // No NUL anywhere in the text area: each text keeps its field's bytes but the last.
    Bytes r = empty_record();
    // The field size picks the letter: 10 gives K, 128 gives Y, 66 gives O and 16 gives Q. The
    // first three fields adjoin, so a read running past its field's end would bring in another
    // letter or a longer text.
    for (const TextField& t : text_fields) std::memset(r.data() + t.offset, 'A' + static_cast<int>(t.size % 26), t.size);
    auto s = std::make_unique<ProgramState>();
    ASSERT_TRUE(decode_settings_record(as_record(r), *s));
    for (const TextField& t : text_fields)
        EXPECT_EQ(t.read(*s), std::string(t.size - 1, static_cast<char>('A' + t.size % 26))) << t.name;
}

// Equality of the whole record is possible because full_record keeps to the writer's own form:
// version 400, flags stored as 1, and zeros after each text and in the reserved areas.
TEST(SettingsRecord, TheWriterReproducesARecordByteForByte) {
    const Bytes r = full_record();
    auto s = std::make_unique<ProgramState>();
    ASSERT_TRUE(decode_settings_record(as_record(r), *s));
    const SettingsRecord written = encode_settings_record(*s);
    ASSERT_EQ(Bytes(written.begin(), written.end()), r);
}

TEST(SettingsRecord, TheWriterStoresVersion400AndZeroInTheReservedAreas) {
    Bytes r(720, 0xFF);  // every reserved byte set, version 65535
    auto s = std::make_unique<ProgramState>();
    ASSERT_TRUE(decode_settings_record(as_record(r), *s));
    const SettingsRecord written = encode_settings_record(*s);
    // Version 400 is 0x0190, stored low byte first. The version that was read, 65535, is not
    // carried over.
    EXPECT_EQ(written[0], 0x90);
    EXPECT_EQ(written[1], 0x01);
    for (const Span& a : reserved_areas)
        for (std::size_t i = a.offset; i < a.offset + a.size; ++i)
            EXPECT_EQ(written[i], 0) << "reserved byte 0x" << std::hex << i;
    // The flags are written as 0/1 words.
    EXPECT_EQ(written[0x0e0], 1);
    EXPECT_EQ(written[0x0e1], 0);
}

TEST(SettingsRecord, VersionsBelow400AreIgnored) {
    struct Case {
        std::uint16_t version;
        bool loaded;
    };
    // The limit lies between 399 and 400, and there is no upper bound: 65535 is read like 400. A
    // refused record leaves the state as constructed, which the star limit of 500 and the editor
    // E.EXE show.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{399, false}, Case{400, true},
                         Case{401, true}, Case{65535, true}}) {
        Bytes r = full_record();
        put(r, 0, c.version, 2);
        auto s = std::make_unique<ProgramState>();
        EXPECT_EQ(decode_settings_record(as_record(r), *s), c.loaded) << c.version;
        EXPECT_EQ(s->star_limit_mag100, c.loaded ? 2999 : 500) << c.version;
        EXPECT_EQ(s->editor_name.view(), c.loaded ? "editor_name" : "E.EXE") << c.version;
    }
}

// Gives each test its own temporary directory, in which the profile does not exist until something
// is stored. The members are public because the case table further down reaches them through a
// SettingsProfile reference, which protected access from a derived test class would not allow.
class SettingsProfile : public ::testing::Test {
public:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a modifiable string, and the
        // directory name is known only after the call.
        std::string pattern = (fs::path(::testing::TempDir()) / "vespra-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = dir_ / "VESPRA.INI";
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Writes bytes of whatever length, so that short and overlong records can be stored too. A
    // failed ASSERT here leaves only this function; the calling test goes on.
    void store_record(const Bytes& bytes) {
        pm::Profile p = pm::Profile::open(path_);
        ASSERT_TRUE(p.write_data("VESPRA", "Settings", bytes));
    }
    fs::path dir_, path_;
    pm::RecordingMessageBoxes boxes_;
};

TEST_F(SettingsProfile, ASoundRecordIsLoadedWithoutAMessage) {
    store_record(sound_record());
    auto s = std::make_unique<ProgramState>();
    load_settings(*s, pm::Profile::open(path_), boxes_);
    EXPECT_TRUE(boxes_.shown.empty());
    EXPECT_FALSE(s->profile_missing);
    EXPECT_EQ(s->star_limit_mag100, 2999);
    EXPECT_EQ(s->temperature_c, -17.25);
    EXPECT_EQ(s->printer_queue.view(), "printer_q");
}

TEST_F(SettingsProfile, AnOldRecordKeepsTheDefaultsSilently) {
    Bytes r = sound_record();
    put(r, 0, 399, 2);
    store_record(r);
    auto s = std::make_unique<ProgramState>();
    load_settings(*s, pm::Profile::open(path_), boxes_);
    EXPECT_TRUE(boxes_.shown.empty());
    // The file exists here and still counts as missing: the flag says that no record was taken
    // from the profile, not that the file is absent.
    EXPECT_TRUE(s->profile_missing);
    EXPECT_EQ(s->star_limit_mag100, 500);
}

TEST_F(SettingsProfile, NoUsableRecordGivesMessage219AndKeepsTheDefaults) {
    struct Case {
        const char* what;
        void (*prepare)(SettingsProfile&);
    };
    const Case cases[] = {
        {"no profile file", [](SettingsProfile&) {}},
        {"a profile without the record",
         [](SettingsProfile& t) {
             pm::Profile p = pm::Profile::open(t.path_);
             ASSERT_TRUE(p.write_string("VESPRA", "LogoSeen", "0"));
         }},
        {"a record shorter than 720 bytes",
         [](SettingsProfile& t) {
             Bytes r = full_record();
             // The 100 bytes that remain still start with version 400, so it is the length alone
             // that makes this record unusable.
             r.resize(100);
             t.store_record(r);
         }},
        {"a damaged profile file",
         [](SettingsProfile& t) {
             t.store_record(sound_record());
             fs::resize_file(t.path_, fs::file_size(t.path_) - 30);
         }},
    };
    for (const Case& c : cases) {
        // The file left by the previous case must go first, or the case without a profile and the
        // one without a record could find an old one. Removing a file that does not exist is no
        // error.
        fs::remove(path_);
        c.prepare(*this);
        boxes_.shown.clear();
        auto s = std::make_unique<ProgramState>();
        load_settings(*s, pm::Profile::open(path_), boxes_);
        ASSERT_EQ(boxes_.ids(), std::vector<int>{219}) << c.what;
        EXPECT_EQ(boxes_.shown[0].style, pm::MB_MOVEABLE_OK) << c.what;
        EXPECT_TRUE(boxes_.shown[0].tone) << c.what;
        EXPECT_TRUE(s->profile_missing) << c.what;
        EXPECT_EQ(s->star_limit_mag100, 500) << c.what;
    }
}

TEST_F(SettingsProfile, ValuesNoDialogGivesTakeTheirDefaultsWithMessage219) {
    struct Case {
        std::size_t offset;
        Kind kind;
        double value;
        const char* what;
        double (*read)(const ProgramState&);
        double expected;  // the default or start-up value
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
// The label joins the member and the value as they are written in the table, giving for example
// "temperature_c nan", so a failure names its case.
#define CASE(offset, kind, value, member, expected) \
    Case { offset, Kind::kind, value, #member " " #value, [](const ProgramState& s) { return static_cast<double>(s.member); }, expected }
    // Many of these values lie one step outside what is accepted. The sound record loads silently
    // with a star limit of 2999, 1440 cycles, 365 days and a magnitude step of 200, while 3000,
    // 1441, 366 and 201 are replaced. The replacement is the field's default, not the nearest
    // allowed value: 60 step minutes become 15.
    const Case cases[] = {
        CASE(0x064, f64, nan, temperature_c, 10.0),
        CASE(0x064, f64, 99.5, temperature_c, 10.0),
        CASE(0x064, f64, -inf, temperature_c, 10.0),
        CASE(0x06c, f64, nan, pressure_mbar, 1013.3),
        CASE(0x06c, f64, -1.0, pressure_mbar, 1013.3),
        CASE(0x074, f64, 8849.0, height_m, 0.0),
        CASE(0x074, f64, inf, height_m, 0.0),
        CASE(0x0b0, f64, nan, dst_minutes, 0.0),
        CASE(0x002, u16, 400, city_index, 0),
        CASE(0x004, i32, 16, background_colour, 9),
        CASE(0x008, i32, 4, sky_colour, -1),
        CASE(0x048, i16, 3, coordinate_lines_kind, 1),
        CASE(0x060, i16, 3000, star_limit_mag100, 500),
        CASE(0x060, i16, -201, star_limit_mag100, 500),
        CASE(0x0bc, i16, 7, twilight_depression, 0),
        CASE(0x0dc, u16, 1017, autostart_view, 1021),
        CASE(0x16c, i16, 806, sim_mode, 804),
        CASE(0x16e, i16, 1441, sim_cycles, 96),
        CASE(0x170, i16, 0, sim_direction, 1),
        CASE(0x174, i16, 366, sim_step_days, 0),
        CASE(0x176, i16, -1, sim_step_hours, 0),
        CASE(0x178, i16, 60, sim_step_minutes, 15),
        CASE(0x18c, u16, 1, zoom_factor, 2),
        CASE(0x18e, u16, 0, zoom_steps, 5),
        CASE(0x190, i16, 0, zoom_mode, 827),
        CASE(0x192, i16, 201, zoom_mag_step10, 0),
        CASE(0x194, i16, 0, grid_spacing, 2),
        CASE(0x030, i16, -1, x_sign, 1),  // in step with chart_unmirrored, which is set
    };
#undef CASE
    for (const Case& c : cases) {
        // Starting from a record that loads without a message, each case changes a single field,
        // so the one message 219 can only come from that field.
        Bytes r = sound_record();
        // put_row uses only the offset and kind of the row and takes the value separately, so the
        // null reader is never called.
        put_row(r, Row{c.offset, c.kind, c.what, c.value, nullptr}, c.value);
        store_record(r);
        boxes_.shown.clear();
        auto s = std::make_unique<ProgramState>();
        load_settings(*s, pm::Profile::open(path_), boxes_);
        EXPECT_EQ(boxes_.ids(), std::vector<int>{219}) << c.what;
        // Unlike an unusable record, one with a bad value is still used: message 219 is the same,
        // but the flag stays false and the other settings come from the record.
        EXPECT_FALSE(s->profile_missing) << c.what;
        EXPECT_EQ(c.read(*s), c.expected) << c.what;
        // The other settings are kept.
        EXPECT_EQ(s->grid_spacing, c.offset == 0x194 ? 2 : 3) << c.what;
        EXPECT_EQ(s->editor_name.view(), "editor_name") << c.what;
        EXPECT_TRUE(s->db_deepsky3) << c.what;
    }
}

TEST_F(SettingsProfile, ALongerRecordIsReadFromItsFirst720Bytes) {
    Bytes r = sound_record();
    r.resize(800, 0xEE);
    store_record(r);
    auto s = std::make_unique<ProgramState>();
    load_settings(*s, pm::Profile::open(path_), boxes_);
    EXPECT_TRUE(boxes_.shown.empty());
    EXPECT_FALSE(s->profile_missing);
    // The last entry, -18001, ends exactly at the 720th byte. Had the 80 bytes of 0xEE shifted or
    // replaced the record's tail, this entry would show it.
    EXPECT_EQ(s->toolbar_icons[18], toolbar_value(18));  // bytes 716..719
}

TEST_F(SettingsProfile, SavedSettingsComeBackAtTheNextStart) {
    auto before = std::make_unique<ProgramState>();
    ASSERT_TRUE(decode_settings_record(as_record(sound_record()), *before));
    before->star_limit_mag100 = 1200;
    before->editor_name = "EPM.EXE";
    {
        pm::Profile p = pm::Profile::open(path_);
        ASSERT_TRUE(save_settings(*before, p, boxes_));
        // Another entry of the profile survives a second save.
        ASSERT_TRUE(p.write_string("VESPRA", "LogoSeen", "0"));
        // The second save follows a foreign entry in the same profile, so a save that rewrote the
        // profile with its own keys alone would lose LogoSeen.
        ASSERT_TRUE(save_settings(*before, p, boxes_));
    }
    auto after = std::make_unique<ProgramState>();
    const pm::Profile reopened = pm::Profile::open(path_);
    load_settings(*after, reopened, boxes_);
    EXPECT_TRUE(boxes_.shown.empty());
    EXPECT_FALSE(after->profile_missing);
    EXPECT_EQ(after->star_limit_mag100, 1200);
    EXPECT_EQ(after->editor_name.view(), "EPM.EXE");
    // Comparing the encoded forms covers the whole record at once, but not settings kept outside
    // it, such as label_declutter.
    EXPECT_EQ(encode_settings_record(*after), encode_settings_record(*before));
    EXPECT_EQ(reopened.query_string("VESPRA", "LogoSeen"), "0");
}

TEST_F(SettingsProfile, LabelDeclutterIsAKeyBesideTheRecord) {
    auto off = std::make_unique<ProgramState>();
    off->label_declutter = false;
    {
        pm::Profile p = pm::Profile::open(path_);
        ASSERT_TRUE(save_settings(*off, p, boxes_));
    }
    const pm::Profile reopened = pm::Profile::open(path_);
    EXPECT_EQ(reopened.query_string("VESPRA", "LabelDeclutter"), "0");
    EXPECT_EQ(reopened.query_data("VESPRA", "Settings")->size(), settings_record_size);
    auto loaded = std::make_unique<ProgramState>();
    load_settings(*loaded, reopened, boxes_);
    EXPECT_FALSE(loaded->label_declutter);
    // The record alone (a profile written before the key existed) keeps the default: on.
    EXPECT_EQ(encode_settings_record(*loaded), encode_settings_record(ProgramState{}));
    // Removing the file also removes the LabelDeclutter key, since store_record writes the
    // Settings record alone.
    fs::remove(path_);
    store_record(sound_record());
    auto old_profile = std::make_unique<ProgramState>();
    // Switched off beforehand, so that the value true at the end has to come from restore_defaults
    // and load_settings and not from a freshly constructed state.
    old_profile->label_declutter = false;
    restore_defaults(*old_profile);
    load_settings(*old_profile, pm::Profile::open(path_), boxes_);
    EXPECT_TRUE(old_profile->label_declutter);
    EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(SettingsProfile, APrintQueueNameLongerThanTheRecordFieldSurvivesASaveAndLoad) {
    auto chosen = std::make_unique<ProgramState>();
    chosen->printer_queue = "Office_Laser_Second_Floor";
    // The full 25-character name has no field in the record, so it has to travel through the
    // profile separately, while the record's own field is cut to 9 characters.
    chosen->printer_queue_name = "Office_Laser_Second_Floor";
    {
        pm::Profile p = pm::Profile::open(path_);
        ASSERT_TRUE(save_settings(*chosen, p, boxes_));
    }
    auto loaded = std::make_unique<ProgramState>();
    load_settings(*loaded, pm::Profile::open(path_), boxes_);
    // printer_selected is not a field of the record; this call derives it from the loaded queue,
    // so it has to follow load_settings.
    apply_settings_startup_rules(*loaded);
    EXPECT_EQ(loaded->printer_queue.view(), "Office_La") << "the record keeps its 9 characters";
    EXPECT_EQ(loaded->printer_queue_name, "Office_Laser_Second_Floor");
    EXPECT_TRUE(loaded->printer_selected);
}

// The desktop start-up: the first run without VESPRA.INI says so (message 219) and runs on
// the defaults; with a sound profile nothing is said. The file is not created by reading.
TEST_F(SettingsProfile, TheDesktopStartUpReportsAMissingProfile) {
    const pm::FileSearch files{{VESPRA_SHIPPED_DATA_DIR}};
    // A fixed clock keeps the start-up independent of the machine's date and time.
    const ClockSource clock = [] { return std::optional<pm::DateTime>(pm::DateTime{2024, 1, 15, 22, 0, 0, 0, 2, -60}); };
    auto first = std::make_unique<ProgramState>();
    ASSERT_TRUE(prepare_desktop_state(*first, files, path_, boxes_, clock));
    EXPECT_EQ(boxes_.ids(), std::vector<int>{msg_profile_not_retrieved});
    EXPECT_TRUE(first->profile_missing);
    EXPECT_EQ(first->star_limit_mag100, 500);
    EXPECT_FALSE(fs::exists(path_));

    {
        pm::Profile p = pm::Profile::open(path_);
        // Saves the defaults the first start ran on. The second start must accept them silently,
        // so each default stored in the record has to pass the range checks of load_settings.
        ASSERT_TRUE(save_settings(*first, p, boxes_));
    }
    boxes_.shown.clear();
    auto second = std::make_unique<ProgramState>();
    ASSERT_TRUE(prepare_desktop_state(*second, files, path_, boxes_, clock));
    EXPECT_TRUE(boxes_.shown.empty()) << ::testing::PrintToString(boxes_.ids());
    EXPECT_FALSE(second->profile_missing);
}

TEST_F(SettingsProfile, AFailedSaveGivesMessage220AndKeepsTheProfile) {
    store_record(sound_record());
    pm::Profile p = pm::Profile::open(path_);
    fs::rename(path_, dir_ / "moved");
    // A directory in the file's place makes the write fail even for a user whose rights override
    // file permissions, such as root.
    fs::create_directory(dir_ / "VESPRA.INI");  // the file's place is taken by a directory
    p = pm::Profile::open(path_);
    auto s = std::make_unique<ProgramState>();
    s->star_limit_mag100 = 700;
    // 42 is the owner window for the message box, checked below. A failed save returns false and
    // leaves the settings in memory unchanged.
    EXPECT_FALSE(save_settings(*s, p, boxes_, 42));
    ASSERT_EQ(boxes_.ids(), std::vector<int>{220});
    EXPECT_EQ(boxes_.shown[0].owner, 42u);
    EXPECT_EQ(boxes_.shown[0].style, pm::MB_MOVEABLE_OK);
    EXPECT_TRUE(boxes_.shown[0].tone);
    EXPECT_EQ(s->star_limit_mag100, 700);
    EXPECT_TRUE(fs::is_directory(dir_ / "VESPRA.INI"));
}

TEST(SettingsStartupRules, ClampTheIntervalsAndWriteTheirTexts) {
    struct Case {
        double dst_minutes;
        std::uint16_t refresh_minutes;
        double dst_after;
        const char* dst_text;
        std::uint16_t refresh_after;
        const char* refresh_text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Both limits are inclusive, 0 to 120 for dst_minutes and 0 to 60 for the refresh interval.
    // Values outside them, and NaN, become 0 and not the nearest limit: 120.5 and 61 both give 0.
    // The text is rounded while the number is kept, so 119.6 stays 119.6 but reads "120".
    const Case cases[] = {
        {0.0, 0, 0.0, "0", 0, "0"},           {60.0, 15, 60.0, "60", 15, "15"},
        {119.6, 60, 119.6, "120", 60, "60"},  {120.0, 60, 120.0, "120", 60, "60"},
        {-0.5, 61, 0.0, "0", 0, "0"},         {120.5, 65535, 0.0, "0", 0, "0"},
        {nan, 7, 0.0, "0", 7, "7"},
    };
    for (const Case& c : cases) {
        auto s = std::make_unique<ProgramState>();
        s->dst_minutes = c.dst_minutes;
        s->auto_refresh_minutes = c.refresh_minutes;
        apply_settings_startup_rules(*s);
        EXPECT_EQ(s->dst_minutes, c.dst_after) << c.dst_minutes;
        EXPECT_EQ(s->dst_text.view(), c.dst_text) << c.dst_minutes;
        EXPECT_EQ(s->auto_refresh_minutes, c.refresh_after) << c.refresh_minutes;
        EXPECT_EQ(s->auto_refresh_text.view(), c.refresh_text) << c.refresh_minutes;
    }
}

TEST(SettingsStartupRules, APrinterIsSelectedExactlyWhenAQueueIsNamed) {
    auto s = std::make_unique<ProgramState>();
    apply_settings_startup_rules(*s);
    EXPECT_FALSE(s->printer_selected);
    // The rule runs a second time on the same state, so the flag must be worked out anew on each
    // call and not only at the first.
    s->printer_queue = "LPT1Q";
    apply_settings_startup_rules(*s);
    EXPECT_TRUE(s->printer_selected);
}

}  // namespace
}  // namespace vespra::shell
