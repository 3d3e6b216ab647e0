// Periodic perturbations of Mercury, Venus and Mars in the older planetary theory
// published by J. Meeus (Astronomical Formulae for Calculators): each term is
// coefficient * cos(ms Ms + mv Mv + mj Mj + m M + phase), with the mean anomalies of the
// Sun (Ms), Venus (Mv), Jupiter (Mj) and the planet itself (M), T in Julian centuries
// from 1900 January 0.5. The longitude terms are in degrees, the radius terms in AU.
#pragma once

namespace vespra::astro {

struct InnerPlanetTerm {
    int ms;  // multiplier of the Sun's mean anomaly
    int mv;  // multiplier of Venus' mean anomaly
    int mj;  // multiplier of Jupiter's mean anomaly
    int m;   // multiplier of the planet's own mean anomaly
    double phase_deg;
    double coefficient;  // degrees (longitude) or AU (radius vector)
};

// Mercury, heliocentric longitude: 4 terms, degrees.
inline constexpr InnerPlanetTerm mercury_longitude_terms[] = {
    {0, 5, 0, -2, 12.220, 0.00204},  // 1
    {0, 2, 0, -1, -160.692, 0.00103},  // 2
    {0, 0, 2, -1, -37.003, 0.00091},  // 3
    {0, 5, 0, -3, 10.137, 0.00078},  // 4
};

// Mercury, radius vector: 4 terms, AU.
inline constexpr InnerPlanetTerm mercury_radius_terms[] = {
    {0, 0, 2, -1, 53.013, 7.525e-06},  // 1
    {0, 5, 0, -3, -259.918, 6.802e-06},  // 2
    {0, 2, 0, -2, -71.188, 5.457e-06},  // 3
    {0, 5, 0, -1, -77.750, 3.569e-06},  // 4
};

// Venus, heliocentric longitude: 5 terms, degrees.
inline constexpr InnerPlanetTerm venus_longitude_terms[] = {
    {2, 0, 0, -2, -148.225, 0.00313},  // 1
    {3, 0, 0, -3, 2.565, 0.00198},  // 2
    {1, 0, 0, -1, -119.107, 0.00136},  // 3
    {3, 0, 0, -2, -135.912, 0.00096},  // 4
    {0, 0, 1, -1, -208.087, 0.00082},  // 5
};

// Venus, radius vector: 7 terms, AU.
inline constexpr InnerPlanetTerm venus_radius_terms[] = {
    {2, 0, 0, -2, -58.208, 2.2501e-05},  // 1
    {3, 0, 0, -3, 92.577, 1.9045e-05},  // 2
    {0, 0, 1, -1, -118.090, 6.887e-06},  // 3
    {1, 0, 0, -1, -29.110, 5.172e-06},  // 4
    {5, 0, 0, -4, -104.208, 3.62e-06},  // 5
    {4, 0, 0, -4, 63.513, 3.283e-06},  // 6
    {0, 0, 2, -2, -55.167, 3.074e-06},  // 7
};

// Mars, heliocentric longitude: 9 terms, degrees.
inline constexpr InnerPlanetTerm mars_longitude_terms[] = {
    {0, 0, 1, -1, -48.958, 0.00705},  // 1
    {0, 0, 2, -1, -188.350, 0.00607},  // 2
    {0, 0, 2, -2, -191.897, 0.00445},  // 3
    {1, 0, 0, -2, 20.495, 0.00388},  // 4
    {1, 0, 0, -1, 35.097, 0.00238},  // 5
    {2, 0, 0, -3, 158.638, 0.00204},  // 6
    {0, -1, 0, 3, -57.602, 0.00177},  // 7
    {2, 0, 0, -4, 154.093, 0.00136},  // 8
    {0, 0, 1, 0, 17.618, 0.00104},  // 9
};

// Mars, radius vector: 13 terms, AU.
inline constexpr InnerPlanetTerm mars_radius_terms[] = {
    {0, 0, 1, -1, 41.131, 5.3227e-05},  // 1
    {0, 0, 2, -2, -101.985, 5.0989e-05},  // 2
    {0, 0, 2, -1, -98.329, 3.8278e-05},  // 3
    {1, 0, 0, -1, -55.555, 1.5996e-05},  // 4
    {2, 0, 0, -3, 68.622, 1.4764e-05},  // 5
    {0, 0, 1, -2, 43.615, 8.966e-06},  // 6
    {0, 0, 3, -2, -139.737, 7.914e-06},  // 7
    {0, 0, 2, -3, -102.888, 7.004e-06},  // 8
    {1, 0, 0, -2, 113.202, 6.62e-06},  // 9
    {0, 0, 3, -3, -76.243, 4.93e-06},  // 10
    {3, 0, 0, -5, 190.603, 4.693e-06},  // 11
    {2, 0, 0, -4, 244.702, 4.571e-06},  // 12
    {0, 0, 3, -1, -115.828, 4.409e-06},  // 13
};

// Venus' mean anomaly gets 0.00077 degree sin(237.24 + 150.27 T) after its terms are
// summed; Mars' gets -0.01133 sin(3Mj - 8M + 4Ms) - 0.00933 cos(3Mj - 8M + 4Ms) degrees
// before.
inline constexpr double venus_anomaly_term_deg = 0.00077;
inline constexpr double venus_anomaly_phase_deg = 237.24;
inline constexpr double venus_anomaly_rate_deg = 150.27;
inline constexpr double mars_anomaly_sine_deg = -0.01133;
inline constexpr double mars_anomaly_cosine_deg = -0.00933;

}  // namespace vespra::astro
