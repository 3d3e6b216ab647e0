#!/usr/bin/env python3
"""Generates the star catalogue files of VESPRA from public source packages.

    tools/gen_stars.py [--out DIR] [--cache DIR]      write YALE, SAO1-6, STAR1-3 files
    tools/gen_stars.py --check [--out DIR]            decode the files in DIR and check them

Files written (each .DAT with its .NAM, .CON and .REF):
  YALE   the Bright Star Catalogue, numbers -BS
  SAO1-6 every SAO star with a Hipparcos match, split by V at 5, 6, 7, 8 and 9 mag
  STAR1  Hipparcos stars with neither an SAO nor a BS number, and the Tycho-2 stars of the
         Hipparcos zone files
  STAR2  Tycho-2 stars V 9.00-10.00, STAR3 Tycho-2 stars V 10.05-10.45
The sources are fetched (and checksummed) by tools/fetch_sources.py into its cache.
Running the generator twice on the same sources gives byte-identical files.
data/SOURCES.md tells which source gives which field.
"""
import argparse
import collections
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from vespra_data import common  # noqa: E402
from vespra_data import star_files as sf  # noqa: E402
from vespra_data import star_sources as src  # noqa: E402
from vespra_data.common import UNKNOWN_I16, DataError  # noqa: E402

# SAO files by V (hundredths): file k holds SAO_V_LIMITS[k-1] < V <= SAO_V_LIMITS[k].
# The limits are whole magnitudes, the steps of the faint-limit choice, so that for any
# chosen limit the header test skips every file whose stars are all fainter.
SAO_V_LIMITS = (500, 600, 700, 800, 900)
STAR2_V_LIMIT = 1000  # Tycho-2 stars V <= 10.00 go to STAR2, fainter ones to STAR3


# Limits beyond which a Hipparcos match of a Bright Star Catalogue star is taken as a wrong
# cross identification (the catalogue's J2000 places are good to a few arcsec; fast stars
# and wide pairs reach about 20").
MAX_BSC_OFFSET_ARCSEC = 120.0
MAX_BSC_OFFSET_WITH_V_ARCSEC = 30.0
MAX_BSC_V_DIFFERENCE = 1.5


def separation_arcsec(ra1_deg, dec1_deg, ra2_deg, dec2_deg):
    """Angular distance of two positions (haversine form, accurate at small angles)."""
    ra1, dec1, ra2, dec2 = (math.radians(v) for v in (ra1_deg, dec1_deg, ra2_deg, dec2_deg))
    h = (math.sin((dec2 - dec1) / 2) ** 2 +
         math.cos(dec1) * math.cos(dec2) * math.sin((ra2 - ra1) / 2) ** 2)
    return math.degrees(2 * math.asin(min(1.0, math.sqrt(h)))) * 3600.0


