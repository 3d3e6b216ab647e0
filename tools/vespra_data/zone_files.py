"""Reader of the star zone files of the stellarium-data package (stars_N_*.cat).

File layout (all numbers little-endian):
  header   8 x int32: magic 0x835F040A, record type (0 = 28-byte "Star1" with a Hipparcos
           number, 1 = 10-byte "Star2"), major, minor, level L, mag_min, mag_range,
           mag_steps; V = (mag_min + m * mag_range / mag_steps) / 1000.
  counts   20 * 4^L uint32, the number of records in each zone of the geodesic grid.
  records  zone after zone.
  Star1    uint32 (bits 0-23 HIP, 0 = none; byte 3 component index), int32 x0, int32 x1,
           uint8 bV (B-V = bV * 4/127 - 0.5), uint8 mag, uint16 spectral line index,
           int32 dx0, int32 dx1 (0.1 mas/yr along the zone axes), int32 parallax (0.01 mas).
  Star2    80 bits, least significant first: x0 20 signed, x1 20 signed, dx0 14 signed,
           dx1 14 signed, bV 7, mag 5.

A record's position is normalise(centre + scale * (x0 * axis0 + x1 * axis1)) in the zone's
tangent frame (equatorial J2000). The proper motion is found by moving the tangent-plane
offset by 1e-4 arcsec * (dx0 * axis0 + dx1 * axis1) per year and differencing the two
normalised positions, not from dx directly (the axes are not unit arc lengths on the sky).
"""
import math
import struct

from .common import DataError

MAGIC = 0x835F040A
HEADER = struct.Struct("<8i")
STAR1 = struct.Struct("<IiiBBHiii")
STAR2_SIZE = 10

_G = (1.0 + math.sqrt(5.0)) / 2.0
_B = 1.0 / math.sqrt(1.0 + _G * _G)
_A = _B * _G
ICOSAHEDRON_CORNERS = (
    (_A, -_B, 0.0), (_A, _B, 0.0), (-_A, _B, 0.0), (-_A, -_B, 0.0),
    (0.0, _A, -_B), (0.0, _A, _B), (0.0, -_A, _B), (0.0, -_A, -_B),
    (-_B, 0.0, _A), (_B, 0.0, _A), (_B, 0.0, -_A), (-_B, 0.0, -_A),
)
ICOSAHEDRON_TRIANGLES = (
    (1, 0, 10), (0, 1, 9), (0, 9, 6), (9, 8, 6), (0, 7, 10), (6, 7, 0), (7, 6, 3),
    (6, 8, 3), (11, 10, 7), (7, 3, 11), (3, 2, 11), (2, 3, 8), (10, 11, 4), (2, 4, 11),
    (5, 4, 2), (2, 8, 5), (4, 1, 10), (4, 5, 1), (5, 9, 1), (8, 9, 5),
)

MAS_PER_RAD = 180.0 / math.pi * 3600.0 * 1000.0


def _add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _normalise(a):
    n = math.sqrt(_dot(a, a))
    return (a[0] / n, a[1] / n, a[2] / n)


def zone_triangles(level):
    """The 20 * 4^level zone triangles (three unit vectors each) in zone-number order."""
    triangles = [tuple(ICOSAHEDRON_CORNERS[i] for i in t) for t in ICOSAHEDRON_TRIANGLES]
    for _ in range(level):
        children = []
        for c0, c1, c2 in triangles:
            e0 = _normalise(_add(c1, c2))
            e1 = _normalise(_add(c2, c0))
            e2 = _normalise(_add(c0, c1))
            children += [(c0, e2, e1), (e2, c1, e0), (e1, e0, c2), (e0, e1, e2)]
        triangles = children
    return triangles


class Zone:
    """The tangent frame of one zone: unit centre vector and the two axes."""
    __slots__ = ("centre", "axis0", "axis1", "corners")

    def __init__(self, corners):
        self.corners = corners
        self.centre = _normalise(_add(_add(corners[0], corners[1]), corners[2]))
        self.axis0 = _normalise(_cross((0.0, 0.0, 1.0), self.centre))
        self.axis1 = _cross(self.centre, self.axis0)


def zone_frames(level):
    return [Zone(t) for t in zone_triangles(level)]


def position_scale(zones, max_coordinate):
    """The file-wide scale: the largest tangent-plane extent of any zone corner divided by
    the largest stored coordinate value."""
    largest = 0.0
    for z in zones:
        for c in z.corners:
            d = _sub(c, z.centre)
            mu0 = _dot(d, z.axis0)
            mu1 = _dot(d, z.axis1)
            h = 1.0 - mu0 * mu0 - mu1 * mu1
            for mu in (mu0, mu1):
                extent = abs(mu) / math.sqrt(h)
                if extent > largest:
                    largest = extent
    return largest / max_coordinate


