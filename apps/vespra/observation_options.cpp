/*
 * Turns command-line options into a computed observation in the program state. Arguments are
 * collected one at a time into an ObservationOptions, which must pass the contradiction check
 * before the place and instant are chosen, because the later steps rely on it. Profile settings
 * are loaded before the observation is set up, so that the options override them. The setup writes
 * texts into the state, checks them, and only then parses and computes. Bad option text throws
 * UsageError, a missing city list or clock throws std::runtime_error, and an invalid date, time or
 * place returns false.
 */
#include "observation_options.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "catalog/city_file.h"
#include "pm/dos/date_time.h"
#include "pm/prf/profile.h"
#include "shell/observation.h"
#include "shell/setting_names.h"
#include "shell/settings_record.h"
#include "shell/typed_values.h"

namespace vespra::app {

using shell::ProgramState;

// UsageError does not derive from std::exception, so a handler for std::runtime_error cannot catch
// it and turn exit status 2 into 1.
void usage_error(std::string text) { throw UsageError{std::move(text)}; }

const char* const observation_options_help = R"(Instant (default: tonight, 22:00 local time, or now when it is already night):
  --date YYYY-MM-DD          local civil date (year -4713..9999, not 0; 1 BC is -1)
  --time hh:mm[:ss]          local civil time (default 22:00:00 with --date)
  --now                      the system clock's date and time
  --ut                       date and time are Universal Time; excludes --dst
  --dst MINUTES              daylight-saving shift 0..120 (default from the profile)

Place (default: the selected city of VESPRA.CTY):
  --city NAME|N              a city of VESPRA.CTY by name or by number (1 = first)
  --lat D:M --lon D:M --lag H:M
                             latitude (+ north), longitude (+ east), time lag from UT
                             (+ east) of a place not in the list; all three together
  --place NAME               name of that place (default "Observer")

Files:
  --data DIR                 working directory searched before the shipped data
  --profile FILE             the profile to read (default VESPRA.INI of the search)
  --no-profile               do not read a profile: every setting at its default
)";

// On an unknown argument i is left unchanged, so the caller can try the same argument against its
// own options.
bool take_observation_option(int argc, char** argv, int& i, ObservationOptions& o) {
    const std::string_view a = argv[i];
    // Advances the caller's index through the reference, so the caller's loop steps over the
    // value. The next argument is taken whatever it looks like, which lets negative values such as
    // `--lat -33:52` through.
    auto value = [&]() -> std::string {
        if (i + 1 >= argc) usage_error(std::string(a) + " needs a value");
        return argv[++i];
    };
    if (a == "--date") {
        o.date = value();
    } else if (a == "--time") {
        o.time = value();
    } else if (a == "--now") {
        o.now = true;
    } else if (a == "--ut") {
        o.ut = true;
    } else if (a == "--dst") {
        o.dst = value();
    } else if (a == "--city") {
        o.city = value();
    } else if (a == "--lat") {
        o.lat = value();
    } else if (a == "--lon") {
        o.lon = value();
    } else if (a == "--lag") {
        o.lag = value();
    } else if (a == "--place") {
        o.place = value();
    } else if (a == "--data") {
        o.data_dir = value();
    } else if (a == "--profile") {
        o.profile = value();
    } else if (a == "--no-profile") {
        o.no_profile = true;
    } else {
        return false;
    }
    return true;
}

void check_observation_options(const ObservationOptions& o) {
    if (o.ut && o.dst) usage_error("--ut excludes --dst (Universal Time has no daylight saving)");
    // Only none or all three parts are accepted. select_place tests lat alone and then
    // dereferences lon and lag, so it depends on this check having run.
    const int place_parts = (o.lat ? 1 : 0) + (o.lon ? 1 : 0) + (o.lag ? 1 : 0);
    if (place_parts != 0 && place_parts != 3) usage_error("--lat, --lon and --lag go together");
    if (place_parts == 3 && o.city) usage_error("give either --city or --lat/--lon/--lag");
    if (o.now && (o.date || o.time)) usage_error("--now excludes --date and --time");
    // select_instant reads the time only when a date is given; without this error a lone --time
    // would be silently ignored.
    if (o.time && !o.date) usage_error("--time needs --date");
}

