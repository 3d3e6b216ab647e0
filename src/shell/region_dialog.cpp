/*
 * Fills the sky-region dialog from the program state and, on OK, turns three angle texts into
 * radians and stores both forms. When no region has been accepted yet, init supplies a default
 * one; command then handles the buttons. On OK the state is left alone until all three fields have
 * passed, so a refused entry keeps the earlier region intact. The chart command is posted once the
 * state holds the new values.
 */
#include "shell/region_dialog.h"

#include <string>
#include <string_view>

#include "astro/sexagesimal.h"
#include "resources/dialogs_settings.h"
#include "resources/string_table.h"

namespace vespra::shell {

namespace {

constexpr int id_field_size = 713;
constexpr int id_declination = 714;
constexpr int id_right_ascension = 715;
constexpr int id_lock_box = 293;
constexpr int id_simulation_button = 699;
constexpr int str_region_title = 439;
constexpr int str_locked_title = 440;

constexpr double pi = 3.141592653589793;
constexpr double min_field_rad = 4.84813681109536e-06;  // 1 arcsecond
constexpr double max_field_rad = 5.585053606381854;     // 320 degrees

// No minus sign here: field size and right ascension cannot be negative, so "-1:0" is refused
// before it is parsed.
constexpr std::string_view unsigned_characters = "0123456789 ,.:+";
constexpr std::string_view signed_characters = "0123456789 ,.:-+";

// An empty text passes, because it holds no character outside the set; the range tests in command
// have to deal with it.
bool only_characters(std::string_view text, std::string_view allowed) {
    return text.find_first_not_of(allowed) == std::string_view::npos;
}

// Both flags are needed: a lock_on_planet left set while the simulation is off keeps the position
// fields editable.
bool locked(const ProgramState& s) { return s.lock_on_planet && s.simulation_on; }

}  // namespace

int sky_region_title_string(const ProgramState& state) {
    return locked(state) ? str_locked_title : str_region_title;
}

SkyRegionDialog::SkyRegionDialog(ProgramState& state, pm::WindowServices& services,
                                 std::function<void()> open_simulation_dialog)
    : SettingsDialog(state, services, resources::help_sky_region),
      open_simulation_dialog_(std::move(open_simulation_dialog)) {}

void SkyRegionDialog::init(pm::Dialog& dialog) {
    const char* title = resources::load_string(sky_region_title_string(state_));
    if (title != nullptr) dialog.set_title(title);
    // Texts and radians are set together so that they describe the same region: "90:00" is 90
    // degrees, pi / 2. region_set stays false, so after a Cancel the next opening starts from
    // these defaults again.
    if (!state_.region_set) {
        state_.region_field_text = "90:00";
        state_.region_dec_text = "90:00";
        state_.region_ra_text = "0:0:0";
        state_.region_field = pi / 2;
        state_.region_dec = pi / 2;
        state_.region_ra = 0.0;
    }
    dialog.set_text_limit(id_field_size, 8);
    dialog.set_text_limit(id_declination, 12);
    dialog.set_text_limit(id_right_ascension, 12);
    dialog.set_item_text(id_field_size, state_.region_field_text);
    dialog.set_item_text(id_declination, state_.region_dec_text);
    dialog.set_item_text(id_right_ascension, state_.region_ra_text);

    const bool lock = locked(state_);
    dialog.show_item(id_lock_box, lock);
    dialog.set_check(id_lock_box, lock);
    // The box merely shows the lock; it is disabled in both cases, so the user cannot change it
    // here.
    dialog.enable_item(id_lock_box, false);
    // A lock fixes the position but leaves the field size open to editing. OK still reads and
    // checks all three texts.
    dialog.set_read_only(id_declination, lock);
    dialog.set_read_only(id_right_ascension, lock);
    dialog.enable_item(id_simulation_button, state_.simulation_on && open_simulation_dialog_ != nullptr);
}

void SkyRegionDialog::command(pm::Dialog& dialog, int id) {
    if (help_command(id)) return;
    if (id == id_simulation_button) {
        // Calling an empty std::function throws, hence the test here although init disables the
        // button in that case.
        if (open_simulation_dialog_) open_simulation_dialog_();
        return;
    }
    if (id == pm::DID_CANCEL) {
        dialog.dismiss(pm::DID_CANCEL);
        return;
    }
    if (id != pm::DID_OK) return;

    // First every text must consist of digits, blanks and separators (and, for the
    // declination, a minus sign); then each is read with its missing fields counting 0
    // and must lie within its range. The first field that fails is refused.
    const std::string field_text = dialog.item_text(id_field_size);
    const std::string dec_text = dialog.item_text(id_declination);
    const std::string ra_text = dialog.item_text(id_right_ascension);
    if (!only_characters(field_text, unsigned_characters))
        return refuse_field(dialog, id_field_size, msg_value_out_of_range);
    if (!only_characters(dec_text, signed_characters))
        return refuse_field(dialog, id_declination, msg_value_out_of_range);
    if (!only_characters(ra_text, unsigned_characters))
        return refuse_field(dialog, id_right_ascension, msg_value_out_of_range);
    // The appended zeros stand in for fields left out: "5" becomes "5:0:0:0", while a full
    // "5:30:15" just gets surplus fields behind it.
    const double field = astro::parse_dms(field_text + ":0:0:0");
    // Written as a negated in-range test so that a NaN is refused too: both comparisons are false
    // for it.
    if (!(field >= min_field_rad && field <= max_field_rad))
        return refuse_field(dialog, id_field_size, msg_value_out_of_range);
    const double dec = astro::parse_dms(dec_text + ":0:0:0");
    if (!(dec >= -pi / 2 && dec <= pi / 2))
        return refuse_field(dialog, id_declination, msg_value_out_of_range);
    // The upper bound is a full turn and inclusive, so exactly 2 * pi is stored as it is and not
    // wrapped to 0.
    const double ra = astro::parse_hms(ra_text + ":0:0:0");
    if (!(ra >= 0.0 && ra <= 2 * pi))
        return refuse_field(dialog, id_right_ascension, msg_value_out_of_range);

    // Nothing can be refused from here on. The texts are kept as typed, so the next opening shows
    // the user's own spelling.
    state_.region_field_text = field_text;
    state_.region_dec_text = dec_text;
    state_.region_ra_text = ra_text;
    state_.region_field = field;
    state_.region_dec = dec;
    state_.region_ra = ra;
    state_.region_set = true;
    state_.region_alt_az = false;
    // Posted after the region is complete in the state, so that whoever handles the command finds
    // the new values.
    services_.commands.post_command(state_.plot_command);
    dialog.dismiss(pm::DID_OK);
}

}  // namespace vespra::shell
