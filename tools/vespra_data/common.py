"""Shared helpers for the catalogue data generators.

Everything here is deterministic: the same inputs give the same bytes on every run and
every machine (no timestamps, no dict-order dependence, rounding done in one place).

    from vespra_data import common
    cache = common.source_dir("stellarium-data")      # fetched and checksummed
    data = common.pack_i32(-7001) + common.encode_cp850("Arcalís")
    common.write_bytes_if_changed(path, data)
"""
import math
import os
import struct
import sys

TOOLS_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REPO_DIR = os.path.dirname(TOOLS_DIR)
DATA_DIR = os.path.join(REPO_DIR, "data")

if TOOLS_DIR not in sys.path:
    sys.path.insert(0, TOOLS_DIR)

import fetch_sources  # noqa: E402  (tools/fetch_sources.py, found through TOOLS_DIR)

# Inside the Debian packages the data live below these folders.
STELLARIUM_ROOT = "usr/share/stellarium"
KSTARS_ROOT = "usr/share/kstars"
XPLANET_ROOT = "usr/share/xplanet"
D3_DATA = "package/data"

UNKNOWN_I16 = 32767  # the "unknown" marker of every int16 field in the catalogue files


class DataError(Exception):
    """A source file does not have the content the generator relies on."""


# ---------------------------------------------------------------- source cache

_cache_dir = None


def set_cache_dir(path):
    """Chooses the source cache (default: $VESPRA_SOURCE_CACHE or ~/.cache/vespra-sources)."""
    global _cache_dir
    _cache_dir = path


def cache_dir():
    return _cache_dir or fetch_sources.default_cache()


def source_dir(source_id):
    """Returns the unpacked folder of one source package ("stellarium-data", "kstars-data",
    "xplanet", "xplanet-images", "d3-celestial"), fetching and checking it first."""
    if source_id not in fetch_sources.SOURCES:
        raise DataError(f"unknown source package {source_id!r}")
    os.makedirs(cache_dir(), exist_ok=True)
    return fetch_sources.fetch(cache_dir(), source_id)


def source_path(source_id, *parts):
    """Path of a file inside one source package; raises DataError if it is missing."""
    path = os.path.join(source_dir(source_id), *parts)
    if not os.path.exists(path):
        raise DataError(f"{source_id}: {os.path.join(*parts)} is missing")
    return path


def stellarium_path(*parts):
    return source_path("stellarium-data", STELLARIUM_ROOT, *parts)


def kstars_path(*parts):
    return source_path("kstars-data", KSTARS_ROOT, *parts)


def xplanet_path(*parts):
    return source_path("xplanet", XPLANET_ROOT, *parts)


def d3_path(*parts):
    return source_path("d3-celestial", D3_DATA, *parts)


def read_text(path, encoding="utf-8"):
    with open(path, encoding=encoding, newline="") as f:
        return f.read()


def read_lines(path, encoding="utf-8"):
    """Lines of a text file without line ends, comment lines ('#') and blank lines kept."""
    return read_text(path, encoding).splitlines()


def read_json(path):
    import json
    with open(path, encoding="utf-8") as f:
        return json.load(f)


# ---------------------------------------------------------------- rounding

def round_half_away(x):
    """Rounds to the nearest integer, halves away from zero (never banker's rounding, so a
    value such as 2.5 gives 3 on every run)."""
    if x >= 0:
        return int(math.floor(x + 0.5))
    return -int(math.floor(-x + 0.5))


def clamp_i16_or_unknown(value):
    """An int16 field value, or 32767 (unknown) when it does not fit -32767..32766."""
    if value is None:
        return UNKNOWN_I16
    v = round_half_away(value) if isinstance(value, float) else int(value)
    if v < -32767 or v > 32766:
        return UNKNOWN_I16
    return v


# ---------------------------------------------------------------- text encoding

# Characters that appear in the sources but have no code page 850 form, with the nearest
# text that does.
_CP850_SUBSTITUTES = {
    "\u2005": " ",  # four-per-em space between words (D3 names)
    "\u00a0": " ",
    "\u2009": " ",
    "\u2019": "'",
    "\u2018": "'",
    "\u201c": '"',
    "\u201d": '"',
    "\u2013": "-",
    "\u2014": "-",
}

GREEK_LETTER_NAMES = (
    "alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta", "iota", "kappa",
    "lambda", "mu", "nu", "xi", "omicron", "pi", "rho", "sigma", "tau", "upsilon", "phi",
    "chi", "psi", "omega",
)
GREEK_LOWER = "αβγδεζηθικλμνξοπρστυφχψω"  # index + 1 = Bayer letter number 1..24


