"""The star catalogue files of VESPRA and the field derivations that fill them.

  .DAT  header: int32 record count, int16 brightest V (0.01 mag), int16 faintest V
        (0.01 mag); then the records sorted by ascending right ascension.
        Full record (30 bytes, YALE and STAR files):
           0 int24 catalogue number (> 0 SAO, < 0 minus BS, 0 none)
           3 int24 RA, 0.1 s of time (0..863999), J2000
           6 int24 Dec, arcsec, J2000
           9 char spectral class, 10 char subclass, 11 unused (0)
          12 int16 V, 0.01 mag        14 uint16 name line (1-based, 0 none)
          16 uint16 designation record (1-based, 0 none)
          18 int16 PM in RA, 0.1 s of time per century
          20 int16 PM in Dec, arcsec per century
          22 int16 B-V, 0.01 mag      24 int16 radial velocity, km/s
          26 int16 distance, pc       28 char distance note, 29 unused (0)
        Short record (16 bytes, SAO files): bytes 0..15 of the full record.
        32767 marks an unknown int16 value.
  .NAM  one common name per line (code page 850, '\\n' line ends).
  .CON  10-byte designation records: uint8 Flamsteed (low 8 bits), uint8 Bayer letter
        (1..24), uint8 constellation (1..88), uint8 flags (bits 0-3 superscript, bit 4
        Flamsteed + 256, bit 5 "(q)", bit 6 "(v)", bit 7 variable field is a number),
        2 bytes variable designation (two letters, or int16 number), int16 ADS number,
        2 unused bytes.
  .REF  object keys that have a descriptive text, one per line.
"""
import math
import os

from . import common
from .common import UNKNOWN_I16, DataError

FULL_RECORD_SIZE = 30
SHORT_RECORD_SIZE = 16
DESIGNATION_SIZE = 10
NAME_LINE_MAX = 127

# Constellation numbers 1..88 in the order the catalogue formats use (index + 1).
CONSTELLATIONS = (
    "And", "Ant", "Aps", "Aql", "Aqr", "Ara", "Ari", "Aur", "Boo", "Cae", "Cam", "Cap",
    "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir", "Cnc", "Col", "Com", "Crt", "Cru",
    "Crv", "CrA", "CrB", "Cyg", "CMa", "CMi", "CVn", "Del", "Dor", "Dra", "Equ", "Eri",
    "For", "Gem", "Gru", "Her", "Hor", "Hya", "Hyi", "Ind", "Lac", "Leo", "Lep", "Lib",
    "Lup", "Lyn", "Lyr", "LMi", "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph", "Ori",
    "Pav", "Peg", "Per", "Phe", "Pic", "Psc", "PsA", "Pup", "Pyx", "Ret", "Scl", "Sco",
    "Sct", "Ser", "Sex", "Sge", "Sgr", "Tau", "Tel", "Tri", "TrA", "Tuc", "UMa", "UMi",
    "Vel", "Vir", "Vol", "Vul",
)
CONSTELLATION_NUMBER = {abbr: i + 1 for i, abbr in enumerate(CONSTELLATIONS)}

# The Bright Star Catalogue's three-letter Greek abbreviations, Bayer letter = index + 1.
BSC_GREEK = ("Alp", "Bet", "Gam", "Del", "Eps", "Zet", "Eta", "The", "Iot", "Kap", "Lam",
             "Mu", "Nu", "Xi", "Omi", "Pi", "Rho", "Sig", "Tau", "Ups", "Phi", "Chi",
             "Psi", "Ome")

SPECTRAL_LETTERS = "OBAFGKMLTYCSNRWD"


# ---------------------------------------------------------------- field derivations

def spectral_class_subclass(text):
    """(class, subclass) characters from a spectral text: the first letter of
    OBAFGKMLTYCSNRWD and the digit after it, or a blank when no digit follows;
    two blanks when the text has none of these letters ("A0Va" -> ('A','0'),
    "(B)e" -> ('B',' '), "kA2hA5mA7V" -> ('A','2'))."""
    for i, ch in enumerate(text or ""):
        if ch in SPECTRAL_LETTERS:
            nxt = text[i + 1] if i + 1 < len(text) else ""
            return ch, (nxt if nxt.isdigit() else " ")
    return " ", " "


