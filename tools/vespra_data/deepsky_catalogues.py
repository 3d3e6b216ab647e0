"""Which objects go into the four deep-sky catalogues and where each field comes from.

NGC.DAT: every NGC and IC object of OpenNGC (plus M 40 and M 45), the NED component rows
left out since their base object is there. Positions, sizes and position angles from
OpenNGC; magnitude (V), distance and a finer type from the Stellarium record with the
same NGC/IC number when that record lies near the OpenNGC position; Messier and Caldwell
numbers into the alternative designation.

DEEPSKY1-3: the Stellarium records without NGC/IC number, by kind:
  1 clusters and dark nebulae, 2 bright nebulae, planetaries and supernova remnants,
  3 galaxies to magnitude 14 (B, or V where B is missing) and galaxy clusters.
"""
import re

from vespra_data import common, deepsky_files, deepsky_sources, sphere
from vespra_data.deepsky_files import DeepSkyEntry

# A Stellarium record is taken for an OpenNGC object when it lies within this distance,
# or within the object's major axis when that is larger (arc minutes).
MATCH_RADIUS_ARCMIN = 10.0

DEEPSKY3_MAGNITUDE_LIMIT = 14.0

# Stellarium type numbers of each auxiliary file.
DEEPSKY_TYPES = {
    1: {5, 6, 7, 8, 9, 12},
    2: {10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 23, 26, 27, 32},
    3: {0, 1, 2, 3, 33},
}

# Cross-identification fields of a Stellarium record: field -> (designation prefix, key
# of names.dat), in the order tried for each kind of object.
DESIGNATION_FIELDS = {
    "C": ("C", "C"), "Mel": ("Mel", "MEL"), "Cr": ("Cr", "CR"), "Tr": ("Tr", None),
    "St": ("St", "ST"), "Ru": ("Ru", None), "vdB-Ha": ("vdBH", None), "vdBH": ("vdBH", None),
    "DWB": ("DWB", "DWB"), "B": ("B", "B"), "LDN": ("LDN", "LDN"), "Sh2": ("Sh2-", "SH2"),
    "vdB": ("vdB", "VDB"), "RCW": ("RCW", "RCW"), "LBN": ("LBN", "LBN"), "Ced": ("Ced", "CED"),
    "PK": ("PK", "PK"), "UGC": ("UGC", "UGC"), "Arp": ("Arp", "ARP"), "VV": ("VV", "VV"),
    "PGC": ("PGC", "PGC"), "ESO": ("ESO", "ESO"), "ACO": ("ACO", "ACO"), "HCG": ("HCG", None),
}
CLUSTER_ORDER = ("C", "Mel", "Cr", "Tr", "St", "Ru", "vdB-Ha", "vdBH", "DWB")
DARK_ORDER = ("C", "B", "LDN")
NEBULA_ORDER = ("C", "Sh2", "vdB", "LBN", "RCW", "Ced", "DWB", "PK")
PLANETARY_ORDER = ("C", "PK", "Sh2")
GALAXY_ORDER = ("C", "UGC", "Arp", "VV", "PGC", "ESO")
GALAXY_CLUSTER_ORDER = ("ACO", "HCG")
ALL_FIELDS = tuple(DESIGNATION_FIELDS)


def designation_text(prefix, value):
    """"Mel 20", "Sh2-155", "PGC5057232" ...: with a blank after the prefix when that fits
    in 10 characters, without it otherwise; None when even that is too long."""
    value = str(value).strip()
    if prefix.endswith("-"):
        text = prefix + value
        return text if len(text) <= 10 else None
    for text in (f"{prefix} {value}", f"{prefix}{value}"):
        if len(text) <= 10:
            return text
    return None


def green_designation(galactic_name):
    """A supernova remnant's Galactic name "184.6-05.8" in the short form "G184.6-5.8"."""
    m = re.match(r"^(\d+\.\d)([+-])(\d+\.\d)$", galactic_name.strip())
    if not m:
        return None
    return f"G{float(m.group(1)):.1f}{m.group(2)}{float(m.group(3)):.1f}"


def designations_of(record, order):
    """[(designation text, names.dat key)] of a Stellarium record, `order` first."""
    out = []
    for field in tuple(order) + tuple(f for f in ALL_FIELDS if f not in order):
        value = record.get(field)
        if not value:
            continue
        prefix, names_prefix = DESIGNATION_FIELDS[field]
        text = designation_text(prefix, value)
        if text:
            out.append((text, (names_prefix, str(value).strip()) if names_prefix else None))
    if record.get("SNRG"):
        text = green_designation(record["SNRG"])
        if text and len(text) <= 10:
            out.append((text, ("SNRG", record["SNRG"].strip())))
    return out


# An entry of OpenNGC's names that is a name: it holds no digit, or a word of four or more
# letters with a lower-case letter ("47 Tuc Cluster"; not "PGC 2557", "UGC A 099",
# "UGC 170 NOTES01"); a star's Bayer designation alone ("gam Cyg") is not a name either.
_NAME_WORD = re.compile(r"[A-Za-z]*[a-z][A-Za-z]*")
_BAYER_ONLY = re.compile(r"^[a-z]{2,3}\d? [A-Z][a-z]{2}$")


