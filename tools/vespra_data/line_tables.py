"""The three line tables of the resource library: constellation boundaries, constellation
figures with name positions, and the Milky Way outline.

Each table is a text of exactly its number of entries, one entry per line, LF line ends:
    "@A n r1 r2 d1 d2"  name position of constellation n (RA hours, Dec degrees; the name
                        goes to the middle of the box, here a point: r1 = r2, d1 = d2)
    "@D"                the following lines are points "RA-hours Dec-degrees" joined by
                        lines, up to the first empty line (every block ends with one)
    "@B"                no effect; pads the table to its entry count
    "@C n"              line colour index n for what follows (the figures are drawn in
                        FIGURE_COLOUR and the Milky Way outline in CLR_DARKGRAY, apart
                        from the dark red of the boundaries)
All coordinates are J2000, the tables' default equinox, so no "@E" line is written.

The chart joins two points of a block by interpolating linearly in right ascension and
declination, and two points closer than 1e-8 rad would be drawn as a whole declination
circle, so consecutive points of a block are never equal.
"""
import math

from vespra_data import common, constellations, sphere

BOUNDARY_ENTRIES = 1067
FIGURE_ENTRIES = 1238
MILKY_WAY_ENTRIES = 4094

# Colour index of the Milky Way outline (CLR_DARKGRAY); the boundaries keep the tables'
# default dark red.
MILKY_WAY_COLOUR = 8

# Colour index of the constellation figures: CLR_PINK. Bright on a black sky and strong on
# a white one, and of a hue no other line has: the boundaries are dark red, the Milky Way
# and the full grid dark grey, the equator and the zero meridian dark cyan, the ecliptic
# brown (dark pink was tried: beside the dark red boundaries it reads as the same colour).
FIGURE_COLOUR = 3

# Boundary edges are densified until the drawn path leaves the true B1875 edge by at most
# this much; 2 arc minutes is the finest figure that fits the table.
BOUNDARY_TOLERANCE_DEG = 2.0 / 60.0

# Consecutive points closer than this (degrees) are merged into one.
DUPLICATE_POINT_DEG = 1.0e-4


# ---------------------------------------------------------------- text form

def format_point(ra_deg, dec_deg):
    """One point line: RA in hours with 5 decimals (0.54 arc seconds at the equator), Dec
    in degrees with 4 decimals (0.36 arc seconds); 24 h wraps to 0."""
    ra_h = ra_deg / 15.0
    text = f"{ra_h:.5f}"
    if text == "24.00000":
        text = "0.00000"
    dec_text = f"{dec_deg:.4f}"
    if dec_text == "-0.0000":
        dec_text = "0.0000"
    return f"{text} {dec_text}"


def block_lines(points):
    """The lines of one "@D" block: the command, the points, the closing empty line."""
    return ["@D"] + [format_point(ra, dec) for ra, dec in points] + [""]


def name_line(number, ra_deg, dec_deg):
    ra_h = f"{ra_deg / 15.0:.4f}"
    dec = f"{dec_deg:.3f}"
    return f"@A {number} {ra_h} {ra_h} {dec} {dec}"


def padded_table(lines, entries, what):
    """The table text: the lines, then "@B" lines up to exactly `entries` lines."""
    if len(lines) > entries:
        raise common.DataError(f"{what}: {len(lines)} lines do not fit {entries} entries")
    lines = lines + ["@B"] * (entries - len(lines))
    return "\n".join(lines) + "\n"


def without_repeated_points(points):
    out = []
    for p in points:
        if out and sphere.separation_deg(out[-1][0], out[-1][1], p[0], p[1]) < DUPLICATE_POINT_DEG:
            continue
        out.append(p)
    return out


def geojson_line(coords):
    return [(common.ra_deg_from_lon(lon), lat) for lon, lat in coords]


# ---------------------------------------------------------------- chaining

