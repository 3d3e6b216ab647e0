/*
 * Turns the text of the user's coordinate and orbital-element files into lists of items and
 * objects, without opening a file or drawing anything. Both parsers cut the text into lines and
 * walk them in order, taking "@" commands apart with one shared function and keeping the colour,
 * equinox or track settings in force in local variables that are copied into the results. Fields
 * are views into the caller's text, while labels and names are copied into strings, so the
 * finished lists do not depend on that text. Bad values are marked by flags and status codes in
 * the results.
 */
#include "astro/user_files.h"

#include <charconv>
#include <cmath>

#include "astro/constants.h"
#include "astro/sexagesimal.h"

namespace vespra::astro {

namespace {

constexpr std::string_view coordinate_separators = " \t,";
constexpr std::string_view element_separators = " \t\n\r,/";
constexpr std::string_view track_separators = " \t,";
constexpr int element_field_count = 8;

bool is_one_of(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

std::string_view skip(std::string_view text, std::string_view set) {
    while (!text.empty() && is_one_of(text.front(), set)) text.remove_prefix(1);
    return text;
}

// The next field of text (after separators), advancing text past it.
std::string_view next_field(std::string_view& text, std::string_view separators) {
    // A run of separators counts as one, so "1,,2" holds two fields, and an empty result means
    // that the text is used up.
    text = skip(text, separators);
    std::size_t end = 0;
    while (end < text.size() && !is_one_of(text[end], separators)) ++end;
    const std::string_view field = text.substr(0, end);
    text.remove_prefix(end);
    return field;
}

std::string_view strip_line_end(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    return line;
}

// The lines of a text, without their line ends.
std::vector<std::string_view> split_lines(std::string_view text) {
    // The views point into text, which must outlive them. Empty lines are kept so that index + 1
    // is the line number, but a final line feed adds no line: "a\r\n\nb\n" gives "a", "" and "b".
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            lines.push_back(strip_line_end(text));
            break;
        }
        lines.push_back(strip_line_end(text.substr(0, end)));
        text.remove_prefix(end + 1);
    }
    return lines;
}

struct LeadingNumber {
    bool found = false;   // the field begins with a number
    bool finite = true;   // ... which is finite and within range
    double value = 0.0;
};

// The number at the start of a field, locale-independent (as atof reads it).
LeadingNumber leading_number(std::string_view field) {
    LeadingNumber out;
    double sign = 1.0;
    // std::from_chars accepts no leading '+', so the sign is taken off here and applied
    // afterwards: "-12.5x" is read as 12.5 and returned as -12.5, the rest being ignored.
    if (!field.empty() && (field.front() == '+' || field.front() == '-')) {
        if (field.front() == '-') sign = -1.0;
        field.remove_prefix(1);
    }
    double value = 0.0;
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    // Only text without any number counts as not found. An overflow such as "1e999", and also
    // "inf" and "nan", is found but not finite, so callers can tell the cases apart.
    if (result.ec == std::errc::invalid_argument) return out;
    out.found = true;
    out.finite = result.ec == std::errc{} && std::isfinite(value);
    out.value = sign * value;
    return out;
}

// A whole number at the start of a field, as atoi reads it (0 without one).
long leading_integer(std::string_view field) {
    field = skip(field, " \t");
    long value = 0;
    const char* first = field.data();
    // from_chars would stop at a '+', so it is stepped over. Without digits, or when the number
    // overflows long, value keeps its initial 0.
    if (!field.empty() && field.front() == '+') ++first;
    std::from_chars(first, field.data() + field.size(), value);
    return value;
}

bool begins_data_block_end(std::string_view line) {
    // A tab does not end the block. Line ends are already stripped by split_lines, so a blank line
    // arrives here empty.
    return line.empty() || line.front() == ' ' || line.front() == '\0';
}

// Mean motion in radians per day from the Gaussian constant, for n = 0 in a file.
double mean_motion_from_axis(double a_or_q, double e) {
    // The power 3/2 is written as a * sqrt(a): with a = 4 the constant is divided by 8. An axis of
    // 0 gives infinity, which parse_element_line catches with its finite test.
    if (e < parabolic_eccentricity_low) return gaussian_constant / (a_or_q * std::sqrt(a_or_q));
    if (e > parabolic_eccentricity_high) {
        // For a hyperbola the file gives the perihelion distance: q = 4 and e = 2 give a' = 4. The
        // band between the two limits, limits included, falls through to 0.
        const double a_prime = a_or_q / (e - 1.0);
        return gaussian_constant / (a_prime * std::sqrt(a_prime));
    }
    return 0.0;
}

}  // namespace

