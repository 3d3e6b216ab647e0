#!/usr/bin/env python3
"""Generates the auxiliary files of the program:

    data/VESPRA.CTY   the city list (400 places)
    data/VESPRA.CON   the constellation names in German, code page 850
    data/VESPRA.ORB   the default orbital-element file (comets and minor planets)
    data/VESPRA.DTA   the default coordinate file (the well-known asterisms)
    data/*.TXT        notes files (Mars, Orion, M 31 and a shared include) and README.TXT
    data/*.BMP        EARTH.BMP, the Sun, Moon and planets, and Messier clusters

    tools/gen_aux.py [--cache DIR]   write the files (unchanged files are not touched)
    tools/gen_aux.py --check         read the files back and print what they hold

README.TXT quotes the record counts of the catalogue files, so this generator runs after
the star and deep-sky generators. Re-running gives byte-identical files.
"""
import os
import re
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from vespra_data import (aux_files, city_list, common, constellations,  # noqa: E402
                         deepsky_sources, notes_texts, pictures)

PLANET_PICTURE_SIZE = 200    # pels across the disc
SATURN_PICTURE_WIDTH = 300   # pels across the rings
PHOTO_LONG_SIDE = 300        # no picture is larger than this on its long side

# Key, texture, tilt of the north pole towards the viewer (degrees), central longitude.
PLANET_PICTURES = (
    ("Sun", "sun.png", 7.0, 0.0),
    ("Mercury", "mercury.png", 10.0, 0.0),
    ("Venus", "venus.png", 10.0, 0.0),
    ("Moon", "moon.png", 5.0, 0.0),
    ("Mars", "mars.png", 20.0, 60.0),
    ("Jupiter", "jupiter.png", 5.0, 0.0),
    ("Saturn", "saturn.png", 25.0, 0.0),
    ("Uranus", "uranus.png", 10.0, 0.0),
    ("Neptune", "neptune.png", 20.0, 0.0),
    ("Pluto", "pluto.png", 20.0, 180.0),
)
SATURN_RING_RADII = (1.239, 2.270)   # inner and outer edge of the rings, planet radii

# Messier objects whose Stellarium photographs come from the Grasslands Observatory, whose
# terms allow redistribution with credit.
GRASSLANDS_MESSIER = (6, 7, 9, 11, 18, 23, 25, 26, 29, 34, 35, 36, 37, 38, 41, 46, 48, 50, 52,
                      67, 68, 70, 73, 79, 80, 93, 103)
GRASSLANDS_CREDIT = "Grasslands Observatory"

CATALOGUE_FILES = ("YALE", "SAO1", "SAO2", "SAO3", "SAO4", "SAO5", "SAO6", "STAR1", "STAR2",
                   "STAR3", "NGC", "DEEPSKY1", "DEEPSKY2", "DEEPSKY3")


def data_path(name):
    return os.path.join(common.DATA_DIR, name)


def write(name, data):
    written = common.write_bytes_if_changed(data_path(name), data)
    common.log(f"data/{name}: {'written' if written else 'unchanged'}")


# ---------------------------------------------------------------- pictures

def messier_keys():
    """Messier number -> object key (NGC/IC number) from OpenNGC."""
    from vespra_data import deepsky_catalogues
    keys = {}
    for row in deepsky_sources.read_openngc():
        m = deepsky_catalogues.openngc_messier(row)
        if m and row.catalogue in ("NGC", "IC") and not row.suffix:
            keys[m] = f"{row.catalogue}{row.number}"
    return keys


def image_credits():
    """imageUrl -> short credit of stellarium-data nebulae/default/textures.json (a file that
    is not strict JSON, so it is read with a pattern)."""
    text = common.read_text(common.stellarium_path("nebulae", "default", "textures.json"))
    credits = {}
    for m in re.finditer(r'"imageCredits"\s*:\s*\{\s*"[Ss]hort"\s*:\s*"([^"]*)"[^}]*\}\s*,\s*'
                         r'"imageUrl"\s*:\s*"([^"]*)"', text):
        credits[m.group(2)] = m.group(1)
    return credits


def planet_picture(key, texture, tilt, central_lon):
    path = common.stellarium_path("textures", texture)
    surface = pictures.read_png(path)
    if key == "Saturn":
        ring_path = common.stellarium_path("textures", "saturn_rings_radial.png")
        _, _, colours, alphas = pictures.read_png_rgba(ring_path)
        rings = (colours[0], alphas[0]) + SATURN_RING_RADII
        return pictures.globe(surface, SATURN_PICTURE_WIDTH, tilt, central_lon, rings)
    return pictures.globe(surface, PLANET_PICTURE_SIZE, tilt, central_lon)


