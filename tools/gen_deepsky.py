#!/usr/bin/env python3
"""Generates the deep-sky catalogue files from OpenNGC (kstars-data), the Stellarium
deep-sky catalogue and names (stellarium-data) and d3-celestial's boundaries:

    data/NGC.DAT, .NAM, .REF          every NGC and IC object
    data/DEEPSKY1.DAT, .NAM, .REF     clusters and dark nebulae without NGC/IC number
    data/DEEPSKY2.DAT, .NAM, .REF     bright nebulae, planetaries, supernova remnants
    data/DEEPSKY3.DAT, .NAM, .REF     galaxies to magnitude 14 and galaxy clusters

    tools/gen_deepsky.py [--cache DIR]   write the files (unchanged files are not touched)
    tools/gen_deepsky.py --check         decode the files, print well-known objects and counts

Re-running gives byte-identical files.
"""
import collections
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from vespra_data import common, constellations, deepsky_catalogues, deepsky_files  # noqa: E402

STEMS = ("NGC", "DEEPSKY1", "DEEPSKY2", "DEEPSKY3")


def paths(stem):
    return [os.path.join(common.DATA_DIR, f"{stem}.{ext}") for ext in ("DAT", "NAM", "REF")]


def generate():
    openngc, stellarium, names = deepsky_catalogues.load_sources()
    finder = constellations.ConstellationFinder()
    catalogues = {"NGC": deepsky_catalogues.ngc_entries(openngc, stellarium, names)}
    for k in (1, 2, 3):
        entries, dropped = deepsky_catalogues.deepsky_entries(k, stellarium, names)
        catalogues[f"DEEPSKY{k}"] = entries
        if dropped:
            common.log(f"DEEPSKY{k}: {dropped} objects left out, no designation fits 10 "
                       "characters")
    for stem in STEMS:
        entries = catalogues[stem]
        deepsky_catalogues.keep_each_name_once(entries)
        for e in entries:
            e.constellation = finder.constellation_of(e.ra_deg, e.dec_deg)
        for path, data in zip(paths(stem), deepsky_files.build_files(entries)):
            written = common.write_bytes_if_changed(path, data)
            common.log(f"{os.path.relpath(path, common.REPO_DIR)}: "
                       f"{'written' if written else 'unchanged'}")
        common.log(f"{stem}: {len(entries)} objects")


def describe(record, names):
    r = record
    name = names[r["name_line"] - 1] if r["name_line"] else ""
    if r["number"]:
        cat = f"{'NGC' if r['number'] > 0 else 'IC'} {abs(r['number'])}{r['suffix'].strip()}"
    else:
        cat = r["designation"].strip()
    return (f"{cat:12} {r['designation']!r:14} RA {r['ra']:5} Dec {r['dec']:6} "
            f"size {r['major']}x{r['minor']} PA {r['pa']} mag {r['mag']} type {r['type']!r} "
            f"dist {r['distance']}{r['unit']!r} "
            f"{constellations.ABBREVIATIONS[r['constellation'] - 1]} {name!r}")


