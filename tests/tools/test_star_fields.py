"""Field derivations and file assembly of the star catalogue generator.

    python3 -m unittest discover -s tests/tools

Reference values: alpha Lyr (HIP 91262) from the sources as measured in the data notes
(parallax 130.23 mas, pmRA*cos(Dec) 200.94 mas/yr at Dec +38.7837 deg), Polaris (pmRA*cosDec
44.48 mas/yr at Dec +89.2641 deg); the others are worked by hand in the comments.
"""
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))

from vespra_data import common  # noqa: E402
from vespra_data import star_files as sf  # noqa: E402
import gen_stars  # noqa: E402


class FieldDerivations(unittest.TestCase):
    def test_spectral_class_and_subclass(self):
        for text, expected in [("A0Va", ("A", "0")), ("M1-M2Ia-Iab", ("M", "1")),
                               ("kA2hA5mA7V", ("A", "2")),  # lower-case prefixes skipped
                               ("(B)e", ("B", " ")), ("", (" ", " ")), ("?", (" ", " "))]:
            with self.subTest(text=text):
                self.assertEqual(sf.spectral_class_subclass(text), expected)

    def test_distance_and_note(self):
        c, l = ord("c"), ord("l")
        for plx, sigma, expected in [
                (130.23, 0.11, (8, c)),        # 1000/130.23 = 7.68 pc
                (6.55, None, (153, c)),        # no error known: taken as measured
                (0.5, 1.0, (400, l)),          # below 2 sigma: at least 1000/(0.5 + 2)
                (-1.0, 1.0, (1000, l)),        # negative but plx + 2 sigma > 0
                (-3.0, 1.0, (32767, 0)),       # no lower bound either
                (0.02, None, (32767, 0)),      # 50000 pc does not fit int16
                (None, None, (32767, 0))]:
            with self.subTest(plx=plx, sigma=sigma):
                self.assertEqual(sf.distance_field(plx, sigma), expected)

    def test_proper_motion_in_time_units(self):
        self.assertEqual(sf.pm_ra_field(200.94, 38.7837), 17)   # alpha Lyr
        self.assertEqual(sf.pm_ra_field(44.48, 89.2641), 231)   # Polaris: 44.48/(15*0.01285)
        self.assertEqual(sf.pm_ra_field(1.0, 90.0), common.UNKNOWN_I16)  # at the pole
        self.assertEqual(sf.pm_ra_field(-5000.0, 89.99), common.UNKNOWN_I16)  # beyond int16
        self.assertEqual(sf.pm_dec_field(286.23), 29)
        self.assertEqual(sf.pm_dec_field(-1223.07), -122)

    def test_position_fields_round_and_wrap(self):
        self.assertEqual(common.ra_tenths_of_second(359.99999), 0)   # 863999.98 -> 864000 -> 0
        self.assertEqual(common.ra_tenths_of_second(279.2347), 670163)
        self.assertEqual(common.dec_arcsec(-0.00013), 0)           # -0.47" rounds to 0
        self.assertEqual(common.dec_arcsec(-0.00015), -1)           # -0.54" rounds away from 0
        self.assertEqual(common.pack_i24(-1), b"\xff\xff\xff")
        self.assertEqual(common.pack_i24(-8388608), b"\x00\x00\x80")
        self.assertEqual(common.unpack_i24(common.pack_i24(-7001)), -7001)
        with self.assertRaises(common.DataError):
            common.pack_i24(1 << 23)


class Designations(unittest.TestCase):
    def test_bsc_name_field(self):
        d = sf.designation_from_bsc_name("   Alp1Cen")
        self.assertEqual((d.flamsteed, d.bayer, d.superscript, d.constellation), (0, 1, 1, 15))
        d = sf.designation_from_bsc_name("  3Alp Lyr")
        self.assertEqual(d.pack(), bytes([3, 1, 51, 0, 0, 0, 0, 0, 0, 0]))
        self.assertIsNone(sf.designation_from_bsc_name("          "))

    def test_packing_of_flags_and_numbers(self):
        d = sf.Designation()
        d.flamsteed, d.constellation = 300, 40
        self.assertEqual(d.pack()[0], 44)            # 300 - 256
        self.assertEqual(d.pack()[3], 0x10)          # bit 4: add 256
        d = sf.Designation()
        d.constellation = 28
        sf.set_variable_name(d, "V1500 Cyg")
        packed = d.pack()
        self.assertEqual(packed[3], 0x80)
        self.assertEqual(struct.unpack_from("<h", packed, 4)[0], 1500)

    def test_variable_names(self):
        lyr = sf.CONSTELLATION_NUMBER["Lyr"]
        for name, constellation, expected in [
                ("RR Lyr", lyr, ("RR", 0, False, lyr)),
                ("R Lyr", 0, ("R", 0, False, lyr)),      # gives the record its constellation
                ("V340 And", 0, ("", 340, False, 1)),
                ("α Lyr", lyr, ("", 0, True, lyr)),      # Greek: only the "(v)" mark
                ("R And", lyr, ("", 0, True, lyr))]:     # another constellation: "(v)"
            with self.subTest(name=name):
                d = sf.Designation()
                d.constellation = constellation
                sf.set_variable_name(d, name)
                self.assertEqual((d.variable_letters, d.variable_number, d.mark_v, d.constellation),
                                 expected)
        self.assertEqual(sf.Designation().is_empty(), True)


