"""The city list VESPRA.CTY: 400 places, one a line, "name time-lag longitude latitude":

    Berlin +1:00 13:25 52:31

Time lag hours:minutes (+ east of Greenwich), the zone's standard (non-daylight) offset;
longitude and latitude degrees:minutes (+ east, + north). A value below zero keeps its
minus sign also when its whole part is 0 ("-0:08"). Names have '_' for blanks. Lines
starting with '*' are comments. The first city is the default place; the others follow
in alphabetical order.

Places: well-known observatories and observatory towns, every capital, one city of each
standard time zone not yet present, then the largest cities, up to 400.
"""
import re
import sqlite3

from vespra_data import common, places, sphere

CITY_COUNT = 400
MAX_LINE_CHARS = 53      # read with a 55-byte buffer: 53 characters and the line end
MAX_NAME_CHARS = 26      # the observation dialog keeps at most 26 characters of a name
MAX_LAG_MINUTES = 12 * 60  # the observation dialog accepts -12:00 .. +12:00

DEFAULT_PLACE = "Greenwich"
LARGEST_PER_ZONE = 6  # cities added for their size alone, per time zone
NEIGHBOUR_KM = 30.0   # a city this close to one in the list is not added for its size
KM_PER_DEGREE = 111.2

# Observatories from the kstars-data city list (name there, name here, time zone), and
# observatory towns from the Stellarium locations (name, state there).
OBSERVATORIES = (
    ("Greenwich", "Greenwich", "Europe/London", "United Kingdom"),
    ("Mauna Kea Obs.", "Mauna_Kea_Obs.", "Pacific/Honolulu", "USA"),
    ("Kitt Peak Nat'l. Obs.", "Kitt_Peak_Obs.", "America/Phoenix", "USA"),
    ("Mount Palomar Obs.", "Palomar_Obs.", "America/Los_Angeles", "USA"),
    ("Mount Wilson Obs.", "Mount_Wilson_Obs.", "America/Los_Angeles", "USA"),
    ("Lick Obs.", "Lick_Obs.", "America/Los_Angeles", "USA"),
    ("Lowell Obs.", "Lowell_Obs.", "America/Phoenix", "USA"),
    ("Mount Graham Obs.", "Mount_Graham_Obs.", "America/Phoenix", "USA"),
    ("McDonald Obs.", "McDonald_Obs.", "America/Chicago", "USA"),
    ("Yerkes Obs.", "Yerkes_Obs.", "America/Chicago", "USA"),
    ("Green Bank Obs.", "Green_Bank_Obs.", "America/New_York", "USA"),
    ("US Naval Observatory", "US_Naval_Obs.", "America/New_York", "USA"),
    ("Arecibo Obs.", "Arecibo_Obs.", "America/Puerto_Rico", "USA"),
    ("La Silla Obs.", "La_Silla_Obs.", "America/Santiago", "Chile"),
    ("Las Campanas Obs.", "Las_Campanas_Obs.", "America/Santiago", "Chile"),
    ("Cerro Tololo Int'l Obs.", "Cerro_Tololo_Obs.", "America/Santiago", "Chile"),
    ("La Palma Obs.", "La_Palma_Obs.", "Atlantic/Canary", "Spain"),
    ("Calar Alto", "Calar_Alto_Obs.", "Europe/Madrid", "Spain"),
    ("Pic du Midi (observatory)", "Pic_du_Midi_Obs.", "Europe/Paris", "France"),
    ("Observatoire de Haute Provence", "Haute-Provence_Obs.", "Europe/Paris", "France"),
    ("Jodrell Bank", "Jodrell_Bank", "Europe/London", "United Kingdom"),
    ("Armagh", "Armagh", "Europe/London", "United Kingdom"),
    ("Effelsberg", "Effelsberg", "Europe/Berlin", "Germany"),
    ("Zelenchukskaya", "Zelenchukskaya", "Europe/Moscow", "Russia"),
    ("Sutherland", "Sutherland", "Africa/Johannesburg", "South Africa"),
    ("Siding Spring", "Siding_Spring_Obs.", "Australia/Sydney", "Australia"),
    ("Coonabarabran", "Coonabarabran", "Australia/Sydney", "Australia"),
    ("Parkes", "Parkes", "Australia/Sydney", "Australia"),
    ("Mount Stromlo", "Mount_Stromlo_Obs.", "Australia/Sydney", "Australia"),
    ("Mount John", "Mount_John_Obs.", "Pacific/Auckland", "New Zealand"),
    ("Purple Mountain", "Purple_Mountain_Obs.", "Asia/Shanghai", "China"),
)
OBSERVATORY_TOWNS = (
    ("Hilo", "Hawaii"), ("Tucson", "Arizona"), ("Flagstaff", "Arizona"),
    ("La Serena", "Coquimbo Region"), ("Antofagasta", "Antofagasta"),
    ("Pasadena", "California"),
)


class City:
    def __init__(self, name, lag_minutes, lon_deg, lat_deg, source):
        self.name = name
        self.lag_minutes = lag_minutes
        self.lon_deg = lon_deg
        self.lat_deg = lat_deg
        self.source = source

    def line(self):
        return (f"{self.name} {lag_text(self.lag_minutes)} {degrees_minutes_text(self.lon_deg)} "
                f"{degrees_minutes_text(self.lat_deg)}")


def lag_text(minutes):
    """"+1:00", "-3:30", "+5:45"; "0:00" for Greenwich time."""
    if minutes == 0:
        return "0:00"
    sign = "+" if minutes > 0 else "-"
    h, m = divmod(abs(minutes), 60)
    return f"{sign}{h}:{m:02d}"


