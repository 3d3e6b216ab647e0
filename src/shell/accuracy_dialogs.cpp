/*
 * Runs two settings dialogs that edit the shared ProgramState, one for the epoch and accuracy of
 * positions, the other for the observer's surroundings. In both, init fills the controls from the
 * state and command handles help, OK and Cancel. The first also changes some flags in the state at
 * each click, so its init saves them for Cancel to put back, while the epoch itself is written
 * only on OK. The second touches the state only on OK, once all its fields have passed their
 * checks.
 */
#include "shell/accuracy_dialogs.h"

#include <array>
#include <string_view>

#include "resources/dialogs_settings.h"

namespace vespra::shell {

namespace {

constexpr int id_apparent = 723;
constexpr int id_proper_motion = 724;
constexpr int id_julian_day_radio = 729;
constexpr int id_julian_day_field = 730;
constexpr int id_chart_date_radio = 728;
// Room for seven digits, the point and four decimals, as in 2451545.1234.
constexpr int julian_day_field_chars = 12;
constexpr double min_epoch_jd = 1.0;
constexpr double max_epoch_jd = 9999999.0;

// One radio button and what choosing it means. The label is also the name kept in the state, by
// which init finds the button again.
struct EpochChoice {
    int id;
    std::string_view label;
    double jd;  // not used for 728 (the chart's date) and 729 (the field)
    bool precess_to_epoch;
    bool epoch_is_chart_date;
};
// J2000 is the only choice that leaves precession off, and DATE the only one that ties the epoch
// to the chart.
constexpr std::array<EpochChoice, 5> epoch_choices = {{
    {725, "J2000", 2451545.0, false, false},
    {726, "B1950", 2433282.42345905, true, false},
    {727, "B1900", 2415020.31352, true, false},
    {id_chart_date_radio, "DATE", 0.0, true, true},
    {id_julian_day_radio, "", 0.0, true, false},
}};

constexpr int id_height = 745;
constexpr int id_temperature = 744;
constexpr int id_pressure = 743;

}  // namespace

PositionalAccuracyDialog::PositionalAccuracyDialog(ProgramState& state, pm::WindowServices& services)
    : SettingsDialog(state, services, resources::help_accuracy) {}

// Only notes the choice in the dialog object; the epoch in the state changes on OK. For DATE the
// Julian day is the chart's at the moment of this call.
void PositionalAccuracyDialog::choose(int radio) {
    chosen_ = radio;
    for (const EpochChoice& c : epoch_choices) {
        if (c.id != radio) continue;
        working_label_ = c.label;
        working_jd_ = radio == id_chart_date_radio ? state_.chart_jd : c.jd;
    }
}

void PositionalAccuracyDialog::init(pm::Dialog& dialog) {
    saved_precess_ = state_.precess_to_epoch;
    saved_proper_motion_ = state_.proper_motion;
    saved_is_chart_date_ = state_.epoch_is_chart_date;
    saved_apparent_ = state_.apparent_places;

    dialog.set_check(id_apparent, state_.apparent_places);
    dialog.set_check(id_proper_motion, state_.proper_motion);
    int radio = id_julian_day_radio;
    // The button is recovered from the stored name: "B1950" selects 726. A day typed earlier was
    // stored as its own text, say "2440000.5", which matches no label, so the field's button 729
    // stays selected.
    for (const EpochChoice& c : epoch_choices)
        if (c.id != id_julian_day_radio && state_.epoch_name == c.label) radio = c.id;
    choose(radio);
    for (const EpochChoice& c : epoch_choices) dialog.set_check(c.id, c.id == radio);
    dialog.set_text_limit(id_julian_day_field, julian_day_field_chars);
    dialog.set_item_text(id_julian_day_field, state_.epoch_jd_entered ? state_.epoch_jd_text : std::string("0.0"));
    dialog.enable_item(id_julian_day_field, radio == id_julian_day_radio);
}

void PositionalAccuracyDialog::control(pm::Dialog& dialog, int id, pm::ControlEvent event) {
    if (event != pm::ControlEvent::clicked) return;
    if (id == id_apparent) {
        state_.apparent_places = !state_.apparent_places;
        dialog.set_check(id, state_.apparent_places);
        return;
    }
    if (id == id_proper_motion) {
        state_.proper_motion = !state_.proper_motion;
        // Switching proper motion on also sets these two flags; switching it off leaves them
        // alone. A later click on a radio button overwrites both.
        if (state_.proper_motion) {
            state_.precess_to_epoch = true;
            state_.epoch_is_chart_date = false;
        }
        dialog.set_check(id, state_.proper_motion);
        return;
    }
    for (const EpochChoice& c : epoch_choices) {
        if (c.id != id) continue;
        choose(id);
        state_.precess_to_epoch = c.precess_to_epoch;
        state_.epoch_is_chart_date = c.epoch_is_chart_date;
        dialog.enable_item(id_julian_day_field, id == id_julian_day_radio);
    }
}

void PositionalAccuracyDialog::command(pm::Dialog& dialog, int id) {
    if (help_command(id)) return;
    if (id == pm::DID_OK) {
        if (chosen_ == id_julian_day_radio) {
            const std::optional<double> jd = decimal_check(dialog, id_julian_day_field, min_epoch_jd, max_epoch_jd);
            // A value that is not accepted keeps the dialog open, with the epoch in the state
            // unchanged.
            if (!jd) return;
            const std::string text = dialog.item_text(id_julian_day_field);
            state_.epoch_jd = *jd;
            // The typed text serves as the epoch's name, so it appears as entered and not
            // reformatted.
            state_.epoch_name = text;
            state_.epoch_jd_text = text;
            state_.epoch_jd_entered = true;
        } else {
            state_.epoch_jd = working_jd_;
            state_.epoch_name = working_label_;
            state_.epoch_jd_entered = false;
        }
        state_.settings_changed = true;
        dialog.dismiss(pm::DID_OK);
    } else if (id == pm::DID_CANCEL) {
        // Undoes the clicks made since init. The epoch's day and name need no undoing, as only OK
        // writes them.
        state_.precess_to_epoch = saved_precess_;
        state_.proper_motion = saved_proper_motion_;
        state_.epoch_is_chart_date = saved_is_chart_date_;
        state_.apparent_places = saved_apparent_;
        dialog.dismiss(pm::DID_CANCEL);
    }
}

AmbientConditionsDialog::AmbientConditionsDialog(ProgramState& state, pm::WindowServices& services)
    : SettingsDialog(state, services, resources::help_ambient) {}

void AmbientConditionsDialog::init(pm::Dialog& dialog) {
    // The limits leave room for the extremes accepted on OK, such as "-100", "-99" and "2000.0".
    dialog.set_text_limit(id_height, 5);
    dialog.set_text_limit(id_temperature, 3);
    dialog.set_text_limit(id_pressure, 7);
    dialog.set_item_text(id_height, format_number("%.0f", state_.height_m));
    dialog.set_item_text(id_temperature, format_number("%.0f", state_.temperature_c));
    dialog.set_item_text(id_pressure, format_number("%.1f", state_.pressure_mbar));
}

void AmbientConditionsDialog::command(pm::Dialog& dialog, int id) {
    if (help_command(id)) return;
    if (id == pm::DID_OK) {
        // All three values are checked before the first is stored, so a bad temperature cannot
        // leave a new height behind.
        const std::optional<double> height = decimal_check(dialog, id_height, -100.0, 8848.0);
        if (!height) return;
        const std::optional<double> pressure = decimal_check(dialog, id_pressure, 0.0, 2000.0);
        if (!pressure) return;
        const std::optional<double> temperature = decimal_check(dialog, id_temperature, -99.0, 99.0);
        if (!temperature) return;
        state_.height_m = *height;
        state_.temperature_c = *temperature;
        state_.pressure_mbar = *pressure;
        state_.settings_changed = true;
        dialog.dismiss(pm::DID_OK);
    } else if (id == pm::DID_CANCEL) {
        dialog.dismiss(pm::DID_CANCEL);
    }
}

}  // namespace vespra::shell
