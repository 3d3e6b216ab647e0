"""Reader of the binary star files of the kstars-data package (namedstars.dat,
unnamedstars.dat), used only to fill fields the other sources lack, keyed by HD number.

Layout: a 124-byte text preamble, "SK", uint8 version 1, uint16 field count, that many
16-byte field descriptors (name[10], uint8 size, uint8 type, int32 scale), uint32 index
size then index size * (uint32 trixel, uint32 file offset, uint32 count), a few bytes the
reader does not need, then from the first indexed offset the 32-byte records:
int32 RA (hours * 1e6), int32 Dec (deg * 1e5), int32 dRA, int32 dDec (mas/yr * 10),
int32 parallax (mas * 10), int32 HD, int16 V * 100, int16 B-V * 100, char spectral[2],
uint8 flags, uint8 unused. Positions are at epoch J1991.25.
"""
import struct

from .common import DataError

RECORD = struct.Struct("<iiiiiihh2sBB")
EXPECTED_FIELDS = (b"RA", b"Dec", b"dRA", b"dDec", b"parallax", b"HD", b"mag", b"bv_index",
                   b"spec_type", b"flags", b"unused")


class KStar:
    __slots__ = ("hd", "spectral", "parallax_mas", "d_ra", "d_dec", "v_mag", "b_v")


def read_kstars_file(path):
    """All records of one file as a list of KStar (spectral: 2-character text)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[124:126] != b"SK" or data[126] != 1:
        raise DataError(f"{path}: not a version 1 star data file")
    (field_count,) = struct.unpack_from("<H", data, 127)
    names = tuple(data[129 + 16 * i:139 + 16 * i].rstrip(b"\0") for i in range(field_count))
    if names != EXPECTED_FIELDS:
        raise DataError(f"{path}: unexpected fields {names}")
    offset = 129 + 16 * field_count
    (index_size,) = struct.unpack_from("<I", data, offset)
    index = struct.unpack_from(f"<{3 * index_size}I", data, offset + 4)
    offset = index[1]
    total = sum(index[2::3])
    if offset + total * RECORD.size != len(data):
        raise DataError(f"{path}: size does not match its index")
    stars = []
    for fields in RECORD.iter_unpack(data[offset:]):
        _ra, _dec, d_ra, d_dec, plx, hd, mag, bv, sp_type, _flags, _unused = fields
        s = KStar()
        s.hd = hd
        s.spectral = sp_type.decode("latin-1").rstrip("\0 ")
        s.parallax_mas = plx / 10.0
        s.d_ra = d_ra / 10.0
        s.d_dec = d_dec / 10.0
        s.v_mag = mag / 100.0
        s.b_v = bv / 100.0
        stars.append(s)
    return stars
