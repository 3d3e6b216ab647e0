"""Derivations of the deep-sky, line-table, city, element, coordinate and picture
generators, on small fixtures built here (no source package needed).

    python3 -m unittest discover -s tests/tools

Reference values: Meeus, Astronomical Algorithms (2nd ed.), example 21.b (precession of
theta Persei); the M 31 record worked from OpenNGC and Stellarium as measured in the data
notes (RA 10.6847917 deg, Dec +41.2690556 deg, 177.83' x 69.66', PA 35, V 3.40, 778 kpc);
the JPL elements of 1P/Halley (q 0.585978111516909, e 0.967142908462304).
"""
import os
import struct
import sys
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from vespra_data import (aux_files, city_list, common, constellations,  # noqa: E402
                         deepsky_catalogues, deepsky_files, line_tables, pictures, places,
                         sphere)

ARCSEC = 1.0 / 3600.0


class Precession(unittest.TestCase):
    def test_meeus_example_21b(self):
        # theta Per, J2000 place with proper motion to the date: 41.054063, +49.227750;
        # mean place for 2028 Nov 13.19 TD (JD 2462088.69): 41.547214, +49.348483
        m = sphere.precession_matrix(sphere.J2000_JD, 2462088.69)
        ra, dec = sphere.precess_deg(41.054063, 49.227750, m)
        self.assertAlmostEqual(ra, 41.547214, delta=0.1 * ARCSEC)
        self.assertAlmostEqual(dec, 49.348483, delta=0.1 * ARCSEC)

    def test_there_and_back(self):
        there = sphere.precession_matrix(sphere.J2000_JD, sphere.B1875_JD)
        back = sphere.precession_matrix(sphere.B1875_JD, sphere.J2000_JD)
        for ra, dec in [(0.0, 0.0), (123.4, -56.7), (359.99, 89.9), (270.0, -89.5)]:
            with self.subTest(ra=ra, dec=dec):
                r2, d2 = sphere.precess_deg(*sphere.precess_deg(ra, dec, there), back)
                self.assertLess(sphere.separation_deg(ra, dec, r2, d2), 1e-6 * ARCSEC)


def polygon(number, ring_b1875):
    """A boundary polygon given directly in B1875 corners (J2000 ring unused)."""
    ring = list(ring_b1875) + [ring_b1875[0]]
    return constellations.BoundaryPolygon(number, ring, ring)


class ConstellationAreas(unittest.TestCase):
    # Three areas covering a toy sky in B1875: a cap round the north pole above +80, a band
    # 350..10 deg in RA (across 0 h) between +60 and +80, and a box 20..40 deg between
    # -10 and +10; their edges are meridians and parallels as the real boundaries are.
    cap = polygon(84, [(0.0, 80.0), (120.0, 80.0), (240.0, 80.0)])
    band = polygon(16, [(350.0, 60.0), (10.0, 60.0), (10.0, 80.0), (350.0, 80.0)])
    box = polygon(60, [(20.0, -10.0), (40.0, -10.0), (40.0, 10.0), (20.0, 10.0)])

    def test_inside_and_outside(self):
        cases = [  # (ra, dec) in B1875, expected areas containing it
            ((0.0, 90.0), {84}), ((200.0, 85.0), {84}), ((5.0, 79.9), {16}),
            ((355.0, 61.0), {16}), ((0.0, 70.0), {16}), ((11.0, 70.0), set()),
            ((30.0, 0.0), {60}), ((19.9, 0.0), set()), ((30.0, 10.1), set()),
            ((30.0, -9.9), {60}), ((200.0, 79.0), set()), ((200.0, -89.0), set())]
        for (ra, dec), expected in cases:
            with self.subTest(ra=ra, dec=dec):
                found = {p.number for p in (self.cap, self.band, self.box)
                         if p.contains_b1875(ra, dec)}
                self.assertEqual(found, expected)

    def test_pole_cap_found_by_winding_too(self):
        self.assertTrue(self.cap.contains_north_pole)
        self.assertFalse(self.band.contains_north_pole)

    def test_corners_off_the_parallel_are_merged(self):
        # a run of two corners that approximate the +88 parallel (as the source has for
        # the Cep/UMi boundary) collapses to the parallel itself
        ring = [(345.0, 88.0), (10.0, 87.9), (40.0, 87.6), (120.0, 88.0005), (120.0, 86.5),
                (345.0, 86.5), (345.0, 88.0)]
        merged = constellations.merge_parallel_runs(ring)
        self.assertEqual(merged, [(345.0, 88.0), (120.0, 88.0005), (120.0, 86.5),
                                  (345.0, 86.5), (345.0, 88.0)])

    def test_a_run_that_is_no_parallel_is_refused(self):
        ring = [(0.0, 10.0), (5.0, 12.0), (10.0, 14.0), (10.0, 0.0), (0.0, 0.0), (0.0, 10.0)]
        with self.assertRaises(common.DataError):
            constellations.merge_parallel_runs(ring)

    def test_abbreviations_in_catalogue_order(self):
        for abbr, number in [("And", 1), ("Cnc", 20), ("CrA", 26), ("CMa", 29), ("LMi", 52),
                             ("PsA", 67), ("Ser", 74), ("TrA", 81), ("Vul", 88)]:
            with self.subTest(abbr=abbr):
                self.assertEqual(constellations.number_of(abbr), number)