def point_key(p):
    return (round(p[0], 4) % 360.0, round(p[1], 4))


def join_into_chains(polylines):
    """Joins polylines that meet at their ends into as few chains as the junctions allow:
    an Euler-trail cover, one chain per pair of vertices where an odd number of polylines
    end (at least one per connected group). Deterministic for the same input."""
    adjacency = {}
    for i, line in enumerate(polylines):
        a, b = point_key(line[0]), point_key(line[-1])
        adjacency.setdefault(a, []).append((i, b))
        adjacency.setdefault(b, []).append((i, a))
    # virtual edges (index >= len(polylines)) pair the odd vertices, nearest first, so that
    # an Euler circuit exists; the chains are the circuit cut at the virtual edges
    odd = sorted(k for k, v in adjacency.items() if len(v) % 2)
    virtual = len(polylines)
    while odd:
        a = odd.pop(0)
        b = min(odd, key=lambda k: (sphere.separation_deg(a[0], a[1], k[0], k[1]), k))
        odd.remove(b)
        adjacency[a].append((virtual, b))
        adjacency[b].append((virtual, a))
        virtual += 1
    for v in adjacency.values():
        v.sort()
    used = set()
    chains = []
    for start in sorted(adjacency):
        if all(i in used for i, _ in adjacency[start]):
            continue
        # Hierholzer's algorithm; after the reversal circuit[k] = (edge from the vertex of
        # circuit[k - 1], vertex)
        stack = [(None, start)]
        circuit = []
        while stack:
            v = stack[-1][1]
            step = next(((i, w) for i, w in adjacency[v] if i not in used), None)
            if step is None:
                circuit.append(stack.pop())
            else:
                used.add(step[0])
                stack.append(step)
        circuit.reverse()
        steps = list(zip(circuit, circuit[1:]))
        cuts = [k for k, (_, (i, _w)) in enumerate(steps) if i >= len(polylines)]
        if cuts:  # start the walk right after a virtual edge
            steps = steps[cuts[0] + 1:] + steps[:cuts[0] + 1]
        current = []
        for (_, v_from), (i, _v_to) in steps:
            if i >= len(polylines):
                if current:
                    chains.append(current)
                current = []
                continue
            line = polylines[i]
            piece = list(line) if point_key(line[0]) == v_from else list(reversed(line))
            current = current + piece[1:] if current else piece
        if current:
            chains.append(current)
    return chains


def figure_segments(polylines):
    """The distinct segments (pairs of points) of a constellation figure, in source order."""
    seen = set()
    segments = []
    for line in polylines:
        for a, b in zip(line, line[1:]):
            key = tuple(sorted((point_key(a), point_key(b))))
            if key not in seen and point_key(a) != point_key(b):
                seen.add(key)
                segments.append((a, b))
    return segments


def odd_vertex_pairs(segments):
    """Segments whose both ends are odd junctions of the figure, shortest first: drawing
    one of them a second time joins two chains into one (two table lines fewer)."""
    degree = {}
    for a, b in segments:
        for p in (a, b):
            degree[point_key(p)] = degree.get(point_key(p), 0) + 1
    pairs = [(sphere.separation_deg(a[0], a[1], b[0], b[1]), point_key(a), point_key(b), (a, b))
             for a, b in segments
             if degree[point_key(a)] % 2 and degree[point_key(b)] % 2]
    pairs.sort()
    return [p[3] for p in pairs]


# ---------------------------------------------------------------- boundaries

def drawn_point(a, b, t):
    """The point the chart draws at fraction t between J2000 points a and b: linear in RA
    (the shorter way) and Dec."""
    span = constellations.signed_ra_span_deg(a[0], b[0])
    return ((a[0] + t * span) % 360.0, a[1] + t * (b[1] - a[1]))


