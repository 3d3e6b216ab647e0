// Uranus's periodic perturbations (see outer_perturbation_term.h for the form of a term).
#pragma once

#include "astro/outer_perturbation_term.h"

namespace vespra::astro {

// A, perturbation of the mean longitude: 5 terms, degrees.
inline constexpr OuterPerturbationTerm uranus_mean_longitude_terms[] = {
    {{trig_sin, 0, 0, -1, 2}, {}, {0.864319, -0.001583, 0}},  // 1 sin(-S +2G)
    {{trig_cos, 0, 0, -1, 2}, {}, {0.082222, -0.006833, 0}},  // 2 cos(-S +2G)
    {{trig_sin, 0, 0, -2, 4}, {}, {0.036017, 0, 0}},  // 3 sin(-2S +4G)
    {{trig_sin, 2, -6, 3, 0}, {}, {0.008122, 0, 0}},  // 4 sin(2P -6Q +3S)
    {{trig_cos, 0, 0, -2, 4}, {}, {-0.003019, 0, 0}},  // 5 cos(-2S +4G)
};

// B, perturbation of the perihelion (divided by e before use): 3 terms, degrees.
inline constexpr OuterPerturbationTerm uranus_perihelion_terms[] = {
    {{trig_sin, 0, 0, -1, 2}, {}, {0.120303, 0, 0}},  // 1 sin(-S +2G)
    {{trig_cos, 0, 0, -1, 2}, {}, {0.019472, -0.000947, 0}},  // 2 cos(-S +2G)
    {{trig_sin, 0, 0, -2, 4}, {}, {0.006197, 0, 0}},  // 3 sin(-2S +4G)
};

// perturbation of the eccentricity: 3 terms, dimensionless.
inline constexpr OuterPerturbationTerm uranus_eccentricity_terms[] = {
    {{trig_cos, 0, 0, -1, 2}, {}, {0.0020981, 0, 0}},  // 1 cos(-S +2G)
    {{trig_sin, 0, 0, -1, 2}, {}, {-0.0003349, 1.63e-05, 0}},  // 2 sin(-S +2G)
    {{trig_cos, 0, 0, -2, 4}, {}, {0.0001311, 0, 0}},  // 3 cos(-2S +4G)
};

// perturbation of the semi-major axis: 1 terms, AU.
inline constexpr OuterPerturbationTerm uranus_semi_major_axis_terms[] = {
    {{trig_cos, 0, 0, -1, 2}, {}, {-0.003825, 0, 0}},  // 1 cos(-S +2G)
};

// perturbation of the heliocentric longitude: 10 terms, degrees.
inline constexpr OuterPerturbationTerm uranus_heliocentric_longitude_terms[] = {
    {{trig_cos, 0, -1, 2, 0}, {}, {-0.038581, 0.002031, -0.00191}},  // 1 cos(-Q +2S)
    {{trig_cos, 0, -1, 3, 0}, {}, {0.034964, -0.001038, 0.000868}},  // 2 cos(-Q +3S)
    {{trig_sin, -1, 0, 1, 0}, {}, {-0.014808, 0, 0}},  // 3 sin(-P +S)
    {{trig_sin, 0, -1, 2, 0}, {}, {0.010122, -0.000988, 0}},  // 4 sin(-Q +2S)
    {{trig_sin, 0, 0, -1, 1}, {}, {0.009872, 0, 0}},  // 5 sin(-S +G)
    {{trig_sin, 0, 0, -2, 2}, {}, {0.008803, 0, 0}},  // 6 sin(-2S +2G)
    {{trig_sin, 0, -1, 1, 0}, {}, {-0.005794, 0, 0}},  // 7 sin(-Q +S)
    {{trig_sin, 0, 0, -2, 3}, {}, {0.005594, 0, 0}},  // 8 sin(-2S +3G)
    {{trig_sin, 0, 0, -3, 3}, {}, {-0.004308, 0, 0}},  // 9 sin(-3S +3G)
    {{trig_cos, 0, -1, 1, 0}, {}, {0.002347, 0, 0}},  // 10 cos(-Q +S)
};

// perturbation of the heliocentric latitude: 8 terms, degrees.
inline constexpr OuterPerturbationTerm uranus_heliocentric_latitude_terms[] = {
    {{trig_cos, 0, -1, 1, 0}, {trig_cos, 0, 0, 1, 0}, {-0.000853, 0, 0}},  // 1 cos(-Q +S) * cos(S)
    {{trig_cos, 0, -1, 1, 0}, {trig_sin, 0, 0, 1, 0}, {-0.000642, 0, 0}},  // 2 cos(-Q +S) * sin(S)
    {{trig_cos, 0, 0, -4, 4}, {trig_sin, 0, 0, 1, 0}, {-0.000517, 0, 0}},  // 3 cos(-4S +4G) * sin(S)
    {{trig_cos, 0, 0, 1, 0}, {trig_sin, 0, -4, 4, 0}, {-0.000517, 0, 0}},  // 4 cos(S) * sin(-4Q +4S)
    {{trig_sin, 0, -1, 1, 0}, {trig_sin, 0, 0, 1, 0}, {0.000458, 0, 0}},  // 5 sin(-Q +S) * sin(S)
    {{trig_cos, 0, 0, 2, 0}, {trig_sin, 0, 0, -2, 2}, {0.000403, 0, 0}},  // 6 cos(2S) * sin(-2S +2G)
    {{trig_cos, 0, 0, -2, 2}, {trig_sin, 0, 0, 2, 0}, {0.000403, 0, 0}},  // 7 cos(-2S +2G) * sin(2S)
    {{trig_cos, 0, 0, 1, 0}, {trig_sin, 0, -1, 1, 0}, {-0.000347, 0, 0}},  // 8 cos(S) * sin(-Q +S)
};

// perturbation of the radius vector: 13 terms, AU.
inline constexpr OuterPerturbationTerm uranus_radius_vector_terms[] = {
    {{}, {}, {-0.025948, 0, 0}},  // 1 1
    {{trig_cos, 0, 0, 1, 0}, {trig_sin, 0, -1, 1, 0}, {0.005795, 0, 0}},  // 2 cos(S) * sin(-Q +S)
    {{trig_cos, 0, -1, 1, 0}, {trig_sin, 0, 0, 1, 0}, {0.005702, 0, 0}},  // 3 cos(-Q +S) * sin(S)
    {{trig_cos, -1, 0, 1, 0}, {}, {0.004985, 0, 0}},  // 4 cos(-P +S)
    {{trig_cos, 0, -1, 1, 0}, {}, {0.003354, 0, 0}},  // 5 cos(-Q +S)
    {{trig_cos, 0, -1, 1, 0}, {trig_sin, 0, 0, 2, 0}, {0.001388, 0, 0}},  // 6 cos(-Q +S) * sin(2S)
    {{trig_cos, 0, 0, 2, 0}, {trig_sin, 0, -1, 1, 0}, {0.001388, 0, 0}},  // 7 cos(2S) * sin(-Q +S)
    {{trig_cos, 0, -1, 1, 0}, {trig_cos, 0, 0, 1, 0}, {0.001351, 0, 0}},  // 8 cos(-Q +S) * cos(S)
    {{trig_cos, 0, 0, 1, 0}, {}, {-0.00123, 0, 0}},  // 9 cos(S)
    {{trig_sin, 0, -1, 1, 0}, {trig_sin, 0, 0, 1, 0}, {-0.001165, 0, 0}},  // 10 sin(-Q +S) * sin(S)
    {{trig_cos, 0, 0, -2, 2}, {}, {0.000904, 0, 0}},  // 11 cos(-2S +2G)
    {{trig_cos, 0, 0, -1, 1}, {}, {0.000894, 0, 0}},  // 12 cos(-S +G)
    {{trig_cos, 0, 0, -3, 3}, {}, {-0.000894, 0, 0}},  // 13 cos(-3S +3G)
};

}  // namespace vespra::astro