class Sources:
    """Every source table the generator reads, loaded once."""

    def __init__(self):
        common.log("gen_stars: reading sources")
        self.bsc = src.read_bsc()
        self.cross_ids = src.read_cross_ids()
        self.d3 = src.read_d3_stars()
        self.d3_names = src.read_d3_star_names()
        self.pm = src.read_hip_proper_motions()
        self.plx_err = src.read_hip_parallax_errors()
        self.spectra = src.read_spectral_texts()
        self.component_letters = src.read_component_letters()
        self.gcvs = src.read_gcvs_names()
        self.name_fab = src.read_name_fab()
        self.common_names = src.read_common_names()
        self.kstars = src.read_kstars_by_hd()
        self.names = assign_common_names(self.common_names, self.d3)
        self.zone_hip = collections.defaultdict(list)
        self.zone_hipless = []
        for s in src.read_hip_zone_stars():
            if s.hip:
                self.zone_hip[s.hip].append(s)
            else:
                self.zone_hipless.append(s)
        self.tycho = src.read_tycho_zone_stars()
        rows_per_hip = collections.Counter(r.hip for r in self.cross_ids)
        self.multi_row_hips = {h for h, n in rows_per_hip.items() if n > 1}
        self.hr_rows = collections.defaultdict(list)
        for r in self.cross_ids:
            if r.hr:
                self.hr_rows[r.hr].append(r)
        self.bad_rows = self._rows_far_from_bsc()
        # On such a row the SAO number belongs to the BS star when the catalogue gives the
        # same number (HR 4443, 1851); otherwise it stays with the HIP (HR 1779: the row
        # pairs HIP 25341 = SAO 57998 with the BS star SAO 57999 beside it).
        self.bad_sao_rows = {id(r) for r in self.cross_ids
                             if id(r) in self.bad_rows and r.sao == self.bsc[r.hr].sao}
        self.hips_with_sao = {r.hip for r in self.cross_ids
                              if r.sao and id(r) not in self.bad_sao_rows}
        self.hd_of_hip = {}
        for r in self.cross_ids:
            if r.hd and id(r) not in self.bad_rows:
                self.hd_of_hip.setdefault(r.hip, r.hd)

    def _rows_far_from_bsc(self):
        """Cross-identification rows of BS stars whose Hipparcos data contradict the
        catalogue: a position more than MAX_BSC_OFFSET_ARCSEC away (HR 4443 and 4444 are
        given HIP 56820, 72 degrees away), or more than MAX_BSC_OFFSET_WITH_V_ARCSEC away
        with V differing by more than MAX_BSC_V_DIFFERENCE (HR 1851, delta Ori C, is given
        component D of delta Ori A, 53" away and 3 mag brighter). Those stars keep the
        catalogue's position and their SAO numbers are not joined to that HIP."""
        bad = set()
        for r in self.cross_ids:
            b = self.bsc.get(r.hr) if r.hr else None
            if b is None or (r.hip not in self.d3 and self.zone_record(r.hip, r.component) is None):
                continue
            ra, dec, v, _bv = self.base_values(r.hip, r.component)
            offset = separation_arcsec(b.ra_deg, b.dec_deg, ra, dec)
            if offset > MAX_BSC_OFFSET_ARCSEC or (
                    offset > MAX_BSC_OFFSET_WITH_V_ARCSEC and abs(v - b.v_mag) > MAX_BSC_V_DIFFERENCE):
                bad.add(id(r))
        return bad

    def base_values(self, hip, component):
        """(RA deg, Dec deg, V, B-V or None) of a Hipparcos star at J2000.

        The D3 values, except for a component of a HIP that has several cross-id rows:
        its V and B-V are those of the component's zone record, and a component other than
        A takes the zone record's position moved by the offset between the D3 position
        and the zone position of the star's primary record (which puts it at J2000 where
        the zone files give a fast star at its J1991.25 place)."""
        d3 = self.d3.get(hip)
        zone = self.zone_record(hip, component)
        is_component = (hip in self.multi_row_hips and zone is not None and component != ""
                        and self.component_letters[zone.component] == component)
        if d3 is None:
            if zone is None:
                raise DataError(f"HIP {hip}: no position in any source")
            return zone.ra_deg, zone.dec_deg, zone.v_mag, zone.b_v
        if not is_component:
            return d3.ra_deg, d3.dec_deg, d3.v_mag, d3.b_v
        if component == "A":
            return d3.ra_deg, d3.dec_deg, zone.v_mag, zone.b_v
        primary = [z for z in self.zone_hip[hip] if self.component_letters[z.component] in ("", "A")]
        ra, dec = zone.ra_deg, zone.dec_deg
        if primary:
            p = min(primary, key=lambda z: z.component)
            ra = (ra + ((d3.ra_deg - p.ra_deg + 180.0) % 360.0 - 180.0)) % 360.0
            dec = dec + (d3.dec_deg - p.dec_deg)
        return ra, dec, zone.v_mag, zone.b_v

    def zone_record(self, hip, component):
        """The zone record of one Hipparcos star: that of the component when the HIP has
        several cross-identification rows and the component is found, else the
        brightest record of the HIP (None when the zone files lack the HIP)."""
        records = self.zone_hip.get(hip, [])
        if not records:
            return None
        if hip in self.multi_row_hips:
            for r in records:
                if self.component_letters[r.component] == component:
                    return r
        return min(records, key=lambda r: (r.v_mag, r.component))


