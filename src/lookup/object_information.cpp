/*
 * Builds the numbered text rows, the key and the chart position of a star or a deep-sky object
 * from its catalogue record. Names and star designations come from companion files; when one is
 * missing a message is shown and the building goes on without that part. The J2000 position of the
 * record is brought to the chart epoch, and the coordinate rows, the altitude and azimuth and the
 * returned position are then derived from that one result. A star gets its constellation rows
 * through its designation record, a deep-sky object straight from its own record.
 */
#include "lookup/object_information.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "astro/constants.h"
#include "astro/julian_day.h"
#include "astro/precession.h"
#include "astro/sexagesimal.h"
#include "astro/space_motion.h"
#include "catalog/companion_files.h"
#include "catalog/constellations.h"
#include "catalog/national_names.h"
#include "catalog/object_key.h"

namespace vespra::lookup {

namespace {

// Text beyond 199 characters is cut off by snprintf. The arguments go through a C variable
// argument list, so a std::string has to be passed as c_str() and each type must match its
// conversion.
template <class... Args>
std::string format(const char* fmt, Args... args) {
    char text[200];
    std::snprintf(text, sizeof text, fmt, args...);
    return text;
}

// Rows are plain indexes into one array, and a number can carry different things by kind of
// object: 10 is the colour index of a star but the size of a deep-sky object.
constexpr int row_catalogue = 2;
constexpr int row_type = 3;
constexpr int row_constellation = 4;
constexpr int row_english_name = 5;
constexpr int row_national_name = 6;
constexpr int row_colour_or_size = 10;
constexpr int row_star_distance = 12;
constexpr int row_spectral = 13;
constexpr int row_motion_heading = 14;
constexpr int row_motion_values = 15;
constexpr int row_star_horizontal = 16;

std::string unknown_or(bool unknown, const std::string& text) { return unknown ? std::string("Unknown") : text; }

// "Alt: ...  -   Azm: ..." of a star, and the altitude and azimuth rows of other objects.
void fill_star_horizontal(double ra, double dec, const InformationContext& context, InformationRows& rows) {
    const astro::HorizontalPosition h = information_horizontal(ra, dec, context);
    const astro::Dms alt = astro::radians_to_dms(h.altitude_rad);
    const astro::Hms az = astro::radians_to_hms(h.azimuth_rad);
    // The width in %+03.0f counts the sign, so 5 degrees prints as +05. Azimuth is shown in hours
    // and in degrees, 90 degrees being 6 h. The degree byte \xF8 must not be followed directly by
    // a hexadecimal digit, which would be read as part of the escape.
    rows[row_star_horizontal] =
        format("Alt: %+03.0f:%02.0f:%02.0f\xF8  -   Azm: %2.0f:%02.0f:%04.1f h ( %.1f \xF8)", alt.degrees,
               alt.arcminutes, alt.arcseconds, az.hours, az.minutes, az.seconds,
               h.azimuth_rad * astro::radians_to_degrees);
}

void fill_deep_sky_horizontal(double ra, double dec, const InformationContext& context, InformationRows& rows) {
    const astro::HorizontalPosition h = information_horizontal(ra, dec, context);
    const astro::Dms alt = astro::radians_to_dms(h.altitude_rad);
    rows[row_altitude] = format("Altitude: %+03.0f:%02.0f:%02.0f\xF8", alt.degrees, alt.arcminutes, alt.arcseconds);
    const astro::Hms az = astro::radians_to_hms(h.azimuth_rad);
    rows[row_azimuth] = format("Azimuth: %2.0f:%02.0f:%04.1f h  ( %.1f\xF8 )", az.hours, az.minutes, az.seconds,
                               h.azimuth_rad * astro::radians_to_degrees);
}

}  // namespace

// The name parts bring their own trailing blank, so the constellation key can simply be added: "21
// ", "Alpha", " " and "And" give "21 Alpha And". With constellation 0 those parts are skipped and
// just the marks and the ADS number can appear.
std::string designation_text(const catalog::DesignationRecord& d) {
    std::string text;
    if (d.constellation != 0) {
        if (d.has_flamsteed()) text += std::to_string(d.flamsteed_number()) + " ";
        if (d.bayer_letter != 0) {
            text += catalog::greek_letter_name(d.bayer_letter);
            if (d.bayer_superscript() != 0) text += std::to_string(d.bayer_superscript());
            if (text.back() != ' ') text += ' ';
        }
        if (d.variable_bytes[0] != 0 || d.variable_bytes[1] != 0) {
            const std::string variable = d.variable_star_text();
            text += variable;
            // A text such as "RR" needs a blank before the key, while one whose second character
            // is a blank, such as "R ", already has it. The length is tested before variable[1] is
            // read.
            if (d.variable_is_number() || variable.size() < 2 || variable[1] != ' ') text += ' ';
        }
        text += catalog::constellation_key(d.constellation);
    }
    // The marks take a separator when something stands before them: a name with the v mark and ADS
    // number 94 ends in " (v), ADS 94", while the mark alone is "(v)".
    if (d.mark_v()) text += text.empty() ? "(v)" : " (v)";
    if (d.mark_q()) text += text.empty() ? "(q)" : " (q)";
    if (d.ads_number != 0) text += (text.empty() ? "ADS " : ", ADS ") + std::to_string(d.ads_number);
    return text;
}

void fill_constellation_rows(int n, const pm::FileSearch& files, InformationRows& rows) {
    rows[row_constellation] = format("Constellation: %s  (%s)", std::string(catalog::constellation_latin_name(n)).c_str(),
                                     std::string(catalog::constellation_abbreviation(n)).c_str());
    rows[row_english_name] = "English name: " + std::string(catalog::constellation_english_name(n));
    // Cleared first, so a row array used before keeps no old national name when n is out of range
    // or no name can be read.
    rows[row_national_name].clear();
    if (n < 1 || n > catalog::constellation_count) return;
    if (const std::optional<std::string> national = catalog::read_national_name(files, n))
        rows[row_national_name] = "National name: " + *national;
}

astro::EquatorialPosition star_chart_position(const catalog::StarRecord& record, const InformationContext& context,
                                              bool proper_motion) {
    astro::EquatorialPosition p = catalog::star_position(record);
    if (proper_motion) {
        astro::StarMotionFields motion{record.magnitude_mag100, record.pm_ra_01s_per_century,
                                       record.pm_dec_arcsec_per_century, record.radial_velocity_km_s,
                                       record.distance_pc};
        // The position is changed in place. The motion is applied to J2000 coordinates, so it has
        // to come before the precession. It runs to the chart instant while the precession runs to
        // the epoch, and the two can differ.
        astro::apply_space_motion(astro::centuries_since_j2000(context.chart_jd), p.ra_rad, p.dec_rad, motion);
    }
    if (context.epoch_jd != astro::jd_j2000) astro::precess_equatorial(astro::jd_j2000, context.epoch_jd, p.ra_rad, p.dec_rad);
    return p;
}

astro::EquatorialPosition deep_sky_chart_position(const catalog::DeepSkyRecord& record,
                                                  const InformationContext& context) {
    astro::EquatorialPosition p = catalog::deep_sky_position(record);
    if (context.epoch_jd != astro::jd_j2000) astro::precess_equatorial(astro::jd_j2000, context.epoch_jd, p.ra_rad, p.dec_rad);
    return p;
}

ObjectInformation star_information(const catalog::StarRecord& record, const catalog::StarFileSelection& selection,
                                   const CatalogueTextContext& context, const pm::FileSearch& files,
                                   pm::MessageBoxes& messages) {
    ObjectInformation info;
    info.kind = FoundKind::star;
    info.reference_path = selection.reference_path;
    InformationRows& rows = info.rows;
    const std::int32_t number = record.catalogue_number;
    // The sign selects the catalogue: 2491 would print as SAO 2491, -2491 as BS 2491, and 0 leaves
    // the row empty. The key below is made from the signed number.
    if (number > 0)
        rows[row_catalogue] = format("Catalogue: SAO %ld", static_cast<long>(number));
    else if (number < 0)
        rows[row_catalogue] = format("Catalogue: BS %ld", static_cast<long>(-number));
    info.key = catalog::star_key(number);

    // Row 1: designation, then the common name.
    if (record.designation_number != 0) {
        std::string designation;
        const catalog::DesignationLookup d = catalog::read_designation(selection, record.designation_number);
        if (d.status == catalog::DesignationStatus::file_missing) {
            messages.show_message(context.owner, msg_star_companion_missing, pm::MB_MOVEABLE_OK, true);
        } else if (d.status == catalog::DesignationStatus::found) {
            designation = designation_text(d.record);
            if (d.record.constellation != 0) fill_constellation_rows(d.record.constellation, files, rows);
        }
        rows[row_name] = "Name: " + designation;
    }
    if (record.name_line != 0) {
        const std::optional<std::string> name = catalog::read_name_line(selection.names_path, record.name_line);
        if (!name) {
            messages.show_message(context.owner, msg_star_companion_missing, pm::MB_MOVEABLE_OK, true);
        } else if (!name->empty()) {
            // The common name starts the row when there was no designation number; otherwise it
            // follows the designation, as in "Name: 9 Alpha CMa, Sirius". This is why the
            // designation has to be handled first.
            rows[row_name] += rows[row_name].empty() ? "Name: " + *name : ", " + *name;
        }
    }

    const astro::EquatorialPosition p = star_chart_position(record, context.chart, context.proper_motion);
    info.ra_rad = p.ra_rad;
    info.dec_rad = p.dec_rad;
    const astro::Hms ra = astro::radians_to_hms(p.ra_rad);
    rows[row_right_ascension] = format("Right Ascension: %2.0f:%02.0f:%04.1f h", ra.hours, ra.minutes, ra.seconds);
    const astro::Dms dec = astro::radians_to_dms(p.dec_rad);
    rows[row_declination] = format("Declination: %+03.0f:%02.0f:%02.0f \xF8", dec.degrees, dec.arcminutes, dec.arcseconds);

    // Magnitude and colour index are stored in hundredths, so -146 prints as -1.46.
    rows[row_magnitude] = "Magnitude: " + unknown_or(catalog::star_magnitude_is_unknown(record.magnitude_mag100),
                                                     format("%+5.2f", record.magnitude_mag100 / 100.0));
    rows[row_colour_or_size] =
        "B-V Color Index: " + unknown_or(record.colour_index_mag100 == catalog::star_field_unknown,
                                         format("%+5.2f", record.colour_index_mag100 / 100.0));
    std::string note;
    // Three codes have a text, 0 means no note, and any other character is shown as it is, so an
    // unlisted code still reaches the reader.
    switch (record.distance_note) {
    case 'c': note = "trig./spec."; break;
    case 'h': note = "maximum"; break;
    case 'l': note = "minimum"; break;
    case 0: break;
    default: note = std::string(1, record.distance_note); break;
    }
    rows[row_star_distance] = "Distance: " +
                              unknown_or(record.distance_pc == catalog::star_field_unknown,
                                         format("%d parsec", static_cast<int>(record.distance_pc))) +
                              " " + note + "  ";
    rows[row_spectral] = format("Spectral Class: %c%c,  Radial Velocity: %s", record.spectral_class,
                                record.spectral_subclass,
                                unknown_or(record.radial_velocity_km_s == catalog::star_field_unknown,
                                           format("%+d km/s", static_cast<int>(record.radial_velocity_km_s)))
                                    .c_str());
    rows[row_motion_heading] = "Proper Motion: ";
    // The motion in right ascension is held in tenths, so 5 prints as +0.5; the one in declination
    // is held in whole units and printed undivided.
    rows[row_motion_values] =
        "R.A: " +
        unknown_or(record.pm_ra_01s_per_century == catalog::star_field_unknown,
                   format("%+0.1f sec/century", record.pm_ra_01s_per_century / 10.0)) +
        ",  Dec: " +
        unknown_or(record.pm_dec_arcsec_per_century == catalog::star_field_unknown,
                   format("%+d sec/century", static_cast<int>(record.pm_dec_arcsec_per_century)));
    fill_star_horizontal(p.ra_rad, p.dec_rad, context.chart, rows);
    return info;
}

ObjectInformation deep_sky_information(const catalog::DeepSkyRecord& record,
                                       const catalog::DeepSkyFileSelection& selection,
                                       const CatalogueTextContext& context, const pm::FileSearch& files,
                                       pm::MessageBoxes& messages) {
    ObjectInformation info;
    info.kind = FoundKind::deep_sky;
    info.reference_path = selection.reference_path;
    InformationRows& rows = info.rows;
    info.key = catalog::deep_sky_key(record);

    // The alternative designation with at most nine trailing blanks removed.
    std::string alternative(record.alternative, sizeof record.alternative);
    for (int removed = 0; removed < 9 && !alternative.empty() && alternative.back() == ' '; ++removed)
        alternative.pop_back();
    if (record.catalogue_number != 0) {
        // The sign separates the catalogues: 224 prints as NGC 224, -434 as IC 434, and 0 leaves
        // the alternative designation to stand alone.
        const bool ngc = record.catalogue_number > 0;
        const int number = ngc ? record.catalogue_number : -static_cast<int>(record.catalogue_number);
        rows[row_catalogue] = format("Catalogue: %s %d%c", ngc ? "NGC" : "IC", number,
                                     catalog::deep_sky_suffix_shown(record.suffix));
        // The trimming stops after nine blanks, so a longer blank field is not empty here; the
        // look at its first character keeps it from being appended.
        if (!alternative.empty() && alternative[0] != ' ') rows[row_catalogue] += ", " + alternative;
    } else {
        rows[row_catalogue] = "Catalogue: " + alternative;
    }
    rows[row_type] = "Type: " + std::string(catalog::deep_sky_type_text(catalog::deep_sky_type_of_code(record.type_code)));
    if (record.name_line != 0) {
        const std::optional<std::string> name = catalog::read_name_line(selection.names_path, record.name_line);
        if (!name)
            messages.show_message(context.owner, msg_deep_sky_names_missing, pm::MB_MOVEABLE_OK, true);
        else
            rows[row_name] = "Name: " + *name;
    }

    const astro::EquatorialPosition p = deep_sky_chart_position(record, context.chart);
    info.ra_rad = p.ra_rad;
    info.dec_rad = p.dec_rad;
    // Hours and minutes, the seconds folded into the minutes.
    const astro::Hms ra = astro::radians_to_hms(p.ra_rad);
    double ra_hours = ra.hours;
    // For example 34 min 31.9 s becomes 34.53 minutes and is shown as 34.5.
    double ra_minutes = ra.minutes + ra.seconds / 60.0;
    // The test rounds to tenths as the output does, to carry before "60.0" could be printed: 23 h
    // 59 min 58 s has 59.97 minutes, which round to 600 tenths, and becomes 0 h 00.0.
    if (std::lround(ra_minutes * 10.0) >= 600) {
        ra_minutes = 0.0;
        ra_hours = ra_hours + 1.0 >= 24.0 ? 0.0 : ra_hours + 1.0;
    }
    rows[row_right_ascension] = format("Right Ascension: %2.0f:%04.1f h", ra_hours, ra_minutes);
    const astro::Dms dec = astro::radians_to_dms(p.dec_rad);
    double dec_degrees = dec.degrees;
    double dec_minutes = dec.arcminutes + dec.arcseconds / 60.0;
    // The same carry for whole minutes, made away from zero so that the size of the angle grows:
    // -5:59:40 has 59.67 minutes and becomes -06:00.
    if (std::lround(dec_minutes) >= 60) {
        dec_minutes = 0.0;
        dec_degrees += dec_degrees < 0.0 ? -1.0 : 1.0;
    }
    rows[row_declination] = format("Declination: %+03.0f:%02.0f \xF8", dec_degrees, dec_minutes);

    std::string magnitude;
    if (record.magnitude_mag10 == catalog::deep_sky_magnitude_dark)
        magnitude = "Dark";
    else if (record.magnitude_mag10 == catalog::deep_sky_magnitude_unknown)
        magnitude = "Unknown";
    else
        magnitude = format("%.1f", record.magnitude_mag10 / 10.0);
    rows[row_magnitude] = "Magnitude: " + magnitude;

    std::string size;
    // A major axis of 0 means the size is unknown; with a minor axis of 0 just the major one is
    // shown. Axes are in tenths: 1780 and 630 give 178.0 and 63.0.
    if (record.major_axis_01arcmin != 0) {
        size = format("%.1f ' ", record.major_axis_01arcmin / 10.0);
        size += record.minor_axis_01arcmin != 0 ? format(" x  %.1f ' ", record.minor_axis_01arcmin / 10.0)
                                                 : std::string(" ");
    } else {
        size = "Unknown ";
    }
    rows[row_colour_or_size] = "Size: " + size;
    if (record.position_angle_deg != catalog::deep_sky_pa_unknown)
        rows[row_colour_or_size] += format(", Position angle: %i\xF8", static_cast<int>(record.position_angle_deg));
    // The outer parentheses are needed because + binds tighter than ?:. For the same reason "
    // parsec" belongs to the second branch alone: 0 gives "Unknown", while 12 with the prefix k
    // gives "12 k parsec".
    rows[row_distance] = "Distance: " + (record.distance == 0
                                             ? std::string("Unknown")
                                             : format("%u %c", static_cast<unsigned>(record.distance),
                                                      record.distance_prefix) +
                                                   " parsec");
    fill_deep_sky_horizontal(p.ra_rad, p.dec_rad, context.chart, rows);
    fill_constellation_rows(record.constellation, files, rows);
    return info;
}

}  // namespace vespra::lookup
