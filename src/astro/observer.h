// The observer's place and ambient conditions, passed explicitly to the routines that
// depend on them (astro/ keeps no global state).
#pragma once

namespace vespra::astro {

struct Observer {
    double latitude_rad = 0.0;    // geographic latitude, North positive
    double longitude_rad = 0.0;   // geographic longitude, East positive
    double height_m = 0.0;        // height above sea level, metres
    double temperature_c = 10.0;  // ambient temperature, degrees Celsius
    double pressure_mbar = 1013.3;  // atmospheric pressure, millibars
};

}  // namespace vespra::astro
