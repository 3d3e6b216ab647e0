"""Readers of the deep-sky sources: the OpenNGC table of kstars-data (SQLite), the
stellarium-data deep-sky catalogue (a gzipped big-endian Qt data stream) and its names
list.
"""
import gzip
import math
import re
import sqlite3
import struct

from vespra_data import common

# ---------------------------------------------------------------- OpenNGC (kstars-data)

OPENNGC_ID = re.compile(r"^(NGC|IC)(\d{4})([A-Z]{0,2})(?: (NED\d\d))?$")


class OpenNgcRow:
    """One row of the OpenNGC table: catalogue ('NGC', 'IC' or 'M'), number, suffix
    (upper-case letter or ''), component ('NED01' ... or ''), and the data fields."""

    def __init__(self, row):
        (self.type, self.ra, self.dec, self.magnitude, self.name, self.long_name,
         self.identifier, self.major, self.minor, self.pa) = row
        m = OPENNGC_ID.match(self.identifier)
        if m:
            self.catalogue, self.number, self.suffix, self.component = (
                m.group(1), int(m.group(2)), m.group(3), m.group(4) or "")
        elif re.match(r"^M \d+$", self.identifier):
            self.catalogue, self.number, self.suffix, self.component = (
                "M", int(self.identifier[2:]), "", "")
        else:
            raise common.DataError(f"OpenNGC: identifier {self.identifier!r} not understood")

    def messier(self):
        """The Messier number from the `name` field ("M 31"), or None."""
        m = re.match(r"^M (\d+)$", self.name or "")
        return int(m.group(1)) if m else None


def read_openngc():
    path = common.kstars_path("OpenNGC.kscat")
    con = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        rows = con.execute("SELECT type, ra, dec, magnitude, name, long_name, "
                           "catalog_identifier, major_axis, minor_axis, position_angle "
                           "FROM cat ORDER BY catalog_identifier").fetchall()
        licence = con.execute("SELECT license FROM catalogs").fetchall()
    finally:
        con.close()
    if licence != [("CC-BY-SA-4.0",)]:
        raise common.DataError(f"OpenNGC.kscat: licence {licence!r}, expected CC-BY-SA-4.0")
    return [OpenNgcRow(r) for r in rows]


# ---------------------------------------------------------------- stellarium catalogue

class _QtStream:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, fmt):
        size = struct.calcsize(fmt)
        if self.pos + size > len(self.data):
            raise common.DataError("catalog.dat: record cut short")
        values = struct.unpack_from(fmt, self.data, self.pos)
        self.pos += size
        return values

    def string(self):
        (length,) = self.take(">I")
        if length == 0xFFFFFFFF:
            return None
        raw = self.data[self.pos:self.pos + length]
        self.pos += length
        return raw.decode("utf-16-be")

    def at_end(self):
        return self.pos >= len(self.data)


ST_NUMBER_FIELDS = ("NGC", "IC", "M", "C", "B", "Sh2", "vdB", "RCW", "LDN", "LBN", "Cr",
                    "Mel", "PGC", "UGC")
ST_STRING_FIELDS_1 = ("Ced",)
ST_NUMBER_FIELDS_2 = ("Arp", "VV")
ST_STRING_FIELDS_2 = ("PK", "PNG", "SNRG", "ACO", "HCG", "ESO", "vdBH")
ST_NUMBER_FIELDS_3 = ("DWB", "Tr", "St", "Ru", "vdB-Ha")


def read_stellarium_catalog():
    """All records of stellarium-data nebulae/default/catalog.dat as dicts: id, ra, dec
    (degrees J2000), b, v (None when 99), type, morphology, major, minor (arc minutes),
    pa, distance (kpc, None when 0), and the cross-identifications (0 / None = none)."""
    with open(common.stellarium_path("nebulae", "default", "catalog.dat"), "rb") as f:
        stream = _QtStream(gzip.decompress(f.read()))
    version, edition = stream.string(), stream.string()
    if version != "3.16":
        raise common.DataError(f"catalog.dat: version {version!r}, expected '3.16'")
    records = []
    while not stream.at_end():
        r = {}
        (r["id"],) = stream.take(">I")
        ra, dec, b, v = stream.take(">dddd")
        r["ra"] = math.degrees(ra) % 360.0
        r["dec"] = math.degrees(dec)
        r["b"] = None if b >= 99.0 else b
        r["v"] = None if v >= 99.0 else v
        (r["type"],) = stream.take(">I")
        r["morphology"] = stream.string()
        major, minor = stream.take(">dd")
        r["major"], r["minor"] = major * 60.0, minor * 60.0
        (r["pa"],) = stream.take(">i")
        z, z_err, plx, plx_err, dist, dist_err = stream.take(">dddddd")
        r["distance_kpc"] = dist if dist > 0.0 else None
        for name in ST_NUMBER_FIELDS:
            (r[name],) = stream.take(">I")
        for name in ST_STRING_FIELDS_1:
            r[name] = stream.string()
        for name in ST_NUMBER_FIELDS_2:
            (r[name],) = stream.take(">I")
        for name in ST_STRING_FIELDS_2:
            r[name] = stream.string()
        for name in ST_NUMBER_FIELDS_3:
            (r[name],) = stream.take(">I")
        records.append(r)
    if edition != "standard":
        raise common.DataError(f"catalog.dat: edition {edition!r}")
    return records


NAMES_LINE = re.compile(r'^\s*(\S+)\s+_\("(.*?)"\)\s*(?:#\s*(.*))?$')


def read_stellarium_name_references():
    """(prefix, id) -> {name: the reference codes names.dat cites for it}, e.g.
    ("NGC", "1976") -> {"Great Orion Nebula": ["WK", "SIMBAD", ...] (11 codes),
    "Orion Nebula": [... "RNGCIC"] (13), "Orion A": ["SIMBAD"]}."""
    out = {}
    for line in common.read_lines(common.stellarium_path("nebulae", "default", "names.dat")):
        if not line or line.startswith("#"):
            continue
        m = NAMES_LINE.match(line[5:])
        if not m:
            raise common.DataError(f"names.dat: line {line!r} not understood")
        references = [r.strip() for r in (m.group(3) or "").split(",") if r.strip()]
        out.setdefault((line[:5].strip(), m.group(1)), {})[m.group(2)] = references
    return out
