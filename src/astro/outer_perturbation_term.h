// One term of the periodic perturbations of Jupiter, Saturn, Uranus and Neptune in the
// older planetary theory published by J. Meeus (Astronomical Formulae for Calculators):
// a polynomial in v times a product of at most two factors, each the sine or cosine of an
// integer combination of the mean longitudes P (Jupiter), Q (Saturn), S (Uranus) and G
// (Neptune). A product is a product of the two factors, not one angle: cos(Q) sin(Q - P).
#pragma once

namespace vespra::astro {

enum TrigFunction : int {
    trig_one = 0,  // the factor is 1 (an absent factor, or a constant term)
    trig_sin = 1,
    trig_cos = 2,
};

struct TrigFactor {
    TrigFunction function = trig_one;
    int p = 0;  // multiplier of P
    int q = 0;  // multiplier of Q
    int s = 0;  // multiplier of S
    int g = 0;  // multiplier of G
};

struct OuterPerturbationTerm {
    TrigFactor first;
    TrigFactor second;
    double coefficient[3];  // c0 + c1 v + c2 v^2
};

// The arguments, with T in Julian centuries from 1900 January 0.5: v = T / 5 + 0.1 (a
// plain number), and the mean longitudes c0 + c1 T degrees.
inline constexpr double outer_v_per_century = 0.2;
inline constexpr double outer_v_at_1900 = 0.1;
inline constexpr double outer_jupiter_longitude_deg[2] = {237.47555, 3034.9061};  // P
inline constexpr double outer_saturn_longitude_deg[2] = {265.9165, 1222.1139};    // Q
inline constexpr double outer_uranus_longitude_deg[2] = {243.51721, 428.4677};    // S
inline constexpr double outer_neptune_longitude_deg[2] = {83.76922, 218.4901};    // G

}  // namespace vespra::astro
