// Writes the reference positions of the Sun, the Moon, the planets and Pluto that the
// astro tests compare with, from the independent ephemeris of the npm package
// astronomy-engine (VSOP87, the improved lunar ephemeris, numerically integrated Pluto).
//
//   cd /work/cache/npm && npm install astronomy-engine
//   NODE_PATH=/work/cache/npm/node_modules node make_reference.js positions \
//       > ../../tests/astro/fixtures/ephemeris/reference_positions.csv
//   NODE_PATH=/work/cache/npm/node_modules node make_reference.js moon_phase \
//       > ../../tests/astro/fixtures/ephemeris/moon_phase.csv
//   NODE_PATH=/work/cache/npm/node_modules node make_reference.js jupiter_moons \
//       > ../../tests/lookup/fixtures/jupiter_moons.csv
//
// Every row gives, for one body and one Julian day JD, the geocentric astrometric
// position (light time, no aberration, no nutation) referred to the mean equator and
// equinox of J2000.0 and the geocentric distance (AU; the Moon in kilometres), twice:
//   *_tt: at the dynamical instant TT = JD, the time argument the series take;
//   *_ut: at the universal instant UT = JD, which is what a chart at JD shows, since the
//         program applies no difference between the two (delta_t_s, seconds, is TT - UT
//         of astronomy-engine's model at that instant).
//
// moon_phase: the Moon's illuminated fraction at TT = JD, every 0.5 day through the
// lunation of 2024 April 8 (new Moon 18:21 UT) to May 8.
//
// jupiter_moons: the apparent distance X of Io, Europa, Ganymede and Callisto from
// Jupiter's centre along Jupiter's projected equator, in Jupiter radii (71492 km),
// positive to the west, as seen from the Earth's centre at UT = JD (light time
// included: the moons and Jupiter are taken when their light left), every 2 hours on
// four dates (astronomy-engine's L1.2 theory of the moons).
'use strict';
const Astronomy = require('astronomy-engine');

const KM_PER_AU = 149597870.691;

// Object numbers as the program counts them.
const bodies = [
    [1, 'Mercury', Astronomy.Body.Mercury],
    [2, 'Venus', Astronomy.Body.Venus],
    [3, 'Sun', Astronomy.Body.Sun],
    [4, 'Neptune', Astronomy.Body.Neptune],
    [5, 'Uranus', Astronomy.Body.Uranus],
    [6, 'Saturn', Astronomy.Body.Saturn],
    [7, 'Jupiter', Astronomy.Body.Jupiter],
    [8, 'Mars', Astronomy.Body.Mars],
    [9, 'Pluto', Astronomy.Body.Pluto],
    [10, 'Moon', Astronomy.Body.Moon],
];

// Twenty dates from 1900 to 2100 (UT, various hours), and Pluto near both ends of its
// series' interval (1884 December 31 0h .. 2100 January 1 0h, ends excluded).
const dates = [
    [1900, 1, 1, 0], [1910, 6, 15, 6], [1921, 3, 10, 18], [1930, 11, 20, 3],
    [1941, 8, 5, 21], [1950, 1, 1, 12], [1957, 10, 4, 19], [1965, 5, 20, 9],
    [1972, 12, 14, 22], [1980, 7, 1, 4], [1987, 4, 10, 19], [1994, 9, 22, 14],
    [2000, 1, 1, 12], [2006, 2, 28, 1], [2013, 11, 3, 13], [2024, 4, 8, 18],
    [2035, 8, 17, 7], [2050, 6, 30, 16], [2075, 3, 15, 11], [2100, 1, 1, 0],
];
const pluto_only = [[1885, 1, 2, 0], [2099, 12, 31, 12]];

function julian_day(y, m, d, h) {
    return Date.UTC(y, m - 1, d, h) / 86400000 + 2440587.5;
}

function position(body, time) {
    const v = Astronomy.GeoVector(body, time, false);
    const eq = Astronomy.EquatorFromVector(v);
    const dist = body === Astronomy.Body.Moon ? eq.dist * KM_PER_AU : eq.dist;
    return [eq.ra * 15.0, eq.dec, dist];
}

function fmt(x, digits) { return x.toFixed(digits); }

