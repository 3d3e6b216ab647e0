// Mean orbital elements of the major planets in the older planetary theory published by
// J. Meeus (Astronomical Formulae for Calculators): polynomials in T, Julian centuries
// from 1900 January 0.5, referred to the mean ecliptic and equinox of date. Angles in
// degrees; the mean anomaly at T; the planet's mass as the reciprocal 1/m in solar masses.
#pragma once

namespace vespra::astro {

// c0 + c1 T + c2 T^2 + c3 T^3.
struct CubicInT {
    double c0, c1, c2, c3;
};

struct PlanetMeanElementsRow {
    int object;  // solar-system object number (1 Mercury, 2 Venus, 4 Neptune ... 8 Mars)
    double semi_major_axis_au;
    CubicInT eccentricity;
    CubicInT inclination_deg;
    CubicInT node_longitude_deg;        // Omega, longitude of the ascending node
    CubicInT perihelion_argument_deg;   // omega, argument of perihelion
    CubicInT mean_anomaly_deg;          // M at T
    double inverse_mass;                // 1/m, m in solar masses
};

inline constexpr PlanetMeanElementsRow planet_mean_elements_table[] = {
    {1, 0.3870986,
     {0.20561421, 0.00002046, -0.00000003, 0},
     {7.002881, 0.0018608, -0.0000183, 0},
     {47.145944, 1.1852083, 0.0001739, 0},
     {28.753753, 0.3702806, 0.0001208, 0},
     {102.279381, 149472.5152911, 0.00000646, 0},
     6023600},  // Mercury
    {2, 0.7233316,
     {0.00682069, -0.00004774, 0.000000091, 0},
     {3.393631, 0.0010058, -0.000001, 0},
     {75.779647, 0.89985, 0.00041, 0},
     {54.384186, 0.5081861, -0.0013864, 0},
     {212.60322, 58517.8038739, 0.0012861, 0},
     408523.5},  // Venus
    {8, 1.5236883,
     {0.0933129, 0.000092064, -0.000000077, 0},
     {1.850333, -0.000675, 0.0000126, 0},
     {48.786442, 0.7709917, -0.0000014, -0.00000533},
     {285.431761, 1.0697667, 0.0001313, 0.00000414},
     {319.519131, 19139.8547516, 0.0001808, 0.00000119},
     3098710},  // Mars
    {7, 5.202561,
     {0.04833475, 0.00016418, -0.0000004676, -0.0000000017},
     {1.308736, -0.0056961, 0.0000039, 0},
     {99.443414, 1.01053, 0.00035222, -0.00000851},
     {273.277558, 0.5994317, 0.00070405, 0.00000508},
     {225.328285, 3034.6920243, -0.00072157, 0.00000178},
     1047.35},  // Jupiter
    {6, 9.554747,
     {0.05589232, -0.0003455, -0.000000728, 0.00000000074},
     {2.492519, -0.0039189, -0.00001549, 0.00000004},
     {112.790414, 0.8731951, -0.00015218, -0.00000531},
     {338.3078, 1.0852207, 0.00097854, 0.00000992},
     {175.466163, 1221.5514682, -0.00050186, -0.00001041},
     3498},  // Saturn
    {5, 19.21814,
     {0.0463444, -0.00002658, 0.000000077, 0},
     {0.772464, 0.0006253, 0.0000395, 0},
     {73.477111, 0.4986678, 0.0013117, 0},
     {98.071581, 0.985765, -0.0010745, -0.00000061},
     {72.648778, 428.3791132, 0.0000788, 0.00000001},
     22960},  // Uranus
    {4, 30.10957,
     {0.00899704, 0.00000633, -0.000000002, 0},
     {1.779242, -0.0095436, -0.0000091, 0},
     {130.681389, 1.098935, 0.00024987, -0.000004718},
     {276.045975, 0.3256394, 0.00014095, 0.000004113},
     {37.73063, 218.4613396, -0.00007032, 0.000000005},
     19314},  // Neptune
};

// The Sun's mean anomaly used as an argument of the planets' perturbations (the same
// polynomial as the nutation's and the Moon's), degrees.
inline constexpr CubicInT sun_mean_anomaly_deg = {358.475833, 35999.04975, -0.00015, -0.0000033};

}  // namespace vespra::astro