class FileAssembly(unittest.TestCase):
    def entry(self, ra_deg, v100, name=None):
        e = sf.StarEntry(0, ra_deg, 10.0, v100)
        e.name = name
        return e

    def test_magnitude_split_never_hides_a_star_from_the_header_test(self):
        # A file is read when the faint limit is greater than its brightest V; with whole
        # magnitude limits every star with V <= limit must lie in a file that is read.
        mags = [-146, 499, 500, 501, 600, 601, 700, 701, 800, 801, 899, 900, 901, 1203]
        groups = gen_stars.split_by_magnitude([self.entry(0.0, m) for m in mags],
                                              gen_stars.SAO_V_LIMITS)
        brightest = [min(e.v_mag100 for e in g) for g in groups]
        for limit in range(100, 2100, 100):
            read = [g for g, b in zip(groups, brightest) if limit > b]
            reachable = {e.v_mag100 for g in read for e in g}
            with self.subTest(limit=limit):
                self.assertTrue({m for m in mags if m <= limit} <= reachable)
                self.assertEqual(len(read), sum(1 for b in brightest if b < limit))
        self.assertEqual([len(g) for g in groups], [3, 2, 2, 2, 3, 2])

    def test_records_sorted_names_shared_header_bounds(self):
        entries = [self.entry(200.0, 450, "Beta"), self.entry(359.99999, 300, "Alpha"),
                   self.entry(10.0, 120, "Beta"), self.entry(100.0, 610)]
        d = sf.Designation()
        d.flamsteed, d.constellation = 5, 1
        entries[3].designation = d
        files = sf.build_catalogue("TEST", entries, sf.FULL_RECORD_SIZE)
        count, brightest, faintest = struct.unpack_from("<ihh", files.dat, 0)
        self.assertEqual((count, brightest, faintest), (4, 120, 610))
        records = [files.dat[8 + 30 * k:38 + 30 * k] for k in range(4)]
        ras = [common.unpack_i24(r, 3) for r in records]
        self.assertEqual(ras, sorted(ras))
        self.assertEqual(ras[0], 0)   # 359.99999 deg wraps to 0 h and sorts first
        self.assertEqual(files.nam, b"Alpha\nBeta\n")
        # A name labels one record: "Beta" stays on the brighter (V 1.20) of its two.
        name_lines = [struct.unpack_from("<H", r, 14)[0] for r in records]
        self.assertEqual(name_lines, [1, 2, 0, 0])
        designation_numbers = [struct.unpack_from("<H", r, 16)[0] for r in records]
        self.assertEqual(designation_numbers, [0, 0, 1, 0])
        self.assertEqual(files.con, d.pack())

    def test_short_records_carry_no_designation(self):
        e = self.entry(1.0, 500, "Alpha")
        d = sf.Designation()
        d.flamsteed, d.constellation = 5, 1
        e.designation = d
        files = sf.build_catalogue("TEST", [e], sf.SHORT_RECORD_SIZE)
        self.assertEqual(len(files.dat), 8 + 16)
        self.assertEqual(files.con, b"")
        self.assertEqual(struct.unpack_from("<H", files.dat, 8 + 14)[0], 1)


class CommonNames(unittest.TestCase):
    def test_shared_name_stays_with_one_star(self):
        class Star:
            def __init__(self, v):
                self.v_mag = v
        iau_names = {1: "Markab", 2: "Markab", 3: "Tegmine", 5: "Solo"}
        stars = {1: Star(2.5), 2: Star(4.6), 3: Star(5.3), 5: Star(6.0)}
        names = gen_stars.assign_common_names(iau_names, stars)
        self.assertEqual(names, {1: "Markab", 3: "Tegmine", 5: "Solo"})

    def test_only_names_citing_the_iau_references_are_read(self):
        import tempfile
        import fetch_sources
        from vespra_data import star_sources
        with tempfile.TemporaryDirectory() as cache:
            root = os.path.join(cache, "stellarium-data")
            western = os.path.join(root, common.STELLARIUM_ROOT, "skycultures", "western")
            os.makedirs(western)
            with open(os.path.join(root, ".sha256"), "w") as f:
                f.write(fetch_sources.SOURCES["stellarium-data"][3] + "\n")
            with open(os.path.join(western, "reference.fab"), "w") as f:
                f.write("# references\n"
                        "  2|Allen, R. H. (1963). \"Star Names\"|\n"
                        "  6|IAU Catalog of Star Names (IAU-CSN)|http://example.org/csn\n"
                        " 12|IAU Naming Stars|https://example.org/naming\n")
            with open(os.path.join(western, "star_names.fab"), "w") as f:
                f.write("# Cygnus\n"
                        " 95947|_(\"Albireo\") 1,2,6,12\n"
                        " 35210|_(\"Winter Albireo\") 39\n"      # an asterism name only
                        " 65378|_(\"Mizar\") 1,2,6,11\n"
                        " 65378|_(\"Mizar A\") 12\n"             # a second IAU-cited name
                        " 26727|_(\"Alnitak\") 2,12,23\n"
                        " 26727|_(\"Al Nitak\") 2\n")
            saved = common.cache_dir()
            common.set_cache_dir(cache)
            try:
                self.assertEqual(star_sources.read_iau_reference_numbers(), {6, 12})
                self.assertEqual(star_sources.read_common_names(),
                                 {95947: "Albireo", 65378: "Mizar", 26727: "Alnitak"})
            finally:
                common.set_cache_dir(saved)


if __name__ == "__main__":
    unittest.main()