class BoundaryEdge:
    """One boundary edge between two corners, on a B1875 parallel or meridian."""

    def __init__(self, a_b1875, b_b1875, to_j2000):
        self.a = a_b1875
        self.b = b_b1875
        self.to_j2000 = to_j2000
        self.is_parallel = abs(a_b1875[1] - b_b1875[1]) < constellations.PARALLEL_TOLERANCE_DEG

    def true_point(self, t):
        """J2000 point at fraction t along the true edge: constant Dec in B1875 for a
        parallel, the great circle (a B1875 meridian) otherwise."""
        if self.is_parallel:
            span = constellations.signed_ra_span_deg(self.a[0], self.b[0])
            p = ((self.a[0] + t * span) % 360.0, 0.5 * (self.a[1] + self.b[1]))
            return sphere.precess_deg(p[0], p[1], self.to_j2000)
        va = sphere.unit_vector(*self.a)
        vb = sphere.unit_vector(*self.b)
        omega = math.radians(sphere.angle_deg(va, vb))
        if omega < 1e-12:
            return sphere.precess_deg(self.a[0], self.a[1], self.to_j2000)
        s = math.sin(omega)
        wa = math.sin((1.0 - t) * omega) / s
        wb = math.sin(t * omega) / s
        v = tuple(wa * va[k] + wb * vb[k] for k in range(3))
        return sphere.ra_dec_of(sphere.apply(self.to_j2000, v))

    def deviation_deg(self, pieces):
        """Largest distance between the true edge and the chart's drawing of it from
        `pieces` equal parts (sampled at quarter points of each part)."""
        worst = 0.0
        corners = [self.true_point(k / pieces) for k in range(pieces + 1)]
        for k in range(pieces):
            for f in (0.25, 0.5, 0.75):
                true = self.true_point((k + f) / pieces)
                drawn = drawn_point(corners[k], corners[k + 1], f)
                worst = max(worst, sphere.separation_deg(true[0], true[1], drawn[0], drawn[1]))
        return worst

    def densified(self, tolerance_deg):
        """The J2000 points after the first corner, the edge cut into the fewest equal parts
        whose drawing stays within tolerance_deg."""
        pieces = 1
        while pieces < 64 and self.deviation_deg(pieces) > tolerance_deg:
            pieces += 1
        return [self.true_point(k / pieces) for k in range(1, pieces + 1)]


def b1875_edges_of_chain(chain, to_b1875, to_j2000):
    """Boundary edges of a J2000 chain, with runs of corners that approximate one B1875
    parallel replaced by that parallel."""
    b1875 = [sphere.precess_deg(ra, dec, to_b1875) for ra, dec in chain]
    closed = len(b1875) > 2 and point_key(chain[0]) == point_key(chain[-1])
    if closed:
        merged = constellations.merge_parallel_runs(b1875)
    else:
        # merge on an open chain: close it with a dummy meridian-free copy, then reopen
        merged = _merge_open(b1875)
    return [BoundaryEdge(a, b, to_j2000) for a, b in zip(merged, merged[1:])]


def _merge_open(points):
    out = [points[0]]
    i = 0
    n = len(points)

    def is_axis(a, b):
        return (abs(a[1] - b[1]) < constellations.PARALLEL_TOLERANCE_DEG
                or abs(constellations.signed_ra_span_deg(a[0], b[0]))
                < constellations.PARALLEL_TOLERANCE_DEG)

    while i < n - 1:
        if is_axis(points[i], points[i + 1]):
            out.append(points[i + 1])
            i += 1
            continue
        j = i + 1
        while j < n - 1 and not is_axis(points[j], points[j + 1]):
            j += 1
        if abs(points[j][1] - points[i][1]) >= constellations.PARALLEL_TOLERANCE_DEG:
            raise common.DataError(f"boundary run from {points[i]} to {points[j]} is neither "
                                   "a meridian nor a parallel in B1875")
        out.append(points[j])
        i = j
    return out


