// The information text of a solar-system body after a chart: the lines of the
// identification window for the Sun, the Moon, the planets, Pluto and a body given by
// orbital elements, from the position table of the chart. Texts are code page 850 (the
// degree sign is the byte 0xF8).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "astro/horizontal.h"
#include "astro/observer.h"
#include "astro/solar_system.h"

namespace vespra::lookup {

// The screen rows of the identification window, 1..16 (index 0 unused); a row that the
// body does not fill is empty.
inline constexpr int information_row_count = 16;
using InformationRows = std::array<std::string, information_row_count + 1>;

// Rows of a solar-system text: 1 name, 7 right ascension, 8 declination, 9 magnitude,
// 11 distance, 12 diameter, elongation and phase, 13 altitude, 14 azimuth.
inline constexpr int row_name = 1;
inline constexpr int row_right_ascension = 7;
inline constexpr int row_declination = 8;
inline constexpr int row_magnitude = 9;
inline constexpr int row_distance = 11;
inline constexpr int row_diameter = 12;
inline constexpr int row_altitude = 13;
inline constexpr int row_azimuth = 14;

struct SolarSystemInformation {
    std::string key;  // the body's name: the notes, photo and help panel key
    InformationRows rows;
};

// Where the chart was computed: the instant, the epoch of the table's positions and the
// observer (place, temperature and pressure for the refraction of the altitude).
struct InformationContext {
    double chart_jd = 0.0;
    double epoch_jd = 0.0;
    astro::Observer observer{};
};

// The text of body 1..10 from the table (whose Sun row is filled for the same chart).
// std::nullopt when the body's row was not computed or Pluto is out of its interval.
std::optional<SolarSystemInformation> solar_system_information(int object,
                                                               const astro::SolarSystemTable& table,
                                                               const InformationContext& context);

// The text of a body given by orbital elements, named `name`, whose row (position referred
// to the chart epoch, distances) was computed for the same chart: name, right ascension,
// declination, distance, altitude and azimuth; no magnitude or diameter (the elements
// carry none). std::nullopt when the row was not computed.
std::optional<SolarSystemInformation> elements_body_information(const std::string& name,
                                                                const astro::SolarSystemRow& row,
                                                                const InformationContext& context);

// The altitude (refracted) and azimuth of a chart position referred to epoch_jd, as the
// information texts show them: precessed to the chart date unless the epoch is that date.
astro::HorizontalPosition information_horizontal(double ra_rad, double dec_rad,
                                                 const InformationContext& context);

}  // namespace vespra::lookup