void load_profile_settings(ProgramState& s, const ObservationOptions& o, const pm::FileSearch& search,
                           pm::MessageBoxes& boxes) {
    if (!o.no_profile) {
        std::optional<std::filesystem::path> path;
        // A profile named on the command line must exist. One looked up by the search may be
        // absent, and then the settings already in the state stay as they are.
        if (o.profile) {
            path = *o.profile;
            if (!std::filesystem::exists(*path)) usage_error("--profile: no file '" + *o.profile + "'");
        } else {
            path = search.find("VESPRA.INI");
        }
        if (path) shell::load_settings(s, pm::Profile::open(*path), boxes);
    }
    // Runs with or without a profile, so the start-up rules also apply to default settings.
    shell::apply_settings_startup_rules(s);
}

void select_place(ProgramState& s, const ObservationOptions& o, const pm::FileSearch& search, pm::MessageBoxes& boxes) {
    // A place given by coordinates needs no city file, so this path works even when VESPRA.CTY is
    // absent.
    if (o.lat) {
        s.latitude_text = *o.lat;
        s.longitude_text = *o.lon;
        s.time_lag_text = *o.lag;
        s.city_name = o.place;
        return;
    }
    const catalog::CityList list = catalog::read_city_file(search, boxes);
    if (!list.opened || list.entries.empty()) throw std::runtime_error("no city list");
    s.city_count = static_cast<std::int32_t>(list.entries.size());
    // The state's list has a fixed capacity, so the copy stops at whichever of the two sizes is
    // reached first.
    for (std::size_t i = 0; i < list.entries.size() && i < s.city_list.size(); ++i) s.city_list[i] = list.entries[i];
    // The index kept in the state may come from a profile written for a longer list; one past the
    // end falls back to the first city.
    std::size_t index = s.city_index < list.entries.size() ? s.city_index : 0;
    if (o.city) {
        // A number is tried before a name. Users count from 1 and the list from 0, so `--city 1`
        // gives index 0, while 0 or a number above the list size is a usage error.
        if (const std::optional<int> n = shell::read_whole(*o.city)) {
            if (*n < 1 || static_cast<std::size_t>(*n) > list.entries.size())
                usage_error("--city: number from 1 to " + std::to_string(list.entries.size()));
            index = static_cast<std::size_t>(*n - 1);
        } else {
            const std::optional<std::size_t> found = catalog::find_city(list, *o.city);
            if (!found) {
                std::string text = "--city: '" + *o.city + "' is not in VESPRA.CTY";
                // Up to three similar names are added to the error, the first after "; nearest: "
                // and the others after commas.
                const std::vector<std::string> near = catalog::nearest_city_names(list, *o.city, 3);
                for (std::size_t i = 0; i < near.size(); ++i) text += (i == 0 ? "; nearest: " : ", ") + near[i];
                usage_error(text);
            }
            index = *found;
        }
    }
    // The index is stored along with the texts, so the state's selected city matches the place
    // being used.
    s.city_index = static_cast<std::uint16_t>(index);
    const catalog::CityFields fields = catalog::select_city(list.entries[index]);
    s.city_name = fields.city_name;
    s.time_lag_text = fields.time_lag_text;
    s.longitude_text = fields.longitude_text;
    s.latitude_text = fields.latitude_text;
}

void set_date_time_texts(ProgramState& s, int year, int month, int day, int hour, int minute, int second) {
    s.year_text = std::to_string(year);
    s.month_text = std::to_string(month);
    s.day_text = std::to_string(day);
    s.hour_text = std::to_string(hour);
    s.minute_text = std::to_string(minute);
    s.second_text = std::to_string(second);
}

