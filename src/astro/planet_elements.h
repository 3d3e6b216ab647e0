// Osculating-style elements of the major planets for a Julian day: the mean elements of
// the older planetary theory with the periodic perturbations of each planet.
#pragma once

#include <optional>

#include "astro/orbital_elements.h"

namespace vespra::astro {

// Mean anomalies used as arguments of the inner planets' perturbations, each reduced with
// fmod by 360 degrees and turned to radians, for T = centuries_since1900(jd).
struct PerturbingAnomalies {
    double sun_rad;      // Ms
    double venus_rad;    // Mv
    double jupiter_rad;  // Mj
};

PerturbingAnomalies perturbing_anomalies(double t1900);

// The elements of planet `object` (1, 2, 4, 5, 6, 7 or 8) at the Julian day jd, referred
// to the ecliptic and equinox of date: t0 = jd, equinox left at -1 (of date), a, e, i, M0,
// Omega, omega from the mean elements, the perturbations applied (Mercury, Venus, Mars to
// dl and dr and Venus' and Mars' M0; the outer planets to M0, omega, e, a and dl, db, dr),
// then n = k sqrt(1 + m) / (a sqrt a) from the perturbed a. std::nullopt for the Sun (3),
// Pluto (9), the Moon (10) and any other number.
std::optional<OrbitalElements> planet_elements(int object, double jd);

}  // namespace vespra::astro
