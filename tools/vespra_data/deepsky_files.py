"""The deep-sky catalogue files: NGC.DAT and DEEPSKY1-3.DAT with their .NAM and .REF.

.DAT  header: int32 record count, int16 brightest magnitude, int16 faintest magnitude
      (hundredths; dark objects and unknown magnitudes not counted), then 32-byte records
      sorted by right ascension:
        0 int16 number (NGC n, -IC n, 0 = known by the alternative designation)
        2 char suffix (lower-case letter, blank = none)
        3 char[10] alternative designation, blank-padded
       13 unused (0)
       14 int16 RA (6 s of time, 0..14399)   16 int16 Dec (arc minutes)
       18 int16 major axis, 20 int16 minor axis (0.1 arc minute; 0 = unknown)
       22 int16 position angle (degrees; 32767 = unknown)
       24 uint8 magnitude (0.1 mag 1..254; 0 = dark object; 255 = unknown)
       25 char type code   26 uint16 distance   28 char distance unit ' ', 'k', 'M'
       29 uint8 constellation 1..88          30 uint16 name line (1-based; 0 = none)
.NAM  one common name per line, code page 850; line n is the name of the record whose
      name line is n.
.REF  the keys of objects with a descriptive help text: none are shipped, so it is empty.
"""
import struct

from vespra_data import common

RECORD_SIZE = 32
UNKNOWN_PA = 32767
MAG_DARK = 0
MAG_UNKNOWN = 255

# Stellarium deep-sky type number -> type code of the catalogue files.
STELLARIUM_TYPE_CODES = {
    0: "X", 1: "X", 2: "X", 3: "X",            # galaxy, active, radio, interacting
    4: "Q", 21: "Q", 22: "Q", 25: "Q",         # quasar, BL Lac, blazar, possible quasar
    5: "O", 6: "O", 8: "O", 9: "O",            # star cluster, open, association, star cloud
    7: "G",                                    # globular cluster
    16: "C",                                   # cluster with nebulosity
    11: "P", 26: "P", 27: "P",                 # planetary, possible, protoplanetary
    12: "d",                                   # dark nebula
    10: "N", 13: "N", 14: "N", 15: "N", 17: "N", 19: "N", 20: "N", 23: "N", 24: "N",
    18: "f", 32: "f",                          # supernova remnant (and candidate)
    33: "Y",                                   # galaxy cluster
    34: "K",                                   # part of a galaxy
    28: "1", 29: "1", 30: "1", 31: "1",        # star, symbiotic, emission-line, SN cand.
    35: "A",                                   # region
    36: "?",                                   # unknown
}

# OpenNGC (KStars) object type -> (type code when no better one is known, the codes a
# Stellarium type may refine it to).
OPENNGC_TYPE_CODES = {
    0: ("1", "1"),          # star
    3: ("O", "OC"),         # open cluster
    4: ("G", "G"),          # globular cluster
    5: ("N", "NfdCP"),      # gaseous nebula: emission, reflection, HII, dark, SNR ...
    6: ("P", "P"),          # planetary nebula
    7: ("f", "fN"),         # supernova remnant
    8: ("X", "XQK"),        # galaxy
    13: ("A", "AO"),        # asterism
    14: ("Y", "Y"),         # galaxy cluster
    17: ("2", "2M"),        # double or multiple star
    255: ("?", "?"),        # nonexistent or duplicate entry: never refined
}


class DeepSkyEntry:
    """One object before it is packed: positions in degrees (J2000), sizes in arc minutes,
    magnitude in magnitudes (None = unknown), distance in kpc (None = unknown)."""

    def __init__(self, number, suffix, designation, ra_deg, dec_deg, type_code):
        self.number = number
        self.suffix = suffix          # '' or a lower-case letter
        self.designation = designation  # alternative designation text, '' = none
        self.ra_deg = ra_deg
        self.dec_deg = dec_deg
        self.type_code = type_code
        self.major_arcmin = None
        self.minor_arcmin = None
        self.pa_deg = None
        self.magnitude = None
        self.distance_kpc = None
        self.name = None
        self.constellation = 0
        self.source = ""              # where the object came from, for ties and checks

    def ra_field(self):
        v = common.round_half_away(self.ra_deg * 40.0)
        return 0 if v >= 14400 else v

    def dec_field(self):
        return common.round_half_away(self.dec_deg * 60.0)

    def magnitude_byte(self):
        if self.type_code == "d":
            return MAG_DARK
        if self.magnitude is None:
            return MAG_UNKNOWN
        return min(254, max(1, common.round_half_away(self.magnitude * 10.0)))

    def sort_key(self):
        return (self.ra_field(), self.dec_field(), abs(self.number), self.number < 0,
                self.suffix, self.designation, self.source)

    def key(self):
        """The object key naming its notes, photo and reference entry."""
        if self.number > 0:
            return f"NGC{self.number}"
        if self.number < 0:
            return f"IC{-self.number}"
        return "".join(c for c in self.designation if c.isalnum())[:7]