def is_common_name(entry):
    if _BAYER_ONLY.match(entry):
        return False
    if not re.search(r"\d", entry):
        return bool(re.search(r"[A-Za-z]", entry))
    return any(len(w) >= 4 for w in _NAME_WORD.findall(entry))


def openngc_common_names(long_name):
    """OpenNGC's common names of an object, in OpenNGC's order: the entries of its long
    name (common names and cross-identifications, as KStars ships OpenNGC) that are names,
    not designations."""
    return [e.strip() for e in (long_name or "").split(", ") if e.strip() and is_common_name(e.strip())]


# The reference of names.dat that stands for Steinicke's Revised NGC/IC catalogue (2021).
REVISED_NGC_IC_REFERENCE = "RNGCIC"


def common_name_from_openngc(long_name, stellarium_references=None):
    """The one common name of an NGC/IC object (None when it has none):

    - of OpenNGC's common names, the one Stellarium's names.dat cites the most references
      for ("Orion Nebula", 13, before "Great Orion Nebula", 11), OpenNGC's first when
      names.dat has none of them;
    - without an OpenNGC common name (KStars' copy of OpenNGC has none for M 1 and
      NGC 2024), the name the Revised NGC/IC catalogue gives the object, as names.dat
      cites it ("Crab Nebula", "Flame Nebula"), the most cited first.

    Popular nicknames that only other lists give ("The Lost Jewel of Orion", "Coal Car
    Cluster", "Fox Fur Nebula") are never used. `stellarium_references`: name -> the
    reference codes names.dat cites for it, over the object's designations."""
    references = stellarium_references or {}
    candidates = openngc_common_names(long_name)
    if candidates:
        return max(candidates, key=lambda n: (len(references.get(n, ())), -candidates.index(n)))
    revised = [n for n, codes in references.items() if REVISED_NGC_IC_REFERENCE in codes]
    if not revised:
        return None
    return max(revised, key=lambda n: (len(references[n]), -revised.index(n)))


def keep_each_name_once(entries):
    """Leaves a name on one object of a file: the brightest (an unknown magnitude counts
    as faintest), then the first in file order."""
    holder = {}
    for k, e in enumerate(entries):
        if e.name:
            rank = (e.magnitude if e.magnitude is not None else 99.0, k)
            if e.name not in holder or rank < holder[e.name][0]:
                holder[e.name] = (rank, e)
    for e in entries:
        if e.name and holder[e.name][1] is not e:
            e.name = None


def openngc_messier(row):
    """The Messier number OpenNGC gives a row, in its name ("M 31") or long name."""
    if row.component:
        return None
    messier = row.messier()
    if messier is None and row.long_name:
        m = re.search(r"(?:^|, )M (\d+)(?:,|$)", row.long_name)
        messier = int(m.group(1)) if m else None
    return messier


def type_code_for(openngc_type, stellarium_record):
    default, refinable = deepsky_files.OPENNGC_TYPE_CODES.get(openngc_type, ("?", "?"))
    if stellarium_record is not None:
        code = deepsky_files.STELLARIUM_TYPE_CODES.get(stellarium_record["type"])
        if code and code in refinable:
            return code
    return default


def stellarium_index(records):
    by_ngc, by_ic = {}, {}
    for r in records:
        if r["NGC"]:
            by_ngc.setdefault(r["NGC"], []).append(r)
        if r["IC"]:
            by_ic.setdefault(r["IC"], []).append(r)
    return by_ngc, by_ic


def matching_stellarium_record(row, by_ngc, by_ic):
    """The Stellarium record of an unsuffixed OpenNGC NGC/IC row, or None. Stellarium has
    no suffixes, so a suffixed row (NGC 5195A) is never matched."""
    if row.catalogue not in ("NGC", "IC") or row.suffix:
        return None
    candidates = (by_ngc if row.catalogue == "NGC" else by_ic).get(row.number, [])
    best = None
    for c in candidates:
        d = sphere.separation_deg(row.ra, row.dec, c["ra"], c["dec"]) * 60.0
        if best is None or d < best[0]:
            best = (d, c)
    if best is None:
        return None
    radius = max(MATCH_RADIUS_ARCMIN, row.major or 0.0, best[1]["major"])
    return best[1] if best[0] <= radius else None


