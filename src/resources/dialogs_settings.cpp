/*
 * Builds the layouts of the settings dialogs as data, without reading or storing a setting.
 * Helpers such as check, radio, label and entry go through control(), and each maker lists the
 * controls of one dialog in grid cells that count within their parent box. The makers, except the
 * one for the background colour, end by appending the standard buttons. The functions at the
 * bottom keep one static template per dialog and return a reference to it. A control is known by
 * its id, so an id changed here must also change in the code that uses it.
 */
#include "resources/dialogs_settings.h"

#include <array>
#include <string_view>

namespace vespra::resources {

namespace {

using pm::ControlKind;
using pm::ControlTemplate;
using pm::DialogTemplate;

// Group boxes of a layout (ids of no control of the program's).
constexpr int group_1 = 9001;
// The same box numbers come back in one layout after another, which works because a control names
// its group within its own template.
constexpr int group_2 = 9002;
constexpr int group_3 = 9003;
constexpr int group_4 = 9004;
// add_standard_buttons gives this one id to the Help button of each dialog it serves; the
// background colour dialog has its own Help id, 152.
constexpr int help_button = 9;  // shell::settings_help_button

// The parent comes last and defaults to 0, the dialog itself. Passing another box nests this one,
// as the grid spacing box does inside the coordinate lines box.
ControlTemplate group(int id, std::string_view text, int row, int column, int span = 1, int in = 0) {
    ControlTemplate c;
    c.kind = ControlKind::group_box;
    c.id = id;
    c.text = text;
    c.group = in;
    c.row = row;
    c.column = column;
    c.column_span = span;
    return c;
}

// The common base of the helpers below. Limit, width, height and radio_set keep their defaults
// here, so a helper that needs one of them sets it on the returned copy.
ControlTemplate control(ControlKind kind, int id, std::string_view text, int in, int row, int column,
                        int span = 1) {
    ControlTemplate c;
    c.kind = kind;
    c.id = id;
    c.text = text;
    c.group = in;
    c.row = row;
    c.column = column;
    c.column_span = span;
    return c;
}

ControlTemplate check(int id, std::string_view text, int in, int row, int column = 0, int span = 1) {
    return control(ControlKind::check_box, id, text, in, row, column, span);
}

// The set number defaults to 0 and no call here passes another value, so radio buttons of one
// layout differ in their group box and not in their set.
ControlTemplate radio(int id, std::string_view text, int in, int row, int column = 0, int set = 0) {
    ControlTemplate c = control(ControlKind::radio_button, id, text, in, row, column);
    c.radio_set = set;
    return c;
}

// All labels get id 0 and so cannot be addressed one by one; they suit fixed text only.
ControlTemplate label(std::string_view text, int in, int row, int column, int span = 1) {
    return control(ControlKind::label, 0, text, in, row, column, span);
}

// Limit and width are separate values: entry 616 has 3 and 4, entry 745 has 5 and 7. The text
// starts empty, so the current setting has to be filled in when the dialog is used.
ControlTemplate entry(int id, int limit, int width, int in, int row, int column) {
    ControlTemplate c = control(ControlKind::entry, id, "", in, row, column);
    c.limit = limit;
    c.width = width;
    return c;
}

// Gives an id and a size but no picture; whatever appears in the area has to be drawn through that
// id.
ControlTemplate bitmap(int id, int width, int height, int in, int row, int column) {
    ControlTemplate c = control(ControlKind::bitmap_area, id, "", in, row, column);
    c.width = width;
    c.height = height;
    return c;
}

// The row is fixed at 0 within the button row, so the column alone places a button.
ControlTemplate button(ControlKind kind, int id, std::string_view text, int column) {
    return control(kind, id, text, pm::button_row, 0, column);
}

// OK, Cancel and Help at the bottom.
void add_standard_buttons(DialogTemplate& d) {
    // These calls append, so they must come after a maker has assigned d.controls; an assignment
    // made later would replace the list and drop the three buttons.
    d.controls.push_back(button(ControlKind::default_button, pm::DID_OK, "OK", 0));
    d.controls.push_back(button(ControlKind::cancel_button, pm::DID_CANCEL, "Cancel", 1));
    d.controls.push_back(button(ControlKind::push_button, help_button, "~Help", 2));
}

DialogTemplate make_sky_colour() {
    DialogTemplate d{110, "Change the (night) Sky color", help_sky_colour, {}};
    // The radio ids skip 110, which is the number of the dialog itself. The preview stands in
    // column 1 of the dialog, beside the box in column 0.
    d.controls = {
        group(group_1, "Sky color", 0, 0),
        radio(109, "~White", group_1, 0),
        radio(111, "~Black", group_1, 1),
        radio(112, "B~lue", group_1, 2),
        radio(113, "~Cyan", group_1, 3),
        bitmap(id_preview, preview_width, preview_height, 0, 0, 1),
    };
    add_standard_buttons(d);
    return d;
}

DialogTemplate make_background_colour() {
    DialogTemplate d{150, "Change Background color", help_background_colour, {}};
    // Created in row 0 and moved to row 1 once it is in the list, see the end of this function.
    ControlTemplate list = control(ControlKind::list_box, 131, "", 0, 0, 0);
    list.limit = 8;
    list.width = 20;
    // This dialog brings its own four buttons in place of the standard three. Ids 1 and 2 are the
    // numbers of DID_OK and DID_CANCEL, so Apply arrives as OK and Dismiss as Cancel.
    d.controls = {
        label("Color outside the chart:", 0, 0, 0),
        list,
        button(ControlKind::default_button, 1, "~Apply", 0),
        button(ControlKind::push_button, 151, "~Undo", 1),
        button(ControlKind::cancel_button, 2, "~Dismiss", 2),
        button(ControlKind::push_button, 152, "~Help", 3),
    };
    // Index 1 is the list box, which goes below its label in row 0. The index depends on the order
    // above: a control inserted before the list would be moved in its place, and the list would
    // share a cell with the label.
    d.controls[1].row = 1;
    return d;
}

DialogTemplate make_view_options() {
    DialogTemplate d{120, "Set Chart View Options", help_view_options, {}};
    // The ids do not follow the rows (117 stands between 124 and 128, 2120 before 118), so look an
    // id up and do not count to it. Grid spacing is a box within the coordinate lines box, at row
    // 3 of it. Its three radio buttons name group_4 and the two above name group_3; that
    // difference in group is what separates the two choices.
    d.controls = {
        group(group_1, "Chart", 0, 0),
        check(121, "~Rectangular Chart  (default=circular)", group_1, 0),
        check(122, "~Mirror the Chart  (right=West, Left=East)", group_1, 1),
        check(123, "~Invert the Chart  (Top=South, Bottom=North)", group_1, 2),
        group(group_2, "Stars, overlays and labels", 1, 0),
        check(124, "Color/~size stars to Spectral-class/magnitude", group_2, 0),
        check(117, "Invert ~Planet, Sun, Moon overlay color", group_2, 1),
        check(128, "Draw cross ~Wire in chart center", group_2, 2),
        check(id_label_declutter, "~Leave out labels that would overlap others", group_2, 3),
        group(group_3, "Coordinate lines", 2, 0),
        check(125, "~Draw coordinate lines: ", group_3, 0),
        radio(127, "~Equator, zero meridian of RA and ecliptic", group_3, 1, 0, 0),
        radio(126, "~Full celestial coordinates:", group_3, 2, 0, 0),
        group(group_4, "Grid spacing", 3, 0, 1, group_3),
        radio(2120, "Ra ~0.5 Hours, Dec 7.5 degrees", group_4, 0),
        radio(118, "Ra ~1 Hour, Dec 15 degrees", group_4, 1),
        radio(119, "Ra ~2 Hours, Dec 30 degrees", group_4, 2),
    };
    add_standard_buttons(d);
    return d;
}

DialogTemplate make_databases() {
    DialogTemplate d{270, "Database selections", help_databases, {}};
    // The two boxes share row 0 in columns 0 and 1, so stars and deep-sky objects stand side by
    // side. The ids run on from one box to the other, 271 to 275 and then 276 to 279.
    d.controls = {
        group(group_1, "Stars", 0, 0),
        check(271, "~Yale bright star database", group_1, 0),
        check(272, "~SAO database", group_1, 1),
        check(273, "Star~1 auxiliary database", group_1, 2),
        check(274, "Star~2 auxiliary database", group_1, 3),
        check(275, "Star~3 auxiliary database", group_1, 4),
        group(group_2, "Deep-sky objects", 0, 1),
        check(276, "~NGC (IC) database", group_2, 0),
        check(277, "~Deepsky1", group_2, 1),
        check(278, "Dee~psky2", group_2, 2),
        check(279, "Deeps~ky3 auxiliary database", group_2, 3),
    };
    add_standard_buttons(d);
    return d;
}

// Radios 651-671 of dialog 611: magnitudes 1 to 20 and "all fainter".
constexpr std::array<std::string_view, 21> limit_radio_texts = {
    "~Brightest up-to + 1.0", "up-to ~magnitude  2.0 ", "up-to ~3.0", "up-to ~4.0",
    "up-to ~5.0",  "up-to ~6.0",  "up-to ~7.0",  "up-to ~8.0",  "up-to ~9.0",
    "up-to ~10.0", "up-to 11.0",  "up-to 12.0",  "up-to 13.0",  "up-to 14.0",
    "up-to 15.0",  "up-to 16.0",  "up-to 17.0",  "up-to 18.0",  "up-to 19.0",
    "up-to 2~0.0", "and all ~fainter"};

DialogTemplate make_limiting_magnitudes() {
    DialogTemplate d{611, "Set limiting magnitude(s)", help_limiting_magnitudes, {}};
    d.controls.push_back(group(group_1, "Faint limit: stars and deep-sky objects", 0, 0));
    // Fills three columns of seven, top to bottom. For i = 9 the id is 660, the text "up-to 10.0",
    // the row 9 % 7 = 2 and the column 9 / 7 = 1; the last, i = 20, is id 671 in row 6 of column
    // 2. The array size is fixed at 21, so a text removed without changing the size leaves a radio
    // button with an empty label.
    for (int i = 0; i < static_cast<int>(limit_radio_texts.size()); ++i)
        d.controls.push_back(radio(651 + i, limit_radio_texts[static_cast<std::size_t>(i)], group_1, i % 7, i / 7));
    d.controls.push_back(group(group_2, "Bright limit", 1, 0));
    // Check box, entry and range hint share row 0 of the box in columns 0 to 2. The hint is just
    // text: the template does not hold the bounds -2 and 25, so a change of the accepted range
    // must be made here as well.
    d.controls.push_back(check(615, "~Bright magnitude limit", group_2, 0));
    d.controls.push_back(entry(616, 3, 4, group_2, 0, 1));
    d.controls.push_back(label("(-2 to 25)", group_2, 0, 2));
    // Both areas use preview_height, which keeps the scale level with the preview beside it. Their
    // place comes from row and column, so being added after the second box does not put them below
    // it.
    d.controls.push_back(bitmap(id_preview, preview_width, preview_height, 0, 0, 1));
    d.controls.push_back(bitmap(id_magnitude_scale, magnitude_scale_width, preview_height, 0, 0, 2));
    add_standard_buttons(d);
    return d;
}

DialogTemplate make_deep_sky_types() {
    DialogTemplate d{612, "Deep-sky object type selection/identification", help_deep_sky_types, {}};
    // The row order is not the id order: 689 (dark nebulae) stands above 688 (unknown magnitude).
    // The preview and the legend take the same height so that they line up in columns 1 and 2.
    d.controls = {
        group(group_1, "Types drawn and identified", 0, 0),
        check(683, "~Galaxy types", group_1, 0),
        check(684, "~Nebulae", group_1, 1),
        check(685, "~Open clusters", group_1, 2),
        check(686, "Globular ~clusters", group_1, 3),
        check(687, "~Asterisms, stars etc.", group_1, 4),
        check(689, "~Dark nebulae", group_1, 5),
        check(688, "~Unknown magnitude", group_1, 6),
        check(690, "Unknown/none~x/defect", group_1, 7),
        bitmap(id_type_preview, preview_width, type_preview_height, 0, 0, 1),
        bitmap(id_type_legend, type_legend_width, type_preview_height, 0, 0, 2),
    };
    add_standard_buttons(d);
    return d;
}

DialogTemplate make_names() {
    DialogTemplate d{170, "Names settings", help_names, {}};
    // Three boxes below one another, for planets, stars and deep-sky objects. Within the star box
    // 178 stands between 174 and 175, so the ids give no clue to the order on the screen.
    d.controls = {
        group(group_1, "Planets, Sun and Moon", 0, 0),
        check(171, "Include ~Planet names", group_1, 0),
        group(group_2, "Stars", 1, 0),
        check(174, "Include common ~Star names", group_2, 0),
        check(178, "Include ~Flamsteed designation", group_2, 1),
        check(175, "Include ~Bayer designation", group_2, 2),
        check(176, "Include catalogue ~Number", group_2, 3),
        group(group_3, "Deep-sky objects", 2, 0),
        check(172, "~Include Object names", group_3, 0),
        check(173, "Include Object c~atalogue names", group_3, 1),
    };
    add_standard_buttons(d);
    return d;
}

DialogTemplate make_constellation_settings() {
    DialogTemplate d{140, "Constellation settings", help_constellations, {}};
    // Names and abbreviations are check boxes and not radio buttons, so the layout lets both be
    // ticked, or neither.
    d.controls = {
        group(group_1, "Lines", 0, 0),
        check(141, "Draw ~Connecting lines", group_1, 0),
        check(142, "Draw ~Boundary lines", group_1, 1),
        group(group_2, "Names", 1, 0),
        check(143, "Include full ~Names", group_2, 0),
        check(144, "Include IAU ~Abbreviations", group_2, 1),
    };
    add_standard_buttons(d);
    return d;
}

DialogTemplate make_twilight() {
    DialogTemplate d{791, "Twilight/Daylight selection", help_twilight, {}};
    // One box of radio buttons, so a single choice out of five. The first row has id 793 and the
    // second 792; code that turns an id into a row by subtraction would swap these two.
    d.controls = {
        group(group_1, "Sky brightness from the Sun's altitude", 0, 0),
        radio(793, "Always ~Darkness", group_1, 0),
        radio(792, "~Theoretical Sunset", group_1, 1),
        radio(794, "~Civil Twilight", group_1, 2),
        radio(795, "~Nautical Twilight", group_1, 3),
        radio(796, "~Astronomical Twilight", group_1, 4),
    };
    add_standard_buttons(d);
    return d;
}

DialogTemplate make_accuracy() {
    DialogTemplate d{720, "Positional Accuracy settings", help_accuracy, {}};
    // The two corrections are independent check boxes, while the epoch is one choice out of five.
    // Entry 730 shares row 4 with the "Julian day number" button, but nothing in the template
    // links them, so using the number just when 729 is selected is up to the code that reads the
    // dialog.
    d.controls = {
        group(group_1, "Corrections", 0, 0),
        check(723, "Reduction to ~Apparent positions ", group_1, 0),
        check(724, "Correct stellar positons for ~Proper motion", group_1, 1),
        group(group_2, "Epoch (equator and equinox of the chart)", 1, 0),
        radio(725, "J~2000", group_2, 0),
        radio(726, "B19~50", group_2, 1),
        radio(727, "B~1900", group_2, 2),
        radio(728, "Current chart ~Date", group_2, 3),
        radio(729, "~Julian day number:", group_2, 4),
        entry(730, 12, 14, group_2, 4, 1),
    };
    add_standard_buttons(d);
    return d;
}

DialogTemplate make_ambient() {
    DialogTemplate d{740, "Set Ambient conditions ", help_ambient, {}};
    // The degree sign is the byte F8 of the OS/2 code page. The string is split after it because a
    // hex escape takes in all hex digits that follow, and the C for Celsius is one: unsplit, it
    // would be read as the single value F8C, which does not fit a char. Each row has label, entry
    // and range hint in columns 0 to 2; the hints are text and enforce nothing.
    d.controls = {
        group(group_1, "Observer's surroundings (for refraction)", 0, 0),
        label("Hei~ght above sea level (m):", group_1, 0, 0),
        entry(745, 5, 7, group_1, 0, 1),
        label("(-100 to 8848)", group_1, 0, 2),
        label("~Temperature (\xF8" "C):", group_1, 1, 0),
        entry(744, 3, 7, group_1, 1, 1),
        label("(-99 to 99)", group_1, 1, 2),
        label("Air ~pressure (mbar):", group_1, 2, 0),
        entry(743, 7, 7, group_1, 2, 1),
        label("(0 to 2000)", group_1, 2, 2),
    };
    add_standard_buttons(d);
    return d;
}

DialogTemplate make_sky_region() {
    DialogTemplate d{710, "Specify sky-region size and center", help_sky_region, {}};
    // The lock check box stands below the box, in row 1 of the dialog. Button 699 is listed before
    // the standard buttons are appended; it and OK both give column 0, so the order in the list is
    // all that sets them apart.
    d.controls = {
        group(group_1, "Region", 0, 0),
        label("~Field size:", group_1, 0, 0),
        entry(713, 8, 12, group_1, 0, 1),
        label("(1 second to 320 degrees)", group_1, 0, 2),
        label("~Declination:", group_1, 1, 0),
        entry(714, 12, 12, group_1, 1, 1),
        label("(+90 to -90, +/North and -/South)", group_1, 1, 2),
        label("~Right ascension:", group_1, 2, 0),
        entry(715, 12, 12, group_1, 2, 1),
        label("(0 to 24 hours)", group_1, 2, 2),
        check(293, "~Lock set for simulation on Planet, Sun or Moon", 0, 1, 0),
        button(ControlKind::push_button, 699, "Set S~imulation...", 0),
    };
    add_standard_buttons(d);
    return d;
}

DialogTemplate make_ephemerides() {
    DialogTemplate d{766, "Ephemerides selection and settings", help_ephemerides, {}};
    // Ids 771 to 780 run down the first column and then down the second, five to each: 775 is at
    // row 4, column 0, and 776 at row 0, column 1. A new body means extending both the run of ids
    // and the grid.
    d.controls = {
        group(group_1, "Tracks of", 0, 0),
        check(771, "M~ercury", group_1, 0, 0),
        check(772, "~Venus", group_1, 1, 0),
        check(773, "~Sun", group_1, 2, 0),
        check(774, "~Neptune", group_1, 3, 0),
        check(775, "~Uranus", group_1, 4, 0),
        check(776, "Sa~turn", group_1, 0, 1),
        check(777, "~Jupiter", group_1, 1, 1),
        check(778, "M~ars", group_1, 2, 1),
        check(779, "~Pluto", group_1, 3, 1),
        check(780, "~Moon", group_1, 4, 1),
        group(group_2, "Dates", 1, 0),
        label("Time interval (~days):", group_2, 0, 0),
        entry(768, 10, 10, group_2, 0, 1),
        label("Number of p~oints to plot:", group_2, 1, 0),
        entry(769, 3, 10, group_2, 1, 1),
        button(ControlKind::push_button, 699, "Set S~imulation...", 0),
    };
    add_standard_buttons(d);
    return d;
}

DialogTemplate make_identify_options() {
    DialogTemplate d{831, "Search options for Identify", help_identify_options, {}};
    // The texts without an entry beside them span two columns, so they do not push the radius
    // entry in column 1 to the right. The hint below describes the form in which the radius is
    // typed.
    d.controls = {
        group(group_1, "Objects", 0, 0),
        check(832, "Skip ~Planets, Sun, Moon", group_1, 0, 0, 2),
        check(833, "Skip ~Stars ", group_1, 1, 0, 2),
        check(834, "Skip ~deep-sky Objects", group_1, 2, 0, 2),
        group(group_2, "Search", 1, 0),
        check(835, "~Full database search", group_2, 0, 0, 2),
        check(836, "Search ~Radius: ", group_2, 1, 0),
        entry(837, 10, 10, group_2, 1, 1),
        label("(degrees:minutes:seconds, up to 10 degrees)", group_2, 2, 0, 2),
    };
    add_standard_buttons(d);
    return d;
}

DialogTemplate make_autostart() {
    DialogTemplate d{1100, "Auto-start on invokation", help_autostart, {}};
    // All seven radio buttons share one box and set, so they are one choice: picking a horizon
    // view clears a zenith view and the other way round. The two labels are headings and do not
    // split the set. Here the byte F8 needs no split string, since the closing bracket after it is
    // not a hex digit.
    d.controls = {
        group(group_1, "Chart plotted when the program starts", 0, 0),
        radio(1101, "~Disable auto-plot", group_1, 0, 0),
        label("Zenith view:", group_1, 1, 0),
        radio(1121, "Full ~Y-axis size", group_1, 2, 0),
        radio(1120, "Full ~X-axis size", group_1, 3, 0),
        label("Horizon view:", group_1, 1, 1),
        radio(1113, "~Northern sky (0\xF8) ", group_1, 2, 1),
        radio(1114, "~Eastern sky (90\xF8) ", group_1, 3, 1),
        radio(1115, "~Southern sky (180\xF8) ", group_1, 4, 1),
        radio(1116, "~Western sky (270\xF8) ", group_1, 5, 1),
    };
    add_standard_buttons(d);
    return d;
}

DialogTemplate make_editor_name() {
    DialogTemplate d{531, "Define Paths and files", help_editor_name, {}};
    // No group box here, so the parent is 0 throughout. The hint goes in column 1 of row 1, right
    // under the entry it explains.
    d.controls = {
        label("Full ~Editor name:", 0, 0, 0),
        entry(532, 12, 16, 0, 0, 1),
        label("(a program found along PATH)", 0, 1, 1),
    };
    add_standard_buttons(d);
    return d;
}

}  // namespace

// Built on the first call and shared from then on. The reference is const, so a caller that needs
// a variant, such as another title, has to change a copy. The functions below follow the same
// pattern.
const DialogTemplate& sky_colour_dialog() { static const DialogTemplate d = make_sky_colour(); return d; }
const DialogTemplate& background_colour_dialog() { static const DialogTemplate d = make_background_colour(); return d; }
const DialogTemplate& view_options_dialog() { static const DialogTemplate d = make_view_options(); return d; }
const DialogTemplate& database_dialog() { static const DialogTemplate d = make_databases(); return d; }
const DialogTemplate& limiting_magnitude_dialog() { static const DialogTemplate d = make_limiting_magnitudes(); return d; }
const DialogTemplate& deep_sky_type_dialog() { static const DialogTemplate d = make_deep_sky_types(); return d; }
const DialogTemplate& names_dialog() { static const DialogTemplate d = make_names(); return d; }
const DialogTemplate& constellation_settings_dialog() { static const DialogTemplate d = make_constellation_settings(); return d; }
const DialogTemplate& twilight_dialog() { static const DialogTemplate d = make_twilight(); return d; }
const DialogTemplate& accuracy_dialog() { static const DialogTemplate d = make_accuracy(); return d; }
const DialogTemplate& ambient_dialog() { static const DialogTemplate d = make_ambient(); return d; }
const DialogTemplate& sky_region_dialog() { static const DialogTemplate d = make_sky_region(); return d; }
const DialogTemplate& ephemeris_dialog() { static const DialogTemplate d = make_ephemerides(); return d; }
const DialogTemplate& identify_options_dialog() { static const DialogTemplate d = make_identify_options(); return d; }
const DialogTemplate& autostart_dialog() { static const DialogTemplate d = make_autostart(); return d; }
// A further settings dialog needs a maker above, a function like these and its declaration in the
// header.
const DialogTemplate& editor_name_dialog() { static const DialogTemplate d = make_editor_name(); return d; }

}  // namespace vespra::resources
