/*
 * Runs the modal dialog in which the observation's date, time and place are entered, working on
 * the shared program state. Opening it fills the fields from the clock or the state, check boxes
 * and city list act at once, and the apply and replot buttons push the fields through the checks,
 * the parsing and the computation. Check-box and city changes reach the state immediately and
 * survive a dismissal, while typed dates and times stay in the dialog until their checks pass.
 */
#include "shell/observation_dialog.h"

#include <cstdio>

#include "catalog/city_file.h"
#include "resources/dialog_observation.h"
#include "resources/string_table.h"
#include "shell/command_registry.h"
#include "shell/desktop_startup.h"

namespace vespra::shell {
namespace {

constexpr std::string_view earth_photo = "EARTH.BMP";

// The list text of a city entry: its first characters, without the line end.
std::string list_text(std::string_view entry) {
    const std::size_t end = entry.find_first_of("\r\n");
    if (end != std::string_view::npos) entry = entry.substr(0, end);
    return std::string(entry.substr(0, city_list_chars));
}

// An id without a string gives an empty text, so callers never have to deal with a null pointer.
const char* string_of(int id) {
    const char* text = resources::load_string(id);
    return text != nullptr ? text : "";
}

}  // namespace

// The state is the master and the boxes only mirror it, so code that changes one of these settings
// has to call this afterwards. The interval can be edited only while auto-refresh is on.
void ObservationDialog::sync_checks(pm::Dialog& d) {
    d.set_check(item_lock, c_.state.lock_date_time);
    d.set_check(item_title_time, c_.state.title_shows_time);
    d.set_check(item_auto_refresh, c_.state.auto_refresh);
    d.enable_item(field_refresh_interval, c_.state.auto_refresh);
}

// The clock's date and time into the fields, as the clock reader writes them ("%d").
void ObservationDialog::put_clock(pm::Dialog& d) {
    // Only the dialog's fields are filled; the date and time texts of the state change later, in
    // apply. If the clock fails, the fields keep what they show.
    const std::optional<pm::DateTime> now = c_.clock ? c_.clock() : std::nullopt;
    if (!now) {
        c_.services.messages.show_message(d.window_id(), msg_no_clock, pm::MB_MOVEABLE_OK, true);
        c_.state.clock_valid = false;
        return;
    }
    c_.state.clock_valid = true;
    d.set_item_text(field_year, std::to_string(now->year));
    d.set_item_text(field_month, std::to_string(now->month));
    d.set_item_text(field_day, std::to_string(now->day));
    d.set_item_text(field_hour, std::to_string(now->hours));
    d.set_item_text(field_minute, std::to_string(now->minutes));
    d.set_item_text(field_second, std::to_string(now->seconds));
}

// Whatever has been typed into the three place fields is overwritten with the state's texts.
void ObservationDialog::put_place(pm::Dialog& d) {
    d.set_item_text(field_time_lag, c_.state.time_lag_text);
    d.set_item_text(field_longitude, c_.state.longitude_text);
    d.set_item_text(field_latitude, c_.state.latitude_text);
}

void ObservationDialog::init(pm::Dialog& d) {
    ProgramState& s = c_.state;
    // The photo button only when the Earth's photo exists and can be shown.
    d.show_item(item_photo, static_cast<bool>(c_.show_photo) && c_.files.find(earth_photo).has_value());
    sync_checks(d);

    // Date and time: the clock unless the date is locked (the first opening always).
    const bool first_opening = !c_.window.observation_dialog_opened;
    // Set only after first_opening has taken the old value; the other way round, a locked date
    // would keep the clock out at the first opening too.
    c_.window.observation_dialog_opened = true;
    if (!s.lock_date_time || first_opening) {
        put_clock(d);
    } else {
        d.set_item_text(field_year, s.year_text.view());
        d.set_item_text(field_month, s.month_text.view());
        d.set_item_text(field_day, s.day_text.view());
        d.set_item_text(field_hour, s.hour_text.view());
        d.set_item_text(field_minute, s.minute_text.view());
        d.set_item_text(field_second, s.second_text.view());
    }
    d.set_item_text(field_dst, s.dst_text.view());
    d.set_item_text(field_refresh_interval, s.auto_refresh_text.view());

    // The cities, read again when asked to (then the first city is selected).
    if (s.city_count == 0 || s.reload_city_list) {
        // Only a requested reload goes back to the first city. A list that is merely still empty
        // is loaded with the stored index kept.
        if (s.reload_city_list) s.city_index = 0;
        load_city_list(s, c_.files, c_.services.messages);
    }
    // Row numbers serve as indices into city_list in control and apply, so the rows must have the
    // same order as that array.
    d.list_clear(item_city_list);
    for (int i = 0; i < s.city_count; ++i)
        d.list_insert(item_city_list, list_text(s.city_list[static_cast<std::size_t>(i)].view()));
    // An index beyond the list selects the first row, but the stored index is not corrected here.
    if (s.city_count > 0) d.list_select(item_city_list, s.city_index < s.city_count ? s.city_index : 0);
    // Until an observation has been accepted, the place fields are not filled from the state.
    if (s.observation_valid) {
        put_place(d);
        if (s.city_index < s.city_count)
            s.city_name = catalog::select_city(s.city_list[s.city_index].view()).city_name;
    }

    // Five characters are just enough for the earliest year, "-4713"; three further down hold the
    // largest daylight saving, "120".
    d.set_text_limit(field_year, 5);
    for (int id : {field_month, field_day, field_hour, field_minute, field_second, field_refresh_interval})
        d.set_text_limit(id, 2);
    d.set_text_limit(field_dst, 3);
    d.set_focus(field_year);
}

void ObservationDialog::control(pm::Dialog& d, int id, pm::ControlEvent event) {
    ProgramState& s = c_.state;
    if (event == pm::ControlEvent::clicked) {
        if (id == item_lock) {
            if (s.lock_date_time) {
                // Unlocking replaces the date and time in the fields with the clock's at once;
                // locking leaves them as they are.
                s.lock_date_time = false;
                put_clock(d);
            } else {
                s.lock_date_time = true;
            }
        } else if (id == item_title_time) {
            s.title_shows_time = !s.title_shows_time;
        } else if (id == item_auto_refresh) {
            if (!s.auto_refresh) {
                s.auto_refresh = true;
                // The two messages only inform: auto-refresh stays on, and the zoom and simulation
                // settings are not touched.
                if (s.zoom_auto_start || s.zoom_demo_mode)
                    c_.services.messages.show_message(d.window_id(), msg_refresh_vs_zoom, pm::MB_MOVEABLE_OK, true);
                if (s.simulation_on)
                    c_.services.messages.show_message(d.window_id(), msg_refresh_vs_simulation, pm::MB_MOVEABLE_OK,
                                                      true);
            } else {
                s.auto_refresh = false;
            }
        } else {
            // The push buttons are handled in command, and nothing that the check boxes mirror has
            // changed.
            return;
        }
        sync_checks(d);
        return;
    }
    // Moving through the list changes nothing; a city's place is loaded only when its row is
    // entered.
    if (id == item_city_list && event == pm::ControlEvent::entered) {
        const int selected = d.list_selection(item_city_list);
        if (selected < 0) {
            c_.services.tones.alarm(pm::Tone::note);
            return;
        }
        // The cast is sound only after the test above: a selection of -1 would become index 65535.
        s.city_index = static_cast<std::uint16_t>(selected);
        select_city_entry(s, selected);
        put_place(d);
    }
}

// A refused field: note tone, its message titled with the dialog's title, the focus on it.
void ObservationDialog::refuse(pm::Dialog& d, int message, int field) {
    // Message 0 comes from a question answered No. The user has already seen a box, so only the
    // focus moves.
    if (message != 0) {
        c_.services.tones.alarm(pm::Tone::note);
        c_.services.messages.show_text(d.window_id(), string_of(message), d.title(), pm::MB_FIELD_REFUSED);
    }
    d.set_focus(field);
}

// Returns true only when every step has succeeded. A refusal does not undo the earlier steps: the
// city taken in step 1 stays in the state even if the date is then refused.
bool ObservationDialog::apply(pm::Dialog& d) {
    ProgramState& s = c_.state;
    // 1. The city.
    const int selected = d.list_selection(item_city_list);
    // A missing selection only sounds the tone; the remaining steps go on with the place fields as
    // they stand.
    if (selected < 0) {
        c_.services.tones.alarm(pm::Tone::note);
    } else {
        s.city_index = static_cast<std::uint16_t>(selected);
        select_city_entry(s, selected);
        put_place(d);
    }
    // 2. The ranges of the fields and the date.
    const ObservationFieldTexts fields{d.item_text(field_year),   d.item_text(field_month),
                                       d.item_text(field_day),    d.item_text(field_hour),
                                       d.item_text(field_minute), d.item_text(field_second),
                                       d.item_text(field_dst),    d.item_text(field_refresh_interval),
                                       s.auto_refresh};
    const std::optional<RefusedField> refused = find_refused_field(fields, [&](int question) {
        c_.services.tones.alarm(pm::Tone::note);
        const int answer = c_.services.messages.show_text(d.window_id(), string_of(question), d.title(),
                                                          pm::MB_QUESTION_YESNOCANCEL);
        // The day gets the focus whatever the answer; a field refused later takes it over in
        // refuse.
        d.set_focus(field_day);
        return answer;
    });
    if (refused) {
        refuse(d, refused->message, refused->field);
        return false;
    }
    // 3. The fields into the texts (in their buffer sizes).
    s.year_text = fields.year;
    s.month_text = fields.month;
    s.day_text = fields.day;
    s.hour_text = fields.hour;
    s.minute_text = fields.minute;
    s.second_text = fields.second;
    s.dst_text = fields.dst;
    s.auto_refresh_text = fields.refresh_interval;
    // The cuts leave room for the longest values in range: "-12:00" fills all 6 characters,
    // "-180:00" takes 7 of 8 and "-90:00" 6 of 7.
    s.time_lag_text = d.item_text(field_time_lag).substr(0, 6);
    s.longitude_text = d.item_text(field_longitude).substr(0, 8);
    s.latitude_text = d.item_text(field_latitude).substr(0, 7);
    // 4. The numbers.
    parse_observation_texts(s);
    int focus = 0;
    // The message has already been shown by the call. The new date texts remain in the state, but
    // title, menu and the flags below are not updated.
    if (!validate_and_compute(s, c_.services.messages, d.window_id(), &focus)) {
        if (focus != 0) d.set_focus(focus);
        return false;
    }
    // 5. The texts, the title, the menu.
    compose_observation_texts(s);
    // Needs the title that compose_observation_texts has just rebuilt; the texts it returns are
    // not used here.
    c_.host.show_title(s.chart_title);
    c_.services.menu.set_check(cmd_observation, true);
    if (s.chart_exists) s.settings_changed = true;
    s.time_refreshed = true;
    s.observation_valid = true;
    return true;
}

void ObservationDialog::command(pm::Dialog& d, int id) {
    switch (id) {
        case item_replot:
            // After a refusal the dialog stays open with the focus on the field concerned, and no
            // plot is requested.
            if (apply(d)) {
                c_.services.commands.post_command(c_.state.plot_command);
                d.dismiss(item_replot);
            }
            return;
        case item_apply:
            // The result is ignored because the dialog stays open either way.
            apply(d);
            return;
        case item_dismiss:
            // Without an accepted observation no city name may remain. The name is kept when an
            // earlier observation is still in force.
            if (!c_.state.observation_valid) c_.state.city_name.clear();
            d.dismiss(item_dismiss);
            return;
        case item_help:
            if (!c_.services.help.show_panel(dlg_observation)) c_.services.tones.alarm(pm::Tone::error);
            return;
        case item_photo:
            if (c_.show_photo) {
                // The file is looked up again, since it may have disappeared after init decided to
                // show the button; then nothing happens.
                if (const auto path = c_.files.find(earth_photo)) c_.show_photo(*path, "Earth");
            }
            return;
        default:
            return;
    }
}

void run_observation_dialog(DesktopContext& c) {
    ObservationDialog logic(c);
    const int result = c.services.dialogs.run_modal(resources::observation_dialog(), logic, c.services.main_window);
    // Only a failed creation needs handling; for the other results command has already done the
    // work before dismissing.
    if (result == pm::DID_ERROR) {
        c.services.tones.alarm(pm::Tone::error);
        c.services.messages.show_text(c.services.main_window, "PMERR_RESOURCE_NOT_FOUND", "Dialog Box creation error.",
                                      pm::MB_MOVEABLE | pm::MB_ICONHAND);
    }
}

void register_observation_commands(CommandRegistry& r) {
    // Refused during plotting, because the dialog rewrites the instant and place in the shared
    // state.
    r.add(cmd_observation, WhilePlotting::refused, [](DesktopContext& c, int) { run_observation_dialog(c); });
}

}  // namespace vespra::shell