# ---------------------------------------------------------------- filling entries

def fill_spectrum_distance(entry, zone, hd, sources):
    """Spectral class and distance from the zone record, else from the KStars file by HD."""
    spectrum = sources.spectra[zone.spectral_index] if zone is not None else ""
    plx = zone.parallax_mas if zone is not None and zone.parallax_mas != 0 else None
    plx_err = sources.plx_err.get(zone.hip) if zone is not None else None
    ks = sources.kstars.get(hd) if hd else None
    if not spectrum and ks is not None:
        spectrum = ks.spectral
    if plx is None and ks is not None and ks.parallax_mas > 0:
        plx, plx_err = ks.parallax_mas, None
    entry.spectral_class, entry.spectral_subclass = sf.spectral_class_subclass(spectrum)
    entry.distance_pc, entry.distance_note = sf.distance_field(plx, plx_err)


def hipparcos_entry(number, hip, component, sources, hd=0):
    """A star entry of one Hipparcos star (or of one component of it, with its HD number)."""
    zone = sources.zone_record(hip, component)
    ra, dec, v, bv = sources.base_values(hip, component)
    e = sf.StarEntry(number, ra, dec, sf.magnitude_mag100(v))
    e.source_key = (hip, component)
    e.b_v100 = sf.colour_index_mag100(bv)
    hd = hd or sources.hd_of_hip.get(hip)
    pm = sources.pm.get(hip)
    if pm is None and hd in sources.kstars:
        ks = sources.kstars[hd]
        pm = (ks.d_ra, ks.d_dec)
    if pm is not None:
        e.pm_ra = sf.pm_ra_field(pm[0], dec)
        e.pm_dec = sf.pm_dec_field(pm[1])
    fill_spectrum_distance(e, zone, hd, sources)
    e.name = common_name(hip, sources)
    return e


def common_name(hip, sources):
    return sources.names.get(hip)


def assign_common_names(iau_names, d3_stars):
    """HIP -> common name: the IAU-approved name of the HIP. A name is never given to two
    HIPs: should the list give one name to several, the brightest keeps it."""
    owners = {}
    for hip, name in sorted(iau_names.items()):
        star = d3_stars.get(hip)
        rank = (star.v_mag if star is not None else 99.0, hip)
        if name not in owners or rank < owners[name][0]:
            owners[name] = (rank, hip)
    return {hip: name for name, (_, hip) in owners.items()}


def add_variable(designation, hip, sources, constellation_hint=None):
    """Adds the variable-star designation of a HIP (GCVS, else D3) to a designation
    (a new one when None); returns the designation or None."""
    name = sources.gcvs.get(hip)
    if not name:
        d3 = sources.d3_names.get(hip, {})
        if d3.get("var") and d3.get("c"):
            var = d3["var"]
            if var.startswith("V") and var[1:].isdigit():
                var = "V" + str(int(var[1:]))
            name = f"{var} {d3['c']}"
    if not name:
        return designation
    d = designation or sf.Designation()
    if not d.constellation and constellation_hint:
        d.constellation = constellation_hint
    sf.set_variable_name(d, name)
    return d


def designation_of_hip(hip, sources):
    """Flamsteed/Bayer designation from D3 starnames, else from name.fab, plus the
    variable-star designation."""
    d3 = sources.d3_names.get(hip, {})
    d = None
    bayer = d3.get("bayer", "")
    d = sf.designation_from_parts(d3.get("flam", ""), bayer[:1], bayer[1:], d3.get("c", ""))
    if d is None and hip in sources.name_fab:
        flamsteed = greek = superscript = constellation = ""
        for desig in sources.name_fab[hip]:
            token, _, con = desig.partition("_")
            if token.isdigit() and not flamsteed:
                flamsteed, constellation = token, constellation or con
            elif token[:1] in common.GREEK_LOWER and not greek:
                greek, superscript, constellation = token[:1], token[1:], constellation or con
        d = sf.designation_from_parts(flamsteed, greek, superscript, constellation)
    return add_variable(d, hip, sources)


