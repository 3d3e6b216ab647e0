#!/usr/bin/env python3
"""Generates the object panels of the help (data/help/<key>.html) and the reference lists
that name them (data/*.REF): one panel for each of the 88 constellations, each Messier
object, each named star of the Bright Star Catalogue brighter than magnitude 4.5, the
planets, Pluto, the Sun and the Moon.

    tools/gen_help.py [--cache DIR] [--check]

Every fact comes from a catalogue value: the shipped catalogue files (YALE, NGC,
DEEPSKY1-3 with their names and designations), the constellation table of the program
(src/catalog/constellations.cpp), the deep-sky type table (src/catalog/deep_sky_catalog.cpp),
the constellation boundaries of d3-celestial (declination range, through
tools/fetch_sources.py), and the table of planetary values below. The sentences are
written by rules from those values; nothing is copied from other texts. Re-running gives
byte-identical files. --check only reports whether the files are up to date.
"""
import argparse
import html
import math
import os
import re
import struct
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)
import fetch_sources  # noqa: E402

REPO = os.path.dirname(TOOLS)
DATA = os.path.join(REPO, "data")
HELP = os.path.join(DATA, "help")
STAR_NAME_LIMIT = 4.5  # named stars brighter than this get a panel

MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August",
          "September", "October", "November", "December"]
GREEK = ["Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta", "Iota", "Kappa",
         "Lambda", "Mu", "Nu", "Xi", "Omicron", "Pi", "Rho", "Sigma", "Tau", "Upsilon", "Phi",
         "Chi", "Psi", "Omega"]
PARSEC_LY = 3.26156

# Planetary values (rounded catalogue figures): mean distance from the Sun (AU), sidereal
# period (years), equatorial diameter (km), brightest and faintest visual magnitude seen
# from the Earth, number of known moons taken as "large" here only for Jupiter's four.
PLANETS = {
    "Mercury": (0.387, 0.241, 4879, -2.4, 5.7),
    "Venus": (0.723, 0.615, 12104, -4.9, -3.8),
    "Mars": (1.524, 1.881, 6792, -2.9, 1.9),
    "Jupiter": (5.203, 11.86, 142984, -2.9, -1.6),
    "Saturn": (9.537, 29.45, 120536, -0.6, 1.5),
    "Uranus": (19.19, 84.02, 51118, 5.3, 6.0),
    "Neptune": (30.07, 164.8, 49528, 7.8, 8.0),
    "Pluto": (39.48, 247.9, 2377, 13.7, 16.0),
}


def esc(text):
    return html.escape(text, quote=False)


def cp850(b):
    return b.decode("cp850")


def read_lines(path):
    if not os.path.exists(path):
        return []
    with open(path, "rb") as f:
        return [cp850(line.rstrip(b"\r\n")) for line in f.read().split(b"\n")]


def constellation_table():
    text = open(os.path.join(REPO, "src", "catalog", "constellations.cpp"), encoding="utf-8").read()
    body = text[text.index("constellation_table{{"):]
    rows = re.findall(r'\{"([^"]*)", "([^"]*)", "([^"]*)"\}', body)
    return rows[:89]  # row 0 and 1..88


def type_table():
    text = open(os.path.join(REPO, "src", "catalog", "deep_sky_catalog.cpp"), encoding="utf-8").read()
    return {code: name for code, name in re.findall(r"\{'(.)', \"([^\"]*)\", TypeGroup", text)}


def read_stars(name):
    with open(os.path.join(DATA, name + ".DAT"), "rb") as f:
        data = f.read()
    count = struct.unpack_from("<i", data, 0)[0]
    length = (len(data) - 8) // count if count else 30
    stars = []
    for k in range(count):
        r = data[8 + k * length: 8 + (k + 1) * length]

        def i24(o):
            v = r[o] | (r[o + 1] << 8) | (r[o + 2] << 16)
            return v - 0x1000000 if v & 0x800000 else v
        number, ra, dec = i24(0), i24(3), i24(6)
        sp = chr(r[9]) + chr(r[10])
        mag, name_line = struct.unpack_from("<hH", r, 12)
        if length >= 30:
            des, pm_ra, pm_dec, bv, rv, dist = struct.unpack_from("<Hhhhhh", r, 16)
            note = chr(r[28]) if r[28] else ""
        else:
            des, pm_ra, pm_dec, bv, rv, dist, note = 0, 32767, 32767, 32767, 32767, 32767, ""
        stars.append(dict(number=number, ra=ra / 36000.0, dec=dec / 3600.0, sp=sp, mag=mag, name_line=name_line,
                          des=des, bv=bv, dist=dist))
    return stars


