// Atmospheric refraction.
#pragma once

namespace vespra::astro {

// Refraction in radians to add to a true (geometric) altitude altitude_rad, for the
// temperature in degrees Celsius and the pressure in millibars. Altitudes below the
// horizon get the refraction of the horizon; the zenith gets 0. At altitude 0, 10 C and
// 1013.3 mbar: 0.5707 degree.
double refraction(double altitude_rad, double temperature_c, double pressure_mbar);

}  // namespace vespra::astro