def boundary_chains(tolerance_deg=BOUNDARY_TOLERANCE_DEG):
    """The boundary chains as lists of J2000 (RA, Dec) degrees, densified."""
    borders = common.read_json(common.d3_path("constellations.borders.json"))
    polylines = []
    for feature in borders["features"]:
        for coords in feature["geometry"]["coordinates"]:
            polylines.append(geojson_line(coords))
    to_b1875 = sphere.precession_matrix(sphere.J2000_JD, sphere.B1875_JD)
    to_j2000 = sphere.precession_matrix(sphere.B1875_JD, sphere.J2000_JD)
    out = []
    for chain in join_into_chains(polylines):
        edges = b1875_edges_of_chain(chain, to_b1875, to_j2000)
        points = [sphere.precess_deg(edges[0].a[0], edges[0].a[1], to_j2000)]
        for edge in edges:
            points.extend(edge.densified(tolerance_deg))
        out.append(without_repeated_points(points))
    return out


def boundaries_table():
    lines = []
    for chain in boundary_chains():
        lines.extend(block_lines(chain))
    return padded_table(lines, BOUNDARY_ENTRIES, "boundaries")


# ---------------------------------------------------------------- figures

def figure_sources():
    """Constellation number -> (name positions, figure segments), from d3-celestial."""
    figures = common.read_json(common.d3_path("constellations.lines.json"))
    names = common.read_json(common.d3_path("constellations.json"))
    polylines = {}
    for feature in figures["features"]:
        n = constellations.number_of(feature["id"])
        for coords in feature["geometry"]["coordinates"]:
            polylines.setdefault(n, []).append(geojson_line(coords))
    positions = {}
    for feature in names["features"]:
        lon, lat = feature["geometry"]["coordinates"]
        positions.setdefault(constellations.number_of(feature["id"]), []).append(
            (common.ra_deg_from_lon(lon), lat))
    out = {}
    for n in range(1, 89):
        if n not in positions:
            raise common.DataError(f"constellation {n}: no name position")
        out[n] = (positions[n], figure_segments(polylines.get(n, [])))
    return out


def retrace_candidates(sources):
    """(length, constellation, segment) of the segments worth drawing twice, shortest
    first: both ends odd junctions, no two sharing an end within one figure."""
    out = []
    for n in range(1, 89):
        taken = set()
        for a, b in odd_vertex_pairs(sources[n][1]):
            ka, kb = point_key(a), point_key(b)
            if ka in taken or kb in taken:
                continue
            taken.update((ka, kb))
            out.append((sphere.separation_deg(a[0], a[1], b[0], b[1]), n, (a, b)))
    out.sort(key=lambda c: (c[0], c[1], point_key(c[2][0]), point_key(c[2][1])))
    return out


def figure_lines(sources, retraced):
    """The table lines, with the segments of `retraced` (constellation, segment) drawn a
    second time so that their chains join."""
    lines = [f"@C {FIGURE_COLOUR}"]
    for n in range(1, 89):
        positions, segments = sources[n]
        for ra, dec in positions:
            lines.append(name_line(n, ra, dec))
        edges = [list(s) for s in segments] + [list(s) for m, s in retraced if m == n]
        for chain in join_into_chains(edges):
            lines.extend(block_lines(chain))
    return lines


def figures_table():
    """For each constellation in number order: its name position(s), then its figure in as
    few chains as fit the table. Returns (text, number of segments drawn twice)."""
    sources = figure_sources()
    candidates = retrace_candidates(sources)
    count = 0
    while True:
        lines = figure_lines(sources, [(n, s) for _, n, s in candidates[:count]])
        if len(lines) <= FIGURE_ENTRIES or count >= len(candidates):
            return padded_table(lines, FIGURE_ENTRIES, "figures"), count
        count += 1


# ---------------------------------------------------------------- Milky Way