# ---------------------------------------------------------------- YALE

def choose_hr_row(hr, bsc_row, sources):
    """The cross-identification row of a BS star: the only one, or of several the one
    whose magnitude is closest to the catalogue's V; None when the BS star has no HIP."""
    rows = [r for r in sources.hr_rows.get(hr, []) if id(r) not in sources.bad_rows]
    if not rows:
        return None

    def distance(r):
        d3 = sources.d3.get(r.hip)
        v = d3.v_mag if d3 is not None else 99.0
        return (abs(v - bsc_row.v_mag), r.hip, r.component)
    return min(rows, key=distance)


def yale_entries(sources, stats):
    entries = []
    used_hips = set()
    for hr in sorted(sources.bsc):
        b = sources.bsc[hr]
        row = choose_hr_row(hr, b, sources)
        if row is not None and (row.hip in sources.d3 or sources.zone_record(row.hip, row.component)):
            e = hipparcos_entry(-hr, row.hip, row.component, sources, row.hd)
            used_hips.add((row.hip, row.component))
            hip = row.hip
        else:
            stats["yale_without_hip"] += 1
            e = sf.StarEntry(-hr, b.ra_deg, b.dec_deg, sf.magnitude_mag100(b.v_mag))
            e.source_key = (0, str(hr))
            ks = sources.kstars.get(b.hd) if b.hd else None
            if ks is not None:
                e.pm_ra = sf.pm_ra_field(ks.d_ra, b.dec_deg)
                e.pm_dec = sf.pm_dec_field(ks.d_dec)
            fill_spectrum_distance(e, None, b.hd, sources)
            hip = None
        designation = sf.designation_from_bsc_name(b.name_field)
        if hip is not None:
            designation = add_variable(designation, hip, sources)
        e.designation = designation
        entries.append(e)
    return entries, used_hips


# ---------------------------------------------------------------- SAO

def sao_entries(sources, yale, stats):
    entries = []
    # An SAO number on two rows of one HIP (components A and B, or A and the whole star)
    # stands for the unresolved pair: take the whole star, else the first component.
    rows = {}
    for r in sources.cross_ids:
        if r.sao and id(r) not in sources.bad_sao_rows and (
                r.sao not in rows or r.component < rows[r.sao].component):
            rows[r.sao] = r
    seen = set(rows)
    for sao in sorted(rows):
        r = rows[sao]
        if r.hip not in sources.d3 and sources.zone_record(r.hip, r.component) is None:
            stats["sao_without_position"] += 1
            continue
        hd = r.hd if id(r) not in sources.bad_rows else 0  # a wrong row's HD is the BS star's
        entries.append(hipparcos_entry(r.sao, r.hip, r.component, sources, hd))
    # SAO numbers that only the Bright Star Catalogue joins to a star (absent from the
    # cross identifications, or on a wrong row there): kept with the YALE star's data
    # when that star is not already in the SAO files under another number.
    yale_by_hr = {-e.number: e for e in yale}
    for hr in sorted(sources.bsc):
        b = sources.bsc[hr]
        if not b.sao or b.sao in seen:
            continue
        row = choose_hr_row(hr, b, sources)
        if row is not None and row.hip in sources.hips_with_sao:
            stats["bsc_sao_already_in_sao"] += 1
            continue
        y = yale_by_hr[hr]
        e = sf.StarEntry(b.sao, y.ra_deg, y.dec_deg, y.v_mag100)
        e.spectral_class, e.spectral_subclass = y.spectral_class, y.spectral_subclass
        e.name = y.name
        e.source_key = y.source_key
        seen.add(b.sao)
        on_wrong_row = any(r.sao == b.sao for r in sources.cross_ids)
        stats["sao_from_bsc_wrong_cross_id_row" if on_wrong_row else "sao_from_bsc_not_in_cross_id"] += 1
        entries.append(e)
    return entries