FileCommand parse_file_command(std::string_view line) {
    FileCommand out;
    // The "@" must be the very first character, but blanks may follow it: "@ c 5" gives letter 'C'
    // and argument "5". The argument is a view into the line's text.
    if (line.empty() || line.front() != '@') return out;
    line.remove_prefix(1);
    line = skip(line, " \t");
    if (line.empty()) return out;
    const char c = line.front();
    out.letter = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    out.argument = skip(line.substr(1), " \t");
    return out;
}

std::optional<CoordinatePoint> parse_coordinate_point(std::string_view line) {
    std::string_view rest = strip_line_end(line);
    const std::string_view ra_text = next_field(rest, coordinate_separators);
    const std::string_view dec_text = next_field(rest, coordinate_separators);
    if (ra_text.empty() || dec_text.empty()) return std::nullopt;
    CoordinatePoint p;
    // Missing minutes and seconds count as 0.
    p.ra_rad = parse_hms(std::string(ra_text) + ":0:0:0");
    p.dec_rad = parse_dms(std::string(dec_text) + ":0:0:0");
    p.valid = std::isfinite(p.ra_rad) && std::isfinite(p.dec_rad);
    // All that is left is the label, inner blanks included. "%M 31" gives the label "M 31" without
    // a marker, and "M 31" gives the same label with one.
    const std::string_view label = skip(rest, coordinate_separators);
    if (!label.empty() && label.front() == '%') {
        p.label = std::string(label.substr(1));
    } else if (!label.empty()) {
        p.label = std::string(label);
        p.marker = true;
    }
    return p;
}

std::vector<CoordinateItem> parse_coordinate_file(std::string_view text, std::int32_t colour,
                                                  double equinox_jd) {
    std::vector<CoordinateItem> items;
    const std::vector<std::string_view> lines = split_lines(text);
    bool in_block = false;
    // colour and equinox_jd are read by reference, so a command has to change them before it makes
    // its own item if that item is to carry the new value.
    auto item = [&](CoordinateItemKind kind, int line_number) {
        CoordinateItem it;
        it.kind = kind;
        it.line_number = line_number;
        it.colour = colour;
        it.equinox_jd = equinox_jd;
        return it;
    };
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string_view line = lines[k];
        const int number = static_cast<int>(k) + 1;
        // The block is tested before any command: inside it a line starting with "@" is taken as
        // data, and commands count again only after the line that ends the block.
        if (in_block) {
            if (begins_data_block_end(line)) {
                in_block = false;
                continue;
            }
            const std::optional<CoordinatePoint> p = parse_coordinate_point(line);
            if (!p) continue;
            CoordinateItem it = item(CoordinateItemKind::point, number);
            it.point = *p;
            it.valid = p->valid;
            items.push_back(std::move(it));
            continue;
        }
        const FileCommand command = parse_file_command(line);
        switch (command.letter) {
            case 'C':
                colour = static_cast<std::int32_t>(leading_integer(command.argument));
                items.push_back(item(CoordinateItemKind::colour, number));
                break;
            case 'D':
                in_block = true;
                items.push_back(item(CoordinateItemKind::block_start, number));
                break;
            case 'E': {
                const LeadingNumber n = leading_number(skip(command.argument, " \t"));
                CoordinateItem it = item(CoordinateItemKind::equinox, number);
                // Only finite is tested, not found: text without a number sets the equinox to 0,
                // as atof would. A non-finite value marks the item invalid and leaves the equinox
                // in force.
                it.valid = n.finite;
                if (n.finite) {
                    equinox_jd = n.value;
                    it.equinox_jd = equinox_jd;
                }
                items.push_back(std::move(it));
                break;
            }
            case 'I': {
                CoordinateItem it = item(CoordinateItemKind::include, number);
                std::string_view name = command.argument;
                while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.remove_suffix(1);
                it.include_name = std::string(name);
                items.push_back(std::move(it));
                break;
            }
            default:
                break;  // "@F", "@G", "@H", other lines: no effect
        }
    }
    return items;
}

