// The line formats of the user's coordinate files (marked, labelled and joined points)
// and orbital-element files (comets, asteroids and solar-system bodies with ephemeris
// tracks). Pure text parsing: the reader that draws opens the files, follows the
// inclusions and hands the objects to the solar-system driver.
//
// Coordinate file: a line whose first character is "@" is a command; its letter follows
// after optional blanks, compared in upper case, and its argument is the rest of the line:
//   @C n     colour index of what follows (initially green)
//   @D       the following lines are data points, up to the first line that is empty or
//            begins with a blank (or the end of the file)
//   @E jd    equinox (Julian day) of the following coordinates (initially 2451545.0)
//   @F @G @H no effect
//   @I name  the named file is read the same way at this place (nested)
// Other lines outside a data block are ignored. A data point is "RA DEC [label]": fields
// separated by blanks, tabs or commas; RA "h:m:s", DEC "+d:m:s", missing parts 0; the
// label is the rest of the line; a label beginning with "%" is written without a marker
// and without that character.
//
// Orbital-element file: the first line is the equinox (Julian day) of the elements, or 0
// for each object's t0. Then commands:
//   @C n           colour index (initially yellow)
//   @N days, n     ephemeris track interval and number of points for the objects that
//                  follow (fields separated by blanks and commas; further fields are a
//                  name text)
//   @O name        the next line holds the object's elements; the name is its label
//   @P n           solar-system object number 1..10, drawn (with its track) unlabelled
// Element line: eight numbers separated by blanks, tabs, commas or slashes: t0 (Julian
// day), a (AU; q for parabolic and hyperbolic orbits), e, i, M0, n, Omega, omega, the
// angles in degrees and n in degrees per day. n = 0 is computed from a with the Gaussian
// constant (k / (a sqrt a) when e < 0.99999; with a' = q / (e - 1), k / (a' sqrt a') when
// e > 1.00001; parabolic orbits keep 0).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "astro/orbital_elements.h"

namespace vespra::astro {

// Colour indices of the drawing layer (CLR_GREEN 4, CLR_YELLOW 6).
inline constexpr std::int32_t coordinate_file_initial_colour = 4;
inline constexpr std::int32_t element_file_initial_colour = 6;
inline constexpr double coordinate_file_initial_equinox = 2451545.0;
// Nested "@I" files deeper than this are passed over.
inline constexpr int max_coordinate_file_nesting = 16;
// At most this many files are read for one coordinate file, its includes counted (a tree
// of files each including the next ones several times grows exponentially otherwise).
inline constexpr int max_coordinate_files_read = 1000;

// The command letter of a line beginning with "@" (upper case, after optional blanks),
// and its argument (the rest of the line, leading blanks removed). letter is 0 for a line
// that is not a command or has no letter.
struct FileCommand {
    char letter = 0;
    std::string_view argument;
};
FileCommand parse_file_command(std::string_view line);

// ---- coordinate files -----------------------------------------------------------------

struct CoordinatePoint {
    double ra_rad = 0.0;   // referred to equinox_jd
    double dec_rad = 0.0;
    std::string label;     // without a leading "%"; empty when there is none
    bool marker = false;   // a small circle is drawn at the point (a label without "%")
    // False when a coordinate is not a finite number ("inf", "nan"): the plot stops with
    // message 269.
    bool valid = true;
};

enum class CoordinateItemKind {
    colour,       // colour = the new colour index
    equinox,      // equinox_jd = the new equinox (valid false when not finite)
    block_start,  // a "@D" line: the next point has no previous point to join
    point,        // point, with the colour and equinox in force
    include,      // include_name = the file to read here
};

struct CoordinateItem {
    CoordinateItemKind kind = CoordinateItemKind::point;
    int line_number = 0;  // 1-based
    std::int32_t colour = coordinate_file_initial_colour;
    double equinox_jd = coordinate_file_initial_equinox;
    CoordinatePoint point;
    std::string include_name;
    bool valid = true;
};

// One data line: std::nullopt when it has fewer than two fields (it draws nothing).
std::optional<CoordinatePoint> parse_coordinate_point(std::string_view line);

// The items of one coordinate file's text, in order (the include files are not read).
// The colour and equinox fields of every item are those in force at that line.
std::vector<CoordinateItem> parse_coordinate_file(std::string_view text,
                                                  std::int32_t colour = coordinate_file_initial_colour,
                                                  double equinox_jd = coordinate_file_initial_equinox);

// ---- orbital-element files --------------------------------------------------------------

enum class ElementLineStatus {
    ok,
    too_few_fields,  // fewer than eight numbers (or a missing element line)
    not_a_number,    // a field that does not begin with a number
    non_finite,      // a value that is infinite, not a number, or overflows; or a mean
                     // motion that comes out non-finite (a division by zero)
};

struct ElementLine {
    ElementLineStatus status = ElementLineStatus::ok;
    OrbitalElements elements;  // converted to radians; dl = db = dr = 0
};

// The element line, with the file's equinox (0: the object's t0 becomes its equinox).
ElementLine parse_element_line(std::string_view line, double file_equinox_jd);

struct ElementFileObject {
    int line_number = 0;       // of the "@O" or "@P" line
    int object = 0;            // 1..10 for "@P", 11 for "@O"
    std::string label;         // the "@O" name (empty for "@P")
    std::int32_t colour = element_file_initial_colour;
    double track_interval_days = 0.0;  // from the last "@N" (0 when none)
    int track_points = 0;
    std::string track_name;    // further fields of the last "@N" line
    ElementLine elements;      // "@O" objects; status ok for "@P" objects
    // False when the object cannot be computed: its element line is bad (see
    // elements.status), the file's equinox is not a finite number, or a "@P" number is not
    // 1..10. The plot stops with message 269 for any but the last reason.
    bool valid = true;
};

struct ElementFile {
    double equinox_jd = 0.0;          // first line
    bool equinox_valid = true;        // the first line is a finite number
    std::vector<ElementFileObject> objects;
};

ElementFile parse_element_file(std::string_view text);

}  // namespace vespra::astro
