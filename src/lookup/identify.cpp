/*
 * Finds the objects that lie within a radius of a pointed sky position and offers them one by one.
 * The driver carries the pointer to J2000, derives a right-ascension window from it, then runs the
 * solar-system, star and deep-sky passes in that order. All three share one Search state, which
 * holds the J2000 pointer and collects the outcome. A pass returns false only when the user ended
 * the search on an object; that false travels up through the window wrapper and stops everything
 * that would follow.
 */
#include "lookup/identify.h"

#include <cmath>
#include <cstdio>

#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/julian_day.h"
#include "astro/pluto_position.h"
#include "astro/precession.h"
#include "astro/sexagesimal.h"
#include "astro/space_motion.h"

namespace vespra::lookup {

namespace {

constexpr int msg_star_file_missing = 215;
constexpr int msg_deep_sky_file_missing = 217;

double reduce_circle(double a) {
    a = std::fmod(a, astro::two_pi);
    if (a < 0.0) a += astro::two_pi;
    return a;
}

// The state of one search.
struct Search {
    const SearchRequest& request;
    const IdentifySettings& settings;
    const CatalogueTextContext& context;
    const IdentifySources& sources;
    IdentifyPresenter& presenter;
    double ra = 0.0;  // pointer, J2000
    double dec = 0.0;
    IdentifyOutcome outcome;

