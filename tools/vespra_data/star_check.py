"""Check mode of tools/gen_stars.py: decodes the written star files with a reader of its
own (struct only, nothing shared with the writer) and checks what the program relies on.

Checked for every file: size = 8 + N * record length; the header count; the header's
brightest and faintest V equal the records' extremes; records in ascending RA (the
start-record search relies on it) and within range; name and designation numbers point
into the companion files; designation fields in range. Printed: the records of four
well-known stars, the expected bytes of alpha Lyr, which SAO files the header test reads
for each selectable faint limit, and a comparison of positions and V with the xplanet
copy of the Bright Star Catalogue, an independent source. Returns 0 when every check
passes, 1 otherwise.
"""
import math
import os
import struct

STEMS = ["YALE"] + [f"SAO{k}" for k in range(1, 7)] + [f"STAR{k}" for k in range(1, 4)]
GREEK = ("", "Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta", "Iota",
         "Kappa", "Lambda", "Mu", "Nu", "Xi", "Omicron", "Pi", "Rho", "Sigma", "Tau",
         "Upsilon", "Phi", "Chi", "Psi", "Omega")
CONSTELLATION_ABBR = (
    "", "And", "Ant", "Aps", "Aql", "Aqr", "Ara", "Ari", "Aur", "Boo", "Cae", "Cam", "Cap",
    "Car", "Cas", "Cen", "Cep", "Cet", "Cha", "Cir", "Cnc", "Col", "Com", "Crt", "Cru",
    "Crv", "CrA", "CrB", "Cyg", "CMa", "CMi", "CVn", "Del", "Dor", "Dra", "Equ", "Eri",
    "For", "Gem", "Gru", "Her", "Hor", "Hya", "Hyi", "Ind", "Lac", "Leo", "Lep", "Lib",
    "Lup", "Lyn", "Lyr", "LMi", "Men", "Mic", "Mon", "Mus", "Nor", "Oct", "Oph", "Ori",
    "Pav", "Peg", "Per", "Phe", "Pic", "Psc", "PsA", "Pup", "Pyx", "Ret", "Scl", "Sco",
    "Sct", "Ser", "Sex", "Sge", "Sgr", "Tau", "Tel", "Tri", "TrA", "Tuc", "UMa", "UMi",
    "Vel", "Vir", "Vol", "Vul")

# alpha Lyr as measured on the sources: the 30-byte record with the name-line and
# designation fields (bytes 14..17) left out, as they depend on the companion files.
VEGA_NUMBER = -7001
VEGA_BYTES_WITHOUT_COMPANIONS = bytes.fromhex(
    "a7e4ff d3390a 652102 41 30 00 0300"     # number, RA, Dec, class, subclass, -, V
    " 1100 1d00 0000 ff7f 0800 63 00")       # PM RA, PM Dec, B-V, RV, distance, note, -
WELL_KNOWN = ((-7001, "alpha Lyr, Vega"), (-2491, "alpha CMa, Sirius"),
              (-424, "alpha UMi, Polaris"), (-2061, "alpha Ori, Betelgeuse"))
FAINT_LIMITS = tuple(range(100, 2100, 100)) + (2999,)


def int24(b, o):
    v = b[o] | b[o + 1] << 8 | b[o + 2] << 16
    return v - (1 << 24) if v & 0x800000 else v


class Record:
    pass


def decode(raw, length):
    r = Record()
    r.raw = raw
    r.number = int24(raw, 0)
    r.ra = int24(raw, 3)
    r.dec = int24(raw, 6)
    r.spectral = raw[9:11].decode("latin-1")
    (r.v, r.name_line) = struct.unpack_from("<hH", raw, 12)
    if length == 30:
        (r.designation, r.pm_ra, r.pm_dec, r.b_v, r.rv, r.distance) = struct.unpack_from("<H5h", raw, 16)
        r.note = raw[28]
    else:
        r.designation, r.pm_ra, r.pm_dec, r.b_v, r.rv, r.distance, r.note = 0, 32767, 32767, 32767, 32767, 32767, 32
    return r


