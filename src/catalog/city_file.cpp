/*
 * Reads the text file of cities into a list of entries, splits an entry into its fields, converts
 * place texts to numbers and looks cities up by name. Entries stay as raw lines in the list, and
 * both lookups split them again through select_city on each call. Names are compared through a
 * reduced key, exactly in find_city and by edit distance in nearest_city_names. Problems with the
 * file itself are reported through message boxes, while the parsing and lookup functions report
 * failure in their results.
 */
#include "catalog/city_file.h"

#include <algorithm>

#include <cstdio>

namespace vespra::catalog {
namespace {

bool is_separator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool only_blanks(std::string_view s) {
    for (char c : s)
        if (!is_separator(c)) return false;
    return true;
}

// Reads one line: at most city_entry_max_chars characters, the rest of a longer line
// dropped; `line_end` tells whether the line ended with a line feed. False at the end of
// the file.
bool read_line(std::FILE* f, std::string& line, bool& line_end) {
    line.clear();
    line_end = false;
    int c;
    bool any = false;
    while ((c = getc_unlocked(f)) != EOF) {
        any = true;
        if (c == '\n') {
            line_end = true;
            break;
        }
        // One character beyond the limit is kept so that the carriage return after a line of
        // exactly the maximum length is seen and removed below, before the line is cut to size.
        if (line.size() < city_entry_max_chars + 1) line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > city_entry_max_chars) line.resize(city_entry_max_chars);
    // An empty line returns true because its line feed was read, so blank lines do not end the
    // caller's loop.
    return any;
}

}  // namespace

CityList read_city_file(const std::filesystem::path& path, pm::MessageBoxes& messages) {
    CityList list;
    std::FILE* f = pm::open_regular_file(path);
    if (!f) {
        messages.show_message(0, msg_city_file_missing, pm::MB_MOVEABLE_OK, true);
        return list;
    }
    list.opened = true;
    std::string line;
    bool line_end = false;
    while (read_line(f, line, line_end)) {
        // The asterisk marks a skipped line in the first column only; after a leading blank it is
        // part of an entry.
        if ((!line.empty() && line[0] == '*') || only_blanks(line)) continue;
        // Tested after the skip above, so comments and blank lines following a full list raise no
        // message.
        if (list.entries.size() == city_list_max_entries) {
            // A further entry does not fit.
            messages.show_message(0, msg_city_file_too_long, pm::MB_MOVEABLE_OK, true);
            break;
        }
        if (line_end) line.push_back('\n');
        list.entries.push_back(line);
    }
    std::fclose(f);
    if (list.entries.empty()) messages.show_message(0, msg_city_file_empty, pm::MB_MOVEABLE_OK, true);
    return list;
}

CityList read_city_file(const pm::FileSearch& search, pm::MessageBoxes& messages) {
    return read_city_file(search.resolve(city_file_name), messages);
}

// Fields are taken by position, so a blank inside a city name would shift the rest: "New York"
// puts "York" into the time lag, "New_York" stays whole. Fields absent from a short entry keep
// their initial value.
CityFields select_city(std::string_view entry) {
    CityFields fields;
    std::string* targets[] = {&fields.city_name, &fields.time_lag_text, &fields.longitude_text,
                              &fields.latitude_text};
    std::size_t k = 0;
    std::size_t i = 0;
    while (k < 4) {
        while (i < entry.size() && is_separator(entry[i])) ++i;
        if (i >= entry.size()) break;
        const std::size_t start = i;
        while (i < entry.size() && !is_separator(entry[i]) && entry[i] != '\0') ++i;
        targets[k++]->assign(entry.substr(start, i - start));
        // A NUL character ends the entry, even when more text follows it.
        if (i < entry.size() && entry[i] == '\0') break;
    }
    return fields;
}

namespace {

// A run of decimal digits as a whole number (at most 6 digits); false otherwise.
bool parse_digits(std::string_view s, int& out) {
    // Six digits give at most 999999, so the sum below cannot overflow an int.
    if (s.empty() || s.size() > 6) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

}  // namespace

// "-5:30" gives negative, whole 5 and minutes 30. The sign is held apart from the number so that
// "-0:30" does not lose it.
PlaceText parse_place_text(std::string_view text) {
    PlaceText p;
    while (!text.empty() && is_separator(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_separator(text.back())) text.remove_suffix(1);
    if (text.empty()) return p;
    if (text.front() == '-' || text.front() == '+') {
        p.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The first two numbers between ':' and blanks; a third (seconds) is not used.
    std::string_view parts[2] = {{}, "0"};
    int count = 0;
    std::size_t i = 0;
    while (i < text.size() && count < 2) {
        while (i < text.size() && (text[i] == ':' || is_separator(text[i]))) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ':' && !is_separator(text[i])) ++i;
        if (i > start) parts[count++] = text.substr(start, i - start);
    }
    // A lone sign leaves the text empty, so the count must be tested before front(). "12" takes
    // its minutes from the preset "0". Minutes are not range-checked here: "5:75" is valid with
    // 75. Failure returns a fresh PlaceText because p may already be partly filled.
    if (count == 0 || text.front() == ':' || !parse_digits(parts[0], p.whole) || !parse_digits(parts[1], p.minutes))
        return PlaceText{};
    p.valid = true;
    return p;
}

namespace {

// A city name reduced for matching: lower-case letters, blanks and underscores dropped.
std::string city_key(std::string_view name) {
    std::string key;
    for (const char c : name) {
        if (c == ' ' || c == '_' || c == '\t') continue;
        key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

// Letters to insert, delete or change to turn a into b.
std::size_t edit_distance(const std::string& a, const std::string& b) {
    // One row of the distance table is enough: before step i, row[j] holds the distance from the
    // first i - 1 letters of a to the first j of b.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, since the next column needs it as its diagonal.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::optional<std::size_t> find_city(const CityList& list, std::string_view name) {
    const std::string key = city_key(name);
    // A name made up of blanks or underscores has an empty key, which would otherwise match an
    // entry whose own key is empty. Among duplicates the first entry in the list wins.
    if (key.empty()) return std::nullopt;
    for (std::size_t i = 0; i < list.entries.size(); ++i)
        if (city_key(select_city(list.entries[i]).city_name) == key) return i;
    return std::nullopt;
}

std::vector<std::string> nearest_city_names(const CityList& list, std::string_view name, std::size_t count) {
    const std::string key = city_key(name);
    std::vector<std::pair<std::size_t, std::string>> scored;
    for (const std::string& entry : list.entries) {
        std::string city = select_city(entry).city_name;
        const std::string city_k = city_key(city);
        const std::size_t distance = edit_distance(key, city_k);
        // Keeps names whose distance is at most half the longer key: "pariss" to "paris" is 1 of 6
        // and stays, "rome" to "oslo" is 4 of 4 and goes.
        if (distance * 2 <= std::max(key.size(), city_k.size())) scored.emplace_back(distance, std::move(city));
    }
    // The stable sort leaves equally distant names in list order.
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (std::size_t i = 0; i < scored.size() && names.size() < count; ++i) names.push_back(scored[i].second);
    return names;
}

}  // namespace vespra::catalog
