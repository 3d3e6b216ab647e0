// The periodic perturbations of Jupiter, Saturn, Uranus and Neptune, applied to their mean
// elements.
#pragma once

#include <span>

#include "astro/orbital_elements.h"
#include "astro/outer_perturbation_term.h"

namespace vespra::astro {

// The arguments of the outer planets' terms for T Julian centuries from 1900 January 0.5:
// v = T / 5 + 0.1, and P, Q, S, G, each reduced with fmod by 360 degrees, in radians.
struct OuterPerturbationArguments {
    double v;
    double p_rad;  // Jupiter's mean longitude
    double q_rad;  // Saturn's
    double s_rad;  // Uranus'
    double g_rad;  // Neptune's
};

OuterPerturbationArguments outer_perturbation_arguments(double t1900);

// Sum of the terms of one table (in the table's unit) for the given arguments.
double sum_outer_perturbation(std::span<const OuterPerturbationTerm> terms,
                              const OuterPerturbationArguments& args);

// In place: applies the planet's perturbations to mean elements (ecliptic of date, angles
// in radians) for T = t1900. With A, B (degrees), de, da and, where the planet has them,
// dl, db (degrees) and dr (AU), and e the eccentricity before its change:
// M0 += A - B / e; omega += B / e; e += de; a += da; dl, db, dr into the record's
// perturbation fields. Objects other than 4..7 are left as they are. n is not touched.
void apply_outer_perturbations(int object, double t1900, OrbitalElements& elements);

}  // namespace vespra::astro
