// Neptune's periodic perturbations (see outer_perturbation_term.h for the form of a term).
#pragma once

#include "astro/outer_perturbation_term.h"

namespace vespra::astro {

// A, perturbation of the mean longitude: 3 terms, degrees.
inline constexpr OuterPerturbationTerm neptune_mean_longitude_terms[] = {
    {{trig_sin, 0, 0, -1, 2}, {}, {-0.589833, 0.001089, 0}},  // 1 sin(-S +2G)
    {{trig_cos, 0, 0, -1, 2}, {}, {-0.056094, 0.004658, 0}},  // 2 cos(-S +2G)
    {{trig_sin, 0, 0, -2, 4}, {}, {-0.024286, 0, 0}},  // 3 sin(-2S +4G)
};

// B, perturbation of the perihelion (divided by e before use): 4 terms, degrees.
inline constexpr OuterPerturbationTerm neptune_perihelion_terms[] = {
    {{trig_cos, 0, 0, -1, 2}, {}, {-0.025303, 0, 0}},  // 1 cos(-S +2G)
    {{trig_sin, 0, 0, -1, 2}, {}, {0.024039, 0, 0}},  // 2 sin(-S +2G)
    {{trig_sin, 0, 0, -2, 4}, {}, {0.006206, 0, 0}},  // 3 sin(-2S +4G)
    {{trig_cos, 0, 0, -2, 4}, {}, {-0.005992, 0, 0}},  // 4 cos(-2S +4G)
};

// perturbation of the eccentricity: 4 terms, dimensionless.
inline constexpr OuterPerturbationTerm neptune_eccentricity_terms[] = {
    {{trig_sin, 0, 0, -1, 2}, {}, {0.0004389, 0, 0}},  // 1 sin(-S +2G)
    {{trig_cos, 0, 0, -1, 2}, {}, {0.0004262, 0, 0}},  // 2 cos(-S +2G)
    {{trig_sin, 0, 0, -2, 4}, {}, {0.0001129, 0, 0}},  // 3 sin(-2S +4G)
    {{trig_cos, 0, 0, -2, 4}, {}, {0.0001089, 0, 0}},  // 4 cos(-2S +4G)
};

// perturbation of the semi-major axis: 3 terms, AU.
inline constexpr OuterPerturbationTerm neptune_semi_major_axis_terms[] = {
    {{trig_cos, 0, 0, -1, 2}, {}, {0.008189, 0, 0}},  // 1 cos(-S +2G)
    {{trig_sin, 0, 0, -1, 2}, {}, {-0.000817, 0, 0}},  // 2 sin(-S +2G)
    {{trig_cos, 0, 0, -2, 4}, {}, {0.000781, 0, 0}},  // 3 cos(-2S +4G)
};

// perturbation of the heliocentric longitude: 5 terms, degrees.
inline constexpr OuterPerturbationTerm neptune_heliocentric_longitude_terms[] = {
    {{trig_sin, -1, 0, 0, 1}, {}, {-0.009556, 0, 0}},  // 1 sin(-P +G)
    {{trig_sin, 0, -1, 0, 1}, {}, {-0.005178, 0, 0}},  // 2 sin(-Q +G)
    {{trig_cos, 0, 0, -2, 2}, {trig_sin, 0, 0, 0, 1}, {-0.002972, 0, 0}},  // 3 cos(-2S +2G) * sin(G)
    {{trig_cos, 0, 0, 0, 1}, {trig_sin, 0, 0, -2, 2}, {-0.002833, 0, 0}},  // 4 cos(G) * sin(-2S +2G)
    {{trig_sin, 0, 0, -2, 2}, {}, {0.002572, 0, 0}},  // 5 sin(-2S +2G)
};

// perturbation of the heliocentric latitude: 2 terms, degrees.
inline constexpr OuterPerturbationTerm neptune_heliocentric_latitude_terms[] = {
    {{trig_cos, 0, 0, 0, 1}, {trig_sin, 0, 0, -2, 2}, {0.000364, 0, 0}},  // 1 cos(G) * sin(-2S +2G)
    {{trig_cos, 0, 0, -2, 2}, {trig_sin, 0, 0, 0, 1}, {0.000336, 0, 0}},  // 2 cos(-2S +2G) * sin(G)
};

// perturbation of the radius vector: 5 terms, AU.
inline constexpr OuterPerturbationTerm neptune_radius_vector_terms[] = {
    {{}, {}, {-0.040596, 0, 0}},  // 1 1
    {{trig_cos, -1, 0, 0, 1}, {}, {0.004992, 0, 0}},  // 2 cos(-P +G)
    {{trig_cos, 0, -1, 0, 1}, {}, {0.002744, 0, 0}},  // 3 cos(-Q +G)
    {{trig_cos, 0, 0, -1, 1}, {}, {0.002044, 0, 0}},  // 4 cos(-S +G)
    {{trig_cos, 0, 0, -2, 2}, {}, {0.001051, 0, 0}},  // 5 cos(-2S +2G)
};

}  // namespace vespra::astro
