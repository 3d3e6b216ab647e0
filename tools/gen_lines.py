#!/usr/bin/env python3
"""Generates the three line tables of the resource library from d3-celestial:

    data/lines/boundaries.txt  constellation boundaries (1067 entries)
    data/lines/figures.txt     constellation figures and name positions (1238 entries)
    data/lines/milkyway.txt    Milky Way outline (4094 entries)

    tools/gen_lines.py [--cache DIR]     write the tables (unchanged files are not touched)
    tools/gen_lines.py --check           read the tables back and verify them

Re-running gives byte-identical files.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from vespra_data import common, constellations, line_tables, sphere  # noqa: E402

LINES_DIR = os.path.join(common.DATA_DIR, "lines")
BOUNDARIES = os.path.join(LINES_DIR, "boundaries.txt")
FIGURES = os.path.join(LINES_DIR, "figures.txt")
MILKY_WAY = os.path.join(LINES_DIR, "milkyway.txt")


def generate():
    boundaries = line_tables.boundaries_table()
    figures, retraced = line_tables.figures_table()
    milky_way, tolerance = line_tables.milky_way_table()
    for path, text in ((BOUNDARIES, boundaries), (FIGURES, figures), (MILKY_WAY, milky_way)):
        written = common.write_text_if_changed(path, text, encoding="ascii")
        common.log(f"{os.path.relpath(path, common.REPO_DIR)}: "
                   f"{'written' if written else 'unchanged'}")
    common.log(f"figures: {retraced} short segments drawn twice to join chains; "
               f"Milky Way simplified with a tolerance of {tolerance:.3f} degrees")


def check_common(path, entries):
    """Structure checks shared by the three tables; returns the parsed items."""
    with open(path, "rb") as f:
        text = f.read().decode("ascii")
    count, items, problems = line_tables.parse_table(text)
    if count != entries:
        problems.append(f"{count} entries, not {entries}")
    previous = None
    for kind, value in items:
        if kind != "D":
            continue
        if len(value) < 2:
            problems.append(f"a @D block of {len(value)} point(s)")
        previous = None
        for ra_h, dec in value:
            if not (0.0 <= ra_h < 24.0 and -90.0 <= dec <= 90.0):
                problems.append(f"point {ra_h} {dec} out of range")
            if previous and sphere.separation_deg(previous[0] * 15, previous[1],
                                                  ra_h * 15, dec) < 1e-4:
                problems.append(f"repeated point {ra_h} {dec}")
            previous = (ra_h, dec)
    blocks = [v for k, v in items if k == "D"]
    padding = sum(1 for k, _ in items if k == "B")
    print(f"{os.path.relpath(path, common.REPO_DIR)}: {count} entries, {len(blocks)} @D blocks "
          f"with {sum(map(len, blocks))} points, {padding} @B padding lines")
    return items, problems


def nearest_source_vertex(point_deg, vertices, tolerance_deg=1.0 / 3600.0):
    """Index of the source vertex within tolerance of a table point, or None."""
    best = None
    for k, (ra, dec) in enumerate(vertices):
        if abs(dec - point_deg[1]) > tolerance_deg:
            continue
        d = sphere.separation_deg(ra, dec, point_deg[0], point_deg[1])
        if d <= tolerance_deg and (best is None or d < best[0]):
            best = (d, k)
    return None if best is None else best[1]


def table_blocks_deg(items):
    return [[(ra * 15.0 % 360.0, dec) for ra, dec in v] for k, v in items if k == "D"]


def check():
    problems = []
    # boundaries: every source corner is a point of the table
    items, p = check_common(BOUNDARIES, line_tables.BOUNDARY_ENTRIES)
    problems += p
    borders = common.read_json(common.d3_path("constellations.borders.json"))
    corners = sorted({line_tables.point_key(p) for f in borders["features"]
                      for c in f["geometry"]["coordinates"] for p in line_tables.geojson_line(c)})
    found = {nearest_source_vertex(p, corners) for block in table_blocks_deg(items) for p in block}
    missing = len(corners) - len(found - {None})
    # the corners of the few runs replaced by their exact B1875 parallel are not drawn
    print(f"  {len(corners)} source corners, {missing} replaced by their B1875 parallel")
    if missing > 8:
        problems.append(f"boundaries: {missing} source corners are missing")

    # figures: 88 distinct name positions, every source segment drawn
    items, p = check_common(FIGURES, line_tables.FIGURE_ENTRIES)
    problems += p
    names = [int(v[0]) for k, v in items if k == "A"]
    if sorted(set(names)) != list(range(1, 89)):
        problems.append(f"figures: @A numbers are not 1..88 ({len(set(names))} distinct)")
    sources = line_tables.figure_sources()
    vertices = sorted({line_tables.point_key(p) for _, segments in sources.values()
                       for segment in segments for p in segment})
    wanted = {tuple(sorted((vertices.index(line_tables.point_key(a)),
                            vertices.index(line_tables.point_key(b)))))
              for _, segments in sources.values() for a, b in segments}
    drawn = set()
    for block in table_blocks_deg(items):
        indices = [nearest_source_vertex(p, vertices) for p in block]
        if None in indices:
            problems.append("figures: a point that is no figure star")
        drawn |= {tuple(sorted(pair)) for pair in zip(indices, indices[1:])}
    if drawn != wanted:
        problems.append(f"figures: {len(wanted - drawn)} source segments missing, "
                        f"{len(drawn - wanted)} extra segments")
    print(f"  {len(names)} @A lines ({len(set(names))} constellations), "
          f"{len(wanted)} figure segments, all drawn: {drawn == wanted}")
    ori = [v for k, v in items if k == "A" and v[0] == str(constellations.number_of("Ori"))]
    print(f"  Orion name position: {' '.join(ori[0])}")

    items, p = check_common(MILKY_WAY, line_tables.MILKY_WAY_ENTRIES)
    problems += p
    for problem in problems:
        print("PROBLEM:", problem)
    return not problems


def main():
    return common.generator_main("gen_lines", __doc__, generate, check, "tables")


if __name__ == "__main__":
    sys.exit(main())
