/*
 * Turns typed text into numbers, dates, times and epochs, formats instants back into text, and
 * checks an output path before use. The small number readers return an empty optional on failure;
 * the larger ones build on them and return a Reading that carries either the value or a sentence
 * telling the user what is wrong. read_instant sends text to read_date_time or read_decimal
 * depending on looks_like_date. Instants are exchanged as Julian days, and displayed_date_time
 * prepares one for date_time_text.
 */
#include "shell/typed_values.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <cmath>
#include <cstdio>
#include <vector>

#include "astro/calendar.h"

namespace vespra::shell {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The whole text has to be used up, so "12x" fails, as do an empty text, a blank or a plus in
// front, and a number too large for int. A minus is accepted, which leaves negative values to the
// caller's range check.
std::optional<int> whole_field(std::string_view text) {
    int value = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || r.ec != std::errc{} || r.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace

// The sign is taken off by hand because from_chars does not accept a plus. A second sign is then
// refused, since from_chars would take the minus in "+-5". Fixed format leaves the exponent of
// "1e3" unread, so that text fails too, and the finite check stops "inf" and "nan", which
// from_chars does parse.
std::optional<double> read_decimal(std::string_view text) {
    text = trim(text);
    double sign = 1.0;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        if (text.front() == '-') sign = -1.0;
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() == '+' || text.front() == '-') return std::nullopt;
    double value = 0.0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (r.ec != std::errc{} || r.ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return sign * value;
}

std::optional<int> read_whole(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    return whole_field(text);
}

// Changes just the time fields of `instant` and hands back its date fields as they came.
Reading<CalendarInstant> read_time_of_day(std::string_view text, CalendarInstant instant) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the end so that the last part is stored as well. "12:" therefore gives
    // "12" and an empty part, which fails as a minute.
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == ':') {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    if (parts.size() < 2 || parts.size() > 3)
        return reading_error<CalendarInstant>("time " + quoted(text) + " is not hh:mm or hh:mm:ss");
    const std::optional<int> hour = whole_field(parts[0]);
    const std::optional<int> minute = whole_field(parts[1]);
    if (!hour) return reading_error<CalendarInstant>("hour " + quoted(parts[0]) + " is not a whole number");
    if (!minute) return reading_error<CalendarInstant>("minute " + quoted(parts[1]) + " is not a whole number");
    double second = 0.0;
    if (parts.size() == 3) {
        const std::optional<double> s = read_decimal(parts[2]);
        if (!s || parts[2].empty() || parts[2].front() == '-' || parts[2].front() == '+')
            return reading_error<CalendarInstant>("second " + quoted(parts[2]) + " is not a number");
        second = *s;
    }
    if (*hour < 0 || *hour > 23)
        return reading_error<CalendarInstant>("hour must be within 0 .. 23 (got " + std::string(parts[0]) + ")");
    if (*minute < 0 || *minute > 59)
        return reading_error<CalendarInstant>("minute must be within 0 .. 59 (got " + std::string(parts[1]) + ")");
    if (!(second >= 0.0 && second < 60.0)) return reading_error<CalendarInstant>("second must be at least 0 and below 60");
    instant.hour = *hour;
    instant.minute = *minute;
    instant.second = second;
    instant.has_time = true;
    return {instant, {}};
}

// The time is read first because its result replaces `d` as a whole; date fields set earlier would
// be lost.
Reading<CalendarInstant> read_date_time(std::string_view text) {
    CalendarInstant d;
    std::string_view date_part = text;
    const std::size_t t = text.find_first_of("Tt");
    if (t != std::string_view::npos) {
        date_part = text.substr(0, t);
        const Reading<CalendarInstant> time = read_time_of_day(text.substr(t + 1));
        if (!time) return time;
        d = *time;
    }
    // A leading sign belongs to the year, so the search for dashes starts behind it: "-0044-03-15"
    // splits into 0044, 03 and 15, and the year becomes -44.
    const std::size_t sign_len = (!date_part.empty() && (date_part[0] == '-' || date_part[0] == '+')) ? 1 : 0;
    const std::size_t dash1 = date_part.find('-', sign_len);
    const std::size_t dash2 = dash1 == std::string_view::npos ? dash1 : date_part.find('-', dash1 + 1);
    if (dash1 == std::string_view::npos || dash2 == std::string_view::npos)
        return reading_error<CalendarInstant>("date " + quoted(text) + " is not YYYY-MM-DD");
    const std::optional<int> year = whole_field(date_part.substr(sign_len, dash1 - sign_len));
    const std::optional<int> month = whole_field(date_part.substr(dash1 + 1, dash2 - dash1 - 1));
    const std::optional<int> day = whole_field(date_part.substr(dash2 + 1));
    if (!year || !month || !day) return reading_error<CalendarInstant>("date " + quoted(text) + " is not YYYY-MM-DD");
    d.year = sign_len == 1 && date_part[0] == '-' ? -*year : *year;
    d.month = *month;
    d.day = *day;
    if (d.year < first_year || d.year > last_year || d.year == 0)
        return reading_error<CalendarInstant>(
            "year must be within -4713 (4713 BC) .. 9999, and there is no year 0 (1 BC is -1)");
    // The month must be known to be valid before days_in_month is asked for its length. The day
    // limit depends on both: 2023-02-29 is refused with "1 .. 28 for 2023-02".
    if (d.month < 1 || d.month > 12) return reading_error<CalendarInstant>("month must be within 1 .. 12");
    const int length = astro::days_in_month(d.year, d.month);
    if (d.day < 1 || d.day > length) {
        char buf[120];
        std::snprintf(buf, sizeof buf, "day must be within 1 .. %d for %d-%02d", length, d.year, d.month);
        return reading_error<CalendarInstant>(buf);
    }
    return {d, {}};
}

// A dash in first place may be a minus sign, so it does not count: "-5.5" goes on as a number,
// "-44-03-15" as a date.
bool looks_like_date(std::string_view text) {
    return text.size() > 1 && text.find('-', 1) != std::string_view::npos;
}

double julian_day_of(const CalendarInstant& d) {
    return astro::julian_day_from_date(d.year, d.month, d.day, d.hour, d.minute, d.second);
}

Reading<double> read_instant(std::string_view text) {
    if (looks_like_date(text)) {
        const Reading<CalendarInstant> d = read_date_time(text);
        if (!d) return reading_error<double>(d.error);
        return {julian_day_of(*d), {}};
    }
    const std::optional<double> jd = read_decimal(text);
    if (!jd) return reading_error<double>(quoted(text) + " is not a Julian day or a date YYYY-MM-DD[Thh:mm[:ss]]");
    if (*jd < first_shown_jd || *jd >= end_of_shown_jd)
        return reading_error<double>("a Julian day must be within 0 .. 5373484.5 (AD 10000 January 1, excluded)");
    return {*jd, {}};
}

// Names match in either case and with an optional ".0", so "j2000.0" gives J2000. When DATE is not
// allowed it falls through to the number reader and fails with a message that does not offer it.
// For DATE the Julian day is 0.0 and has no meaning; callers must look at the chart-date flag
// first.
Reading<EpochChoice> read_epoch(std::string_view text, bool date_allowed) {
    const std::string name = upper(trim(text));
    struct Named {
        std::string_view name;
        double jd;
    };
    constexpr Named named[] = {{"J2000", astro::jd_j2000}, {"B1950", astro::jd_b1950}, {"B1900", astro::jd_b1900}};
    for (const Named& n : named)
        if (name == n.name || name == std::string(n.name) + ".0") return {EpochChoice{false, n.jd, std::string(n.name)}, {}};
    if (date_allowed && name == "DATE") return {EpochChoice{true, 0.0, "DATE"}, {}};
    const std::optional<double> jd = read_decimal(text);
    const std::string forms = date_allowed ? "J2000, B1950, B1900, DATE (the chart's date) or a Julian day"
                                           : "J2000, B1950, B1900 or a Julian day";
    if (!jd) return reading_error<EpochChoice>(quoted(text) + " is not an epoch: give " + forms);
    if (*jd < astro::min_user_epoch_jd || *jd > astro::max_user_epoch_jd)
        return reading_error<EpochChoice>("a Julian day epoch must be within 1 .. 9999999 (got " + std::string(text) + ")");
    return {EpochChoice{false, *jd, std::string(trim(text))}, {}};
}

// Exact comparison works because the name J2000 yields this same constant. Proper motion forces
// the calculation even for J2000.
bool epoch_needs_precession(bool of_chart_date, double epoch_jd, bool proper_motion) {
    return of_chart_date || epoch_jd != astro::jd_j2000 || proper_motion;
}

std::optional<double> clock_julian_day_ut(const ClockSource& clock) {
    const std::optional<pm::DateTime> now = clock();
    if (!now) return std::nullopt;
    const double local_jd = astro::julian_day_from_date(now->year, now->month, now->day, now->hours, now->minutes,
                                                        now->seconds + now->hundredths / 100.0);
    // The zone counts minutes west of UT, so it is added: at 13:00 one hour east it is -60, giving
    // 12:00 UT. Adding it to the Julian day also carries over midnight, month and year ends.
    return local_jd + now->timezone_minutes / 1440.0;
}

astro::DateTime displayed_date_time(double jd, int second_decimals) {
    const double scale = std::pow(10.0, second_decimals);  // units shown per second
    astro::DateTime d = astro::date_from_julian_day(jd + 0.5 / scale / 86400.0);
    d.second = std::floor(d.second * scale) / scale;
    return d;
}

// Expects seconds already cut by displayed_date_time; 59.96 with one decimal would print as 60.0.
// The width counts two digits, the point and the decimals, so 5.3 prints as "05.3". The year's
// sign is written apart to keep four digits: -44 gives "-0044".
std::string date_time_text(const astro::DateTime& d, int second_decimals) {
    char buf[96];
    const int width = second_decimals > 0 ? 3 + second_decimals : 2;
    std::snprintf(buf, sizeof buf, "%s%04.0f-%02.0f-%02.0f %02.0f:%02.0f:%0*.*f", d.year < 0 ? "-" : "",
                  std::fabs(d.year), d.month, d.day, d.hour, d.minute, width, second_decimals, d.second);
    return buf;
}

// The sign comes from the rounded minutes, so -0.4 prints "UT+00:00". Hours and minutes are split
// from the magnitude, as -90 % 60 would be -30; -90 prints "UT-01:30".
std::string time_lag_text(double lag_minutes) {
    const long minutes = std::lround(lag_minutes);
    const long magnitude = minutes < 0 ? -minutes : minutes;
    char buf[32];
    std::snprintf(buf, sizeof buf, "UT%c%02ld:%02ld", minutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    return buf;
}

// Returns the reason why `path` cannot be written, or nothing when no obstacle is found. It
// neither creates nor opens the file, so the later open can still fail. The path "-" is accepted
// without a check.
std::optional<std::string> output_file_problem(const std::string& path) {
    if (path == "-") return std::nullopt;
    if (path.empty()) return std::string("no file name");
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return std::string(std::strerror(EISDIR));
        if (::access(path.c_str(), W_OK) != 0) return std::string(std::strerror(errno));
        return std::nullopt;
    }
    // Only a missing file goes on to the folder check; other stat failures are reported as they
    // are. Creating a file needs write and search permission on its folder, and a folder that does
    // not exist fails there. A bare name such as "out.txt" has no parent, so the current folder is
    // tested.
    if (errno != ENOENT) return std::string(std::strerror(errno));
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return std::string(std::strerror(errno));
    return std::nullopt;
}

}  // namespace vespra::shell
