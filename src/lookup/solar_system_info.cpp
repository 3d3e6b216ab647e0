/*
 * Builds the numbered text rows for a body from its row in a position table.
 * solar_system_information and elements_body_information both check that the row was computed,
 * then share fill_position_rows for position, distance, altitude and azimuth; the first adds
 * diameter and magnitude. The altitude and azimuth come from information_horizontal, so they refer
 * to the chart instant while the printed right ascension and declination stay as the table gives
 * them.
 */
#include "lookup/solar_system_info.h"

#include <cstdio>

#include "astro/constants.h"
#include "astro/orbital_elements.h"
#include "astro/pluto_position.h"
#include "astro/precession.h"
#include "astro/refraction.h"
#include "astro/sexagesimal.h"

namespace vespra::lookup {

namespace {

// The arguments pass through C varargs, so each must match its conversion in fmt. Text beyond 159
// characters is cut off, not overrun.
template <class... Args>
std::string format(const char* fmt, Args... args) {
    char text[160];
    std::snprintf(text, sizeof text, fmt, args...);
    return text;
}

// The rows every solar-system text has: position, distance, altitude and azimuth.
void fill_position_rows(const astro::SolarSystemRow& row, bool moon, const InformationContext& context,
                        InformationRows& rows) {
    const astro::Hms ra = astro::radians_to_hms(row.ra_rad);
    rows[row_right_ascension] =
        format("Right Ascension: %2.0f:%02.0f:%04.1f h", ra.hours, ra.minutes, ra.seconds);
    const astro::Dms dec = astro::radians_to_dms(row.dec_rad);
    // The + flag and width 3 print 5 degrees as +05. The character after \xF8 must not be a hex
    // digit, because the escape would swallow it.
    rows[row_declination] =
        format("Declination: %+03.0f:%02.0f:%02.0f\xF8 ", dec.degrees, dec.arcminutes, dec.arcseconds);
    rows[row_distance] = moon ? format("Distance: %.0f km", row.delta) : format("Distance: %.4f AU", row.delta);
    const astro::HorizontalPosition h = information_horizontal(row.ra_rad, row.dec_rad, context);
    const astro::Dms alt = astro::radians_to_dms(h.altitude_rad);
    rows[row_altitude] =
        format("Altitude: %+03.0f:%02.0f:%02.0f\xF8 ", alt.degrees, alt.arcminutes, alt.arcseconds);
    const astro::Hms az = astro::radians_to_hms(h.azimuth_rad);
    // The azimuth appears twice, as hours and as degrees: a quarter turn gives 6 hours and 90.0.
    rows[row_azimuth] = format("Azimuth: %2.0f:%02.0f:%04.1f h  ( %.1f\xF8 )", az.hours, az.minutes, az.seconds,
                               h.azimuth_rad * astro::radians_to_degrees);
}

}  // namespace

astro::HorizontalPosition information_horizontal(double ra_rad, double dec_rad, const InformationContext& context) {
    if (context.epoch_jd != context.chart_jd)
        astro::precess_equatorial(context.epoch_jd, context.chart_jd, ra_rad, dec_rad);
    astro::HorizontalPosition h = astro::equatorial_to_horizontal(context.chart_jd, ra_rad, dec_rad, context.observer);
    // The refraction is worked out from the unrefracted altitude and then added to it, so this
    // step must run once only.
    h.altitude_rad += astro::refraction(h.altitude_rad, context.observer.temperature_c, context.observer.pressure_mbar);
    return h;
}

std::optional<SolarSystemInformation> solar_system_information(int object, const astro::SolarSystemTable& table,
                                                               const InformationContext& context) {
    // This range test must come before the table is indexed.
    if (object < astro::first_body_object || object > astro::last_body_object) return std::nullopt;
    const astro::SolarSystemRow& row = table.rows[object];
    if (!row.computed) return std::nullopt;
    // For Pluto a distance above this limit marks a position outside the covered interval, so no
    // text is made from it.
    if (object == astro::object_pluto && row.delta > astro::pluto_out_of_range_test) return std::nullopt;
    const bool moon = object == astro::object_moon;
    SolarSystemInformation info;
    info.key = std::string(astro::solar_system_object_name(object));
    info.rows[row_name] = "Name: " + info.key;
    fill_position_rows(row, moon, context, info.rows);
    // The chart date comes before the epoch here, the reverse of precess_equatorial; both are
    // doubles, so a swap would compile.
    const astro::BodyPhysicalData data =
        astro::body_physical_data(object, row, table, context.chart_jd, context.epoch_jd);
    info.rows[row_diameter] = format("Diameter: %.1f \", Elongation: %.1f\xF8, Phase: %.2f", data.diameter_arcsec,
                                     data.elongation_deg, data.illuminated_fraction);
    info.rows[row_magnitude] =
        data.has_magnitude ? format("Magnitude: %+.1f", data.magnitude) : std::string("Magnitude: New Moon");
    return info;
}

std::optional<SolarSystemInformation> elements_body_information(const std::string& name,
                                                                const astro::SolarSystemRow& row,
                                                                const InformationContext& context) {
    if (!row.computed) return std::nullopt;
    SolarSystemInformation info;
    info.key = name;
    info.rows[row_name] = "Name: " + name;
    // Passing false for the Moon flag prints the distance in AU.
    fill_position_rows(row, false, context, info.rows);
    return info;
}

}  // namespace vespra::lookup
