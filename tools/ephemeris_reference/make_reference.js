// Writes the reference positions of the Sun, the Moon, the planets and Pluto that the
// astro tests compare with, from the independent ephemeris of the npm package
// astronomy-engine (VSOP87, the improved lunar ephemeris, numerically integrated Pluto).
//
//   cd /work/cache/npm && npm install astronomy-engine
//   NODE_PATH=/work/cache/npm/node_modules node make_reference.js positions \
//       > ../../tests/astro/fixtures/ephemeris/reference_positions.csv
//   NODE_PATH=/work/cache/npm/node_modules node make_reference.js moon_phase \
//       > ../../tests/astro/fixtures/ephemeris/moon_phase.csv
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

const which = process.argv[2];
if (which === 'positions') positions();
else if (which === 'moon_phase') moon_phase();
else {
    console.error('usage: node make_reference.js positions|moon_phase');
    process.exit(2);
}