void select_instant(ProgramState& s, const ObservationOptions& o, pm::MessageBoxes& boxes) {
    if (o.date) {
        // YYYY-MM-DD with an optional leading minus on the year.
        const std::string& d = *o.date;
        // The search for the first separator skips a leading minus. For "-0044-03-15" m1 is 5 and
        // m2 is 8, giving year "-0044", month "03" and day "15".
        const std::size_t m1 = d.find('-', !d.empty() && d[0] == '-' ? 1 : 0);
        // A missing first separator is passed on as npos; adding 1 to it would wrap to 0 and
        // restart the search at the beginning.
        const std::size_t m2 = m1 == std::string::npos ? m1 : d.find('-', m1 + 1);
        if (m2 == std::string::npos) usage_error("--date: YYYY-MM-DD");
        // Only the split is tested here. Whether the pieces are numbers in range is left to
        // check_date_and_time_fields in set_up_observation.
        s.year_text = d.substr(0, m1);
        s.month_text = d.substr(m1 + 1, m2 - m1 - 1);
        s.day_text = d.substr(m2 + 1);
        std::string t = o.time.value_or("22:00:00");
        std::vector<std::string> parts;
        std::size_t start = 0;
        // Each colon closes one piece, and the push_back after the loop adds the last. "21:30"
        // gives {"21", "30"} and seconds "0"; a text without a colon gives one piece and is
        // rejected.
        for (std::size_t c; (c = t.find(':', start)) != std::string::npos; start = c + 1) parts.push_back(t.substr(start, c - start));
        parts.push_back(t.substr(start));
        if (parts.size() < 2 || parts.size() > 3) usage_error("--time: hh:mm[:ss]");
        s.hour_text = parts[0];
        s.minute_text = parts[1];
        s.second_text = parts.size() == 3 ? parts[2] : "0";
        return;
    }
    const std::optional<pm::DateTime> clock = pm::query_date_time();
    if (!clock) {
        boxes.show_message(0, shell::msg_no_clock, pm::MB_MOVEABLE_OK, true);
        throw std::runtime_error("no clock");
    }
    // From 22:00 to 05:59 the clock's own time is kept, so 02:30 stays 02:30. At 15:40 the result
    // is 22:00:00 on the same date, unless --now asks for the clock's time.
    if (o.now || clock->hours >= 22 || clock->hours < 6) {
        set_date_time_texts(s, clock->year, clock->month, clock->day, clock->hours, clock->minutes, clock->seconds);
    } else {
        set_date_time_texts(s, clock->year, clock->month, clock->day, 22, 0, 0);
    }
}

bool set_up_observation(ProgramState& s, const ObservationOptions& o, const pm::FileSearch& search,
                        pm::MessageBoxes& boxes, shell::ObservationTexts* texts) {
    // Replaces the shift from the profile. --ut then sets it to zero, and
    // check_observation_options has already ruled out both being given.
    if (o.dst) s.dst_text = *o.dst;
    if (o.ut) s.dst_text = "0";
    select_place(s, o, search, boxes);
    // Must follow select_place, which writes the place's own time lag into the same field.
    if (o.ut) s.time_lag_text = "0:00";
    select_instant(s, o, boxes);
    // Has to come before the atoi calls below, which report no errors and would turn a text that
    // is not a number into 0.
    if (!shell::check_date_and_time_fields(s, boxes, 0)) return false;
    // The texts as the clock reader writes them ("%d": no leading zeros).
    set_date_time_texts(s, std::atoi(s.year_text.c_str()), std::atoi(s.month_text.c_str()),
                        std::atoi(s.day_text.c_str()), std::atoi(s.hour_text.c_str()),
                        std::atoi(s.minute_text.c_str()), std::atoi(s.second_text.c_str()));
    shell::parse_observation_texts(s);
    // On failure the state keeps the texts already written, but observation_valid is not set here;
    // it becomes true only after both checks pass.
    if (!shell::validate_and_compute(s, boxes, 0)) return false;
    const shell::ObservationTexts composed = shell::compose_observation_texts(s);
    if (texts != nullptr) *texts = composed;
    if (o.ut) s.chart_title += " UT";
    s.lock_date_time = true;  // the instant is the one just set, not the clock's again
    s.observation_valid = true;
    return true;
}

void apply_epoch_option(ProgramState& s, std::string_view text) {
    const shell::Reading<shell::EpochChoice> epoch = shell::read_epoch(text);
    if (!epoch) usage_error("--epoch: " + epoch.error);
    s.epoch_is_chart_date = epoch->of_chart_date;
    s.epoch_name = epoch->name;
    // For the chart date's own equinox epoch_jd keeps its previous value; the flag tells the two
    // cases apart.
    if (!epoch->of_chart_date) s.epoch_jd = epoch->jd;
    // The result depends on proper_motion as it stands now, so a switch that changes that setting
    // has to be applied before this call.
    s.precess_to_epoch = shell::epoch_needs_precession(s.epoch_is_chart_date, s.epoch_jd, s.proper_motion);
}

void switch_settings(ProgramState& s, std::string_view list, bool on) {
    // Each pass cuts one name off the front. Empty names are skipped, so "a,,b" and a trailing
    // comma are accepted. Names take effect from left to right, and those before an unknown one
    // are already switched when the error is thrown.
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        if (name.empty()) continue;
        const shell::FlagSettingName* f = shell::find_flag_setting(name);
        if (!f) usage_error("unknown setting '" + std::string(name) + "' (see --help)");
        // The table entry holds a pointer to member, so one assignment serves every flag setting.
        s.*f->member = on;
    }
}

}  // namespace vespra::app