def read_designations(name):
    path = os.path.join(DATA, name + ".CON")
    data = open(path, "rb").read() if os.path.exists(path) else b""
    return [data[i:i + 10] for i in range(0, len(data) - 9, 10)]


def read_deep_sky(name):
    with open(os.path.join(DATA, name + ".DAT"), "rb") as f:
        data = f.read()
    count = struct.unpack_from("<i", data, 0)[0]
    out = []
    for k in range(count):
        r = data[8 + k * 32: 8 + (k + 1) * 32]
        number = struct.unpack_from("<h", r, 0)[0]
        suffix = chr(r[2])
        alt = cp850(r[3:13]).rstrip(" ")
        ra, dec, major, minor, pa = struct.unpack_from("<hhhhh", r, 14)
        mag, tcode = r[24], chr(r[25])
        dist = struct.unpack_from("<H", r, 26)[0]
        unit = chr(r[28])
        con = r[29]
        name_line = struct.unpack_from("<H", r, 30)[0]
        out.append(dict(number=number, suffix=suffix, alt=alt if r[3] != 0x20 else "", ra=ra / 600.0,
                        dec=dec / 60.0, major=major / 10.0, minor=minor / 10.0, pa=pa, mag=mag, type=tcode,
                        dist=dist, unit=unit, con=con, name_line=name_line))
    return out


def deep_sky_key(d):
    if d["number"] > 0:
        return "NGC%d" % d["number"]
    if d["number"] < 0:
        return "IC%d" % -d["number"]
    return "".join(c for c in d["alt"] if c.isalnum())[:7]


