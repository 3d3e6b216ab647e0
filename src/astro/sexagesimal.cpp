#include "astro/sexagesimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "astro/constants.h"
#include "astro/numeric.h"

namespace vespra::astro {

namespace {

constexpr std::string_view field_separators = ":/ \t";

bool is_separator(char c) { return field_separators.find(c) != std::string_view::npos; }

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Up to three fields of a sexagesimal text, split at runs of separators.
struct Fields {
    std::string_view text[3];
    int count = 0;
    bool too_many = false;
};

Fields split_fields(std::string_view text) {
    Fields out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_separator(text[i])) ++i;
        if (i >= text.size()) break;
        std::size_t end = i;
        while (end < text.size() && !is_separator(text[end])) ++end;
        if (out.count == 3) {
            out.too_many = true;
            break;
        }
        out.text[out.count++] = text.substr(i, end - i);
        i = end;
    }
    return out;
}

// Whether a decimal number text ("123.4e56") is at least 1 in size: the count of its
// significant integer digits plus its exponent is positive. Tells an overflow from an
// underflow when a number lies outside the double range.
bool decimal_order_is_positive(std::string_view number) {
    long order = 0;
    std::size_t i = 0;
    bool significant = false;
    for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) {
        if (number[i] != '0') significant = true;
        if (significant) ++order;
    }
    if (i < number.size() && number[i] == '.') {
        for (++i; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) {
            if (significant) continue;
            if (number[i] != '0') significant = true;
            else --order;
        }
    }
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        if (i < number.size() && number[i] == '+') ++i;
        // The exponent is bounded far beyond any double before it is added, so that no
        // exponent text (up to the range of long and past it) can overflow the sum.
        constexpr long exponent_bound = 1000000;
        long exponent = 0;
        const auto r = std::from_chars(number.data() + i, number.data() + number.size(), exponent);
        if (r.ec == std::errc::result_out_of_range)
            exponent = i < number.size() && number[i] == '-' ? -exponent_bound : exponent_bound;
        order += std::clamp(exponent, -exponent_bound, exponent_bound);
    }
    return order > 0;
}

// The number at the start of a field, as the C library's atof reads it, but independent
// of the locale; 0 when the field does not start with a number.
double leading_number(std::string_view field) {
    double sign = 1.0;
    if (!field.empty() && (field[0] == '+' || field[0] == '-')) {
        if (field[0] == '-') sign = -1.0;
        field.remove_prefix(1);
    }
    double value = 0.0;
    const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of the double range: like atof, an overflow reads as infinity (which the
        // callers then refuse as a non-finite number) and an underflow as 0.
        const std::string_view number(field.data(),
                                      static_cast<std::size_t>(result.ptr - field.data()));
        return decimal_order_is_positive(number) ? sign * std::numeric_limits<double>::infinity()
                                                 : 0.0;
    }
    if (result.ec != std::errc{}) return 0.0;
    return sign * value;
}

// An unsigned decimal number that makes up the whole field.
std::optional<double> whole_number(std::string_view field) {
    if (field.empty() || field[0] == '-' || field[0] == '+') return std::nullopt;
    double value = 0.0;
    const auto result =
        std::from_chars(field.data(), field.data() + field.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc{} || result.ptr != field.data() + field.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::string_view skip_leading_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    return text;
}

// The three fields combined into one value in units of the first field.
double combine(double first, double minutes, double seconds) {
    return (seconds / 60.0 + minutes) / 60.0 + first;
}

// Strict reading of one to three unsigned fields, minutes and seconds below 60.
std::optional<double> strict_unsigned_value(std::string_view text) {
    const Fields fields = split_fields(text);
    if (fields.too_many || fields.count == 0) return std::nullopt;
    double parts[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < fields.count; ++i) {
        const std::optional<double> v = whole_number(fields.text[i]);
        if (!v) return std::nullopt;
        if (i > 0 && *v >= 60.0) return std::nullopt;
        parts[i] = *v;
    }
    return combine(parts[0], parts[1], parts[2]);
}

}  // namespace

Hms radians_to_hms(double angle_rad) {
    const double h = angle_rad * radians_to_hours;
    Hms out{};
    out.hours = truncate_to_integer(h);
    const double s = fractional_part(h) * 3600.0;
    out.seconds = std::fmod(s, 60.0);
    out.minutes = truncate_to_integer((s - out.seconds) / 60.0);
    // Seconds that print as 60.0 with one decimal carry into the minutes.
    if (round_to_integer(10.0 * out.seconds) == 600) {
        out.seconds = 0.0;
        out.minutes += 1.0;
    }
    if (round_to_integer(out.minutes) == 60) {
        out.minutes = 0.0;
        out.hours += 1.0;
    }
    if (out.hours >= 24.0) out.hours = std::fmod(out.hours, 24.0);
    return out;
}

Dms radians_to_dms(double angle_rad) {
    const double d = angle_rad * radians_to_degrees;
    Dms out{};
    out.degrees = truncate_to_integer(d);
    const double s = std::fabs(fractional_part(d)) * 3600.0;
    out.arcseconds = std::fmod(s, 60.0);
    out.arcminutes = truncate_to_integer((s - out.arcseconds) / 60.0);
    // Arcseconds that print as 60 when shown whole carry into the arcminutes.
    if (round_to_integer(out.arcseconds) == 60) {
        out.arcseconds = 0.0;
        out.arcminutes += 1.0;
    }
    if (round_to_integer(out.arcminutes) == 60) {
        out.arcminutes = 0.0;
        out.degrees += sign_of(angle_rad);
    }
    // Keeps the sign of an angle within one degree of 0 visible in the degrees.
    if (out.degrees == 0.0) out.degrees = sign_of(angle_rad) * 1e-8;
    return out;
}

double parse_hms(std::string_view text) {
    const Fields fields = split_fields(text);
    double parts[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < fields.count; ++i) parts[i] = leading_number(fields.text[i]);
    return combine(parts[0], parts[1], parts[2]) * hours_to_radians;
}

double parse_dms(std::string_view text) {
    // The sign belongs to the whole text, so "-0:08" is negative although its degrees are 0.
    text = skip_leading_blanks(text);
    double sign = 1.0;
    if (!text.empty() && text.front() == '-') {
        sign = -1.0;
        text.remove_prefix(1);
    }
    const Fields fields = split_fields(text);
    double parts[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < fields.count; ++i) parts[i] = leading_number(fields.text[i]);
    return sign * combine(parts[0], parts[1], parts[2]) * degrees_to_radians;
}

std::optional<double> parse_hms_strict(std::string_view text) {
    const std::optional<double> hours = strict_unsigned_value(text);
    if (!hours) return std::nullopt;
    return *hours * hours_to_radians;
}

std::optional<double> parse_dms_strict(std::string_view text) {
    text = skip_leading_blanks(text);
    double sign = 1.0;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        if (text.front() == '-') sign = -1.0;
        text.remove_prefix(1);
    }
    const std::optional<double> degrees = strict_unsigned_value(text);
    if (!degrees) return std::nullopt;
    return sign * *degrees * degrees_to_radians;
}

}  // namespace vespra::astro
