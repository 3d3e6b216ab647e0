"""The 88 constellations: their numbering 1-88 in the catalogue files, and the
constellation that contains a position, found from the IAU boundaries.

The boundaries are defined in B1875.0 coordinates, where every edge is an arc of constant
right ascension or of constant declination. The source polygons (d3-celestial
constellations.bounds.json) give the corners in J2000 joined by great circles, which
leaves edges along a B1875 parallel by up to a degree (a 29 degree edge at Dec -58).
`ConstellationFinder` therefore precesses the corners back to B1875 and tests a position
there, where the edges are exact: a ray from the position northwards along its B1875
meridian crosses only the parallel edges, and the parity of those crossings tells inside
from outside (inverted for the one polygon round the north pole).
`WindingFinder` is the independent spherical winding test on the J2000
polygons, used by the self-checks to compare the two far from a boundary.
"""
import math

from vespra_data import common, sphere

# Abbreviation of constellation 1..88 in the numbering of the catalogue files (not strictly
# alphabetical: Cnc follows Cir, CrA/CrB follow Crv, CMa/CMi/CVn follow Cyg ...).
ABBREVIATIONS = (
    "And", "Ant", "Aps", "Aql", "Aqr", "Ara", "Ari", "Aur", "Boo", "Cae",
    "Cam", "Cap", "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir", "Cnc",
    "Col", "Com", "Crt", "Cru", "Crv", "CrA", "CrB", "Cyg", "CMa", "CMi",
    "CVn", "Del", "Dor", "Dra", "Equ", "Eri", "For", "Gem", "Gru", "Her",
    "Hor", "Hya", "Hyi", "Ind", "Lac", "Leo", "Lep", "Lib", "Lup", "Lyn",
    "Lyr", "LMi", "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph", "Ori",
    "Pav", "Peg", "Per", "Phe", "Pic", "Psc", "PsA", "Pup", "Pyx", "Ret",
    "Scl", "Sco", "Sct", "Ser", "Sex", "Sge", "Sgr", "Tau", "Tel", "Tri",
    "TrA", "Tuc", "UMa", "UMi", "Vel", "Vir", "Vol", "Vul",
)
assert len(ABBREVIATIONS) == 88 and len(set(ABBREVIATIONS)) == 88

NUMBER_OF = {abbr: i + 1 for i, abbr in enumerate(ABBREVIATIONS)}

# Two B1875 corners closer than this in declination lie on one parallel (the precessed
# source corners agree to about 0.1 arc second).
PARALLEL_TOLERANCE_DEG = 0.002


def number_of(abbreviation):
    """Constellation number 1..88 of an IAU abbreviation (case as in the table)."""
    try:
        return NUMBER_OF[abbreviation]
    except KeyError:
        raise common.DataError(f"unknown constellation abbreviation {abbreviation!r}") from None


def signed_ra_span_deg(ra_from, ra_to):
    """Shortest signed RA difference ra_to - ra_from in (-180, 180]."""
    d = (ra_to - ra_from) % 360.0
    return d - 360.0 if d > 180.0 else d


def merge_parallel_runs(ring_b1875):
    """Drops the intermediate corners of a run of edges that are neither meridians nor
    parallels but whose ends lie on one B1875 parallel (the source polygons approximate a
    few polar parallels so). ring_b1875: closed list of (RA, Dec) degrees, first == last."""
    pts = ring_b1875[:-1]
    n = len(pts)

    def is_axis_edge(a, b):
        return (abs(a[1] - b[1]) < PARALLEL_TOLERANCE_DEG
                or abs(signed_ra_span_deg(a[0], b[0])) < PARALLEL_TOLERANCE_DEG)

    keep = [True] * n
    i = 0
    while i < n:
        a, b = pts[i], pts[(i + 1) % n]
        if is_axis_edge(a, b):
            i += 1
            continue
        # a run of odd edges starts at corner i; find where it ends
        j = i + 1
        while j < i + n and not is_axis_edge(pts[j % n], pts[(j + 1) % n]):
            j += 1
        if abs(pts[j % n][1] - pts[i][1]) >= PARALLEL_TOLERANCE_DEG:
            raise common.DataError(f"boundary run from {pts[i]} to {pts[j % n]} is neither "
                                   "a meridian nor a parallel in B1875")
        for k in range(i + 1, j):
            keep[k % n] = False
        i = j
    merged = [p for p, k in zip(pts, keep) if k]
    return merged + [merged[0]]


class BoundaryPolygon:
    """One constellation area: its number and its B1875 corners (closed ring)."""

    def __init__(self, number, ring_j2000, ring_b1875):
        self.number = number
        self.ring_j2000 = ring_j2000
        self.ring_b1875 = ring_b1875
        self.parallel_edges = []  # (dec, west RA, eastward span) in B1875 degrees
        total_span = 0.0
        for a, b in zip(ring_b1875, ring_b1875[1:]):
            span = signed_ra_span_deg(a[0], b[0])
            total_span += span
            if abs(a[1] - b[1]) < PARALLEL_TOLERANCE_DEG and abs(span) > 0.0:
                dec = 0.5 * (a[1] + b[1])
                west = a[0] if span > 0 else b[0]
                self.parallel_edges.append((dec, west, abs(span)))
        mean_dec = sum(p[1] for p in ring_b1875[:-1]) / (len(ring_b1875) - 1)
        self.contains_north_pole = abs(total_span) > 180.0 and mean_dec > 0.0

    def contains_b1875(self, ra, dec):
        """True when (RA, Dec) in B1875 degrees lies inside this area."""
        inside = self.contains_north_pole
        for edge_dec, west, span in self.parallel_edges:
            if edge_dec > dec and (ra - west) % 360.0 < span:
                inside = not inside
        return inside


