"""The notes files shipped with the program and the README text. Notes files hold lines of
at most 127 characters; ".*" starts a comment line and ".im FILE" includes another file.
"""

OBSERVE = """\
.* Observing hints shared by several notes files (included with .im OBSERVE.TXT).
Observing hints
- Let your eyes adapt to the dark for 20 minutes; use a dim red light for charts.
- Objects are best seen high in the sky, away from the horizon haze.
- Steady air ("good seeing") matters more than aperture for planets.
- Dark, moonless nights matter most for galaxies and nebulae.
"""

MARS = """\
.* Notes on Mars. Lines starting with .* are comments and are not shown.
Mars, the fourth planet
Diameter 6792 km at the equator, about half the Earth's.
Day (rotation) 24 h 37 min; year 687 days; two small moons, Phobos and Deimos.
Mars comes to opposition about every 26 months, when it is brightest and
closest. Oppositions: 2025 January 16, 2027 February 19, 2029 March 25,
2031 May 4, 2033 June 27, 2035 September 15 (the last a close one).
In a telescope look for the white polar caps and the dark Syrtis Major.
.im OBSERVE.TXT
"""

ORION = """\
.* Notes on the constellation Orion (key: its abbreviation Ori).
Orion, the hunter
Best seen in the evening from December to March, from both hemispheres.
Alpha Ori, Betelgeuse: a red supergiant, variable between about 0.0 and 1.6 mag.
Beta Ori, Rigel: a blue supergiant of magnitude 0.1.
The belt: Delta (Mintaka), Epsilon (Alnilam) and Zeta Ori (Alnitak).
Below the belt hangs the sword with the Orion Nebula M 42 (NGC 1976),
a star-forming region visible to the naked eye, and M 43 (NGC 1982).
The Horsehead Nebula (B 33) is a dark cloud before IC 434, south of Zeta Ori.
.im OBSERVE.TXT
"""

ANDROMEDA_GALAXY = """\
.* Notes on M 31 (key NGC224).
The Andromeda Galaxy, M 31 (NGC 224)
A large spiral galaxy, the nearest of its size, about 2.5 million light years
(780 kpc) away. At magnitude 3.4 it is the farthest object easily seen with
the naked eye: a faint oval haze 3 degrees long in a dark sky.
Its two bright companions are M 32 (NGC 221) and M 110 (NGC 205).
M 31 approaches the Milky Way at about 110 km/s.
.im OBSERVE.TXT
"""

ORION_NEBULA = """\
.* Notes on M 42 (key NGC1976).
The Orion Nebula, M 42 (NGC 1976)
A cloud of glowing gas about 1300 light years away where stars are forming now.
At magnitude 4 it is seen with the naked eye as the middle "star" of Orion's sword.
Binoculars show a fan of light; a small telescope shows the four Trapezium stars
(Theta1 Ori) at its heart, which make the nebula shine.
M 43 (NGC 1982) is the small round patch just north of it.
.im OBSERVE.TXT
"""

NOTES_FILES = (
    ("OBSERVE.TXT", OBSERVE),
    ("Mars.TXT", MARS),
    ("Ori.TXT", ORION),
    ("NGC224.TXT", ANDROMEDA_GALAXY),
    ("NGC1976.TXT", ORION_NEBULA),
)
