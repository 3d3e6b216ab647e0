// Jupiter's periodic perturbations (see outer_perturbation_term.h for the form of a term).
#pragma once

#include "astro/outer_perturbation_term.h"

namespace vespra::astro {

// A, perturbation of the mean longitude: 23 terms, degrees.
inline constexpr OuterPerturbationTerm jupiter_mean_longitude_terms[] = {
    {{trig_sin, -2, 5, 0, 0}, {}, {0.331364, -0.010281, -0.004692}},  // 1 sin(-2P +5Q)
    {{trig_cos, -2, 5, 0, 0}, {}, {0.003228, -0.064436, 0.002075}},  // 2 cos(-2P +5Q)
    {{trig_cos, 0, 1, 0, 0}, {trig_sin, -1, 1, 0, 0}, {-0.035681, -0.001208, 0}},  // 3 cos(Q) * sin(-P +Q)
    {{trig_cos, -1, 1, 0, 0}, {trig_sin, 0, 1, 0, 0}, {-0.033839, -0.001125, 0}},  // 4 cos(-P +Q) * sin(Q)
    {{trig_sin, -2, 2, 0, 0}, {}, {0.018472, 0, 0}},  // 5 sin(-2P +2Q)
    {{trig_sin, -1, 1, 0, 0}, {}, {0.013619, 0, 0}},  // 6 sin(-P +Q)
    {{trig_sin, -1, 1, 0, 0}, {trig_sin, 0, 1, 0, 0}, {0.007275, -0.001253, 0}},  // 7 sin(-P +Q) * sin(Q)
    {{trig_sin, -3, 3, 0, 0}, {}, {0.006717, 0, 0}},  // 8 sin(-3P +3Q)
    {{trig_cos, -2, 2, 0, 0}, {trig_cos, 0, 1, 0, 0}, {-0.006675, 0, 0}},  // 9 cos(-2P +2Q) * cos(Q)
    {{trig_sin, -2, 2, 0, 0}, {trig_sin, 0, 1, 0, 0}, {0.006417, 0, 0}},  // 10 sin(-2P +2Q) * sin(Q)
    {{trig_cos, -1, 1, 0, 0}, {trig_cos, 0, 1, 0, 0}, {-0.006333, 0.001161, 0}},  // 11 cos(-P +Q) * cos(Q)
    {{trig_cos, 0, 1, 0, 0}, {trig_sin, -2, 2, 0, 0}, {-0.004261, 0, 0}},  // 12 cos(Q) * sin(-2P +2Q)
    {{trig_cos, -2, 2, 0, 0}, {trig_sin, 0, 1, 0, 0}, {-0.003767, 0, 0}},  // 13 cos(-2P +2Q) * sin(Q)
    {{trig_sin, -2, 2, 0, 0}, {trig_sin, 0, 2, 0, 0}, {-0.003567, 0, 0}},  // 14 sin(-2P +2Q) * sin(2Q)
    {{trig_cos, -2, 2, 0, 0}, {trig_cos, 0, 2, 0, 0}, {0.003342, 0, 0}},  // 15 cos(-2P +2Q) * cos(2Q)
    {{trig_sin, -4, 10, 0, 0}, {}, {-0.003083, -0.000275, 0.000489}},  // 16 sin(-4P +10Q)
    {{trig_sin, -4, 4, 0, 0}, {}, {0.002775, 0, 0}},  // 17 sin(-4P +4Q)
    {{trig_cos, -3, 3, 0, 0}, {trig_cos, 0, 1, 0, 0}, {-0.002664, 0, 0}},  // 18 cos(-3P +3Q) * cos(Q)
    {{trig_sin, -1, 1, 0, 0}, {trig_sin, 0, 2, 0, 0}, {-0.002572, 0, 0}},  // 19 sin(-P +Q) * sin(2Q)
    {{trig_sin, 2, -6, 3, 0}, {}, {0.002472, 0, 0}},  // 20 sin(2P -6Q +3S)
    {{trig_sin, -3, 3, 0, 0}, {trig_sin, 0, 1, 0, 0}, {0.002439, 0, 0}},  // 21 sin(-3P +3Q) * sin(Q)
    {{trig_cos, 0, 1, 0, 0}, {}, {0.002178, 0, 0}},  // 22 cos(Q)
    {{trig_cos, -1, 1, 0, 0}, {trig_cos, 0, 2, 0, 0}, {0.002094, 0, 0}},  // 23 cos(-P +Q) * cos(2Q)
};

// B, perturbation of the perihelion (divided by e before use): 18 terms, degrees.
inline constexpr OuterPerturbationTerm jupiter_perihelion_terms[] = {
    {{trig_cos, 0, 1, 0, 0}, {trig_sin, -1, 1, 0, 0}, {0.037761, 0, 0}},  // 1 cos(Q) * sin(-P +Q)
    {{trig_cos, -1, 1, 0, 0}, {trig_sin, 0, 1, 0, 0}, {0.034036, 0, 0}},  // 2 cos(-P +Q) * sin(Q)
    {{trig_cos, -2, 5, 0, 0}, {}, {-0.020428, -0.000675, 0.000197}},  // 3 cos(-2P +5Q)
    {{trig_sin, -1, 1, 0, 0}, {trig_sin, 0, 1, 0, 0}, {0.007269, 0.000672, 0}},  // 4 sin(-P +Q) * sin(Q)
    {{trig_sin, -2, 5, 0, 0}, {}, {0.007192, -0.003147, 0}},  // 5 sin(-2P +5Q)
    {{trig_cos, -1, 1, 0, 0}, {trig_cos, 0, 1, 0, 0}, {-0.006603, 0, 0}},  // 6 cos(-P +Q) * cos(Q)
    {{trig_cos, 0, 1, 0, 0}, {trig_sin, -2, 2, 0, 0}, {0.006158, 0, 0}},  // 7 cos(Q) * sin(-2P +2Q)
    {{trig_cos, -2, 2, 0, 0}, {trig_sin, 0, 1, 0, 0}, {0.005614, 0, 0}},  // 8 cos(-2P +2Q) * sin(Q)
    {{trig_cos, -1, 1, 0, 0}, {trig_cos, 0, 2, 0, 0}, {0.005547, 0, 0}},  // 9 cos(-P +Q) * cos(2Q)
    {{trig_sin, -1, 1, 0, 0}, {trig_sin, 0, 2, 0, 0}, {-0.005356, 0, 0}},  // 10 sin(-P +Q) * sin(2Q)
    {{trig_cos, -1, 1, 0, 0}, {trig_sin, 0, 2, 0, 0}, {0.004483, 0, 0}},  // 11 cos(-P +Q) * sin(2Q)
    {{trig_cos, 0, 2, 0, 0}, {trig_sin, -1, 1, 0, 0}, {0.004403, 0, 0}},  // 12 cos(2Q) * sin(-P +Q)
    {{trig_sin, 0, 1, 0, 0}, {}, {-0.004344, 0, 0}},  // 13 sin(Q)
    {{trig_cos, -3, 3, 0, 0}, {trig_sin, 0, 1, 0, 0}, {0.002964, 0, 0}},  // 14 cos(-3P +3Q) * sin(Q)
    {{trig_sin, -2, 2, 0, 0}, {trig_sin, 0, 2, 0, 0}, {0.002722, 0, 0}},  // 15 sin(-2P +2Q) * sin(2Q)
    {{trig_cos, -2, 2, 0, 0}, {trig_cos, 0, 2, 0, 0}, {-0.002689, 0, 0}},  // 16 cos(-2P +2Q) * cos(2Q)
    {{trig_cos, -2, 2, 0, 0}, {trig_sin, 0, 2, 0, 0}, {-0.002642, 0, 0}},  // 17 cos(-2P +2Q) * sin(2Q)
    {{trig_cos, 0, 2, 0, 0}, {trig_sin, -2, 2, 0, 0}, {-0.002536, 0, 0}},  // 18 cos(2Q) * sin(-2P +2Q)
};

// perturbation of the eccentricity: 29 terms, dimensionless.
inline constexpr OuterPerturbationTerm jupiter_eccentricity_terms[] = {
    {{trig_sin, -1, 1, 0, 0}, {trig_sin, 0, 1, 0, 0}, {-0.0006764, 0, 0}},  // 1 sin(-P +Q) * sin(Q)
    {{trig_cos, -1, 1, 0, 0}, {trig_cos, 0, 1, 0, 0}, {0.0006074, 0, 0}},  // 2 cos(-P +Q) * cos(Q)
    {{trig_sin, -2, 5, 0, 0}, {}, {0.0003606, 1.3e-05, -4.3e-06}},  // 3 sin(-2P +5Q)
    {{trig_cos, 0, 1, 0, 0}, {trig_sin, -1, 1, 0, 0}, {0.000146, 1.3e-05, 0}},  // 4 cos(Q) * sin(-P +Q)
    {{trig_cos, -2, 5, 0, 0}, {}, {0.0001289, -5.8e-05, 0}},  // 5 cos(-2P +5Q)
    {{trig_cos, -1, 1, 0, 0}, {trig_sin, 0, 1, 0, 0}, {0.0001284, 1.16e-05, 0}},  // 6 cos(-P +Q) * sin(Q)
    {{trig_sin, -2, 2, 0, 0}, {trig_sin, 0, 1, 0, 0}, {-0.000111, 0, 0}},  // 7 sin(-2P +2Q) * sin(Q)
    {{trig_cos, -1, 1, 0, 0}, {trig_cos, 0, 2, 0, 0}, {0.0001024, 7.5e-06, 0}},  // 8 cos(-P +Q) * cos(2Q)
    {{trig_cos, -1, 1, 0, 0}, {trig_sin, 0, 2, 0, 0}, {-9.97e-05, 1.08e-05, 0}},  // 9 cos(-P +Q) * sin(2Q)
    {{trig_cos, -2, 2, 0, 0}, {trig_cos, 0, 1, 0, 0}, {9.92e-05, 0, 0}},  // 10 cos(-2P +2Q) * cos(Q)
    {{trig_cos, 0, 2, 0, 0}, {trig_sin, -1, 1, 0, 0}, {-9.56e-05, 9.9e-06, 0}},  // 11 cos(2Q) * sin(-P +Q)
    {{trig_sin, -1, 1, 0, 0}, {trig_sin, 0, 2, 0, 0}, {-9.56e-05, -7.3e-06, 0}},  // 12 sin(-P +Q) * sin(2Q)
    {{trig_cos, 0, 1, 0, 0}, {}, {-8.17e-05, 0, 0}},  // 13 cos(Q)
    {{trig_cos, -3, 3, 0, 0}, {trig_cos, 0, 1, 0, 0}, {5.08e-05, 0, 0}},  // 14 cos(-3P +3Q) * cos(Q)
    {{trig_cos, 0, 2, 0, 0}, {trig_sin, -2, 2, 0, 0}, {4.9e-05, 0, 0}},  // 15 cos(2Q) * sin(-2P +2Q)
    {{trig_cos, -2, 2, 0, 0}, {trig_sin, 0, 2, 0, 0}, {4.8e-05, 0, 0}},  // 16 cos(-2P +2Q) * sin(2Q)
    {{trig_sin, -2, 2, 0, 0}, {trig_sin, 0, 2, 0, 0}, {4.48e-05, 0, 0}},  // 17 sin(-2P +2Q) * sin(2Q)
    {{trig_cos, -2, 2, 0, 0}, {trig_cos, 0, 2, 0, 0}, {-4.37e-05, 0, 0}},  // 18 cos(-2P +2Q) * cos(2Q)
    {{trig_cos, -4, 4, 0, 0}, {trig_cos, 0, 1, 0, 0}, {2.3e-05, 0, 0}},  // 19 cos(-4P +4Q) * cos(Q)
    {{trig_cos, 0, 1, 0, 0}, {trig_sin, -2, 2, 0, 0}, {2.24e-05, 0, 0}},  // 20 cos(Q) * sin(-2P +2Q)
    {{trig_sin, -3, 3, 0, 0}, {trig_sin, 0, 1, 0, 0}, {-2.24e-05, 0, 0}},  // 21 sin(-3P +3Q) * sin(Q)
    {{trig_sin, 0, 1, 0, 0}, {}, {-2.04e-05, 0, 0}},  // 22 sin(Q)
    {{trig_cos, -2, 2, 0, 0}, {trig_sin, 0, 1, 0, 0}, {1.88e-05, 0, 0}},  // 23 cos(-2P +2Q) * sin(Q)
    {{trig_cos, 0, 2, 0, 0}, {}, {1.79e-05, 0, 0}},  // 24 cos(2Q)
    {{trig_cos, 0, 2, 0, 0}, {trig_sin, -3, 3, 0, 0}, {1.58e-05, 0, 0}},  // 25 cos(2Q) * sin(-3P +3Q)
    {{trig_cos, -3, 3, 0, 0}, {trig_sin, 0, 2, 0, 0}, {1.48e-05, 0, 0}},  // 26 cos(-3P +3Q) * sin(2Q)
    {{trig_sin, -3, 3, 0, 0}, {trig_sin, 0, 2, 0, 0}, {1.37e-05, 0, 0}},  // 27 sin(-3P +3Q) * sin(2Q)
    {{trig_cos, -3, 3, 0, 0}, {trig_cos, 0, 2, 0, 0}, {-1.32e-05, 0, 0}},  // 28 cos(-3P +3Q) * cos(2Q)
    {{trig_cos, -5, 5, 0, 0}, {trig_cos, 0, 1, 0, 0}, {1.08e-05, 0, 0}},  // 29 cos(-5P +5Q) * cos(Q)
};

// perturbation of the semi-major axis: 11 terms, AU.
inline constexpr OuterPerturbationTerm jupiter_semi_major_axis_terms[] = {
    {{trig_cos, -2, 2, 0, 0}, {}, {0.000693, 0, 0}},  // 1 cos(-2P +2Q)
    {{trig_cos, -1, 1, 0, 0}, {trig_cos, 0, 1, 0, 0}, {-0.000337, 0, 0}},  // 2 cos(-P +Q) * cos(Q)
    {{trig_cos, -3, 3, 0, 0}, {}, {0.000312, 0, 0}},  // 3 cos(-3P +3Q)
    {{trig_sin, -1, 1, 0, 0}, {trig_sin, 0, 1, 0, 0}, {0.000299, 0, 0}},  // 4 sin(-P +Q) * sin(Q)
    {{trig_cos, -2, 5, 0, 0}, {}, {-0.000263, 0, 0}},  // 5 cos(-2P +5Q)
    {{trig_cos, -1, 1, 0, 0}, {}, {0.000205, 0, 0}},  // 6 cos(-P +Q)
    {{trig_cos, 0, 1, 0, 0}, {trig_sin, -2, 2, 0, 0}, {0.000204, 0, 0}},  // 7 cos(Q) * sin(-2P +2Q)
    {{trig_cos, -2, 2, 0, 0}, {trig_sin, 0, 1, 0, 0}, {0.000181, 0, 0}},  // 8 cos(-2P +2Q) * sin(Q)
    {{trig_cos, -4, 4, 0, 0}, {}, {0.000147, 0, 0}},  // 9 cos(-4P +4Q)
    {{trig_cos, 0, 1, 0, 0}, {trig_sin, -3, 3, 0, 0}, {0.000111, 0, 0}},  // 10 cos(Q) * sin(-3P +3Q)
    {{trig_cos, -2, 2, 0, 0}, {trig_cos, 0, 1, 0, 0}, {-0.000111, 0, 0}},  // 11 cos(-2P +2Q) * cos(Q)
};

}  // namespace vespra::astro