def to_cp850_text(text):
    """Replaces characters without a code page 850 form: known punctuation by its ASCII
    equivalent, Greek letters by their names ("α" -> "alpha"), other letters by their
    base letter when a decomposition exists. Raises DataError for anything else."""
    import unicodedata
    out = []
    for ch in text:
        ch = _CP850_SUBSTITUTES.get(ch, ch)
        try:
            ch.encode("cp850")
            out.append(ch)
            continue
        except UnicodeEncodeError:
            pass
        lower = ch.lower()
        if lower in GREEK_LOWER and lower != "ς":
            out.append(GREEK_LETTER_NAMES[GREEK_LOWER.index(lower)])
            continue
        if lower == "ς":
            out.append("sigma")
            continue
        base = unicodedata.normalize("NFKD", ch)
        base = "".join(c for c in base if not unicodedata.combining(c))
        try:
            base.encode("cp850")
            if base:
                out.append(base)
                continue
        except UnicodeEncodeError:
            pass
        raise DataError(f"character U+{ord(ch):04X} in {text!r} has no code page 850 form")
    return "".join(out)


def encode_cp850(text):
    """The code page 850 bytes of a text (see to_cp850_text for unrepresentable characters)."""
    return to_cp850_text(text).encode("cp850")


def fixed_field(text, width, fill=b"\0"):
    """A fixed-width byte field: code page 850 text cut to width and padded with fill."""
    data = encode_cp850(text)[:width]
    return data + fill * (width - len(data))


# ---------------------------------------------------------------- little-endian packing

def pack_i8(v):
    return struct.pack("<b", v)


def pack_u8(v):
    return struct.pack("<B", v)


def pack_i16(v):
    return struct.pack("<h", v)


def pack_u16(v):
    return struct.pack("<H", v)


def pack_i32(v):
    return struct.pack("<i", v)


def pack_u32(v):
    return struct.pack("<I", v)


def pack_i24(v):
    """A 3-byte little-endian signed integer (-8388608..8388607)."""
    if not -(1 << 23) <= v < (1 << 23):
        raise DataError(f"{v} does not fit in 24 bits")
    return struct.pack("<i", v)[:3]


def pack_f64(v):
    return struct.pack("<d", v)


def unpack_i24(data, offset=0):
    v = data[offset] | data[offset + 1] << 8 | data[offset + 2] << 16
    return v - (1 << 24) if v & 0x800000 else v


# ---------------------------------------------------------------- angles

def ra_deg_from_lon(lon_deg):
    """Right ascension in degrees 0 <= RA < 360 from a GeoJSON longitude (-180..180)."""
    ra = lon_deg % 360.0
    return 0.0 if ra >= 360.0 else ra


def ra_tenths_of_second(ra_deg):
    """RA as 0.1 s of time, 0..863999 (24 h wraps to 0)."""
    v = round_half_away(ra_deg * 2400.0)
    return 0 if v >= 864000 else v


def dec_arcsec(dec_deg):
    """Declination as whole arc seconds, -324000..324000."""
    return round_half_away(dec_deg * 3600.0)


# ---------------------------------------------------------------- writing files

def write_bytes_if_changed(path, data):
    """Writes data to path (creating folders) unless the file already holds exactly these
    bytes; returns True when the file was written."""
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True


def write_text_if_changed(path, text, encoding="utf-8"):
    """Writes a text file with '\\n' line ends (see write_bytes_if_changed)."""
    return write_bytes_if_changed(path, text.encode(encoding))


def log(message):
    print(message, file=sys.stderr)


def generator_main(name, doc, generate, check, what="files"):
    """The command line shared by the generators: `--cache DIR` picks the source cache,
    `--check` verifies the written files instead of writing them. Returns the exit status
    (0 success, 1 a data error or a failed check)."""
    import argparse

    parser = argparse.ArgumentParser(description=doc.split("\n\n")[0])
    parser.add_argument("--cache", help="source cache folder")
    parser.add_argument("--check", action="store_true", help=f"verify the written {what}")
    args = parser.parse_args()
    if args.cache:
        set_cache_dir(args.cache)
    try:
        if args.check:
            return 0 if check() else 1
        generate()
        return 0
    except DataError as e:
        log(f"{name}: {e}")
        return 1