def magnitude_mag100(v_mag):
    """V in hundredths of a magnitude, 32767 when unknown."""
    return common.clamp_i16_or_unknown(None if v_mag is None else v_mag * 100.0)


def colour_index_mag100(b_v):
    return common.clamp_i16_or_unknown(None if b_v is None else b_v * 100.0)


def pm_ra_field(pm_ra_cosdec_mas_yr, dec_deg):
    """Proper motion in RA in 0.1 s of time per century, from mas/yr that include cos Dec."""
    if pm_ra_cosdec_mas_yr is None:
        return UNKNOWN_I16
    cos_dec = math.cos(math.radians(dec_deg))
    if cos_dec < 1e-9:
        return UNKNOWN_I16
    return common.clamp_i16_or_unknown(pm_ra_cosdec_mas_yr / (15.0 * cos_dec))


def pm_dec_field(pm_dec_mas_yr):
    """Proper motion in Dec in arcsec per century, from mas/yr."""
    if pm_dec_mas_yr is None:
        return UNKNOWN_I16
    return common.clamp_i16_or_unknown(pm_dec_mas_yr / 10.0)


def distance_field(parallax_mas, parallax_error_mas):
    """(distance in pc, note) from a trigonometric parallax and its standard error.

    A parallax of at least twice its error (or with no error known) gives 1000/plx and
    note 'c'; a smaller one gives the minimum distance 1000/(plx + 2 sigma) and note 'l';
    no usable parallax, or a distance beyond 32766 pc, gives (32767, 0)."""
    if parallax_mas is None:
        return UNKNOWN_I16, 0
    sigma = parallax_error_mas
    if parallax_mas > 0 and (sigma is None or sigma <= 0 or parallax_mas >= 2.0 * sigma):
        distance, note = 1000.0 / parallax_mas, ord("c")
    elif sigma is not None and sigma > 0 and parallax_mas + 2.0 * sigma > 0:
        distance, note = 1000.0 / (parallax_mas + 2.0 * sigma), ord("l")
    else:
        return UNKNOWN_I16, 0
    d = common.round_half_away(distance)
    if d > 32766:
        return UNKNOWN_I16, 0
    return d, note


# ---------------------------------------------------------------- designations

class Designation:
    """The content of one designation record."""
    __slots__ = ("flamsteed", "bayer", "superscript", "constellation", "variable_letters",
                 "variable_number", "mark_v", "mark_q", "ads")

    def __init__(self):
        self.flamsteed = 0          # 0 = none, else 1..511
        self.bayer = 0              # 0 = none, 1..24
        self.superscript = 0        # 0..15
        self.constellation = 0      # 0 = no designation text, 1..88
        self.variable_letters = ""  # "R", "RR" (letters variable designation)
        self.variable_number = 0    # V number, e.g. 340 for V340
        self.mark_v = False
        self.mark_q = False
        self.ads = 0

    def is_empty(self):
        return not (self.flamsteed or self.bayer or self.variable_letters or
                    self.variable_number or self.mark_v or self.mark_q or self.ads)

    def pack(self):
        if not 0 <= self.flamsteed <= 511 or not 0 <= self.superscript <= 15:
            raise DataError(f"designation out of range: {self.flamsteed} {self.superscript}")
        flags = self.superscript
        if self.flamsteed >= 256:
            flags |= 0x10
        if self.mark_q:
            flags |= 0x20
        if self.mark_v:
            flags |= 0x40
        if self.variable_number:
            flags |= 0x80
            variable = common.pack_i16(self.variable_number)
        elif self.variable_letters:
            variable = self.variable_letters.ljust(2).encode("ascii")
        else:
            variable = b"\0\0"
        return (common.pack_u8(self.flamsteed & 0xFF) + common.pack_u8(self.bayer) +
                common.pack_u8(self.constellation) + common.pack_u8(flags) + variable +
                common.pack_i16(self.ads) + b"\0\0")