class LineTables(unittest.TestCase):
    def segments(self, chains):
        out = []
        for c in chains:
            out += [tuple(sorted((line_tables.point_key(a), line_tables.point_key(b))))
                    for a, b in zip(c, c[1:])]
        return sorted(out)

    def test_chains_cover_every_segment_once_in_fewest_chains(self):
        a, b, c, d, e = (10.0, 0.0), (11.0, 0.0), (12.0, 0.0), (11.0, 1.0), (11.0, -1.0)
        cases = [
            ("a path in pieces", [[a, b], [c, b]], 1),
            ("a cross: four odd ends", [[a, b], [b, c], [b, d], [e, b]], 2),
            ("a closed loop", [[a, b], [b, d], [d, a]], 1),
            ("two apart", [[a, b], [d, (20.0, 5.0)]], 2),
        ]
        for what, polylines, expected in cases:
            with self.subTest(what):
                chains = line_tables.join_into_chains(polylines)
                self.assertEqual(len(chains), expected)
                self.assertEqual(self.segments(chains), self.segments(polylines))

    def test_point_text(self):
        for ra, dec, text in [(0.0, 0.0, "0.00000 0.0000"), (359.99999999, -0.00001,
                              "0.00000 0.0000"), (83.8221, -5.3911, "5.58814 -5.3911"),
                              (180.0, 90.0, "12.00000 90.0000")]:
            with self.subTest(ra=ra, dec=dec):
                self.assertEqual(line_tables.format_point(ra, dec), text)

    def test_padded_to_exactly_the_entry_count(self):
        lines = line_tables.block_lines([(10.0, 20.0), (11.0, 21.0)])
        text = line_tables.padded_table(lines, 6, "t")
        self.assertEqual(text, "@D\n0.66667 20.0000\n0.73333 21.0000\n\n@B\n@B\n")
        count, items, problems = line_tables.parse_table(text)
        self.assertEqual((count, problems), (6, []))
        with self.assertRaises(common.DataError):
            line_tables.padded_table(lines, 3, "t")

    def test_a_block_without_closing_line_is_found(self):
        # the next command would be read as a point of the block
        _, _, problems = line_tables.parse_table("@D\n1.0 2.0\n1.5 2.5\n@A 1 1 1 2 2\n@B\n")
        self.assertTrue(any("inside a @D block" in p for p in problems))
        _, _, problems = line_tables.parse_table("@D\n1.0 2.0\n1.5 2.5\n")
        self.assertTrue(any("does not end" in p for p in problems))

    def test_simplified_ring_stays_within_tolerance(self):
        # a ring of 360 points on a wavy circle round RA 90, Dec 0
        import math
        ring = []
        for k in range(360):
            t = math.radians(k)
            r = 5.0 + 0.3 * math.sin(7 * t)
            ring.append((90.0 + r * math.cos(t), r * math.sin(t)))
        ring.append(ring[0])
        tolerance = 0.05
        simple = line_tables.simplify_ring(ring, tolerance)
        self.assertLess(len(simple), len(ring) // 3)
        self.assertEqual(simple[0], simple[-1])
        vectors = [sphere.unit_vector(*p) for p in simple]
        for p in ring:
            v = sphere.unit_vector(*p)
            nearest = min(sphere.cross_track_deg(v, a, b) for a, b in zip(vectors, vectors[1:]))
            self.assertLessEqual(nearest, tolerance + 1e-9)

    def test_boundary_parallel_is_followed_within_tolerance(self):
        # the chart steps linearly in J2000 RA and Dec: along the 90 degree edge round the pole at
        # B1875 Dec -82.5 one step leaves the parallel by some 13'; densified it does not
        to_j2000 = sphere.precession_matrix(sphere.B1875_JD, sphere.J2000_JD)
        edge = line_tables.BoundaryEdge((115.0, -82.5), (205.0, -82.5), to_j2000)
        self.assertGreater(edge.deviation_deg(1), line_tables.BOUNDARY_TOLERANCE_DEG)
        points = edge.densified(line_tables.BOUNDARY_TOLERANCE_DEG)
        self.assertLessEqual(edge.deviation_deg(len(points)), line_tables.BOUNDARY_TOLERANCE_DEG)


def m31_entry():
    e = deepsky_files.DeepSkyEntry(224, "", "M 31", 10.6847917, 41.2690556, "X")
    e.major_arcmin, e.minor_arcmin, e.pa_deg = 177.83, 69.66, 35.0
    e.magnitude, e.distance_kpc, e.constellation = 3.40, 778.0, 1
    return e


class DeepSkyRecords(unittest.TestCase):
    def test_m31_record_bytes(self):
        record = deepsky_files.pack_record(m31_entry(), name_line=7)
        expected = (struct.pack("<h", 224) + b" " + b"M 31      " + b"\0"
                    + struct.pack("<hhhhh", 427, 2476, 1778, 697, 35)
                    + bytes([34]) + b"X" + struct.pack("<H", 778) + b"k" + bytes([1])
                    + struct.pack("<H", 7))
        self.assertEqual(record, expected)

    def test_file_header_and_order(self):
        far = deepsky_files.DeepSkyEntry(-342, "", "C 5", 56.70, 68.10, "X")
        far.magnitude, far.constellation, far.name = 9.1, 11, "IC 342 name"
        dark = deepsky_files.DeepSkyEntry(0, "", "B 33", 85.25, -2.45, "d")
        dark.constellation = 60
        dat, nam, ref = deepsky_files.build_files([far, dark, m31_entry()])
        count, brightest, faintest, records = deepsky_files.read_dat(dat)
        self.assertEqual((count, brightest, faintest), (3, 340, 910))  # the dark one: no mag
        self.assertEqual([r["number"] for r in records], [224, -342, 0])  # by RA
        self.assertEqual([r["name_line"] for r in records], [0, 1, 0])
        self.assertEqual(records[2]["mag"], 0)
        self.assertEqual((nam, ref), (b"IC 342 name\n", b""))

    def test_common_names_are_openngcs_one_per_object(self):
        # OpenNGC's long name as KStars ships it: common names, then cross-identifications.
        self.assertEqual(deepsky_catalogues.openngc_common_names(
            "Great Orion Nebula, Orion Nebula, NGC 1976"), ["Great Orion Nebula", "Orion Nebula"])
        for long_name, names in [("PGC 2557, UGC 454", []), ("UGC A 099", []), ("UGC 170 NOTES01", []),
                                 ("gam Cyg", []), ("47 Tuc Cluster, NGC 104", ["47 Tuc Cluster"]),
                                 ("omi Per Cloud", ["omi Per Cloud"]), ("", [])]:
            with self.subTest(long_name=long_name):
                self.assertEqual(deepsky_catalogues.openngc_common_names(long_name), names)
        # The name names.dat cites the most references for; nicknames only names.dat (or
        # another list) gives are never taken.
        references = {"Great Orion Nebula": ["WK"] * 11, "Orion Nebula": ["WK"] * 12 + ["RNGCIC"],
                      "Orion A": ["SIMBAD"], "Fish Mouth": ["HT"] * 5}
        self.assertEqual(deepsky_catalogues.common_name_from_openngc(
            "Great Orion Nebula, Orion Nebula, NGC 1976", references), "Orion Nebula")
        self.assertEqual(deepsky_catalogues.common_name_from_openngc("Pleiades", {}), "Pleiades")
        self.assertIsNone(deepsky_catalogues.common_name_from_openngc(
            "NGC 1980", {"The Lost Jewel of Orion": ["ESKY", "B500", "HT"]}))
        # Without an OpenNGC name: the Revised NGC/IC catalogue's name, never a nickname.
        self.assertEqual(deepsky_catalogues.common_name_from_openngc(
            "NGC 1952", {"Crab Nebula": ["WK", "SIMBAD", "RNGCIC"], "Taurus A": ["SIMBAD", "RNGCIC"],
                         "Crab": ["HT"] * 9}), "Crab Nebula")
        # One object per name: the brightest keeps it.
        a = deepsky_files.DeepSkyEntry(6611, "", "M 16", 274.7, -13.8, "C")
        b = deepsky_files.DeepSkyEntry(-4703, "", "", 274.7, -13.8, "N")
        a.magnitude, a.name = 6.0, "Eagle Nebula"
        b.magnitude, b.name = None, "Eagle Nebula"
        deepsky_catalogues.keep_each_name_once([b, a])
        self.assertEqual((a.name, b.name), ("Eagle Nebula", None))

    def test_distance_fields(self):
        for kpc, expected in [(None, (0, " ")), (0.156, (156, " ")), (7.7, (7700, " ")),
                              (65.6, (66, "k")), (778.0, (778, "k")), (92000.0, (92, "M")),
                              (0.0001, (1, " "))]:
            with self.subTest(kpc=kpc):
                self.assertEqual(deepsky_files.distance_fields(kpc), expected)

    def test_magnitude_byte(self):
        for code, mag, expected in [("X", None, 255), ("X", 3.4, 34), ("X", 0.01, 1),
                                    ("X", 30.0, 254), ("d", 5.0, 0), ("O", -0.5, 1)]:
            with self.subTest(code=code, mag=mag):
                e = deepsky_files.DeepSkyEntry(1, "", "", 0.0, 0.0, code)
                e.magnitude = mag
                self.assertEqual(e.magnitude_byte(), expected)

    def test_keys_and_designations(self):
        for number, designation, key in [(224, "M 31", "NGC224"), (-342, "", "IC342"),
                                         (0, "Mel 20", "Mel20"), (0, "PK064+05.1", "PK06405"),
                                         (0, "Sh2-155", "Sh2155")]:
            with self.subTest(designation=designation):
                e = deepsky_files.DeepSkyEntry(number, "", designation, 0.0, 0.0, "O")
                self.assertEqual(e.key(), key)
        for prefix, value, text in [("Mel", 20, "Mel 20"), ("PGC", 5057232, "PGC5057232"),
                                    ("PK", "064+05.1", "PK064+05.1"), ("Sh2-", 155, "Sh2-155"),
                                    ("PNG", "004.2+02.1", None)]:
            with self.subTest(prefix=prefix, value=value):
                self.assertEqual(deepsky_catalogues.designation_text(prefix, value), text)
        self.assertEqual(deepsky_catalogues.green_designation("184.6-05.8"), "G184.6-5.8")

    def test_type_codes(self):
        for ks_type, st_type, code in [
                (8, 0, "X"), (8, 33, "X"),     # a galaxy stays one
                (5, 12, "d"), (5, 11, "P"), (5, 18, "f"), (5, 0, "N"),
                (3, 16, "C"), (3, 7, "O"),     # an open cluster is no globular
                (255, 0, "?"),                 # nonexistent or duplicate entries stay so
                (17, 28, "2"), (0, None, "1")]:
            with self.subTest(ks_type=ks_type, st_type=st_type):
                record = None if st_type is None else {"type": st_type}
                self.assertEqual(deepsky_catalogues.type_code_for(ks_type, record), code)


class Cities(unittest.TestCase):
    def test_place_texts_keep_the_minus_on_zero(self):
        for deg, text in [(-0.1275, "-0:08"), (-0.2299, "-0:14"), (0.0, "0:00"),
                          (-0.004, "0:00"), (13.4167, "13:25"), (-34.9333, "-34:56"),
                          (179.9999, "180:00")]:
            with self.subTest(deg=deg):
                self.assertEqual(city_list.degrees_minutes_text(deg), text)
        for minutes, text in [(0, "0:00"), (60, "+1:00"), (345, "+5:45"), (-210, "-3:30"),
                              (-30, "-0:30")]:
            with self.subTest(minutes=minutes):
                self.assertEqual(city_list.lag_text(minutes), text)

    def test_standard_offsets_from_the_tz_database(self):
        for zone, minutes in [("Europe/Berlin", 60), ("Asia/Kathmandu", 345),
                              ("America/St_Johns", -210), ("Australia/Adelaide", 570),
                              ("Europe/Dublin", 0),      # its rule calls winter time daylight
                              ("Australia/Lord_Howe", 630), ("America/Phoenix", -420)]:
            with self.subTest(zone=zone):
                self.assertEqual(places.standard_offset_minutes(zone), minutes)

    def test_kstars_angles(self):
        self.assertAlmostEqual(city_list.dms_degrees("-32° 22' 08\""), -32.368889, places=5)
        self.assertEqual(city_list.dms_degrees(" 0° 00' 00\""), 0.0)
        with self.assertRaises(common.DataError):
            city_list.dms_degrees("32.5")


class ElementsAndCoordinates(unittest.TestCase):
    def test_halley(self):
        row = {"q": "0.585978111516909", "e": "0.967142908462304", "i": "162.262690579161",
               "w": "111.3324851045177", "om": "58.42008097656843",
               "tp": "2446467.395317050925"}
        line = aux_files.element_line(aux_files.comet_elements(row))
        self.assertEqual(line, "2446467.39532 17.83414429 0.96714291 162.26269 0.00000 0.0 "
                               "58.42008 111.33249")

    def test_near_parabolic_comet_keeps_perihelion_distance(self):
        row = {"q": "0.17", "e": "1.0000188", "i": "77.8", "w": "155.9", "om": "267.4",
               "tp": "2454113.3"}
        self.assertEqual(aux_files.comet_elements(row)[1], 0.17)

    def test_sexagesimal_texts(self):
        for ra, text in [(0.0, "0:00:00.0"), (279.2347, "18:36:56.3"), (359.99999, "0:00:00.0")]:
            with self.subTest(ra=ra):
                self.assertEqual(aux_files.hms_text(ra), text)
        for dec, text in [(38.7837, "38:47:01"), (-0.2997, "-0:17:59"), (-0.0001, "0:00:00")]:
            with self.subTest(dec=dec):
                self.assertEqual(aux_files.dms_text(dec), text)


def png_bytes(width, height, colour_type, rows, filters, extra=b""):
    """A small PNG with the given raw rows (already in file sample order) and filters."""
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(bytes([f]) + bytes(r) for f, r in zip(filters, rows))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
            + extra + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class Pictures(unittest.TestCase):
    def test_bitmap_file_layout(self):
        image = (2, 2, [bytearray([255, 0, 0, 0, 255, 0]), bytearray([0, 0, 255, 9, 8, 7])])
        data = pictures.bmp_bytes(image)
        self.assertEqual(data[:2], b"BM")
        self.assertEqual(struct.unpack_from("<IHHI", data, 2), (len(data), 0, 0, 54))
        self.assertEqual(struct.unpack_from("<IiiHHI", data, 14), (40, 2, 2, 1, 24, 0))
        # rows bottom-up, B G R, each padded to 8 bytes
        self.assertEqual(data[54:], bytes([255, 0, 0, 7, 8, 9, 0, 0,
                                           0, 0, 255, 0, 255, 0, 0, 0]))
        self.assertEqual(pictures.read_bmp(data), (2, 2, 24, 54))
        with self.assertRaises(common.DataError):
            pictures.read_bmp(data[:-1])

    def test_png_filters_undone(self):
        # 2x4 RGB image: pels (10,20,30) (40,50,60) on every row, stored with filter
        # None, Sub, Up and Paeth
        pel_row = [10, 20, 30, 40, 50, 60]
        sub = [10, 20, 30, 30, 30, 30]
        up = [0] * 6
        paeth = [0] * 6  # left/up/up-left predictor equals the pel above here
        path = self.write_temp(png_bytes(2, 4, 2, [pel_row, sub, up, paeth], [0, 1, 2, 4]))
        width, height, rows = pictures.read_png(path)
        self.assertEqual((width, height), (2, 4))
        for row in rows:
            self.assertEqual(list(row), pel_row)

    def test_palette_transparency(self):
        palette = b"\x00\x00\x00" + b"\xc8\x64\x32"
        extra = (struct.pack(">I", 6) + b"PLTE" + palette
                 + struct.pack(">I", zlib.crc32(b"PLTE" + palette) & 0xFFFFFFFF)
                 + struct.pack(">I", 2) + b"tRNS" + b"\xff\x80"
                 + struct.pack(">I", zlib.crc32(b"tRNS\xff\x80") & 0xFFFFFFFF))
        path = self.write_temp(png_bytes(2, 1, 3, [[0, 1]], [0], extra))
        _, _, rows, alphas = pictures.read_png_rgba(path)
        self.assertEqual((list(rows[0]), list(alphas[0])), ([0, 0, 0, 200, 100, 50], [255, 128]))
        _, _, composed = pictures.read_png(path)
        self.assertEqual(list(composed[0]), [0, 0, 0, 100, 50, 25])

    def test_area_average_shrink(self):
        image = (4, 2, [bytearray([0, 0, 0, 100, 100, 100, 200, 200, 200, 40, 40, 40])] * 2)
        self.assertEqual(list(pictures.resized(image, 2, 1)[2][0]), [50, 50, 50, 120, 120, 120])
        self.assertEqual(pictures.fit_within(image, 10), image)

    def write_temp(self, data):
        import tempfile
        f = tempfile.NamedTemporaryFile(suffix=".png", delete=False)
        f.write(data)
        f.close()
        self.addCleanup(os.unlink, f.name)
        return f.name


if __name__ == "__main__":
    unittest.main()