def ra_dec_deg(v):
    """(RA 0..360, Dec) in degrees of a unit vector."""
    ra = math.degrees(math.atan2(v[1], v[0])) % 360.0
    if ra >= 360.0:
        ra = 0.0
    dec = math.degrees(math.asin(max(-1.0, min(1.0, v[2]))))
    return ra, dec


class ZoneStar:
    """One decoded record: J2000 position (degrees), V, B-V (None when the record gives
    none), proper motion (mas/yr, pm_ra_mas includes cos Dec), and the Star1 fields."""
    __slots__ = ("hip", "component", "ra_deg", "dec_deg", "v_mag", "b_v", "pm_ra_mas",
                 "pm_dec_mas", "spectral_index", "parallax_mas")


def _motion(zone, scale, x0, x1, dx0, dx1):
    """Position (unit vector) at J2000 and proper motion (mas/yr, RA with cos Dec)."""
    offset = _add(_scale(zone.axis0, x0 * scale), _scale(zone.axis1, x1 * scale))
    p0 = _normalise(_add(zone.centre, offset))
    # tangent-plane offset after one century, in the same tangent frame
    step_rad = 1e-4 / 3600.0 * math.pi / 180.0 * 100.0
    moved = _add(offset, _add(_scale(zone.axis0, dx0 * step_rad), _scale(zone.axis1, dx1 * step_rad)))
    p1 = _normalise(_add(zone.centre, moved))
    # unit vectors east and north at p0
    east = _cross((0.0, 0.0, 1.0), p0)
    n_east = math.sqrt(_dot(east, east))
    if n_east < 1e-12:
        return p0, 0.0, 0.0
    east = _scale(east, 1.0 / n_east)
    north = _cross(p0, east)
    d = _sub(p1, p0)
    pm_ra = _dot(d, east) * MAS_PER_RAD / 100.0
    pm_dec = _dot(d, north) * MAS_PER_RAD / 100.0
    return p0, pm_ra, pm_dec


def _signed(value, bits):
    return value - (1 << bits) if value & (1 << (bits - 1)) else value


def read_zone_file(path):
    """Decodes every record of a zone file; returns a list of ZoneStar in file order."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < HEADER.size:
        raise DataError(f"{path}: shorter than its header")
    magic, kind, _major, _minor, level, mag_min, mag_range, mag_steps = HEADER.unpack_from(data)
    if magic & 0xFFFFFFFF != MAGIC:
        raise DataError(f"{path}: not a star zone file")
    zone_count = 20 * 4 ** level
    counts = struct.unpack_from(f"<{zone_count}I", data, HEADER.size)
    record_size = {0: STAR1.size, 1: STAR2_SIZE}.get(kind)
    if record_size is None:
        raise DataError(f"{path}: record type {kind} is not read here")
    offset = HEADER.size + 4 * zone_count
    if offset + sum(counts) * record_size != len(data):
        raise DataError(f"{path}: size does not match its zone counts")
    zones = zone_frames(level)
    scale = position_scale(zones, (1 << 31) - 1 if kind == 0 else (1 << 19) - 1)
    stars = []
    for zone, count in zip(zones, counts):
        for _ in range(count):
            s = ZoneStar()
            if kind == 0:
                (word0, x0, x1, bv, mag, sp, dx0, dx1, plx) = STAR1.unpack_from(data, offset)
                s.hip = word0 & 0xFFFFFF
                s.component = word0 >> 24
                s.spectral_index = sp
                s.parallax_mas = plx / 100.0
            else:
                bits = int.from_bytes(data[offset:offset + STAR2_SIZE], "little")
                x0 = _signed(bits & 0xFFFFF, 20)
                x1 = _signed(bits >> 20 & 0xFFFFF, 20)
                dx0 = _signed(bits >> 40 & 0x3FFF, 14)
                dx1 = _signed(bits >> 54 & 0x3FFF, 14)
                bv = bits >> 68 & 0x7F
                mag = bits >> 75 & 0x1F
                s.hip = 0
                s.component = 0
                s.spectral_index = 0
                s.parallax_mas = 0.0
            offset += record_size
            p, s.pm_ra_mas, s.pm_dec_mas = _motion(zone, scale, x0, x1, dx0, dx1)
            s.ra_deg, s.dec_deg = ra_dec_deg(p)
            s.v_mag = (mag_min + mag * mag_range / mag_steps) / 1000.0
            s.b_v = bv * 4.0 / 127.0 - 0.5
            stars.append(s)
    return stars