def generate_pictures():
    earth = pictures.read_jpeg_quarter(
        common.source_path("xplanet-images", "usr/share/xplanet/images/earth.jpg"))
    write("EARTH.BMP", pictures.bmp_bytes(pictures.fit_within(earth, PHOTO_LONG_SIDE)))
    for key, texture, tilt, lon in PLANET_PICTURES:
        write(f"{key}.BMP", pictures.bmp_bytes(planet_picture(key, texture, tilt, lon)))
    keys = messier_keys()
    credits = image_credits()
    for m in GRASSLANDS_MESSIER:
        name = f"m{m}.png"
        if credits.get(name) != GRASSLANDS_CREDIT:
            raise common.DataError(f"textures.json: {name} is credited to {credits.get(name)!r}")
        image = pictures.read_png(common.stellarium_path("nebulae", "default", name))
        write(f"{keys[m]}.BMP", pictures.bmp_bytes(pictures.fit_within(image, PHOTO_LONG_SIDE)))


# ---------------------------------------------------------------- README

def catalogue_counts():
    counts = {}
    for stem in CATALOGUE_FILES:
        with open(data_path(f"{stem}.DAT"), "rb") as f:
            counts[stem] = struct.unpack("<i", f.read(4))[0]
    return counts


def readme_text(counts, cities):
    sao = sum(counts[f"SAO{k}"] for k in range(1, 7))
    star = sum(counts[f"STAR{k}"] for k in range(1, 4))
    aux = sum(counts[f"DEEPSKY{k}"] for k in range(1, 4))
    return f"""\
VESPRA - What's new in this release
===================================

This release brings the engine of VESPRA, the desktop planetarium: the astronomy, the
catalogues and the sky charts, all usable from the command line. The desktop window,
identification, find, animation and printing follow in the next releases.

Astronomy
- Julian day, calendar (Julian and Gregorian), sidereal time, time zones and daylight time.
- Precession, nutation, aberration, proper motion, refraction; equatorial, ecliptic and
  horizontal coordinates.
- Sun, Moon, the planets and Pluto, and comets and minor planets from orbital elements.

Sky charts
- Zenith charts, horizon views towards the four points of the compass, regions of any
  centre and size and the region of one constellation, round or rectangular, mirrored or
  turned.
- Stars, deep-sky objects, constellation figures, boundaries and names, the Milky Way,
  coordinate grids, the ecliptic, user coordinate files and orbital-element files.

Catalogues shipped
- Bright Star Catalogue (YALE): {counts["YALE"]:,} stars.
- SAO catalogue in six files: {sao:,} stars; three more star files: {star:,} stars.
- NGC and IC: {counts["NGC"]:,} objects with Messier and Caldwell numbers, common names,
  magnitudes, sizes, distances and constellations.
- Three more deep-sky files: {aux:,} clusters, dark and bright nebulae, planetary nebulae,
  galaxies and galaxy clusters without NGC or IC number.
- {len(cities)} cities on every continent, observatories among them; constellation names in
  German; a default orbital-element file with {len(aux_files.COMETS)} comets and
  {len(aux_files.MINOR_PLANETS)} minor planets; a default coordinate file with the
  well-known asterisms.
- Pictures of the Earth, the Sun, the Moon and the planets and of {len(GRASSLANDS_MESSIER)}
  Messier clusters; notes on Mars, Orion and the Andromeda Galaxy.

Using it
  vespra --help        lists the commands
  vespra chart ...     draws a sky chart into a PNG file
  vespra calc ...      the astronomical calculator
  vespra catalogs      lists the catalogue files found and checks them

Where the data come from, and their licences: SOURCES.md and NOTICE beside these files.
"""


# ---------------------------------------------------------------- generate and check

def generate():
    cities = city_list.build_cities()
    write("VESPRA.CTY", city_list.city_file_bytes(cities))
    write("VESPRA.CON", aux_files.constellation_names_bytes())
    write("VESPRA.ORB", aux_files.element_file_bytes())
    write("VESPRA.DTA", aux_files.coordinate_file_bytes())
    for name, text in notes_texts.NOTES_FILES:
        write(name, text.encode("cp850"))
    write("README.TXT", readme_text(catalogue_counts(), cities).encode("cp850"))
    generate_pictures()


