#!/usr/bin/env python3
"""Draws VESPRA's pictures as SVG files: the 18 toolbar buttons (1301-1318), the logo of
the product-information window (29), the program icon (5000) and the comet emblem (5004).

All toolbar pictures share one 32 x 32 grid, one stroke width, one ink colour and the
same few accents (gold for stars and planets, blue for the sky), so that the toolbar
reads as one set. Run it from anywhere; it rewrites src/resources/pictures/*.svg:

    python3 tools/pictures/draw_pictures.py
"""
import math
import pathlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "src" / "resources" / "pictures"

INK = "#26364f"      # outlines
SKY = "#dbe8fa"      # a light sky behind outlines
SKY_LINE = "#3b78c7" # sky-blue lines
GOLD = "#f2b400"     # stars, planets
GOLD_EDGE = "#a87800"
NIGHT = "#14234a"
NIGHT_DEEP = "#0a1430"


def svg(size_w, size_h, body, view=None):
    view = view or f"0 0 {size_w} {size_h}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size_w}" height="{size_h}" '
            f'viewBox="{view}">\n{body}</svg>\n')


def ink(d, width=2.0, colour=INK, extra=""):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"{extra}/>\n')


def star_points(cx, cy, r_out, r_in, points=5, turn=-90.0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180.0 / points)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)


def star(cx, cy, r, edge=GOLD_EDGE, fill=GOLD, width=1.0):
    return (f'<polygon points="{star_points(cx, cy, r, r * 0.45)}" fill="{fill}" '
            f'stroke="{edge}" stroke-width="{width}" stroke-linejoin="round"/>\n')


def dot(cx, cy, r, fill=GOLD):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"/>\n'


