/*
 * Holds the fixed button table and the logic around it: which buttons are shown, whether a press
 * runs its command or shows a hint, which menu items are enabled, and the dialog that chooses the
 * buttons. The dialog edits `toolbar_icons` in the program state directly, and
 * shown_toolbar_buttons reads the same entries when it is next called. Table position gives the
 * toolbar order, while the button number gives the entry in `toolbar_icons`, so the two must not
 * be mixed up.
 */
#include "shell/toolbar.h"

#include "resources/string_table.h"

namespace vespra::shell {

namespace {

// Row order is display order and differs from numeric order: 1312 stands before 1311, and 1307
// follows 1315. Moving a row moves the button but leaves its stored setting alone, as entry_of
// works from the number.
constexpr std::array<ToolbarButton, toolbar_button_count> buttons{{
    {1301, 555, "Refresh chart/start (abort)"},
    {1302, 1005, "Observation date/time/place"},
    {1303, 1013, "Plot horizon view North"},
    {1304, 1014, "Plot horizon view East"},
    {1305, 1015, "Plot horizon view South"},
    {1306, 1016, "Plot horizon view West"},
    {1308, 1021, "Plot Zenith chart (Y-size)"},
    {1309, 717, "Set/plot sky Region (X-size)"},
    {1310, 91, "Plot Constellation region"},
    {1312, 68, "Zoom in (decrease field)"},
    {1311, 67, "Zoom out (increase field)"},
    {1313, 94, "Find planet, Sun or Moon"},
    {1314, 92, "Find a star dialog"},
    {1315, 93, "Find a deep-sky Object"},
    {1307, 17, "Set View Options dialog"},
    {1317, 69, "Include various names"},
    {1318, 72, "Constellation settings dialog"},
    {1316, 558, "Display Information window"},
}};

// Button 1301 maps to entry 1 and 1318 to entry 18, so entry 0 belongs to no button. The argument
// must be a number from the table; control checks that first.
std::size_t entry_of(int button) { return static_cast<std::size_t>(button - 1300); }

}  // namespace

std::span<const ToolbarButton> toolbar_buttons() { return buttons; }

const ToolbarButton* toolbar_button(int button) {
    for (const ToolbarButton& b : buttons)
        if (b.button == button) return &b;
    return nullptr;
}

std::vector<int> shown_toolbar_buttons(const ProgramState& state) {
    std::vector<int> shown;
    for (const ToolbarButton& b : buttons)
        if (state.toolbar_icons[entry_of(b.button)] == 1) shown.push_back(b.button);
    return shown;
}

// The mark set by button2_down is used up by the next press, whichever button that is. A second
// marked press on the same button, or a button without a hint string, brings the chart title back;
// in neither case does the command run.
ToolbarHints::Outcome ToolbarHints::button_pressed(int button, std::string_view chart_title) {
    Outcome out;
    if (button2_mark_) {
        button2_mark_ = false;
        const char* hint = resources::load_string(button);
        if (hint_button_ == button || hint == nullptr) {
            hint_button_ = 0;
            out.title = chart_title;
        } else {
            hint_button_ = button;
            out.title = hint;
        }
        return out;
    }
    hint_button_ = 0;
    out.run_command = true;
    out.title = chart_title;
    return out;
}

void refresh_menu_states(const ProgramState& state, bool chart_bitmap_valid, pm::Menu& menu) {
    const bool plotting = state.plot_busy == plot_drawing;
    menu.enable(563, plotting);
    const bool chart_usable = chart_bitmap_valid && !plotting;
    for (int id : {68, 67, 75, 89, 92, 93, 560, 564}) menu.enable(id, chart_usable);
    menu.enable(555, state.chart_exists.load());
    // The user-file items also need their file.
    if (state.user_orb_file.empty()) menu.enable(75, false);
    if (state.user_dta_file.empty()) menu.enable(89, false);
}

ToolbarSelectionDialog::ToolbarSelectionDialog(ProgramState& state, pm::CommandPoster& commands, pm::Help& help,
                                               pm::Pictures& pictures, std::function<void()> rebuild_frame,
                                               std::function<void()> focus_chart)
    : state_(state), commands_(commands), help_(help), pictures_(pictures),
      rebuild_frame_(std::move(rebuild_frame)), focus_chart_(std::move(focus_chart)) {}

// The copy taken here is what Cancel writes back, so it must be made before control can change an
// entry.
void ToolbarSelectionDialog::init(pm::Dialog& dialog) {
    saved_ = state_.toolbar_icons;
    for (const ToolbarButton& b : buttons) dialog.set_check(b.button, state_.toolbar_icons[entry_of(b.button)] == 1);
    dialog.enable_item(button_update, state_.show_toolbar);
}

void ToolbarSelectionDialog::control(pm::Dialog& dialog, int id, pm::ControlEvent event) {
    if (event != pm::ControlEvent::clicked || toolbar_button(id) == nullptr) return;
    std::int32_t& entry = state_.toolbar_icons[entry_of(id)];
    // An entry with a value other than 1 counts as off, so the first click turns it to 1.
    entry = entry == 1 ? 0 : 1;
    dialog.set_check(id, entry == 1);
}

void ToolbarSelectionDialog::command(pm::Dialog& dialog, int id) {
    switch (id) {
    case pm::DID_OK:
        // Nothing is stored here because control has already changed the state with each click.
        dialog.dismiss(pm::DID_OK);
        break;
    case button_update:
        if (rebuild_frame_) rebuild_frame_();
        commands_.post_command(refresh_command);
        if (focus_chart_) focus_chart_();
        dialog.dismiss(button_update);
        break;
    case pm::DID_CANCEL:
        state_.toolbar_icons = saved_;
        dialog.dismiss(pm::DID_CANCEL);
        break;
    case button_help:
        help_.show_panel(help_panel);
        break;
    default:
        break;
    }
}

void ToolbarSelectionDialog::resized(pm::Dialog& dialog, int id, int width, int height) {
    // Picture areas are numbered 1000 above their check boxes: id 2305 gives button 1305. Ids that
    // lead to no table row are ignored.
    const int button = id - picture_id_offset;
    if (toolbar_button(button) == nullptr) return;
    // The picture keeps its square shape in the middle of its area.
    const int side = std::min(width, height);
    if (side <= 0) return;
    dialog.set_item_image(id, pictures_.render(button, side, side, pm::Rgb{0xef, 0xef, 0xef}));
}

}  // namespace vespra::shell
