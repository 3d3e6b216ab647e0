// The persisted settings: one binary record of 720 bytes stored in the profile
// "VESPRA.INI" under application "VESPRA", key "Settings".
//
// The record is read and written field by field at fixed offsets, little-endian: flags
// are 32-bit 0/1 (any nonzero value reads as set), int16/uint16/int32/uint32 are two's
// complement of their width, doubles IEEE 754 binary64, texts NUL-terminated within their
// field. The offsets of every field are the tables in settings_record.cpp; the areas
// between fields are reserved and written as zero. The first uint16 is the record
// version: the writer stores 400, and a record below 400 is ignored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "pm/prf/profile.h"
#include "pm/win/message_box.h"
#include "shell/program_state.h"

namespace vespra::shell {

inline constexpr std::size_t settings_record_size = 720;
inline constexpr std::uint16_t settings_record_version = 400;
inline constexpr std::string_view settings_application = "VESPRA";
inline constexpr std::string_view settings_key = "Settings";
// Settings added after the record's layout was fixed, each a key of its own beside it.
inline constexpr std::string_view label_declutter_key = "LabelDeclutter";
// The chosen print queue's whole name, beside the record (whose field keeps 9 characters).
inline constexpr std::string_view printer_queue_key = "PrinterQueue";

// Message numbers of the profile failures.
inline constexpr int msg_profile_not_retrieved = 219;  // cannot read the settings record
inline constexpr int msg_profile_not_written = 220;    // cannot write it

using SettingsRecord = std::array<std::uint8_t, settings_record_size>;

// The record of the settings in `state`, version 400, reserved areas zero.
SettingsRecord encode_settings_record(const ProgramState& state);

// Copies every field of `record` into its setting of `state`. A text without a NUL in its
// field keeps the field's bytes but the last. Returns false, leaving `state` untouched,
// when the record's version is below 400.
bool decode_settings_record(std::span<const std::uint8_t, settings_record_size> record,
                            ProgramState& state);

// Puts every numeric setting of the record that lies outside what its dialog or menu
// allows back to its default (or start-up value): a value that is not a finite number, a
// temperature outside -99..99 degrees C, a colour that is no colour index, a simulation
// step of 400 days ... (the table in settings_record.cpp). The mirror and inversion signs
// follow their flags. Returns the number of settings changed.
int reset_settings_outside_ranges(ProgramState& state);

// Reads the settings record from `profile` into `state` at start-up (after
// `restore_defaults`). When the profile is unreadable, holds no record, or holds one
// shorter than 720 bytes: message 219 (moveable OK box, error tone) and the defaults stay.
// A record below version 400 keeps the defaults silently. Otherwise the record is copied
// in (a longer record's first 720 bytes) and `profile_missing` becomes false; in every
// other case it is left true. The settings of a loaded record that lie outside their
// ranges take their defaults (reset_settings_outside_ranges), the others are kept, and
// message 219 tells that the profile was partly unusable.
void load_settings(ProgramState& state, const pm::Profile& profile, pm::MessageBoxes& boxes);

// Writes the settings record of `state` into `profile`. On failure shows message 220
// (moveable OK box, error tone, owned by `owner`). Returns whether the record was written.
bool save_settings(const ProgramState& state, pm::Profile& profile, pm::MessageBoxes& boxes,
                   pm::WindowId owner = 0);

// The start-up rules that follow the load: `printer_selected` from `printer_queue`;
// `dst_minutes` outside 0..120 (or not a number) becomes 0, `auto_refresh_minutes` above
// 60 becomes 0; then `dst_text` = "%.0f" of `dst_minutes` and `auto_refresh_text` =
// "%u" of `auto_refresh_minutes`. The texts are parsed into the observation numbers
// afterwards by the observation code.
void apply_settings_startup_rules(ProgramState& state);

}  // namespace vespra::shell
