// The city list "VESPRA.CTY": a text file read at start-up (and when the observation
// dialog asks again) into a table of at most 400 entries.
//   - A line whose first character is '*' is a comment and is skipped; so is a line with
//     nothing but blanks and tabs. Every other line becomes one entry, as read: at most
//     54 characters and its line end ("\n"; a "\r\n" line end is kept as "\n"). The rest
//     of a longer line is dropped (it never becomes an entry of its own).
//   - An entry holds four fields separated by blanks, tabs or line ends: the city name
//     (without blanks), the time lag (hours:minutes, + east of Greenwich), the longitude
//     and the latitude (degrees:minutes, + east, + north), e.g. "Berlin +1:00 13:25 52:31".
// Messages: 212 when the file cannot be opened (the list stays empty), 2910 when it holds
// no entry (empty, or comments and blank lines only), 211 when the file holds more entries
// than the table (the first 400 are kept).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pm/dos/file_search.h"
#include "pm/win/message_box.h"

namespace vespra::catalog {

inline constexpr std::string_view city_file_name = "VESPRA.CTY";
inline constexpr std::size_t city_list_max_entries = 400;
inline constexpr std::size_t city_entry_max_chars = 54;  // a 55-byte read buffer
inline constexpr int msg_city_file_too_long = 211;
inline constexpr int msg_city_file_missing = 212;
inline constexpr int msg_city_file_empty = 2910;

struct CityList {
    bool opened = false;               // the file could be opened
    std::vector<std::string> entries;  // at most 400, each with its line end
};

// Reads the city file found through the search; messages through `messages` (owner 0).
CityList read_city_file(const pm::FileSearch& search, pm::MessageBoxes& messages);
// Reads the city file at `path`.
CityList read_city_file(const std::filesystem::path& path, pm::MessageBoxes& messages);

// The four fields of one entry; a missing field is "".
struct CityFields {
    std::string city_name;
    std::string time_lag_text;
    std::string longitude_text;
    std::string latitude_text;
};
// Splits an entry at blanks, tabs and line ends into its four fields (a fifth and later
// fields are ignored).
CityFields select_city(std::string_view entry);

// A place text ("+1:00", "-0:08", "13:25", "-34:56", "52") read as sign, whole part and
// minutes. The sign is that of the text: a leading '-' makes the whole value negative,
// also when the whole part is 0 ("-0:08" is minus 8 minutes). A text without minutes has
// minutes 0. The parts are separated by ':' and blanks ("52 30", "52:30"); a third part
// (seconds, "52:31:30") is not used. `valid` is false when one of the first two parts is
// not a whole number or the minutes carry a sign of their own.
struct PlaceText {
    bool valid = false;
    bool negative = false;
    int whole = 0;    // degrees or hours, without sign
    int minutes = 0;  // without sign
    // The signed value in degrees or hours: +-(whole + minutes / 60).
    double value() const { return (negative ? -1.0 : 1.0) * (whole + minutes / 60.0); }
};
PlaceText parse_place_text(std::string_view text);

// The index of the entry whose city name equals `name` ignoring case, blanks and
// underscores ("Cape Town" and "cape_town" find "Cape_Town"); nothing when none does.
std::optional<std::size_t> find_city(const CityList& list, std::string_view name);

// Up to `count` city names of the list nearest to `name` (fewest letters to change, as
// find_city compares names), nearest first; names more than half their length away are
// left out.
std::vector<std::string> nearest_city_names(const CityList& list, std::string_view name, std::size_t count);

}  // namespace vespra::catalog
