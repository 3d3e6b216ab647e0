/*
 * Builds two fixed tables that share one set of command ids: the tree of menu items and the list
 * of keys. Small helper functions make the entries, so the nesting of calls in main_menu mirrors
 * the nesting of the menus on screen. Each table is made at the first call of its function and the
 * same object is handed out by reference afterwards. A command that has both a menu item and a key
 * appears in both tables under one id, and nothing here checks that the two agree, so a change of
 * id has to be made in both.
 */
#include "resources/menu_main.h"

namespace vespra::resources {

namespace {

using Item = pm::MenuItemTemplate;

// Fills the fields of Item by position: id, text, the items below it (empty for a plain command)
// and whether it can carry a check mark. A change in the field order of MenuItemTemplate would
// have to be followed here and in submenu. The texts passed in are string literals, which last as
// long as the program, so a view of them stays valid.
Item item(int id, std::string_view text, bool checkable = false) { return Item{id, text, {}, checkable}; }
// Marks the item as one that can show a check mark. Whether the mark is on at the start is not
// stated in the table.
Item check(int id, std::string_view text) { return item(id, text, true); }
// A value-initialised Item with neither id nor text given stands for the dividing line, so a real
// entry must be given its own values.
Item separator() { return Item{}; }
// Id 0 is given because an entry that opens a submenu has no command of its own. Arguments are
// evaluated before the call, so the innermost lists are complete before the menu around them is
// made. The list is taken by value and then moved, which spares a second copy of everything below
// it.
Item submenu(std::string_view text, std::vector<Item> items) { return Item{0, text, std::move(items), false}; }

}  // namespace

// The key name after \t is part of the item's text. The binding of a key to its command is a row
// in main_accelerators, so a new shortcut needs an edit in both places. For example, "Full ~Y-axis
// size" shows Ctrl+F5 and has id 1021, and the key table pairs "Ctrl+F5" with 1021. The byte \xF8
// is the degree sign in code page 850. A hex escape takes in every hex digit that follows it, so
// the ")" after it also ends the escape; a digit or a letter from a to f there would change the
// character.
const pm::MenuTemplate& main_menu() {
    // A static local is built once, on the first call, even if several threads make that call
    // together. Callers may keep the reference for the rest of the run, but they all share this
    // one object, which is why it is const.
    static const pm::MenuTemplate menu{
        main_menu_id,
        {
            submenu("~Chart",
                    {
                        check(1005, "Define observation ~Time/Place...\tCtrl+F2"),
                        separator(),
                        item(555, "Start/Re~fresh current chart\tCtrl+F4"),
                        item(563, "~Abort current plot/simulation\tCtrl+F3"),
                        separator(),
                        submenu("~Zenith chart",
                                {
                                    check(1021, "Full ~Y-axis size\tCtrl+F5"),
                                    check(1020, "Full ~X-axis size\tCtrl+F6"),
                                }),
                        submenu("Hori~zon view",
                                {
                                    check(1013, "~Northern sky (0\xF8)\tCtrl+F9"),
                                    check(1014, "~Eastern sky (90\xF8)\tCtrl+F10"),
                                    check(1015, "~Southern sky (180\xF8)\tCtrl+F11"),
                                    check(1016, "~Western sky (270\xF8)\tCtrl+F12"),
                                }),
                        submenu("Sky ~region",
                                {
                                    check(711, "Full ~Y-axis size region...\tCtrl+F7"),
                                    check(717, "Full ~X-axis size region...\tCtrl+F8"),
                                    item(91, "Plot ~Constellation region...\tCtrl+C"),
                                }),
                        separator(),
                        item(68, "Zoom I~n (decrease field-size)\tCtrl+'-'"),
                        item(67, "Zoom ~Out (increase field-size)\tCtrl+'+'"),
                        separator(),
                        check(698, "Enable simu~lation\tCtrl+U"),
                        check(694, "Enable zoom-~animation\tCtrl+A"),
                        item(699, "S~imulation control...\tCtrl+I"),
                        item(695, "~Zoom-animation control...\tCtrl+Z"),
                        separator(),
                        item(564, "~Copy chart to clipboard\tCtrl+Ins"),
                        item(560, "P~rint sky chart...\tCtrl+PrintScr"),
                        item(566, "~Export chart as PDF or SVG..."),
                        separator(),
                        item(21, "E~xit\tF3"),
                    }),
            submenu("~Find",
                    {
                        item(94, "Find/Lock-on ~Planet, Sun, Moon...\tCtrl+P"),
                        item(92, "Find ~Star...\tCtrl+S"),
                        item(93, "Find deep-sky ~Object...\tCtrl+O"),
                        separator(),
                        item(558, "~Information...\tCtrl+F1"),
                        item(540, "~Jupiter's satellites..."),
                        item(830, "Identi~fication control..."),
                    }),
            submenu("~Options",
                    {
                        item(17, "Set ~view options...\tCtrl+V"),
                        item(69, "Include ~Names...\tCtrl+N"),
                        item(72, "~Constellation settings..."),
                        check(1022, "Include ~Planets, Sun, Moon"),
                        check(1023, "Include deep-sky ~Objects"),
                        check(1025, "~Highlight deep-sky Object Photo availability"),
                        check(71, "~Milky Way boundary lines"),
                        separator(),
                        item(18, "Select ~Databases...\tCtrl+D"),
                        item(613, "Set Limiting ~Magnitudes...\tCtrl+M"),
                        item(614, "Select deep-sky object ~types...\tCtrl+T"),
                        item(767, "~Ephemerides for Sun,Moon,planets..."),
                        submenu("Orbital ~element file",
                                {
                                    item(74, "Select ~User input file..."),
                                    check(75, "~Display user input file on chart"),
                                    check(86, "~Plot default file"),
                                }),
                        submenu("Coordinate ~data file",
                                {
                                    item(88, "Select ~User input file..."),
                                    check(89, "~Display user input file on chart"),
                                    check(90, "~Plot default file"),
                                }),
                        separator(),
                        item(790, "T~wilight/Daylight selection..."),
                        item(721, "~Positional accuracy settings..."),
                        item(741, "Ambient ~conditions..."),
                        item(16, "Change ~Sky color..."),
                        item(19, "Change ~Background color..."),
                    }),
            submenu("~Settings",
                    {
                        item(64, "~Restore settings to defaults"),
                        check(65, "Save settings in ~Profile now"),
                        check(15, "Save ~Window size/position"),
                        check(63, "Disable ready ~Tune"),
                        check(62, "Refresh ~Location list"),
                        check(618, "Suppress interim screen ~Refresh"),
                        check(561, "Show position/~angle indication"),
                        check(1024, "Change pointer into ~Comet"),
                        separator(),
                        check(2001, "Show ~Toolbar"),
                        item(545, "Toolbar Smart-~Icon selection..."),
                        check(95, "~Hide frame controls\tCtrl+H"),
                        item(66, "Make window s~quare"),
                        separator(),
                        item(530, "Paths and ~Files..."),
                        item(96, "~Auto-start on invokation..."),
                    }),
            submenu("~Help",
                    {
                        item(5900, "~Quick start"),
                        item(32788, "~General help and Tutorial"),
                        item(32786, "~Keys help"),
                        item(32787, "Help ~index"),
                        item(5904, "~Using help"),
                        separator(),
                        item(25, "~Product information"),
                    }),
        }};
    return menu;
}

// One command may have several rows: 21 is reached by F3 and Esc, and 67 by "Ctrl++", "Ctrl+=" and
// "Ctrl+Shift++". Code that looks for the key of a command must therefore expect more than one
// match and can use `second` to tell the added keys apart. A key text, in contrast, occurs only
// once, and a new row should keep it so.
const std::vector<Accelerator>& main_accelerators() {
    // The lambda is called on the spot, so the rows can be added in loops while the finished table
    // is still const.
    static const std::vector<Accelerator> table = [] {
        // Rows that leave out the third value get second = false from the default in Accelerator.
        std::vector<Accelerator> t = {
            {"Ctrl+F2", 1005},  {"Ctrl+F4", 555},   {"Ctrl+F5", 1021},  {"Ctrl+F6", 1020},
            {"Ctrl+F9", 1013},  {"Ctrl+F10", 1014}, {"Ctrl+F11", 1015}, {"Ctrl+F12", 1016},
            {"Ctrl+F7", 711},   {"Ctrl+F8", 717},   {"Ctrl+C", 91},     {"Ctrl+U", 698},
            {"Ctrl+-", 68},     {"Ctrl++", 67},     {"Ctrl+F1", 558},   {"Ctrl+F3", 563},
            {"Ctrl+X", 2001},   {"Ctrl+P", 94},     {"Ctrl+S", 92},     {"Ctrl+O", 93},
            {"Ctrl+Ins", 564},  {"Ctrl+Print", 560}, {"Ctrl+V", 17},    {"Ctrl+N", 69},
            {"Ctrl+I", 699},    {"Ctrl+Z", 695},    {"Ctrl+D", 18},     {"Ctrl+M", 613},
            {"Ctrl+T", 614},    {"Ctrl+H", 95},     {"F3", 21},         {"Esc", 21},
            // Second keys where desktops commonly take the program's key for themselves:
            // Ctrl+F1..F4 switch workspaces on some desktops, Ctrl+Print takes a
            // screenshot, and '+' needs Shift on most keyboards.
            {"Ctrl+Shift+F1", 558, true}, {"Ctrl+Shift+F2", 1005, true}, {"Ctrl+Shift+F3", 563, true},
            {"Ctrl+Shift+F4", 555, true}, {"Ctrl+Shift+P", 560, true},   {"Ctrl+=", 67, true},
            {"Ctrl+Shift++", 67, true},
        };
        // The order matters, since the position in the array decides the command id. "0" stands
        // last because it follows 9 on the keyboard row and so counts as the tenth key. A row
        // stores the pointer to the literal, not a copy of the text, so these must remain strings
        // that live as long as the table.
        static const char* const ctrl_digits[] = {"Ctrl+1", "Ctrl+2", "Ctrl+3", "Ctrl+4", "Ctrl+5",
                                                  "Ctrl+6", "Ctrl+7", "Ctrl+8", "Ctrl+9", "Ctrl+0"};
        static const char* const shift_digits[] = {"Shift+1", "Shift+2", "Shift+3", "Shift+4", "Shift+5",
                                                   "Shift+6", "Shift+7", "Shift+8", "Shift+9", "Shift+0"};
        // Gives 41 to 50: Ctrl+1 has i = 0 and sends 41, Ctrl+9 sends 49 and Ctrl+0 sends 50.
        for (int i = 0; i < 10; ++i) t.push_back({ctrl_digits[i], 41 + i});
        // Carries on directly after the Ctrl range with 51 to 60: Shift+1 sends 51 and Shift+0
        // sends 60. The two ranges touch, so neither can grow without renumbering.
        for (int i = 0; i < 10; ++i) t.push_back({shift_digits[i], 51 + i});
        return t;
    }();
    return table;
}

}  // namespace vespra::resources
