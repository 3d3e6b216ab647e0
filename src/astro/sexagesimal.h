// Conversions between radians and hours/degrees, minutes and seconds, for texts and
// dialogs (angles are radians everywhere else).
#pragma once

#include <optional>
#include <string_view>

namespace vespra::astro {

struct Hms {
    double hours;    // whole number 0..23
    double minutes;  // whole number 0..59
    double seconds;  // with fraction, 0 <= seconds < 60
};

struct Dms {
    // Whole number carrying the sign of the angle; an angle between -1 and +1 degree gets
    // +-1e-8 here, so that printing the degrees with no decimals still shows its sign.
    double degrees;
    double arcminutes;  // whole number 0..59
    double arcseconds;  // with fraction, 0 <= arcseconds < 60
};

// Hours, minutes and seconds of time of an angle in radians. Seconds that would show as
// 60.0 with one decimal carry into the minutes, 60 minutes into the hours, and 24 hours
// wrap to 0 (23h 59m 59.96s -> 0h 0m 0s).
Hms radians_to_hms(double angle_rad);

// Degrees, arcminutes and arcseconds of an angle in radians; arcseconds that would show as
// 60 when printed whole carry into the arcminutes, 60 arcminutes into the degrees.
Dms radians_to_dms(double angle_rad);

// Radians of a text "h:m:s": three numbers separated by any of ":", "/", blank and tab.
// Missing fields count as 0.
double parse_hms(std::string_view text);

// Radians of a text "d:m:s" (separators as parse_hms). Leading blanks are skipped and a
// leading "-" makes the whole angle negative, also when its degrees are 0 ("-0:08" is
// -8 arcminutes). Missing fields count as 0.
double parse_dms(std::string_view text);

// Strict forms for text typed on the command line or in a dialog: one to three fields,
// each a complete decimal number (the first may carry the sign), separated as above,
// with leading and trailing blanks allowed. Anything else gives std::nullopt.
std::optional<double> parse_hms_strict(std::string_view text);
std::optional<double> parse_dms_strict(std::string_view text);

}  // namespace vespra::astro