def arc_point(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


# Letters as strokes in a box of width w, height h with top-left (x, y).
def letter(ch, x, y, w, h):
    if ch == "N":
        return f"M{x} {y + h} L{x} {y} L{x + w} {y + h} L{x + w} {y}"
    if ch == "E":
        return f"M{x + w} {y} L{x} {y} L{x} {y + h} L{x + w} {y + h} M{x} {y + h / 2} L{x + w * 0.8} {y + h / 2}"
    if ch == "W":
        return (f"M{x} {y} L{x + w * 0.25} {y + h} L{x + w / 2} {y + h * 0.35} "
                f"L{x + w * 0.75} {y + h} L{x + w} {y}")
    if ch == "S":
        q = h / 4
        return (f"M{x + w} {y + q * 0.6} C{x + w * 0.8} {y - q * 0.2} {x} {y - q * 0.1} {x} {y + q} "
                f"C{x} {y + 2 * q} {x + w} {y + 2 * q} {x + w} {y + 3 * q} "
                f"C{x + w} {y + 4.1 * q} {x + w * 0.2} {y + 4.2 * q} {x} {y + 3.4 * q}")
    if ch == "A":
        return f"M{x} {y + h} L{x + w / 2} {y} L{x + w} {y + h} M{x + w * 0.22} {y + h * 0.62} L{x + w * 0.78} {y + h * 0.62}"
    raise ValueError(ch)


def horizon(ch):
    body = '<path d="M4 24 A12 12 0 0 1 28 24 Z" fill="%s"/>\n' % SKY
    body += ink("M4 24 A12 12 0 0 1 28 24")
    body += ink("M2 24 L30 24", 2.2)
    body += ink("M7 28 L25 28", 1.4, SKY_LINE)
    body += ink(letter(ch, 12.5, 14, 7, 8), 1.9)
    body += star(24, 18.5, 2.2, width=0.6)
    return svg(32, 32, body)


def brackets():
    # The four corners of a finder's frame.
    return ink("M3 9 L3 3 L9 3 M23 3 L29 3 L29 9 M29 23 L29 29 L23 29 M9 29 L3 29 L3 23", 2.0, SKY_LINE)


def magnifier(sign):
    body = '<circle cx="13" cy="13" r="8.5" fill="%s"/>\n' % SKY
    body += ink("M13 4.5 A8.5 8.5 0 1 1 12.99 4.5")
    body += ink("M19.5 19.5 L28 28", 3.2)
    body += ink("M9 13 L17 13", 2.2)
    if sign == "+":
        body += ink("M13 9 L13 17", 2.2)
    return svg(32, 32, body)


def figure(points, lines, colour=INK, r=1.7):
    body = ""
    for a, b in lines:
        (x1, y1), (x2, y2) = points[a], points[b]
        body += ink(f"M{x1} {y1} L{x2} {y2}", 1.3, SKY_LINE)
    for x, y in points:
        body += dot(x, y, r, colour)
    return body


def gear(cx, cy, r_out, r_in, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360.0 / (teeth * 4))
        r = r_out if (i % 4) in (0, 1) else r_in
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return (f'<polygon points="{" ".join(pts)}" fill="{INK}"/>\n'
            f'<circle cx="{cx}" cy="{cy}" r="{r_in * 0.45:.2f}" fill="#ffffff"/>\n')


def toolbar_pictures():
    p = {}
    # 1301 refresh / start / abort: a circular arrow round a star.
    x0, y0 = arc_point(16, 16, 10, -60)
    x1, y1 = arc_point(16, 16, 10, 240)
    body = ink(f"M{x0:.2f} {y0:.2f} A10 10 0 1 1 {x1:.2f} {y1:.2f}", 2.4)
    body += f'<polygon points="{x0 + 4.6:.2f},{y0 - 1.2:.2f} {x0 - 1.6:.2f},{y0 - 3.6:.2f} {x0 - 0.6:.2f},{y0 + 3.2:.2f}" fill="{INK}"/>\n'
    body += star(16, 16, 4.2)
    p[1301] = svg(32, 32, body)
    # 1302 observation date, time and place: a clock and a place pin.
    body = '<circle cx="13" cy="13" r="10" fill="%s"/>\n' % SKY
    body += ink("M13 3 A10 10 0 1 1 12.99 3")
    body += ink("M13 7 L13 13 L17.5 15.5", 2.0)
    body += ('<path d="M24 30 C21 25.5 19 23.5 19 20.5 A5 5 0 0 1 29 20.5 C29 23.5 27 25.5 24 30 Z" '
             f'fill="{SKY_LINE}" stroke="{INK}" stroke-width="1.2" stroke-linejoin="round"/>\n')
    body += dot(24, 20.5, 1.8, "#ffffff")
    p[1302] = svg(32, 32, body)
    # 1303-1306 horizon views: the sky dome over the horizon, with the direction's letter.
    for n, ch in zip((1303, 1304, 1305, 1306), "NESW"):
        p[n] = horizon(ch)
    # 1307 view options: three sliders.
    body = ""
    for y, knob in ((8, 20), (16, 10), (24, 16)):
        body += ink(f"M4 {y} L28 {y}", 2.0)
        body += f'<circle cx="{knob}" cy="{y}" r="3.2" fill="{GOLD}" stroke="{INK}" stroke-width="1.4"/>\n'
    p[1307] = svg(32, 32, body)
    # 1308 zenith chart: the whole sky as a disc, the zenith star in the middle.
    body = '<circle cx="16" cy="16" r="13" fill="%s"/>\n' % SKY
    body += ink("M16 3 A13 13 0 1 1 15.99 3")
    body += ink("M16 6 L16 11 M16 21 L16 26 M6 16 L11 16 M21 16 L26 16", 1.3, SKY_LINE)
    body += star(16, 16, 4.4)
    p[1308] = svg(32, 32, body)
    # 1309 sky region, full X size: a dashed region with stars, the X extent below.
    body = '<rect x="4" y="5" width="24" height="15" rx="1.5" fill="%s"/>\n' % SKY
    body += ink("M4 5 L28 5 L28 20 L4 20 Z", 1.8, INK, ' stroke-dasharray="3 2.2"')
    body += star(11, 11, 2.6, width=0.7) + dot(20, 9, 1.3, INK) + dot(22.5, 15.5, 1.5, INK) + dot(15.5, 16.5, 1.0, INK)
    body += ink("M5 26 L27 26", 1.8)
    body += f'<polygon points="3,26 7.5,23.2 7.5,28.8" fill="{INK}"/><polygon points="29,26 24.5,23.2 24.5,28.8" fill="{INK}"/>\n'
    p[1309] = svg(32, 32, body)
    # 1310 constellation region: a figure inside its region frame.
    body = '<rect x="3" y="4" width="26" height="24" rx="2" fill="%s"/>\n' % SKY
    body += ink("M3 4 L29 4 L29 28 L3 28 Z", 1.8)
    body += figure([(8, 22), (12, 15), (17, 17), (22, 10), (25, 16), (19, 24)],
                   [(0, 1), (1, 2), (2, 3), (3, 4), (2, 5)])
    p[1310] = svg(32, 32, body)
    # 1311 zoom out, 1312 zoom in: a magnifier with minus or plus.
    p[1311] = magnifier("-")
    p[1312] = magnifier("+")
    # 1313 find a planet, Sun or Moon: a ringed planet in the finder's frame.
    body = brackets()
    body += f'<circle cx="16" cy="16" r="6.5" fill="{GOLD}" stroke="{GOLD_EDGE}" stroke-width="1"/>\n'
    body += ('<ellipse cx="16" cy="16" rx="11.5" ry="3.6" fill="none" stroke="%s" stroke-width="1.8" '
             'transform="rotate(-20 16 16)"/>\n' % INK)
    body += (f'<path d="M9.8 13.6 A6.5 6.5 0 0 1 22.2 13.6" fill="{GOLD}" stroke="{GOLD_EDGE}" stroke-width="1" '
             'transform="rotate(-20 16 16)"/>\n')
    p[1313] = svg(32, 32, body)
    # 1314 find a star.
    p[1314] = svg(32, 32, brackets() + star(16, 16.5, 9.5, width=1.2))
    # 1315 find a deep-sky object: a spiral galaxy.
    body = brackets()
    body += ('<ellipse cx="16" cy="16" rx="11" ry="5" fill="%s" stroke="%s" stroke-width="1.6" '
             'transform="rotate(-25 16 16)"/>\n' % (SKY, INK))
    body += ink("M16 16 C19 13 23 14 24 17 M16 16 C13 19 9 18 8 15", 1.6, SKY_LINE, ' transform="rotate(-25 16 16)"')
    body += dot(16, 16, 2.6)
    p[1315] = svg(32, 32, body)
    # 1316 information window: an "i" in a circle.
    body = '<circle cx="16" cy="16" r="13" fill="%s"/>\n' % SKY_LINE
    body += dot(16, 9.5, 2.2, "#ffffff")
    body += ink("M13.5 14 L16.5 14 L16.5 24 M13 24 L20 24", 2.6, "#ffffff")
    p[1316] = svg(32, 32, body)
    # 1317 include names: a label tag with a letter.
    body = (f'<path d="M3 9 L20 9 L29 16 L20 23 L3 23 Z" fill="{SKY}" stroke="{INK}" stroke-width="2" '
            'stroke-linejoin="round"/>\n')
    body += dot(22.5, 16, 1.6, INK)
    body += ink(letter("A", 7, 11.5, 8, 9), 2.0)
    p[1317] = svg(32, 32, body)
    # 1318 constellation settings: a figure and a gear.
    body = figure([(4, 8), (10, 4), (16, 9), (13, 16), (5, 18)], [(0, 1), (1, 2), (2, 3), (3, 4), (4, 0)])
    body += gear(22, 22, 8.5, 6.2)
    p[1318] = svg(32, 32, body)
    return p


def crescent(cx, cy, r, cx2, cy2, r2, fill):
    # The two intersection points of the circles, then the outer arc the long way round
    # and the inner arc back.
    dx, dy = cx2 - cx, cy2 - cy
    d = math.hypot(dx, dy)
    a = (r * r - r2 * r2 + d * d) / (2 * d)
    hgt = math.sqrt(r * r - a * a)
    mx, my = cx + a * dx / d, cy + a * dy / d
    p1 = (mx + hgt * dy / d, my - hgt * dx / d)
    p2 = (mx - hgt * dy / d, my + hgt * dx / d)
    return (f'<path d="M{p1[0]:.2f} {p1[1]:.2f} A{r} {r} 0 1 0 {p2[0]:.2f} {p2[1]:.2f} '
            f'A{r2} {r2} 0 1 1 {p1[0]:.2f} {p1[1]:.2f} Z" fill="{fill}"/>\n')


def logo():
    w, h = 400, 150
    body = (f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{NIGHT_DEEP}"/><stop offset="0.75" stop-color="{NIGHT}"/>'
            f'<stop offset="1" stop-color="#2e4f8a"/></linearGradient></defs>\n')
    body += f'<rect x="0" y="0" width="{w}" height="{h}" rx="10" fill="url(#sky)"/>\n'
    # Faint stars from a fixed pseudo-random sequence (the picture never changes).
    seed = 20261222
    for i in range(60):
        seed = (seed * 1103515245 + 12345) % 2147483648
        x = 8 + seed % (w - 16)
        seed = (seed * 1103515245 + 12345) % 2147483648
        y = 6 + seed % 100
        r = 0.5 + (seed >> 8) % 4 * 0.3
        opacity = 0.4 + (seed >> 12) % 3 * 0.2
        body += f'<circle cx="{x}" cy="{y}" r="{r:.2f}" fill="#ffffff" fill-opacity="{opacity:.2f}"/>\n'
    # A figure of our own sky, in gold.
    pts = [(262, 38), (292, 26), (326, 40), (350, 30), (318, 68), (286, 62)]
    for a, b in [(0, 1), (1, 2), (2, 3), (2, 4), (4, 5), (5, 0)]:
        (x1, y1), (x2, y2) = pts[a], pts[b]
        body += f'<path d="M{x1} {y1} L{x2} {y2}" stroke="#8fb3ea" stroke-width="1.4" stroke-opacity="0.8"/>\n'
    for i, (x, y) in enumerate(pts):
        body += star(x, y, 5.5 if i in (1, 4) else 4.0, edge="#ffe38a", fill=GOLD, width=0.6)
    # A crescent Moon: the lit part of one disc outside a second, shifted disc.
    body += crescent(50, 42, 17, 57, 36, 14.5, "#f5e6b0")
    # Hills along the horizon.
    body += (f'<path d="M0 124 C50 108 90 116 140 112 C190 108 230 96 280 106 C330 116 360 108 400 112 '
             f'L400 140 A10 10 0 0 1 390 150 L10 150 A10 10 0 0 1 0 140 Z" fill="#050a18"/>\n')
    # The program's name.
    body += ('<text x="200" y="96" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" '
             'font-size="46" letter-spacing="8" fill="#ffffff">VESPRA</text>\n')
    body += ('<text x="200" y="121" text-anchor="middle" font-family="DejaVu Sans" font-size="13" '
             'letter-spacing="3" fill="#b8cdf0">THE SKY FOR ANY DATE AND PLACE</text>\n')
    return svg(w, h, body)


def program_icon():
    body = (f'<defs><radialGradient id="disc" cx="0.5" cy="0.42" r="0.6">'
            f'<stop offset="0" stop-color="#2e4f8a"/><stop offset="1" stop-color="{NIGHT_DEEP}"/>'
            f'</radialGradient></defs>\n')
    body += '<rect x="2" y="2" width="60" height="60" rx="12" fill="#e9eef7"/>\n'
    body += '<circle cx="32" cy="32" r="27" fill="url(#disc)" stroke="#26364f" stroke-width="2.5"/>\n'
    body += '<path d="M8 40 C20 34 44 34 56 40" fill="none" stroke="#8fb3ea" stroke-width="1.6"/>\n'
    pts = [(20, 22), (30, 16), (40, 21), (46, 14), (36, 30)]
    for a, b in [(0, 1), (1, 2), (2, 3), (2, 4)]:
        (x1, y1), (x2, y2) = pts[a], pts[b]
        body += f'<path d="M{x1} {y1} L{x2} {y2}" stroke="#8fb3ea" stroke-width="1.2"/>\n'
    for i, (x, y) in enumerate(pts):
        body += star(x, y, 4.2 if i == 1 else 3.0, edge="#ffe38a", fill=GOLD, width=0.5)
    for x, y in ((15, 33), (48, 30), (25, 46), (40, 48), (33, 54)):
        body += f'<circle cx="{x}" cy="{y}" r="1" fill="#ffffff"/>\n'
    return svg(64, 64, body)


def comet_emblem():
    body = '<path d="M8 26 L24 10" stroke="#8fb3ea" stroke-width="5" stroke-linecap="round" stroke-opacity="0.5"/>\n'
    body += '<path d="M11 27 L25 13 M6 22 L21 9" stroke="#8fb3ea" stroke-width="1.4" stroke-linecap="round"/>\n'
    body += f'<circle cx="25" cy="8.5" r="4.5" fill="{GOLD}" stroke="{GOLD_EDGE}" stroke-width="1"/>\n'
    return svg(32, 32, body)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    pictures = toolbar_pictures()
    pictures[29] = logo()
    pictures[5000] = program_icon()
    pictures[5004] = comet_emblem()
    for number, text in sorted(pictures.items()):
        (OUT / f"{number}.svg").write_text(text)
    print(f"{len(pictures)} pictures in {OUT}")


if __name__ == "__main__":
    main()
