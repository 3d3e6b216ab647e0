/*
 * Runs the searches for a star, a deep-sky object or a solar-system body, and the choice of a
 * constellation, that end with a place on the chart or a new plot. The star and deep-sky dialogs
 * turn a number or list entry into a FindOutcome, and `conclude` then points the object out,
 * offers a re-plot or reports that nothing was found. The solar-system dialog takes its positions
 * from the table already in the program state, while the constellation dialog sets the region
 * directly. New plots are requested by filling the region fields of ProgramState first and posting
 * `cmd_region_x` afterwards. Search modes and the locked body are changed in that shared state
 * while a dialog is open, so each dialog that changes them keeps the opening value for Cancel.
 */
#include "shell/find_dialogs.h"

#include <cstdio>
#include <cstdlib>

#include "astro/constants.h"
#include "astro/precession.h"
#include "catalog/constellations.h"
#include "catalog/national_names.h"
#include "catalog/notes_file.h"
#include "chart/constellation_regions.h"
#include "astro/pluto_position.h"
#include "resources/dialogs_lookup.h"
#include "resources/string_table.h"
#include "shell/lookup_desktop.h"
#include "shell/lookup_settings.h"

namespace vespra::shell {

namespace {

namespace r = resources;

// Text beyond 159 characters is cut, and the result stays terminated. The arguments go to a C
// variadic function, so strings must be passed as `c_str()` and the types must match the format.
template <class... Args>
std::string format(const char* fmt, Args... args) {
    char text[160];
    std::snprintf(text, sizeof text, fmt, args...);
    return text;
}

void show(DesktopContext& c, int id, std::uint32_t style = pm::MB_MOVEABLE_CANCEL) {
    c.services.messages.show_message(c.services.main_window, id, style, true);
}

bool ask_yes_no(DesktopContext& c, int id) {
    return c.services.messages.show_message(c.services.main_window, id,
                                            pm::MB_MOVEABLE | pm::MB_YESNO | pm::MB_ICONQUESTION, false) == pm::MBID_YES;
}

// The chart window may be null, in which case the pointer is left alone.
void set_wait_pointer(DesktopContext& c, bool wait) {
    if (c.chart_window != nullptr) c.chart_window->set_pointer(wait ? pm::PointerShape::wait : pm::PointerShape::chart);
}

// The search title in the main window while the catalogues are read.
struct SearchTitle {
    DesktopContext& c;
    explicit SearchTitle(DesktopContext& context) : c(context) {
        c.host.show_title(resources::load_string(lookup::title_search_in_progress));
        set_wait_pointer(c, true);
    }
    // Restoring in the destructor covers the early return of a failed search too. The finders
    // return before `conclude` runs, so the title and pointer are back before a message or
    // question appears.
    ~SearchTitle() {
        c.host.show_title(c.state.chart_title);
        set_wait_pointer(c, false);
    }
};

// A number typed into a find dialog's field (at most 7 characters, decimal).
std::optional<long> typed_number(const std::string& text) {
    // Cutting to 7 characters keeps the value well inside the range of `long`. Conversion stops at
    // the first character that is not a digit: "12ab" gives 12, while "ab" or an empty field gives
    // no number at all, which callers treat like one out of range.
    const std::string t = text.substr(0, 7);
    char* end = nullptr;
    const long n = std::strtol(t.c_str(), &end, 10);
    if (end == t.c_str()) return std::nullopt;
    return n;
}

// `motion` is the star's record, or null for an object without one. The outcome hands back the
// same J2000 position that came in, because `replot_centred_on` starts from J2000 and does its own
// precession.
FindOutcome place_of(DesktopContext& c, double ra, double dec, const catalog::StarRecord* motion) {
    const lookup::ChartPlace place =
        lookup::chart_place_of(ra, dec, motion, c.state.chart_geometry, c.session.request.reductions);
    return FindOutcome{place.status, place.x, place.y, ra, dec};
}

// The found object's result: point out (dialog ends), re-plot question, or not found.
void conclude(DesktopContext& c, pm::Dialog& dialog, const FindOutcome& found,
              std::optional<std::pair<int, int>>& point_out_at) {
    switch (found.status) {
    case lookup::FindStatus::not_found: show(c, lookup::msg_not_found); break;
    case lookup::FindStatus::visible:
        // The pel is stored before the dialog is dismissed, so whoever ran the dialog can read it
        // once the dialog has ended.
        point_out_at = std::make_pair(found.x, found.y);
        dialog.dismiss(pm::DID_OK);
        break;
    case lookup::FindStatus::off_chart:
        // Answering No leaves the dialog open with its selection, ready for another search.
        if (ask_yes_no(c, lookup::msg_replot_question)) {
            replot_centred_on(c, found.ra_j2000, found.dec_j2000);
            dialog.dismiss(pm::DID_OK);
        }
        break;
    }
}

}  // namespace

// The sign of `number` tells the catalogue: the star dialog passes a BS number as negative, a SAO
// number as positive, and 0 together with a name for a search by common name.
FindOutcome find_star_on_chart(DesktopContext& c, int number, const std::string& name) {
    SearchTitle title(c);
    const std::optional<lookup::LocatedStar> star =
        lookup::locate_star(number, name, star_databases_of(c.state), c.files, c.services.messages);
    // A default FindOutcome has the status `not_found`, so `conclude` shows the message for it.
    if (!star) return {};
    const astro::EquatorialPosition p = catalog::star_position(star->record);
    return place_of(c, p.ra_rad, p.dec_rad, &star->record);
}

// Follows the same path as the star search. An IC number arrives negative, an NGC number positive,
// and 0 goes with a name that `mode` says how to look up.
FindOutcome find_deep_sky_on_chart(DesktopContext& c, int number, const std::string& name,
                                   lookup::DeepSkyNameMode mode) {
    SearchTitle title(c);
    const std::optional<lookup::LocatedDeepSky> dso =
        lookup::locate_deep_sky(number, name, mode, deep_sky_databases_of(c.state), c.files, c.services.messages);
    if (!dso) return {};
    const astro::EquatorialPosition p = catalog::deep_sky_position(dso->record);
    // There is no star record here, hence the null `motion`.
    return place_of(c, p.ra_rad, p.dec_rad, nullptr);
}

void replot_centred_on(DesktopContext& c, double ra, double dec) {
    ProgramState& s = c.state;
    const double epoch = s.epoch_is_chart_date ? s.chart_jd : s.epoch_jd;
    // The region is kept at the epoch the chart is drawn for, either the chart date or the fixed
    // epoch. `precess_equatorial` changes `ra` and `dec` in place, so everything below uses the
    // carried values.
    if (epoch != astro::jd_j2000) astro::precess_equatorial(astro::jd_j2000, epoch, ra, dec);
    s.region_ra = ra;
    s.region_dec = dec;
    // Taking the current field size keeps the scale of the chart; only its centre moves.
    s.region_field = s.chart_geometry.field_size;
    s.region_field_text = format("%.3f", s.region_field * astro::radians_to_degrees);
    s.region_dec_text = format("%.3f", dec * astro::radians_to_degrees);
    // Right ascension is written in hours, the other two texts in degrees: pi/2 radians times 12 /
    // pi gives "6.000".
    s.region_ra_text = format("%.3f", ra * 12.0 / astro::pi);
    s.region_set = true;
    s.region_alt_az = s.chart_geometry.alt_az_mode;
    // Posted last, when all the region fields are filled, since the plot depends on them.
    c.services.commands.post_command(cmd_region_x);
}

// ---- Star search (180) ----

void StarSearchDialog::init(pm::Dialog& dialog) {
    // Must be read before `set_mode`, which writes the mode into the state and may replace an
    // unknown one by the default.
    mode_at_open_ = context_.state.star_search_mode;
    dialog.set_text_limit(r::id_star_number, 6);
    set_mode(dialog, mode_at_open_);
}

void StarSearchDialog::set_mode(pm::Dialog& dialog, int mode) {
    // A stored mode that is none of the three buttons falls back to common names, so exactly one
    // button is checked below.
    if (mode != r::id_star_common && mode != r::id_star_bs && mode != r::id_star_sao) mode = r::id_star_common;
    context_.state.star_search_mode = static_cast<std::int16_t>(mode);
    for (int id : {r::id_star_common, r::id_star_bs, r::id_star_sao}) dialog.set_check(id, id == mode);
    const bool number_mode = mode != r::id_star_common;
    dialog.enable_item(r::id_star_number, number_mode);
    if (number_mode) {
        dialog.set_focus(r::id_star_number);
    } else if (!names_filled_) {
        // The names are read from the catalogues once per dialog, on the first change to common
        // names; later switches reuse the list. The flag is set even if the reading yields
        // nothing, so an empty result is not tried again.
        names_filled_ = true;
        set_wait_pointer(context_, true);
        dialog.list_clear(r::id_star_list);
        for (const std::string& name :
             lookup::star_common_names(star_databases_of(context_.state), context_.files, context_.services.messages))
            dialog.list_insert(r::id_star_list, name);
        // The list may be empty. Without a selection, `find` answers with `msg_no_selection`.
        if (dialog.list_count(r::id_star_list) > 0) dialog.list_select(r::id_star_list, 0);
        set_wait_pointer(context_, false);
    }
}

void StarSearchDialog::control(pm::Dialog& dialog, int id, pm::ControlEvent event) {
    if (event == pm::ControlEvent::clicked && (id == r::id_star_common || id == r::id_star_bs || id == r::id_star_sao))
        set_mode(dialog, id);
    // Entering a list line acts like OK.
    if (id == r::id_star_list && event == pm::ControlEvent::entered) find(dialog);
}

void StarSearchDialog::command(pm::Dialog& dialog, int id) {
    if (id == pm::DID_OK) {
        find(dialog);
    } else if (id == pm::DID_CANCEL) {
        // Only Cancel puts the old mode back; after a successful search the mode chosen last stays
        // for the next opening.
        context_.state.star_search_mode = mode_at_open_;
        dialog.dismiss(pm::DID_CANCEL);
    } else if (id == r::lookup_help_button) {
        context_.services.help.show_panel(180);
    }
}

void StarSearchDialog::find(pm::Dialog& dialog) {
    const int mode = context_.state.star_search_mode;
    int number = 0;
    std::string name;
    if (mode != r::id_star_common) {
        const std::optional<long> n = typed_number(dialog.item_text(r::id_star_number));
        // The range check comes before the sign is added, so a typed "-5" is refused and cannot
        // pass as a BS number.
        if (!n || *n < 1 || *n > lookup::star_number_max) {
            show(context_, lookup::msg_bad_star_number);
            return;
        }
        // 1234 typed in BS mode is passed on as -1234, in SAO mode as 1234.
        number = static_cast<int>(mode == r::id_star_bs ? -*n : *n);
    } else {
        const int selection = dialog.list_selection(r::id_star_list);
        if (selection < 0) {
            show(context_, lookup::msg_no_selection);
            return;
        }
        name = dialog.list_item_text(r::id_star_list, selection).substr(0, 128);
    }
    conclude(context_, dialog, find_star_on_chart(context_, number, name), point_out_at);
}

// ---- Deep-sky search (190) ----

void DeepSkySearchDialog::init(pm::Dialog& dialog) {
    mode_at_open_ = context_.state.deep_sky_search_mode;
    dialog.set_text_limit(r::id_dso_number, 6);
    set_mode(dialog, mode_at_open_);
}

void DeepSkySearchDialog::set_mode(pm::Dialog& dialog, int mode) {
    // An unknown mode becomes common names, as in the star search.
    if (mode != r::id_dso_common && mode != r::id_dso_alternative && mode != r::id_dso_ngc && mode != r::id_dso_ic)
        mode = r::id_dso_common;
    context_.state.deep_sky_search_mode = static_cast<std::int16_t>(mode);
    for (int id : {r::id_dso_common, r::id_dso_alternative, r::id_dso_ngc, r::id_dso_ic})
        dialog.set_check(id, id == mode);
    const bool number_mode = mode == r::id_dso_ngc || mode == r::id_dso_ic;
    dialog.enable_item(r::id_dso_number, number_mode);
    // Must be set before the button text and `fill_list`, which both depend on it. Clicking the
    // alternative-names button again therefore goes back from the designations to the letters.
    letter_level_ = mode == r::id_dso_alternative;
    // The OK button carries string 519 while letters are listed, because OK then opens a letter
    // and does not search yet; in the other cases it carries 518.
    dialog.set_item_text(pm::DID_OK, resources::load_string(letter_level_ ? 519 : 518));
    if (number_mode) {
        dialog.set_focus(r::id_dso_number);
    } else {
        // One list control serves both the common names and the letters, so it is refilled at each
        // change to a list mode. In the number modes it keeps its old content, which `find` does
        // not read.
        fill_list(dialog);
    }
}

void DeepSkySearchDialog::fill_list(pm::Dialog& dialog) {
    set_wait_pointer(context_, true);
    dialog.list_clear(r::id_dso_list);
    const catalog::DeepSkyDatabases databases = deep_sky_databases_of(context_.state);
    const std::vector<std::string> items =
        letter_level_ ? lookup::alternative_name_letters(databases, context_.files)
                      : lookup::deep_sky_common_names(databases, context_.files, context_.services.messages);
    for (const std::string& item : items) dialog.list_insert(r::id_dso_list, item);
    // An empty list gets no selection, and `find` then reports `msg_no_selection`.
    if (!items.empty()) dialog.list_select(r::id_dso_list, 0);
    set_wait_pointer(context_, false);
}

void DeepSkySearchDialog::control(pm::Dialog& dialog, int id, pm::ControlEvent event) {
    if (event == pm::ControlEvent::clicked &&
        (id == r::id_dso_common || id == r::id_dso_alternative || id == r::id_dso_ngc || id == r::id_dso_ic))
        set_mode(dialog, id);
    if (id == r::id_dso_list && event == pm::ControlEvent::entered) find(dialog);
}

void DeepSkySearchDialog::command(pm::Dialog& dialog, int id) {
    if (id == pm::DID_OK) {
        find(dialog);
    } else if (id == pm::DID_CANCEL) {
        context_.state.deep_sky_search_mode = mode_at_open_;
        dialog.dismiss(pm::DID_CANCEL);
    } else if (id == r::lookup_help_button) {
        context_.services.help.show_panel(190);
    }
}

void DeepSkySearchDialog::find(pm::Dialog& dialog) {
    const int mode = context_.state.deep_sky_search_mode;
    if (mode == r::id_dso_ngc || mode == r::id_dso_ic) {
        const std::optional<long> n = typed_number(dialog.item_text(r::id_dso_number));
        // Tested before the sign is applied, so only numbers from 1 to the maximum get through.
        if (!n || *n < 1 || *n > lookup::deep_sky_number_max) {
            show(context_, lookup::msg_bad_deep_sky_number);
            return;
        }
        // IC 434 is passed as -434 and NGC 434 as 434, which keeps the two catalogues apart in one
        // integer.
        const int number = static_cast<int>(mode == r::id_dso_ic ? -*n : *n);
        conclude(context_, dialog, find_deep_sky_on_chart(context_, number, {}, lookup::DeepSkyNameMode::common_name),
                 point_out_at);
        return;
    }
    const int selection = dialog.list_selection(r::id_dso_list);
    if (selection < 0) {
        show(context_, lookup::msg_no_selection);
        return;
    }
    const std::string item = dialog.list_item_text(r::id_dso_list, selection).substr(0, 128);
    // First of two steps for alternative names: with "M" selected, OK fills the list with the
    // designations beginning with M and returns without searching. `letter_level_` is false from
    // then on, so the next OK passes this block and searches for the selected designation.
    if (mode == r::id_dso_alternative && letter_level_) {
        // A letter chosen: the designations beginning with it, and the button finds again.
        letter_level_ = false;
        dialog.list_clear(r::id_dso_list);
        // A blank stands in for an empty list line, so `item[0]` is read only when there is a
        // character.
        for (const std::string& name : lookup::alternative_names_starting(
                 item.empty() ? ' ' : item[0], deep_sky_databases_of(context_.state), context_.files))
            dialog.list_insert(r::id_dso_list, name);
        if (dialog.list_count(r::id_dso_list) > 0) dialog.list_select(r::id_dso_list, 0);
        dialog.set_item_text(pm::DID_OK, resources::load_string(518));
        return;
    }
    const lookup::DeepSkyNameMode how =
        mode == r::id_dso_alternative ? lookup::DeepSkyNameMode::alternative_name : lookup::DeepSkyNameMode::common_name;
    conclude(context_, dialog, find_deep_sky_on_chart(context_, 0, item, how), point_out_at);
}

// ---- Solar-system search (290) ----

void SolarSystemSearchDialog::init(pm::Dialog& dialog) {
    // Kept for Cancel, because `find` changes the locked body before the user has confirmed the
    // re-plot.
    locked_at_open_ = context_.state.locked_body;
    dialog.list_clear(r::id_body_list);
    for (const std::string& name : lookup::sorted_body_names()) dialog.list_insert(r::id_body_list, name);
    dialog.set_check(r::id_lock_on, context_.state.lock_on_planet);
}

void SolarSystemSearchDialog::control(pm::Dialog& dialog, int id, pm::ControlEvent event) {
    if (id == r::id_lock_on && event == pm::ControlEvent::clicked) {
        // The state is switched first and the check mark is then set from it, so the two agree.
        context_.state.lock_on_planet = !context_.state.lock_on_planet;
        dialog.set_check(r::id_lock_on, context_.state.lock_on_planet);
    }
    if (id == r::id_body_list && event == pm::ControlEvent::entered) find(dialog);
}

void SolarSystemSearchDialog::command(pm::Dialog& dialog, int id) {
    ProgramState& s = context_.state;
    if (id == pm::DID_OK) {
        find(dialog);
    } else if (id == r::id_set_simulation) {
        // The dialog stays open after posting this command.
        context_.services.commands.post_command(cmd_simulation_dialog);
    } else if (id == pm::DID_CANCEL) {
        s.locked_body = locked_at_open_;
        // If the value at opening was 255, the lock is switched off as well. With another value
        // the lock keeps the setting of the check box.
        if (locked_at_open_ == 255) s.lock_on_planet = false;
        dialog.dismiss(pm::DID_CANCEL);
    } else if (id == r::lookup_help_button) {
        context_.services.help.show_panel(290);
    }
}

void SolarSystemSearchDialog::find(pm::Dialog& dialog) {
    ProgramState& s = context_.state;
    const int selection = dialog.list_selection(r::id_body_list);
    if (selection < 0) {
        show(context_, lookup::msg_no_body_selected);
        return;
    }
    const int object = lookup::body_named(dialog.list_item_text(r::id_body_list, selection));
    // A result of 0 means the name matched no body; the dialog stays open without a message.
    if (object == 0) return;
    const std::size_t o = static_cast<std::size_t>(object);
    const astro::SolarSystemRow& row = s.solar_system_table.rows[o];
    // Pointing out needs a body that is visible and was really drawn, since only then is its pel
    // position usable. With the lock on, even a body on the chart goes on to the re-plot below.
    if (row.visible && s.body_pixel_positions.drawn[o] && !s.lock_on_planet) {
        point_out_at = std::make_pair(s.body_pixel_positions.at[o].x, s.body_pixel_positions.at[o].y);
        dialog.dismiss(pm::DID_OK);
        return;
    }
    // Tested before `locked_body` is written, so a refused Pluto leaves the earlier lock in place.
    if (object == astro::object_pluto && row.delta > astro::pluto_out_of_range_test) {
        show(context_, lookup::msg_pluto_not_computable);
        return;
    }
    // The lock counts bodies from 0, the table from 1: object 10 is stored as 9.
    s.locked_body = static_cast<std::uint8_t>(object - 1);
    double ra = row.ra_rad, dec = row.dec_rad;
    const double epoch = s.epoch_is_chart_date ? s.chart_jd : s.epoch_jd;
    // The table position is taken back from the chart's epoch to J2000, because
    // `replot_centred_on` carries it forward again. Leaving this out would apply the precession
    // twice.
    if (epoch != astro::jd_j2000) astro::precess_equatorial(epoch, astro::jd_j2000, ra, dec);
    // On No the dialog stays open with the new `locked_body` already in the state; Cancel then
    // restores the old one.
    if (!ask_yes_no(context_, lookup::msg_centre_question)) return;
    // Following a body needs a running simulation, so one is started unless it is already on. This
    // command is posted before the region command that `replot_centred_on` posts.
    if (s.lock_on_planet && !s.simulation_on) context_.services.commands.post_command(cmd_start_simulation);
    // A locked body has to be plotted, so the solar system is switched on and its menu mark is
    // brought in line.
    if (s.lock_on_planet && !s.include_solar_system) {
        s.include_solar_system = true;
        context_.services.menu.set_check(cmd_include_solar_system, true);
    }
    replot_centred_on(context_, ra, dec);
    dialog.dismiss(pm::DID_OK);
}

// ---- Constellation selection (154) ----

void ConstellationSelectDialog::init(pm::Dialog& dialog) {
    dialog.list_clear(r::id_constellation_list);
    for (int n = 1; n <= catalog::constellation_count; ++n) {
        // Stays empty when no national name can be read, and the line then shows only the Latin
        // name and abbreviation, as in "Orion  (Ori)"; otherwise ", " and the name follow inside
        // the brackets.
        std::string national;
        if (const std::optional<std::string> name = catalog::read_national_name(context_.files, n))
            national = ", " + *name;
        dialog.list_insert(r::id_constellation_list,
                           format("%s  (%s%s)", std::string(catalog::constellation_latin_name(n)).c_str(),
                                  std::string(catalog::constellation_abbreviation(n)).c_str(), national.c_str()));
    }
    const int chosen = context_.state.selected_constellation;
    dialog.list_select(r::id_constellation_list, chosen >= 1 && chosen <= catalog::constellation_count ? chosen - 1 : 0);
    dialog.show_item(r::id_constellation_text, material_.help_available());
    // Called directly so that `key_` and the notes button fit the first selection before any
    // button is used.
    selected(dialog);
}

void ConstellationSelectDialog::selected(pm::Dialog& dialog) {
    const int index = dialog.list_selection(r::id_constellation_list);
    // `key_` is the one link between the list and the notes and text buttons. It is empty without
    // a selection, and `command` then ignores those buttons.
    key_ = index >= 0 ? std::string(catalog::constellation_key(index + 1)) : std::string();
    // The button to show notes appears only when a notes file exists for this key; editing is not
    // tied to that.
    dialog.show_item(r::id_constellation_notes, !key_.empty() && catalog::notes_file_exists(context_.files, key_));
}

void ConstellationSelectDialog::plot(pm::Dialog& dialog) {
    const int index = dialog.list_selection(r::id_constellation_list);
    if (index < 0) return;
    ProgramState& s = context_.state;
    const double epoch = s.epoch_is_chart_date ? s.chart_jd : s.epoch_jd;
    const std::optional<chart::ConstellationRegion> region = chart::constellation_region_at_epoch(index + 1, epoch);
    // Nothing has been written to the state yet, so a constellation without a region leaves the
    // old region and selection unchanged and the dialog open.
    if (!region) return;
    s.selected_constellation = index + 1;
    s.region_ra = region->centre_ra_rad;
    s.region_dec = region->centre_dec_rad;
    s.region_field = region->field_size_rad;
    s.region_set = true;
    // The region's centre is equatorial, already at the chart's epoch, so the altitude and azimuth
    // layout is switched off, unlike in `replot_centred_on`, which keeps the layout of the current
    // chart.
    s.region_alt_az = false;
    context_.services.commands.post_command(cmd_region_x);
    dialog.dismiss(pm::DID_OK);
}

void ConstellationSelectDialog::control(pm::Dialog& dialog, int id, pm::ControlEvent event) {
    if (id != r::id_constellation_list) return;
    if (event == pm::ControlEvent::selected) selected(dialog);
    if (event == pm::ControlEvent::entered) plot(dialog);
}

void ConstellationSelectDialog::command(pm::Dialog& dialog, int id) {
    switch (id) {
    case r::id_plot_region: plot(dialog); break;
    case r::id_constellation_edit_notes:
        if (!key_.empty()) material_.edit_notes(catalog::notes_file_name(key_));
        break;
    case r::id_constellation_notes:
        if (!key_.empty()) material_.show_notes(catalog::notes_file_name(key_));
        break;
    case r::id_constellation_text:
        if (!key_.empty()) material_.show_text(key_);
        break;
    case r::id_constellation_settings: context_.services.commands.post_command(cmd_constellation_settings); break;
    case pm::DID_CANCEL: dialog.dismiss(pm::DID_CANCEL); break;
    case r::lookup_help_button: material_.show_help(154); break;
    default: break;
    }
}

}  // namespace vespra::shell