def load_boundary_polygons():
    """The 89 boundary polygons (Serpens in two parts, both number 74)."""
    bounds = common.read_json(common.d3_path("constellations.bounds.json"))
    to_b1875 = sphere.precession_matrix(sphere.J2000_JD, sphere.B1875_JD)
    polygons = []
    for feature in bounds["features"]:
        geometry = feature["geometry"]
        if geometry["type"] != "Polygon" or len(geometry["coordinates"]) != 1:
            raise common.DataError(f"boundary {feature['id']}: not a single-ring polygon")
        ring = [(common.ra_deg_from_lon(lon), lat) for lon, lat in geometry["coordinates"][0]]
        if ring[0] != ring[-1]:
            ring.append(ring[0])
        ring_b1875 = merge_parallel_runs([sphere.precess_deg(ra, dec, to_b1875)
                                          for ra, dec in ring])
        polygons.append(BoundaryPolygon(number_of(feature["id"]), ring, ring_b1875))
    if len(polygons) != 89:
        raise common.DataError(f"constellations.bounds.json: {len(polygons)} polygons, not 89")
    return polygons


class ConstellationFinder:
    """Finds the constellation number 1..88 of J2000 positions."""

    def __init__(self, polygons=None):
        self.polygons = polygons if polygons is not None else load_boundary_polygons()
        self.to_b1875 = sphere.precession_matrix(sphere.J2000_JD, sphere.B1875_JD)

    def numbers_containing(self, ra_j2000, dec_j2000):
        ra, dec = sphere.precess_deg(ra_j2000, dec_j2000, self.to_b1875)
        return sorted({p.number for p in self.polygons if p.contains_b1875(ra, dec)})

    def nearest_parallel_deg(self, ra_j2000, dec_j2000):
        """(declination distance, sagitta) in degrees of the nearest boundary edge that
        follows a B1875 parallel across the position's B1875 right ascension; the sagitta
        is how far the great circle through the edge's ends leaves the parallel."""
        ra, dec = sphere.precess_deg(ra_j2000, dec_j2000, self.to_b1875)
        best = (180.0, 0.0)
        for p in self.polygons:
            for edge_dec, west, span in p.parallel_edges:
                if (ra - west) % 360.0 < span and abs(edge_dec - dec) < best[0]:
                    mid = sphere.ra_dec_of(tuple(
                        a + b for a, b in zip(sphere.unit_vector(west, edge_dec),
                                              sphere.unit_vector(west + span, edge_dec))))
                    best = (abs(edge_dec - dec), abs(mid[1] - edge_dec))
        return best

    def constellation_of(self, ra_j2000, dec_j2000):
        """Number 1..88 of the constellation containing the J2000 position (degrees)."""
        found = self.numbers_containing(ra_j2000, dec_j2000)
        if len(found) != 1:
            raise common.DataError(f"position {ra_j2000:.4f} {dec_j2000:+.4f} lies in "
                                   f"{len(found)} constellations {found}")
        return found[0]


def winding_turns(point, ring_vectors):
    """Signed number of turns the closed ring of unit vectors makes round the unit vector
    point, measured by the position angle of each corner as seen from point."""
    north = (0.0, 0.0, 1.0)
    east = sphere.cross(north, point)
    if sphere.dot(east, east) < 1e-20:
        east = (0.0, 1.0, 0.0)
    east = sphere.normalised(east)
    up = sphere.cross(point, east)
    total = 0.0
    previous = None
    for v in ring_vectors:
        angle = math.atan2(sphere.dot(v, up), sphere.dot(v, east))
        if previous is not None:
            step = angle - previous
            if step > math.pi:
                step -= 2.0 * math.pi
            elif step < -math.pi:
                step += 2.0 * math.pi
            total += step
        previous = angle
    return total / (2.0 * math.pi)


class WindingFinder:
    """Constellation by the spherical winding test on the J2000 corners joined by great
    circles; among polygons winding round the point (each also winds round its antipode)
    the one whose corner centroid is nearest wins."""

    def __init__(self, polygons):
        self.areas = []
        for polygon in polygons:
            vectors = [sphere.unit_vector(ra, dec) for ra, dec in polygon.ring_j2000]
            centroid = sphere.normalised(tuple(sum(v[k] for v in vectors[:-1])
                                               for k in range(3)))
            radius = max(sphere.angle_deg(centroid, v) for v in vectors)
            self.areas.append((polygon.number, vectors, centroid, radius))

    def constellation_of(self, ra_j2000, dec_j2000):
        """Number 1..88, or None when no polygon winds round the position."""
        point = sphere.unit_vector(ra_j2000, dec_j2000)
        best = None
        for number, vectors, centroid, radius in self.areas:
            distance = sphere.angle_deg(point, centroid)
            if distance > radius + 1e-6:
                continue
            if abs(winding_turns(point, vectors)) < 0.5:
                continue
            if best is None or distance < best[0]:
                best = (distance, number)
        return None if best is None else best[1]