def text_lines(name):
    with open(data_path(name), "rb") as f:
        data = f.read()
    if b"\r" in data or not data.endswith(b"\n"):
        raise common.DataError(f"{name}: line ends are not LF")
    return data.decode("cp850").split("\n")[:-1]


def check():
    problems = []
    cities = [l for l in text_lines("VESPRA.CTY") if not l.startswith("*")]
    print(f"VESPRA.CTY: {len(cities)} cities; first: {cities[0]}")
    lags = set()
    for line in text_lines("VESPRA.CTY"):
        if len(line) > city_list.MAX_LINE_CHARS:
            problems.append(f"VESPRA.CTY: line longer than {city_list.MAX_LINE_CHARS}: {line}")
    for line in cities:
        fields = line.split()
        m = re.fullmatch(r"([+-]?)(\d+):(\d\d)", fields[1]) if len(fields) == 4 else None
        if not m or len(fields[0]) > city_list.MAX_NAME_CHARS:
            problems.append(f"VESPRA.CTY: bad line {line!r}")
            continue
        hours, minutes = int(m.group(2)), int(m.group(3))
        if hours > 12 or (hours == 12 and minutes) or minutes > 59:
            problems.append(f"VESPRA.CTY: time lag out of range: {line!r}")
        lags.add(fields[1])
    for name in ("London", "Accra", "Quito", "Sutherland", "Hilo", "Kathmandu", "Adelaide",
                 "St._John's"):
        print("  " + next((c for c in cities if c.split()[0] == name), f"{name} MISSING"))
    print(f"  {len(lags)} distinct time lags")
    if len(cities) != city_list.CITY_COUNT:
        problems.append(f"VESPRA.CTY: {len(cities)} cities")

    names = text_lines("VESPRA.CON")
    print(f"VESPRA.CON: {len(names)} names; 1 {names[0]}, 9 {names[8]}, 29 {names[28]}, "
          f"83 {names[82]}, 88 {names[87]}")
    if len(names) != 88:
        problems.append("VESPRA.CON: not 88 lines")

    orb = text_lines("VESPRA.ORB")
    objects = [l[3:] for l in orb if l.startswith("@O ")]
    print(f"VESPRA.ORB: equinox {orb[0]}, {len(objects)} objects: {', '.join(objects)}")
    for i, line in enumerate(orb):
        if line.startswith("@O ") and len(re.split(r"[ \t,/]+", orb[i + 1].strip())) != 8:
            problems.append(f"VESPRA.ORB: {line}: element line has not 8 numbers")

    dta = text_lines("VESPRA.DTA")
    labels = [l.split("%", 1)[1] for l in dta if "%" in l]
    blocks = sum(1 for l in dta if l == "@D")
    print(f"VESPRA.DTA: {blocks} blocks, labels: {', '.join(labels)}")

    for name, _ in notes_texts.NOTES_FILES:
        lines = text_lines(name)
        includes = [l for l in lines if l[:3].lower() == ".im"]
        shown = [l for l in lines if not l.startswith(".*") and l[:3].lower() != ".im"]
        print(f"{name}: {len(shown)} lines shown, includes {includes}")
        for l in lines:
            if len(l) > 127:
                problems.append(f"{name}: line longer than 127 characters")
        for inc in includes:
            if not os.path.exists(data_path(inc[3:].strip())):
                problems.append(f"{name}: included file {inc[3:].strip()} missing")
    readme = text_lines("README.TXT")
    print(f"README.TXT: {len(readme)} lines, first: {readme[0]}")
    if max(len(l) for l in readme) > 127:
        problems.append("README.TXT: line longer than 127 characters")

    keys = messier_keys()
    bitmaps = (["EARTH"] + [k for k, *_ in PLANET_PICTURES]
               + [keys[m] for m in GRASSLANDS_MESSIER])
    sizes = []
    for key in bitmaps:
        with open(data_path(f"{key}.BMP"), "rb") as f:
            data = f.read()
        width, height, bits, _ = pictures.read_bmp(data)
        sizes.append(f"{key} {width}x{height}")
        if max(width, height) > PHOTO_LONG_SIDE or bits != 24:
            problems.append(f"{key}.BMP: {width}x{height}, {bits} bits")
    print(f"{len(bitmaps)} bitmaps: {', '.join(sizes)}")
    for p in problems:
        print("PROBLEM:", p)
    return not problems


def main():
    return common.generator_main("gen_aux", __doc__, generate, check, "files")


if __name__ == "__main__":
    sys.exit(main())