def set_variable_name(d, name):
    """Stores a GCVS-style name ("R And", "RR Lyr", "V340 And", "V0340", "α Ori") in a
    designation. Letter and V-number names are stored when the constellation agrees
    with the record's (or the record has none yet); Greek-letter names, and names whose
    constellation differs, only set the "(v)" mark. Returns True when anything was set."""
    parts = name.split()
    letters = parts[0] if parts else ""
    constellation = CONSTELLATION_NUMBER.get(parts[1]) if len(parts) == 2 else None
    is_number = len(letters) > 1 and letters[0] == "V" and letters[1:].isdigit()
    is_letters = letters.isascii() and letters.isalpha() and letters.isupper() and len(letters) <= 2
    if not (is_number or is_letters) or (constellation is not None and d.constellation
                                         and constellation != d.constellation):
        d.mark_v = True
        return True
    if constellation is None and not d.constellation:
        d.mark_v = True
        return True
    if not d.constellation:
        d.constellation = constellation
    if is_number:
        number = int(letters[1:])
        if number > 32767:
            d.mark_v = True
        else:
            d.variable_number = number
    else:
        d.variable_letters = letters
    return True


def designation_from_bsc_name(name_field):
    """Flamsteed, Bayer letter, superscript and constellation from the 10-character name
    field of the Bright Star Catalogue ("  3Alp Lyr", "   Alp1Cen"); None without any."""
    flamsteed = name_field[0:3].strip()
    greek = name_field[3:6].strip()
    superscript = name_field[6].strip()
    constellation = name_field[7:10].strip()
    if not constellation:
        return None
    d = Designation()
    d.constellation = CONSTELLATION_NUMBER.get(constellation, 0)
    if not d.constellation:
        raise DataError(f"BSC name {name_field!r}: unknown constellation")
    if flamsteed:
        d.flamsteed = int(flamsteed)
    if greek:
        if greek not in BSC_GREEK:
            raise DataError(f"BSC name {name_field!r}: unknown Greek letter")
        d.bayer = BSC_GREEK.index(greek) + 1
    if superscript:
        d.superscript = int(superscript)
    return d


def designation_from_parts(flamsteed, greek_letter, superscript, constellation):
    """A designation from a Flamsteed number text, a Greek letter character, a superscript
    text and a constellation abbreviation (any of them empty); None without a
    constellation or without both numbers."""
    number = CONSTELLATION_NUMBER.get(constellation or "", 0)
    if not number:
        return None
    d = Designation()
    d.constellation = number
    if flamsteed and flamsteed.isdigit() and 0 < int(flamsteed) <= 511:
        d.flamsteed = int(flamsteed)
    if greek_letter and greek_letter in common.GREEK_LOWER:
        d.bayer = common.GREEK_LOWER.index(greek_letter) + 1
        if superscript and superscript.isdigit() and int(superscript) <= 15:
            d.superscript = int(superscript)
    if not (d.flamsteed or d.bayer):
        return None
    return d


# ---------------------------------------------------------------- records

class StarEntry:
    """One star of an output file. Positions in degrees (J2000), the other fields in the
    file's units (see the module comment); name is a text or None; designation a
    Designation or None."""
    __slots__ = ("number", "ra_deg", "dec_deg", "spectral_class", "spectral_subclass",
                 "v_mag100", "name", "designation", "pm_ra", "pm_dec", "b_v100",
                 "radial_velocity", "distance_pc", "distance_note", "source_key")

    def __init__(self, number, ra_deg, dec_deg, v_mag100):
        self.number = number
        self.ra_deg = ra_deg
        self.dec_deg = dec_deg
        self.v_mag100 = v_mag100
        self.spectral_class = " "
        self.spectral_subclass = " "
        self.name = None
        self.designation = None
        self.pm_ra = UNKNOWN_I16
        self.pm_dec = UNKNOWN_I16
        self.b_v100 = UNKNOWN_I16
        self.radial_velocity = UNKNOWN_I16
        self.distance_pc = UNKNOWN_I16
        self.distance_note = 0
        self.source_key = ()  # breaks ties in the sort order (e.g. ("HIP", 91262))

    def ra_field(self):
        return common.ra_tenths_of_second(self.ra_deg)

    def dec_field(self):
        return common.dec_arcsec(self.dec_deg)

    def sort_key(self):
        return (self.ra_field(), self.dec_field(), self.v_mag100, self.number, self.source_key)