function positions() {
    console.log('object,name,jd,ra_deg_tt,dec_deg_tt,distance_tt,ra_deg_ut,dec_deg_ut,distance_ut,delta_t_s');
    function emit(number, name, body, jd) {
        const days = jd - 2451545.0;
        const t_tt = Astronomy.AstroTime.FromTerrestrialTime(days);
        const t_ut = Astronomy.MakeTime(days);
        const p_tt = position(body, t_tt);
        const p_ut = position(body, t_ut);
        const delta_t = (t_ut.tt - t_ut.ut) * 86400.0;
        const dist_digits = body === Astronomy.Body.Moon ? 1 : 8;
        console.log([number, name, fmt(jd, 6), fmt(p_tt[0], 7), fmt(p_tt[1], 7), fmt(p_tt[2], dist_digits),
                     fmt(p_ut[0], 7), fmt(p_ut[1], 7), fmt(p_ut[2], dist_digits), fmt(delta_t, 2)].join(','));
    }
    for (const [y, m, d, h] of dates) {
        const jd = julian_day(y, m, d, h);
        for (const [number, name, body] of bodies) {
            if (number === 9 && !(jd > 2409541.5 && jd < 2488069.5)) continue;
            emit(number, name, body, jd);
        }
    }
    for (const [y, m, d, h] of pluto_only) emit(9, 'Pluto', Astronomy.Body.Pluto, julian_day(y, m, d, h));
}

function moon_phase() {
    console.log('jd,illuminated_fraction');
    const start = julian_day(2024, 4, 8, 0);
    for (let k = 0; k <= 60; ++k) {
        const jd = start + 0.5 * k;
        const t = Astronomy.AstroTime.FromTerrestrialTime(jd - 2451545.0);
        console.log([fmt(jd, 6), fmt(Astronomy.Illumination(Astronomy.Body.Moon, t).phase_fraction, 6)].join(','));
    }
}

function jupiter_moons() {
    console.log('jd,x_io,x_europa,x_ganymede,x_callisto');
    const jupiter_radius_au = 71492.0 / KM_PER_AU;
    const d2r = Math.PI / 180.0;
    // Jupiter's north pole, J2000 (IAU): right ascension 268.057, declination 64.495 deg.
    const pole = [Math.cos(64.495 * d2r) * Math.cos(268.057 * d2r), Math.cos(64.495 * d2r) * Math.sin(268.057 * d2r),
                  Math.sin(64.495 * d2r)];
    const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    const cross = (a, b) => [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]];
    const unit = (a) => { const n = Math.sqrt(dot(a, a)); return [a[0] / n, a[1] / n, a[2] / n]; };
    for (const [y, m, d] of [[1950, 6, 1], [1991, 2, 14], [2024, 1, 7], [2040, 9, 30]]) {
        for (let h = 0; h <= 24; h += 2) {
            const jd = julian_day(y, m, d, h);
            const time = Astronomy.MakeTime(jd - 2451545.0);
            const j = Astronomy.GeoVector(Astronomy.Body.Jupiter, time, false);  // light time included
            const los = unit([j.x, j.y, j.z]);
            const light_days = Math.sqrt(dot([j.x, j.y, j.z], [j.x, j.y, j.z])) * 0.0057755183;
            const moons = Astronomy.JupiterMoons(time.AddDays(-light_days));
            // The projected equator, pointing west (against increasing right ascension).
            let equator = unit(cross(los, pole));
            const ra = Math.atan2(los[1], los[0]);
            const east = [-Math.sin(ra), Math.cos(ra), 0];
            if (dot(equator, east) > 0) equator = [-equator[0], -equator[1], -equator[2]];
            const xs = [moons.io, moons.europa, moons.ganymede, moons.callisto].map(
                (s) => fmt(dot([s.x, s.y, s.z], equator) / jupiter_radius_au, 4));
            console.log([fmt(jd, 6)].concat(xs).join(','));
        }
    }
}

const which = process.argv[2];
if (which === 'positions') positions();
else if (which === 'moon_phase') moon_phase();
else if (which === 'jupiter_moons') jupiter_moons();
else {
    console.error('usage: node make_reference.js positions|moon_phase|jupiter_moons');
    process.exit(2);
}