def season(ra_hours):
    """The month whose evenings (about 21 h local time) see the point due south (north of
    the equator seen from the north) highest."""
    sun_ra = (ra_hours - 9.0) % 24.0
    day = sun_ra / 24.0 * 365.25  # days after the March equinox (about March 20)
    month = int(((79 + day) % 365.25) // 30.44)
    return MONTHS[min(month, 11)]


def hms(ra_hours):
    h = int(ra_hours)
    m = (ra_hours - h) * 60.0
    return "%dh %04.1fm" % (h, m)


def dms(dec):
    sign = "+" if dec >= 0 else "\u2212"
    d = abs(dec)
    return "%s%d\u00b0 %02d\u2032" % (sign, int(d), int(round((d - int(d)) * 60)) % 60)


def fmt_mag(m):
    return ("%.1f" % m).replace("-", "\u2212")


def latitude_text(lat):
    lat = max(-90.0, min(90.0, lat))
    return "%d\u00b0%s" % (abs(round(lat)), "N" if lat >= 0 else "S")


def visibility(dec_min, dec_max):
    south = dec_max - 90.0
    north = 90.0 + dec_min
    if north >= 90 and south <= -90:
        return "It can be seen whole from every latitude on the Earth."
    if north >= 90:
        return "It is seen whole from everywhere north of %s." % latitude_text(south)
    if south <= -90:
        return "It is seen whole from everywhere south of %s." % latitude_text(north)
    return "It is seen whole from latitudes between %s and %s." % (latitude_text(south), latitude_text(north))


def links_for_material():
    return ('<p><a href="panel:5701">Double click here for photo.</a></p>\n'
            '<p><a href="panel:5700">Double click here to see notes.</a></p>\n')


def star_colour(bv, sp):
    if bv != 32767:
        x = bv / 100.0
        for limit, text in ((-0.1, "blue-white"), (0.3, "white"), (0.6, "yellowish white"), (0.9, "yellow"),
                            (1.4, "orange")):
            if x < limit:
                return text
        return "orange-red"
    return {"O": "blue", "B": "blue-white", "A": "white", "F": "yellowish white", "G": "yellow",
            "K": "orange", "M": "orange-red"}.get(sp[:1], "")


SPECTRAL = {
    "O": "far hotter than the Sun", "B": "much hotter than the Sun", "A": "hotter than the Sun",
    "F": "a little hotter than the Sun", "G": "of about the Sun's temperature", "K": "cooler than the Sun",
    "M": "much cooler than the Sun", "C": "a cool carbon star", "S": "a cool star", "N": "a cool carbon star",
}


def star_panel(star, name, designation, con_name, con_key):
    mag = star["mag"] / 100.0
    bs = -star["number"]
    title = "%s (%s)" % (name, designation) if designation else name
    out = ["<h1>%s</h1>" % esc(title)]
    facts = []
    temperature = SPECTRAL.get(star["sp"][:1], "")
    colour = star_colour(star["bv"], star["sp"])
    sentence = "%s is a star of spectral class %s" % (esc(name), esc(star["sp"].strip()))
    described = [t for t in (colour + " in colour" if colour else "", temperature) if t]
    if described:
        sentence += ", " + " and ".join(described)
    if con_key:
        sentence += ", in the constellation <a href=\"panel:%s\">%s</a>" % (con_key, esc(con_name))
    sentence += "."
    facts.append(sentence)
    facts.append("Its visual magnitude is %s%s." % (fmt_mag(mag), "; it is one of the brightest stars of the night sky"
                                                    if mag < 1.5 else ""))
    if star["dist"] != 32767 and star["dist"] > 0:
        d = star["dist"]
        absolute = mag - 5.0 * math.log10(d / 10.0)
        lum = 10 ** ((4.83 - absolute) / 2.5)
        lum_text = ("%.0f" % lum) if lum >= 10 else ("%.1f" % lum)
        facts.append("It lies about %d parsecs (%d light-years) away; at that distance it shines about %s times "
                     "as bright as the Sun would." % (d, round(d * PARSEC_LY), lum_text))
    facts.append("Position (J2000): right ascension %s, declination %s. It stands highest in the evening sky "
                 "in %s." % (hms(star["ra"]), dms(star["dec"]), season(star["ra"])))
    facts.append("Catalogue: Bright Star Catalogue number %d." % bs)
    out.append("<p>" + " ".join(facts) + "</p>")
    out.append(links_for_material())
    return "\n".join(out)


def deep_sky_panel(d, name, messier, types, con_rows):
    catalogue = []
    if d["number"] > 0:
        catalogue.append("NGC %d" % d["number"])
    elif d["number"] < 0:
        catalogue.append("IC %d" % -d["number"])
    title_parts = [messier] + catalogue
    title = "%s (%s)" % (name, ", ".join(title_parts)) if name else ", ".join(title_parts)
    out = ["<h1>%s</h1>" % esc(title)]
    type_text = types.get(d["type"], "deep-sky object").lower()
    bracket = re.fullmatch(r"(.*) \((.*)\)", type_text)
    if bracket:  # "nebula (bright)" -> "bright nebula"
        type_text = bracket.group(2) + " " + bracket.group(1)
    con = con_rows[d["con"]] if 0 < d["con"] < len(con_rows) else None
    con_key = con[0].strip() if con else ""
    article = "an" if type_text[:1] in "aeiou" else "a"
    sentence = "%s is %s %s" % (esc(messier), article, esc(type_text))
    if con:
        sentence += " in the constellation <a href=\"panel:%s\">%s</a>" % (con_key, esc(con[1]))
    facts = [sentence + "."]
    mag = d["mag"] / 10.0 if 0 < d["mag"] < 255 else None
    if mag is not None:
        facts.append("Its total magnitude is %s." % fmt_mag(mag))
    if d["major"] > 0:
        size = "%.0f\u2032" % d["major"] if d["major"] >= 10 else "%.1f\u2032" % d["major"]
        if d["minor"] > 0:
            size += " by %s" % ("%.0f\u2032" % d["minor"] if d["minor"] >= 10 else "%.1f\u2032" % d["minor"])
        moons = d["major"] / 31.0
        compare = (" \u2014 about %.1f times the width of the full Moon" % moons) if moons >= 0.8 else ""
        facts.append("It covers %s of sky%s." % (size, compare))
    if d["dist"] > 0:
        pc = d["dist"] * (1000.0 if d["unit"] == "k" else 1000000.0 if d["unit"] == "M" else 1.0)
        ly = pc * PARSEC_LY
        if ly >= 1e6:
            dist = "%.1f million light-years" % (ly / 1e6)
        else:
            dist = "%s light-years" % format(int(round(ly, -1 if ly < 10000 else -2)), ",")
        facts.append("Its distance is about %s." % dist)
    facts.append("Position (J2000): right ascension %s, declination %s; best seen in the evening in %s."
                  % (hms(d["ra"]), dms(d["dec"]), season(d["ra"])))
    out.append("<p>" + " ".join(facts) + "</p>")
    out.append("<p>" + observing_hint(d["type"], mag, d["major"]) + "</p>")
    out.append(links_for_material())
    return "\n".join(out)


def observing_hint(tcode, mag, size):
    if tcode in "X":
        if mag is not None and mag <= 5.0:
            return ("Visible to the naked eye under a dark sky as an elongated glow; binoculars show its bright "
                    "core, and a small telescope at low power its oval shape.")
        if mag is not None and mag <= 9.0:
            return ("Binoculars under a dark sky show a small hazy patch; a small telescope shows its brighter "
                    "centre, and detail needs a larger aperture.")
        return "A faint galaxy: look for it with a telescope of 150 mm or more under a dark sky."
    if tcode in "Gg":
        return ("Binoculars show a round fuzzy star; a telescope of 100 to 150 mm begins to resolve "
                "stars at its edge, more with higher power.")
    if tcode == "O":
        if mag is not None and mag <= 5.0:
            return ("Seen with the naked eye from a dark site; binoculars or a telescope at low power show it "
                    "best, spread over a wide field.")
        return "Binoculars show a grainy patch; a small telescope resolves it into individual stars."
    if tcode == "P":
        return ("A small disc: use a telescope at medium to high power; a nebula (OIII) filter helps on a "
                "bright sky.")
    if tcode in "Cc":
        eye = "seen with the naked eye; " if mag is not None and mag <= 5.0 else ""
        return ("A star cluster within a glowing nebula: %sbinoculars show its stars, and the nebula needs a "
                "dark sky and a telescope at low power." % eye).replace(": seen", ": seen", 1)
    if tcode in "NFf":
        return ("A glowing cloud of gas; binoculars show it under a dark sky, a telescope at low power shows "
                "its shape, and a nebula filter brings out more on a bright sky.")
    if tcode == "d":
        return "A dark cloud seen against a bright background; it needs a dark sky and a wide field."
    if tcode in "12345AM":
        return "A group of stars; binoculars or a small telescope at low power show it well."
    return "Look for it with a telescope under a dark sky."


def constellation_panel(n, row, dec_range, brightest, messiers, region):
    abbrev, latin, english = row[0].strip(), row[1], row[2]
    out = ["<h1>%s (%s)</h1>" % (esc(latin), abbrev)]
    ra, dec, field = region
    bracket = re.fullmatch(r"(.*) \((.*)\)", english)
    if bracket and bracket.group(1) == latin:  # "Orion (Hunter)"
        english = bracket.group(2)
    if english == latin:
        facts = ["%s is one of the 88 constellations." % esc(latin)]
    else:
        facts = ["%s, the %s, is one of the 88 constellations." % (esc(latin), esc(english))]
    facts.append("Its centre lies at right ascension %s, declination %s (J2000), and a chart of %.0f\u00b0 "
                 "shows it whole." % (hms(ra), dms(dec), field))
    facts.append("It stands highest in the evening sky in %s." % season(ra))
    if dec_range:
        facts.append(visibility(*dec_range))
    out.append("<p>" + " ".join(facts) + "</p>")
    if brightest:
        items = []
        for star, name, designation, key in brightest:
            label = "%s (%s)" % (name, designation) if name and designation else (name or designation)
            text = "%s, magnitude %s" % (esc(label), fmt_mag(star["mag"] / 100.0))
            items.append("<li>%s</li>" % ('<a href="panel:%s">%s</a>' % (key, text) if key else text))
        out.append("<p>Its brightest stars:</p>\n<ul>\n" + "\n".join(items) + "\n</ul>")
    if messiers:
        items = ['<li><a href="panel:%s">%s</a>%s</li>' % (key, esc(label), esc(extra))
                 for key, label, extra in messiers]
        out.append("<p>Messier objects in %s:</p>\n<ul>\n" % esc(latin) + "\n".join(items) + "\n</ul>")
    out.append(links_for_material())
    return "\n".join(out)


def planet_panel(name):
    a, period, diameter, bright, faint = PLANETS[name]
    out = ["<h1>%s</h1>" % name]
    kind = "dwarf planet" if name == "Pluto" else "planet"
    facts = ["%s is the %s that orbits the Sun at a mean distance of %.3f astronomical units, once every %s."
             % (name, kind, a, ("%.0f days" % (period * 365.25)) if period < 1.0 else ("%.2f years" % period))]
    facts.append("Its diameter is about %s km (the Earth's: 12,756 km)." % format(diameter, ","))
    facts.append("Seen from the Earth it ranges from magnitude %s to %s." % (fmt_mag(bright), fmt_mag(faint)))
    out.append("<p>" + " ".join(facts) + "</p>")
    hints = {
        "Mercury": "It never strays far from the Sun: look low in the west after sunset or low in the east before "
                   "sunrise near its greatest elongations; a telescope shows its phase.",
        "Venus": "The brightest planet, seen in the evening or morning twilight; binoculars or a small telescope "
                 "show its phases.",
        "Mars": "Reddish to the eye; around opposition a telescope of 100 mm shows its polar caps and dark "
                "markings.",
        "Jupiter": "Binoculars held steady show its four large moons, whose positions the Jupiter's satellites "
                   "window draws; a small telescope shows its cloud belts.",
        "Saturn": "A small telescope at 50 times or more shows its rings and its largest moon, Titan.",
        "Uranus": "At the limit of the naked eye under a dark sky; binoculars show it as a star, a telescope as a "
                  "small greenish disc.",
        "Neptune": "Binoculars show it as a faint star; a telescope at high power as a tiny bluish disc.",
        "Pluto": "Very faint: it needs a telescope of 250 mm or more and a chart to tell it from the stars.",
    }
    out.append("<p>%s</p>" % hints[name])
    out.append(links_for_material())
    return "\n".join(out)


def sun_panel():
    return "\n".join([
        "<h1>Sun</h1>",
        "<p>The Sun is a star of spectral class G2, about 1,392,700 km across, at a mean distance of 1 "
        "astronomical unit (149.6 million km). Its visual magnitude is \u221226.7. Along the year it moves "
        "once round the sky along the ecliptic.</p>",
        "<p>Never look at the Sun, with or without an instrument, unless through a safe solar filter that covers "
        "the whole front of the instrument.</p>",
        links_for_material()])


def moon_panel():
    return "\n".join([
        "<h1>Moon</h1>",
        "<p>The Moon is the Earth's natural satellite, 3,474 km across, at a mean distance of 384,400 km. It "
        "goes through its phases in 29.53 days; at full Moon it reaches magnitude about \u221212.7 and covers "
        "about 31\u2032 of sky.</p>",
        "<p>Binoculars show its seas and larger craters; a small telescope shows craters and mountains best along "
        "the terminator, the line between day and night, a few days before or after first quarter.</p>",
        links_for_material()])


def boundary_ranges(cache):
    import json
    d3 = fetch_sources.fetch(cache, "d3-celestial")
    with open(os.path.join(d3, "package", "data", "constellations.bounds.json")) as f:
        features = json.load(f)["features"]
    ranges = {}
    for feature in features:
        for ring in feature["geometry"]["coordinates"]:
            decs = [p[1] for p in ring]
            lo, hi = ranges.get(feature["id"], (90.0, -90.0))
            ranges[feature["id"]] = (min(lo, min(decs)), max(hi, max(decs)))
    # A polygon around a pole reaches the pole.
    for pole, key in ((90.0, "UMi"), (-90.0, "Oct")):
        lo, hi = ranges[key]
        ranges[key] = (min(lo, pole), max(hi, pole))
    return ranges


def constellation_regions():
    text = open(os.path.join(REPO, "src", "chart", "constellation_regions.cpp"), encoding="utf-8").read()
    return {a: (float(r), float(d), float(f)) for a, r, d, f in
            re.findall(r'\{"(\w+)", ([\d.]+), (-?[\d.]+), ([\d.]+)\}', text)}


def build(cache):
    con_rows = constellation_table()
    types = type_table()
    files = {}
    refs = {name: [] for name in ["YALE", "SAO1", "SAO2", "SAO3", "SAO4", "SAO5", "SAO6", "STAR1", "STAR2",
                                  "STAR3", "NGC", "DEEPSKY1", "DEEPSKY2", "DEEPSKY3"]}

    # Named stars of the Bright Star Catalogue.
    stars = read_stars("YALE")
    names = read_lines(os.path.join(DATA, "YALE.NAM"))
    designations = read_designations("YALE")
    by_constellation = {}
    for star in stars:
        des_text, con = "", 0
        if 0 < star["des"] <= len(designations):
            r = designations[star["des"] - 1]
            con = r[2]
            if con and r[1]:
                sup = r[3] & 0x0F
                des_text = GREEK[r[1] - 1] + (str(sup) if sup else "") + " " + con_rows[con][0].strip()
            elif con and (r[0] or r[3] & 0x10):
                des_text = "%d %s" % (r[0] + (256 if r[3] & 0x10 else 0), con_rows[con][0].strip())
        name = names[star["name_line"] - 1] if 0 < star["name_line"] <= len(names) else ""
        if name.startswith("*"):
            name = ""
        key = ""
        if name and star["number"] < 0 and star["mag"] / 100.0 <= STAR_NAME_LIMIT:
            key = "BS%d" % -star["number"]
            con_key = con_rows[con][0].strip() if con else ""
            files[key] = star_panel(star, name, des_text, con_rows[con][1] if con else "", con_key)
            refs["YALE"].append(key)
        if con and star["mag"] != 32767 and star["mag"] != 2550:
            by_constellation.setdefault(con, []).append((star, name, des_text, key))

    # Messier objects of the deep-sky files.
    messier_by_con = {}
    for file_name in ["NGC", "DEEPSKY1", "DEEPSKY2", "DEEPSKY3"]:
        if not os.path.exists(os.path.join(DATA, file_name + ".DAT")):
            continue
        dso_names = read_lines(os.path.join(DATA, file_name + ".NAM"))
        for d in read_deep_sky(file_name):
            m = re.fullmatch(r"M (\d+)", d["alt"])
            if not m:
                continue
            key = deep_sky_key(d)
            name = dso_names[d["name_line"] - 1] if 0 < d["name_line"] <= len(dso_names) else ""
            files[key] = deep_sky_panel(d, name, d["alt"], types, con_rows)
            refs[file_name].append(key)
            extra = (" \u2014 " + name) if name else ""
            messier_by_con.setdefault(d["con"], []).append((int(m.group(1)), key, d["alt"], extra))

    # Constellations.
    ranges = boundary_ranges(cache)
    regions = constellation_regions()
    for n in range(1, 89):
        abbrev = con_rows[n][0].strip()
        brightest = sorted(by_constellation.get(n, []), key=lambda s: s[0]["mag"])[:5]
        messiers = [(k, label, extra) for _, k, label, extra in sorted(messier_by_con.get(n, []))]
        files[abbrev] = constellation_panel(n, con_rows[n], ranges.get(abbrev), brightest, messiers,
                                            regions[abbrev])

    for planet in PLANETS:
        files[planet] = planet_panel(planet)
    files["Sun"] = sun_panel()
    files["Moon"] = moon_panel()
    return files, refs


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cache", default=fetch_sources.default_cache())
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    files, refs = build(args.cache)
    outputs = {os.path.join(HELP, key + ".html"): text + ("" if text.endswith("\n") else "\n")
               for key, text in files.items()}
    for name, keys in refs.items():
        outputs[os.path.join(DATA, name + ".REF")] = "".join(k + "\n" for k in keys)
    stale = []
    for path, text in sorted(outputs.items()):
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != text:
            stale.append(path)
            if not args.check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
    print("%d panels, %d reference lists: %d %s" % (len(files), len(refs), len(stale),
                                                   "out of date" if args.check else "written"))
    return 1 if args.check and stale else 0


if __name__ == "__main__":
    sys.exit(main())