class File:
    def __init__(self, folder, stem):
        self.stem = stem
        self.length = 16 if stem.startswith("SAO") else 30

        def read(ext):
            with open(os.path.join(folder, stem + ext), "rb") as f:
                return f.read()
        self.dat = read(".DAT")
        self.names = read(".NAM").decode("cp850").split("\n")
        if self.names and self.names[-1] == "":
            self.names.pop()
        self.con = read(".CON")
        self.ref = read(".REF")
        self.count, self.brightest, self.second = struct.unpack_from("<ihh", self.dat, 0)
        self.records = [decode(self.dat[o:o + self.length], self.length)
                        for o in range(8, len(self.dat) - self.length + 1, self.length)]

    def designation_text(self, n):
        if n == 0 or n * 10 > len(self.con):
            return ""
        b = self.con[(n - 1) * 10:n * 10]
        flamsteed = b[0] + (256 if b[3] & 0x10 else 0)
        text = ""
        if b[2]:
            if flamsteed:
                text += f"{flamsteed} "
            if b[1]:
                text += GREEK[b[1]] + (str(b[3] & 0x0F) if b[3] & 0x0F else "") + " "
            if b[3] & 0x80:
                text += "V" + str(struct.unpack_from("<h", b, 4)[0]) + " "
            elif b[4]:
                text += b[4:6].decode("ascii").rstrip() + " "
            text += CONSTELLATION_ABBR[b[2]]
        if b[3] & 0x40:
            text += (" " if text else "") + "(v)"
        return text

    def name(self, n):
        return self.names[n - 1] if 0 < n <= len(self.names) else ""


def find_start_offset(f, ra_rad):
    """The program's start-record search, to show that the RA order serves it."""
    n = f.count
    e = int((n - 1) * 0.96 * ra_rad / (2 * math.pi))
    if e <= 0:
        return 8
    step = max(1, int(n * 0.02))
    while True:
        r = f.records[e]
        e -= step
        if e < 0:
            return 8
        if r.ra * 2 * math.pi / 864000 <= ra_rad:
            return 8 + (e + step) * f.length


class Checker:
    def __init__(self):
        self.failures = 0

    def expect(self, condition, message):
        if not condition:
            self.failures += 1
            print("FAIL: " + message)