    // Shows one object; true when the search goes on (Find More).
    bool show(const ObjectInformation& object) {
        ++outcome.objects_shown;
        // Controls ends the search just as Cancel does, so it sets both `cancelled` and
        // `controls`; a caller that must tell them apart has to look at `controls`.
        const IdentifyAnswer answer = presenter.show(request, object);
        if (answer == IdentifyAnswer::find_more) return true;
        outcome.cancelled = true;
        outcome.controls = answer == IdentifyAnswer::controls;
        return false;
    }
};

bool solar_system_pass(Search& s) {
    const astro::SolarSystemTable* table = s.sources.solar_system;
    // Without a table there is nothing to compare, and true lets the catalogue passes still run.
    if (table == nullptr) return true;
    for (int object = astro::first_body_object; object <= astro::last_body_object; ++object) {
        const astro::SolarSystemRow& row = table->rows[static_cast<std::size_t>(object)];
        if (!row.computed) continue;
        if (object == astro::object_pluto && row.delta > astro::pluto_out_of_range_test) continue;
        // Work on copies: the comparison needs J2000, while the object handed to the presenter
        // keeps the row's chart-epoch coordinates.
        double ra = row.ra_rad;
        double dec = row.dec_rad;
        if (s.context.chart.epoch_jd != astro::jd_j2000)
            astro::precess_equatorial(s.context.chart.epoch_jd, astro::jd_j2000, ra, dec);
        // Written as a negated "less than" so that a separation that is not a number is rejected
        // too. The bound is strict: an object exactly at the radius is left out.
        if (!(astro::angular_separation(ra, dec, s.ra, s.dec) < s.request.radius_rad)) continue;
        const std::optional<SolarSystemInformation> text = solar_system_information(object, *table, s.context.chart);
        if (!text) continue;
        ObjectInformation object_info;
        object_info.kind = FoundKind::solar_system;
        object_info.key = text->key;
        object_info.rows = text->rows;
        object_info.ra_rad = row.ra_rad;
        object_info.dec_rad = row.dec_rad;
        if (!s.show(object_info)) return false;
    }
    return true;
}

// The star pass over [from, to] (J2000 catalogue right ascension, from <= to).
bool star_pass(Search& s, double from, double to) {
    const pm::FileSearch& files = *s.sources.files;
    pm::MessageBoxes& messages = *s.sources.messages;
    const catalog::MagnitudeLimits& limits = s.settings.star_limits;
    const bool motion = s.context.proper_motion;
    const double centuries = astro::centuries_since_j2000(s.context.chart.chart_jd);
    catalog::StarFileSelection selection;
    for (int index = 0; index < catalog::star_catalogue_count; ++index) {
        if (!catalog::star_file_enabled(index, s.settings.star_databases)) continue;
        if (!catalog::select_star_file(selection, index, files)) continue;
        catalog::CatalogueStream stream = catalog::open_catalogue_file(selection.data_path);
        const std::optional<catalog::CatalogueHeader> header =
            stream ? catalog::read_fitting_catalogue_header(stream, selection.record_length) : std::nullopt;
        // Reached both when the file cannot be opened and when its header does not fit the record
        // length. The user is told and the next catalogue is tried.
        if (!header) {
            messages.show_message(s.context.owner, msg_star_file_missing, pm::MB_MOVEABLE_OK, true);
            continue;
        }
        if (!catalog::file_may_have_visible_stars(header->brightest_mag100, header->second_bound_mag100, limits))
            continue;
        if (!stream.seek(catalog::find_start_offset(stream, from, selection.record_length))) continue;
        catalog::StarRecord record;
        while (catalog::read_star_record(stream, selection.record_length, record)) {
            std::int16_t magnitude = record.magnitude_mag100;
            // With proper motion on, the magnitude can change along with the distance, so the
            // faint limit has to wait until the motion is applied; testing it here would lose
            // stars that brighten past the limit.
            if (!motion && !catalog::star_passes_faint_limit(magnitude, limits)) continue;
            if (!catalog::star_passes_bright_limit(magnitude, limits)) continue;
            const double catalogue_ra = catalog::star_ra_rad(record.ra_01s);
            // Ends this file only, not the pass. It has to use the catalogue value, because the
            // moved positions need not be in ascending order.
            if (catalogue_ra > to) break;
            astro::EquatorialPosition p = catalog::star_position(record);
            if (motion) {
                astro::StarMotionFields fields{record.magnitude_mag100, record.pm_ra_01s_per_century,
                                               record.pm_dec_arcsec_per_century, record.radial_velocity_km_s,
                                               record.distance_pc};
                astro::apply_space_motion(centuries, p.ra_rad, p.dec_rad, fields);
                magnitude = fields.magnitude_mag100;
                if (!catalog::star_passes_faint_limit(magnitude, limits)) continue;
            }
            if (!(astro::angular_separation(p.ra_rad, p.dec_rad, s.ra, s.dec) < s.request.radius_rad)) continue;
            if (!s.show(star_information(record, selection, s.context, files, messages))) return false;
        }
    }
    return true;
}

// The deep-sky pass over [from, to]; an object is accepted when its centre lies within
// the radius plus a quarter of its major axis.
bool deep_sky_pass(Search& s, double from, double to) {
    const pm::FileSearch& files = *s.sources.files;
    pm::MessageBoxes& messages = *s.sources.messages;
    const catalog::DeepSkyFilter& filter = s.settings.deep_sky_filter;
    catalog::DeepSkyFileSelection selection;
    for (int index = 0; index < catalog::deep_sky_catalogue_count; ++index) {
        if (!catalog::deep_sky_file_enabled(index, s.settings.deep_sky_databases)) continue;
        if (!catalog::select_deep_sky_file(selection, index, files)) continue;
        catalog::CatalogueStream stream = catalog::open_catalogue_file(selection.data_path);
        const std::optional<catalog::CatalogueHeader> header =
            stream ? catalog::read_fitting_catalogue_header(stream, catalog::deep_sky_record_bytes) : std::nullopt;
        if (!header) {
            messages.show_message(s.context.owner, msg_deep_sky_file_missing, pm::MB_MOVEABLE_OK, true);
            continue;
        }
        if (!catalog::deep_sky_header_passes(header->brightest_mag100, header->second_bound_mag100, filter)) continue;
        if (!stream.seek(catalog::find_deep_sky_start_offset(stream, from))) continue;
        catalog::DeepSkyRecord record;
        while (catalog::read_deep_sky_record(stream, record)) {
            if (!catalog::deep_sky_record_passes(record, filter)) continue;
            const double catalogue_ra = catalog::deep_sky_ra_rad(record.ra_6s);
            if (catalogue_ra > to) break;
            const astro::EquatorialPosition p = catalog::deep_sky_position(record);
            // The major axis is in tenths of an arcminute, and one such unit is pi / 108000
            // radians, so dividing by 432000 gives a quarter of the axis. An entry of 300 (30
            // arcminutes) extends the reach by 7.5 arcminutes.
            const double reach = s.request.radius_rad + record.major_axis_01arcmin * astro::pi / 432000.0;
            if (!(astro::angular_separation(p.ra_rad, p.dec_rad, s.ra, s.dec) < reach)) continue;
            if (!s.show(deep_sky_information(record, selection, s.context, files, messages))) return false;
        }
    }
    return true;
}

// Runs a catalogue pass over the window, in two pieces when it wraps through 0 h.
template <class Pass>
bool over_window(Search& s, const RaWindow& window, Pass pass) {
    if (window.from < window.to) return pass(s, window.from, window.to);
    // The piece up to 24 h runs through all the catalogues before the piece from 0 h starts, so
    // objects come in that order. A stop in the first piece must skip the second, or the user
    // would be shown more objects after cancelling.
    if (!pass(s, window.from, astro::two_pi)) return false;
    return pass(s, 0.0, window.to);
}

}  // namespace

RaWindow search_ra_window(double ra_rad, double dec_rad, double radius_rad, bool full_search) {
    // Close to a pole the circle can take in every right ascension, and the division by cos dec
    // below would lose its meaning. A radius of 2 degrees at declination 88 gives 2.08 > 2 and so
    // the whole circle.
    if (full_search || 1.04 * radius_rad > astro::half_pi - std::fabs(dec_rad)) return RaWindow{0.0, astro::two_pi};
    double s = std::sin(radius_rad / 2.0) / std::cos(dec_rad);
    if (s > 1.0) s = 1.0;
    const double w = 2.0 * std::asin(s);
    // The factor 1.5 is needed because w alone can be narrower than the circle. At declination
    // 79.5 with a radius of 10 degrees, w is about 57 degrees, while the circle reaches about 72
    // degrees to each side; 1.5 w is about 86. It also leaves room for stars whose catalogue place
    // lies somewhat off their moved one.
    return RaWindow{reduce_circle(ra_rad - 1.5 * w), reduce_circle(ra_rad + 1.5 * w)};
}

double search_radius_for(bool use_search_radius, std::string_view search_radius_text, double field_size_rad) {
    if (use_search_radius) return astro::parse_dms(search_radius_text);
    // Compared in radians, so that a field of exactly 15 or 45 degrees takes its own share.
    const double share = field_size_rad >= 45.0 * astro::degrees_to_radians   ? 0.01
                         : field_size_rad >= 15.0 * astro::degrees_to_radians ? 0.015
                                                                              : 0.02;
    return share * field_size_rad;
}

std::string search_radius_text_of(double radius_rad) {
    const astro::Dms d = astro::radians_to_dms(radius_rad);
    char text[48];
    // Fractions of an arcsecond are dropped by the rounding, so a radius parsed back from this
    // text can differ slightly from the one passed in.
    std::snprintf(text, sizeof text, "%02.0f:%02.0f:%02.0f", d.degrees, d.arcminutes, d.arcseconds);
    return text;
}

IdentifyOutcome identify_at(const SearchRequest& request, const IdentifySettings& settings,
                            const CatalogueTextContext& context, const IdentifySources& sources,
                            IdentifyPresenter& presenter) {
    // Search holds references to the arguments, so it must not outlive this call; only the outcome
    // is copied out at the end.
    Search s{request, settings, context, sources, presenter, 0.0, 0.0, IdentifyOutcome{}};
    s.ra = request.ra_rad;
    s.dec = request.dec_rad;
    // This has to come before the window is computed, since the window is compared with J2000
    // catalogue values. The request itself is left at the chart epoch, and the presenter receives
    // it that way.
    if (context.chart.epoch_jd != astro::jd_j2000)
        astro::precess_equatorial(context.chart.epoch_jd, astro::jd_j2000, s.ra, s.dec);
    const RaWindow window = search_ra_window(s.ra, s.dec, request.radius_rad, settings.full_search);

    bool go_on = true;
    if (!settings.skip_solar_system) go_on = solar_system_pass(s);
    if (go_on && (!settings.skip_stars || !settings.skip_deep_sky)) {
        presenter.searching(true);
        if (go_on && !settings.skip_stars) go_on = over_window(s, window, star_pass);
        if (go_on && !settings.skip_deep_sky) go_on = over_window(s, window, deep_sky_pass);
        // Also reached when the user stopped in one of the passes, because they return normally;
        // every searching(true) is thus paired with a searching(false) before the outcome is
        // returned.
        presenter.searching(false);
    }
    // Still true when nothing was found, but also when the user answered Find More on the last
    // object, so the page can follow objects already shown. It bypasses Search::show and is
    // therefore not counted in `objects_shown`.
    if (go_on) {
        s.outcome.nothing_found_shown = true;
        presenter.show(request, ObjectInformation{});
    }
    return s.outcome;
}

}  // namespace vespra::lookup
