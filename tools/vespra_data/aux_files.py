"""Small auxiliary files: the national constellation names (VESPRA.CON), the default
orbital-element file (VESPRA.ORB) and the default coordinate file (VESPRA.DTA).
"""
import json
import re

from vespra_data import common, constellations

# ---------------------------------------------------------------- VESPRA.CON

def constellation_names_bytes(language="de"):
    """88 lines, line n the name of constellation n in `language` (d3-celestial's
    constellations.json), code page 850, LF line ends."""
    features = common.read_json(common.d3_path("constellations.json"))["features"]
    names = {}
    for f in features:
        names.setdefault(f["id"], f["properties"][language])
    lines = []
    for abbreviation in constellations.ABBREVIATIONS:
        name = " ".join(common.to_cp850_text(names[abbreviation]).split())
        if not name or len(name) > 127:
            raise common.DataError(f"{abbreviation}: name {name!r} unusable")
        lines.append(name)
    return "".join(n + "\n" for n in lines).encode("cp850")


# ---------------------------------------------------------------- VESPRA.ORB

ELEMENTS_EQUINOX_JD = 2451545.0  # JPL osculating elements: ecliptic and equinox J2000

# Comets and minor planets of the default element file, by their names in the sources.
COMETS = (
    "1P/Halley", "2P/Encke", "12P/Pons-Brooks", "17P/Holmes", "21P/Giacobini-Zinner",
    "46P/Wirtanen", "55P/Tempel-Tuttle", "67P/Churyumov-Gerasimenko", "109P/Swift-Tuttle",
    "C/1995 O1 (Hale-Bopp)", "C/1996 B2 (Hyakutake)", "C/2006 P1 (McNaught)",
    "C/2020 F3 (NEOWISE)",
)
MINOR_PLANETS = (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 433)
NEAR_PARABOLIC = 0.99999   # e beyond this: the a field carries the perihelion distance


def _rows(path):
    data = common.read_json(path)
    fields = data["fields"]
    return [dict(zip(fields, row)) for row in data["data"]]


def comet_elements(row):
    """(t0, a or q, e, i, M0, n, node, peri) of a comet row: t0 the perihelion time with
    M0 = 0, n = 0 (the program derives it)."""
    q, e = float(row["q"]), float(row["e"])
    a = q / (1.0 - e) if e < NEAR_PARABOLIC else q
    return (float(row["tp"]), a, e, float(row["i"]), 0.0, 0.0, float(row["om"]),
            float(row["w"]))


def minor_planet_elements(row):
    """(t0, a, e, i, M0, n, node, peri) of a minor planet row at its osculation epoch."""
    return (float(row["epoch_mjd"]) + 2400000.5, float(row["a"]), float(row["e"]),
            float(row["i"]), float(row["ma"]), 0.0, float(row["om"]), float(row["w"]))


def element_line(el):
    t0, a, e, i, m0, n, node, peri = el
    return (f"{t0:.5f} {a:.8f} {e:.8f} {i:.5f} {m0:.5f} {n:.1f} {node:.5f} {peri:.5f}")


def element_file_bytes():
    comets = {r["full_name"].strip(): r for r in _rows(common.kstars_path("comets.dat"))}
    planets = {}
    for r in _rows(common.kstars_path("asteroids.dat")):
        m = re.match(r"^\s*(\d+) (\S+)", r["full_name"])
        if m:
            planets[int(m.group(1))] = (f"{m.group(1)} {m.group(2)}", r)
    lines = [f"{ELEMENTS_EQUINOX_JD:.1f}", "@C 6"]   # CLR_YELLOW
    for name in COMETS:
        if name not in comets:
            raise common.DataError(f"comets.dat: {name} missing")
        lines += [f"@O {name}", element_line(comet_elements(comets[name]))]
    lines.append("@C 5")   # CLR_CYAN for the minor planets
    for number in MINOR_PLANETS:
        if number not in planets:
            raise common.DataError(f"asteroids.dat: minor planet {number} missing")
        label, row = planets[number]
        lines += [f"@O {label}", element_line(minor_planet_elements(row))]
    for line in lines:
        if len(line) > 127:
            raise common.DataError(f"element file line {line!r} too long")
    return "".join(l + "\n" for l in lines).encode("ascii")


# ---------------------------------------------------------------- VESPRA.DTA

# Asterisms of d3-celestial drawn by default: those of its priorities 1 to 3 (the
# well-known ones), each as its lines and a label at its own label point.
ASTERISM_MAX_PRIORITY = 3
ASTERISM_COLOUR = 3   # CLR_PINK
ASTERISM_NAMES = {"Pegasus Square": "Great Square of Pegasus", "'The Leash'": "The Leash"}


def hms_text(ra_deg):
    """RA as "h:mm:ss.s" (hours, minutes, seconds of time)."""
    tenths = common.round_half_away(ra_deg / 15.0 * 36000.0) % (24 * 36000)
    h, rest = divmod(tenths, 36000)
    m, s = divmod(rest, 600)
    return f"{h}:{m:02d}:{s // 10:02d}.{s % 10}"


def dms_text(dec_deg):
    """Dec as "d:mm:ss" or "-d:mm:ss" (whole arc seconds)."""
    total = common.round_half_away(abs(dec_deg) * 3600.0)
    d, rest = divmod(total, 3600)
    m, s = divmod(rest, 60)
    return f"{'-' if dec_deg < 0 and total else ''}{d}:{m:02d}:{s:02d}"


def coordinate_file_bytes():
    asterisms = common.read_json(common.d3_path("asterisms.json"))["features"]
    lines = ["@E 2451545.0", f"@C {ASTERISM_COLOUR}"]
    for f in asterisms:
        p = f["properties"]
        if p["p"] > ASTERISM_MAX_PRIORITY:
            continue
        for coords in f["geometry"]["coordinates"]:
            lines.append("@D")
            for lon, lat in coords:
                lines.append(f"{hms_text(common.ra_deg_from_lon(lon))} {dms_text(lat)}")
            lines.append("")
        lon, lat = p["loc"]
        if lon or lat:  # (0, 0) marks an asterism without a label point
            name = ASTERISM_NAMES.get(p["n"], p["n"])
            lines += ["@D", f"{hms_text(common.ra_deg_from_lon(lon))} {dms_text(lat)} %{name}", ""]
    return "".join(l + "\n" for l in lines).encode("cp850")
