"""Positions on the celestial sphere for the data generators: unit vectors, angular
distances and the IAU 1976 precession between two equinoxes.

Angles are degrees at the interface (right ascension 0 <= RA < 360, declination -90..90),
radians inside. Equinoxes are Julian days (J2000.0 = 2451545.0, B1875.0 = 2405889.258550475).
"""
import math

J2000_JD = 2451545.0
B1875_JD = 2405889.258550475  # Besselian epoch 1875.0, the equinox of the boundary definition

_ARCSEC = math.pi / (180.0 * 3600.0)


def unit_vector(ra_deg, dec_deg):
    """Equatorial unit vector (x towards RA 0, z towards the north pole)."""
    ra = math.radians(ra_deg)
    dec = math.radians(dec_deg)
    c = math.cos(dec)
    return (c * math.cos(ra), c * math.sin(ra), math.sin(dec))


def ra_dec_of(v):
    """(RA degrees in [0, 360), Dec degrees) of a vector of any length."""
    x, y, z = v
    ra = math.degrees(math.atan2(y, x)) % 360.0
    if ra >= 360.0:
        ra = 0.0
    dec = math.degrees(math.atan2(z, math.hypot(x, y)))
    return ra, dec


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def normalised(v):
    n = math.sqrt(dot(v, v))
    return (v[0] / n, v[1] / n, v[2] / n)


def angle_deg(a, b):
    """Angle between two vectors in degrees (stable for small and large angles)."""
    return math.degrees(math.atan2(math.sqrt(dot(cross(a, b), cross(a, b))), dot(a, b)))


def separation_deg(ra1, dec1, ra2, dec2):
    return angle_deg(unit_vector(ra1, dec1), unit_vector(ra2, dec2))


def cross_track_deg(p, a, b):
    """Distance in degrees of unit vector p from the great-circle arc a-b (to the nearer end
    when p's foot point lies outside the arc)."""
    n = cross(a, b)
    nn = math.sqrt(dot(n, n))
    if nn < 1e-15:
        return angle_deg(p, a)
    n = (n[0] / nn, n[1] / nn, n[2] / nn)
    # foot point of p on the great circle, then test whether it lies between a and b
    s = dot(p, n)
    foot = (p[0] - s * n[0], p[1] - s * n[1], p[2] - s * n[2])
    if dot(cross(a, foot), n) >= 0.0 and dot(cross(foot, b), n) >= 0.0:
        return math.degrees(math.asin(min(1.0, abs(s))))
    return min(angle_deg(p, a), angle_deg(p, b))


def precession_angles_rad(from_jd, to_jd):
    """IAU 1976 (Lieske 1977) precession angles zeta, z, theta in radians for mean equatorial
    coordinates from equinox from_jd to equinox to_jd."""
    big_t = (from_jd - J2000_JD) / 36525.0
    t = (to_jd - from_jd) / 36525.0
    w = 2306.2181 + (1.39656 - 0.000139 * big_t) * big_t
    zeta = (w + ((0.30188 - 0.000344 * big_t) + 0.017998 * t) * t) * t
    z = (w + ((1.09468 + 0.000066 * big_t) + 0.018203 * t) * t) * t
    theta = ((2004.3109 + (-0.85330 - 0.000217 * big_t) * big_t)
             + ((-0.42665 - 0.000217 * big_t) - 0.041833 * t) * t) * t
    return zeta * _ARCSEC, z * _ARCSEC, theta * _ARCSEC


def precession_matrix(from_jd, to_jd):
    """Rotation matrix P (rows) with v_to = P v_from: R3(-z) R2(theta) R3(-zeta)."""
    zeta, z, theta = precession_angles_rad(from_jd, to_jd)
    cz, sz = math.cos(zeta), math.sin(zeta)
    cZ, sZ = math.cos(z), math.sin(z)
    ct, st = math.cos(theta), math.sin(theta)
    return (
        (cZ * ct * cz - sZ * sz, -cZ * ct * sz - sZ * cz, -cZ * st),
        (sZ * ct * cz + cZ * sz, -sZ * ct * sz + cZ * cz, -sZ * st),
        (st * cz, -st * sz, ct),
    )


def apply(m, v):
    return (dot(m[0], v), dot(m[1], v), dot(m[2], v))


def precess_deg(ra_deg, dec_deg, matrix):
    """(RA, Dec) in degrees moved by a precession matrix."""
    return ra_dec_of(apply(matrix, unit_vector(ra_deg, dec_deg)))
