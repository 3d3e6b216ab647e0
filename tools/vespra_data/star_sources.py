"""Readers of the star source files: each returns plain dicts keyed by catalogue number.

Sources (paths inside the packages fetched by tools/fetch_sources.py):
  xplanet         stars/BSC                        Bright Star Catalogue rows
  stellarium-data stars/default/cross-id.dat       HIP -> SAO, HD, HR
                  stars/default/hip_pm.dat         Hipparcos proper motions
                  stars/default/hip_plx_err.dat    parallax standard errors
                  stars/default/stars_*.cat        zone files (spectra, parallaxes, Tycho stars)
                  stars/default/stars_hip_sp_0v0_4.cat, stars_hip_cids_0v0_0.cat
                  stars/default/gcvs_hip_part.dat  variable-star names
                  stars/default/name.fab           Bayer and Flamsteed designations
                  skycultures/western/star_names.fab, reference.fab  IAU star names
  d3-celestial    data/stars.14.json               J2000 positions, V, B-V by HIP
                  data/starnames.json              names and designations by HIP
  kstars-data     namedstars.dat, unnamedstars.dat fallback spectra and parallaxes by HD
"""
import re

from . import common
from .common import DataError
from .kstars_stars import read_kstars_file
from .zone_files import read_zone_file

ZONE_FILES_HIP = ("stars_0_0v0_8.cat", "stars_1_0v0_8.cat", "stars_2_0v0_8.cat")
ZONE_FILE_TYCHO = "stars_3_1v0_4.cat"


def _st(name):
    return common.stellarium_path("stars", "default", name)


def _data_lines(path):
    for line in common.read_lines(path):
        if line.strip() and not line.startswith("#"):
            yield line


# ---------------------------------------------------------------- Bright Star Catalogue

class BscRow:
    """One XP BSC row: J2000 position (degrees), V, the 10-character name field, numbers."""
    __slots__ = ("hr", "hd", "sao", "ra_deg", "dec_deg", "v_mag", "name_field")


_BSC_LINE = re.compile(r'\s*(\S+)\s+(\S+)\s+(\S+)\s+"(.{10})"\s+(\d+)\s+(\d+)\s+(\d+)\s*$')


def read_bsc():
    """HR -> BscRow for every star of the xplanet copy of the Bright Star Catalogue."""
    rows = {}
    for line in _data_lines(common.xplanet_path("stars", "BSC")):
        m = _BSC_LINE.match(line)
        if not m:
            raise DataError(f"BSC: cannot read line {line!r}")
        r = BscRow()
        r.dec_deg = float(m.group(1))
        r.ra_deg = float(m.group(2)) * 15.0
        r.v_mag = float(m.group(3))
        r.name_field = m.group(4)
        r.hr = int(m.group(5))
        r.hd = int(m.group(6))
        r.sao = int(m.group(7))
        if r.hr in rows:
            raise DataError(f"BSC: HR {r.hr} twice")
        rows[r.hr] = r
    return rows


# ---------------------------------------------------------------- cross identifications

class CrossId:
    __slots__ = ("hip", "component", "sao", "hd", "hr")


def read_cross_ids():
    """All rows of cross-id.dat in file order (numbers 0 where a column is empty)."""
    rows = []
    for line in _data_lines(_st("cross-id.dat")):
        cols = line.split("\t")
        if len(cols) != 5:
            raise DataError(f"cross-id.dat: bad line {line!r}")
        c = CrossId()
        c.hip = int(cols[0])
        c.component = cols[1].strip()
        c.sao, c.hd, c.hr = (int(v) if v.strip() else 0 for v in cols[2:])
        rows.append(c)
    return rows


# ---------------------------------------------------------------- Hipparcos values

def read_hip_proper_motions():
    """HIP -> (pmRA * cos Dec, pmDec) in mas/yr."""
    out = {}
    for line in _data_lines(_st("hip_pm.dat")):
        hip, pm_ra, pm_dec = line.split()
        out[int(hip)] = (float(pm_ra), float(pm_dec))
    return out


def read_hip_parallax_errors():
    """HIP -> parallax standard error in mas."""
    out = {}
    for line in _data_lines(_st("hip_plx_err.dat")):
        hip, err = line.split()
        out[int(hip)] = float(err)
    return out


# ---------------------------------------------------------------- D3 stars

class D3Star:
    """Position (J2000 degrees, RA 0..360), V and B-V (None when empty) of one HIP star."""
    __slots__ = ("hip", "ra_deg", "dec_deg", "v_mag", "b_v")