def check():
    problems = []
    finder = None
    for stem in STEMS:
        dat_path, nam_path, ref_path = paths(stem)
        with open(dat_path, "rb") as f:
            count, brightest, faintest, records = deepsky_files.read_dat(f.read())
        with open(nam_path, "rb") as f:
            names = f.read().decode("cp850").split("\n")[:-1]
        ras = [r["ra"] for r in records]
        if ras != sorted(ras):
            problems.append(f"{stem}: records not sorted by right ascension")
        for r in records:
            if not (0 <= r["ra"] < 14400 and -5400 <= r["dec"] <= 5400
                    and 1 <= r["constellation"] <= 88 and r["name_line"] <= len(names)):
                problems.append(f"{stem}: bad record {r}")
                break
        types = collections.Counter(r["type"] for r in records)
        named = sum(1 for r in records if r["name_line"])
        unknown_mag = sum(1 for r in records if r["mag"] == 255)
        print(f"{stem}: {count} records, magnitudes {brightest / 100:.1f}..{faintest / 100:.1f}, "
              f"{named} named, {unknown_mag} without magnitude, "
              f"{os.path.getsize(ref_path)} bytes of references")
        print("  types: " + ", ".join(f"{t}:{n}" for t, n in sorted(types.items())))
        if stem == "NGC":
            by_number = {(r["number"], r["suffix"]): r for r in records}
            messier = collections.Counter(r["designation"].strip() for r in records
                                          if r["designation"].startswith("M "))
            caldwell = sum(1 for r in records if r["designation"].startswith("C "))
            print(f"  Messier designations: {len(messier)} distinct, "
                  f"duplicates {[m for m, n in messier.items() if n > 1]}; Caldwell {caldwell}")
            if len(messier) != 110 or max(messier.values()) > 1:
                problems.append("NGC: Messier designations are not M 1..M 110 once each")
            ngc = sum(1 for r in records if r["number"] > 0)
            ic = sum(1 for r in records if r["number"] < 0)
            print(f"  {ngc} NGC, {ic} IC, {count - ngc - ic} without number")
            for key, expect in (((224, " "), "And"), ((1976, " "), "Ori"), ((-342, " "), "Cam"),
                                ((6205, " "), "Her"), ((5194, " "), "CVn")):
                r = by_number.get(key)
                if r is None:
                    continue
                print("  " + describe(r, names))
                if expect and constellations.ABBREVIATIONS[r["constellation"] - 1] != expect:
                    problems.append(f"NGC {key}: constellation is not {expect}")
            m31 = by_number[(224, " ")]
            expected = dict(designation="M 31      ", ra=427, dec=2476, major=1778, minor=697,
                            pa=35, mag=34, type="X", distance=778, unit="k", constellation=1)
            wrong = {k: m31[k] for k, v in expected.items() if m31[k] != v}
            if wrong or names[m31["name_line"] - 1] != "Andromeda Galaxy":
                problems.append(f"M 31 differs from the expected record: {wrong}")
            for r in records:
                if r["number"] == 0:
                    print("  " + describe(r, names))
        else:
            for r in records[:: max(1, count // 4)][:4]:
                print("  " + describe(r, names))
            named_records = [r for r in records if r["name_line"]][:3]
            for r in named_records:
                print("  " + describe(r, names))
        # the constellations again, by the independent winding test in J2000: the two
        # may differ only close to a boundary edge that follows a B1875 parallel
        if finder is None:
            polygons = constellations.load_boundary_polygons()
            finder = constellations.WindingFinder(polygons)
            exact = constellations.ConstellationFinder(polygons)
        # (both on the stored, rounded position; the stored constellation comes from the
        # source position, which differs only within the rounding of a boundary)
        differ = rounding = unexplained = 0
        farthest = 0.0
        for r in records:
            ra, dec = r["ra"] / 40.0, r["dec"] / 60.0
            n = exact.constellation_of(ra, dec)
            rounding += n != r["constellation"]
            if finder.constellation_of(ra, dec) != n:
                differ += 1
                distance, sagitta = exact.nearest_parallel_deg(ra, dec)
                farthest = max(farthest, distance)
                # the great circle through a parallel edge's ends leaves the parallel by
                # at most its sagitta: only objects within it may be put elsewhere
                unexplained += distance > sagitta + 1.0 / 60.0
        print(f"  {rounding} objects lie so close to a boundary that their rounded position "
              "falls on its other side")
        print(f"  the J2000 winding test gives another constellation for {differ} objects: "
              f"{differ - unexplained} between a boundary that follows a B1875 parallel and "
              f"the great circle through its ends (up to {farthest * 60:.1f}' from the "
              f"boundary), {unexplained} elsewhere")
        if rounding > 0.002 * count:
            problems.append(f"{stem}: {rounding} constellations differ on the stored position")
        if unexplained:
            problems.append(f"{stem}: {unexplained} constellations differ from the winding "
                            "test away from any boundary parallel")
    for p in problems:
        print("PROBLEM:", p)
    return not problems


def main():
    return common.generator_main("gen_deepsky", __doc__, generate, check, "files")


if __name__ == "__main__":
    sys.exit(main())
