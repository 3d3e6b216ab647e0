#include "astro/sky_colour.h"

#include "astro/aberration.h"
#include "astro/constants.h"
#include "astro/frames.h"
#include "astro/horizontal.h"
#include "astro/nutation.h"
#include "astro/obliquity.h"
#include "astro/refraction.h"
#include "astro/sun_position.h"

namespace vespra::astro {

namespace {
// The Sun's semidiameter at 1 AU: 959.63 arcseconds in radians.
constexpr double sun_semidiameter_1au_rad = 0.004652419467286165;
// The Sun's diameter at 1 AU in arcseconds, as the diameter table gives it.
constexpr double sun_diameter_1au_arcsec = 1919.26;
}  // namespace

SkyColour sky_colour_from_sun(double jd_ut, const Observer& observer, int depression_deg,
                              std::int32_t night_colour) {
    const SunPosition sun = sun_position(jd_ut);
    // Equatorial position of date, then the apparent place of date.
    EquatorialPosition eq = ecliptic_to_equatorial(mean_obliquity(jd_ut), sun.longitude_rad, 0.0);
    const NutationState nutation = prepare_nutation_and_aberration(jd_ut);
    apply_nutation(nutation, eq.ra_rad, eq.dec_rad);
    apply_aberration(nutation, eq.ra_rad, eq.dec_rad);
    // Semidiameter in degrees, and the refracted altitude of the Sun's centre.
    const double semidiameter_deg = sun_diameter_1au_arcsec / sun.distance_au / 7200.0;
    const HorizontalPosition h = equatorial_to_horizontal(jd_ut, eq.ra_rad, eq.dec_rad, observer);
    const double altitude_deg =
        (h.altitude_rad + refraction(h.altitude_rad, observer.temperature_c, observer.pressure_mbar)) *
        radians_to_degrees;

    SkyColour out{night_colour, sun_semidiameter_1au_rad / sun.distance_au, altitude_deg};
    if (altitude_deg >= -semidiameter_deg)
        out.colour = sky_daylight_colour;
    else if (altitude_deg >= -depression_deg)
        out.colour = sky_twilight_colour;
    return out;
}

}  // namespace vespra::astro