def split_by_magnitude(entries, limits):
    """Splits entries into len(limits) + 1 groups: group k holds limits[k-1] < V <= limits[k]."""
    groups = [[] for _ in range(len(limits) + 1)]
    for e in entries:
        k = 0
        while k < len(limits) and e.v_mag100 > limits[k]:
            k += 1
        groups[k].append(e)
    return groups


# ---------------------------------------------------------------- STAR1-3

def zone_entry(z):
    """A star entry of a zone record without HIP: position, V, B-V, proper motion."""
    e = sf.StarEntry(0, z.ra_deg, z.dec_deg, sf.magnitude_mag100(z.v_mag))
    e.b_v100 = sf.colour_index_mag100(z.b_v)
    e.pm_ra = sf.pm_ra_field(z.pm_ra_mas, z.dec_deg)
    e.pm_dec = sf.pm_dec_field(z.pm_dec_mas)
    e.source_key = (0, "zone")
    return e


def star1_entries(sources, yale_hips, stats):
    entries = []
    yale_hip_set = {h for h, _ in yale_hips}
    for hip in sorted(sources.d3):
        if hip in sources.hips_with_sao or hip in yale_hip_set:
            continue
        e = hipparcos_entry(0, hip, "", sources)
        e.designation = designation_of_hip(hip, sources)
        entries.append(e)
        stats["star1_hipparcos"] += 1
    for z in sources.zone_hipless:
        entries.append(zone_entry(z))
        stats["star1_tycho"] += 1
    return entries


def tycho_entries(sources):
    star2, star3 = [], []
    for z in sources.tycho:
        e = zone_entry(z)
        (star2 if e.v_mag100 <= STAR2_V_LIMIT else star3).append(e)
    return star2, star3


# ---------------------------------------------------------------- driver

def build_all(stats):
    sources = Sources()
    common.log("gen_stars: building YALE")
    yale, yale_hips = yale_entries(sources, stats)
    common.log("gen_stars: building SAO")
    sao = sao_entries(sources, yale, stats)
    common.log("gen_stars: building STAR1-3")
    star1 = star1_entries(sources, yale_hips, stats)
    star2, star3 = tycho_entries(sources)
    catalogues = [sf.build_catalogue("YALE", yale, sf.FULL_RECORD_SIZE)]
    for k, group in enumerate(split_by_magnitude(sao, SAO_V_LIMITS)):
        catalogues.append(sf.build_catalogue(f"SAO{k + 1}", group, sf.SHORT_RECORD_SIZE))
    for k, group in enumerate((star1, star2, star3)):
        catalogues.append(sf.build_catalogue(f"STAR{k + 1}", group, sf.FULL_RECORD_SIZE))
    return catalogues


def generate(out_dir):
    stats = collections.Counter()
    catalogues = build_all(stats)
    changed = []
    for c in catalogues:
        changed += sf.write_catalogue(c, out_dir)
    for c in catalogues:
        mags = [e.v_mag100 for e in c.entries]
        named = sum(1 for e in c.entries if e.name)
        desig = len(c.con) // sf.DESIGNATION_SIZE
        print(f"{c.stem:6} {len(c.entries):7} records  V {min(mags) / 100:6.2f} .. "
              f"{max(mags) / 100:6.2f}  {named:5} named  {desig:5} designations")
    for key in sorted(stats):
        print(f"  {key}: {stats[key]}")
    print(f"{len(changed)} files changed in {out_dir}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--out", default=common.DATA_DIR, help="output folder (default data/)")
    parser.add_argument("--cache", help="source cache folder")
    parser.add_argument("--check", action="store_true",
                        help="decode the files in the output folder and check them")
    args = parser.parse_args()
    if args.cache:
        common.set_cache_dir(args.cache)
    try:
        if args.check:
            from vespra_data import star_check
            return star_check.run(args.out)
        generate(args.out)
    except DataError as e:
        print(f"gen_stars: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