def size_field(arcmin):
    if arcmin is None or arcmin <= 0.0:
        return 0
    return min(32766, max(1, common.round_half_away(arcmin * 10.0)))


def distance_fields(kpc):
    """(value, unit character) of a distance in kpc: parsecs below 65.535 kpc, kiloparsecs
    below 65535 kpc, else megaparsecs; (0, ' ') when unknown."""
    if kpc is None or kpc <= 0.0:
        return 0, " "
    for value, unit in ((kpc * 1000.0, " "), (kpc, "k"), (kpc / 1000.0, "M")):
        v = common.round_half_away(value)
        if v <= 65535:
            return max(1, v), unit
    return 65535, "M"


def designation_field(text):
    data = common.encode_cp850(text)
    if len(data) > 10:
        raise common.DataError(f"designation {text!r} is longer than 10 characters")
    return data + b" " * (10 - len(data))


def pack_record(e, name_line):
    if not -32767 <= e.number <= 32767:
        raise common.DataError(f"number {e.number} does not fit")
    distance, unit = distance_fields(e.distance_kpc)
    pa = UNKNOWN_PA if e.pa_deg is None else common.round_half_away(e.pa_deg) % 360
    suffix = e.suffix.encode("ascii") if e.suffix else b" "
    record = (struct.pack("<h", e.number) + suffix + designation_field(e.designation) + b"\0"
              + struct.pack("<hhhhh", e.ra_field(), e.dec_field(), size_field(e.major_arcmin),
                            size_field(e.minor_arcmin), pa)
              + struct.pack("<B", e.magnitude_byte()) + e.type_code.encode("ascii")
              + struct.pack("<H", distance) + unit.encode("ascii")
              + struct.pack("<BH", e.constellation, name_line))
    assert len(record) == RECORD_SIZE
    return record


def build_files(entries):
    """(dat bytes, nam bytes, ref bytes) of one catalogue; entries get sorted by RA."""
    entries = sorted(entries, key=lambda e: e.sort_key())
    records = []
    names = []
    for e in entries:
        if not 1 <= e.constellation <= 88:
            raise common.DataError(f"{e.key()}: constellation {e.constellation}")
        name_line = 0
        if e.name:
            names.append(e.name)
            name_line = len(names)
            if name_line > 65535:
                raise common.DataError("more than 65535 names")
        records.append(pack_record(e, name_line))
    mags = [e.magnitude_byte() for e in entries]
    known = [m for m in mags if 1 <= m <= 254]
    brightest = min(known) * 10 if known else 0
    faintest = max(known) * 10 if known else 0
    header = struct.pack("<ihh", len(records), brightest, faintest)
    nam = b"".join(common.encode_cp850(n)[:127] + b"\n" for n in names)
    return header + b"".join(records), nam, b""


# ---------------------------------------------------------------- reading back (checks)

RECORD = struct.Struct("<hc10sxhhhhhBcHcBH")


def read_dat(data):
    """(count, brightest, faintest, list of record tuples) of a .DAT file's bytes."""
    count, brightest, faintest = struct.unpack_from("<ihh", data, 0)
    if len(data) != 8 + RECORD_SIZE * count:
        raise common.DataError(f"file size {len(data)} does not match {count} records")
    records = []
    for k in range(count):
        (number, suffix, designation, ra, dec, major, minor, pa, mag, type_code, distance,
         unit, constellation, name_line) = RECORD.unpack_from(data, 8 + RECORD_SIZE * k)
        records.append(dict(number=number, suffix=suffix.decode("latin-1"),
                            designation=designation.decode("cp850"), ra=ra, dec=dec,
                            major=major, minor=minor, pa=pa, mag=mag,
                            type=type_code.decode("latin-1"), distance=distance,
                            unit=unit.decode("latin-1"), constellation=constellation,
                            name_line=name_line))
    return count, brightest, faintest, records
