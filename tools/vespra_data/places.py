"""Places on Earth for the city list: the Stellarium locations list and the standard
(non-daylight) UTC offsets of the tz database.
"""
import gzip
import os
import re
import struct

from vespra_data import common

ZONEINFO_DIR = "/usr/share/zoneinfo"


class Location:
    def __init__(self, name, state, region, role, population, lat, lon, altitude, zone,
                 planet):
        self.name = name
        self.state = state
        self.region = region
        self.role = role              # 'C' capital, 'R' regional capital, 'N' ... (one char)
        self.population = population
        self.lat = lat                # degrees, + north
        self.lon = lon                # degrees, + east
        self.altitude = altitude      # metres
        self.zone = zone              # IANA time zone name
        self.planet = planet


def read_stellarium_locations():
    """All entries of stellarium-data data/base_locations.bin.gz (a big-endian Qt data
    stream: count, then key, name, state, region, role, population, latitude, longitude,
    altitude, light pollution, time zone, planet, landscape, flag per entry)."""
    with open(common.stellarium_path("data", "base_locations.bin.gz"), "rb") as f:
        data = gzip.decompress(f.read())
    pos = 0

    def take(fmt):
        nonlocal pos
        values = struct.unpack_from(fmt, data, pos)
        pos += struct.calcsize(fmt)
        return values

    def string():
        nonlocal pos
        (length,) = take(">I")
        if length == 0xFFFFFFFF:
            return ""
        text = data[pos:pos + length].decode("utf-16-be")
        pos += length
        return text

    (count,) = take(">I")
    out = []
    for _ in range(count):
        string()  # key
        name, state, region = string(), string(), string()
        (role,) = take(">H")
        (population,) = take(">i")
        lat, lon = take(">dd")
        (altitude,) = take(">i")
        take(">i")  # light pollution
        zone, planet = string(), string()
        string()  # landscape
        take(">B")
        out.append(Location(name, state, region, chr(role), population, lat, lon, altitude,
                            zone, planet))
    if pos != len(data):
        raise common.DataError(f"base_locations.bin.gz: {len(data) - pos} bytes left over")
    return out


# ---------------------------------------------------------------- tz database

_POSIX_NAME = r"(?:<[^>]*>|[A-Za-z]{3,})"
_POSIX_TZ = re.compile(
    rf"^{_POSIX_NAME}(?P<s1>[+-]?)(?P<h1>\d{{1,3}})(?::(?P<m1>\d{{1,2}}))?(?::(?P<x1>\d{{1,2}}))?"
    rf"(?P<dst>{_POSIX_NAME}(?:(?P<s2>[+-]?)(?P<h2>\d{{1,3}})(?::(?P<m2>\d{{1,2}}))?"
    rf"(?::(?P<x2>\d{{1,2}}))?)?)?")


def _posix_seconds(sign, h, m, s):
    """UTC offset (seconds, + east) of a POSIX TZ offset, whose sign is west-positive."""
    seconds = int(h) * 3600 + int(m or 0) * 60 + int(s or 0)
    return seconds if sign == "-" else -seconds


def tzif_footer(data):
    """The POSIX TZ rule string at the end of a version 2+ TZif file."""
    if data[:4] != b"TZif":
        raise common.DataError("not a TZif file")
    if data[4:5] < b"2":
        raise common.DataError("TZif version 1 has no footer")

    def block_size(offset, time_size):
        isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt = struct.unpack_from(
            ">6l", data, offset + 20)
        return 44 + timecnt * time_size + timecnt + typecnt * 6 + charcnt \
            + leapcnt * (time_size + 4) + isstdcnt + isutcnt

    second = block_size(0, 4)
    end = second + block_size(second, 8)
    footer = data[end:]
    if not footer.startswith(b"\n"):
        raise common.DataError("TZif footer missing")
    return footer[1:footer.index(b"\n", 1)].decode("ascii")


def standard_offset_minutes(zone):
    """The zone's non-daylight UTC offset in minutes (+ east) under its current rule: the
    smaller of its two offsets (so a zone whose rule calls winter time "daylight", such as
    Europe/Dublin, gets its winter offset)."""
    path = os.path.join(ZONEINFO_DIR, zone)
    with open(path, "rb") as f:
        rule = tzif_footer(f.read())
    m = _POSIX_TZ.match(rule)
    if not m:
        raise common.DataError(f"{zone}: TZ rule {rule!r} not understood")
    offsets = [_posix_seconds(*m.group("s1", "h1", "m1", "x1"))]
    if m.group("dst"):
        if m.group("h2") is not None:
            offsets.append(_posix_seconds(*m.group("s2", "h2", "m2", "x2")))
        else:
            offsets.append(offsets[0] + 3600)  # daylight time one hour ahead by default
    seconds = min(offsets)
    if seconds % 60:
        raise common.DataError(f"{zone}: offset {seconds} s is not whole minutes")
    return seconds // 60