def degrees_minutes_text(deg):
    """Degrees and whole minutes, "13:25", "-34:56", "-0:08" (the minus kept on 0)."""
    total = common.round_half_away(abs(deg) * 60.0)
    d, m = divmod(total, 60)
    sign = "-" if deg < 0 and total > 0 else ""
    return f"{sign}{d}:{m:02d}"


def dms_degrees(text):
    """Degrees of a kstars-data text such as "-32° 22' 08\"" or " 0° 00' 00\"."""
    m = re.match(r"^\s*(-?)(\d+)°\s*(\d+)'\s*(\d+)\"\s*$", text)
    if not m:
        raise common.DataError(f"citydb: angle {text!r} not understood")
    value = int(m.group(2)) + int(m.group(3)) / 60.0 + int(m.group(4)) / 3600.0
    return -value if m.group(1) else value


def place_name(text):
    name = common.to_cp850_text(text).replace(" ", "_")
    if len(name) > MAX_NAME_CHARS:
        raise common.DataError(f"city name {name!r} is longer than {MAX_NAME_CHARS}")
    return name


def lag_fits(minutes):
    return abs(minutes) < MAX_LAG_MINUTES or abs(minutes) == MAX_LAG_MINUTES


def observatories():
    path = common.kstars_path("citydb.sqlite")
    con = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        out = []
        for ks_name, name, zone, country in OBSERVATORIES:
            rows = con.execute("SELECT Latitude, Longitude FROM city WHERE Name = ? AND "
                               "Country = ?", (ks_name, country)).fetchall()
            if len(rows) != 1:
                raise common.DataError(f"citydb: {ks_name!r} ({country}) found {len(rows)} times")
            lat, lon = (dms_degrees(t) for t in rows[0])
            out.append(City(name, places.standard_offset_minutes(zone), lon, lat, "KS"))
        return out
    finally:
        con.close()


def build_cities():
    """The 400 cities, default place first, then alphabetical."""
    locations = [l for l in places.read_stellarium_locations() if l.planet == "Earth"]
    chosen = {}      # name -> City
    offsets = {}     # zone -> standard offset in minutes (cache)

    def offset_of(loc):
        if loc.zone not in offsets:
            offsets[loc.zone] = places.standard_offset_minutes(loc.zone) if loc.zone else None
        return offsets[loc.zone]

    def add(city):
        if city.name in chosen or not lag_fits(city.lag_minutes):
            return False
        chosen[city.name] = city
        return True

    taken = set()    # ids of the locations already in the list

    def add_location(loc):
        lag = offset_of(loc)
        if lag is None or id(loc) in taken:
            return False
        name = re.sub(r"\s*\(.*\)$", "", loc.name)  # "Dhaka (Dhaka)" -> "Dhaka"
        try:
            if place_name(name) in chosen:  # a second place of that name: add its state
                name = f"{name}, {loc.state}" if loc.state else name
            name = place_name(name)
        except common.DataError:
            return False  # a name too long for the dialog
        if not add(City(name, lag, loc.lon, loc.lat, "ST")):
            return False
        taken.add(id(loc))
        return True

    for city in observatories():
        add(city)
    by_name = {}
    for loc in locations:
        by_name.setdefault((loc.name, loc.state), loc)
    for name, state in OBSERVATORY_TOWNS:
        if (name, state) not in by_name:
            raise common.DataError(f"base_locations: {name} ({state}) missing")
        add_location(by_name[(name, state)])
    # largest first; ties by name for a total order
    observatory_names = set(chosen)
    by_population = sorted(locations, key=lambda l: (-l.population, l.name, l.state, l.lat))
    for loc in by_population:
        if loc.role == "C":
            add_location(loc)
    covered = {c.lag_minutes for c in chosen.values()}
    for loc in by_population:
        lag = offset_of(loc)
        if lag is not None and lag not in covered and lag_fits(lag) and add_location(loc):
            covered.add(lag)
    per_zone = {}

    def near_a_chosen_city(loc):
        """True when loc lies within NEIGHBOUR_KM of a city in the list (a borough or
        suburb of it: Brooklyn beside New York City, Soweto beside Johannesburg)."""
        return any(sphere.separation_deg(loc.lon, loc.lat, c.lon_deg, c.lat_deg)
                   < NEIGHBOUR_KM / KM_PER_DEGREE
                   for c in chosen.values() if c.name not in observatory_names)
    for loc in by_population:
        if len(chosen) >= CITY_COUNT:
            break
        # at most a few of the largest cities per time zone, so that the list spreads
        # over the countries rather than filling with the cities of the most populous
        if per_zone.get(loc.zone, 0) >= LARGEST_PER_ZONE or near_a_chosen_city(loc):
            continue
        if add_location(loc):
            per_zone[loc.zone] = per_zone.get(loc.zone, 0) + 1
    if len(chosen) != CITY_COUNT:
        raise common.DataError(f"{len(chosen)} cities, not {CITY_COUNT}")
    first = chosen.pop(DEFAULT_PLACE)
    rest = sorted(chosen.values(), key=lambda c: (c.name.casefold(), c.name))
    return [first] + rest


HEADER = (
    "* VESPRA city list: name, time lag (h:mm, standard",
    "* time, + east), longitude (deg:min, + east) and",
    "* latitude (deg:min, + north). The first city is",
    "* the default place.",
)


def city_file_bytes(cities):
    lines = list(HEADER) + [c.line() for c in cities]
    for line in lines:
        if len(line) > MAX_LINE_CHARS:
            raise common.DataError(f"city line {line!r} is longer than {MAX_LINE_CHARS}")
    return "".join(line + "\n" for line in lines).encode("cp850")