ElementLine parse_element_line(std::string_view line, double file_equinox_jd) {
    ElementLine out;
    double v[element_field_count] = {};
    std::string_view rest = line;
    for (int k = 0; k < element_field_count; ++k) {
        // Reading stops at the first bad field with the elements still at their defaults, so they
        // are usable only when status is ok. Text after the eighth field is ignored.
        const std::string_view field = next_field(rest, element_separators);
        if (field.empty()) {
            out.status = ElementLineStatus::too_few_fields;
            return out;
        }
        const LeadingNumber n = leading_number(field);
        if (!n.found) {
            out.status = ElementLineStatus::not_a_number;
            return out;
        }
        if (!n.finite) {
            out.status = ElementLineStatus::non_finite;
            return out;
        }
        v[k] = n.value;
    }
    OrbitalElements& el = out.elements;
    el.t0 = v[0];
    el.a = v[1];
    el.e = v[2];
    el.i = v[3] * degrees_to_radians;
    el.M0 = v[4] * degrees_to_radians;
    el.n = v[5] * degrees_to_radians;
    el.Omega = v[6] * degrees_to_radians;
    el.omega = v[7] * degrees_to_radians;
    el.equinox = file_equinox_jd == 0.0 ? el.t0 : file_equinox_jd;
    // This comes after the conversion to radians because the computed motion is already in radians
    // per day.
    if (el.n == 0.0) el.n = mean_motion_from_axis(el.a, el.e);
    if (!std::isfinite(el.n) || !std::isfinite(el.equinox)) out.status = ElementLineStatus::non_finite;
    return out;
}

ElementFile parse_element_file(std::string_view text) {
    ElementFile file;
    const std::vector<std::string_view> lines = split_lines(text);
    if (lines.empty()) {
        file.equinox_valid = false;
        return file;
    }
    {
        std::string_view first = lines[0];
        const LeadingNumber n = leading_number(next_field(first, " \t,"));
        file.equinox_valid = n.found && n.finite;
        file.equinox_jd = file.equinox_valid ? n.value : 0.0;
    }
    std::int32_t colour = element_file_initial_colour;
    double interval_days = 0.0;
    int points = 0;
    std::string track_name;
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const FileCommand command = parse_file_command(lines[k]);
        const int number = static_cast<int>(k) + 1;
        // Each object copies the settings in force at its command, so a later "@C" or "@N" does
        // not change it.
        auto object = [&](int object_number) {
            ElementFileObject o;
            o.line_number = number;
            o.object = object_number;
            o.colour = colour;
            o.track_interval_days = interval_days;
            o.track_points = points;
            o.track_name = track_name;
            return o;
        };
        switch (command.letter) {
            case 'C':
                colour = static_cast<std::int32_t>(leading_integer(command.argument));
                break;
            case 'N': {
                std::string_view rest = command.argument;
                const LeadingNumber interval = leading_number(next_field(rest, track_separators));
                const long count = leading_integer(next_field(rest, track_separators));
                interval_days = interval.found && interval.finite ? interval.value : 0.0;
                points = static_cast<int>(count);
                std::string_view name = skip(rest, track_separators);
                track_name = std::string(name);
                break;
            }
            case 'O': {
                ElementFileObject o = object(object_elements_body);
                o.label = std::string(command.argument);
                if (k + 1 < lines.size()) {
                    // Stepping k keeps the element line from being read as a command. The object
                    // still carries the line number of its "@O" line, because number was taken
                    // before the step.
                    ++k;
                    o.elements = parse_element_line(lines[k], file.equinox_jd);
                } else {
                    o.elements.status = ElementLineStatus::too_few_fields;
                }
                o.valid = file.equinox_valid && o.elements.status == ElementLineStatus::ok;
                file.objects.push_back(std::move(o));
                break;
            }
            case 'P': {
                const long n = leading_integer(command.argument);
                ElementFileObject o = object(static_cast<int>(n));
                // The range is tested on the long value: narrowed to int first, a huge number
                // could land within the range by chance. Missing or overflowing numbers arrive as
                // 0.
                o.valid = n >= first_body_object && n <= last_body_object;
                file.objects.push_back(std::move(o));
                break;
            }
            default:
                break;
        }
    }
    return file;
}

}  // namespace vespra::astro
