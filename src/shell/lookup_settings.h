// The settings the lookups read (identification, information texts, find), taken from
// the program state, so that the desktop dialogs and the command line use the same ones.
#pragma once

#include "astro/solar_system.h"
#include "catalog/deep_sky_catalog.h"
#include "catalog/star_catalog.h"
#include "lookup/identify.h"
#include "lookup/object_information.h"
#include "shell/program_state.h"

namespace vespra::shell {

catalog::StarDatabases star_databases_of(const ProgramState& s);
catalog::DeepSkyDatabases deep_sky_databases_of(const ProgramState& s);

// The skip and search options, the catalogue selection, the magnitude limits and the
// deep-sky types of the identification passes.
lookup::IdentifySettings identify_settings_of(const ProgramState& s);

// The instant, epoch (the chart date when the epoch follows it), observer with its ambient
// conditions, and the proper-motion setting of the information texts.
lookup::CatalogueTextContext text_context_of(const ProgramState& s, pm::WindowId owner = 0);

// The Sun, Moon, planets and Pluto for the state's instant and epoch (apparent places when
// that setting is on), as a chart computes them: the table identification and find use
// without a chart.
astro::SolarSystemTable solar_system_of(const ProgramState& s);

}  // namespace vespra::shell