def _pack_record(e, name_line, designation_number, record_size):
    spectral = (e.spectral_class + e.spectral_subclass).encode("ascii")
    head = (common.pack_i24(e.number) + common.pack_i24(e.ra_field()) +
            common.pack_i24(e.dec_field()) + spectral + b"\0" +
            common.pack_i16(e.v_mag100) + common.pack_u16(name_line))
    if record_size == SHORT_RECORD_SIZE:
        return head
    return head + (common.pack_u16(designation_number) + common.pack_i16(e.pm_ra) +
                   common.pack_i16(e.pm_dec) + common.pack_i16(e.b_v100) +
                   common.pack_i16(e.radial_velocity) + common.pack_i16(e.distance_pc) +
                   common.pack_u8(e.distance_note) + b"\0")


class CatalogueFiles:
    """The four files of one star catalogue, as bytes, with counts for the documentation."""

    def __init__(self, stem, dat, nam, con, ref, entries):
        self.stem = stem
        self.dat = dat
        self.nam = nam
        self.con = con
        self.ref = ref
        self.entries = entries  # in file order

    def files(self):
        return {self.stem + ".DAT": self.dat, self.stem + ".NAM": self.nam,
                self.stem + ".CON": self.con, self.stem + ".REF": self.ref}


def keep_each_name_once(entries):
    """Leaves each common name on one record of a file: where several records carry it
    (the components of one Hipparcos star, as Mizar A and B or Castor A and B), the
    brightest keeps it (then the first in file order) and the others lose it."""
    holder = {}
    for k, e in enumerate(entries):
        if e.name:
            rank = (e.v_mag100, k)
            if e.name not in holder or rank < holder[e.name][0]:
                holder[e.name] = (rank, e)
    for e in entries:
        if e.name and holder[e.name][1] is not e:
            e.name = None


def build_catalogue(stem, entries, record_size, reference_keys=()):
    """Sorts entries by right ascension and forms the .DAT/.NAM/.CON/.REF bytes.

    Name lines are the distinct names in sorted order; each name labels one record (see
    keep_each_name_once). Designation records follow the record order; short records carry none, so
    their .CON stays empty."""
    entries = sorted(entries, key=StarEntry.sort_key)
    keep_each_name_once(entries)
    names = sorted({common.to_cp850_text(e.name) for e in entries if e.name})
    for n in names:
        if len(n.encode("cp850")) > NAME_LINE_MAX or "\n" in n:
            raise DataError(f"{stem}: name {n!r} does not fit a names line")
    name_line = {n: i + 1 for i, n in enumerate(names)}
    records = []
    designations = []
    for e in entries:
        line = name_line[common.to_cp850_text(e.name)] if e.name else 0
        number = 0
        if record_size == FULL_RECORD_SIZE and e.designation is not None \
                and not e.designation.is_empty():
            designations.append(e.designation.pack())
            number = len(designations)
            if number > 0xFFFF:
                raise DataError(f"{stem}: more than 65535 designation records")
        records.append(_pack_record(e, line, number, record_size))
    mags = [e.v_mag100 for e in entries]
    header = (common.pack_i32(len(entries)) +
              common.pack_i16(min(mags) if mags else UNKNOWN_I16) +
              common.pack_i16(max(mags) if mags else UNKNOWN_I16))
    dat = header + b"".join(records)
    nam = "".join(n + "\n" for n in names).encode("cp850")
    con = b"".join(designations)
    ref = "".join(k + "\n" for k in sorted(reference_keys)).encode("ascii")
    return CatalogueFiles(stem, dat, nam, con, ref, entries)


def write_catalogue(files, out_dir):
    """Writes the four files into out_dir; returns the names of the files that changed."""
    changed = []
    for name, data in sorted(files.files().items()):
        if common.write_bytes_if_changed(os.path.join(out_dir, name), data):
            changed.append(name)
    return changed