def simplify_ring(points, tolerance_deg):
    """Douglas-Peucker on the sphere: keeps the points that lie farther than tolerance_deg
    from the great-circle chord of their stretch. The ring is closed (first == last)."""
    vectors = [sphere.unit_vector(ra, dec) for ra, dec in points]
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    # a closed ring has first == last: split it at the point farthest from the first
    far = max(range(len(points)), key=lambda k: (sphere.angle_deg(vectors[0], vectors[k]), -k))
    keep[far] = True
    stack = [(0, far), (far, len(points) - 1)]
    while stack:
        i, j = stack.pop()
        if j <= i + 1:
            continue
        worst, worst_k = -1.0, None
        for k in range(i + 1, j):
            d = sphere.cross_track_deg(vectors[k], vectors[i], vectors[j])
            if d > worst:
                worst, worst_k = d, k
        if worst > tolerance_deg:
            keep[worst_k] = True
            stack.append((i, worst_k))
            stack.append((worst_k, j))
    return [p for p, k in zip(points, keep) if k]


def milky_way_rings():
    """The closed rings of the two faintest outline levels (ol1, ol2), J2000 degrees."""
    mw = common.read_json(common.d3_path("mw.json"))
    rings = []
    for feature in mw["features"]:
        if feature["id"] not in ("ol1", "ol2"):
            continue
        for polygon in feature["geometry"]["coordinates"]:
            for ring in polygon:
                rings.append(geojson_line(ring))
    return rings


def milky_way_lines(tolerance_deg, rings=None):
    rings = milky_way_rings() if rings is None else rings
    lines = [f"@C {MILKY_WAY_COLOUR}"]
    for ring in rings:
        simple = without_repeated_points(simplify_ring(ring, tolerance_deg))
        if len(simple) < 4:  # a ring that shrinks below a triangle is too small to draw
            continue
        lines.extend(block_lines(simple))
    return lines


def milky_way_tolerance(rings, entries=MILKY_WAY_ENTRIES):
    """The smallest tolerance (to 0.001 degree) whose simplified outline fits the table."""
    low, high = 0.01, 0.5
    while high - low > 0.001:
        mid = 0.5 * (low + high)
        if len(milky_way_lines(mid, rings)) <= entries:
            high = mid
        else:
            low = mid
    return round(high, 3) if len(milky_way_lines(round(high, 3), rings)) <= entries else high


def milky_way_table():
    rings = milky_way_rings()
    tolerance = milky_way_tolerance(rings)
    return padded_table(milky_way_lines(tolerance, rings), MILKY_WAY_ENTRIES, "milky way"), tolerance


# ---------------------------------------------------------------- reading back

def parse_table(text):
    """Splits a table text into its command structure for the self-check: a list of
    ("A", fields) / ("D", [(ra_h, dec)]) / ("B", None), and the problems found."""
    lines = text.split("\n")
    problems = []
    if lines[-1] != "":
        problems.append("the last line has no line end")
    lines = lines[:-1]
    items = []
    i = 0
    while i < len(lines):
        line = lines[i]
        if "\r" in line:
            problems.append(f"line {i + 1}: carriage return")
        if line.startswith("@D"):
            points = []
            i += 1
            while i < len(lines) and lines[i] and lines[i][0] not in " \0":
                fields = lines[i].split()
                if len(fields) != 2 or lines[i].startswith("@"):
                    problems.append(f"line {i + 1}: {lines[i]!r} inside a @D block")
                else:
                    points.append((float(fields[0]), float(fields[1])))
                i += 1
            if i >= len(lines):
                problems.append("the last @D block does not end with an empty line")
            items.append(("D", points))
            i += 1
            continue
        if line.startswith("@A"):
            items.append(("A", line[3:].split()))
        elif line == "@B":
            items.append(("B", None))
        elif line.startswith("@C"):
            items.append(("C", line[3:].split()))
        else:
            problems.append(f"line {i + 1}: unexpected {line!r}")
        i += 1
    return len(lines), items, problems
