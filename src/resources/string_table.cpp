// Numbered texts of the program, ordered by number.
#include "resources/string_table.h"

#include <algorithm>
#include <iterator>

namespace vespra::resources {
namespace {

struct StringEntry {
    // The search key. Numbers need not be consecutive, but they must rise from one entry to the
    // next.
    int id;
    // Points to a string literal, so the text lasts for the whole run and must not be freed or
    // written to by whoever receives it.
    const char* text;
};

// Entries must stay in ascending order of id, because load_string finds them by binary search; a
// new text belongs at its place by number, not at the end. Nothing checks the order, and a
// misplaced entry could make its own or other numbers impossible to find. Gaps are allowed, as
// between 210 and 215. The labels 428 to 434 are padded with spaces to 11 characters each
// ("Epoch:" plus five, "Julian Day:" with none), so keep that width when changing one. Limits
// quoted in messages, such as -2 to 25 in 617, are plain text and do not follow a limit changed in
// code.
constexpr StringEntry string_entries[] = {
    {198, "The time interval between plots must be within 0 and 60 minutes."},
    {199, "Daylight saving time must be within the range of 0 and 120 minutes."},
    {200, "The Longitude, Latitude and Time Lag MUSThave two arguments separated by ':'."},
    {201, "Year must be within the range of -4713(i.e. B.C.)to 9999. Year 0 does not exist."},
    {202, "Month must be within the range of 1 to 12."},
    {203, "Day must be within the range of 1 to 31."},
    {204, "Hour must be within the range of 0 to 23."},
    {205, "Minute must be within the range of 0 to 59."},
    {206, "Second must be within the range of 0 to 59."},
    {207, "Time difference must be within the range of -12:00 and (+)12:00 (hours:minutes)."},
    {208, "Longitude must be within the range of -180:00 and (+)180:00 (degrees:minutes)."},
    {209, "Latitude must be within the range of -90:00 and (+)90:00 (degrees:minutes)."},
    {210, "Unable to retrieve the System Date and/or Time. Probably these have not been set."},
    {215, "The Star file could not be opened. Assure that '*.DAT' exists in the current directory."},
    {219, "Unable to retrieve the VESPRA.INI profile. It will be created when first saving the settings."},
    {220, "Unable to write the VESPRA.INI profile information."},
    {221, "Not enough memory available create the names list."},
    {223, "The window does not have the original size of the plotted chart or it was simulated."},
    {229, "No math.co-processor installed ! Simulation/animation does work but not at the required speed."},
    {230, "Unable to load the error text string."},
    {233, "Unable to find or open the User coordinate file."},
    {234, "Unable to find or open the User orbital element file."},
    {235, "Unable to find or open the default coordinate file 'VESPRA.DTA'."},
    {236, "Unable to find or open the default orbital element file 'VESPRA.ORB'."},
    {238, "Be aware that the default orbital element file 'VESPRA.ORB' does not yet exist."},
    {239, "Unable to create Printer Device context. Assure that a DEFAULT Printer is defined."},
    {240, "Unable to create Memory Printer Device context."},
    {241, "Unable to create Memory Device context 'hdcmemp'."},
    {242, "Unable to create Printer Memory Bitmap."},
    {243, "Unable to create Printer Presentation Space."},
    {244, "Unable to copy bitmap from Screen to Memory."},
    {245, "Unable to copy bitmap from Memory to Printer."},
    {246, "Unable to open bitmap file."},
    {247, "Unable to create bitmap hdc or hps."},
    {248, "Problem while reading bitmap file."},
    {250, "Could not open output file USER.DTA."},
    {253, "No sky region has been set. Use the 'Set/plot sky Region' dialog to do so."},
    {254, "The cycle number must be within the range of 0 to 1440."},
    {255, "Settings where changed after the chart was created. Use of Identify/Info may require a re-plot !"},
    {256, "Unable to create memory bitmap."},
    {257, "No valid bitmap available for copy to clipboard."},
    {258, "Unable to load a VESPRAx.DLL file. The OS/2 LIBPATH may be incomplete !"},
    {259, "There are no printers defined to this system."},
    {260, "There is a problem with the print-queue definition."},
    {261, "The printer driver version has changed. Job properties will default to the printer object."},
    {262, "The printer device name has changed. Job properties will default to the printer object."},
    {263, "No entry was selected ! "},
    {264, "Pluto can not be plotted. The year is not within the valid range."},
    {265, "Auto-refresh and auto/animated-zooming are mutually exclusive. Animation takes precedence."},
    {266, "Checking all 'Skip' boxes implies that no objects will be identified."},
    {268, "Auto-refresh and simulation are mutually exclusive. Simulation takes precedence."},
    {269, "A Processing Exception occurred. A 'DTA' or 'ORB' file may contain invalid data. Plot terminated !"},
    {403, "Plotting aborted... Re-select to plot Sky Chart."},
    {405, "The VESPRA for OS/2"},
    {410, "Drawing Constellation names/connecting lines"},
    {411, "Drawing Constellation boundary lines"},
    {412, "Drawing Milky Way boundary lines"},
    {413, "Drawing Coordinates from default file"},
    {414, "Drawing Coordinates from User file"},
    {415, "Drawing Orbital Elements from default file"},
    {416, "Drawing Orbital Elements from User file"},
    {417, "Coordinate data file name"},
    {418, "Orbital element file name"},
    {422, "Calculating planet positions"},
    {424, "Daylight saving time: "},
    {425, "Date: "},
    {426, "Time: "},
    {427, "Location :-"},
    {428, "Time zone: "},
    {429, "Longitude: "},
    {430, "Latitude : "},
    {431, "Epoch:     "},
    {432, "Julian Day:"},
    {433, "Greenwich: "},
    {434, "Local:     "},
    {435, "Sidereal Time"},
    {436, "Height above sea level: "},
    {437, "Ambient temperature: "},
    {438, "Atmospheric pressure: "},
    {439, "Specify sky-region size and center"},
    {440, "Specify field-size for LOCKED simulation"},
    {617, "Limiting minimum magnitude must be within the range of -2 to 25."},
    {706, "Value out of range or syntax not correct. See the Help information."},
    {763, "Number of copies must be within the range 1 - 999."},
    {764, "Step interval of 0.0 hours, implies no interval."},
    {765, "Number of points to plot must be within the range of 1 - 999."},
    {2205, "Except February, the Month can have 30 or 31 days. In leap years February may have upto 29 days."},
};

}  // namespace

// Returns a pointer into the constant table, so the caller owns nothing and the pointer stays
// valid. An unknown number gives nullptr and not an empty text, so a caller that cannot be sure of
// the number must test the result before using it as a string. The table is a compile-time
// constant, which makes the call usable at any moment, even while other static objects are still
// being set up.
const char* load_string(int id) {
    // Finds the first entry whose id is not below the one asked for, halving the range at each
    // step. That entry is only a candidate: for 211 the search stops at 215, the next number
    // present.
    auto it = std::lower_bound(std::begin(string_entries), std::end(string_entries), id,
                               [](const StringEntry& e, int key) { return e.id < key; });
    // The test against the end has to come first, since for a number above 2205 the search returns
    // the end position, which must not be read. The second test rejects a neighbour: 215 is not
    // 211, so the answer is nullptr, while 215 itself returns its text.
    return it != std::end(string_entries) && it->id == id ? it->text : nullptr;
}

}  // namespace vespra::resources
