// The colour of the sky that follows from the Sun's altitude: daylight, twilight or night,
// for the twilight type chosen (the Sun's depression limit).
#pragma once

#include <cstdint>

#include "astro/observer.h"

namespace vespra::astro {

// Colour indices of the sky (the drawing layer's numbers: CLR_BLUE 1, CLR_DARKBLUE 9).
inline constexpr std::int32_t sky_daylight_colour = 1;
inline constexpr std::int32_t sky_twilight_colour = 9;

struct SkyColour {
    std::int32_t colour;           // sky_daylight_colour, sky_twilight_colour or the night colour
    double sun_semidiameter_rad;   // 0.004652419467286165 / distance in AU
    double sun_altitude_deg;       // apparent (refracted) altitude of the Sun's centre
};

// The sky colour at jd_ut (chart instant, UT) for the observer (place, temperature and
// pressure for the refraction). depression_deg is the twilight limit in degrees (0
// theoretical sunset, 6 civil, 12 nautical, 18 astronomical): daylight while the Sun's
// upper limb is at or above the horizon, twilight while its refracted altitude is at least
// -depression_deg, else night_colour. The altitude is formed from the Sun's apparent
// position referred to the equinox of date (nutation and aberration applied).
SkyColour sky_colour_from_sun(double jd_ut, const Observer& observer, int depression_deg,
                              std::int32_t night_colour);

}  // namespace vespra::astro
