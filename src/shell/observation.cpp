/*
 * Turns date, time and place texts into the numbers a chart is computed from, and those numbers
 * back into descriptive texts. The steps share the program state and depend on their order: the
 * clock may fill the texts, parsing turns them into the obs_ numbers, validation checks the place
 * and derives the chart instant, and composing reads that instant and the longitude. The range
 * checks of the date and time fields stand apart from this path: they work on the texts alone,
 * change no state, and have to be called before parsing by whoever accepts typed input.
 */
#include "shell/observation.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "astro/calendar.h"
#include "astro/constants.h"
#include "astro/julian_day.h"
#include "astro/numeric.h"
#include "astro/sidereal_time.h"
#include "catalog/city_file.h"

namespace vespra::shell {

namespace {

// The empty entry 0 lets the usual numbers, counted from 1, index the table directly.
constexpr std::array<std::string_view, 13> month_names = {
    "",     "January", "February", "March",     "April",   "May",      "June",
    "July", "August",  "September", "October", "November", "December"};
constexpr std::array<std::string_view, 8> weekday_names = {
    "", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

constexpr int msg_year_range = 201;
constexpr int msg_month_range = 202;
constexpr int msg_day_range = 203;
constexpr int msg_hour_range = 204;
constexpr int msg_minute_range = 205;
constexpr int msg_second_range = 206;
constexpr int msg_dst_range = 199;
constexpr int msg_refresh_interval_range = 198;
constexpr int msg_julius_caesar = 2204;
constexpr int msg_month_length = 2205;
constexpr int msg_gregorian_reform = 2207;

// A whole number with an optional sign, blanks allowed around it; nothing otherwise.
std::optional<int> whole_number(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    // std::from_chars accepts a minus but no plus, so the plus is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12a" and "1.5" are refused, as is a value too large
    // for an int.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Decimal conversion as the C library does it: leading number, 0 when there is none.
double decimal_of(std::string_view text) { return std::atof(std::string(text).c_str()); }

// An unreadable text counts as out of range, so both cases lead to the same message.
bool in_range(const std::optional<int>& v, int low, int high) { return v && *v >= low && *v <= high; }

// The outcome of one place text against its limit (90 degrees, 180 degrees, 12 hours).
bool place_text_in_range(const catalog::PlaceText& t, int limit) {
    // The limit itself is allowed only with zero minutes: for 90, the texts 89:59 and 90:00 pass
    // and 90:01 fails.
    return t.valid && t.whole <= limit && t.minutes <= 59 && !(t.whole == limit && t.minutes != 0);
}

// Half a turn is 43200 seconds of time, so an angle of pi / 2 gives 21600 and the text "6:00:00".
std::string sexagesimal_time_text(double angle_rad) {
    // Whole seconds of time, rounded; a full day wraps to 0.
    long seconds = static_cast<long>(astro::truncate_to_integer(angle_rad * 43200.0 / astro::pi + 0.5));
    // Rounding can reach a full day: 86399.6 seconds become 86400, which would read "24:00:00"
    // without the remainder.
    seconds %= 86400;
    char text[32];
    std::snprintf(text, sizeof text, "%.0f:%02.0f:%02.0f", static_cast<double>(seconds / 3600),
                  static_cast<double>(seconds / 60 % 60), static_cast<double>(seconds % 60));
    return text;
}

}  // namespace

bool read_clock(ProgramState& state, pm::MessageBoxes& messages, bool format, const ClockSource& clock) {
    // An empty clock function is handled like a clock that fails; calling it would throw.
    const std::optional<pm::DateTime> c = clock ? clock() : std::nullopt;
    if (!c) {
        messages.show_message(0, msg_no_clock, pm::MB_MOVEABLE_OK, true);
        state.clock_valid = false;
        return false;
    }
    state.clock_valid = true;
    if (format) {
        auto text = [](int v) { return std::to_string(v); };
        state.year_text = text(c->year);
        state.month_text = text(c->month);
        state.day_text = text(c->day);
        state.hour_text = text(c->hours);
        state.minute_text = text(c->minutes);
        state.second_text = text(c->seconds);
    }
    return true;
}

void parse_observation_texts(ProgramState& state) {
    // The conversion cannot fail: a text without a number gives 0 and decimals are kept. Refusing
    // bad input is the task of find_refused_field.
    state.obs_year = decimal_of(state.year_text.view());
    state.obs_month = decimal_of(state.month_text.view());
    state.obs_day = decimal_of(state.day_text.view());
    state.obs_hour = decimal_of(state.hour_text.view());
    state.obs_minute = decimal_of(state.minute_text.view());
    state.obs_second = decimal_of(state.second_text.view());
    const int minutes = std::atoi(state.auto_refresh_text.c_str());
    // Negative values are set to 0 before the narrowing to 16 bits, where -1 would turn into 65535
    // minutes.
    state.auto_refresh_minutes = static_cast<std::uint16_t>(minutes < 0 ? 0 : minutes);
}

long auto_refresh_period_ms(const ProgramState& state) { return state.auto_refresh_minutes * 60000L; }

bool validate_and_compute(ProgramState& state, pm::MessageBoxes& messages, pm::WindowId owner,
                          int* focus_field) {
    const catalog::PlaceText longitude = catalog::parse_place_text(state.longitude_text);
    const catalog::PlaceText latitude = catalog::parse_place_text(state.latitude_text);
    const catalog::PlaceText time_lag = catalog::parse_place_text(state.time_lag_text);
    // Set before the place checks, so daylight saving takes its new value even when the place is
    // refused.
    state.dst_minutes = decimal_of(state.dst_text.view());

    // The checks in this order; a later failure replaces an earlier one.
    int message = 0;
    // Message and field are replaced together. With latitude and time lag both out of range, 207
    // is shown and the focus goes to field 1033.
    int field = 0;
    if (!place_text_in_range(latitude, 90)) message = msg_latitude_range, field = field_latitude;
    if (!place_text_in_range(longitude, 180)) message = msg_longitude_range, field = field_longitude;
    if (!place_text_in_range(time_lag, 12)) message = msg_time_lag_range, field = field_time_lag;
    // Returning here, before the assignments below, keeps the previous coordinates, time lag and
    // chart instant.
    if (message != 0) {
        messages.show_message(owner, message, pm::MB_MOVEABLE_OK, true);
        if (focus_field != nullptr) *focus_field = field;
        return false;
    }

    state.observer_longitude = longitude.value() * astro::degrees_to_radians;
    state.observer_latitude = latitude.value() * astro::degrees_to_radians;
    // The lag is given in hours and kept in days: 6 hours become 0.25.
    state.time_lag_days = time_lag.value() / 24.0;
    const double local_jd = astro::julian_day_from_date(state.obs_year, state.obs_month, state.obs_day,
                                                        state.obs_hour, state.obs_minute, state.obs_second);
    state.chart_jd = astro::chart_jd_from_local_jd(local_jd, state.time_lag_days, state.dst_minutes);
    // The weekday comes from the local date, not from chart_jd, so it belongs to the date as typed
    // even where time lag and daylight saving move the instant to another day.
    state.obs_weekday = astro::day_of_week(local_jd);
    // Must follow the assignment of chart_jd, or the epoch would lag one observation behind.
    if (state.epoch_is_chart_date) state.epoch_jd = state.chart_jd;
    return true;
}

std::string_view month_name(int month) {
    return month >= 1 && month <= 12 ? month_names[static_cast<std::size_t>(month)] : "";
}

std::string_view weekday_name(int weekday) {
    return weekday >= 1 && weekday <= 7 ? weekday_names[static_cast<std::size_t>(weekday)] : "";
}

// Besides returning the texts it rewrites chart_title in the state; refresh_observation_time calls
// it for that effect alone.
ObservationTexts compose_observation_texts(ProgramState& state) {
    ObservationTexts out;
    char jd_text[48];
    std::snprintf(jd_text, sizeof jd_text, "%13.4f", state.chart_jd);
    out.julian_day_text = jd_text;
    const double gst_rad = astro::greenwich_sidereal_time(state.chart_jd) * astro::hours_to_radians;
    out.greenwich_sidereal_text = sexagesimal_time_text(gst_rad);
    // East longitude is positive and adds to the Greenwich time. The sum can pass a full turn: 23
    // hours at 30 degrees east, 2 hours more, has to read 1:00:00.
    out.local_sidereal_text = sexagesimal_time_text(astro::normalize_radians(gst_rad + state.observer_longitude));

    // The month name comes from the parsed number, while day, year and time below are copied as
    // text. The texts must therefore have been parsed before, or the title mixes two dates.
    const std::string_view month = month_name(static_cast<int>(state.obs_month));
    const std::string_view weekday = weekday_name(state.obs_weekday);
    std::string title = state.city_name;
    title += ": ";
    title += weekday;
    title += " ";
    title += state.day_text.view();
    title += " ";
    title += month;
    title += " ";
    title += state.year_text.view();
    title += ", ";
    title += state.hour_text.view();
    title += ":";
    title += state.minute_text.view();
    title += ":";
    title += state.second_text.view();
    title += " Hours";
    state.chart_title = title;
    return out;
}

std::optional<RefusedField> find_refused_field(const ObservationFieldTexts& f,
                                               const std::function<int(int)>& ask) {
    const std::optional<int> year = whole_number(f.year);
    // The year is dereferenced only once in_range has confirmed a value. Year 0 lies inside the
    // range but does not exist in historical counting, so it is refused separately.
    if (!in_range(year, -4713, 9999) || *year == 0) return RefusedField{msg_year_range, field_year};
    const std::optional<int> month = whole_number(f.month);
    if (!in_range(month, 1, 12)) return RefusedField{msg_month_range, field_month};
    const std::optional<int> day = whole_number(f.day);
    if (!in_range(day, 1, 31)) return RefusedField{msg_day_range, field_day};

    // The date itself: month lengths with the leap years of the calendar in force.
    if (*day > astro::days_in_month(*year, *month)) return RefusedField{msg_month_length, field_day};
    bool accepted = true;
    bool ask_gregorian = true;
    // Any day above the month's length has been refused already, so this can only be February 29
    // of a leap year, 45 BC or earlier.
    if (*year < -44 && *month == 2 && *day > 28) {
        const int answer = ask(msg_julius_caesar);
        if (answer == MBID_NO) accepted = false;
        if (answer == MBID_YES) ask_gregorian = false;
    }
    // In the Gregorian reform October 4, 1582 was followed by October 15; the ten days between are
    // the ones asked about. Only No refuses the date, Cancel lets it pass.
    if (accepted && ask_gregorian && *year == 1582 && *month == 10 && *day >= 5 && *day <= 14) {
        if (ask(msg_gregorian_reform) == MBID_NO) accepted = false;
    }
    if (!accepted) return RefusedField{0, field_day};

    if (!in_range(whole_number(f.hour), 0, 23)) return RefusedField{msg_hour_range, field_hour};
    if (!in_range(whole_number(f.minute), 0, 59)) return RefusedField{msg_minute_range, field_minute};
    if (!in_range(whole_number(f.second), 0, 59)) return RefusedField{msg_second_range, field_second};
    if (!in_range(whole_number(f.dst), 0, 120)) return RefusedField{msg_dst_range, field_dst};
    if (f.auto_refresh && !in_range(whole_number(f.refresh_interval), 0, 60))
        return RefusedField{msg_refresh_interval_range, field_refresh_interval};
    return std::nullopt;
}

bool check_date_and_time_fields(const ProgramState& state, pm::MessageBoxes& messages, pm::WindowId owner) {
    // The members are filled by position, so this order must match the declaration of
    // ObservationFieldTexts.
    const ObservationFieldTexts fields{std::string(state.year_text.view()),   std::string(state.month_text.view()),
                                       std::string(state.day_text.view()),    std::string(state.hour_text.view()),
                                       std::string(state.minute_text.view()), std::string(state.second_text.view()),
                                       std::string(state.dst_text.view()),    std::string(state.auto_refresh_text.view()),
                                       state.auto_refresh};
    const std::optional<RefusedField> refused = find_refused_field(fields, [&](int string_id) {
        return messages.show_message(owner, string_id, pm::MB_QUESTION_YESNOCANCEL, true);
    });
    if (!refused) return true;
    // Message 0 means the user has just answered No to a question, so no second box follows.
    if (refused->message != 0) messages.show_message(owner, refused->message, pm::MB_MOVEABLE_OK, true);
    return false;
}

bool refresh_observation_time(ProgramState& state, pm::MessageBoxes& messages, const ClockSource& clock) {
    // The result is not needed: if the clock fails, the existing texts stay and are parsed again
    // below.
    read_clock(state, messages, true, clock);
    parse_observation_texts(state);
    const bool valid = validate_and_compute(state, messages, 0);
    // Runs for an invalid place too, so the title follows the new clock texts while the place
    // numbers stay as they were.
    compose_observation_texts(state);
    state.time_refreshed = true;
    return valid;
}

}  // namespace vespra::shell