def ngc_entries(openngc_rows, stellarium_records, names):
    """The NGC.DAT entries (constellations not yet set)."""
    by_ngc, by_ic = stellarium_index(stellarium_records)
    by_messier = {r["M"]: r for r in stellarium_records if r["M"]}
    messier_in_openngc = {m for m in (openngc_messier(row) for row in openngc_rows) if m}
    orphans = []
    entries = []
    for row in openngc_rows:
        if row.component:
            continue
        st = matching_stellarium_record(row, by_ngc, by_ic)
        if row.type == 255:
            # a nonexistent or duplicate entry takes nothing of the object Stellarium has
            # under its number; a Caldwell number goes to the entry it duplicates below
            if st is not None and st["C"]:
                orphans.append((row, st["C"]))
            st = None
        if row.catalogue == "M":
            st = by_messier.get(row.number)
            number = 0
        else:
            number = row.number if row.catalogue == "NGC" else -row.number
        messier = openngc_messier(row)
        if (messier is None and st is not None and st["M"] and st["M"] not in messier_in_openngc
                and (st["NGC"] if row.catalogue == "NGC" else st["IC"]) == row.number
                and not (row.catalogue == "IC" and st["NGC"])):
            messier = st["M"]  # e.g. M 102 = NGC 5866, named so only by Stellarium
        if messier is not None:
            designation = f"M {messier}"
        elif st is not None and st["C"]:
            designation = f"C {st['C']}"
        else:
            designation = ""
        e = DeepSkyEntry(number, row.suffix[:1].lower(), designation, row.ra, row.dec,
                         type_code_for(row.type, st))
        e.source = row.identifier
        e.major_arcmin = row.major if row.major else (st["major"] if st else None)
        e.minor_arcmin = row.minor if row.minor else (st["minor"] if st and not row.major
                                                       else None)
        e.pa_deg = row.pa
        if st is not None and st["v"] is not None:
            e.magnitude = st["v"]
        else:
            e.magnitude = row.magnitude
        e.distance_kpc = st["distance_kpc"] if st is not None else None
        keys = []
        if number != 0 and not row.suffix:
            keys.append((row.catalogue, str(row.number)))
        if messier is not None:
            keys.append(("M", str(messier)))
        references = {}
        for key in keys:
            for name, codes in names.get(key, {}).items():
                references.setdefault(name, [])
                references[name] = sorted(set(references[name]) | set(codes))
        e.name = common_name_from_openngc(row.long_name, references)
        entries.append(e)
    give_orphan_caldwell_numbers(entries, orphans)
    return entries


def give_orphan_caldwell_numbers(entries, orphans):
    """A Caldwell number that Stellarium gives under the number of an OpenNGC duplicate
    entry (NGC 2244 = NGC 2239) goes to the entry at the same place (within 1 arc minute)
    that has no designation, when no entry has it yet."""
    taken = {e.designation for e in entries if e.designation}
    for row, caldwell in orphans:
        designation = f"C {caldwell}"
        if designation in taken:
            continue
        near = [(sphere.separation_deg(row.ra, row.dec, e.ra_deg, e.dec_deg), e.source, e)
                for e in entries
                if e.type_code != "?" and not e.designation and abs(e.dec_deg - row.dec) < 0.02]
        near = [n for n in near if n[0] <= 1.0 / 60.0]
        if near:
            min(near, key=lambda n: (n[0], n[1]))[2].designation = designation
            taken.add(designation)


def stellarium_type_order(st_type):
    if st_type == 12:
        return DARK_ORDER
    if st_type in (5, 6, 7, 8, 9):
        return CLUSTER_ORDER
    if st_type in (11, 26, 27):
        return PLANETARY_ORDER
    if st_type == 33:
        return GALAXY_CLUSTER_ORDER
    if st_type in (0, 1, 2, 3):
        return GALAXY_ORDER
    return NEBULA_ORDER


def deepsky_entries(file_number, stellarium_records, names):
    """The entries of DEEPSKY<file_number>.DAT and the number of records left out because
    no designation fits the 10-character field."""
    entries = []
    no_designation = 0
    wanted = DEEPSKY_TYPES[file_number]
    for r in stellarium_records:
        if r["NGC"] or r["IC"] or r["M"] or r["type"] not in wanted:
            continue
        magnitude = r["v"] if r["v"] is not None else r["b"]
        if file_number == 3 and r["type"] != 33:
            limit_mag = r["b"] if r["b"] is not None else r["v"]
            if limit_mag is None or limit_mag > DEEPSKY3_MAGNITUDE_LIMIT:
                continue
        designations = designations_of(r, stellarium_type_order(r["type"]))
        if not designations:
            no_designation += 1
            continue
        e = DeepSkyEntry(0, "", designations[0][0], r["ra"], r["dec"],
                         deepsky_files.STELLARIUM_TYPE_CODES[r["type"]])
        e.source = f"ST{r['id']}"
        e.major_arcmin = r["major"] or None
        e.minor_arcmin = r["minor"] or None
        elongated = e.major_arcmin and e.minor_arcmin and e.minor_arcmin < e.major_arcmin
        e.pa_deg = r["pa"] if elongated else None
        e.magnitude = magnitude
        e.distance_kpc = r["distance_kpc"]
        e.name = None  # no OpenNGC object: no established common name to give
        entries.append(e)
    return entries, no_designation


def load_sources():
    return (deepsky_sources.read_openngc(), deepsky_sources.read_stellarium_catalog(),
            deepsky_sources.read_stellarium_name_references())