def check_file(f, c):
    c.expect(len(f.dat) == 8 + f.count * f.length, f"{f.stem}: size {len(f.dat)} != 8 + {f.count} * {f.length}")
    c.expect(len(f.records) == f.count, f"{f.stem}: {len(f.records)} records, header says {f.count}")
    if not f.records:
        return
    mags = [r.v for r in f.records]
    c.expect(f.brightest == min(mags), f"{f.stem}: header brightest {f.brightest} != {min(mags)}")
    c.expect(f.second == max(mags), f"{f.stem}: header second bound {f.second} != faintest {max(mags)}")
    unsorted = sum(1 for a, b in zip(f.records, f.records[1:]) if b.ra < a.ra)
    c.expect(unsorted == 0, f"{f.stem}: {unsorted} records out of RA order")
    c.expect(all(0 <= r.ra < 864000 for r in f.records), f"{f.stem}: RA out of range")
    c.expect(all(-324000 <= r.dec <= 324000 for r in f.records), f"{f.stem}: Dec out of range")
    c.expect(all(r.name_line <= len(f.names) for r in f.records), f"{f.stem}: name line past the names file")
    used_lines = {r.name_line for r in f.records if r.name_line}
    c.expect(len(used_lines) == len(f.names), f"{f.stem}: {len(f.names) - len(used_lines)} unused name lines")
    c.expect(all(len(n.encode("cp850")) <= 127 and not n.startswith("*") for n in f.names),
             f"{f.stem}: a names line is too long or a placeholder")
    designations = [r.designation for r in f.records if r.designation]
    c.expect(len(f.con) % 10 == 0, f"{f.stem}: .CON size is not a multiple of 10")
    c.expect(sorted(designations) == list(range(1, len(f.con) // 10 + 1)),
             f"{f.stem}: designation numbers do not cover the .CON records once each")
    for k in range(len(f.con) // 10):
        b = f.con[k * 10:k * 10 + 10]
        c.expect(b[1] <= 24 and b[2] <= 88 and b[8:10] == b"\0\0", f"{f.stem}: designation {k + 1} out of range")
    c.expect(all(r.spectral[0] in " OBAFGKMLTYCSNRWD" and (r.spectral[1] == " " or r.spectral[1].isdigit())
                 for r in f.records), f"{f.stem}: bad spectral class")
    c.expect(all(r.note in (0, ord("c"), ord("l"), 32) for r in f.records), f"{f.stem}: bad distance note")
    for ra_h in (0.0, 0.5, 6.0, 12.34, 18.6, 23.99):
        ra_rad = ra_h * math.pi / 12
        offset = find_start_offset(f, ra_rad)
        first = next((i for i, r in enumerate(f.records) if r.ra * 2 * math.pi / 864000 >= ra_rad), len(f.records))
        c.expect((offset - 8) // f.length <= first, f"{f.stem}: start search for {ra_h} h passes the first record")


def describe(f, r):
    ra_s = r.ra / 10.0
    dec = abs(r.dec)
    unknown = lambda v: "unknown" if v == 32767 else str(v)  # noqa: E731
    return (f"{f.stem} number {r.number} RA {int(ra_s // 3600):02d}h{int(ra_s % 3600 // 60):02d}m"
            f"{ra_s % 60:04.1f}s Dec {'-' if r.dec < 0 else '+'}{dec // 3600:02d}d{dec % 3600 // 60:02d}'"
            f"{dec % 60:02d}\" class '{r.spectral}' V {r.v / 100:.2f} name \"{f.name(r.name_line)}\" "
            f"designation \"{f.designation_text(r.designation)}\" PM {unknown(r.pm_ra)} 0.1s/cy "
            f"{unknown(r.pm_dec)} \"/cy B-V {unknown(r.b_v)} RV {unknown(r.rv)} "
            f"distance {unknown(r.distance)} pc '{chr(r.note) if r.note else ''}'")


def compare_with_bsc(yale, c):
    from . import star_sources
    bsc = star_sources.read_bsc()
    numbers = sorted(-r.number for r in yale.records)
    c.expect(numbers == sorted(bsc), "YALE: BS numbers differ from the Bright Star Catalogue")
    offsets, dv = [], []
    for r in yale.records:
        b = bsc[-r.number]
        ra = r.ra * 360.0 / 864000
        dra = ((ra - b.ra_deg + 180) % 360 - 180) * math.cos(math.radians(b.dec_deg))
        offsets.append(math.hypot(dra, r.dec / 3600 - b.dec_deg) * 3600)
        dv.append(abs(r.v / 100 - b.v_mag))
    offsets.sort()
    dv.sort()
    n = len(offsets)
    print(f"YALE vs BSC: position offset median {offsets[n // 2]:.1f}\", 99% {offsets[int(n * 0.99)]:.1f}\", "
          f"max {offsets[-1]:.1f}\"; |dV| median {dv[n // 2]:.2f}, 99% {dv[int(n * 0.99)]:.2f}")
    c.expect(offsets[int(n * 0.99)] < 30, "YALE: 1% of positions lie farther than 30\" from the BSC")


def compare_zone_proper_motions(c):
    """The Tycho stars' proper motions come from the zone records; on the Hipparcos stars
    of the same files the same derivation is compared with the Hipparcos values."""
    from . import star_sources, zone_files, common
    pm = star_sources.read_hip_proper_motions()
    d3 = star_sources.read_d3_stars()
    for name in star_sources.ZONE_FILES_HIP:
        errors, offsets = [], []
        for z in zone_files.read_zone_file(common.stellarium_path("stars", "default", name)):
            if z.hip in pm:
                errors.append(math.hypot(z.pm_ra_mas - pm[z.hip][0], z.pm_dec_mas - pm[z.hip][1]))
            if z.hip in d3 and z.component <= 1:  # the star itself or its component A
                s = d3[z.hip]
                dra = ((z.ra_deg - s.ra_deg + 180) % 360 - 180) * math.cos(math.radians(s.dec_deg))
                offset = math.hypot(dra, z.dec_deg - s.dec_deg) * 3600
                # a few bright fast stars of these files stand at epoch J1991.25
                drift = math.hypot(*pm.get(z.hip, (0.0, 0.0))) * 8.75 / 1000.0
                offsets.append((offset, abs(offset - drift) <= 0.5 + 0.1 * drift))
        errors.sort()
        offsets.sort()
        n, m = len(errors), len(offsets)
        within = sum(1 for o, at_1991 in offsets if o < 1.0 or at_1991) / m
        print(f"zone records vs D3/Hipparcos, {name}: position median {offsets[m // 2][0]:.2f}\", "
              f"{within:.1%} within 1\" or at epoch J1991.25 ({m} records); proper motion "
              f"median {errors[n // 2]:.1f} mas/yr, 90% {errors[int(n * 0.9)]:.1f} mas/yr")
        c.expect(offsets[m // 2][0] < 0.5 and within > 0.99, f"{name}: zone positions disagree with D3")
        if name != star_sources.ZONE_FILES_HIP[0]:
            c.expect(errors[n // 2] < 2.0, f"{name}: zone proper motions disagree with Hipparcos")


def run(folder):
    c = Checker()
    files = {}
    for stem in STEMS:
        f = File(folder, stem)
        files[stem] = f
        check_file(f, c)
        mags = [r.v for r in f.records]
        print(f"{stem:6} {f.count:7} records  header V {f.brightest / 100:6.2f} / {f.second / 100:6.2f}"
              f"  records V {min(mags) / 100:6.2f} .. {max(mags) / 100:6.2f}  {len(f.names):4} names"
              f"  {len(f.con) // 10:5} designations  {len(f.ref)} bytes .REF")
    yale = files["YALE"]
    by_number = {r.number: r for r in yale.records}
    for number, label in WELL_KNOWN:
        r = by_number.get(number)
        c.expect(r is not None, f"YALE: {label} missing")
        if r is not None:
            print(f"{label}: {describe(yale, r)}")
    vega = by_number.get(VEGA_NUMBER)
    if vega is not None:
        got = vega.raw[:14] + vega.raw[18:]
        c.expect(got == VEGA_BYTES_WITHOUT_COMPANIONS,
                 f"YALE: alpha Lyr bytes {got.hex(' ')} != {VEGA_BYTES_WITHOUT_COMPANIONS.hex(' ')}")
        c.expect(yale.name(vega.name_line) == "Vega", "YALE: alpha Lyr is not named Vega")
        c.expect(yale.designation_text(vega.designation) == "3 Alpha Lyr (v)",
                 "YALE: alpha Lyr designation")
        sao_vega = [(f, r) for s, f in files.items() if s.startswith("SAO") for r in f.records if r.number == 67174]
        c.expect(len(sao_vega) == 1, "SAO: SAO 67174 (alpha Lyr) not found once")
        if sao_vega:
            f, r = sao_vega[0]
            print(f"SAO 67174: {describe(f, r)}")
            c.expect(r.raw[:3] == bytes.fromhex("660601") and r.raw[3:14] == vega.raw[3:14],
                     "SAO 67174 does not carry alpha Lyr's position, class and V")
    sao_numbers = [r.number for s, f in files.items() if s.startswith("SAO") for r in f.records]
    c.expect(len(sao_numbers) == len(set(sao_numbers)) and min(sao_numbers) > 0, "SAO: numbers repeat or are not positive")
    for stem in ("STAR1", "STAR2", "STAR3"):
        c.expect(all(r.number == 0 for r in files[stem].records), f"{stem}: catalogue numbers present")
    print("SAO files read by the header test (faint limit: files):")
    line = []
    for limit in FAINT_LIMITS:
        read = [s for s in STEMS[1:7] if limit > files[s].brightest]
        line.append(f"{limit / 100:g}: {read[-1] if read else '-'}")
    print("  " + ", ".join(line) + "  (files up to the one named)")
    compare_with_bsc(yale, c)
    compare_zone_proper_motions(c)
    print("all checks passed" if c.failures == 0 else f"{c.failures} checks FAILED")
    return 0 if c.failures == 0 else 1
