/*
 * Registers handlers that build a dialog's logic, bind it to the desktop context and run it
 * modally. The modal dialogs go through run_dialog_command, so a failed creation is reported in
 * one way. Their logic objects live for a single run; what has to last is kept in the program
 * state. The background-colour dialog differs: it is obtained from a source and just shown. The
 * region and ephemerides handlers hold a reference to the registry, which must therefore outlive
 * them and stay at its address.
 */
#include "shell/settings_dialog_commands.h"

#include "resources/dialogs_settings.h"
#include "shell/accuracy_dialogs.h"
#include "shell/choice_dialogs.h"
#include "shell/database_dialog.h"
#include "shell/editor_name_dialog.h"
#include "shell/ephemeris_dialog.h"
#include "shell/identify_options_dialog.h"
#include "shell/label_dialogs.h"
#include "shell/limit_dialogs.h"
#include "shell/region_dialog.h"
#include "shell/view_options_dialog.h"

namespace vespra::shell {

namespace {

// Title and text come from the code and not from the string table, so the box does not depend on
// loading a string.
constexpr std::string_view dialog_error_title = "Dialog Box creation error.";
constexpr std::string_view dialog_error_text = "PMERR_RESOURCE_NOT_FOUND";

// A dialog command: the logic made for the context, run on its layout.
template <typename Logic, typename... Extra>
CommandHandler modal(const pm::DialogTemplate& (*layout)(), Extra... extra) {
    // The layout function and the extra arguments are captured by value, so the handler works
    // after registration has returned. The layout is fetched when the command runs, not when it is
    // registered.
    return [layout, extra...](DesktopContext& c, int) {
        Logic logic(c.state, c.services, extra...);
        run_dialog_command(c, layout(), logic);
    };
}

// Opens the simulation-control dialog through the registry, when it is there.
std::function<void()> simulation_opener(const CommandRegistry& registry, DesktopContext& c) {
    // An empty function means that the command is not registered, and the region dialog then
    // disables its button. The test is made at each opening, so the simulation command may be
    // registered later than these handlers.
    if (!registry.has(cmd_simulation_control)) return {};
    // Holds references to the registry and the context, so it must not outlive either. The dialogs
    // that receive it are local to one command.
    return [&registry, &c] { registry.dispatch(c, cmd_simulation_control); };
}

}  // namespace

int run_dialog_command(DesktopContext& c, const pm::DialogTemplate& layout, pm::DialogLogic& logic) {
    const int result = c.services.dialogs.run_modal(layout, logic, c.services.main_window);
    // A failed creation is reported here and still returned, so that a caller can tell it from a
    // dialog that ran and ended.
    if (result == pm::DID_ERROR) {
        c.services.tones.alarm(pm::Tone::error);
        c.services.messages.show_text(c.services.main_window, dialog_error_text, dialog_error_title,
                                      pm::MB_MOVEABLE | pm::MB_OK | pm::MB_ICONHAND);
    }
    return result;
}

void register_settings_dialog_commands(CommandRegistry& r, BackgroundDialogSource background) {
    using W = WhilePlotting;
    r.add(cmd_sky_colour, W::allowed, modal<SkyColourDialog>(resources::sky_colour_dialog));
    // Two cases lead to the error tone: no source was given, or the source has no dialog to offer
    // yet.
    r.add(cmd_background_colour, W::allowed, [background](DesktopContext& c, int) {
        BackgroundColourDialog* dialog = background ? background(c) : nullptr;
        if (dialog == nullptr) {
            c.services.tones.alarm(pm::Tone::error);
            return;
        }
        // The dialog object comes from the source and is not destroyed when this handler returns,
        // unlike the local logic objects of the other commands.
        dialog->show();
    });
    r.add(cmd_view_options, W::refused, modal<ViewOptionsDialog>(resources::view_options_dialog));
    // Written out because c.files is known only when the command runs, whereas modal fixes its
    // extra arguments at registration.
    r.add(cmd_databases, W::allowed, [](DesktopContext& c, int) {
        DatabaseDialog logic(c.state, c.services, c.files);
        run_dialog_command(c, resources::database_dialog(), logic);
    });
    r.add(cmd_limiting_magnitudes, W::allowed, modal<LimitingMagnitudeDialog>(resources::limiting_magnitude_dialog));
    r.add(cmd_deep_sky_types, W::allowed, modal<DeepSkyTypeDialog>(resources::deep_sky_type_dialog));
    r.add(cmd_names, W::refused, modal<NamesDialog>(resources::names_dialog));
    r.add(cmd_constellation_settings, W::allowed,
          modal<ConstellationSettingsDialog>(resources::constellation_settings_dialog));
    r.add(cmd_twilight, W::allowed, modal<TwilightDialog>(resources::twilight_dialog));
    r.add(cmd_accuracy, W::refused, modal<PositionalAccuracyDialog>(resources::accuracy_dialog));
    r.add(cmd_ambient, W::refused, modal<AmbientConditionsDialog>(resources::ambient_dialog));
    // One handler serves both ids. It sets plot_command before the dialog runs, because the
    // dialog's OK posts that very value; a Cancel posts nothing.
    r.add({cmd_region_y, cmd_region_x}, W::refused, [&r](DesktopContext& c, int id) {
        c.state.plot_command = id == cmd_region_y ? chart_region_y_size : chart_region_x_size;
        SkyRegionDialog logic(c.state, c.services, simulation_opener(r, c));
        run_dialog_command(c, resources::sky_region_dialog(), logic);
    });
    // The opener needs the context of the running command, so it too is made inside the handler
    // and not passed through modal.
    r.add(cmd_ephemerides, W::allowed, [&r](DesktopContext& c, int) {
        EphemerisDialog logic(c.state, c.services, simulation_opener(r, c));
        run_dialog_command(c, resources::ephemeris_dialog(), logic);
    });
    r.add(cmd_identify_options, W::allowed, modal<IdentifyOptionsDialog>(resources::identify_options_dialog));
    r.add(cmd_autostart, W::allowed, modal<AutoStartDialog>(resources::autostart_dialog));
    r.add(cmd_paths_and_files, W::allowed, modal<EditorNameDialog>(resources::editor_name_dialog));
}

}  // namespace vespra::shell