def read_d3_stars():
    out = {}
    for f in common.read_json(common.d3_path("stars.14.json"))["features"]:
        s = D3Star()
        s.hip = int(f["id"])
        lon, lat = f["geometry"]["coordinates"]
        s.ra_deg = common.ra_deg_from_lon(lon)
        s.dec_deg = lat
        s.v_mag = f["properties"]["mag"]
        bv = f["properties"].get("bv", "")
        s.b_v = float(bv) if bv not in ("", None) else None
        if s.hip in out:
            raise DataError(f"stars.14.json: HIP {s.hip} twice")
        out[s.hip] = s
    return out


def read_d3_star_names():
    """HIP -> the property dict of data/starnames.json."""
    return {int(k): v for k, v in common.read_json(common.d3_path("starnames.json")).items()}


# ---------------------------------------------------------------- zone files

def read_spectral_texts():
    """Line index -> spectral text (line 0 is empty: no spectrum)."""
    return common.read_text(_st("stars_hip_sp_0v0_4.cat")).split("\n")


def read_component_letters():
    """Component index -> letter ('' for index 0)."""
    return common.read_text(_st("stars_hip_cids_0v0_0.cat")).split("\n")


def read_hip_zone_stars():
    """Every record of the three Star1 zone files, in file order."""
    stars = []
    for name in ZONE_FILES_HIP:
        stars += read_zone_file(_st(name))
    return stars


def read_tycho_zone_stars():
    return read_zone_file(_st(ZONE_FILE_TYCHO))


# ---------------------------------------------------------------- variables, designations, names

def read_gcvs_names():
    """HIP -> GCVS name ("R And", "V340 And", "α Ori"), first row of a HIP."""
    out = {}
    for line in _data_lines(_st("gcvs_hip_part.dat")):
        cols = line.split("\t")
        hip = int(cols[0])
        out.setdefault(hip, cols[1].strip())
    return out


def read_name_fab():
    """HIP -> list of designations of name.fab in file order ("α_And", "22_And", "γ1_And")."""
    out = {}
    for line in _data_lines(_st("name.fab")):
        hip, desig = line.split("|")
        out.setdefault(int(hip), []).append(desig.strip())
    return out


_STAR_NAME = re.compile(r'^\s*(\d+)\|_\("(.*)"\)\s*([\d,]*)\s*$')
_REFERENCE = re.compile(r'^\s*(\d+)\|([^|]*)\|')

# The references of the western sky culture that stand for the IAU's list of approved
# star names: the IAU Catalog of Star Names (IAU-CSN) and "IAU Naming Stars".
IAU_REFERENCE_TITLES = ("IAU Catalog of Star Names", "IAU Naming Stars")


def read_iau_reference_numbers():
    """The reference numbers of skycultures/western/reference.fab whose description is one
    of IAU_REFERENCE_TITLES (6 and 12 in stellarium-data 0.22.2); stops unless both are
    found."""
    numbers = {}
    path = common.stellarium_path("skycultures", "western", "reference.fab")
    for line in _data_lines(path):
        m = _REFERENCE.match(line)
        if m:
            for title in IAU_REFERENCE_TITLES:
                if m.group(2).startswith(title):
                    numbers[title] = int(m.group(1))
    if len(numbers) != len(IAU_REFERENCE_TITLES):
        raise DataError(f"reference.fab: IAU references not found ({sorted(numbers)})")
    return set(numbers.values())


def read_common_names():
    """HIP -> the IAU-approved proper name of the western sky culture: the first name of the
    HIP whose entry in star_names.fab cites one of the IAU references. Names without such a
    reference (traditional, folklore and asterism names) are left out."""
    iau = read_iau_reference_numbers()
    out = {}
    path = common.stellarium_path("skycultures", "western", "star_names.fab")
    for line in _data_lines(path):
        m = _STAR_NAME.match(line)
        if not m:
            raise DataError(f"star_names.fab: bad line {line!r}")
        references = {int(r) for r in m.group(3).split(",") if r}
        if references & iau:
            out.setdefault(int(m.group(1)), m.group(2))
    return out


# ---------------------------------------------------------------- KStars fallback

def read_kstars_by_hd():
    """HD -> first KStar record with that HD (records with HD 0 are left out)."""
    out = {}
    for name in ("namedstars.dat", "unnamedstars.dat"):
        for s in read_kstars_file(common.kstars_path(name)):
            if s.hd > 0:
                out.setdefault(s.hd, s)
    return out
